// Sits on a skill or hit effect that has a clip of its own: the clip's events deal hits for the creature that cast the
// effect, start the dodges of its targets and shake the camera, as a creature's own clip does. Spawned with a target
// it hits that one creature; without one, every target of its caster. Hit counting reads its clip too.
#pragma once

#include <string>
#include <string_view>

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class Creature;
class FxParam;

class FxAnimator : public Component {
public:
    static void Describe(Binder<FxAnimator>& b);

    // An effect's dodges start this long before its first hit: it is slower to read than a creature's swing.
    static constexpr float kEvadeLead = 1.0f;

    void SetOwner(const Ref<Creature>& owner, const Ref<Creature>& target);
    eCreatureSpecialPositionType HitPos = eCreatureSpecialPositionType::_None;

    // Also on a template's inspected copy, which never wakes.
    int GetEventCount(std::string_view name);
    float GetEventTimeFirst(std::string_view name);
    // Some event of the clip lies after that time.
    bool IsEventAftterDestory(float time);

    void EventHit(const std::string& hitEffectName);
    void EventHitFxParamString(const std::string& fxParamName);
    void EventEvadeCheck();
    void EventCameraShake(const MethodCall& event);
    void EventEnd() {}

    void OnCreate() override;
    void OnDisable() override;

private:
    // The clip whose events are read: the one set, or the animator's first.
    const Shared<AnimationClip>& Clip();
    void HitEach(const std::string& effect, float scale);

    Ref<corvane::Animator> _animator;
    Refs<FxParam> _listFxParam;
    Ref<Creature> _ownerCreature;
    Ref<Creature> _targetCreautre;
    // The clip of its animator's set whose events it reads; the first of the set when none is named.
    std::string _animClipName;
    Shared<AnimationClip> _animClip;
};

}  // namespace corvane
