// The sortie screen's auto and repeat-auto battle options, both locked behind their research, and its share of the
// repeat loop: reopened after a cleared battle, it picks the last squad again and enters after six seconds unless the
// player stops it.
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/scene_base.h"
#include "client/datastore/data_manager.h"
#include "client/lab/panel_research_lab.h"
#include "client/rules/common.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/model/squad_records.h"
#include "client/world/panel_squad_select.h"
#include "client/world/sortie_checks.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr float kRepeatDelay = 6.0f;
// These two are numbers of localized texts, not counts or limits.
constexpr int kNeverCleared = 796;
constexpr int kTooFewTickets = 820;

// A record in the store is enough; its contents are not looked at.
bool AutoResearched() {
    return WorldUi::Store().GetResourceSearchInfo(RESEARCH_RESULT::AUTO_BATTLE) != nullptr;
}

}  // namespace

// If the research row is missing, the question is still asked, with an empty name. The yes
// callback captures nothing, so it does not depend on this panel when it runs.
void Panel_SquadSelect::ShowResearchBox() {
    const Shared<Table_Research> research = WorldUi::Store().GetTableResearch(RESEARCH_RESULT::AUTO_BATTLE);
    ShowMessageBox(Localization::Format("753", research ? research->Research_Name : std::string()), "",
                   Localization::Get(512), MessageType::YESNO, Unowned([] {
                       if (const Ref<Panel_ResearchLab> lab = WorldUi::OpenScreen<Panel_ResearchLab>()) {
                           lab->SetResearchDefault(RESEARCH_RESULT::AUTO_BATTLE);
                       }
                   }),
                   nullptr);
}

void Panel_SquadSelect::OnBtnAutoBattle() {
    if (AutoResearched()) {
        // The toggle already holds the player's new choice here, so the option is copied from it
        // and saved.
        GameOption::BattleAuto = _toggleAutoBattle->IsOn();
        GameOption::SaveSetting();
        return;
    }
    // The tap has already moved the toggle, so it is put back. Passing false as the second
    // argument keeps the change from being reported as another tap.
    _toggleAutoBattle->Set(false, false);
    ShowResearchBox();
}

// The research is checked before the clear record, so a player who lacks both sees the research
// question. Either refusal returns before the saved options are touched.
void Panel_SquadSelect::OnBtnRepeatAutoBattle() {
    if (!AutoResearched()) {
        _toggleAutoBattle->Set(false, false);
        _toggleRepeatAutoBattle->Set(false, false);
        return ShowResearchBox();
    }
    if (!IsStageCleared()) {
        ShowMessage(Localization::Get(kNeverCleared), MessageType::OK);
        _toggleRepeatAutoBattle->Set(false, false);
        return;
    }
    // Repeat depends on auto battle, so auto is switched on with it. This also happens when the
    // player turns repeat off: BattleRepeatAuto becomes false while BattleAuto ends true.
    _toggleAutoBattle->Set(true, false);
    GameOption::BattleAuto = _toggleAutoBattle->IsOn();
    GameOption::BattleRepeatAuto = _toggleRepeatAutoBattle->IsOn();
    GameOption::SaveSetting();
}

// Auto battle is cleared here only together with an active repeat; if the player had auto on
// without repeat, it stays on.
void Panel_SquadSelect::RepeatAutoOff() {
    if (GameOption::BattleRepeatAuto) {
        _toggleAutoBattle->Set(false, false);
        _toggleRepeatAutoBattle->Set(false, false);
        GameOption::BattleAuto = false;
        GameOption::BattleRepeatAuto = false;
    }
    GameOption::SaveSetting();
}

// Tells whether the squad at CurrentSquadIndex needs recovery and offers the repair. The question
// is shown through the scene, and the result is true even when there is no scene to show it, so
// StartOptions still ends the repeat.
bool Panel_SquadSelect::IsCheckAutoBattleRecovery() {
    const int32_t current = GameManager::Instance()->CurrentSquadIndex;
    for (const Ref<UISquadSelectSlot>& row : _botUISlotList) {
        const Shared<SquadInfo>& squad = row->GetSquadInfo();
        if (!squad || squad->SquadIndex != current || !Common::IsNeedRecovery(*squad)) continue;
        if (const Ref<SceneBase> scene = SceneBase::GetInstance()) {
            scene->ShowMessage(Localization::Get(281), Localization::Get(303), MessageType::YESNO,
                               Bind([this] { OpenWorkbenchRepair(); }), nullptr, true);
        }
        return true;
    }
    return false;
}

