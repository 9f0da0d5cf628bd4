// The creature animator plays the game's animation kinds by their state names, answers what plays and what the clips
// carry, and prepares the dodges of an attack in the clip that every model of the set shares.
#include "client/battle/presentation/animator_model.h"
#include "client/net/model/battle_play_messages.h"

namespace corvane {
namespace {

using Type = eAndroidAnimationType;
using testing::ElementsAre;

// The text that MakeModel puts inside <Animations>. Its names repeat and its times are out of
// order on purpose: two move starts with different numbers tell the first from the last, and
// skill2 lists its effect event after a later hit. There is no die clip, which the tests use as
// the missing kind, so adding one would break them.
constexpr const char* kSkills = R"(
    <Clip name="anim_skill1" length="1.5">
      <Event time="0.2" name="EventMoveMotionStart" real="1.5"/><Event time="0.6" name="EventMoveMotionEnd"/>
      <Event time="0.7" name="EventMoveMotionStart" real="2"/>
      <Event time="0.8" name="EventHit" text="FX_Hit"/><Event time="1.0" name="EventHit" text="FX_Hit"/>
      <Event time="1.1" name="EventThrowProjectileFire" int="3"/>
      <Event time="1.2" name="EventDelaySkillBullet" text="Bullet_Test_2"/>
    </Clip>
    <Clip name="anim_skill2" length="2">
      <Event time="1.2" name="EventHit"/><Event time="0.9" name="EventHitFxParamString" text="Spark"/>
    </Clip>
    <Clip name="anim_hit1" length="0.4"><Event time="0.3" name="EventHit"/></Clip>
    <Clip name="anim_victory" length="1"/>
    <Clip name="anim_wait" length="1"/>)";

class CreatureAnimatorTest : public AnimatorModel {
protected:
    CreatureAnimatorTest() { MakeModel(kSkills); }

