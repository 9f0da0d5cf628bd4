/*
 * Launches shots and beams from the object pool and takes them away again. A throw sets its shot
 * up through Init and lists it in _projectiles; that list is the gate, as the methods that end a
 * shot do nothing for one not in it. A hit or delete message leads straight to DestroyProjectile2
 * or first to StartFadeOut, which lets particles and trails die away before they are put back
 * under the shot. Beams keep lists of their own and leave through OnRazerDelete, whether by
 * message, by the end of the thrower's clip or by request.
 */
#include "client/battle/presentation/projectile_manager.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/presentation/map_camera_control.h"
#include "client/battle/presentation/projectile.h"
#include "client/battle/presentation/projectile_explosion.h"
#include "client/battle/presentation/projectile_piercing.h"
#include "client/resources/object_pools.h"
#include "client/ui/auto_despawn.h"
#include "client/ui/beam_line.h"
#include "platform/base/random.h"
#include "platform/engine/graphics/ribbon.h"

namespace corvane {

using namespace CVEventSystem;

REGISTER_COMPONENT(ProjectileManager);

namespace {

// Draws by number, so _hit_1 to _hit_3 must stay consecutive in the enum; the + 1 is for an upper
// bound that the draw leaves out.
eCreatureSpecialPositionType RandomHitPoint() {
    return static_cast<eCreatureSpecialPositionType>(
        Random::Global().Range(static_cast<int>(eCreatureSpecialPositionType::_hit_1),
                               static_cast<int>(eCreatureSpecialPositionType::_hit_3) + 1));
}

// Turns a pooled bullet into another kind of shot. The plain Projectile stays on the object as the
// source of the settings, which are copied on every launch, since the added component may remain
// from an earlier use.
template <class Kind>
Ref<Kind> KindOn(const Ref<Object>& shot, bool withPathAndCamera) {
    const Ref<Projectile> settings = shot->Get<Projectile>();
    const Ref<Kind> kind = shot->GetOrAdd<Kind>();
    if (settings) kind->CopySettings(*settings, withPathAndCamera);
    return kind;
}

}  // namespace

void ProjectileManager::OnCreate() {
    Handler::FirstRegListner(this, eType::ProjectileHited);
    Handler::RegListner(this, eType::ProjectileDelete);
    Handler::RegListner(this, eType::RazerDelete);
}

void ProjectileManager::OnDestroy() {
    Handler::RemoveListner(this);
}

void ProjectileManager::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::ProjectileHited: OnProjectileHited(static_cast<Msg::ProjectileHited&>(msg)); break;
        case eType::ProjectileDelete: {
            const Ref<ProjectileBase> projectile = static_cast<Msg::ProjectileDelete&>(msg).pProjectile;
            if (!projectile) break;
            // Trails alone earn no fade here, unlike on a hit, where HasFadingParts counts them
            // too.
            if (!projectile->AutoDespawn.empty()) {
                StartFadeOut(projectile);
            } else {
                DestroyProjectile2(projectile);
            }
            break;
        }
        case eType::RazerDelete: OnRazerDelete(static_cast<Msg::RazerDelete&>(msg).Razer); break;
        default: break;
    }
}

Ref<Object> ProjectileManager::SpawnShot(const Ref<Creature>& thrower, const std::string& effectName,
                                         eCreatureSpecialPositionType fire,
                                         std::vector<Ref<AutoDespawnAfterParticle>>& despawners) {
    const Ref<Object> shot = ObjectPools::Instance()->BulletSpawnEffect(
        despawners, effectName, GetObject(), thrower->GetSpecialPos(fire), GetObject()->EulerAngles());
    Require(shot, "there is no bullet template named \"{}\"", effectName);
    return shot;
}

