// A full-screen animation of the battle transition, found on the root of its template: it plays, then runs the end
// action handed to it; the one that plays into a battle first waits for the battle's preload.
#pragma once

#include "client/app/game_manager.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class ScreenTransition {
public:
    virtual ~ScreenTransition() = default;
    virtual void SetTransitionType(eBattleLoadingType type) = 0;
    virtual void SetEndAction(Callback<> ended) = 0;
};

// The transition component of an instance, or none.
ScreenTransition* FindScreenTransition(const Ref<Object>& instance);

}  // namespace corvane
