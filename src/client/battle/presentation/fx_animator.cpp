/*
 * Lets an effect's own clip drive the battle. A hook gives a spawned effect its attacker, target
 * and hit position; OnCreate adds the end and dodge events that the clip lacks; the clip's events
 * then lead to the Event methods, which deal hits through the BattleManager or start the miss
 * checks. Clip() finds the clip for OnCreate and the queries alike. CreatureMatrial works apart
 * from this: it gathers renderers when enabled and writes one property on them each frame.
 */
#include "client/battle/presentation/fx_animator.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/presentation/battle_camera_shake.h"
#include "client/battle/presentation/creature_fx_effect.h"
#include "client/battle/presentation/creature_matrial.h"
#include "client/battle/presentation/fx_param.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/field_traits.h"
#include "platform/engine/core/template.h"

namespace corvane {
namespace {

bool HasEvent(const AnimationClip& clip, std::string_view name) {
    return std::ranges::find(clip.Events, name, &AnimationEvent::name) != clip.Events.end();
}

// A hit or explosion effect with a clip of its own deals its hits between the attacker and the target it was spawned
// for, at the point it was spawned at.
void AimSpawnedEffect(const Ref<Object>& effect, eCreatureSpecialPositionType hit, const Ref<Creature>& attacker,
                      const Ref<Creature>& target) {
    const Ref<FxAnimator> animator = effect ? effect->GetInChildren<FxAnimator>() : nullptr;
    if (!animator) return;
    animator->SetOwner(attacker, target);
    animator->HitPos = hit;
}

// The initialiser runs for its side effect, putting AimSpawnedEffect into the battle's hook; the
// value itself is never read.
[[maybe_unused]] const bool kAimsSpawnedEffects = [] {
    BattleHook().AimEffect = AimSpawnedEffect;
    return true;
}();

}  // namespace

REGISTER_COMPONENT(FxAnimator);
REGISTER_COMPONENT(CreatureFxEffect);
REGISTER_COMPONENT(CreatureMatrial);

void FxAnimator::Describe(Binder<FxAnimator>& b) {
    b.OPTIONAL(_animator).OPTIONAL(_animClipName).OPTIONAL(HitPos);
    b.METHOD(EventHit).METHOD(EventHitFxParamString).METHOD(EventEvadeCheck).METHOD(EventCameraShake);
    b.METHOD(EventEnd);
}

void CreatureFxEffect::Describe(Binder<CreatureFxEffect>& b) {
    b.FIELD(_listFxEffect);
}

void CreatureMatrial::Describe(Binder<CreatureMatrial>& b) {
    b.FIELD(_changeName).FIELD(_change).FIELD(sharedMaterial);
}

void FxAnimator::OnCreate() {
    const Shared<AnimationClip>& clip = Clip();
    // The events go into the clip itself, not into a copy, so the HasEvent checks also keep a
    // second effect on the same clip from adding them twice.
    if (clip && !HasEvent(*clip, "EventEnd")) {
        clip->AddEvent({{.name = "EventEnd", .time = clip->Length}});
    }
    if (clip && !HasEvent(*clip, "EventEvadeCheck")) {
        // 1000 stands for no hit found, and a clip without hit events gets no dodge event.
        // GetEventTimeFirst answers 0 for a missing event, so 0 is skipped. With first hits at 1.5
        // and 2.0 the dodge starts at 0.5; a first hit at 0.4 would give -0.6 and is held at 0.
        float first = 1000;
        for (std::string_view hit : {"EventHit", "EventHitFxParam", "EventHitFxParamString"}) {
            if (const float time = GetEventTimeFirst(hit); time != 0) first = std::min(first, time);
        }
        if (first < 1000) clip->AddEvent({{.name = "EventEvadeCheck", .time = std::max(0.0f, first - kEvadeLead)}});
    }
    // Searched from the parent, so that parameters on sibling objects are found too. Without a
    // parent the list stays empty and EventHitFxParamString deals nothing.
    if (const Ref<Object> parent = GetObject()->Parent()) _listFxParam = parent->GetAllInChildren<FxParam>(Search::All);
}

void FxAnimator::OnDisable() {
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->RemoveThrowEffect(this);
}

// Looks up the animator and the clip on first use rather than in OnCreate, because the queries
// also run on copies that never wake. A clip once found is kept; until then the result is null and
// each call tries again.
const Shared<AnimationClip>& FxAnimator::Clip() {
    if (!_animator) _animator = GetObject()->Get<corvane::Animator>();
    if (_animClip || !_animator || !_animator->Clips() || _animator->Clips()->Clips.empty()) return _animClip;
    _animClip = _animClipName.empty() ? _animator->Clips()->Clips.front() : _animator->FindClip(_animClipName);
    return _animClip;
}

void FxAnimator::SetOwner(const Ref<Creature>& owner, const Ref<Creature>& target) {
    _ownerCreature = owner;
    _targetCreautre = target;
}

int FxAnimator::GetEventCount(std::string_view name) {
    const Shared<AnimationClip>& clip = Clip();
    return clip ? static_cast<int>(std::ranges::count(clip->Events, name, &AnimationEvent::name)) : 0;
}

// Takes the first match in the list's order; 0 also means no clip or no such event.
float FxAnimator::GetEventTimeFirst(std::string_view name) {
    const Shared<AnimationClip>& clip = Clip();
    if (!clip) return 0;
    const auto found = std::ranges::find(clip->Events, name, &AnimationEvent::name);
    return found == clip->Events.end() ? 0 : found->time;
}

bool FxAnimator::IsEventAftterDestory(float time) {
    const Shared<AnimationClip>& clip = Clip();
    return clip && std::ranges::any_of(clip->Events, [&](const AnimationEvent& event) { return event.time > time; });
}

void FxAnimator::HitEach(const std::string& effect, float scale) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!_ownerCreature || !battle) return;
    // A copy, so the loop holds even if the owner's MultiTargetEnemy changes while the hits are
    // dealt.
    std::vector<Ref<Creature>> targets{_targetCreautre};
    if (!_targetCreautre) targets = _ownerCreature->MultiTargetEnemy;
    for (const Ref<Creature>& target : targets) {
        // The places of targets that are gone stay in the list; they take no hit.
        if (!target) continue;
        CVEventSystem::Msg::AttackHited hit{.pTarget = target,
                                            .pAttacker = _ownerCreature,
                                            .hitPos = HitPos,
                                            .hitEffectName = effect,
                                            .hitScale = scale};
        battle->DamageCalcAttackHit(hit);
    }
}

