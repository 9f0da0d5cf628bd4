// Where the player starts once the account has arrived: the lobby, or where a running tutorial left off.
#include "client/app/game_manager.h"
#include "client/app/toggle_manager.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/const.h"
#include "client/tables/model/story_rows.h"
#include "client/title/panel_title.h"
#include "client/title/title_services.h"
#include "client/ui/pending_screens.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

constexpr std::string_view kLobbyScene = "Scene_Lobby";
constexpr std::string_view kFormationScene = "Scene_Formation2";
constexpr std::string_view kWorkBenchScene = "Scene_WorkBench";
constexpr uint32_t kTutorialSquad = 1;
constexpr uint8_t kLeaderSlot = 4;
constexpr uint8_t kWingmateSlot = 5;

enum class StartType : int32_t { Battle = 1, Squad = 2, WorkBench = 4 };

Shared<ClientPcInfo> FirstWithKey(std::string_view key, bool placedOnly) {
    const DataManager& store = TitleServices::Store();
    for (const Shared<ClientPcInfo>& pc : store.GetAllPc()) {
        if (pc->Index != key) continue;
        if (placedOnly && store.GetSquadNumber(pc->PCId) == -1) continue;
        return pc;
    }
    return nullptr;
}

}  // namespace

void Panel_Title::CheckStartScene() {
    const DataManager& store = TitleServices::Store();
    const Shared<Table_Tutorial> row = TitleServices::CurrentTutorialRow();
    if (row) {
        ToggleManager::Instance().DeleteAllToggle();
        switch (static_cast<StartType>(row->Start_Type)) {
            case StartType::Battle:
                return C2WPacket::Send_C2W_GET_BATTLE_SERVER(store.AccessToken, store.WID, store.BattleServer);
            case StartType::Squad: return TutorialSquadSetting();
            case StartType::WorkBench: return ShowScene(std::string(kWorkBenchScene));
        }
    }
    GameManager::Instance()->LoadScene(std::string(kLobbyScene), true);
}

void Panel_Title::TutorialSquadSetting() {
    const DataManager& store = TitleServices::Store();
    const Shared<ClientPcInfo> guest = FirstWithKey(Const::KEY_TUTORIAL_GUEST, true);
    if (!guest) return TutorialSetSquadSetting();
    C2WPacket::Send_C2W_UNSET_PC_TO_SQUAD(store.AccessToken, store.WID, guest->PCId,
                                          static_cast<uint32_t>(store.GetSquadNumber(guest->PCId)),
                                          store.GetSquadSlotNumber(guest->PCId));
}

void Panel_Title::TutorialSetSquadSetting() {
    if (_setSquadCount > 1) return;
    const DataManager& store = TitleServices::Store();
    const bool leader = _setSquadCount == 0;
    const std::string_view key = leader ? Const::KEY_TUTORIAL_LEADER : Const::KEY_TUTORIAL_WINGMATE;
    // Every character of the lesson's key is placed; each reply counts one placement.
    bool sent = false;
    for (const Shared<ClientPcInfo>& pc : store.GetAllPc()) {
        if (pc->Index != key) continue;
        C2WPacket::Send_C2W_SET_PC_TO_SQUAD(store.AccessToken, store.WID, pc->PCId, kTutorialSquad,
                                            leader ? kLeaderSlot : kWingmateSlot,
                                            uint8_t{leader ? uint8_t{1} : uint8_t{0}});
        sent = true;
    }
    // Without the character the lesson cannot be prepared; the formation opens as it is.
    if (!sent) OpenTutorialFormation();
}

void Panel_Title::HandlePacketUnSetPcToSquad(W2C_UNSET_PC_TO_SQUAD& reply) {
    if (reply.result->ErrorCode == 0) return TutorialSetSquadSetting();
    if (++_placementFailures >= kPlacementTries) return OpenTutorialFormation();
    TutorialSquadSetting();
}

void Panel_Title::HandlePacketSetPcToSquad(W2C_SET_PC_TO_SQUAD& reply) {
    if (reply.result->ErrorCode != 0) {
        if (++_placementFailures >= kPlacementTries) return OpenTutorialFormation();
        _setSquadCount = 0;
        return TutorialSetSquadSetting();
    }
    if (++_setSquadCount == 2) return OpenTutorialFormation();
    TutorialSetSquadSetting();
}

void Panel_Title::HandlePakcetLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS&) {
    TutorialManager::Instance()->SetTutorialBattle();
}

void Panel_Title::OpenTutorialFormation() {
    _setSquadCount = 2;
    ShowScene(std::string(kFormationScene));
}

}  // namespace corvane
