// Where the player starts once the account has arrived: the lobby, or where a running tutorial left off.
#include "client/app/game_manager.h"
#include "client/app/toggle_manager.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/const.h"
#include "client/tables/model/story_rows.h"
#include "client/title/panel_title.h"
#include "client/title/title_services.h"
#include "client/title/tutorial_squad_preparation.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

// Scene names handed to ShowScene and LoadScene by CheckStartScene.
constexpr std::string_view kLobbyScene = "Scene_Lobby";
constexpr std::string_view kWorkBenchScene = "Scene_WorkBench";

// The row's Start_Type values that lead away from the lobby. The value 3 has no entry, so a row
// carrying it matches no case below.
enum class StartType : int32_t { Battle = 1, Squad = 2, WorkBench = 4 };

}  // namespace

// The row decides first: a battle asks the server for a battle server, a squad lesson hands over
// to TutorialSquadPreparation, and the work bench is shown directly.
void Panel_Title::CheckStartScene() {
    const DataManager& store = TitleServices::Store();
    const Shared<Table_Tutorial> row = TitleServices::CurrentTutorialRow();
    if (row) {
        ToggleManager::Instance().DeleteAllToggle();
        switch (static_cast<StartType>(row->Start_Type)) {
            case StartType::Battle:
                return C2WPacket::Send_C2W_GET_BATTLE_SERVER(store.AccessToken, store.WID, store.BattleServer);
            case StartType::Squad: return TutorialSquadPreparation::Begin();
            case StartType::WorkBench: return ShowScene(std::string(kWorkBenchScene));
        }
    }
    // Reached without a tutorial row, and also with a row whose Start_Type matches no case, such
    // as 3; in that second case the toggles have already been deleted.
    GameManager::Instance()->LoadScene(std::string(kLobbyScene), true);
}

// The arrival of the packet is the whole signal; its contents are not read.
void Panel_Title::HandlePakcetLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS&) {
    TutorialManager::Instance()->SetTutorialBattle();
}

}  // namespace corvane
