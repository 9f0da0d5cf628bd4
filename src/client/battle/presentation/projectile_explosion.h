// A shot whose one arrival strikes a whole group: an area skill fires it at a centre cell (or at the first of its
// targets) and, when it lands, hit resolution applies every target's result and plays one burst. It flies the same four
// paths as a single shot, asks every target for its evade at once, may take the battle camera along and shakes it on
// landing; it never flies on.
#pragma once

#include "client/battle/presentation/projectile_base.h"

namespace corvane {

class LineData;

class ProjectileExplosion : public ProjectileBase {
public:
    static void Describe(Binder<ProjectileExplosion>& b);

    // centerTargetIdx: the cell index (from 0) on the side opposite the thrower, or -1 to aim at the first target.
    void Init(const Ref<Creature>& thrower, int32_t centerTargetIdx, std::vector<Ref<Creature>> targetCreature,
              const std::string& effectName, int32_t damage, bool isDamage, const Ref<Object>& fire);

    Ref<Creature> GetLastCreature() const override;
    const Ref<LineData>& Target() const { return _target; }
    const std::vector<Ref<Creature>>& Targets() const { return _targetCreature; }

private:
    Routine doMove(float time);
    Routine coTweenMove(PROJECTILE_TYPE kind);
    void SendMissChecks();
    void Arrive();

    int32_t _CenterTargetIdx = -1;
    Ref<LineData> _target;
    std::vector<Ref<Creature>> _targetCreature;
    Ref<Object> _transFire;
    Vec3 _goal{0};
};

}  // namespace corvane
