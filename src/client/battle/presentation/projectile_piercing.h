// A shot that passes through a line of enemies: it visits its creatures one after another, each visit a level flight
// of the full flight time from the launch point, with its own evade check and its own hit, and after the last one it
// flies on until the projectile manager takes it away.
#pragma once

#include "client/battle/presentation/projectile_base.h"

namespace corvane {

class LineData;

class ProjectilePiercing : public ProjectileBase {
public:
    static constexpr float kFreeFlightSeconds = 1.2f;
    static void Describe(Binder<ProjectilePiercing>& b);

    // Cells, when given, replace the creatures by their occupants in cell order.
    void Init(const Ref<Creature>& thrower, std::vector<Ref<LineData>> target,
              std::vector<Ref<Creature>> targetCreature, const std::string& effectName, int32_t damage, bool isDamage);

    Ref<Creature> GetLastCreature() const override;
    const std::vector<Ref<Creature>>& Targets() const { return _targetCreature; }

private:
    Routine doMove(float time);

    std::vector<Ref<LineData>> _target;
    std::vector<Ref<Creature>> _targetCreature;
};

}  // namespace corvane
