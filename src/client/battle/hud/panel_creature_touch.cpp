/*
 * Runs the touch layer over the two battle grids. FollowTheGrids places the slot objects over
 * their cells, while OnEvent turns bus messages into highlights, target markers, planned-move or
 * planned-summon markers, and a choice of which player slots take taps. A tapped slot goes through
 * OnBtnPosition to the stage map, unless _summonHeld marks it as refused, in which case a notice
 * is shown. Highlights are separate components that listen on the same bus and end themselves, so
 * the panel keeps no list of them. Start sizes the per-slot vectors that the message handlers
 * index.
 */
#include "client/battle/hud/panel_creature_touch.h"

#include <algorithm>

#include "client/app/game_manager.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/hud_pictures.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_cha_select.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/skill_rows.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(UICreatureMove);
REGISTER_COMPONENT(CorvaneAnimator);
REGISTER_COMPONENT(Panel_CreatureTouch);

using namespace CVEventSystem;

namespace {

constexpr float kColumnStagger = 0.1f;
constexpr float kRangeDelay = 0.3f;
constexpr Vec2 kSlotArea{256, 160};
constexpr std::string_view kPlayerMark = "UI_Cha_select_icon_player";
constexpr std::string_view kPlayerTargetMark = "UI_Cha_select_icon_player2";
constexpr std::string_view kEnemyMark = "UI_Cha_select_icon_Enemy";
constexpr std::string_view kMoveMark = "UICreatureMove";
constexpr std::string_view kEndCall = "InvokeDestroy";
// "A summon holds that cell: ..."
constexpr int kSummonHoldsSlot = 1265;

// Gives the start delay in seconds of the k-th slot to be lit, restarting after every three: k =
// 0, 3 and 6 give 0, k = 1 gives 0.1 and k = 5 gives 0.2.
float Stagger(int k) {
    return static_cast<float>(k % 3) * kColumnStagger;
}

template <class T>
const T& As(const Msg::Base& msg) {
    return static_cast<const T&>(msg);
}

}  // namespace

void UICreatureMove::Describe(Binder<UICreatureMove>& b) {
    b.FIELD(_texIcon).OPTIONAL(_animator);
}

void UICreatureMove::OnCreate() {
    // The template may leave the animator out; it is then taken from the marker's own object.
    if (!_animator) _animator = GetObject()->Get<Animator>();
}

void UICreatureMove::SetCreatureMoveTex(std::string_view name) {
    ShowIcon(*_texIcon, BundleNames::TurnBarIcon, name);
}

void UICreatureMove::Remove() {
    _animator->SetTrigger("off");
    // The length is asked for after the trigger is set, so that the wait belongs to the closing
    // animation and not to the one before it.
    GetObject()->DestroyAfter(_animator->NextLength());
}

void CorvaneAnimator::Describe(Binder<CorvaneAnimator>& b) {
    b.OPTIONAL(Slot).METHOD(InvokeDestroy).METHOD(PlayHitAni);
}

// Plays nothing itself: it records the slot that hit messages are compared with and queues the
// first trigger for PlayTriggers.
void CorvaneAnimator::SetCorvaneTrigger(int slot, std::string_view trigger, float delay, bool) {
    Slot = slot;
    AddTrigger(trigger, delay);
}

// The two queues are read as pairs, so each call must add exactly one entry to both.
void CorvaneAnimator::AddTrigger(std::string_view trigger, float delay) {
    _quTriggerName.emplace_back(trigger);
    _qudelay.push_back(delay);
}

void CorvaneAnimator::Start() {
    for (const eType type : {eType::CreatureTouchHit, eType::CreatureGridOff, eType::BattleSelectCreature,
                             eType::CreatureTouchHitOff, eType::CreatureTouchHitRangeOn}) {
        Handler::RegListner(this, type);
    }
    _animator = GetObject()->GetInChildren<Animator>(Search::All);
    if (_animator) {
        // Successive highlights share the slot's animator, so it is reset and sent to its idle
        // look before the queued triggers play.
        _animator->Rebind();
        _animator->SetTrigger("UI_Grid_idle");
    }
    _btnSelect = GetObject()->Get<Button>();
    StartRoutine(PlayTriggers(), "PlayTriggers");
}

