// The owner of the round machine, which plays one round back from the player's order selection to its end: each
// server action goes to its actor, and the round's end settles the creatures on their new cells.
#pragma once

#include <memory>

#include "client/battle/flow/battle_spot_state.h"
#include "client/battle/flow/fsm.h"
#include "platform/engine/core/component.h"

namespace corvane {

class BattleRoundManager : public Component {
public:
    // Registers the six states; none is entered until the first request.
    void OnCreate() override;
    // A round or wave packet that arrives while the round rests in RoundEnding, entered without one, still runs its
    // steps there; otherwise the round ends with it.
    void RequestRoundEnding(FsmParam packet);

    // Held by a shared pointer: routines still waiting after the manager has gone may change it.
    const std::shared_ptr<FSMSystem<eFSM_BattleRound_State>>& Fsm() const { return _fsm; }

private:
    std::shared_ptr<FSMSystem<eFSM_BattleRound_State>> _fsm = FSMSystem<eFSM_BattleRound_State>::Create();
};

}  // namespace corvane
