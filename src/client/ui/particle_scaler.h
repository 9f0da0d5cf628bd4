// Sizes particle effects: by rewriting a system's start values, or by giving each system its own local scale, which
// makes it ignore its parents' scale. The pools size spawned effects this second way, so that an effect reused from a
// pool ends at the asked size however often it is spawned.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/graphics/particle_system.h"

namespace corvane {

struct ParticleScalerOptions {
    // Also scale the emission shape: its radius and box.
    bool shape = true;
};

class ParticleScaler {
public:
    // The start values of the system, and with `includeChildren` of every active system below it, whose positions
    // are scaled too.
    static void Scale(ParticleSystem& system, float scale, bool includeChildren,
                      const ParticleScalerOptions& options = {});
    static void ScaleSystem(ParticleSystem& system, float scale, bool scalePosition,
                            const ParticleScalerOptions& options = {});
    // Local scaling, multiplying the local scale and the gravity by `scale`.
    static void ScaleByTransform(ParticleSystem& system, float scale, bool includeChildren);
    // Local scaling at exactly `scale`, whatever it was before.
    static void ScaleByTransform2(ParticleSystem& system, Vec3 scale, bool includeChildren);

private:
    static Refs<ParticleSystem> Below(ParticleSystem& system);
};

// On an effect template: makes the effect as large as the largest axis of what it is attached to.
class FxParticleScale : public Component {
public:
    void OnEnable() override;
};

}  // namespace corvane