void CorvaneAnimator::OnDestroy() {
    Handler::RemoveListner(this);
}

Routine CorvaneAnimator::PlayTriggers() {
    while (!_qudelay.empty()) {
        const float delay = _qudelay.front();
        _qudelay.pop_front();
        co_await Seconds(delay);
        if (_quTriggerName.empty()) co_return;
        // The name is copied because pop_front destroys the string that front refers to.
        const std::string trigger = _quTriggerName.front();
        _quTriggerName.pop_front();
        SetTrigger(trigger);
    }
}

void CorvaneAnimator::SetTrigger(std::string_view trigger) {
    if (_animator) _animator->SetTrigger(trigger);
}

void CorvaneAnimator::PlayHitAni() {
    SetTrigger("UI_Grid_Hit_Area");
}

void CorvaneAnimator::InvokeDestroy() {
    Remove();
}

// The listener stays on the bus until the frame ends, so that a delivery under way calls everyone after it.
void CorvaneAnimator::EndHighlight() {
    // The queue and, further down, the pending hit calls are both stopped; either could otherwise
    // fire a trigger after "UI_Grid_off" and light the slot again.
    StopRoutine("PlayTriggers");
    SetTrigger("UI_Grid_off");
    CancelAllCalls();
    // While the component waits to be removed it can still receive messages; this flag makes
    // OnEvent ignore them, so the ending runs once.
    isDestory = true;
    Remove();
}

void CorvaneAnimator::OnEvent(Msg::Base& msg) {
    if (isDestory) return;
    switch (msg.Type) {
        case eType::BattleSelectCreature: return EndHighlight();
        case eType::CreatureGridOff:
            // The button is shut at once here, while a creature selection ends the highlight
            // without touching it. SetAcceptsTaps turns it on again when the slot is next offered.
            if (_btnSelect) _btnSelect->SetInteractable(false);
            return EndHighlight();
        case eType::CreatureTouchHit: {
            const auto& hit = As<Msg::CreatureTouchHit>(msg);
            if (hit.slot != Slot) return;
            if (_animator) _animator->ResetTriggers();
            // A hit takes over from the rest of the queue: triggers already set are reset and the
            // waiting ones never play.
            StopRoutine("PlayTriggers");
            // The counter gives each hit its own name, "Hit1", "Hit2" and so on, so that a second
            // hit arriving within the delay of the first is not scheduled under the same name.
            CallAfter("Hit" + std::to_string(++_hits), hit.delayTime, [this] { PlayHitAni(); });
            return;
        }
        // Unlike a hit, this message is not compared with Slot: every live highlight switches to
        // the range look.
        case eType::CreatureTouchHitRangeOn:
            if (_animator) _animator->ResetTriggers();
            return SetTrigger("UI_Grid_ATK_Range");
        default: return;
    }
}

void Panel_CreatureTouch::Describe(Binder<Panel_CreatureTouch>& b) {
    b.FIELD(_listEnemyGird).FIELD(_listPcGird).METHOD(OnBtnPosition);
}

void Panel_CreatureTouch::Start() {
    for (size_t p = 0; p < _listPcGird.size(); ++p) {
        const Ref<Object>& slot = _listPcGird[p];
        // A slot without a widget gets an invisible image, which gives its button an area to be
        // tapped.
        if (!slot->Get<Widget>()) {
            const Ref<Image> area = slot->Add<Image>();
            area->SetSize(kSlotArea);
            area->SetColor(Color::Clear());
        }
        const Ref<Button> button = slot->GetOrAdd<Button>();
        // The index is captured by value, so each button keeps its own slot number after the loop
        // has moved on.
        button->Click.Add(Bind([this, p] { OnBtnPosition(static_cast<int>(p)); }));
        _listPcGirdButton.push_back(button);
    }
    _summonHeld.assign(_listPcGird.size(), false);
    SetNoSlotAcceptsTaps();
    // No slot is a picker until a skill offers it.
    ClearPickers();
    _arrayPCMove.assign(_listPcGird.size(), nullptr);
    _arraySummon.assign(_listPcGird.size(), nullptr);
    for (const eType type :
         {eType::CreatureTouch, eType::CreatureGridOn, eType::CreatureGridViewOn, eType::CreatureGridMove,
          eType::CreatureGridChange, eType::CreatureGridMoveCreate, eType::GridSummonCreate,
          eType::BattleSelectCreature, eType::CreatureGridOff, eType::CreatureTouchHitOff, eType::PullBack}) {
        Handler::RegListner(this, type);
    }
    // Places the slots right away, so they do not wait at their template positions for the first
    // LateUpdate.
    FollowTheGrids();
}

