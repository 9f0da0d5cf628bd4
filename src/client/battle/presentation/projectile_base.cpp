/*
 * Holds the steps that shots share: timing a flight, placing and turning the object, computing
 * curved paths and passing word to the battle. Fly times a flight and either moves the object
 * along a line or leaves that to a tween, which StartPathTween begins on points from
 * ProjectilePathPoints. Arrivals go straight to BattleManager, whereas evade questions and
 * requests for removal go out as broadcast messages.
 */
#include "client/battle/presentation/projectile_base.h"

#include <cmath>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/presentation/battle_camera_shake.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "client/ui/auto_despawn.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/particle_system.h"
#include "platform/engine/graphics/ribbon.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

REGISTER_COMPONENT(ProjectileBase);

void ProjectileBase::Describe(Binder<ProjectileBase>& b) {
    b.OPTIONAL(eProJectileType).OPTIONAL(HitEffectName).OPTIONAL(ScaleHitEffect).OPTIONAL(ProjectileEndTime);
    b.OPTIONAL(Animator).OPTIONAL(BoxCollider).OPTIONAL(animationCurve).OPTIONAL(IsShake).OPTIONAL(Shake);
    b.OPTIONAL(ShakeAmount).OPTIONAL(AddCamera).OPTIONAL(DampTimeCamera).OPTIONAL(ListTrail);
}

void ProjectileBase::InitTrail() {
    if (ListTrail.empty()) ListTrail = GetObject()->GetAllInChildren<TrailRenderer>();
    for (const Ref<TrailRenderer>& trail : ListTrail) {
        if (trail) trail->Clear();
    }
}

void ProjectileBase::DespawnEffect() {
    if (const Ref<ObjectPools> pools = ObjectPools::GetInstance()) pools->Despawn(GetObject());
}

void ProjectileBase::EventCameraShake() {
    ShakeBattleCamera(Shake, ShakeAmount);
}

// The references are shared, not cloned: afterwards both components drive the same collider,
// animator and trails. Without withPathAndCamera the path kind and the camera fields stay as they
// are on this component.
void ProjectileBase::CopySettings(const ProjectileBase& from, bool withPathAndCamera) {
    HitEffectName = from.HitEffectName;
    ScaleHitEffect = from.ScaleHitEffect;
    ProjectileEndTime = from.ProjectileEndTime;
    BoxCollider = from.BoxCollider;
    Animator = from.Animator;
    animationCurve = from.animationCurve;
    Particles = from.Particles;
    IsShake = from.IsShake;
    Shake = from.Shake;
    ShakeAmount = from.ShakeAmount;
    ListTrail = from.ListTrail;
    if (!withPathAndCamera) return;
    eProJectileType = from.eProJectileType;
    AddCamera = from.AddCamera;
    DampTimeCamera = from.DampTimeCamera;
}

eCreatureSpecialPositionType ProjectileBase::RandomAimPoint() {
    std::vector<eCreatureSpecialPositionType> points{eCreatureSpecialPositionType::_hit_1,
                                                     eCreatureSpecialPositionType::_hit_2,
                                                     eCreatureSpecialPositionType::_hit_3};
    Common::Shuffle(points);
    return points.front();
}

void ProjectileBase::ClaimDespawners() {
    for (const Ref<AutoDespawnAfterParticle>& despawner : AutoDespawn) {
        if (despawner) despawner->pProjectile = this;
    }
}

Vec3 ProjectileBase::StraightPoint(Vec3 start, Vec3 goal, float elapsed, float time) const {
    const float progress = animationCurve.Evaluate(time > 0 ? elapsed / time : 1);
    return Lerp(start, goal, progress);
}

void ProjectileBase::FaceAlong(Vec3 start, Vec3 goal, bool forward) {
    // For a goal straight to the left, forward gives 180 degrees, which turns the picture upside
    // down; backward gives 0 and keeps it upright.
    const Vec3 v = forward ? goal - start : start - goal;
    GetObject()->SetEulerAngles({0, 0, std::atan2(v.y, v.x) * kRadToDeg});
}

