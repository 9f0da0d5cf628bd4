// The bridge between a creature and its model's animator. It plays the game's animation kinds by their state names,
// answers what is playing and what the clips carry (event times, counts and parameters, which time the creature
// states' moves and give each target its hit count), and receives the clips' events by name: hits, projectile and
// beam launches, runs, jumps, grabs, summons, camera, slow motion, sound and self effects. The same models serve the
// battle, the lobby, the formation and the detail views; handlers that belong to the battle do nothing elsewhere.
//
// Event handlers live in creature_animator_hits.cpp (hits, hit counts, launches) and creature_animator_events.cpp
// (moves, grabs, summons, camera, time scale, sound, effects and the buff packets); queries in creature_animator.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class BoxCollider;
class Creature;
class FxParam;
class SpringBone;
class AudioClip;
struct ApplyBuffInfo;
struct RemoveBuffInfo;
struct S2C_APPLY_BUFF;
struct S2C_APPLY_BUFFLIST;
struct S2C_REMOVE_BUFF;
struct S2C_REMOVE_BUFFLIST;

// A group of effect objects on a model that a buff switches on while it lasts. On the template it is a child object
// carrying a BuffSelfEffect, whose own children are the group.
struct SelfEffect {
    std::vector<Ref<Object>> ListSelfEffect;
    std::string index;    // the Key of the client buff-effect row that shows the group
    uint64_t buffId = 0;  // the buff showing it now; 0 while hidden
};

class CreatureAnimator : public Component {
public:
    static void Describe(Binder<CreatureAnimator>& b);

    // Where the hits of effects land: a dodge starts this long before a creature clip's first hit.
    static constexpr float kEvadeLead = 0.5f;
    static constexpr std::string_view kEvadeCheck = "EventEvadeCheck";

    // The state (and trigger) name of each kind; empty for NONE, sleep and MAX.
    static std::string_view StateName(eAndroidAnimationType type);

    // Playing.
    void PlayAnimation(eAndroidAnimationType aniType, bool reset);
    void SetTrigger(std::string_view trigger, bool reset);
    void ResetTriggers();
    void PlayAnimationLobby(eAndroidAnimationType aniType);
    void PlayRandomInLobby();
    // Advances the animator at once by this frame's step, so that a new pose shows in the same frame.
    void UpdateAnim();
    void SetAnimSpeed(float speed);
    void SetCreature(const Ref<Creature>& creature) { _AndroidCreature = creature; }
    const Ref<Creature>& GetCreature() const { return _AndroidCreature; }

    // What is playing, on the animator's one layer.
    std::string_view GetAnimName(eAndroidAnimationType type) const { return StateName(type); }
    // `wait` has a clip only while a transformation of the creature is pending.
    Shared<AnimationClip> GetClip(eAndroidAnimationType type) const;
    bool HasClip(eAndroidAnimationType type) const { return GetClip(type) != nullptr; }
    float GetAnimLength(eAndroidAnimationType type) const;
    bool IsCurrentPlay(eAndroidAnimationType type) const;
    bool IsNextPlay(eAndroidAnimationType type) const;
    eAndroidAnimationType GetCurrentAnimType() const;
    float GetCurAnimLength() const;
    float GetNextAnimLength() const;
    float GetNextCurAnimLength() const;
    double GetCurAnimCurrentTime() const;
    float GetCurNormalizedTime() const;
    // The current clip has reached 99 % of its length.
    bool EndAnimationDone() const;

    // What a kind's clip carries; 0 or empty without a clip or an event of that name.
    float GetEventTime(eAndroidAnimationType type, std::string_view name) const;
    float GetEventTimeFirst(eAndroidAnimationType type, std::string_view name) const;
    float GetEventTimeParmaFloat(eAndroidAnimationType type, std::string_view name) const;
    std::string GetEventString(eAndroidAnimationType type, std::string_view name) const;
    // On the clip of the skill's animation, as the creature chooses it with no targets.
    std::string GetEventString(std::string_view skillKey, std::string_view name) const;
    int GetEventCount(eAndroidAnimationType type, std::string_view name) const;
    int GetEventCountParmeterInt(eAndroidAnimationType type, std::string_view name) const;
    // The hits that the effects named by those events deal through their own clips.
    int GetEventCountParmeterEffect(eAndroidAnimationType type, std::string_view name) const;
    // The hits that the hit effects of the bullets named by those events deal.
    int GetEventCountParmeterFireHitEffect(eAndroidAnimationType type, std::string_view name) const;

    const Ref<corvane::Animator>& Animator() const { return _animator; }
    const std::map<eAndroidAnimationType, Shared<AnimationClip>>& Clips() const { return _clips; }
    const Refs<FxParam>& GetListFxParam() const { return _listFxParam; }
    Shared<AnimationClip> GetSkillAnimClip1() const { return GetClipInEditor(eAndroidAnimationType::skill1); }
    Shared<AnimationClip> GetSkillAnimClip2() const { return GetClipInEditor(eAndroidAnimationType::skill2); }
    bool ColliderArt() const { return _colliderArt; }
    const Ref<corvane::BoxCollider>& BoxCollider() const { return _boxCollider; }
    const std::vector<SelfEffect>& ListSelfEffect() const { return _ListselfEffect; }

    // The model's set-up: the label of the first essential kind without a clip, or empty.
    std::string AnimEssentialCheck() const;
    // A kind's clip as the model has it, without the `wait` rule.
    Shared<AnimationClip> GetClipInEditor(eAndroidAnimationType type) const;