void Panel_CreatureTouch::OnDestroy() {
    Handler::RemoveListner(this);
}

// Screen positions depend on the camera, so they are worked out again on each update and not just
// once.
void Panel_CreatureTouch::LateUpdate() {
    FollowTheGrids();
}

void Panel_CreatureTouch::FollowTheGrids() {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    // Without a map or a main camera there is nothing to project, and the slots keep their last
    // positions.
    if (!map || !Camera::Main()) return;
    // Between two waves the stage already names the next spot, while the squad still stands on its cells of the
    // last one, where its slots are shown and a swap takes it.
    const bool betweenWaves = GameManager::Instance()->BattleSquadStep;
    for (size_t p = 0; p < _listPcGird.size(); ++p) {
        const int index = static_cast<int>(p);
        const Ref<LineData> line = betweenWaves ? nullptr : map->GetCharacterLineData(index);
        // A player slot whose cell cannot be found gets a null here and stays where it is; the
        // other slots still move.
        const Ref<Object> cell = betweenWaves ? map->GetPreSwapnTransform(index) : line ? line->GetObject() : nullptr;
        if (cell) Common::SetViewPointMainCam(cell->Position(), *_listPcGird[p]);
    }
    for (size_t p = 0; p < _listEnemyGird.size(); ++p) {
        if (const Ref<LineData> cell = map->GetMonsterLineData(static_cast<int>(p))) {
            Common::SetViewPointMainCam(cell->GetObject()->Position(), *_listEnemyGird[p]);
        }
    }
}

void Panel_CreatureTouch::OnBtnPosition(int index) {
    // The refusal is tested before the map hears of the tap, so a slot held by a summon shows the
    // notice and plans nothing.
    if (index >= 0 && index < static_cast<int>(_summonHeld.size()) && _summonHeld[index]) {
        const Ref<BattleManager> battle = BattleManager::GetInstance();
        if (battle && battle->PanelStageBattle) battle->PanelStageBattle->ShowCenterDesc(kSummonHoldsSlot);
        return;
    }
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->OnBtnPosition(index);
}

// A slot that takes no taps is switched off, so that they reach the creature standing on it.
void Panel_CreatureTouch::SetAcceptsTaps(size_t position, bool accepts) {
    if (position >= _listPcGirdButton.size()) return;
    // Any change to a slot's taps also withdraws an earlier refusal, so the flag cannot outlast
    // the choice it was set for.
    if (position < _summonHeld.size()) _summonHeld[position] = false;
    const Ref<Button>& button = _listPcGirdButton[position];
    if (!button) return;
    button->SetEnabled(accepts);
    // Enabling alone would not be enough, because a highlight that ended on CreatureGridOff has
    // turned interactable off by itself.
    button->SetInteractable(accepts);
}

void Panel_CreatureTouch::SetNoSlotAcceptsTaps() {
    for (size_t p = 0; p < _listPcGirdButton.size(); ++p) SetAcceptsTaps(p, false);
}