void FxAnimator::EventHit(const std::string& hitEffectName) {
    HitEach(hitEffectName, 1);
}

void FxAnimator::EventHitFxParamString(const std::string& fxParamName) {
    // The first parameter object with that name wins; a name that matches none deals no hit.
    const auto found = std::ranges::find_if(
        _listFxParam, [&](const Ref<FxParam>& param) { return param && param->GetObject()->Name() == fxParamName; });
    if (found == _listFxParam.end()) return;
    HitEach((*found)->hitEffet, (*found)->scale);
}

void FxAnimator::EventEvadeCheck() {
    if (!_ownerCreature) return;
    if (_targetCreautre) {
        _targetCreautre->MissCheckAfterMotion(_ownerCreature);
        return;
    }
    // Walks a copy, as HitEach does, so that a change to the list during a miss check cannot upset
    // the loop.
    for (const Ref<Creature>& target : std::vector<Ref<Creature>>(_ownerCreature->MultiTargetEnemy)) {
        if (target) target->MissCheckAfterMotion(_ownerCreature);
    }
}

void FxAnimator::EventCameraShake(const MethodCall& event) {
    ShakeBattleCamera(event.real, event.text);
}

void CreatureMatrial::OnEnable() {
    if (!_creatureAnimator) _creatureAnimator = GetObject()->GetInParent<CreatureAnimator>();
    // A filled list is kept on later enablings, so renderers that become active afterwards are not
    // driven. An empty one is gathered again at the next enabling.
    if (!_creatureAnimator || !_listRenderer.empty()) return;
    for (const Ref<Renderer>& renderer : _creatureAnimator->GetObject()->GetAllInChildren<Renderer>(Search::Active)) {
        if (renderer->Blend == sharedMaterial) _listRenderer.push_back(renderer);
    }
}

void CreatureMatrial::Update() {
    if (_changeName.empty()) return;
    for (const Ref<Renderer>& renderer : _listRenderer) {
        if (!renderer) continue;
        // Looked up for each renderer, since the list may mix types with different fields. A name
        // that a renderer's type lacks fails at Require instead of being passed over.
        const ComponentType* type = ComponentType::Of(*renderer);
        const FieldInfo* field = type ? type->FindField(_changeName) : nullptr;
        Require(field, "{} has no drawing property {}", renderer->GetObject()->Path(), _changeName);
        field->Animate(*renderer, Vec4(_change));
    }
}

}  // namespace corvane