Ref<Object> ProjectileManager::SpawnProjectile(const Ref<Creature>& thrower, const std::string& effectName,
                                               eCreatureSpecialPositionType fire,
                                               std::vector<Ref<AutoDespawnAfterParticle>>& despawners) {
    const Ref<Object> shot = SpawnShot(thrower, effectName, fire, despawners);
    if (shot->Get<Projectile>()) return shot;
    // A template without its settings would fly for no time at all: it goes back, and the launch fails.
    ObjectPools::Instance()->Despawn(shot);
    Require(false, "the bullet template \"{}\" has no Projectile", effectName);
    return nullptr;
}

Ref<Projectile> ProjectileManager::ThrowProjectile(const Ref<Creature>& thrower, const Ref<LineData>& target,
                                                   const Ref<Creature>& targetCreature, int32_t damage,
                                                   const std::string& effectName, eCreatureSpecialPositionType fire,
                                                   bool isDamage) {
    std::vector<Ref<AutoDespawnAfterParticle>> despawners;
    const Ref<Object> shot = SpawnProjectile(thrower, effectName, fire, despawners);
    const Ref<Projectile> projectile = shot->Get<Projectile>();
    // Must come before Init, whose ClaimDespawners walks this list.
    projectile->AutoDespawn = std::move(despawners);
    projectile->Init(thrower, target, targetCreature, effectName, damage, isDamage, thrower->GetSpecialTransform(fire));
    // Comes after Init, so the thrower's scale, sign included, replaces the one that the flight's
    // first step set through SetFacingX.
    shot->SetLocalScale(thrower->GetObject()->LocalScale());
    // Messages about the shot are ignored until it is listed. This is early enough, since Fly
    // waits at least one frame in a flight of zero or more seconds.
    _projectiles.emplace_back(projectile);
    return projectile;
}

Ref<ProjectilePiercing> ProjectileManager::ThrowProjectilePiercing(const Ref<Creature>& thrower,
                                                                   std::vector<Ref<LineData>> target,
                                                                   std::vector<Ref<Creature>> targetCreature,
                                                                   int32_t damage, const std::string& effectName,
                                                                   eCreatureSpecialPositionType fire, bool isDamage) {
    std::vector<Ref<AutoDespawnAfterParticle>> despawners;
    const Ref<ProjectilePiercing> projectile =
        KindOn<ProjectilePiercing>(SpawnProjectile(thrower, effectName, fire, despawners), false);
    projectile->Init(thrower, std::move(target), std::move(targetCreature), effectName, damage, isDamage);
    _projectiles.emplace_back(projectile);
    return projectile;
}

Ref<ProjectileExplosion> ProjectileManager::ThrowProjectileExplosion(const Ref<Creature>& thrower,
                                                                     int32_t centerTargetIdx,
                                                                     std::vector<Ref<Creature>> targetCreature,
                                                                     int32_t damage, const std::string& effectName,
                                                                     eCreatureSpecialPositionType fire, bool isDamage) {
    std::vector<Ref<AutoDespawnAfterParticle>> despawners;
    // The path and camera settings come along too, and before Init, which reads the path kind,
    // AddCamera and DampTimeCamera.
    const Ref<ProjectileExplosion> projectile =
        KindOn<ProjectileExplosion>(SpawnProjectile(thrower, effectName, fire, despawners), true);
    projectile->Init(thrower, centerTargetIdx, std::move(targetCreature), effectName, damage, isDamage,
                     thrower->GetSpecialTransform(fire));
    _projectiles.emplace_back(projectile);
    return projectile;
}