void Panel_CreatureTouch::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::BattleSelectCreature: return SetNoSlotAcceptsTaps();
        case eType::CreatureTouch: return OnCreatureTouch(As<Msg::CreatureTouch>(msg));
        case eType::CreatureGridOn: return OnGridOn(As<Msg::CreatureGridOn>(msg));
        case eType::CreatureGridOff:
            // The lit slots go out, and with them their taps: a slot left listening would catch the next tap on the
            // creature that stands on it.
            SetNoSlotAcceptsTaps();
            return ClearPickers();
        case eType::CreatureTouchHitOff: return ClearPickers();
        // The flag tells a move from a change: only a move keeps slots held by a summon tappable
        // in order to explain the refusal.
        case eType::CreatureGridMove: return LightPlayerSlots(As<Msg::CreatureGridMove>(msg).gridIndex, true);
        case eType::CreatureGridChange: return LightPlayerSlots(As<Msg::CreatureGridChange>(msg).gridIndex, false);
        case eType::CreatureGridMoveCreate: {
            const auto& move = As<Msg::CreatureGridMoveCreate>(msg);
            // The icon may be a temporary string that lives only until this call ends, so
            // PlannedMarker can read the view but must not keep it. Without a character the name
            // is empty.
            return PlannedMarker(_arrayPCMove, move.gridIndex, move.create,
                                 move.character ? move.character->GetBattleImg() : std::string());
        }
        case eType::GridSummonCreate: {
            const auto& summon = As<Msg::GridSummonCreate>(msg);
            return PlannedMarker(_arraySummon, summon.gridIndex, summon.create,
                                 summon.tSummon ? summon.tSummon->SummonTbarIconID : std::string());
        }
        case eType::CreatureGridViewOn: return ViewOn(As<Msg::CreatureGridViewOn>(msg).creatureType);
        case eType::PullBack: return GetObject()->SetActive(false);
        default: return;
    }
}

// The order of the tests sets the priority: allRemove wins over everything, and a creature wins
// over a slot when a message carries both. A message with none of the three does nothing.
void Panel_CreatureTouch::OnCreatureTouch(const Msg::CreatureTouch& touch) {
    if (touch.allRemove) return RemoveOffers();
    if (touch.targetCreature && touch.create) return AddCreatureMarker(touch);
    if (touch.targetCreature) {
        if (const auto listed = std::ranges::find(_listTouchChr, touch.targetCreature); listed != _listTouchChr.end()) {
            _listTouchChr.erase(listed);
        }
        for (size_t i = 0; i < _listTouchUI.size(); ++i) {
            const Ref<UIChaSelect> select = _listTouchUI[i]->Get<UIChaSelect>();
            // Returning at once matters, because DropMarker erases from the list that this loop
            // walks.
            if (select && select->SelectCreature == touch.targetCreature) return DropMarker(i);
        }
        return;
    }
    if (!touch.targetLine) return;
    if (touch.create) return AddSlotMarker(touch);
    if (const auto listed = std::ranges::find(_listTouchLine, touch.targetLine); listed != _listTouchLine.end()) {
        _listTouchLine.erase(listed);
    }
    for (size_t i = 0; i < _listTouchUI.size(); ++i) {
        const Ref<UIChaSelect> select = _listTouchUI[i]->Get<UIChaSelect>();
        if (select && select->SelectLineData == touch.targetLine) return DropMarker(i);
    }
}

// Attack and skill target offers and every slot marker go; the plain selection marks of characters stay.
void Panel_CreatureTouch::RemoveOffers() {
    // Walking from the back keeps the indices still to be visited valid, since erasing entry i
    // shifts only those after it. Three markers are visited as 2, 1, 0, and an empty list ends at
    // the first test without the unsigned index wrapping into use.
    for (size_t i = _listTouchUI.size(); i-- > 0;) {
        const Ref<UIChaSelect> select = _listTouchUI[i] ? _listTouchUI[i]->Get<UIChaSelect>() : nullptr;
        const bool standsForSomething = select && (select->SelectCreature || select->SelectLineData);
        // What remains is a marker that has a UIChaSelect with a creature and is not an attack
        // offer. A slot marker has no creature, so the last test removes it whatever its attack
        // flag says.
        if (!select || (standsForSomething && select->IsAttackeSelect) || !select->SelectCreature) DropMarker(i);
    }
}

void Panel_CreatureTouch::DropMarker(size_t index) {
    // This reference is taken before the erase, because the object is still needed for the lookup
    // and the destruction below.
    const Ref<Object> marker = _listTouchUI[index];
    _listTouchUI.erase(_listTouchUI.begin() + static_cast<std::ptrdiff_t>(index));
    if (!marker) return;
    if (const Ref<UIChaSelect> select = marker->Get<UIChaSelect>(); select && select->SelectCreature) {
        if (const auto listed = std::ranges::find(_listTouchChr, select->SelectCreature);
            listed != _listTouchChr.end()) {
            _listTouchChr.erase(listed);
        }
    }
    marker->Destroy();
}

