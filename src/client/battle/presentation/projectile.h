// A shot at one target, a grid cell or a creature, along one of four paths: a straight flight whose progress follows
// the shot's curve, an arc, a howitzer arc that leaves along the fire point and a cannon spline that comes down past
// the goal. It asks its target for an evade shortly before it arrives, hands the arrival to hit resolution, and a
// shot that was dodged flies on until the projectile manager takes it away.
#pragma once

#include "client/battle/presentation/projectile_base.h"

namespace corvane {

class LineData;

class Projectile : public ProjectileBase {
public:
    static constexpr float kFreeFlightSeconds = 0.5f;
    // How far a shot at a cell may land from the cell's centre.
    static constexpr float kScatterX = 3;
    static constexpr float kScatterY = 2;
    static void Describe(Binder<Projectile>& b);

    // Sets the shot up from where it stands now and starts its path; the first step runs before this returns.
    void Init(const Ref<Creature>& thrower, const Ref<LineData>& target, const Ref<Creature>& targetCreature,
              const std::string& effectName, int32_t damage, bool isDamage, const Ref<Object>& fire);

    Ref<Creature> GetLastCreature() const override { return _targetCreature; }
    Vec3 GetGoal() const override { return _goal; }
    const Ref<LineData>& Target() const { return _target; }
    // The unsigned angle of pos to target against +x, taken from the left point to the right one.
    static float AngleTo(Vec2 pos, Vec2 target);

private:
    Routine doMove(float time);
    Routine coTweenMove(PROJECTILE_TYPE kind);
    // Which way the picture points: along the flight, or back for a shot at a character.
    bool Forward() const;

    Ref<LineData> _target;
    Ref<Creature> _targetCreature;
    Ref<Object> _transFire;
    std::vector<Vec3> trs;
    Vec3 _goal{0};
};

}  // namespace corvane
