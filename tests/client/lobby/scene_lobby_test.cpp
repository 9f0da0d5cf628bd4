#include "client/lobby/scene_lobby.h"

#include <filesystem>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/lobby/lobby_actor.h"
#include "client/lobby/panel_textbaloon.h"
#include "client/rules/common.h"
#include "client/tables/model/general_rows.h"
#include "client/webapi/replies.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

const Path kServed = ExecutableFolder() / "bundles" / "Desktop.bundle";
const Path kShots = ExecutableFolder() / "screens";

// The lobby of an account that the replies of a login made, with every bundle that the server would hand out.
class LobbyScene : public EngineTest {
protected:
    LobbyScene() : scoped(clock), store(DataManager::Create(host)) {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
            Assets::Add(Bundle::FromArchive(entry.path().filename().string(), *ReadFile(entry.path())));
        }
        store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        Common::BindStore(*store);
        Reply<W2C_LOGIN>(R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","AccountLevel":3,"MasterPCID":1,)"
                         R"("BGKeyList":["LobbyBG_Bridge","LobbyBG_Harbour"]},"ServerTime":1000000})");
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":2,"Level":5,"HP":5,"FavorPoint":4500}]})");
        GameOption::LobbyBgType = 0;
        Scenes::Load("Scene_Lobby");
        Step(2);
        lobby = Object::FindComponent<Scene_Lobby>();
    }

    template <class Wrapper>
    static void Reply(std::string_view json) {
        Shared<Wrapper> wrapper = MakeShared<Wrapper>();
        int32_t error = 0;
        int32_t sequence = 0;
        wrapper->Read(json, error, sequence);
        EventManager::TriggerWebEvent(Wrapper::kId, wrapper);
    }

    static void Shot(const std::string& name) {
        std::filesystem::create_directories(kShots);
        WriteFile(kShots / (name + ".png"), CaptureScreen().EncodePng());
    }

    ManualClock clock;
    ScopedClock scoped;
    StoreHost host;
    Shared<DataManager> store;
    Ref<Scene_Lobby> lobby;
};

TEST_F(LobbyScene, TheMasterStandsBeforeTheChosenBackgroundAndAnswersATouch) {
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(lobby->MasterModel());
    EXPECT_EQ(lobby->Background()->Name(), "LobbyBG_Bridge(Clone)");
    lobby->Actor()->OnPick();
    Step(20);
    const Ref<Panel_Textbaloon> balloon = Panel_Textbaloon::GetInstance();
    ASSERT_TRUE(balloon);
    EXPECT_TRUE(balloon->GoTalkWrapper()->IsActive());
    EXPECT_FALSE(balloon->GridWrapper()->GetObject()->Children().empty());
    Shot("lobby_touch");
}

TEST_F(LobbyScene, TheBackgroundFollowsTheOption) {
    // The harbour is drawn as the lamp room here, so that the switch has something to show.
    store->GetTableLobbyBg("LobbyBG_Harbour")->BG_Prefab = "LobbyBG_Bridge";
    const Ref<Object> before = lobby->Background();
    GameOption::LobbyBgType = 1;
    CVEventSystem::Msg::LobbyBgType change;
    CVEventSystem::Handler::Broadcast(change);
    RunFor(0.2f);
    EXPECT_FALSE(before);
    ASSERT_TRUE(lobby->Background());
    EXPECT_EQ(lobby->Background()->Layer(), 8);
}

}  // namespace
}  // namespace corvane