void ProjectileManager::ThrowProjectileRazer(const Ref<Creature>& thrower, const Ref<LineData>& target,
                                             const Ref<Creature>& targetCreature, int32_t /*damage*/,
                                             const std::string& effectName, eCreatureSpecialPositionType fire,
                                             float secondsPerLine) {
    std::vector<Ref<AutoDespawnAfterParticle>> despawners;
    const Ref<Object> razer = SpawnShot(thrower, effectName, fire, despawners);
    // Each line gets the fire point and then the far end; with neither a cell nor a creature it
    // gets the fire point alone. Several lines aimed at a creature each draw a hit point of their
    // own.
    for (const Ref<BeamLine>& line : razer->GetAllInChildren<BeamLine>()) {
        line->Enqueue(thrower->GetSpecialPos(fire));
        if (target) {
            line->Enqueue(target->GetObject()->Position());
        } else if (targetCreature) {
            line->Enqueue(targetCreature->GetSpecialPos(RandomHitPoint()));
        }
        line->SecondsPerLine = secondsPerLine;
    }
    if (std::ranges::find(_razers, razer) != _razers.end()) return;
    _razers.push_back(razer);
    const Ref<CreatureAnimator> animator =
        thrower->Animator() ? thrower->Animator() : thrower->GetObject()->GetInChildren<CreatureAnimator>();
    if (animator) {
        // The beam is tied to the clip playing now: Update takes it away when that clip ends or
        // gives way to another. Without an animator no entry is made, and Update leaves the beam
        // alone.
        _razerClips.push_back({razer, animator, animator->GetCurrentAnimType()});
    }
}

void ProjectileManager::Update() {
    // A fading beam is dropped from the watch, so the end of the clip cannot cut its fade short.
    std::erase_if(_razerClips, [this](const RazerClip& beam) {
        return !beam.razer || !beam.animator || std::ranges::find(_razersFading, beam.razer) != _razersFading.end();
    });
    // Walks a copy, because OnRazerDelete erases from _razerClips.
    for (const RazerClip& beam : std::vector(_razerClips)) {
        const CreatureAnimator& animator = *beam.animator;
        if (animator.GetCurrentAnimType() == beam.clip && animator.GetCurNormalizedTime() < 1) continue;
        OnRazerDelete(beam.razer);
    }
}

void ProjectileManager::RazerDestory(float seconds) {
    for (const Ref<Object>& razer : std::vector(_razers)) {
        if (!razer) continue;
        if (seconds <= 0) {
            // A beam told to go without a fade sends no word of its end: it goes now.
            OnRazerDelete(razer);
            continue;
        }
        // The beam stays in _razers while it fades. Calling again sets the lines' time anew but
        // lists the beam as fading only once.
        for (const Ref<BeamLine>& line : razer->GetAllInChildren<BeamLine>()) line->ResetAfterSeconds(seconds);
        if (std::ranges::find(_razersFading, razer) == _razersFading.end()) _razersFading.push_back(razer);
    }
}

void ProjectileManager::EndUnfadedRazers() {
    for (const Ref<Object>& razer : std::vector(_razers)) {
        if (razer && std::ranges::find(_razersFading, razer) == _razersFading.end()) OnRazerDelete(razer);
    }
}

void ProjectileManager::OnRazerDelete(const Ref<Object>& sender) {
    if (!sender) return;
    // The word may come from a line below the beam's root.
    const auto razer = std::ranges::find_if(_razers, [&](const Ref<Object>& r) { return r && sender->IsUnder(r); });
    if (razer == _razers.end()) return;
    // Held by value, since the erase below invalidates the iterator and the later steps still need
    // the object.
    const Ref<Object> root = *razer;
    _razers.erase(razer);
    std::erase(_razersFading, root);
    std::erase_if(_razerClips, [&](const RazerClip& beam) { return beam.razer == root; });
    std::erase_if(_razers, [](const Ref<Object>& r) { return !r; });
    // A beam that goes without its fade keeps its points; the next shot from the pool starts from none.
    for (const Ref<BeamLine>& line : root->GetAllInChildren<BeamLine>(Search::All)) line->Reset();
    if (!ObjectPools::Instance()->Despawn(root)) Destroy(root);
}

int ProjectileManager::NumOfProjectilesInCurRound() const {
    // A fading shot is still listed, but StartFadeOut has switched its object off, so it no longer
    // counts here. The overload for one thrower makes no such test and counts it until it leaves
    // the list.
    const auto live = [](const auto& entry) {
        if constexpr (requires { entry->GetObject(); }) {
            return entry && entry->GetObject()->IsActiveSelf();
        } else {
            return entry && entry->IsActiveSelf();
        }
    };
    return static_cast<int>(std::ranges::count_if(_projectiles, live) + std::ranges::count_if(_razers, live));
}

