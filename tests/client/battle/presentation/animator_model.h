// A creature model for the animator's tests: an engine animator with clips named after the creature animator's
// states, the creature animator beside it, and a monster of the small battlefield that owns it.
#pragma once

#include <string>

#include "client/app/game_manager.h"
#include "client/battle/battle_fixture.h"
#include "client/battle/creatures/creature_animator.h"
#include "platform/engine/animation/animator.h"

namespace corvane {

class AnimatorModel : public BattleFixture {
protected:
    // Clips of a whole model: `skills` is written inside <Animations>, beside a looping idle and a charged loop.
    void MakeModel(const std::string& skills) {
        owner = Place<TestEnemy>(7, 1);
        const Ref<Object> object = Object::Create("Model_Test", owner->GetObject());
        animator = object->Add<Animator>();
        animator->SetClips(AnimationSet::Parse(R"(<Animations default="anim_idle1">
            <Clip name="anim_idle1" length="2" loop="true"/>
            <Clip name="anim_skill2_idle" length="1" loop="true"/>)" +
                                               skills + "</Animations>"));
        model = object->Add<CreatureAnimator>();
        model->SetCreature(owner);
    }

    static void InBattle() { GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE; }

    Ref<TestEnemy> owner;
    Ref<Animator> animator;
    Ref<CreatureAnimator> model;
};

}  // namespace corvane
