// The sortie screen's battle entry: the checks of the enter button in their order, the request for a battle server,
// and the stage entry once the battle login has been accepted. The app state connects and logs in.
#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_requests.h"
#include "client/net/model/battle_session_messages.h"
#include "client/net/network.h"
#include "client/rules/common.h"
#include "client/squad/ui_squad_friend_select.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/replies.h"
#include "client/world/panel_squad_select.h"
#include "client/world/sortie_checks.h"
#include "client/world/world_ui.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr int kTooFewTickets = 820;
constexpr int kNoSquadChosen = 35;
constexpr std::string_view kEnterWait = "Panel_BattleEnterWait";

bool IsDaily(const Shared<Table_MapStage>& stage) {
    return stage && stage->GameModeType == static_cast<int>(GAME_MODE::DAILY);
}

}  // namespace

void Panel_SquadSelect::OnBtnBattleEnter() {
    // One entry at a time: a second press, or the repeat's timer, waits until this one has failed.
    if (_entering) return;
    CancelCall(kRepeatEnterCall);
    GameManager& game = *GameManager::Instance();
    const bool repeating = GameOption::BattleRepeatAuto;
    const bool full =
        repeating ? SortieChecks::IsCheckPcInvenRepeatAuto(*this) || SortieChecks::IsCheckItemInvenRepeatAuto(*this) ||
                        SortieChecks::IsCheckEtcItemInvenRepeatAuto(*this)
                  : SortieChecks::IsCheckPcInven(*this, "") || SortieChecks::IsCheckItemInven(*this, "") ||
                        SortieChecks::IsCheckEtcItemInven(*this, "");
    if (full) return RepeatAutoOff();
    if (IsDaily(game.MapStage) && !Common::IsCheckDailyTicket(_mapStage.get())) {
        ShowMessage(Localization::Get(kTooFewTickets), MessageType::OK);
        return RepeatAutoOff();
    }
    if (_msgbox) {
        _msgbox->InitCallback();
        _msgbox->GetObject()->Destroy();
        _msgbox = nullptr;
    }
    if (ChosenSquadNumbers().empty()) {
        ShowMessage(Localization::Get(kNoSquadChosen), MessageType::OK);
        return;
    }
    if (!IsDaily(game.MapStage) &&
        !SortieChecks::HoldsResources(-int64_t{_reqMetal}, -int64_t{_reqNutrient}, -int64_t{_reqPower})) {
        if (repeating) {
            SortieChecks::IsCheckNeedResourceRepeatAuto(*this, -_reqMetal, -_reqNutrient, -_reqPower);
        } else {
            SortieChecks::IsCheckNeedResource(*this, -_reqMetal, -_reqNutrient, -_reqPower,
                                              Bind([this] { CalcRequireResource(); }));
        }
        return RepeatAutoOff();
    }
    // Both always, so that a friend of an entry that failed before the login never joins the next one.
    const Shared<FriendInfo>& support = _friendSquad ? _friendSquad->GetFriendInfo() : nullptr;
    game.FriendSquadIndex = support ? support->SquadIndex : 0;
    game.FriendWID = support ? support->WID : 0;
    game.IsRepeatAutoBattleButton = true;
    _entering = true;
    const DataManager& store = WorldUi::Store();
    C2WPacket::Send_C2W_GET_BATTLE_SERVER(store.AccessToken, store.WID, store.BattleServer);
    _goEnterWait = WorldUi::Open(kEnterWait, GetObject());
    game.SkillSelectTimeSpan = static_cast<float>(Time::RealNow());
    KeyListener::Instance()->isPlaySequence = true;
}

void Panel_SquadSelect::EndEntry() {
    _entering = false;
    Destroy(_goEnterWait);
    _goEnterWait = nullptr;
    KeyListener::Instance()->isPlaySequence = false;
}

void Panel_SquadSelect::HandlePakcetBattleServer(W2C_GET_BATTLE_SERVER& reply) {
    if (reply.result->ErrorCode == 0 || !_entering) return;
    EndEntry();
    RepeatAutoOff();
}

void Panel_SquadSelect::HandlePakcetLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS&) {
    if (!_entering) return;
    GameManager& game = *GameManager::Instance();
    C2S_ENTER_STAGE entry;
    entry.Difficulty = 1;
    entry.SelectedSquadNoList = ChosenSquadNumbers();
    if (game.MapStage) {
        entry.StageKeyString = game.MapStage->Key;
    } else if (game.MapStageEW) {
        entry.StageKeyString = game.MapStageEW->Key;
    }
    game.BattleSquadIndex = entry.SelectedSquadNoList;
    Network::Instance()->SendBattle(entry);
}

// The app state has told the player why; the screen is free for another try.
void Panel_SquadSelect::HandlePakcetStageFail(const S2C_ENTER_STAGE_FAIL&) {
    if (!_entering) return;
    EndEntry();
    RepeatAutoOff();
}

void Panel_SquadSelect::HandlePakcetLoginFail(const S2C_BATTLE_LOGIN_FAIL&) {
    if (!_entering) return;
    EndEntry();
    RepeatAutoOff();
}

void Panel_SquadSelect::HandlePakcetVersionFail(const S2C_PACKET_VERSION_FAIL&) {
    if (!_entering) return;
    EndEntry();
    RepeatAutoOff();
}

}  // namespace corvane
