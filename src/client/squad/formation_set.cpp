#include "client/squad/formation_set.h"

#include "client/squad/formation_character.h"
#include "client/squad/formation_widgets.h"
#include "client/squad/panel_squad_info.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/object.h"

namespace corvane {

REGISTER_COMPONENT(FormationSet);

namespace {

// Markers close with their "off" state; the stage hides them once it has played a moment.
constexpr float kCloseSeconds = 0.1f;
constexpr float kAddMarkerOpenSeconds = 0.2f;

Ref<FormationSet> gInstance;

bool AnyShown(const std::vector<Ref<Object>>& markers) {
    for (const Ref<Object>& marker : markers) {
        if (marker && marker->IsActiveSelf()) return true;
    }
    return false;
}

void Close(const Ref<Object>& marker) {
    if (!marker) return;
    if (const Ref<Animator> animator = marker->Get<Animator>()) animator->SetTrigger("off");
}

void SetAllActive(const std::vector<Ref<Object>>& markers, bool active) {
    for (const Ref<Object>& marker : markers) {
        if (marker) marker->SetActive(active);
    }
}

}  // namespace

void FormationSet::Describe(Binder<FormationSet>& b) {
    b.FIELD(_listAttackSplashRange).FIELD(_listAttackSplashRangeTab).FIELD(_listBuffSplashRange);
    b.FIELD(_listAddCharacter).FIELD(_listMoveCharacter).FIELD(characterlines).FIELD(monsterlines);
}

Ref<FormationSet> FormationSet::Instance() {
    return gInstance;
}

void FormationSet::Start() {
    gInstance = this;
    CollectAttackRanges();
    for (const Ref<Object>& cell : characterlines) cell->SetLocalEulerAngles(Vec3(0));
    for (const Ref<Object>& cell : monsterlines) cell->SetLocalEulerAngles(Vec3(0));
    HideAddMarkers();
    SetAllActive(_listMoveCharacter, false);
    StartStep(Init());
}

// Column c of a side holds the markers "line{r}-{c}/base_ATKRange" of its three rows; the player's side numbers its
// columns 0 to 2 and the dummies' side 3 to 5.
void FormationSet::CollectAttackRanges() {
    const std::pair<std::string_view, int> sides[] = {{"character", 0}, {"monster", 3}};
    for (const auto& [sideName, first] : sides) {
        const Ref<Object> side = GetObject()->FindDescendant(sideName);
        Require(side != nullptr, "the formation stage has no {}", sideName);
        for (int c = 1; c <= 3; ++c) {
            const int column = first + c - 1;
            if (_dicAttackRange.contains(column)) continue;
            std::vector<AttackRange>& list = _dicAttackRange[column];
            for (int r = 1; r <= 3; ++r) {
                const Ref<Object> line = side->FindDescendant("line" + std::to_string(r) + "-" + std::to_string(c));
                Require(line != nullptr, "the formation stage has no line{}-{} on its {} side", r, c, sideName);
                const Ref<Object> range = line->FindDescendant("base_ATKRange");
                Require(range != nullptr, "line{}-{} has no base_ATKRange", r, c);
                list.push_back({column, range});
            }
        }
    }
}

void FormationSet::StartStep(Routine routine, std::string_view name) {
    _steps.push_back(StartRoutine(std::move(routine), name));
}

void FormationSet::StopPreviewSteps() {
    for (const RoutineHandle& step : _steps) step.Stop();
    _steps.clear();
}

void FormationSet::FormaiontInit() {
    MoveCharacterInit();
    StopPreviewSteps();
    StartStep(Init());
    ClearBuffeffect();
}

Routine FormationSet::Init() {
    for (const auto& [column, ranges] : _dicAttackRange) {
        for (const AttackRange& range : ranges) range.Range->SetActive(false);
    }
    co_await HideMarkers(_listAttackSplashRange, _listAttackSplashRangeTab);
    co_await HideMarkers(_listBuffSplashRange, {});
}

// When some marker of the list is shown, every one of both lists plays its closing and then all are hidden; with
// none shown nothing waits and the second list is left as it is.
Routine FormationSet::HideMarkers(std::vector<Ref<Object>> markers, std::vector<Ref<Object>> alsoClosed) {
    if (!AnyShown(markers)) co_return;
    for (const Ref<Object>& marker : markers) Close(marker);
    for (const Ref<Object>& marker : alsoClosed) Close(marker);
    co_await Seconds(kCloseSeconds);
    SetAllActive(markers, false);
    SetAllActive(alsoClosed, false);
}

void FormationSet::HideAddMarkers() {
    for (const Ref<FormationAddCharacter>& add : _listAddCharacter) {
        if (add) add->GetObject()->SetActive(false);
    }
}

void FormationSet::ShowAddMarkers() {
    for (const int cell : listBuffLines) {
        if (cell >= 0 && static_cast<size_t>(cell) < _listAddCharacter.size() && _listAddCharacter[cell])
            _listAddCharacter[cell]->GetObject()->SetActive(true);
    }
}

// A full squad shows no add marker: one still on its way from an earlier squad's rebuild does not come up either.
void FormationSet::AddCharacterInit() {
    CancelCall("StopShowAddCharacter");
    CancelCall("coShowAddCharacter");
    HideAddMarkers();
}

void FormationSet::ShowAddCharacter(std::vector<int> cells) {
    bool anyShown = false;
    for (const Ref<FormationAddCharacter>& add : _listAddCharacter) anyShown |= add && add->GetObject()->IsActiveSelf();
    if (anyShown) {
        for (const Ref<FormationAddCharacter>& add : _listAddCharacter) {
            if (add) Close(add->GetObject());
        }
    }
    listBuffLines = std::move(cells);
    CancelCall("StopShowAddCharacter");
    CallAfter("StopShowAddCharacter", kCloseSeconds, [this] { HideAddMarkers(); });
    CancelCall("coShowAddCharacter");
    CallAfter("coShowAddCharacter", kAddMarkerOpenSeconds, [this] { ShowAddMarkers(); });
}

void FormationSet::ShowMoveCharacter() {
    SetAllActive(_listMoveCharacter, true);
    for (const Ref<FormationCharacterPick>& pick : _listFormationChr) {
        if (pick) pick->SetEnabled(false);
    }
    for (const Ref<FormationAddCharacter>& add : _listAddCharacter) {
        if (add) add->SetEnabled(false);
    }
    // The press that opened the mode is over before the watch begins: only a press that begins later closes it.
    _touchBegin = false;
    StopRoutine("UpdateEx");
    StartRoutine(UpdateEx(), "UpdateEx");
}

bool FormationSet::IsMoveMode() const {
    return !_listMoveCharacter.empty() && _listMoveCharacter.front() && _listMoveCharacter.front()->IsActiveSelf();
}

// A touch and the mouse are one pointer here: the end of a press that began while the mode was open closes it. The
// move markers hear their tap first, in the frame's input, so a tap on one still moves the member.
Routine FormationSet::UpdateEx() {
    co_await EndOfFrame();
    while (true) {
        if (IsMoveMode()) {
            if (Input::TouchBegan()) _touchBegin = true;
            if (Input::TouchEnded() && _touchBegin) {
                _touchBegin = false;
                MoveCharacterInit();
                co_return;
            }
        }
        co_await NextFrame();
    }
}

void FormationSet::MoveCharacterInit() {
    StopRoutine("UpdateEx");
    SetAllActive(_listMoveCharacter, false);
    for (const Ref<FormationCharacterPick>& pick : _listFormationChr) {
        if (pick) pick->SetEnabled(true);
    }
    for (const Ref<FormationAddCharacter>& add : _listAddCharacter) {
        if (add) add->SetEnabled(true);
    }
}

}  // namespace corvane
