/*
 * Plays a story actor's slides, fades and tints over engine time and checks where it ends, in what
 * colour, and what it asked of its stage. The fixture registers a recording stage, which supplies
 * fixed places and notes each removal by name. Several tests start a movement or fade and change
 * the tint while it runs, since the two must not cancel each other. Targets can be read right
 * after a call, but arrivals, colours and removals need time to run first.
 */
#include "client/story/actor.h"

#include "engine_test.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// A stage of three places and four off-screen points, which records what the actors ask of it.
class Stage final : public ActorStage {
public:
    // Sets the actor's place and the point its slide ends on; a destination other than LEFT lands
    // at x 400.
    void Add_Actor_To(Actor& actor, Actor_Positions destination) override {
        actor.position = destination;
        actor.desired_position = destination == Actor_Positions::LEFT ? Vec3(-400, 0, 0) : Vec3(400, 0, 0);
    }
    Vec3 Slide_Start_Position(const Actor&) const override { return {-1200, 0, 0}; }
    // Only the x reaches the actor: the exit from the centre is expected at height 0, not 30.
    Vec3 Closest_Side_To_Exit(const Actor&) const override { return {1200, 30, 0}; }
    // Each off-screen point also has a value on its other axis, which must not reach the target:
    // the top's (300, 900) is expected as (0, 900).
    Vec3 OffscreenLeft() const override { return {-1200, 50, 0}; }
    Vec3 OffscreenRight() const override { return {1200, 50, 0}; }
    Vec3 OffscreenTop() const override { return {300, 900, 0}; }
    Vec3 OffscreenBottom() const override { return {300, -900, 0}; }
    void TakeOutOfList(Actor&, Actor_Positions list) override { takenOut.push_back(list); }
    void AddExiting(Actor&) override { ++exiting; }
    // Notes the name and leaves the object alive, so a test can still read the actor's colour
    // after its removal.
    void Remove_Actor(const std::string& name) override { removed.push_back(name); }
    Ref<Object> ModelParent(Actor_Positions) const override { return nullptr; }
    Shared<Texture> RenderTexture(Actor_Positions) const override { return nullptr; }

    std::vector<Actor_Positions> takenOut;
    int exiting = 0;
    std::vector<std::string> removed;
};

class StoryActor : public EngineTest {
protected:
    StoryActor() {
        Actor::SetStage(&stage);
        UIRoot::Create();
        const Ref<Object> object = Object::Create("Wren", UIRoot::First()->GetObject());
        actor = object->Add<Actor>();
        actor->actor_name = "Wren";
        actor->_texModel = object->Add<Picture>();
        Step();
    }
    // The stage is a member of this fixture, so the static pointer would dangle once the test is
    // over.
    ~StoryActor() override { Actor::SetStage(nullptr); }

    // Leaves alpha out, so a fully faded actor can still match grey; the fade tests check alpha
    // separately.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
    }

    Stage stage;
    Ref<Actor> actor;
};

TEST_F(StoryActor, DarkeningAnEnteringActorLetsItArrive) {
    actor->Slide_In(Actor_Positions::LEFT, 0.5f);
    Step(3);
    actor->Darken();
    RunFor(1);
    // The flag is expected to stay set even though the half-second slide is over.
    EXPECT_TRUE(actor->is_moving);
    EXPECT_EQ(actor->GetObject()->LocalPosition(), Vec3(-400, 0, 0));
    EXPECT_TRUE(Near(actor->ModelColor(), Actor::kGrey));
}

TEST_F(StoryActor, DarkeningALeavingActorStillRemovesIt) {
    // Set by hand, as no slide brought the actor in; the exit passes this place to TakeOutOfList.
    actor->position = Actor_Positions::CENTER;
    actor->Slide_Out(0.3f);
    actor->Darken();
    RunFor(1);
    // The centre leaves to the right, at the height of the stage.
    EXPECT_EQ(actor->desired_position, Vec3(1200, 0, 0));
    EXPECT_EQ(stage.takenOut, std::vector{Actor_Positions::CENTER});
    EXPECT_EQ(stage.removed, std::vector<std::string>{"Wren"});
    // A second exit while the first runs is ignored.
    actor->Slide_Out(0.3f);
    EXPECT_EQ(stage.exiting, 1);
}

TEST_F(StoryActor, DarkeningAFadingActorStillRemovesIt) {
    actor->Fade_Out(0.3f);
    Step(2);
    actor->Darken();
    RunFor(1);
    EXPECT_EQ(stage.removed, std::vector<std::string>{"Wren"});
    EXPECT_TRUE(Near(actor->ModelColor(), Actor::kGrey));
    EXPECT_NEAR(actor->ModelColor().a, 0, 1e-4f);
}

TEST_F(StoryActor, AStepThatDoesNotDivideTheWayEndsOnGreyAndBackOnWhite) {
    // Steps of 0.3 would pass the target instead of meeting it, so the tint has to stop exactly on
    // grey, and on white on the way back.
    actor->brigthness_change = 0.3f;
    actor->Darken();
    RunFor(0.5f);
    EXPECT_TRUE(Near(actor->ModelColor(), Actor::kGrey));
    actor->Lighten();
    RunFor(0.5f);
    EXPECT_TRUE(Near(actor->ModelColor(), Actor::kWhite));
}

TEST_F(StoryActor, LighteningAWhiteActorLeavesItsSlideAlone) {
    actor->Slide_In(Actor_Positions::RIGHT, 0.5f);
    Step(2);
    actor->Lighten();
    RunFor(1);
    EXPECT_EQ(actor->GetObject()->LocalPosition(), Vec3(400, 0, 0));
}

TEST_F(StoryActor, OffEffectsPickTheirSideAndAFadeOutRemoves) {
    actor->Slide_Out(0.1f, OFF_EFFECT::POPOUTFROMTOP);
    // Read before a frame runs, so the target is set by the call itself.
    EXPECT_EQ(actor->desired_position, Vec3(0, 900, 0));
    // With this off, the next exit replaces the target of the one just begun, and the later fade
    // must still remove the actor.
    actor->remove_when_out_of_sight = false;
    actor->Slide_Out(0.1f, OFF_EFFECT::POPOUTFROMLEFT);
    EXPECT_EQ(actor->desired_position, Vec3(-1200, 0, 0));
    // Drops earlier removals, so the one name expected below comes from the fade.
    stage.removed.clear();
    actor->Fade_Out(0.2f);
    RunFor(0.4f);
    EXPECT_EQ(stage.removed, std::vector<std::string>{"Wren"});
    EXPECT_NEAR(actor->ModelColor().a, 0, 1e-4f);
}

TEST_F(StoryActor, TheMarkerAnswersWithItsOwnPlaceWhenItNamesNone) {
    EXPECT_EQ(actor->GetTextBalloonPos(), actor->GetObject());
    EXPECT_FALSE(actor->GetSpecialTouch());
}

}  // namespace
}  // namespace corvane
