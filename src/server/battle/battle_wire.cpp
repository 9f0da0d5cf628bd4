/*
 * Turns the values of a battle into the records that its packets carry, and a client's skill
 * selection back into an order for the battle. The functions keep no state and leave the battle as
 * it is; they only build records, and sending those is up to the caller. Experience gains go
 * through the same two helpers at the end of a wave and at the end of a stage, so both results are
 * laid out alike. A stage's drops can first be joined with its milestone rewards, and the sum then
 * goes into the stage's closing record.
 */
#include "server/battle/battle_wire.h"

#include <algorithm>

namespace corvane {

namespace {

// The enum's own number goes out as the team, so renumbering BattleSide would change the protocol.
uint8_t TeamOf(BattleSide side) {
    return static_cast<uint8_t>(side);
}

// The level-up flag says only whether the level rose, not how far: 4 to 5 and 4 to 7 both give 1.
// Characters that gained nothing keep their record.
Records<PCExpAndLevelupInfo> ExpRecords(const std::vector<ExpGain>& gains) {
    Records<PCExpAndLevelupInfo> records;
    for (const ExpGain& gain : gains) {
        records.push_back(MakeShared<PCExpAndLevelupInfo>(
            PCExpAndLevelupInfo{gain.pcId, gain.beforeExp, gain.afterExp, gain.gained,
                                static_cast<uint8_t>(gain.afterLevel > gain.beforeLevel ? 1 : 0), gain.beforeLevel,
                                gain.afterLevel, gain.beforeHp, gain.afterHp}));
    }
    return records;
}

// One entry per character, in the order of the gains, holding his skills in theirs.
Records<PCSkillExpAndLevelupInfo> SkillExpRecords(const std::vector<SkillGain>& gains) {
    Records<PCSkillExpAndLevelupInfo> records;
    for (const SkillGain& gain : gains) {
        // Compares only with the last record, so the gains of one character must stand next to
        // each other: ids 7, 7, 9 make two records, while 7, 9, 7 would make three.
        if (records.empty() || records.back()->PCID != gain.pcId) {
            records.push_back(MakeShared<PCSkillExpAndLevelupInfo>(PCSkillExpAndLevelupInfo{gain.pcId, {}}));
        }
        records.back()->SkillInfo.push_back(MakeShared<SkillLevelupInfo>(SkillLevelupInfo{
            gain.key, gain.beforeExp, gain.afterExp, gain.gained,
            static_cast<uint8_t>(gain.afterLevel > gain.beforeLevel ? 1 : 0), gain.beforeLevel, gain.afterLevel}));
    }
    return records;
}

}  // namespace

namespace {

// The record is filled by position, so the order of the values has to follow the fields of
// PCEnterInfo. A character counts as lent when its squad number is the one kept for the lent
// squad.
Shared<PCEnterInfo> CharacterEntry(const BattleUnit& unit) {
    const uint8_t lent = unit.squadNo == kLentSquadNo ? 1 : 0;
    return MakeShared<PCEnterInfo>(PCEnterInfo{unit.aid, unit.pcId, unit.key, unit.grade, unit.level, unit.maxHp,
                                               static_cast<uint16_t>(Battle::kMaxPoints), unit.hp,
                                               static_cast<uint16_t>(unit.cell), TeamOf(unit.side), lent});
}

}  // namespace

// Summons stand on the player's side too and are filtered out here; fallen characters stay in,
// with the HP they have.
Records<PCEnterInfo> CharacterEntries(const Battle& battle) {
    Records<PCEnterInfo> entries;
    for (const BattleUnit* unit : battle.UnitsOf(BattleSide::Player)) {
        if (unit->kind == UnitKind::Character) entries.push_back(CharacterEntry(*unit));
    }
    return entries;
}

Records<PCEnterInfo> SortieEntries(const Battle& battle) {
    Records<PCEnterInfo> entries;
    for (const BattleUnit& unit : battle.SortieRoster()) entries.push_back(CharacterEntry(unit));
    return entries;
}

// The action points are kept as a fraction but travel as a whole number, so 57.8 is sent as 57.
// The wave number goes out as the battle counts it, from 0.
Shared<MonsterEnterInfo> MonsterEntry(const BattleUnit& monster) {
    return MakeShared<MonsterEnterInfo>(MonsterEnterInfo{monster.aid, monster.key, monster.grade, monster.level,
                                                         monster.maxHp, static_cast<uint16_t>(Battle::kMaxPoints),
                                                         monster.hp, static_cast<uint16_t>(monster.actionPoints),
                                                         static_cast<uint16_t>(monster.cell), TeamOf(monster.side),
                                                         monster.mobGroup, static_cast<uint8_t>(monster.waveStep)});
}

// The index follows the order of the list, starting at 0. An entry with a delayed skill is marked
// and carries the round in which it strikes: in round 3, a skill that strikes in round 5 is sent
// with 5, while its neighbours carry 3.
Records<TurnInfo> TurnRecords(const std::vector<TurnEntry>& order, int round) {
    Records<TurnInfo> records;
    int index = 0;
    for (const TurnEntry& turn : order) {
        const bool delayed = !turn.delayedSkill.empty();
        records.push_back(MakeShared<TurnInfo>(TurnInfo{turn.aid, TeamOf(turn.side), turn.pointsBefore, turn.points,
                                                        index++, delayed ? turn.strikeRound : round,
                                                        static_cast<uint8_t>(delayed ? 1 : 0), turn.delayedSkill}));
    }
    return records;
}

// An order aimed at unit 42 with cell 0 ends up with target cell -1, so the battle does not take
// it for an order on cell 0. A move keeps its cell even if a unit is named, because the cell is
// its goal.
UnitOrder OrderOf(const SkillSelectInfo& info) {
    UnitOrder order{info.Aid, info.SkillKeyString, info.TargetAid, info.TargetGridPos};
    // A cell counts only where no unit is named: 0 is also what an order aimed at a unit carries.
    if (info.TargetAid != 0 && order.skill != kMoveOrder) order.targetCell = -1;
    return order;
}

S2C_HP HpRecord(const HitResult& hit, uint64_t trid) {
    return S2C_HP{trid, hit.aid, hit.hp, hit.maxHp, hit.damage, hit.doer, 0, 0, static_cast<uint8_t>(hit.critical)};
}

// A permanent buff sends its -1 as the rounds left, unchanged. The value is narrowed from double
// to float.
ApplyBuffInfo BuffRecord(const BuffChange& change) {
    ApplyBuffInfo info;
    info.FromAid = change.buff.fromAid;
    info.Aid = change.carrier;
    info.BuffID = change.buff.id;
    info.BuffTableKeyString = change.buff.key;
    info.LeftRoundCount = change.buff.leftRounds;
    info.FromSkillKeyString = change.buff.fromSkill;
    info.AttrType = static_cast<uint16_t>(change.buff.type);
    info.AttrValue = static_cast<float>(change.buff.value);
    info.BuffSortIndex = change.buff.sortIndex;
    return info;
}

// Names the buff by its own id and its carrier, the same ids that BuffRecord sent when it was
// applied.
Shared<RemoveBuffInfo> RemovalRecord(const BuffChange& change) {
    auto info = MakeShared<RemoveBuffInfo>();
    info->FromAid = change.buff.fromAid;
    info->Aid = change.carrier;
    info->BuffID = change.buff.id;
    return info;
}

// The list must not be empty, and its entries should come from one act: the parent and the skill
// are read from the first entry and stand for the whole record.
S2C_ENTER_SUMMONINFO SummonRecord(const Battle& battle, const std::vector<SummonEntry>& summons) {
    S2C_ENTER_SUMMONINFO record;
    record.ParentActorAID = summons.front().parent;
    record.SkillKeyString = summons.front().skill;
    for (const SummonEntry& entry : summons) {
        const BattleUnit* summon = battle.Find(entry.aid);
        // A summon that the battle no longer holds is left out, so the record can list fewer units
        // than it was given.
        if (!summon) continue;
        auto info = MakeShared<SummonEnterInfo>();
        info->Aid = summon->aid;
        info->Index = summon->key;
        info->Grade = summon->grade;
        info->Level = summon->level;
        info->HP = summon->hp;
        info->MaxHP = summon->maxHp;
        info->GridPosIndex = static_cast<uint16_t>(summon->cell);
        info->TeamId = TeamOf(summon->side);
        for (const UnitSkill& skill : summon->skills) {
            info->HaveSkillList.push_back(
                MakeShared<SkillInfo>(SkillInfo{skill.key, static_cast<uint8_t>(skill.level)}));
        }
        record.EnterInfoList.push_back(info);
    }
    return record;
}

// Each entry of the action becomes one attack, in the order in which the battle recorded them,
// with its special effects attached to it.
S2C_ATTACK_TARGET AttackRecord(const UnitAction& action, bool actsAgain) {
    S2C_ATTACK_TARGET record;
    for (const ActionEntry& entry : action.entries) {
        auto info = MakeShared<AttackTargetInfo>();
        info->AttackerAid = entry.attacker;
        info->TargetAidList = entry.targets;
        info->TargetGridList = entry.targetCells;
        info->AttackerSkillKeyString = entry.skill;
        info->IsCri = entry.critical ? 1 : 0;
        for (const SpecialEffect& special : entry.specials) {
            info->SsInfoList.push_back(MakeShared<SpecialSkillInfo>(
                SpecialSkillInfo{special.skill, static_cast<uint8_t>(special.type), special.value, special.targetAid}));
        }
        record.AttackTargetList.push_back(info);
    }
    record.IsNotRemove = actsAgain ? 1 : 0;
    record.TargetGridPos = action.targetCell;
    return record;
}

// Build this before the battle moves on to its next round: it announces the current round plus
// one. Fallen units are left out along with the summons.
S2C_CHANGE_ROUND RoundChangeRecord(const Battle& battle) {
    S2C_CHANGE_ROUND record;
    record.NextRound = battle.Round() + 1;
    for (const BattleUnit& unit : battle.Units()) {
        if (!unit.IsAlive() || !unit.IsFighter()) continue;
        record.GridPosList.push_back(
            MakeShared<GridPosInfo>(GridPosInfo{unit.aid, TeamOf(unit.side), static_cast<uint16_t>(unit.cell)}));
    }
    return record;
}

S2C_CHANGE_WAVE_BEGIN WaveEndRecord(const WaveSpoils& spoils, uint8_t nextWave) {
    S2C_CHANGE_WAVE_BEGIN record;
    record.NextWaveStep = nextWave;
    record.pcExpAndLevelupList = ExpRecords(spoils.gains);
    record.SkillExpAndLevelupList = SkillExpRecords(spoils.skillGains);
    // The packet has one figure for the whole wave, while a fallen character gains 0. The largest
    // gain is therefore the wave's share: gains of 0, 33 and 33 show 33. Without any gains the
    // default stays.
    const auto most = std::ranges::max_element(spoils.gains, {}, &ExpGain::gained);
    if (most != spoils.gains.end()) record.ClearRewardInfo->Exp = static_cast<uint32_t>(std::max(0, most->gained));
    // The client shows the coming wave's monsters only when asked to.
    record.IsApplyOpenUI = 1;
    return record;
}

// Only the wallet amounts, items and characters are joined. Experience, missions, gains and the
// fallen stay those of the drops, as the milestones are not asked for any.
StageSpoils WithMilestones(StageSpoils drops, const StageSpoils& milestones) {
    drops.coin += milestones.coin;
    drops.cash += milestones.cash;
    drops.metal += milestones.metal;
    drops.nutrient += milestones.nutrient;
    drops.power += milestones.power;
    drops.items.insert(drops.items.end(), milestones.items.begin(), milestones.items.end());
    drops.characters.insert(drops.characters.end(), milestones.characters.begin(), milestones.characters.end());
    return drops;
}

// Serves a lost battle as well as a won one; a loss names the monsters' side as the winner and
// still lists the gains it is given.
S2C_STAGE_CLEAR StageEndRecord(const Battle& battle, bool cleared, const StageSpoils& spoils) {
    S2C_STAGE_CLEAR record;
    record.StageKeyString = battle.StageKey();
    record.Difficulty = 1;
    record.IsSuccess = cleared ? 1 : 0;
    record.WonTeam = TeamOf(cleared ? BattleSide::Player : BattleSide::Monster);
    GiveRewardInfo& reward = *record.StageClearRewardInfo;
    reward.Exp = spoils.exp;
    reward.AccountExp = spoils.accountExp;
    reward.Coin = spoils.coin;
    reward.Cash = spoils.cash;
    reward.Metal = spoils.metal;
    reward.Nutrient = spoils.nutrient;
    reward.Power = spoils.power;
    for (const ItemGain& item : spoils.items) {
        auto info = MakeShared<ItemInfo>();
        info->ItemKeyString = item.key;
        info->StackCount = item.count;
        reward.ItemRewardList.push_back(info);
    }
    for (const std::string& key : spoils.characters) {
        // Crew won as a reward is listed at grade 1, whatever its table row says.
        reward.PCRewardList.push_back(MakeShared<GiveRewardPCInfo>(GiveRewardPCInfo{key, 1, 1}));
    }
    // A lost story stage's screen shows the crew that fell there, in the same list; the other modes' screens read it
    // as rewards.
    if (!cleared && !battle.IsEndlessWar() && !battle.IsDailyTraining()) {
        for (const BattleUnit& unit : battle.Units()) {
            if (unit.kind != UnitKind::Character) continue;
            reward.PCRewardList.push_back(MakeShared<GiveRewardPCInfo>(GiveRewardPCInfo{unit.key, unit.grade, 1}));
        }
    }
    record.pcExpAndLevelupList = ExpRecords(spoils.gains);
    record.SkillExpAndLevelupList = SkillExpRecords(spoils.skillGains);
    // Missions that were not achieved are listed too, with 0 in both fields.
    for (const MissionResult& mission : spoils.missions) {
        record.MissionInfoList.push_back(MakeShared<MissionInfo>(
            MissionInfo{mission.key, mission.achieved ? 1 : 0, static_cast<uint8_t>(mission.achieved ? 1 : 0)}));
    }
    record.TotalExp = spoils.exp;
    return record;
}

}  // namespace corvane
