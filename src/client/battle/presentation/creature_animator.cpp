// The creature animator's playing and its questions about states and clips.
#include "client/battle/creatures/creature_animator.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/model/creature_clips.h"
#include "client/battle/presentation/buff_self_effect.h"
#include "client/battle/presentation/fx_param.h"
#include "client/net/model/battle_play_messages.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/spring_bone.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

using Type = eAndroidAnimationType;

// Translates eAndroidAnimationType values into animator states and clips, plays them through
// triggers and answers questions about lengths, progress and clip events. OnCreate caches the
// clips by type; PlayAnimation and the event queries go through GetClip, which reads that cache,
// so they find nothing before OnCreate has run. Questions about the current or next state go to
// the live Animator instead. StateName uses the type's number as an index into kStateNames, so
// this assertion demands one name for each number from 0 to MAX inclusive.
static_assert(creature_clips::kStateNames.size() == static_cast<size_t>(Type::MAX) + 1);

// Hits whose first time tells when a dodge must start.
constexpr std::string_view kDodgedHits[] = {"EventHit", "EventHitFxParam", "EventHitFxParamString"};

// Last means last in the clip's event list. The pointer leads into that list, so it must not be
// kept across AddEvent.
const AnimationEvent* LastNamed(const AnimationClip& clip, std::string_view name) {
    const auto found = std::ranges::find(clip.Events.rbegin(), clip.Events.rend(), name, &AnimationEvent::name);
    return found == clip.Events.rend() ? nullptr : &*found;
}

const AnimationEvent* FirstNamed(const AnimationClip& clip, std::string_view name) {
    const auto found = std::ranges::find(clip.Events, name, &AnimationEvent::name);
    return found == clip.Events.end() ? nullptr : &*found;
}

}  // namespace

REGISTER_COMPONENT(CreatureAnimator);

// Every event that a creature's clip may carry is one of these methods; the content build holds the models to them.
void CreatureAnimator::Describe(Binder<CreatureAnimator>& b) {
    b.OPTIONAL(_fireEffectName).OPTIONAL(_firetTime).OPTIONAL(_colliderArt).OPTIONAL(_boxCollider);
    b.OPTIONAL(_selfEffect);
    // The strings in kDodgedHits and those passed to the event queries are compared with these
    // same names, so a renamed handler needs the clips and those strings changed with it.
    b.METHOD(EventHit).METHOD(EventHitFxParam).METHOD(EventHitFxParamString).METHOD(EventGrabHit);
    b.METHOD(EventEffect).METHOD(EventThrowEffect).METHOD(EventEvadeCheck).METHOD(EventDie).METHOD(EventSelfDie);
    b.METHOD(EventHitEffectEndTime).METHOD(EventThrowProjectileFire).METHOD(EventThrowProjectileFire1);
    b.METHOD(EventThrowProjectileFire2).METHOD(EventThrowProjectileFire3).METHOD(EventThrowProjectileFire4);
    b.METHOD(EventThrowProjectileNoDamageFire1);
    b.METHOD(EventMoveMotionStart).METHOD(EventMoveMotionEnd).METHOD(EventMoveMotionBackStart);
    b.METHOD(EventMoveMotionBackEnd).METHOD(EventJumpMoveStart).METHOD(EventJumpMoveEnd);
    b.METHOD(EventGrabWeaponThrow).METHOD(EventGrabEnemyThrowStart).METHOD(EventGrabEnemyThrowEnd);
    b.METHOD(EventGrabMoveStart).METHOD(EventGrabMoveEnd).METHOD(EventGrabMoveBackStart).METHOD(EventGrabMoveBackEnd);
    b.METHOD(EventGrabEnemy).METHOD(EventSkillEnd).METHOD(EventChargeIdleChange).METHOD(EventDelaySkillBullet);
    b.METHOD(EventSummonJumpMoveStart).METHOD(EventSummonJumpMoveEnd).METHOD(EventSummonBackJumpMoveStart);
    b.METHOD(EventSummonBackJumpMoveEnd).METHOD(EventSummonCreate);
    b.METHOD(EventCameraControlStart).METHOD(EventCameraControlSelf).METHOD(EventCameraControlSelfMultiParam);
    b.METHOD(EventCameraControlStop).METHOD(EventCameraControlStopDampTime).METHOD(EventCameraShake);
    b.METHOD(EventTimeScale).METHOD(EventTimeScaleEnd).METHOD(EventTimeScaleSlowly).METHOD(EventTimeScaleEndSlowly);
    b.METHOD(EventLineStartTime).METHOD(EventLineEndTime).METHOD(EventLineDestory);
    b.METHOD(EventSoundPlaySFX).METHOD(EventSoundPlaySFXPrefab).METHOD(EventSoundPlayVoiceSFXPrefab);
    b.METHOD(EventSelfEffect).METHOD(EventApplyBuff).METHOD(EventSpawnSFXEffect).METHOD(EventSpawnSummonSFXEffect);
    b.METHOD(EventBuffeffect).METHOD(EventCutin).METHOD(EventSpringBone);
}

