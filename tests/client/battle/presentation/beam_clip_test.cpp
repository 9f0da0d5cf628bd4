// Beams fired by a model's skill clip: a clip that tells its beam to fade lets it fade, and one that never does still
// lets the battle go on once it is over.
#include "animator_model.h"
#include "client/battle/presentation/projectile_manager.h"

namespace corvane {
namespace {

class BeamClip : public AnimatorModel {
protected:
    BeamClip() {
        InBattle();
        MakeModel(R"(<Clip name="anim_skill1" length="0.6">
                       <Event time="0.1" name="EventLineStartTime" text="Beam_Rail"/>
                     </Clip>
                     <Clip name="anim_skill2" length="0.6">
                       <Event time="0.1" name="EventLineStartTime" text="Beam_Rail"/>
                       <Event time="0.3" name="EventLineDestory" real="0.8"/>
                     </Clip>)");
        owner->MultiTargetEnemy = {Place<TestCharacter>(1, 6)};
    }
    void Play(eAndroidAnimationType type) {
        owner->ReadySkill = type;
        model->PlayAnimation(type, true);
    }
    int Live() const { return battle->ProjecTileManager()->NumOfProjectilesInCurRound(); }
};

TEST_F(BeamClip, ABeamWhoseClipNeverTellsItToFadeEndsWithTheClip) {
    Play(eAndroidAnimationType::skill1);
    RunFor(0.3f);
    EXPECT_EQ(Live(), 1);
    RunFor(0.4f);
    EXPECT_EQ(Live(), 0);
}

TEST_F(BeamClip, ABeamToldToFadeOutlivesItsClipUntilTheFadeIsOver) {
    Play(eAndroidAnimationType::skill2);
    RunFor(0.7f);
    EXPECT_EQ(Live(), 1);
    RunFor(0.6f);
    EXPECT_EQ(Live(), 0);
}

}  // namespace
}  // namespace corvane
