/*
 * Moves one shot through a row of creatures and reports a hit at each. Init stores the targets and
 * restarts the flight routine, which settles the list of creatures, visits them in order and ends
 * in a free flight. The list may hold null entries, which the flight skips.
 */
#include "client/battle/presentation/projectile_piercing.h"

#include <algorithm>

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/line_data.h"
#include "client/rules/common.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

REGISTER_COMPONENT(ProjectilePiercing);

void ProjectilePiercing::Describe(Binder<ProjectilePiercing>&) {}

void ProjectilePiercing::Init(const Ref<Creature>& thrower, std::vector<Ref<LineData>> target,
                              std::vector<Ref<Creature>> targetCreature, const std::string& /*effectName*/,
                              int32_t damage, bool isDamage) {
    // A reused object may still be running its last flight, which would move it alongside the new
    // one.
    StopAllRoutines();
    InitTrail();
    MultiAttackType = Multi_Attack_Type::PIERCING;
    ClaimDespawners();
    _thrower = thrower;
    _target = std::move(target);
    _targetCreature = std::move(targetCreature);
    _damage = damage;
    GetObject()->SetActive(false);
    if (thrower) GetObject()->SetRotation(thrower->GetObject()->Rotation());
    GetObject()->SetActive(true);
    _isDamage = isDamage;
    if (BoxCollider) {
        BoxCollider->IsTrigger = false;
        BoxCollider->TriggerEntered = Bind([this](Ref<Collider> other) { LineContact(other, nullptr); });
    }
    StartRoutine(doMove(ProjectileEndTime), "flight");
}

// The last entry may be null when cells were given, since an empty last cell leaves a null there.
Ref<Creature> ProjectilePiercing::GetLastCreature() const {
    return _targetCreature.empty() ? nullptr : _targetCreature.back();
}

Routine ProjectilePiercing::doMove(float time) {
    _hit = RandomAimPoint();
    // Missing or empty cells still add a null, so that indexes keep matching the cells.
    if (!_target.empty()) {
        _targetCreature.clear();
        for (const Ref<LineData>& cell : _target) _targetCreature.push_back(cell ? cell->LineCreature() : nullptr);
    }
    // A line with nobody left on it has nowhere to fly: the shot ends at once rather than hold the battle.
    const auto first = std::ranges::find_if(_targetCreature, [](const Ref<Creature>& c) { return bool(c); });
    if (first == _targetCreature.end()) {
        // Asked from the next frame, once the launcher has listed the shot.
        co_await NextFrame();
        RequestDelete(false);
        co_return;
    }
    const bool atCharacter = (*first)->CreatureType() == eCreatureType::CHARACTER;
    const bool forward = !atCharacter;
    SetFacingX(_target.empty() && atCharacter);
    const Vec3 start = GetObject()->Position();
    Vec3 goal = (*first)->GetSpecialPos(_hit);
    FaceAlong(start, goal, forward);
    for (size_t i = 0; i < _targetCreature.size(); ++i) {
        const Ref<Creature> creature = _targetCreature[i];
        if (!creature) continue;
        const Vec3 aim = creature->GetSpecialPos(_hit);
        // Only x and z come from the creature: a start of (0, 2, 0) and an aim of (5, 1, 3) give a
        // goal of (5, 2, 3).
        goal = {aim.x, start.y, aim.z};
        const std::function<void()> check = [this, creature] { AskMissCheck(creature); };
        co_await Fly(time, {.straight = true, .start = start, .goal = goal}, check);
        ReportHit({creature}, nullptr);
        // Once the shot is inactive after a hit, the remaining creatures are not visited and no
        // free flight follows.
        if (!GetObject()->IsActive()) co_return;
    }
    // By now goal is that of the last creature visited, so the free flight keeps to that line.
    if (BoxCollider) BoxCollider->IsTrigger = true;
    co_await FreeFlight(start, goal, time, kFreeFlightSeconds, false);
}

}  // namespace corvane
