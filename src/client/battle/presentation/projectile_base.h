// The common part of every shot that a creature fires: the settings that a bullet template carries (path, flight time,
// hit effect, progress curve, camera shake and follow, collider, trails), the per-shot state that each kind's Init
// fills, and the queries that hit resolution and the projectile manager ask. Pooled objects keep their fields between
// uses, so every Init overwrites the per-shot state and clears old trails.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "client/tables/model/enums.h"
#include "platform/engine/animation/easing.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class Collider;
class LineData;
class AutoDespawnAfterParticle;
class BoxCollider;
class Creature;
class ParticleSystem;
class TrailRenderer;

class ProjectileBase : public Component {
public:
    NESTED_ENUM(PROJECTILE_TYPE, uint8_t, PROJECTILE_TYPE_LINE, PROJECTILE_TYPE_CURVE, PROJECTILE_TYPE_HOWITZER,
                PROJECTILE_TYPE_CANNON);
    // A shot asks its target for an evade this long before it arrives.
    static constexpr float kMissCheckLead = 0.2f;

    static void Describe(Binder<ProjectileBase>& b);

    // The creature whose hit completes the shot.
    virtual Ref<Creature> GetLastCreature() const { return nullptr; }
    // Where a hit effect on a grid cell is moved to.
    virtual Vec3 GetGoal() const { return Vec3(0); }

    // Clears what the trails drew on the object's previous flight.
    void InitTrail();
    // Back to the bullet pool; that also ends every running step of the shot.
    void DespawnEffect();
    // Shakes the battle camera with the shot's shake settings.
    void EventCameraShake();
    // Copies the template settings of a plain projectile, as the area and piercing launchers do.
    void CopySettings(const ProjectileBase& from, bool withPathAndCamera);

    void OnDisable() override;

    const Ref<Creature>& Thrower() const { return _thrower; }
    PROJECTILE_TYPE eProJectileType = PROJECTILE_TYPE::PROJECTILE_TYPE_LINE;
    std::string HitEffectName = "Hit";
    float ScaleHitEffect = 1;
    float ProjectileEndTime = 0;
    Ref<corvane::Animator> Animator;
    Ref<corvane::BoxCollider> BoxCollider;
    bool IsDamage() const { return _isDamage; }
    eCreatureSpecialPositionType Hit() const { return _hit; }
    Curve animationCurve{Ease::Linear};
    bool IsShake = false;
    float Shake = 0;
    float ShakeAmount = 0;
    bool AddCamera = false;
    float DampTimeCamera = 0;
    int32_t Damage() const { return _damage; }
    Multi_Attack_Type MultiAttackType = Multi_Attack_Type::MULTIPLE;
    std::vector<Ref<ParticleSystem>> Particles;
    std::vector<Ref<AutoDespawnAfterParticle>> AutoDespawn;
    std::vector<Ref<TrailRenderer>> ListTrail;

protected:
    // One of `_hit_1` to `_hit_3`, each as likely.
    static eCreatureSpecialPositionType RandomAimPoint();
    // Points each self-despawning particle part back at this shot.
    void ClaimDespawners();
    // The shot's progress along a straight flight, `elapsed` seconds into `time`.
    Vec3 StraightPoint(Vec3 start, Vec3 goal, float elapsed, float time) const;
    // Asks the target whether it dodges; a target without a result answers no.
    bool AskMissCheck(const Ref<Creature>& target);
    // How a flight moves the shot: along the line from start to goal by the curve, or not at all (a tween does).
    struct Flight {
        bool straight = false;
        Vec3 start{0}, goal{0};
        // Places by the time counted including this frame, rather than before it.
        bool placeAfterTick = false;
    };
    // Flies for `time` seconds and asks for the evade check once, kMissCheckLead before the end, or at the end of a
    // shorter flight.
    Routine Fly(float time, Flight flight, std::function<void()> missCheck);
    // Hands an arrival to hit resolution.
    void ReportHit(std::vector<Ref<Creature>> targets, const Ref<LineData>& grid);
    // The flight on past the goal of a dodged shot, until the manager takes the shot away.
    Routine FreeFlight(Vec3 from, Vec3 to, float time, float limit, bool onlyWithHitParameter);
    // Starts the shot's hit look and asks the manager to take the shot away.
    void RequestDelete(bool onlyWithHitParameter);
    // A hit effect at the collider where the shot touched a "Line" object; then the shot goes.
    void LineContact(const Ref<Collider>& other, const Ref<Creature>& sortOver);
    // Starts the tween along the kind's path toward `goal`; the fire point's z rotation says where the path leaves.
    // Returns the points of the path taken.
    std::vector<Vec3> StartPathTween(PROJECTILE_TYPE kind, Vec3 goal, const Ref<Object>& fire);
    // Faces the picture along start to goal, or back along it.
    void FaceAlong(Vec3 start, Vec3 goal, bool forward);
    void SetFacingX(bool mirrored);

    Ref<Creature> _thrower;
    bool _isDamage = false;
    eCreatureSpecialPositionType _hit = eCreatureSpecialPositionType::_None;
    int32_t _damage = 0;
};

}  // namespace corvane

namespace corvane {

// The points of a tweened flight from `first` to `end`, which leaves along `fireAngle` (degrees): an arc raised by
// `curveFactor` of the distance, a howitzer arc, or a cannon spline of seven points.
std::vector<Vec3> ProjectilePathPoints(ProjectileBase::PROJECTILE_TYPE kind, Vec3 first, Vec3 end, float fireAngle);

}  // namespace corvane
