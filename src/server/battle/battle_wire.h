// The battle's values as the packets of the battle protocol carry them.
#pragma once

#include <cstdint>
#include <vector>

#include "client/net/model/battle_packets.h"
#include "server/battle/battle.h"

namespace corvane {

inline constexpr uint8_t kNoFurtherWave = 255;

// The characters of the squad in play.
Records<PCEnterInfo> CharacterEntries(const Battle& battle);
// Every character that the sortie brings, the squads that come on later and the friend's included: the client makes
// a squad's characters from these entries when it comes on.
Records<PCEnterInfo> SortieEntries(const Battle& battle);
Shared<MonsterEnterInfo> MonsterEntry(const BattleUnit& monster);
// Every unit named, in acting order; those about to act reserve the current round.
Records<TurnInfo> TurnRecords(const std::vector<TurnEntry>& order, int round);
UnitOrder OrderOf(const SkillSelectInfo& info);

S2C_HP HpRecord(const HitResult& hit, uint64_t trid);
ApplyBuffInfo BuffRecord(const BuffChange& change);
Shared<RemoveBuffInfo> RemovalRecord(const BuffChange& change);
S2C_ENTER_SUMMONINFO SummonRecord(const Battle& battle, const std::vector<SummonEntry>& summons);
// `actsAgain` keeps the actor on the client's round list for a later action of the same round.
S2C_ATTACK_TARGET AttackRecord(const UnitAction& action, bool actsAgain);
// Names where every unit of the field stands, summons left out.
S2C_CHANGE_ROUND RoundChangeRecord(const Battle& battle);
S2C_CHANGE_WAVE_BEGIN WaveEndRecord(const WaveSpoils& spoils, uint8_t nextWave);
// The stage's drops with what its first clear and its last mission paid: all that the clear lists.
StageSpoils WithMilestones(StageSpoils drops, const StageSpoils& milestones);
S2C_STAGE_CLEAR StageEndRecord(const Battle& battle, bool cleared, const StageSpoils& spoils);

}  // namespace corvane
