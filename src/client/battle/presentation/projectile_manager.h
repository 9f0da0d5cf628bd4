// The projectiles and lasers of the battle in flight, which the battle waits for before it acknowledges an action.
// This header holds what the battle flow uses; the presentation's owner completes the class (spawning, hits, lasers)
// and keeps these members as they are.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class ProjectileManager : public Component {
public:
    // Projectiles and lasers of the current round still alive.
    int NumOfProjectilesInCurRound() const {
        return static_cast<int>(std::ranges::count_if(_inFlight, [](const Ref<Object>& shot) { return bool(shot); }));
    }

protected:
    std::vector<Ref<Object>> _inFlight;
};

}  // namespace corvane