    // Reads the clip itself, so it also sees events added while playing. The kind must have a
    // clip, because the result of GetClip is used unchecked.
    std::vector<float> EvadeChecks(Type type) const {
        std::vector<float> times;
        for (const AnimationEvent& event : model->GetClip(type)->Events) {
            if (event.name == CreatureAnimator::kEvadeCheck) times.push_back(event.time);
        }
        return times;
    }
};

TEST_F(CreatureAnimatorTest, AKindPlaysByItsTriggerRestartsWhenTriggeredAgainAndASkillHoldsItsEnd) {
    model->PlayAnimation(Type::skill2_loop, true);
    EXPECT_TRUE(model->IsCurrentPlay(Type::skill2_loop)) << "the charged loop shows in the same frame";
    EXPECT_EQ(model->GetCurrentAnimType(), Type::skill2_loop);

    // Unlike the charged loop, a triggered skill is only the next state here and becomes the
    // current one with the following step.
    model->PlayAnimation(Type::skill1, true);
    EXPECT_TRUE(model->IsNextPlay(Type::skill1));
    Step();
    EXPECT_EQ(model->GetCurrentAnimType(), Type::skill1);
    EXPECT_FLOAT_EQ(model->GetCurAnimLength(), 1.5f);
    // The second trigger comes 0.6 s into the clip, so a time below 0.1 after one step can only
    // mean a restart.
    Engine::Step(0.6f);
    model->PlayAnimation(Type::skill1, true);
    Step();
    EXPECT_LT(model->GetCurAnimCurrentTime(), 0.1);

    // Taking off the time already played lands exactly on 98% of the clip, 1.47 s, which does not
    // count as done. The next advance of 0.0151 s reaches 1.4851 s, just past 99%, which does.
    animator->Advance(1.5f * 0.98f - static_cast<float>(model->GetCurAnimCurrentTime()));
    EXPECT_FALSE(model->EndAnimationDone());
    animator->Advance(1.5f * 0.01f + 1e-4f);
    EXPECT_TRUE(model->EndAnimationDone());
    Engine::Step(3);
    Step();
    EXPECT_EQ(model->GetCurrentAnimType(), Type::skill1) << "held at its end until the creature moves on";

    // Without a clip nothing is triggered and the current state goes on.
    model->PlayAnimation(Type::die, true);
    Step();
    EXPECT_EQ(model->GetCurrentAnimType(), Type::skill1);
    // The set has no move clip either, and that is the name the check answers with.
    EXPECT_EQ(model->AnimEssentialCheck(), "move");
}

TEST_F(CreatureAnimatorTest, TheDodgeCheckGoesIntoTheSharedClipOnceHalfASecondBeforeTheFirstHit) {
    model->PlayAnimation(Type::skill2, true);
    model->PlayAnimation(Type::skill2, true);
    // The effect event at 0.9 s counts as a hit and comes before the EventHit at 1.2 s, so the
    // check lands at 0.9 - 0.5 = 0.4 s. Playing twice must not add a second one.
    EXPECT_THAT(EvadeChecks(Type::skill2), ElementsAre(testing::FloatEq(0.4f)));
    model->PlayAnimation(Type::hit01, true);
    // The hit at 0.3 s would put the check at -0.2 s, so it is held at the start of the clip.
    EXPECT_THAT(EvadeChecks(Type::hit01), ElementsAre(0.0f)) << "a hit within half a second of the start";
    model->PlayAnimation(Type::victory, true);
    EXPECT_THAT(EvadeChecks(Type::victory), testing::IsEmpty());

    // Another model of the same set reads the clip that the first one changed.
    const Ref<CreatureAnimator> other = Dress(Place<TestEnemy>(8, 2));
    // This model has never played skill2, so the one event it finds was added by the first model.
    EXPECT_EQ(other->GetEventCount(Type::skill2, CreatureAnimator::kEvadeCheck), 1);
}

TEST_F(CreatureAnimatorTest, TheWaitHasAClipOnlyWhileATransformationOfItsCreatureIsPending) {
    EXPECT_FALSE(model->GetClip(Type::wait));
    model->PlayAnimation(Type::wait, true);
    EXPECT_FALSE(model->IsNextPlay(Type::wait));

    // The buff goes straight into the battle's pending list, without the packet handler. It must
    // carry the owner's Aid and the transform mark for the wait clip to be given out.
    const auto transform = MakeShared<S2C_APPLY_BUFF>();
    transform->Aid = owner->GetAid();
    transform->IsTransform = 1;
    battle->ApplyBuff.push_back(transform);
    EXPECT_TRUE(model->GetClip(Type::wait));
    model->PlayAnimation(Type::wait, true);
    EXPECT_TRUE(model->IsNextPlay(Type::wait));
    EXPECT_TRUE(model->GetClipInEditor(Type::wait)) << "the model's own slot knows no such rule";
}

TEST_F(CreatureAnimatorTest, EventQueriesReadTheLastOrFirstEventOfANameAndSumTheirParameters) {
    EXPECT_FLOAT_EQ(model->GetEventTime(Type::skill1, "EventMoveMotionStart"), 0.7f);
    EXPECT_FLOAT_EQ(model->GetEventTimeFirst(Type::skill1, "EventMoveMotionStart"), 0.2f);
    // The parameter is that of the last event, 2, and not the sum 1.5 + 2.
    EXPECT_FLOAT_EQ(model->GetEventTimeParmaFloat(Type::skill1, "EventMoveMotionStart"), 2);
    EXPECT_EQ(model->GetEventString(Type::skill1, "EventDelaySkillBullet"), "Bullet_Test_2");
    EXPECT_EQ(model->GetEventString("Skill_Test_1", "EventDelaySkillBullet"), "Bullet_Test_2");
    EXPECT_EQ(model->GetEventCount(Type::skill1, "EventHit"), 2);
    // One event carrying the number 3 gives 3, so the parameters are counted here and not the
    // events.
    EXPECT_EQ(model->GetEventCountParmeterInt(Type::skill1, "EventThrowProjectileFire"), 3);
    // Names are matched exactly, and a kind without a clip answers nothing.
    EXPECT_EQ(model->GetEventCount(Type::skill1, "eventhit"), 0);
    EXPECT_FLOAT_EQ(model->GetEventTime(Type::die, "EventHit"), 0);
    EXPECT_EQ(model->GetEventString(Type::die, "EventHit"), "");
    EXPECT_FLOAT_EQ(model->GetAnimLength(Type::skill2), 2);
    EXPECT_FLOAT_EQ(model->GetAnimLength(Type::die), 0);
}

}  // namespace
}  // namespace corvane
