// Launches every projectile and beam that a creature's attack fires, keeps the live ones, decides when a projectile
// that has hit comes to its end, lets its particles and trails fade before it goes back to its pool, and clears all of
// it once an attack is over. The battle waits for NumOfProjectilesInCurRound before it acknowledges an action.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class AutoDespawnAfterParticle;
class CreatureAnimator;
class Creature;
class LineData;
class Projectile;
class ProjectileBase;
class ProjectileExplosion;
class ProjectilePiercing;

class ProjectileManager : public Component, public CVEventSystem::Listener {
public:
    Ref<Projectile> ThrowProjectile(const Ref<Creature>& thrower, const Ref<LineData>& target,
                                    const Ref<Creature>& targetCreature, int32_t damage, const std::string& effectName,
                                    eCreatureSpecialPositionType fire, bool isDamage);
    Ref<ProjectilePiercing> ThrowProjectilePiercing(const Ref<Creature>& thrower, std::vector<Ref<LineData>> target,
                                                    std::vector<Ref<Creature>> targetCreature, int32_t damage,
                                                    const std::string& effectName, eCreatureSpecialPositionType fire,
                                                    bool isDamage);
    Ref<ProjectileExplosion> ThrowProjectileExplosion(const Ref<Creature>& thrower, int32_t centerTargetIdx,
                                                      std::vector<Ref<Creature>> targetCreature, int32_t damage,
                                                      const std::string& effectName, eCreatureSpecialPositionType fire,
                                                      bool isDamage);
    // A beam drawn by the beam lines of the template, from the fire point to the cell or to the creature.
    void ThrowProjectileRazer(const Ref<Creature>& thrower, const Ref<LineData>& target,
                              const Ref<Creature>& targetCreature, int32_t damage, const std::string& effectName,
                              eCreatureSpecialPositionType fire, float secondsPerLine);
    // Fades every live beam over that time; a time of 0 or less removes them at once.
    void RazerDestory(float seconds);
    // Ends the beams that no clip event has told to fade yet. A beam also ends by itself once the clip of its
    // thrower that fired it is over, so that a clip without its fade event cannot hold the battle.
    void EndUnfadedRazers();

    // Projectiles and beams of the current round still alive; one in its fade-out no longer counts.
    int NumOfProjectilesInCurRound() const;
    int NumOfProjectilesInCurRound(const Ref<Creature>& thrower) const;
    void removeAllProjectile();
    void DestroyProjectile2(const Ref<ProjectileBase>& projectile);
    void DestroyProjectile(const Ref<Projectile>& projectile);

    const std::vector<Ref<ProjectileBase>>& Projectiles() const { return _projectiles; }
    const std::vector<Ref<Object>>& Razers() const { return _razers; }

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    Ref<Object> SpawnShot(const Ref<Creature>& thrower, const std::string& effectName,
                          eCreatureSpecialPositionType fire, std::vector<Ref<AutoDespawnAfterParticle>>& despawners);
    // A shot whose template carries its Projectile settings.
    Ref<Object> SpawnProjectile(const Ref<Creature>& thrower, const std::string& effectName,
                                eCreatureSpecialPositionType fire,
                                std::vector<Ref<AutoDespawnAfterParticle>>& despawners);
    Routine coWaitParticleEndDestory(Ref<ProjectileBase> projectile);
    void StartFadeOut(const Ref<ProjectileBase>& projectile);
    bool HasFadingParts(const ProjectileBase& projectile) const;
    void OnProjectileHited(CVEventSystem::Msg::ProjectileHited& hit);
    void OnRazerDelete(const Ref<Object>& razer);
    void ForgetFollowed(const Ref<ProjectileBase>& projectile);
    // Stops a running fade-out and puts the parts it detached back on the projectile.
    void AbortFadeOut(const Ref<ProjectileBase>& projectile);

    struct Fading {
        Ref<ProjectileBase> projectile;
        RoutineHandle routine;
        std::vector<std::pair<Ref<Object>, Ref<Object>>> detached;  // part, its parent
        std::vector<Vec3> localPositions;
    };

    std::vector<Ref<ProjectileBase>> _projectiles;
    std::vector<Fading> _projectilesDestroying;
    std::vector<Ref<Object>> _razers;
    std::vector<Ref<Object>> _razersFading;
    // The clip that fired each beam not yet told to fade.
    struct RazerClip {
        Ref<Object> razer;
        Ref<CreatureAnimator> animator;
        eAndroidAnimationType clip = eAndroidAnimationType::NONE;
    };
    std::vector<RazerClip> _razerClips;
};

}  // namespace corvane
