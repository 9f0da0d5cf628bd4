/*
 * Builds the projectile-hit message, entering each non-null target in the miss map as false; a
 * creature listed twice gets one entry.
 */
#include "client/app/event_messages.h"

namespace corvane::CVEventSystem::Msg {

ProjectileHited::ProjectileHited(Ref<ProjectileBase> projectile, std::vector<Ref<Creature>> targets,
                                 Ref<LineData> targetGrid)
    : pProjectile(std::move(projectile)), Target(std::move(targets)), TargetGrid(std::move(targetGrid)) {
    for (const Ref<Creature>& target : Target) {
        if (target) DicMisss.emplace(target.Get(), false);
    }
}

}  // namespace corvane::CVEventSystem::Msg
