/*
 * Resizes particle systems in two ways: by multiplying their start values, or by switching them to
 * local scaling and writing each object's own scale. The entry points treat the given system first
 * and then, if asked, those that Below finds. FxParticleScale takes the second way each time it is
 * enabled, to match its parent.
 */
#include "client/ui/particle_scaler.h"

#include <algorithm>

namespace corvane {

REGISTER_COMPONENT(FxParticleScale);

Refs<ParticleSystem> ParticleScaler::Below(ParticleSystem& system) {
    Refs<ParticleSystem> below = system.GetObject()->GetAllInChildren<ParticleSystem>();
    // The search also returns the system it starts from. Left in, that one would be scaled twice,
    // so a scale of 2 would give 4.
    std::erase(below, Ref<ParticleSystem>(&system));
    return below;
}

void ParticleScaler::ScaleSystem(ParticleSystem& system, float scale, bool scalePosition,
                                 const ParticleScalerOptions& options) {
    if (scalePosition) system.GetObject()->SetLocalPosition(system.GetObject()->LocalPosition() * scale);
    system.StartSize.Scale(scale);
    system.StartSpeed.Scale(scale);
    system.GravityModifier *= scale;
    if (!options.shape) return;
    system.Radius *= scale;
    system.BoxSize *= scale;
}

void ParticleScaler::Scale(ParticleSystem& system, float scale, bool includeChildren,
                           const ParticleScalerOptions& options) {
    // The top system keeps its place while its children move in proportion: at scale 2, a child at
    // 10 goes to 20.
    ScaleSystem(system, scale, false, options);
    if (!includeChildren) return;
    for (const Ref<ParticleSystem>& child : Below(system)) ScaleSystem(*child, scale, true, options);
}

void ParticleScaler::ScaleByTransform(ParticleSystem& system, float scale, bool includeChildren) {
    const auto apply = [scale](ParticleSystem& one) {
        one.Scaling = ParticleScaling::Local;
        one.GetObject()->SetLocalScale(one.GetObject()->LocalScale() * scale);
        one.GravityModifier *= scale;
    };
    apply(system);
    if (!includeChildren) return;
    for (const Ref<ParticleSystem>& child : Below(system)) apply(*child);
}

void ParticleScaler::ScaleByTransform2(ParticleSystem& system, Vec3 scale, bool includeChildren) {
    const auto apply = [scale](ParticleSystem& one) {
        one.Scaling = ParticleScaling::Local;
        one.GetObject()->SetLocalScale(scale);
    };
    apply(system);
    if (!includeChildren) return;
    for (const Ref<ParticleSystem>& child : Below(system)) apply(*child);
}

void FxParticleScale::OnEnable() {
    const Ref<Object> parent = GetObject()->Parent();
    if (!parent) return;
    const Vec3 world = parent->WorldScale();
    const float largest = std::max({world.x, world.y, world.z});
    for (const Ref<ParticleSystem>& system : GetObject()->GetAllInChildren<ParticleSystem>(Search::All)) {
        // Nested systems are reached more than once, which does no harm because the scale is set,
        // not multiplied. A parent at (1, 3, 2) gives 3 on every axis.
        ParticleScaler::ScaleByTransform2(*system, Vec3(largest), true);
    }
}

}  // namespace corvane
