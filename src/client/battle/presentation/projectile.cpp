/*
 * Sends one shot at a cell or a creature and sees it through to its end. Init overwrites the
 * per-shot state, fixes the goal and starts one of two coroutines, both named "flight". doMove
 * places the object itself, while coTweenMove lets a tween carry it and only keeps the time. Both
 * wait in Fly, report the arrival and may go on into FreeFlight, where a dodged shot's collider
 * acts as a trigger.
 */
#include "client/battle/presentation/projectile.h"

#include <cmath>

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/line_data.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

REGISTER_COMPONENT(Projectile);

void Projectile::Describe(Binder<Projectile>&) {}

void Projectile::Init(const Ref<Creature>& thrower, const Ref<LineData>& target, const Ref<Creature>& targetCreature,
                      const std::string& /*effectName*/, int32_t damage, bool isDamage, const Ref<Object>& fire) {
    StopAllRoutines();
    InitTrail();
    _transFire = fire;
    MultiAttackType = Multi_Attack_Type::MULTIPLE;
    ClaimDespawners();
    _thrower = thrower;
    _target = target;
    _targetCreature = targetCreature;
    _damage = damage;
    if (Animator && Animator->IsEnabled()) Animator->Advance(Time::Delta());
    if (thrower) GetObject()->SetRotation(thrower->GetObject()->Rotation());
    _isDamage = isDamage;
    _hit = RandomAimPoint();
    // The cell wins when both are given, and its own creature replaces the one passed in. _hit
    // must be drawn before this, since a shot at a creature takes its goal from it.
    if (_target) {
        Random& random = Random::Global();
        const float dx = random.Range(-kScatterX, kScatterX);
        const float dy = random.Range(-kScatterY, kScatterY);
        _goal = _target->GetObject()->Position() + Vec3(dx, dy, 0);
        _targetCreature = _target->LineCreature();
    } else if (_targetCreature) {
        _goal = _targetCreature->GetSpecialPos(_hit);
    }
    if (BoxCollider) {
        BoxCollider->IsTrigger = false;
        // _target is read when the contact happens: a shot at a cell ignores contacts, a shot at a
        // creature bursts on them.
        BoxCollider->TriggerEntered = Bind([this](Ref<Collider> other) {
            if (!_target) LineContact(other, _targetCreature);
        });
    }
    if (eProJectileType == PROJECTILE_TYPE::PROJECTILE_TYPE_LINE) {
        StartRoutine(doMove(ProjectileEndTime), "flight");
    } else {
        StartRoutine(coTweenMove(eProJectileType), "flight");
    }
}

bool Projectile::Forward() const {
    if (_target) return !_thrower || _thrower->CreatureType() != eCreatureType::MONSTER;
    if (_targetCreature) return _targetCreature->CreatureType() != eCreatureType::CHARACTER;
    return true;
}

Routine Projectile::doMove(float time) {
    const bool forward = Forward();
    if (_target) _targetCreature = _target->LineCreature();
    SetFacingX(!_target && _targetCreature && _targetCreature->CreatureType() == eCreatureType::CHARACTER);
    const Vec3 start = GetObject()->Position();
    FaceAlong(start, _goal, forward);
    bool miss = false;
    co_await Fly(time, {.straight = true, .start = start, .goal = _goal},
                 [this, &miss] { miss = AskMissCheck(_targetCreature); });
    ReportHit({_targetCreature}, _target);
    if (_target || !GetObject()->IsActive()) co_return;
    if (miss && BoxCollider) BoxCollider->IsTrigger = true;
    co_await FreeFlight(start, _goal, time, kFreeFlightSeconds, true);
}

Routine Projectile::coTweenMove(PROJECTILE_TYPE kind) {
    const bool forward = Forward();
    SetFacingX(false);
    // The arc's height is drawn once per shot: the points kept are those flown.
    trs = StartPathTween(kind, _goal, _transFire);
    const Vec3 start = GetObject()->Position();
    FaceAlong(start, _goal, forward);
    const float time = ProjectileEndTime;
    bool miss = false;
    // The empty flight moves nothing; the tween was given the same ProjectileEndTime, so both run
    // out together.
    co_await Fly(time, {}, [this, &miss] { miss = AskMissCheck(_targetCreature); });
    ReportHit({_targetCreature}, nullptr);
    if (!miss || !GetObject()->IsActive()) co_return;
    if (BoxCollider) BoxCollider->IsTrigger = true;
    co_await FreeFlight(start, _goal, time, kFreeFlightSeconds, true);
}

float Projectile::AngleTo(Vec2 pos, Vec2 target) {
    // Subtracting the left point from the right one keeps v.x at zero or more, so the result lies
    // between 0 and 90 degrees: (0,0) and (3,4) give acos(3/5), about 53.1, in either order. Equal
    // points give 0, and the clamp keeps rounding from pushing acos out of its range.
    const Vec2 v = target.x > pos.x ? target - pos : pos - target;
    const float length = glm::length(v);
    if (length <= 0) return 0;
    return std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * kRadToDeg;
}

}  // namespace corvane