int ProjectileManager::NumOfProjectilesInCurRound(const Ref<Creature>& thrower) const {
    return static_cast<int>(std::ranges::count_if(
        _projectiles, [&](const Ref<ProjectileBase>& p) { return p && p->Thrower() == thrower; }));
}

bool ProjectileManager::HasFadingParts(const ProjectileBase& projectile) const {
    return !projectile.AutoDespawn.empty() || !projectile.ListTrail.empty();
}

void ProjectileManager::OnProjectileHited(Msg::ProjectileHited& hit) {
    const Ref<ProjectileBase> projectile = hit.pProjectile;
    if (!projectile) return;
    const bool explosion = bool(projectile->GetObject()->Get<ProjectileExplosion>());
    const bool anyMiss = std::ranges::any_of(hit.DicMisss, [](const auto& entry) { return entry.second; });
    // A dodged shot stays alive for its free flight. A burst does not fly on and a shot at a cell
    // ends where it arrives, so both go on to the removal below even after a miss.
    if (!explosion && anyMiss && !hit.TargetGrid) return;
    // A single shot reports just the creature that GetLastCreature returns, so this holds for it.
    // It fails for a burst with no targets, which without a cell then goes at once and with no
    // fade.
    const bool last = std::ranges::find(hit.Target, projectile->GetLastCreature()) != hit.Target.end();
    if (!last && !hit.TargetGrid) {
        // A piercing shot goes on to the creatures behind this one.
        if (projectile->GetObject()->Get<ProjectilePiercing>()) return;
        DestroyProjectile2(projectile);
        return;
    }
    if (HasFadingParts(*projectile)) {
        StartFadeOut(projectile);
    } else {
        DestroyProjectile2(projectile);
    }
}

void ProjectileManager::StartFadeOut(const Ref<ProjectileBase>& projectile) {
    // Refuses shots that have already ended; the test after it keeps repeated requests, such as
    // those of FreeFlight, from starting a second fade.
    if (std::ranges::find(_projectiles, projectile) == _projectiles.end()) return;
    if (std::ranges::any_of(_projectilesDestroying, [&](const Fading& f) { return f.projectile == projectile; })) {
        return;
    }
    Fading& fading = _projectilesDestroying.emplace_back(Fading{.projectile = projectile});
    // The parts move under the manager so that they stay visible when the shot is switched off
    // below. detached and localPositions must grow in step, as AbortFadeOut pairs them by index.
    for (const Ref<AutoDespawnAfterParticle>& part : projectile->AutoDespawn) {
        if (!part) continue;
        part->ParticleLoopOff();
        fading.detached.emplace_back(part->GetObject(), part->GetObject()->Parent());
        fading.localPositions.push_back(part->GetOriPos());
        part->GetObject()->SetParent(GetObject(), true);
    }
    for (const Ref<TrailRenderer>& trail : projectile->ListTrail) {
        // A trail on the shot's own object cannot be parted from it and is switched off with it.
        if (!trail || trail->GetObject() == projectile->GetObject()) continue;
        fading.detached.emplace_back(trail->GetObject(), trail->GetObject()->Parent());
        fading.localPositions.push_back(trail->GetObject()->LocalPosition());
        trail->GetObject()->SetParent(GetObject(), true);
    }
    projectile->GetObject()->SetActive(false);
    fading.routine = StartRoutine(coWaitParticleEndDestory(projectile));
}

