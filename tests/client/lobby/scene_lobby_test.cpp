#include "client/lobby/scene_lobby.h"

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/lobby/lobby_actor.h"
#include "client/lobby/lobby_cameras.h"
#include "client/lobby/lobby_fixture.h"
#include "client/lobby/panel_textbaloon.h"
#include "client/tables/model/general_rows.h"
#include "client/ui/window_bounds.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/physics/collider.h"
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
    RunOutTheGreeting();
    lobby->Actor()->OnPick();
    Step(20);
    const Ref<Panel_Textbaloon> balloon = Panel_Textbaloon::GetInstance();
    ASSERT_TRUE(balloon);
    EXPECT_TRUE(balloon->GoTalkWrapper()->IsActive());
    EXPECT_FALSE(balloon->GridWrapper()->GetObject()->Children().empty());
    Shot("lobby_touch");
}

// The master stands in the room the menu leaves her, right of the holds' buttons and left of the ways out, whole on
// the screen, at every window shape: on a 4:3 window the flat view's camera once brought her under the buttons.
TEST_F(LobbySceneView, TheMasterStandsBetweenTheMenusColumnsAtEveryShape) {
    ASSERT_TRUE(lobby && lobby->MasterModel());
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    const auto rect = [](std::string_view name) { return Object::FindNamed(name)->Get<Widget>()->ScreenRect(); };
    for (const auto& [width, height] : kWindowShapes) {
        Screen::SetSize(width, height);
        Step(2);
        Rect body{Vec2(1e9f), Vec2(-1e9f)};
        for (const Ref<BoxCollider>& box : lobby->MasterModel()->GetAllInChildren<BoxCollider>(Search::All)) {
            const Rect part = camera->WorldToScreenRect(box->GetBounds());
            body = {glm::min(body.min, part.min), glm::max(body.max, part.max)};
        }
        const std::string shape = fmt::format("{}x{}", width, height);
        ASSERT_LT(body.min.x, body.max.x) << shape;
        EXPECT_GT(body.min.x, rect("btnExShop").max.x) << shape << ": under the holds' buttons";
        EXPECT_LT(body.max.x, rect("btnWorld").min.x) << shape << ": under the ways out";
        EXPECT_GE(body.min.x, 0) << shape;
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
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

// A pan of the flat view ends with the camera's report, and the lobby puts the camera back where it stood at entry.
TEST_F(LobbySceneView, TheFlatViewGoesBackToItsFramingWhenAPanEnds) {
    const Ref<LobbyPanCamera> camera = Object::FindComponent<LobbyPanCamera>();
    ASSERT_TRUE(camera);
    const Vec3 start = camera->GetObject()->LocalPosition();
    camera->SetTarget(start + Vec3(1, 0.5f, 0));
    camera->GetObject()->SetLocalPosition(start + Vec3(1, 0.5f, 0));
    CVEventSystem::Msg::Lobby2dCameraInit ended;
    CVEventSystem::Handler::Broadcast(ended);
    EXPECT_EQ(camera->GetObject()->LocalPosition(), start);
    EXPECT_EQ(camera->Target(), start);
}

// The screens the player left open in the scene before are taken up as the lobby starts, as every scene does.
TEST_F(LobbySceneView, TheScreensLeftOpenBeforeAreTakenUpAtEntry) {
    GameManager::Instance()->GetCurrentOpenUI().push_back("Panel_NotOneThatComesBack");
    Scenes::Load("Scene_Lobby");
    Step(3);
    EXPECT_TRUE(GameManager::Instance()->GetCurrentOpenUI().empty());
}

class LobbyInDepth : public LobbyScene {
protected:
    LobbyInDepth() : LobbyScene(2, true) {}
    Ref<Scene_Lobby> lobby = Object::FindComponent<Scene_Lobby>();
};

// The first entry after login flies the camera into the lamp room; the menu comes as it settles and the finger may
// turn the camera once it has arrived. The room is drawn on the depth camera's layer only.
TEST_F(LobbyInDepth, TheFirstEntryFliesTheCameraInAndTheMenuComesWhenItSettles) {
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(lobby->BackgroundInDepth());
    EXPECT_EQ(lobby->BackgroundInDepth()->Name(), "LobbyBG_Bridge_Depth");
    EXPECT_EQ(lobby->BackgroundInDepth()->Find("room")->Layer(), 10);
    EXPECT_FALSE(lobby->Background());
    EXPECT_FALSE(lobby->Menu());
    const Ref<CameraControl> control = CameraControl::Instance();
    ASSERT_TRUE(control);
    EXPECT_TRUE(control->IsEnabled());
    EXPECT_FALSE(control->isCameraControl);
    RunFor(2);
    EXPECT_TRUE(lobby->Menu());
    RunFor(1);
    EXPECT_TRUE(control->isCameraControl);
    Shot("lobby_in_depth");
}

// A later entry skips the intro: the menu and the camera's control come at once.
TEST_F(LobbyInDepth, ALaterEntrySkipsTheIntro) {
    RunFor(3);
    Scenes::Load("Scene_Lobby");
    Step(3);
    lobby = Object::FindComponent<Scene_Lobby>();
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(lobby->Menu());
    EXPECT_TRUE(CameraControl::Instance()->isCameraControl);
}

}  // namespace
}  // namespace corvane
