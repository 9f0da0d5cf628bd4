// What the battle rules take and tell: orders in, and for each round the actions played, the hits, the buffs and the
// summons, the units' turns and what a cleared wave or stage earns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/battle/battle_unit.h"

namespace corvane {

inline constexpr char kMoveOrder[] = "Move";
inline constexpr char kStandOrder[] = "Wait";

struct UnitOrder {
    uint64_t aid = 0;
    std::string skill;  // a skill's key, "Move" or "Wait"
    uint64_t targetAid = 0;
    int targetCell = -1;   // the cell aimed at, or a move's destination; -1 takes the target unit's cell
    bool release = false;  // a delayed skill ordered in an earlier round, which strikes now
};

// A unit's place in the acting order, or a delayed strike of its that is still to come: the turn bar shows that with
// the skill's icon in the round it strikes.
struct TurnEntry {
    uint64_t aid = 0;
    BattleSide side = BattleSide::Player;
    double pointsBefore = 0;
    double points = 0;
    std::string delayedSkill;  // the strike's skill; empty for the unit's own turn
    int strikeRound = 0;       // the wave's round in which the strike comes
};

struct HitResult {
    uint64_t aid = 0;  // who was hit
    int hp = 0;        // after the hit
    int maxHp = 0;
    int damage = 0;  // 0 is a miss
    uint64_t doer = 0;
    bool critical = false;
};

// Special effects of an entry, by the numbers that the client reads.
// Delayed marks the strike of a skill ordered rounds before.
enum class SpecialType : uint8_t { Landing = 0, Guard = 1, Counter = 2, Delayed = 3 };

struct SpecialEffect {
    SpecialType type = SpecialType::Landing;
    double value = 0;        // a landing's cell
    uint64_t targetAid = 0;  // the shielded unit of a guard
    std::string skill;
};

// One unit's part of an action: the action itself first, then any counter-attack that it drew.
struct ActionEntry {
    uint64_t attacker = 0;
    std::string skill;
    std::vector<uint64_t> targets;
    std::vector<int> targetCells;
    bool critical = false;
    std::vector<SpecialEffect> specials;
    std::vector<HitResult> hits;
};

struct BuffChange {
    uint64_t carrier = 0;
    UnitBuff buff;
    bool renewed = false;  // it was worn already and starts its count again
};

struct SummonEntry {
    uint64_t aid = 0;
    uint64_t parent = 0;
    std::string skill;
};

struct UnitAction {
    uint64_t actor = 0;
    std::vector<TurnEntry> turnBefore;  // the units still standing as it begins, in acting order
    uint8_t targetCell = 0;
    std::vector<ActionEntry> entries;
    std::vector<BuffChange> buffsOn;
    std::vector<SummonEntry> summons;
};

// SquadLost: in the endless war the squad in play has fallen, and another of the sortie may take up the wave.
enum class BattleOutcome : uint8_t { Fighting, WaveCleared, StageCleared, Defeated, SquadLost };

struct RoundReport {
    int round = 0;
    std::vector<UnitAction> actions;
    std::vector<HitResult> roundEndHits;  // of buffs that burn at the round's end
    std::vector<BuffChange> buffsTicked;  // counted down and still on
    std::vector<BuffChange> buffsOff;
    std::vector<uint64_t> summonsGone;
    BattleOutcome outcome = BattleOutcome::Fighting;
};

// What a battle keeps count of for its missions.
struct BattleTally {
    int fallen = 0;
    int kills = 0;
    std::vector<std::string> killedKeys;
};

struct ExpGain {
    uint64_t pcId = 0;
    int beforeExp = 0;
    int afterExp = 0;
    uint8_t beforeLevel = 0;
    uint8_t afterLevel = 0;
    int beforeHp = 0;
    int afterHp = 0;
    // What the character earned: after a level is filled, afterExp counts from that level and no longer tells it.
    int gained = 0;
};

// One skill of a character, before and after a wave's (or the summed waves') skill experience.
struct SkillGain {
    uint64_t pcId = 0;
    std::string key;
    uint32_t beforeExp = 0;
    uint32_t afterExp = 0;
    uint32_t gained = 0;
    uint8_t beforeLevel = 0;
    uint8_t afterLevel = 0;
};

struct WaveSpoils {
    std::vector<ExpGain> gains;
    std::vector<SkillGain> skillGains;  // in squad order, each member's skills in his skill list's order
};

struct ItemGain {
    std::string key;
    int count = 0;
};

struct MissionResult {
    std::string key;
    bool achieved = false;
};

struct StageSpoils {
    uint32_t exp = 0;  // for each member, already counted in the waves' gains
    uint32_t accountExp = 0;
    uint32_t coin = 0;
    uint32_t cash = 0;
    uint32_t metal = 0;
    uint32_t nutrient = 0;
    uint32_t power = 0;
    std::vector<ItemGain> items;
    std::vector<std::string> characters;  // new characters, by table key
    std::vector<MissionResult> missions;
    std::vector<ExpGain> gains;         // every wave's, summed per member
    std::vector<SkillGain> skillGains;  // every wave's, summed per member and skill
    std::vector<uint64_t> fallen;       // the player's characters that were wrecked
};

}  // namespace corvane
