/*
 * Puts the battle into its move state and checks the camera on the way from the first spot's point
 * to the second's: near halfway after half a second, still while paused, and exactly on the point
 * at the end.
 */
#include "battle_fixture.h"
#include "client/app/event_messages.h"
#include "client/battle/flow/scene_stage_battle.h"

namespace corvane {
namespace {

class CameraWalk : public BattleFixture {
protected:
    CameraWalk() {
        for (int spot = 0; spot < 3; ++spot) {
            const Ref<Object> point = Object::Create("cam" + std::to_string(spot));
            // A quarter off the spots' own x of 0, 10 and 20, so following the spots themselves
            // would miss.
            point->SetPosition({10.0f * spot + 0.25f, 2, -5});
            stage->_camPos.push_back(point);
        }
        camera = Object::Create("camera");
        camera->SetPosition({0.25f, 2, -5});
        camera->Add<BattleCamera>();
        Place<TestCharacter>(1, 5);
    }

    Ref<Object> camera;
};

TEST_F(CameraWalk, TheCameraFollowsTheSquadToTheNextSpotAndStopsExactlyThere) {
    battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEMOVE);
    RunFor(0.5f);
    // Halfway from 0.25 to 10.25.
    EXPECT_NEAR(camera->Position().x, 5.25f, 0.2f);

    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SpotMovePause{.pause = true});
    const float held = camera->Position().x;
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(camera->Position().x, held);

    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SpotMovePause{.pause = false});
    // About half the way remains, so a full second would also expose an overshoot.
    RunFor(1);
    EXPECT_EQ(camera->Position(), stage->_camPos[1]->Position());
}

}  // namespace
}  // namespace corvane