void Panel_SquadSelect::StartOptions() {
    GameManager& game = *GameManager::Instance();
    if (!AutoResearched()) {
        GameOption::BattleAuto = false;
        GameOption::BattleRepeatAuto = false;
        GameOption::SaveSetting();
    }
    game.IsRepeatAutoBattleButton = false;
    if (GameOption::BattleRepeatAuto) {
        // The checks stop at the first one that returns true, so a full inventory is dealt with
        // before the recovery question can appear.
        if (SortieChecks::IsCheckPcInvenRepeatAuto(*this) || SortieChecks::IsCheckItemInvenRepeatAuto(*this) ||
            SortieChecks::IsCheckEtcItemInvenRepeatAuto(*this) || IsCheckAutoBattleRecovery()) {
            GameOption::BattleRepeatAuto = false;
            GameOption::SaveSetting();
        }
        if (game.MapStage && game.MapStage->GameModeType == static_cast<int>(GAME_MODE::DAILY) &&
            !Common::IsCheckDailyTicket(_mapStage.get())) {
            ShowMessage(Localization::Get(kTooFewTickets), MessageType::OK);
            GameOption::BattleRepeatAuto = false;
            GameOption::SaveSetting();
        }
    }
    // Repeat cannot stand without auto: a stored pair of auto off and repeat on ends with both
    // off.
    if (!GameOption::BattleAuto) GameOption::BattleRepeatAuto = false;
    if (GameOption::BattleRepeatAuto) {
        if (IsStageCleared()) {
            // The box is kept in _msgbox so that OnEvent can close it if the repeat is ended from
            // elsewhere during the wait.
            _msgbox = ShowMessageOkChange(Localization::Get(808), Localization::Get(809), "", MessageType::OK,
                                          Bind([this] { StopRepeatFromNotice(); }), nullptr);
            // The squad must be selected before the delayed entry fires, so this is done before
            // the call is queued.
            for (const Ref<UISquadSelectSlot>& row : _botUISlotList) {
                if (row->GetSquadInfo() && row->GetSquadInfo()->SquadIndex == game.CurrentSquadIndex) {
                    row->OnSelectPC();
                    break;
                }
            }
            // The call is queued under kRepeatEnterCall, the key with which StopRepeatFromNotice
            // and OnEvent cancel it.
            CallAfter(kRepeatEnterCall, kRepeatDelay, [this] { OnBtnBattleEnter(); });
        } else {
            GameOption::BattleRepeatAuto = false;
            GameOption::BattleAuto = false;
            GameOption::SaveSetting();
        }
    }
    // The toggles are set last so that they show what the checks above left of the options.
    _toggleAutoBattle->Set(GameOption::BattleAuto, true);
    _toggleRepeatAutoBattle->Set(GameOption::BattleRepeatAuto, true);
}

// Both toggles are set without a report, so that both options end off.
void Panel_SquadSelect::StopRepeatFromNotice() {
    // The reference is dropped first, so that a later BattleRepeatAutoOff event does not try to
    // destroy a box that has been answered.
    _msgbox = nullptr;
    CancelCall(kRepeatEnterCall);
    GameOption::BattleRepeatAuto = false;
    GameOption::BattleAuto = false;
    GameOption::SaveSetting();
    _toggleAutoBattle->Set(false, false);
    _toggleRepeatAutoBattle->Set(false, false);
}

void Panel_SquadSelect::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type != CVEventSystem::eType::BattleRepeatAutoOff) return;
    if (_msgbox) {
        // The box is closed from code here and not by its button, so the queued entry has to be
        // cancelled separately below.
        _msgbox->InitCallback();
        _msgbox->GetObject()->Destroy();
        _msgbox = nullptr;
    }
    CancelCall(kRepeatEnterCall);
    RepeatAutoOff();
}

void Panel_SquadSelect::OnDisable() {
    // StartOptions sets IsRepeatAutoBattleButton to false, so repeat outlives the screen only if
    // the flag has been raised since. The option is changed in memory and not saved here.
    if (!GameManager::Instance()->IsRepeatAutoBattleButton && GameOption::BattleRepeatAuto) {
        GameOption::BattleRepeatAuto = false;
    }
}

}  // namespace corvane
