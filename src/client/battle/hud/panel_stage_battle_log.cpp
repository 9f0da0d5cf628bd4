// The battle screen's round number and banner and its battle log.
#include "client/app/object_utilities.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_mission_info.h"
#include "client/battle/hud/ui_round_start.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "platform/base/number_format.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

// Puts the round number on its label, runs the banner that opens a round and keeps the battle log.
// RoundEffect stores the caller's end action in a member, and the banner's end callback takes it
// from there. AddBattleLog appends lines whether or not the log is open. The button toggles the
// log, and while it is open a named routine watches touches frame by frame to close it.
void Panel_StageBattle::SetRoundText(int round) {
    _lblRound->SetText(FormatNumber(int64_t{round}, "00"));
}

void Panel_StageBattle::RoundEffect(Callback<> eventEnd) {
    _RoundEffectEventEnd = std::move(eventEnd);
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->HideMovePos();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    battle->AllMonsertNonSelect();
    SetRoundText(battle->Round);
    const Ref<Object> banner = ObjectPoolsUI::Instance()->SpawnUIObject(UIRoundStart::kTemplate, GetObject());
    const Ref<UIRoundStart> round = banner ? banner->Get<UIRoundStart>() : nullptr;
    Require(round, "The interface has no round banner");
    // A play-back turn forgets the end action first, so a banner that ends after the play-back began runs nothing.
    round->SetEventEnd(battle->Round, Bind([this] {
                           // The member is emptied before the action runs, so an end action that
                           // calls RoundEffect again keeps the new action it stores there.
                           const Callback<> end = std::exchange(_RoundEffectEventEnd, nullptr);
                           end();
                       }));
}

Ref<Object> Panel_StageBattle::AddBattleLog(const std::string& text) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(UIBattleLogLabel::kTemplate);
    Require(prefab, "The interface has no battle-log line");
    const Ref<Object> line = prefab->Instantiate(_tableBattleLog->GetObject());
    if (const Ref<Label> label = line->GetInChildren<Label>(Search::All)) label->SetText(text);
    _listBattleLog.push_back(line);
    _tableBattleLog->RepositionNow = true;
    return line;
}

void Panel_StageBattle::OnBtnBattleLogShow() {
    _goBattleLog->SetActive(!_goBattleLog->IsActiveSelf());
    // Stopped on either toggle, so a watcher from the last opening cannot go on beside the new
    // one.
    StopRoutine("CloseIfUnselected");
    _tableBattleLog->RepositionNow = true;
    if (_goBattleLog->IsActiveSelf()) StartRoutine(CloseIfUnselected(), "CloseIfUnselected");
}

// A touch anywhere but on the log, its button or a marked object closes the log.
Routine Panel_StageBattle::CloseIfUnselected() {
    while (true) {
        // Waiting comes first because every continue below returns here; without it the loop would
        // spin inside one frame.
        co_await NextFrame();
        if (!Input::IsTouching()) continue;
        const Ref<Object> selected = UICamera::Selected();
        // A touch that selects nothing leaves the log open.
        if (!selected) continue;
        const bool keeps =
            selected->IsUnder(_logDrag) || selected->IsUnder(_goBtnBattleLog) || selected->Get<CheckUtil>() != nullptr;
        if (keeps) continue;
        _goBattleLog->SetActive(false);
        co_return;
    }
}

}  // namespace corvane
