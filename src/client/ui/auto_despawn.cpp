/*
 * Ends effects by routines that wait and then hand the object to the pools. One component waits a
 * given time, the other polls its particle systems each frame. Disabling the object stops the
 * routines, and for the particle watch, enabling it starts a new one.
 */
#include "client/ui/auto_despawn.h"

#include "client/app/event_messages.h"
#include "client/resources/object_pools.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(AutoDespawnAfterEffect);
REGISTER_COMPONENT(AutoDespawnAfterParticle);

void AutoDespawnAfterEffect::DoAutoDespawn(float despawnTime) {
    if (!GetObject()->IsActive()) return;
    StartRoutine(DespawnLater(despawnTime), "DespawnLater");
}

Routine AutoDespawnAfterEffect::DespawnLater(float seconds) {
    co_await Seconds(seconds);
    // The effect may have been put away during the wait; despawning it again would return it
    // twice.
    if (!GetObject()->IsActive()) co_return;
    const Ref<Object> effect = GetObject();
    ObjectPools::Instance()->Despawn(effect);
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::EffectDespawnedAutomatically{.pEffect = effect});
}

void AutoDespawnAfterParticle::Describe(Binder<AutoDespawnAfterParticle>& b) {
    b.OPTIONAL(ObjectPool).OPTIONAL(ObjectDestroy);
}

// The loop setting of the first system stands for the whole effect: DoAutoDespawn and Reset write
// it to each system, undoing an earlier ParticleLoopOff.
void AutoDespawnAfterParticle::OnCreate() {
    _vOriPos = GetObject()->LocalPosition();
    _particles = GetObject()->GetAllInChildren<ParticleSystem>();
    if (!_particles.empty()) _bLoop = _particles.front()->Loop;
}

// Enabling the object comes through here and sets AutoDelete, so a ParticleLoopOff meant for this
// showing has to be called after the enable.
void AutoDespawnAfterParticle::DoAutoDespawn() {
    AutoDelete = true;
    if (!GetObject()->IsActive()) return;
    for (const Ref<ParticleSystem>& system : _particles) {
        if (system) system->Loop = _bLoop;
    }
    if (!_watching) StartRoutine(Watch(), "Watch");
}

void AutoDespawnAfterParticle::Reset() {
    ParticleEnd = false;
    for (const Ref<ParticleSystem>& system : _particles) {
        if (system) system->Loop = _bLoop;
    }
}

void AutoDespawnAfterParticle::ParticleLoopOff() {
    for (const Ref<ParticleSystem>& system : _particles) {
        if (system) system->Loop = false;
    }
    AutoDelete = false;
}

// One system that plays or loops is enough. Particle counts matter only when none does, to let the
// last particles fade.
bool AutoDespawnAfterParticle::StillPlaying() const {
    int particles = 0;
    for (const Ref<ParticleSystem>& system : _particles) {
        if (!system) continue;
        if (system->IsPlaying(true) || system->Loop) return true;
        particles += system->ParticleCount();
    }
    return particles > 0;
}

Routine AutoDespawnAfterParticle::Watch() {
    _watching = true;
    float elapsed = 0;
    while (true) {
        // Looked at from the next frame on: a reused instance is enabled before its systems play again.
        co_await NextFrame();
        if (!GetObject()->IsActive()) {
            _watching = false;
            co_return;
        }
        elapsed += Time::Delta();
        // A looping effect always counts as playing, so only time ends it: just after 1 second
        // with AutoDelete set, just after 20 without. An effect that dies out sooner ends at once.
        if (elapsed > kCapSeconds || (elapsed > kAutoDeleteSeconds && AutoDelete) || !StillPlaying()) break;
    }
    _watching = false;
    if (GetObject()->IsActive()) {
        if (ObjectPool) {
            ObjectPools::Instance()->Despawn(GetObject());
        } else if (ObjectDestroy) {
            GetObject()->Destroy();
        }
    }
    ParticleEnd = true;
}

}  // namespace corvane
