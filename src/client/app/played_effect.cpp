/*
 * Polls on each update: Start fixes a deadline on the real clock, so a changed time scale neither
 * stretches nor shortens it.
 */
#include "client/app/played_effect.h"

#include <algorithm>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/particle_system.h"

namespace corvane {

REGISTER_COMPONENT(PlayedEffect);

void PlayedEffect::Describe(Binder<PlayedEffect>& b) {
    b.FIELD(Lifetime);
}

void PlayedEffect::Start() {
    _endsAt = Time::RealNow() + Lifetime;
}

void PlayedEffect::Update() {
    const Refs<ParticleSystem> systems = GetObject()->GetAllInChildren<ParticleSystem>();
    const bool playing =
        std::ranges::any_of(systems, [](const Ref<ParticleSystem>& system) { return system->IsPlaying(false); });
    // With a lifetime of 2 started at 10.0, an effect still playing goes at 12.0; an object
    // without particle systems goes on the first update.
    if (playing && Time::RealNow() < _endsAt) return;
    GetObject()->Destroy();
}

}  // namespace corvane