void Panel_CreatureTouch::AddCreatureMarker(const Msg::CreatureTouch& touch) {
    const Ref<Creature>& creature = touch.targetCreature;
    for (const Ref<Object>& existing : _listTouchUI) {
        const Ref<UIChaSelect> select = existing ? existing->Get<UIChaSelect>() : nullptr;
        if (!select || select->SelectCreature != creature) continue;
        // Only an attack offer may join a plain selection mark on the same creature.
        if (select->IsAttackeSelect || !touch.IsAttackeSelect) return;
        break;
    }
    const bool character = creature->CreatureType() == eCreatureType::CHARACTER;
    // The attack flag changes the look only for characters; any other creature gets the enemy mark
    // either way.
    const std::string_view look = !character ? kEnemyMark : touch.IsAttackeSelect ? kPlayerTargetMark : kPlayerMark;
    const Ref<Object> marker = AddShellTemplate(look, GetObject());
    if (!marker) return;
    // The marker is projected once, when it is made; FollowTheGrids moves the slot objects but not
    // the markers in _listTouchUI.
    if (Camera::Main())
        Common::SetViewPointMainCam(creature->GetSpecialPos(eCreatureSpecialPositionType::_buff), *marker);
    if (const Ref<UIChaSelect> select = marker->GetInChildren<UIChaSelect>(Search::All)) {
        select->EventSelect = touch.EventSelect;
        select->SelectCreature = creature;
        select->IsAttackeSelect = touch.IsAttackeSelect;
    }
    _listTouchUI.push_back(marker);
    _listTouchChr.push_back(creature);
}

void Panel_CreatureTouch::AddSlotMarker(const Msg::CreatureTouch& touch) {
    // LineSlot counts from 1 and the slot lists from 0: slot 1 becomes index 0 and slot 9 becomes
    // 8. A LineSlot of 0 gives -1 and is turned away.
    const int position = touch.targetLine->LineSlot() - 1;
    if (position < 0 || position >= static_cast<int>(_listEnemyGird.size())) return;
    const Ref<Object> marker = AddShellTemplate(kEnemyMark, GetObject());
    if (!marker) return;
    marker->SetLocalPosition(_listEnemyGird[position]->LocalPosition());
    if (const Ref<UIChaSelect> select = marker->GetInChildren<UIChaSelect>(Search::All)) {
        select->EventSelect = touch.EventSelect;
        select->SelectLineData = touch.targetLine;
    }
    _listTouchUI.push_back(marker);
    _listTouchLine.push_back(touch.targetLine);
}

// Adds a fresh component for each highlight and returns it, so that the caller can queue further
// triggers behind "UI_Grid_on".
Ref<CorvaneAnimator> Panel_CreatureTouch::Highlight(const Ref<Object>& slot, int position, float delay) {
    const Ref<CorvaneAnimator> highlight = slot->Add<CorvaneAnimator>();
    highlight->SetCorvaneTrigger(position, "UI_Grid_on", delay, false);
    return highlight;
}

void Panel_CreatureTouch::OnGridOn(const Msg::CreatureGridOn& on) {
    const bool enemySide = on.creatureType == eCreatureType::MONSTER;
    const std::vector<Ref<Object>>& side = enemySide ? _listEnemyGird : _listPcGird;
    const int count = static_cast<int>(side.size());
    for (int k = 0; k < count; ++k) {
        // The enemy side lights up from first to last, the player side from last to first. With
        // nine slots, k = 0 is player slot 8 and k = 8 is slot 0, so slots 8, 5 and 2 start
        // together with no delay.
        const int p = enemySide ? k : count - 1 - k;
        const auto target = std::ranges::find_if(
            on.gridIndex, [p](const Ref<LineData>& cell) { return cell && cell->LineSlot() == p + 1; });
        const bool inReach = target != on.gridIndex.end();
        // For a hit, enemy slots out of reach stay dark. In the other cases the whole side lights
        // up, and only the slots in reach go on to the range look and a working picker.
        if (enemySide && on.hit && !inReach) continue;
        const Ref<CorvaneAnimator> highlight = Highlight(side[p], p, Stagger(k));
        if (!inReach) continue;
        highlight->AddTrigger("UI_Grid_ATK_Range", Stagger(k) + kRangeDelay);
        if (const Ref<UIChaSelect> picker = side[p]->GetInChildren<UIChaSelect>(Search::All)) {
            // The cell is copied out of the message so that the stored action holds its own
            // reference and does not depend on the message's list.
            const Ref<LineData> cell = *target;
            picker->SelectLineData = cell;
            picker->EventSelect = Unowned([cell] {
                if (cell) cell->OnGridSelectTarget();
            });
            picker->SetColliderOn(true);
        }
    }
}

