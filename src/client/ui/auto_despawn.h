// Takes effects away when they are done: a fixed time after they started, or once their particles have died out
// (capped at one second for effects that would otherwise loop, and at twenty seconds for any).
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/graphics/particle_system.h"

namespace corvane {

class ProjectileBase;

class AutoDespawnAfterEffect : public Component {
public:
    // Hands the effect back to the pools `despawnTime` seconds from now, if it is still out by then.
    void DoAutoDespawn(float despawnTime);

    void OnDisable() override { StopAllRoutines(); }

private:
    Routine DespawnLater(float seconds);
};

class AutoDespawnAfterParticle : public Component {
public:
    static constexpr float kCapSeconds = 20;
    static constexpr float kAutoDeleteSeconds = 1;
    static void Describe(Binder<AutoDespawnAfterParticle>& b);

    // At the end: back to the pools, or else destroyed; either way marked ended.
    bool ObjectPool = false;
    bool ObjectDestroy = false;
    bool ParticleEnd = false;
    bool AutoDelete = false;
    Ref<Object> transParent;
    // The shot that this part of a projectile belongs to.
    Ref<ProjectileBase> pProjectile;

    // Caps the watch at a second and starts one, unless one runs.
    void DoAutoDespawn();
    void Reset();
    // Lets a watch wait for the particles to die out, up to the twenty-second cap.
    void ParticleLoopOff();
    Vec3 GetOriPos() const { return _vOriPos; }

    void OnCreate() override;
    void OnEnable() override { DoAutoDespawn(); }
    // The watch stops with the object, so that the next spawn from the pool watches again.
    void OnDisable() override {
        StopAllRoutines();
        _watching = false;
    }

private:
    Routine Watch();
    bool StillPlaying() const;

    Refs<ParticleSystem> _particles;
    Vec3 _vOriPos{0};
    bool _bLoop = false;
    bool _watching = false;
};

}  // namespace corvane