    // Hits, hit counts and launches (creature_animator_hits.cpp).
    void EventHit(const std::string& hitEffectName);
    void EventHitFxParam(const Ref<Object>& fxParam);
    void EventHitFxParamString(const std::string& fxParamName);
    void EventGrabHit(const std::string& hitEffectName);
    void EventEffect(const std::string& effectName);
    void EventThrowEffect(const std::string& effectName);
    void EventEvadeCheck();
    void EventDie();
    void EventSelfDie();
    void EventHitEffectEndTime() {}
    Routine EventThrowProjectileFire(int shotCount);
    void EventThrowProjectileFire1(const std::string& bullet);
    void EventThrowProjectileFire2(const std::string& bullet);
    void EventThrowProjectileFire3(const std::string& bullet);
    void EventThrowProjectileFire4(const std::string& bullet);
    void EventThrowProjectileNoDamageFire1(const std::string& bullet);
    void PlayBullet(const std::string& effectName, eCreatureSpecialPositionType firePoint, bool damage,
                    Multi_Attack_Type kind, bool razer, float razerTime);
    int EventThrowCount() const;
    int ThrowCount() const;
    int MeleeAttackCount() const;
    Routine PreLoadFxBullet(eAndroidAnimationType type);
    void PreLoadBulletHit();

    // Moves, grabs, the end of a skill and summons (creature_animator_events.cpp).
    void EventMoveMotionStart(float range);
    void EventMoveMotionEnd() {}
    void EventMoveMotionBackStart();
    void EventMoveMotionBackEnd() {}
    void EventJumpMoveStart();
    void EventJumpMoveEnd() {}
    void EventGrabWeaponThrow();
    void EventGrabEnemyThrowStart();
    void EventGrabEnemyThrowEnd();
    void EventGrabMoveStart(int onlyX);
    void EventGrabMoveEnd() {}
    void EventGrabMoveBackStart();
    void EventGrabMoveBackEnd();
    void EventGrabEnemy() {}
    void EventSkillEnd();
    void EventChargeIdleChange();
    void EventDelaySkillBullet() {}
    void EventSummonJumpMoveStart();
    void EventSummonJumpMoveEnd() {}
    void EventSummonBackJumpMoveStart();
    void EventSummonBackJumpMoveEnd() {}
    void EventSummonCreate();

    // Camera, time scale and beams.
    void EventCameraControlStart(float dampTime);
    void EventCameraControlSelf(float dampTime);
    void EventCameraControlSelfMultiParam(const std::string& parameters);
    void EventCameraControlStop();
    void EventCameraControlStopDampTime(float dampTime);
    void EventCameraShake(const MethodCall& event);
    void EventTimeScale(float scale);
    void EventTimeScaleEnd() {}
    void EventTimeScaleSlowly(float scale);
    void EventTimeScaleEndSlowly() {}
    void EventLineStartTime(const std::string& razer);
    void EventLineEndTime() {}
    void EventLineDestory(float seconds);

    // Sound and effects.
    void EventSoundPlaySFX(const std::string& sound);
    void EventSoundPlaySFXPrefab(const Shared<AudioClip>& clip);
    void EventSoundPlayVoiceSFXPrefab(const Shared<AudioClip>& clip);
    void EventSelfEffect();
    void HideSelfEffect();
    void EventApplyBuff();
    void EventSpawnSFXEffect(const std::string& effect);
    void EventSpawnSummonSFXEffect(const std::string& effect);
    void EventBuffeffect(const std::string& effect);
    void EventCutin();
    void EventSpringBone(const std::string& bone);

    // The buff packets, which switch the buff-bound effect groups of the model.
    void HandlerPacketApplyBuff(const S2C_APPLY_BUFF& packet);
    void HandlerPacketApplyBuffList(const S2C_APPLY_BUFFLIST& packet);
    void HandlerPacketRemoveBuff(const S2C_REMOVE_BUFF& packet);
    void HandlerPacketRemoveBuffList(const S2C_REMOVE_BUFFLIST& packet);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Handlers of the battle alone, and those that the formation's previews share.
    static bool InBattle();
    static bool InBattleOrFormation();
    // The clip of the skill being readied, on which hit counts and durations are read.
    Shared<AnimationClip> ReadyClip() const;
    // The attacker's targets, without the places of those that are gone.
    std::vector<Ref<Creature>> Targets() const;
    // One hit on each target.
    void HitTargets(std::string_view eventName, const std::string& effect, float scale,
                    eCreatureSpecialPositionType point);
    float HitEffectDuration(std::string_view eventName) const;
    void FireFrom(const std::string& bullet, eCreatureSpecialPositionType firePoint);
    // The slots of a MULTIPLE skill's area around its centre cell.
    void RebuildSkillArea();
    // The time between two marker events of the ready skill's clip.
    float ReadySpan(std::string_view start, std::string_view end) const;
    void ShowBuffGroup(const ApplyBuffInfo& buff);
    void HideBuffGroup(const RemoveBuffInfo& buff);
    void InsertEvadeCheck(AnimationClip& clip) const;

    Ref<corvane::Animator> _animator;
    std::map<eAndroidAnimationType, Shared<AnimationClip>> _clips;
    std::string _fireEffectName;
    float _firetTime = 0.1f;
    bool _colliderArt = false;
    Ref<corvane::BoxCollider> _boxCollider;
    Ref<Creature> _AndroidCreature;
    Refs<Object> _selfEffect;
    std::vector<SelfEffect> _ListselfEffect;
    Refs<FxParam> _listFxParam;
    Refs<SpringBone> _listSpringBone;
};

}  // namespace corvane