// A type outside the table gives an empty name, which callers take as having no state. A negative
// number is covered too: cast to size_t it becomes huge and fails the same bound.
std::string_view CreatureAnimator::StateName(eAndroidAnimationType type) {
    const auto index = static_cast<size_t>(type);
    return index < creature_clips::kStateNames.size() ? creature_clips::kStateNames[index] : std::string_view();
}

void CreatureAnimator::OnCreate() {
    // Must come before the loop below, since GetClipInEditor searches this animator and returns
    // null without it.
    _animator = GetObject()->Get<corvane::Animator>();
    _clips.clear();
    // Numbers 0 and MAX are left out, and a type whose state has no clip gets no entry, so GetClip
    // returns null for them.
    for (int number = 1; number < static_cast<int>(Type::MAX); ++number) {
        if (Shared<AnimationClip> clip = GetClipInEditor(static_cast<Type>(number))) {
            _clips.emplace(static_cast<Type>(number), std::move(clip));
        }
    }
    const Ref<Object> parent = GetObject()->Parent();
    // Searches from the parent, so FxParam components beside the model are found as well as those
    // under it. A list that is already filled is kept.
    if (_listFxParam.empty() && parent) _listFxParam = parent->GetAllInChildren<FxParam>(Search::All);
    _listSpringBone = GetObject()->GetAllInChildren<SpringBone>(Search::Active);
    for (const Ref<BuffSelfEffect>& group : GetObject()->GetAllInChildren<BuffSelfEffect>(Search::All)) {
        // The 0 is the buffId of a group that no buff is showing; ShowBuffGroup replaces it and
        // HideBuffGroup puts it back.
        _ListselfEffect.push_back({group->GetObject()->Children(), group->index, 0});
    }
}

// Buff packets are followed only while the component is enabled. OnDisable drops all four
// registrations at once, so a handler added here needs no line of its own there.
void CreatureAnimator::OnEnable() {
    EventManager::BattleStartListening(this, &CreatureAnimator::HandlerPacketApplyBuff);
    EventManager::BattleStartListening(this, &CreatureAnimator::HandlerPacketApplyBuffList);
    EventManager::BattleStartListening(this, &CreatureAnimator::HandlerPacketRemoveBuff);
    EventManager::BattleStartListening(this, &CreatureAnimator::HandlerPacketRemoveBuffList);
}

void CreatureAnimator::OnDisable() {
    EventManager::StopListening(this);
}

// A type without a clip is ignored and the current animation carries on. The evade check is
// inserted before the trigger, so that the very first play already carries it.
void CreatureAnimator::PlayAnimation(eAndroidAnimationType aniType, bool reset) {
    const Shared<AnimationClip> clip = GetClip(aniType);
    if (!clip) return;
    InsertEvadeCheck(*clip);
    SetTrigger(StateName(aniType), reset);
    // These two are advanced by one frame's time at once instead of waiting for the animator's
    // next regular update.
    if (aniType == Type::idle01 || aniType == Type::skill2_loop) UpdateAnim();
}

