// A creature on a battle's grids, as the battle rules keep it: a player's character, a monster or a summon, with the
// numbers that decide its fights and the buffs that it carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/battle/model/turn_order.h"
#include "client/tables/model/enums.h"
#include "server/battle/battle_grid.h"

namespace corvane {

enum class UnitKind : uint8_t { Character, Monster, Summon };

// The numbers that a unit fights with; rates are fractions.
struct UnitStats {
    double attack = 0;
    double defence = 0;
    double accuracy = 0;
    double evasion = 0;
    double critical = 0;
    double turnSpeed = 0;
    double fireResist = 0;
    double iceResist = 0;
    double lightningResist = 0;
};

struct UnitSkill {
    std::string key;
    int level = 1;
    uint32_t exp = 0;  // towards its next level
};

struct UnitBuff {
    uint64_t id = 0;
    std::string key;
    uint64_t fromAid = 0;
    std::string fromSkill;
    BUFFEFFECT_TYPE type = BUFFEFFECT_TYPE::STAT_ATK_VALUE;
    double value = 0;
    int leftRounds = 0;  // counts down at each round's end; a permanent buff keeps -1
    uint8_t sortIndex = 1;

    bool IsPermanent() const { return leftRounds < 0; }
};

struct CharacterGear;

struct BattleUnit {
    uint64_t aid = 0;
    UnitKind kind = UnitKind::Character;
    BattleSide side = BattleSide::Player;
    std::string key;  // its table row
    uint64_t pcId = 0;
    int squadNo = 0;  // the squad of a character, from 1
    uint8_t grade = 1;
    uint8_t level = 1;
    int exp = 0;  // of a character, towards its next level
    int cell = 0;
    int hp = 0;
    int maxHp = 0;
    Shared<const CharacterGear> gear;  // a crew member's equipment, cores and enchantments
    double actionPoints = 0;
    double pointsBefore = 0;  // at the start of the round, before its gain
    UnitStats base;
    double listedSpeed = 0;  // the turn speed of its ability row, by which the turn-order bar ranks level points
    std::vector<UnitSkill> skills;
    std::vector<UnitBuff> buffs;
    int waveStep = 0;  // the wave of a monster, from 0
    std::string mobGroup;
    int roundsLeft = -1;  // of a summon; -1 for as long as the wave lasts
    SUMMON_TYPE summonType = SUMMON_TYPE::INSTALLATION;
    bool actsAlone = false;  // a summon that takes turns of its own
    bool standing = false;   // it stands guard this round

    bool IsAlive() const { return hp > 0; }
    // Characters and monsters decide whether their side still stands; summons only help.
    bool IsFighter() const { return kind != UnitKind::Summon; }
    bool TakesTurns() const { return IsFighter() || actsAlone; }
    // An autopilot summon holds its cell like a fighter: it closes the cell to moves and to other summons, and blows
    // aimed there strike it. The other kinds lie under whoever steps onto their cell, and nothing strikes them.
    bool HoldsCell() const { return IsFighter() || summonType == SUMMON_TYPE::AUTOPILOT; }
    int Column() const { return FrontDistance(side, cell); }
    // Where an act of this unit with those points stands in the round's order, as the client's bar ranks it.
    TurnOrderKey TurnKey(double points) const;
    // The base numbers with the carried buffs applied.
    UnitStats Stats() const;
};

}  // namespace corvane
