/*
 * Carries one shot to a group and reports the whole group in a single arrival. Init clears what
 * the last use left, joins the camera's followed shots if asked, settles the goal and starts the
 * straight or the tweened flight. Either one waits in Fly, which calls SendMissChecks ahead of the
 * landing, and then calls Arrive.
 */
#include "client/battle/presentation/projectile_explosion.h"

#include <algorithm>

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/presentation/map_camera_control.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

REGISTER_COMPONENT(ProjectileExplosion);

void ProjectileExplosion::Describe(Binder<ProjectileExplosion>&) {}

void ProjectileExplosion::Init(const Ref<Creature>& thrower, int32_t centerTargetIdx,
                               std::vector<Ref<Creature>> targetCreature, const std::string& /*effectName*/,
                               int32_t damage, bool isDamage, const Ref<Object>& fire) {
    StopAllRoutines();
    InitTrail();
    // Arrive reports this cell, so a burst aimed at its first target must not carry the cell of an
    // earlier use.
    _target = nullptr;
    _transFire = fire;
    MultiAttackType = Multi_Attack_Type::MULTIPLE;
    ClaimDespawners();
    if (AddCamera) {
        if (const Ref<MapCameraControl> camera = MapCameraControl::GetInstance()) {
            // The shot may be listed only once, because the manager takes out a single entry when
            // it ends.
            if (std::ranges::find(camera->m_TargetsProjectile, Ref<ProjectileBase>(this)) ==
                camera->m_TargetsProjectile.end()) {
                camera->m_TargetsProjectile.emplace_back(this);
            }
            camera->m_DampTime = DampTimeCamera;
        }
    }
    _thrower = thrower;
    _CenterTargetIdx = centerTargetIdx;
    _targetCreature = std::move(targetCreature);
    _damage = damage;
    if (Animator && Animator->IsEnabled()) Animator->Advance(Time::Delta());
    if (thrower) GetObject()->SetRotation(thrower->GetObject()->Rotation());
    _isDamage = isDamage;
    _hit = RandomAimPoint();
    // A burst heeds no contact, also when its object last flew as a single shot that did.
    if (BoxCollider) BoxCollider->TriggerEntered = nullptr;
    if (_CenterTargetIdx == -1) {
        if (!_targetCreature.empty() && _targetCreature.front()) _goal = _targetCreature.front()->GetSpecialPos(_hit);
    } else if (const Ref<StageMapData> map = StageMapData::GetInstance()) {
        // Without a thrower the index is looked up on the monster side.
        const bool byMonster = thrower && thrower->CreatureType() == eCreatureType::MONSTER;
        _target = byMonster ? map->GetCharacterLineData(_CenterTargetIdx) : map->GetMonsterLineData(_CenterTargetIdx);
        if (_target) _goal = _target->GetObject()->Position();
    }
    // Without a fire point there is no launch angle, so the curved kinds fly straight as well; a
    // single shot would leave at angle 0 instead.
    if (!fire || eProJectileType == PROJECTILE_TYPE::PROJECTILE_TYPE_LINE) {
        StartRoutine(doMove(ProjectileEndTime), "flight");
    } else {
        StartRoutine(coTweenMove(eProJectileType), "flight");
    }
}

Ref<Creature> ProjectileExplosion::GetLastCreature() const {
    return _targetCreature.empty() ? nullptr : _targetCreature.back();
}

void ProjectileExplosion::SendMissChecks() {
    // The answers are not kept: the burst lands whether or not anyone dodges.
    for (const Ref<Creature>& target : _targetCreature) AskMissCheck(target);
}

void ProjectileExplosion::Arrive() {
    // Hands over a copy, since GetLastCreature still reads the member when the manager handles the
    // hit.
    ReportHit(_targetCreature, _target);
    if (IsShake) EventCameraShake();
}

Routine ProjectileExplosion::doMove(float time) {
    const bool byMonster = _thrower && _thrower->CreatureType() == eCreatureType::MONSTER;
    // A monster's shot is both mirrored and turned by the reverse angle; together they point a
    // picture drawn facing +x at the goal.
    SetFacingX(byMonster);
    const Vec3 start = GetObject()->Position();
    FaceAlong(start, _goal, !byMonster);
    co_await Fly(time, {.straight = true, .start = start, .goal = _goal, .placeAfterTick = true},
                 [this] { SendMissChecks(); });
    Arrive();
}

Routine ProjectileExplosion::coTweenMove(PROJECTILE_TYPE kind) {
    const bool forward = !_thrower || _thrower->CreatureType() != eCreatureType::MONSTER;
    SetFacingX(false);
    StartPathTween(kind, _goal, _transFire);
    FaceAlong(GetObject()->Position(), _goal, forward);
    const float time = ProjectileEndTime;
    co_await Fly(time, {}, [this] { SendMissChecks(); });
    Arrive();
}

}  // namespace corvane