// A target that will dodge starts to move before the blow lands. The event goes into the shared clip once, so every
// later play, by any model of the set, finds it.
void CreatureAnimator::InsertEvadeCheck(AnimationClip& clip) const {
    if (FirstNamed(clip, kEvadeCheck)) return;
    float first = 1000;
    bool any = false;
    for (std::string_view name : kDodgedHits) {
        const AnimationEvent* hit = FirstNamed(clip, name);
        // A hit at time 0 is treated as absent and does not count towards the earliest hit.
        if (!hit || hit->time == 0) continue;
        first = std::min(first, hit->time);
        any = true;
    }
    if (!any) return;
    AnimationEvent check;
    check.name = kEvadeCheck;
    // With an EventHit at 0.9 and an EventHitFxParam at 0.6, the check goes kEvadeLead before 0.6.
    // If the first hit comes sooner than that lead, the check is held at 0, since a clip has no
    // earlier time.
    check.time = std::max(0.0f, first - kEvadeLead);
    clip.AddEvent(std::move(check));
}

// With reset, triggers that are still waiting are cleared first, so an older request cannot fire
// after the new one. Without it they stay pending beside the new trigger.
void CreatureAnimator::SetTrigger(std::string_view trigger, bool reset) {
    if (reset) ResetTriggers();
    if (_animator) _animator->SetTrigger(trigger);
}

void CreatureAnimator::ResetTriggers() {
    if (_animator) _animator->ResetTriggers();
}

// Skips the clip lookup and the evade check of PlayAnimation, and always clears waiting triggers.
void CreatureAnimator::PlayAnimationLobby(eAndroidAnimationType aniType) {
    SetTrigger(StateName(aniType), true);
}

// Always plays victory; no random choice is made.
void CreatureAnimator::PlayRandomInLobby() {
    PlayAnimation(Type::victory, true);
}

void CreatureAnimator::UpdateAnim() {
    if (_animator) _animator->Advance(Time::Delta());
}

void CreatureAnimator::SetAnimSpeed(float speed) {
    if (_animator) _animator->Speed = speed;
}

// Asks the animator directly on each call, without the cache or the extra condition that GetClip
// puts on wait. OnCreate fills the cache from it.
Shared<AnimationClip> CreatureAnimator::GetClipInEditor(eAndroidAnimationType type) const {
    const std::string_view state = StateName(type);
    if (state.empty() || !_animator) return nullptr;
    return _animator->FindClip(state);
}

Shared<AnimationClip> CreatureAnimator::GetClip(eAndroidAnimationType type) const {
    // The wait clip is given out only while a battle reports a changed motion for this creature.
    // Otherwise it counts as missing even if the model has one, so PlayAnimation does nothing and
    // GetAnimLength gives 0.
    if (type == Type::wait) {
        const Ref<BattleManager> battle = BattleManager::GetInstance();
        if (!_AndroidCreature || !battle || !battle->IsChangeMotion(_AndroidCreature->GetAid())) return nullptr;
    }
    const auto found = _clips.find(type);
    return found == _clips.end() ? nullptr : found->second;
}

// This is the clip's own length; a speed set through SetAnimSpeed is not taken into account.
float CreatureAnimator::GetAnimLength(eAndroidAnimationType type) const {
    const Shared<AnimationClip> clip = GetClip(type);
    return clip ? clip->Length : 0;
}

bool CreatureAnimator::IsCurrentPlay(eAndroidAnimationType type) const {
    const std::string_view state = StateName(type);
    // The test for an empty name keeps a type without a state from matching an animator whose
    // current state is empty.
    return _animator && !state.empty() && _animator->CurrentState() == state;
}

bool CreatureAnimator::IsNextPlay(eAndroidAnimationType type) const {
    const std::string_view state = StateName(type);
    return _animator && !state.empty() && _animator->NextState() == state;
}

eAndroidAnimationType CreatureAnimator::GetCurrentAnimType() const {
    // Compares names from the lowest number up, so if two types share a state name, the lower one
    // is reported.
    for (int number = 0; number <= static_cast<int>(Type::MAX); ++number) {
        if (IsCurrentPlay(static_cast<Type>(number))) return static_cast<Type>(number);
    }
    return Type::NONE;
}