// Waits until the particle parts have ended, then for the longest trail: with trails of 0.3 and
// 0.8 s it waits 0.8 s more. The shot can be destroyed during the first wait, hence the check in
// between.
Routine ProjectileManager::coWaitParticleEndDestory(Ref<ProjectileBase> projectile) {
    const auto ended = [&] {
        return std::ranges::all_of(projectile->AutoDespawn, [](const Ref<AutoDespawnAfterParticle>& part) {
            return !part || part->ParticleEnd;
        });
    };
    while (projectile && !ended()) co_await NextFrame();
    if (!projectile) co_return;
    float longest = 0;
    for (const Ref<TrailRenderer>& trail : projectile->ListTrail) {
        if (trail) longest = std::max(longest, trail->Seconds);
    }
    if (longest > 0) co_await Seconds(longest);
    AbortFadeOut(projectile);
    DestroyProjectile2(projectile);
}

// Ends a fade and puts the parts back where they were. For a shot that is not fading it does
// nothing, so callers need not ask first.
void ProjectileManager::AbortFadeOut(const Ref<ProjectileBase>& projectile) {
    const auto fading =
        std::ranges::find_if(_projectilesDestroying, [&](const Fading& f) { return f.projectile == projectile; });
    if (fading == _projectilesDestroying.end()) return;
    const Fading taken = std::move(*fading);
    _projectilesDestroying.erase(fading);
    if (taken.routine.IsRunning()) taken.routine.Stop();
    for (size_t i = 0; i < taken.detached.size(); ++i) {
        const auto& [part, parent] = taken.detached[i];
        if (!part || !parent) continue;
        // The parent comes first, as the local position is measured against it.
        part->SetParent(parent, false);
        part->SetLocalPosition(taken.localPositions[i]);
        if (const Ref<AutoDespawnAfterParticle> despawner = part->Get<AutoDespawnAfterParticle>()) despawner->Reset();
    }
}

void ProjectileManager::ForgetFollowed(const Ref<ProjectileBase>& projectile) {
    const Ref<MapCameraControl> camera = MapCameraControl::GetInstance();
    if (!camera) return;
    const auto followed = std::ranges::find(camera->m_TargetsProjectile, projectile);
    // Without this test the end of a shot that the camera never followed would reset the damping
    // as well.
    if (followed == camera->m_TargetsProjectile.end()) return;
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = MapCameraControl::kDefaultDampTime});
    camera->m_TargetsProjectile.erase(followed);
}

// The argument must not refer to an element of _projectiles, as it is used again after the erase.
void ProjectileManager::DestroyProjectile2(const Ref<ProjectileBase>& projectile) {
    const auto listed = std::ranges::find(_projectiles, projectile);
    if (listed == _projectiles.end() || !projectile) return;
    // Brings the parts home before the object goes back to the pool, so that its next use finds
    // them in place.
    AbortFadeOut(projectile);
    projectile->DespawnEffect();
    // Searched again, since the calls in between may have changed the list and left the first
    // iterator behind.
    _projectiles.erase(std::ranges::find(_projectiles, projectile));
    ForgetFollowed(projectile);
}

// The shot leaves the list at once, so later messages find nothing to end. Its object goes in a
// delayed call, which does nothing if the shot is gone by then.
void ProjectileManager::DestroyProjectile(const Ref<Projectile>& projectile) {
    const auto listed = std::ranges::find(_projectiles, Ref<ProjectileBase>(projectile));
    if (listed == _projectiles.end()) return;
    _projectiles.erase(listed);
    CallAfter("destroy projectile", 0, [projectile] {
        if (!projectile) return;
        projectile->DespawnEffect();
        DestroyNow(projectile->GetObject());
    });
}

void ProjectileManager::removeAllProjectile() {
    // Runs backwards so that an erase shifts only entries already visited; null entries are passed
    // over and stay.
    for (size_t i = _projectiles.size(); i-- > 0;) {
        const Ref<ProjectileBase> projectile = _projectiles[i];
        if (!projectile) continue;
        // A fade-out still running would later end whichever new shot reuses the object.
        AbortFadeOut(projectile);
        projectile->DespawnEffect();
        _projectiles.erase(_projectiles.begin() + static_cast<std::ptrdiff_t>(i));
        ForgetFollowed(projectile);
    }
}

}  // namespace corvane
