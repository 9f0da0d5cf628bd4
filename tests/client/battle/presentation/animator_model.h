// A creature model for the animator's tests, made from a template as the game makes its models: an engine animator
// with clips named after the creature animator's states, the creature animator beside it (counted fire shoots
// "Bullet_Test" every 0.1 s; "aura" is its self effect; "glow" shows while a "Buff_Guard" lasts; "scarf" swings), owned
// by a monster of the small battlefield.
#pragma once

#include <string>

#include "client/app/game_manager.h"
#include "client/battle/battle_fixture.h"
#include "client/battle/creatures/creature_animator.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/template.h"

namespace corvane {

class AnimatorModel : public BattleFixture {
protected:
    static constexpr std::string_view kModelBundle = "testmodel";

    ~AnimatorModel() override { Assets::Remove(kModelBundle); }

    // `skills` is written inside <Animations>, beside a looping idle and a charged loop.
    void MakeModel(const std::string& skills) {
        Assets::Add(MakeShared<Bundle>(std::string(kModelBundle), Bundle::Files{{"Model_Test.anim",
                                                                                 R"(<Animations default="anim_idle1">
            <Clip name="anim_idle1" length="2" loop="true"/>
            <Clip name="anim_skill2_idle" length="1" loop="true"/>)" + skills + "</Animations>"}}));
        model_template = Template::Parse(R"(<Object name="Model_Test">
            <Animator clips="Model_Test"/>
            <CreatureAnimator _fireEffectName="Bullet_Test" _firetTime="0.1" _selfEffect="#1"/>
            <Object name="aura"/>
            <Object name="GuardGlow"><BuffSelfEffect index="Buff_Guard"/><Object name="glow" active="false"/></Object>
            <Object name="scarf"><SpringBone/></Object>
          </Object>)",
                                         "Model_Test", kModelBundle);
        owner = Place<TestEnemy>(7, 1);
        model = Dress(owner);
        animator = model->GetObject()->Get<Animator>();
    }

    // Another model of the same template, for that creature.
    Ref<CreatureAnimator> Dress(const Ref<Creature>& creature) const {
        const Ref<CreatureAnimator> dressed =
            model_template->Instantiate(creature->GetObject())->Get<CreatureAnimator>();
        dressed->SetCreature(creature);
        return dressed;
    }

    static void InBattle() { GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE; }

    Shared<Template> model_template;
    Ref<TestEnemy> owner;
    Ref<Animator> animator;
    Ref<CreatureAnimator> model;
};

}  // namespace corvane