float CreatureAnimator::GetCurAnimLength() const {
    return _animator ? _animator->Length() : 0;
}

float CreatureAnimator::GetNextAnimLength() const {
    return _animator ? _animator->NextLength() : 0;
}

// A next length above 0 means that another state is on its way in, and its length is the one that
// counts. With a next length of 0 and a current one of 1.2, the result is 1.2.
float CreatureAnimator::GetNextCurAnimLength() const {
    const float next = GetNextAnimLength();
    return next > 0 ? next : GetCurAnimLength();
}

float CreatureAnimator::GetCurNormalizedTime() const {
    return _animator ? _animator->NormalizedTime() : 0;
}

// Turns the fraction played into seconds: 0.25 of a 2-second state is 0.5.
double CreatureAnimator::GetCurAnimCurrentTime() const {
    return static_cast<double>(GetCurNormalizedTime()) * GetCurAnimLength();
}

// The margin below 1 lets a 2-second state count as done from 1.98 seconds. Without an animator
// the time reads 0, so this stays false and a caller must not wait on it alone.
bool CreatureAnimator::EndAnimationDone() const {
    return GetCurNormalizedTime() >= 0.99f;
}

float CreatureAnimator::GetEventTime(eAndroidAnimationType type, std::string_view name) const {
    const Shared<AnimationClip> clip = GetClip(type);
    const AnimationEvent* event = clip ? LastNamed(*clip, name) : nullptr;
    return event ? event->time : 0;
}

float CreatureAnimator::GetEventTimeFirst(eAndroidAnimationType type, std::string_view name) const {
    const Shared<AnimationClip> clip = GetClip(type);
    const AnimationEvent* event = clip ? FirstNamed(*clip, name) : nullptr;
    return event ? event->time : 0;
}

// Returns the number carried by the last such event, not the time at which it fires.
float CreatureAnimator::GetEventTimeParmaFloat(eAndroidAnimationType type, std::string_view name) const {
    const Shared<AnimationClip> clip = GetClip(type);
    const AnimationEvent* event = clip ? LastNamed(*clip, name) : nullptr;
    return event ? event->real : 0;
}

std::string CreatureAnimator::GetEventString(eAndroidAnimationType type, std::string_view name) const {
    const Shared<AnimationClip> clip = GetClip(type);
    const AnimationEvent* event = clip ? LastNamed(*clip, name) : nullptr;
    return event ? event->text : std::string();
}

// Resolves the skill key to an animation type through the creature, then asks the overload above;
// without a creature the text is empty.
std::string CreatureAnimator::GetEventString(std::string_view skillKey, std::string_view name) const {
    if (!_AndroidCreature) return {};
    return GetEventString(_AndroidCreature->GetSkillAnim(std::string(skillKey), {}), name);
}

int CreatureAnimator::GetEventCount(eAndroidAnimationType type, std::string_view name) const {
    const Shared<AnimationClip> clip = GetClip(type);
    return clip ? static_cast<int>(std::ranges::count(clip->Events, name, &AnimationEvent::name)) : 0;
}

// Adds up the events' integer parameters instead of counting the events: two events carrying 2 and
// 3 give 5, where GetEventCount gives 2.
int CreatureAnimator::GetEventCountParmeterInt(eAndroidAnimationType type, std::string_view name) const {
    const Shared<AnimationClip> clip = GetClip(type);
    int sum = 0;
    if (!clip) return sum;
    for (const AnimationEvent& event : clip->Events) {
        if (event.name == name) sum += event.integer;
    }
    return sum;
}

// Returns the label of the first essential state that has no clip; an empty string means that all
// were found. Without an animator the first label comes back.
std::string CreatureAnimator::AnimEssentialCheck() const {
    for (const creature_clips::Essential& essential : creature_clips::kEssentials) {
        if (!_animator || !_animator->FindClip(essential.state)) return std::string(essential.label);
    }
    return {};
}

}  // namespace corvane
