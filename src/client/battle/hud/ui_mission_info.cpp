/*
 * Fills the mission popup and turns taps on battle log links into events. Enabling the popup
 * registers it with the key listener and writes the round line and the stage title; the three
 * setters fill the condition lines and return the popup so that calls can be chained. OnBack goes
 * through the key listener's back action. The log label hooks its link handler on creation and
 * broadcasts the index it parses.
 */
#include "client/battle/hud/ui_mission_info.h"

#include <charconv>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/battle/flow/battle_manager.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "platform/base/format.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIMissionInfo);
REGISTER_COMPONENT(UIBattleLogLabel);

namespace {

// The loop runs over the labels, so surplus texts are dropped and lines without a text are
// emptied: three labels given "A" and "0" show "A" and two empty lines.
void ShowConditions(const std::vector<Ref<Label>>& labels, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < labels.size(); ++i) {
        const bool given = i < texts.size() && texts[i] != "0";
        labels[i]->SetText(given ? texts[i] : "");
    }
}

}  // namespace

void UIMissionInfo::Describe(Binder<UIMissionInfo>& b) {
    b.FIELD(_lblWinCondition).FIELD(_lblLostCondition).FIELD(_lblMissionClearCondition).FIELD(_goMissionClearText);
    b.FIELD(_lblStageTitle).FIELD(_lblStageProgress);
    b.METHOD(OnBack);
}

void UIMissionInfo::OnEnable() {
    KeyListener::Instance()->AddPopupObj(GetObject());
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    _lblStageProgress->SetText(Format(Localization::Get(675), battle ? battle->TotalRound : 0));
    const Ref<GameManager> game = GameManager::Instance();
    // A map stage takes precedence over a daily one; with neither, the title keeps its former
    // text.
    if (game->MapStage) {
        _lblStageTitle->SetText(game->MapStage->StageName);
    } else if (game->MapDailyStage) {
        _lblStageTitle->SetText(game->MapDailyStage->Daily_MainName);
    }
}

UIMissionInfo& UIMissionInfo::SetMissionInfoWinCondition(const std::vector<std::string>& texts) {
    ShowConditions(_lblWinCondition, texts);
    return *this;
}

UIMissionInfo& UIMissionInfo::SetMissionInfolostCondition(const std::vector<std::string>& texts) {
    ShowConditions(_lblLostCondition, texts);
    return *this;
}

UIMissionInfo& UIMissionInfo::SetMissionInfoClearCondition(const std::vector<uint8_t>& flags,
                                                           const std::vector<std::string>& texts) {
    for (size_t i = 0; i < _lblMissionClearCondition.size(); ++i) {
        // A stage with fewer missions names the rest with the empty text: no star stands on an empty line.
        const bool given = i < texts.size() && !texts[i].empty();
        // A missing flag counts as not met, so flags may be shorter than texts.
        const bool met = given && i < flags.size() && flags[i] == 1;
        // The star objects may be fewer than the labels, hence a bound of their own.
        if (i < _goMissionClearText.size()) _goMissionClearText[i]->SetActive(met);
        if (!given) {
            _lblMissionClearCondition[i]->SetText("");
        } else {
            _lblMissionClearCondition[i]->SetText((met ? "[c][89D800FF]★ " : "[c][65ffde]☆ ") + texts[i]);
        }
    }
    return *this;
}

void UIMissionInfo::OnBack() {
    KeyListener::Instance()->Call_BackBtnAction();
}

void UIBattleLogLabel::Describe(Binder<UIBattleLogLabel>&) {}

void UIBattleLogLabel::OnCreate() {
    if (const Ref<Label> label = GetObject()->Get<Label>()) label->LinkClicked = Bind(&UIBattleLogLabel::OnLink);
}

// Links hold the decimal index of what they open.
void UIBattleLogLabel::OnLink(const std::string& link) {
    int index = 0;
    const auto [end, error] = std::from_chars(link.data(), link.data() + link.size(), index);
    // The whole link must be a number in int range: "12" passes, while "12a", an empty link and
    // one too large are dropped without an event.
    if (error != std::errc() || end != link.data() + link.size()) return;
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::BattleLogLink{.LogIndex = index});
}

}  // namespace corvane