void ProjectileBase::SetFacingX(bool mirrored) {
    Vec3 scale = GetObject()->LocalScale();
    // Taking the absolute value first makes the outcome independent of the sign left by the
    // object's previous flight.
    scale.x = mirrored ? -std::abs(scale.x) : std::abs(scale.x);
    GetObject()->SetLocalScale(scale);
}

}  // namespace corvane

namespace corvane {

using namespace CVEventSystem;

void ProjectileBase::OnDisable() {
    // A pooled shot must not be carried on by the path of its previous flight.
    Tween::CancelAll(GetObject());
}

bool ProjectileBase::AskMissCheck(const Ref<Creature>& target) {
    Msg::ProjectileMissCheck check{.pProjectile = this, .Target = target, .Attacker = _thrower};
    // The answer travels back inside the message, so it can be read only after the broadcast.
    Handler::Broadcast(check);
    return check.miss;
}

void ProjectileBase::ReportHit(std::vector<Ref<Creature>> targets, const Ref<LineData>& grid) {
    Msg::ProjectileHited hit(this, std::move(targets), grid);
    // Without a battle manager the arrival is dropped.
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->DamageCalcProjectileHit(hit);
}

Routine ProjectileBase::Fly(float time, Flight flight, std::function<void()> missCheck) {
    float elapsed = 0;
    bool sent = false;
    // With a time of 0.5 and frames of 0.2, a straight flight is placed at 0, 0.2 and 0.4, or with
    // placeAfterTick at 0.2, 0.4 and 0.6, where the curve is asked for a progress of 1.2. A time
    // of zero still makes one pass.
    while (elapsed <= time) {
        if (flight.straight && !flight.placeAfterTick) {
            GetObject()->SetPosition(StraightPoint(flight.start, flight.goal, elapsed, time));
        }
        elapsed += Time::Delta();
        if (flight.straight && flight.placeAfterTick) {
            GetObject()->SetPosition(StraightPoint(flight.start, flight.goal, elapsed, time));
        }
        // A flight of 1 s asks in the first frame whose count reaches 0.8; one shorter than the
        // lead asks in its first pass.
        if (!sent && elapsed + kMissCheckLead >= time) {
            missCheck();
            sent = true;
        }
        co_await NextFrame();
    }
    // The loop cannot end without having asked, so this serves a negative time, for which it never
    // runs.
    if (!sent) missCheck();
}

Routine ProjectileBase::FreeFlight(Vec3 from, Vec3 to, float time, float limit, bool onlyWithHitParameter) {
    // Speed is the straight distance over the flight time, also after an arc: 10 units in 0.5 s go
    // on at 20 units per second. A time of zero leaves the shot standing until the limit.
    const float speed = time > 0 ? glm::distance(to, from) / time : 0;
    const Vec3 direction = Normalized(to - from);
    float flown = 0;
    // The loop has no exit of its own and repeats its request each frame once the limit is
    // reached, so it has to be stopped from outside and the receiver must bear repeats.
    while (true) {
        GetObject()->SetPosition(GetObject()->Position() + direction * speed * Time::Delta());
        flown += Time::Delta();
        if (flown >= limit) RequestDelete(onlyWithHitParameter);
        co_await NextFrame();
    }
}

void ProjectileBase::RequestDelete(bool onlyWithHitParameter) {
    if (Animator && (!onlyWithHitParameter || Common::IsAnimatorParameter(*Animator, "anim_hit"))) {
        Animator->SetTrigger("anim_hit");
    }
    Handler::Broadcast(Msg::ProjectileDelete{.pProjectile = this});
}

void ProjectileBase::LineContact(const Ref<Collider>& other, const Ref<Creature>& sortOver) {
    if (!other || other->GetObject()->Tag() != "Line") return;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Vec3 at = BoxCollider ? BoxCollider->GetBounds().Center() : GetObject()->Position();
    const Ref<Object> effect = ObjectPools::Instance()->SpawnEffect(
        HitEffectName, battle ? battle->BattleObj() : nullptr, at, Vec3(0), true, ScaleHitEffect, true, false);
    if (effect && sortOver) {
        Ref<SortingGroup> group = effect->GetInChildren<SortingGroup>(Search::All);
        if (!group) group = effect->Add<SortingGroup>();
        group->SortingOrder = sortOver->GetSortingOrder() + 1;
    }
    if (Animator) Animator->SetTrigger("anim_hit");
    // Ends a free flight first, so that it neither moves the shot on nor asks for its removal a
    // second time.
    StopAllRoutines();
    Handler::Broadcast(Msg::ProjectileDelete{.pProjectile = this});
}

std::vector<Vec3> ProjectileBase::StartPathTween(PROJECTILE_TYPE kind, Vec3 goal, const Ref<Object>& fire) {
    const Vec3 first = GetObject()->Position();
    const float angle = fire ? fire->EulerAngles().z : 0;
    // The goal's depth is replaced by the shot's own, so the whole path stays at one z.
    const std::vector<Vec3> points = ProjectilePathPoints(kind, first, {goal.x, goal.y, first.z}, angle);
    Tween tween = kind == PROJECTILE_TYPE::PROJECTILE_TYPE_CANNON
                      ? Tween::AlongSpline(GetObject(), points, ProjectileEndTime, true)
                      : Tween::AlongBezier(GetObject(), points, ProjectileEndTime, true);
    tween.SetEase(animationCurve);
    return points;
}

std::vector<Vec3> ProjectilePathPoints(ProjectileBase::PROJECTILE_TYPE kind, Vec3 first, Vec3 end, float fireAngle) {
    using Kind = ProjectileBase::PROJECTILE_TYPE;
    const double dx = end.x - first.x;
    const double dy = end.y - first.y;
    const auto dist = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    const float a = fireAngle * 0.017453292f;
    switch (kind) {
        case Kind::PROJECTILE_TYPE_CURVE: {
            const float c = dist * Random::Global().Range(0.1f, 0.4f);
            const Vec3 m = (first + end) * 0.5f + Vec3(0, c, 0);
            return {first, m, m, end};
        }
        case Kind::PROJECTILE_TYPE_HOWITZER: {
            // Half the distance out along the fire angle: from the origin to (10, 0) at 60
            // degrees, h is about (2.5, 4.33).
            const float c = dist * 0.5f;
            const Vec3 h{first.x + c * std::cos(a), first.y + c * std::sin(a), first.z};
            return {first, h, h, end};
        }
        case Kind::PROJECTILE_TYPE_CANNON: {
            const float c = dist * 0.3f;
            // The last point's angle is taken as radians as it stands, which bends the fall past the goal.
            const float b = fireAngle + 40;
            // For the same 10 units at 60 degrees c is 3, and the points begin (-1.5, -2.6), (0,
            // 0), (1.5, 2.6), (5, 3.9), (8.5, 2.6), (10, 0). The shot's own place comes second and
            // the goal last but one, with one more point outside each of them.
            return {{first.x - c * std::cos(a), first.y - c * std::sin(a), first.z},
                    first,
                    {first.x + c * std::cos(a), first.y + c * std::sin(a), first.z},
                    {(first.x + end.x) / 2, first.y + 1.5f * c * std::sin(a), first.z},
                    {end.x - c * std::cos(a), first.y + c * std::sin(a), first.z},
                    end,
                    {end.x + c * std::cos(b), end.y - c * std::sin(b), first.z}};
        }
        case Kind::PROJECTILE_TYPE_LINE: break;
    }
    return {first, end};
}

}  // namespace corvane