// Pickers belong to the slots, so they are emptied and switched off instead of destroyed, ready
// for OnGridOn to fill again. Slots without one are passed over.
void Panel_CreatureTouch::ClearPickers() {
    const auto clear = [](const Ref<Object>& slot) {
        if (const Ref<UIChaSelect> picker = slot->GetInChildren<UIChaSelect>(Search::All)) {
            picker->SelectLineData = nullptr;
            picker->EventSelect = nullptr;
            picker->SetColliderOn(false);
        }
    };
    for (const Ref<Object>& slot : _listEnemyGird) clear(slot);
    for (auto slot = _listPcGird.rbegin(); slot != _listPcGird.rend(); ++slot) clear(*slot);
}

void Panel_CreatureTouch::LightPlayerSlots(const std::vector<int32_t>& positions, bool forMove) {
    const int count = static_cast<int>(_listPcGird.size());
    for (int k = 0; k < count; ++k) {
        const int p = count - 1 - k;
        const bool listed = std::ranges::find(positions, p) != positions.end();
        if (listed) Highlight(_listPcGird[p], p, Stagger(k));
        // For a move offered to slots 0 and 1 while a summon holds slot 4, slot 4 stays dark but
        // takes taps as a refusal; an empty slot 7 stays dark and takes none.
        const bool refused = forMove && !listed && IsHeldBySummon(p);
        SetAcceptsTaps(p, listed || refused);
        // This has to come after SetAcceptsTaps, which resets the flag.
        _summonHeld[p] = refused;
    }
}

// A slot that no character stands on, no move or summon is planned for, but that a summon holds.
bool Panel_CreatureTouch::IsHeldBySummon(int position) const {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const Ref<LineData> line = map ? map->GetCharacterLineData(position) : nullptr;
    if (!line || line->LineCreature() || line->MoveCreature || line->CreateSummon) return false;
    // The list may contain empty entries, so its length alone would not show that a summon is
    // there.
    return std::ranges::any_of(line->ListLineSummon(), [](const Ref<Summon>& summon) { return bool(summon); });
}

void Panel_CreatureTouch::PlannedMarker(std::vector<Ref<UICreatureMove>>& markers, int32_t slot, bool create,
                                        std::string_view icon) {
    if (slot < 0 || slot >= static_cast<int32_t>(markers.size())) return;
    if (create) {
        // The marker is made as a child of the slot object, so it moves along when the slot
        // follows its cell.
        const Ref<Object> marker = AddShellTemplate(kMoveMark, _listPcGird[slot]);
        if (const Ref<UICreatureMove> move = marker ? marker->Get<UICreatureMove>() : nullptr) {
            move->SetCreatureMoveTex(icon);
            markers[slot] = move;
        }
        // A placed plan ends the choice, so every slot stops taking taps, even if the marker could
        // not be made.
        SetNoSlotAcceptsTaps();
        return;
    }
    if (markers[slot]) markers[slot]->Remove();
    // The entry is emptied at once although the old marker is still playing its closing animation,
    // so the slot is free for a new plan.
    markers[slot] = nullptr;
    SetAcceptsTaps(static_cast<size_t>(slot), true);
}

// Only lights the slots of one side: it sets up no picker and leaves the taps as they are. Both
// sides run from first to last here, unlike in OnGridOn.
void Panel_CreatureTouch::ViewOn(eCreatureType side) {
    const std::vector<Ref<Object>>& slots = side == eCreatureType::MONSTER ? _listEnemyGird : _listPcGird;
    for (int p = 0; p < static_cast<int>(slots.size()); ++p) Highlight(slots[p], p, Stagger(p));
}

}  // namespace corvane
