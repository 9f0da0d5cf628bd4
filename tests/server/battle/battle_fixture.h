// A small world to fight in: two characters, two kinds of monster, a stage of two waves, and the skills, buffs,
// areas, rewards and experience that the battle rules read.
#pragma once

#include <memory>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/table_store.h"
#include "server/battle/battle.h"

namespace corvane::test {

inline constexpr char kBattleStage[] = "Stage_Pier";
inline constexpr char kGunner[] = "Char_Gunner";    // ranged skills, an area burn, a summon, a squad passive
inline constexpr char kBrawler[] = "Char_Brawler";  // a melee jab
inline constexpr char kCrab[] = "Mob_Crab";         // a melee claw
inline constexpr char kShot[] = "Sk_Shot";
inline constexpr char kBlast[] = "Sk_Blast";
inline constexpr char kDrone[] = "Sk_Drone";
inline constexpr char kSnipe[] = "Sk_Snipe";  // dearer than anyone's points
inline constexpr char kJab[] = "Sk_Jab";
inline constexpr char kBrace[] = "Sk_Brace";

// The rows, added to a store; `crabAttack` sets how hard the crabs hit.
void AddBattleRows(CvTableManager& tables, double crabAttack = 60);
std::unique_ptr<GameTables> MakeBattleTables(double crabAttack = 60);

// Gunner (pc 101) on cell 4 and Brawler (pc 102) on the front cell 5 of squad 1; squad 2 holds a second gunner (pc
// 103).
BattleSetup MakeBattleSetup();

Battle StartBattle(const GameTables& tables, uint64_t seed = 5);

// Plays on until the stage is decided, giving each character the first skill of its list that reaches a monster.
// Cleared waves are claimed and the next begins; returns the rounds played.
int PlayByHand(Battle& battle);

}  // namespace corvane::test
