// The enumerations that every battle folder shares: what a creature is, what it is doing, which animation it plays and
// which named point of its model is meant. Their numbers travel in messages and tables unchanged.
#pragma once

#include <cstdint>

namespace corvane {

enum class eCreatureType : int32_t { NONE, CHARACTER, MONSTER, SUMMON };

// The order chosen for a creature in the current round.
enum class eActionType : uint8_t { NONE, TARGETMOVE, TARGETATTACk, STAND };

enum class eCreatureState : int32_t { NONE, LIVE, DIE };

enum class eFSM_Creature_State : int32_t {
    NONE,
    IDLE,
    MOVE,
    VICTORY,
    DIE,
    SKILLATTACK,
    HIT,
    SPOTMOVE,
    GRABBED,
    CHARGEIDLE,
    EVADE,
    JUMPMOVE,
    WAIT
};

enum class eAndroidAnimationType : int32_t {
    NONE,
    idle01,
    idle02,
    move,
    victory,
    victory_idle,
    die,
    skill1,
    skill1_nodelay,
    skill2,
    skill2_nodelay,
    skill2_in,
    skill2_loop,
    skill2_out,
    hit01,
    hit02,
    frontstep,
    backstep,
    grabbed,
    sleep,
    missskill1,
    missskill2,
    wait,
    MAX
};

enum class eCreatureSpecialPositionType : int32_t {
    _None,
    _Root,
    _Name,
    _Breast,
    _hit_1,
    _hit_2,
    _hit_3,
    _fire_1,
    _fire_2,
    _fire_3,
    _fire_4,
    _damage,
    _buff,
    _bubble,
    _meleePos,
    _buffIcon,
    _grab,
    _grabbed,
    _skillconfirm,
    _turnAp,
    _effectAttach
};

// How an action ended, for the battle screen.
enum class EndActionType : int32_t { Normal, Delay };

enum class eSummonGroup : int32_t { ALLY_SUMMON, ENMEY_SUMMON };

}  // namespace corvane
