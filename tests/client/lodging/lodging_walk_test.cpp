// The crew placed in their halls and walking them on the halls' navigation maps, and the joystick that steers one.
#include "client/app/game_manager.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/lodging/joy_pad_ex.h"
#include "client/lodging/lodging_fixture.h"
#include "client/lodging/lodging_markers.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/navigation/nav_agent.h"
#include "platform/engine/navigation/nav_map.h"
#include "platform/engine/physics/collider.h"
#include "platform/widgets/controls/image.h"

namespace corvane {
namespace {

using Walk = LodgingScene;

// Tests compare the map found here with the one a walker's agent holds, so a walker put on the
// other hall's map is noticed even where the two floors look alike.
Ref<NavMap> MapOf(const Ref<Object>& hall) {
    return hall->GetInChildren<NavMap>(Search::All);
}

TEST_F(Walk, EachSquadWalksItsOwnHall) {
    ASSERT_TRUE(lodging);
    ASSERT_EQ(lodging->Characters().size(), 4u);
    // Each entry pairs a character with an index into _goWaitRoom. The order also matters further
    // down, where start[i] is read for halls[i].
    const std::vector<std::pair<uint64_t, size_t>> halls{{kWren, 0}, {kRook, 0}, {kDodo, 1}, {kPipit, 1}};
    std::vector<Vec3> start;
    for (const auto& [pc, hall] : halls) {
        const Ref<LodgingCharacter> walker = Walker(pc);
        ASSERT_TRUE(walker) << pc;
        ASSERT_TRUE(walker->Animator()) << "the model of " << pc << " has loaded";
        EXPECT_EQ(walker->GetObject()->Get<NavAgent>()->Map, MapOf(lodging->_goWaitRoom[hall]));
        // Turned to face its way, it keeps its size.
        EXPECT_EQ(glm::abs(walker->GetObject()->LocalScale()), Vec3(Scene_Lodging::kCharacterScale));
        // Placed within 15 of the hall's middle, on its floor's height.
        const float offset = walker->FirstPos().x - lodging->_goWaitRoom[hall]->Position().x;
        // The range is half open: for a hall with its middle at x = 100, a first position of 85 is
        // accepted and 115 is not.
        EXPECT_GE(offset, -15.0f);
        EXPECT_LT(offset, 15.0f);
        start.push_back(walker->GetObject()->Position());
    }
    RunFor(30);
    int moved = 0;
    for (size_t i = 0; i < halls.size(); ++i) {
        const Ref<LodgingCharacter> walker = Walker(halls[i].first);
        const Vec3 now = walker->GetObject()->Position();
        const WalkableArea floor = MapOf(lodging->_goWaitRoom[halls[i].second])->Area();
        // A point on the floor is its own nearest point, so the distance is 0 for a walker that
        // kept to it. The tolerance takes up rounding.
        EXPECT_LT(glm::distance(Vec2(now), floor.Nearest(Vec2(now))), 0.01f) << "stays on its hall's floor";
        if (glm::distance(now, start[i]) > 1) ++moved;
    }
    // Three of four are enough, because a wanderer may happen to be back near its start when the
    // time is up.
    EXPECT_GE(moved, 3) << "the crew wander";
    Shot("lodging_walk");
}

TEST_F(Walk, AWalkerOnlyPicksANewPointWhenIdle) {
    const Ref<LodgingCharacter> walker = Walker(kRook);
    // The middle of the hall leaves floor on either side, so the move that follows is not refused
    // for want of room.
    walker->GetObject()->SetPosition(lodging->_goWaitRoom[0]->Position());
    ASSERT_TRUE(walker->Move({3, 0, 0}));
    const Vec3 destination = walker->TargetPos();
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        ASSERT_TRUE(walker->Animator()->IsCurrentPlay(eAndroidAnimationType::move)) << frame;
        // IsAction is true while the character stands in its idle, so it must stay false for as
        // long as the walk lasts.
        ASSERT_FALSE(walker->IsAction());
        ASSERT_EQ(walker->TargetPos(), destination) << "walking, so the tree draws no new point";
    }
    EXPECT_FALSE(walker->Move({0, 40, 0})) << "a point off the floor is refused";
}

TEST_F(Walk, TheJoystickSteersByTheDragAndALetGoSetsNoNewDestination) {
    const std::vector<std::pair<Vec3, float>> drags{
        {{0, 1, 0}, 90}, {{1, 0, 0}, 0}, {{-1, 0, 0}, 180}, {{0, -1, 0}, 270}};
    for (const auto& [delta, angle] : drags) EXPECT_NEAR(JoyPadEx::SteeringAngle(delta), angle, 0.01f) << delta.x;

    const Ref<LodgingCharacter> walker = Walker(kWren);
    walker->OnBtnClickStory();
    ASSERT_EQ(GameManager::Instance()->LodgingCharacter, walker);
    // No frame runs from here until both directions have been tried, so the walker has not moved
    // and both targets can be measured from this one position.
    const Vec3 from = walker->GetObject()->Position();
    walker->SetDirection(90);
    EXPECT_NEAR(walker->TargetPos().y - from.y, 1, 0.001f) << "90 is one unit up the screen";
    walker->SetDirection(0);
    EXPECT_NEAR(walker->TargetPos().x - from.x, 1, 0.001f) << "0 is one unit to the right";

    const Ref<JoyPadEx> pad = Object::FindComponent<JoyPadEx>();
    ASSERT_TRUE(pad);
    // From the middle of its hall, where no table is in the way.
    walker->GetObject()->SetPosition(lodging->_goWaitRoom[0]->Position());
    walker->SetDirection(180);
    // Taken before the pad is touched, so it is the target of the step already under way, one unit
    // to the left.
    const Vec3 destination = walker->TargetPos();
    pad->OnClickStartMove();
    ASSERT_TRUE(pad->IsHeld());
    pad->OnClickEndMove();
    EXPECT_FALSE(pad->IsHeld());
    EXPECT_EQ(walker->TargetPos(), destination) << "letting go walks it no further";
    // One frame goes by before IsAction is read, so the loop does not end on the idle that came
    // before the walk. The limit of 60 frames keeps a walker that never arrives from hanging the
    // test.
    Step();
    for (int frame = 0; frame < 60 && !walker->IsAction(); ++frame) Step();
    EXPECT_NEAR(walker->GetObject()->Position().x, destination.x, 0.05f) << "it finishes the step it was on";
}

TEST_F(Walk, TheJoystickFadesWhileACrewMemberStandsBehindIt) {
    const Ref<JoyPadEx> pad = Object::FindComponent<JoyPadEx>();
    ASSERT_TRUE(pad);
    const Ref<LodgingCharacter> walker = Walker(kRook);
    const Ref<Object> holder = walker->GetObject();
    const auto standAt = [&](Vec2 screen) {
        const Vec3 world = Camera::Main()->ScreenToWorldPoint({screen, 10});
        // The body's centre, not the feet, is to land on the screen point. If the centre is 1
        // above the holder's position and the point is at y = 5, the holder goes to y = 4.
        const Vec3 feetToBody = walker->BodyBounds()->Center() - holder->Position();
        holder->SetPosition({Vec2(world - feetToBody), holder->Position().z});
        // Without the stop, the agent could walk on to its old destination and leave the spot
        // during the wait, which gives the fade time to finish.
        holder->Get<NavAgent>()->Stop();
        RunFor(0.4f);
    };
    // standAt reads the bounds without a check, so they must exist before its first call.
    ASSERT_TRUE(walker->BodyBounds());
    standAt(pad->m_sprBackMove->ScreenRect().Center());
    EXPECT_FLOAT_EQ(pad->Opacity(), JoyPadEx::kAlphaOverCrew);

    // A step aside, and the joystick shows whole again.
    const Rect disc = pad->m_sprBackMove->ScreenRect();
    standAt(disc.Center() + Vec2(disc.Size().x + walker->BodyBounds()->Size().x, 0));
    EXPECT_FLOAT_EQ(pad->Opacity(), 1);
}

TEST_F(Walk, AFootOnATaggedTriggerStopsTheWalk) {
    const Ref<LodgingCharacter> walker = Walker(kRook);
    walker->GetObject()->SetPosition(lodging->_goWaitRoom[0]->Position());
    const Ref<Object> post = Object::Create("post");
    post->SetTag(std::string(LodgingCharacter::kObstacleTag));
    const Ref<BoxCollider2D> trigger = post->Add<BoxCollider2D>();
    trigger->IsTrigger = true;
    // Thin but tall: the box reaches 2 above and below the walker's line, so the walk cannot pass
    // over or under it.
    trigger->Size = {0.2f, 4};
    const Vec3 at = walker->GetObject()->Position();
    post->SetPosition({at.x + 1.5f, at.y, 0});
    ASSERT_TRUE(walker->Move({4, 0, 0}));
    Step();
    for (int frame = 0; frame < 60 && !walker->IsAction(); ++frame) Step();
    EXPECT_TRUE(walker->IsAction()) << "it stands in its idle";
    // The bound lies between the post, whose near edge is 1.4 from the start, and the distance of
    // 4 asked for. It leaves room for stopping a little late.
    EXPECT_LT(walker->GetObject()->Position().x, at.x + 2.5f) << "stopped at the post, short of its destination";
}

}  // namespace
}  // namespace corvane
