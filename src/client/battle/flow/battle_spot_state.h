// The states of the squad's walk through a stage, which the battle manager's spot machine moves between.
#pragma once

#include <cstdint>

namespace corvane {

enum class eBATTLESPOTSTATE : int32_t {
    STATEBATTLESTART,
    STATEPLAY,
    STATEMOVE,
    STATESTOP,
    STATEREADYTOPLAY,
    STATEPULLBACK,
    STATESQUADCHANGE
};

// The states of one round as the client plays it back; BattleEnding has no state of its own.
enum class eFSM_BattleRound_State : int32_t {
    ReadyToGame,
    RoundStarting,
    Battle,
    RoundCharacterTurn,
    RoundEnemyTurn,
    RoundEnding,
    BattleEnding
};

}  // namespace corvane
