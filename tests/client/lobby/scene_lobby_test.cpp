#include "client/lobby/scene_lobby.h"

#include "client/app/event_messages.h"
#include "client/lobby/lobby_actor.h"
#include "client/lobby/lobby_fixture.h"
#include "client/lobby/panel_textbaloon.h"
#include "client/tables/model/general_rows.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {
namespace {

class LobbySceneView : public LobbyScene {
protected:
    Ref<Scene_Lobby> lobby = Object::FindComponent<Scene_Lobby>();
};

TEST_F(LobbySceneView, TheMasterStandsBeforeTheChosenBackgroundAndAnswersATouch) {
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

TEST_F(LobbySceneView, TheBackgroundFollowsTheOption) {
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
