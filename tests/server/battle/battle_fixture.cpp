/*
 * Writes the table rows of a two-wave stage by hand and turns them into a battle that tests can
 * play. Rows refer to each other by key text: a character or monster row names a skill group, the
 * group names skills, and a skill's level rows name its area, buff or summon. MakeBattleTables
 * writes such a store out and loads it into GameTables, MakeBattleSetup supplies two squads, and
 * StartBattle joins both with a seed. PlayByHand then drives the battle through its rounds and
 * waves. The rule tests state results worked out from these figures, so a changed row can change
 * expectations there.
 */
#include "server/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"

namespace corvane::test {
namespace {

// Takes the row by value and moves it into a shared row of its own, so a caller can add a local,
// change it and add it again without touching what is already in the table. AddSkill relies on
// that.
template <class Row>
void Add(DataTable<Row>& table, Row row) {
    table.Add(MakeShared<Row>(std::move(row)));
}

// Both kinds of fighter share these columns, so one ActorAbility becomes the base part of
// whichever row type the flag picks. Growth by level, defence and the rates are alike for
// everyone: a crabAttack of 0 still leaves 5 attack per level in the crab's row.
void AddAbility(CvTableManager& t, const char* key, double attack, double hp, double speed, bool monster) {
    ActorAbility ability{.Key = key,
                         .AttackDmg = attack,
                         .AddAttackDmgByLevel = 5,
                         .DefenseDmg = 20,
                         .DefaultHP = hp,
                         .DefaultHPByLevel = 50,
                         .ApplyRate = "1",
                         .EvadeRate = "0",
                         .CriRate = "0",
                         .TurnSpeed = speed};
    if (monster) {
        Add(t._Table_MonsterAbility, Table_MonsterAbility{ability});
    } else {
        Add(t._Table_PCAbility, Table_PCAbility{ability});
    }
}

// Filled by position in AddBattleRows, so the order of the fields matters. An empty buff or summon
// means none; AddSkill reads the first character of each, so neither may be null.
struct SkillSpec {
    const char* key;
    TARGET_TYPE target;
    SKILL_ACTIONRANGE range;
    int cost;
    int distance;
    const char* rate;
    const char* grid = "G_Single";
    const char* buff = "";
    const char* summon = "";
    SKILL_TYPE type = SKILL_TYPE::ACTIVE;
};

void AddSkill(CvTableManager& t, const SkillSpec& spec) {
    Add(t._Table_Skill, Table_Skill{.Key = spec.key,
                                    .MaxSkillLevel = 3,
                                    .TargetType = static_cast<int>(spec.target),
                                    .SkillType = static_cast<int>(spec.type),
                                    .SkillActionRange = static_cast<int>(spec.range)});
    // A draft of the level row. The loop below overwrites its key and level for each step, while
    // cost, rate, area and distance stay the same at levels 1 to 3.
    Table_SkillLevel level{.Key = std::string(spec.key) + "_Lv01",
                           .SkillIndex = spec.key,
                           .SkillLevel = 1,
                           .NeedActionPoint = spec.cost,
                           .SkillAttackRate = spec.rate,
                           .BuffEffectLV = 1,
                           .GridIndex = spec.grid,
                           .Distance = spec.distance};
    if (*spec.buff) level.BuffEffectIndex = {spec.buff};
    if (*spec.summon) {
        level.IsSummonSkill = 1;
        level.SummonKeyString = spec.summon;
        level.SummonLevel = 1;
    }
    // Three levels alike, which skill experience can reach.
    for (const int step : {1, 2, 3}) {
        level.Key = std::string(spec.key) + "_Lv0" + std::to_string(step);
        level.SkillLevel = step;
        Add(t._Table_SkillLevel, level);
    }
}

// Fills the first effect of a buff. The value is text, "0.5" for a ratio or "30" for the burn's
// damage. A permanent buff passes 0 rounds and is marked by its erase type instead.
void AddBuff(CvTableManager& t, const char* key, BUFF_ATTR_TYPE attr, BUFFEFFECT_TYPE type, const char* value,
             int rounds, bool permanent = false) {
    Table_BuffEffect buff;
    buff.Key = key;
    buff.BuffAttrType = static_cast<int>(attr);
    buff.BuffEffectType1 = static_cast<int>(type);
    buff.BuffEffectValue1 = value;
    buff.BuffEffectLevelValue1 = "0";
    buff.BuffEffectLeftCount1 = rounds;
    if (permanent) buff.BuffEffectEraseType = static_cast<int>(BUFFEFFECT_ERASE_TYPE::PERMANENT);
    Add(t._Table_BuffEffect, buff);
}

// An area laid on its centre cell.
void AddGrid(CvTableManager& t, const char* key, const std::array<const char*, 9>& cells) {
    // The Pos columns count from 1 but StandardPoint counts from 0, so 4 means Pos5, the middle of
    // the three by three.
    Add(t._Table_Grid, Table_Grid{.Key = key,
                                  .Pos1 = cells[0],
                                  .Pos2 = cells[1],
                                  .Pos3 = cells[2],
                                  .Pos4 = cells[3],
                                  .Pos5 = cells[4],
                                  .Pos6 = cells[5],
                                  .Pos7 = cells[6],
                                  .Pos8 = cells[7],
                                  .Pos9 = cells[8],
                                  .StandardPoint = 4});
}

}  // namespace

void AddBattleRows(CvTableManager& t, double crabAttack) {
    for (const auto& [key, group] : {std::pair{kGunner, "Group_Gunner"}, std::pair{kBrawler, "Group_Brawler"}}) {
        Add(t._Table_PC, Table_PC{.Key = key, .SkillGroupIndex = group, .StartGrade = 1});
    }
    AddAbility(t, kGunner, 200, 1000, 5, false);
    AddAbility(t, kBrawler, 160, 1400, 5, false);
    AddAbility(t, kCrab, crabAttack, 400, 4, true);
    Add(t._Table_Monster, Table_Monster{.Key = kCrab, .SkillGroupIndex = "Group_Crab", .StartGrade = 1});
    Add(t._Table_SkillGroup, Table_SkillGroup{.Key = "Group_Gunner",
                                              .SkillIndex1 = kShot,
                                              .SkillIndex2 = kBlast,
                                              .SkillIndex3 = kDrone,
                                              .SkillIndex4 = kSnipe,
                                              .SkillIndex5 = "Sk_Rally"});
    Add(t._Table_SkillGroup, Table_SkillGroup{.Key = "Group_Brawler", .SkillIndex1 = kJab, .SkillIndex2 = kBrace});
    Add(t._Table_SkillGroup, Table_SkillGroup{.Key = "Group_Crab", .SkillIndex1 = "Sk_Claw"});
    using T = TARGET_TYPE;
    using R = SKILL_ACTIONRANGE;
    // Cost and distance follow the two enums. Distance counts the columns of both sides: the
    // gunner on cell 4 stands one column back, so 3 covers the monsters' two front columns, where
    // both waves stand. The jab's 1 reaches just the front column from cell 5.
    AddSkill(t, {kShot, T::ENEMY, R::MISSILE, 4, 3, "1"});
    AddSkill(t, {kBlast, T::ENEMY_GRID, R::MISSILE, 8, 3, "0.5", "G_Cross", "Buff_Burn"});
    AddSkill(t, {kDrone, T::OUR_GRID, R::MISSILE, 4, 2, "0", "G_Single", "", "Summon_Drone"});
    AddSkill(t, {kSnipe, T::ENEMY, R::MISSILE, 30, 3, "3"});
    AddSkill(t, {"Sk_Rally", T::OUR, R::MISSILE, 0, 3, "0", "G_Single", "Buff_Rally", "", SKILL_TYPE::PASSIVE});
    AddSkill(t, {kJab, T::ENEMY, R::MELEE, 4, 1, "1"});
    AddSkill(t, {kBrace, T::SELF, R::MELEE, 4, 1, "0", "G_Single", "Buff_Brace"});
    AddSkill(t, {"Sk_Claw", T::ENEMY, R::MELEE, 4, 3, "1"});
    AddBuff(t, "Buff_Burn", BUFF_ATTR_TYPE::DEBUFF, BUFFEFFECT_TYPE::STAGE_FIRE_DOT, "30", 2);
    AddBuff(t, "Buff_Brace", BUFF_ATTR_TYPE::BUFF, BUFFEFFECT_TYPE::STAT_DEF_RATIO, "0.5", 1);
    AddBuff(t, "Buff_Rally", BUFF_ATTR_TYPE::BUFF, BUFFEFFECT_TYPE::STAT_ATK_RATIO, "0.1", 0, true);
    AddGrid(t, "G_Single", {"0", "0", "0", "0", "1", "0", "0", "0", "0"});
    AddGrid(t, "G_Cross", {"0", "0.5", "0", "0.5", "1", "0.5", "0", "0.5", "0"});
    Add(t._Table_Summon, Table_Summon{.Key = "Summon_Drone", .SummonOverlapCnt = 1, .LifeCycleRound = 2});
    Add(t._Table_SummonAbility, Table_SummonAbility{ActorAbility{.Key = "Summon_Drone", .DefaultHP = 200}});
    // Wave 1: crabs on the monsters' front cells 0 and 3; wave 2: on cells 0 and 1.
    Add(t._Table_MobGroup,
        Table_MobGroup{
            .Key = "MG_Front", .mobIndexString1 = kCrab, .mobLevel1 = 1, .mobIndexString4 = kCrab, .mobLevel4 = 1});
    Add(t._Table_MobGroup,
        Table_MobGroup{
            .Key = "MG_Pair", .mobIndexString1 = kCrab, .mobLevel1 = 2, .mobIndexString2 = kCrab, .mobLevel2 = 2});
    // A shift limit of 1 permits a single change of squad. The missions allow 30 rounds and 1
    // round, so a normal win fulfils the first and misses the second.
    Table_MapStage stage{.Key = kBattleStage, .RewardIndex = {"Reward_Pier"}};
    stage.WaveMobGroup1 = {"MG_Front"};
    stage.WaveMobGroup2 = {"MG_Pair"};
    stage.SquadShiftLimit = 1;
    stage.StageMission1 = "Mission_Quick";
    stage.StageMission2 = "Mission_Slow";
    Add(t._Table_MapStage, stage);
    Add(t._Table_MissionObject,
        Table_MissionObject{.Key = "Mission_Quick",
                            .MissionTriggerType = static_cast<int>(MISSION_TRIGGER_TYPE::ROUND_LIMIT_LESS),
                            .MissionTriggerValue = "30",
                            .MissionObjectType = static_cast<int>(MISSION_OBJECT_TYPE::STAGE_CLEAR)});
    Add(t._Table_MissionObject,
        Table_MissionObject{.Key = "Mission_Slow",
                            .MissionTriggerType = static_cast<int>(MISSION_TRIGGER_TYPE::ROUND_LIMIT_LESS),
                            .MissionTriggerValue = "1",
                            .MissionObjectType = static_cast<int>(MISSION_OBJECT_TYPE::STAGE_CLEAR)});
    // Experience is paid out by wave, so with two waves the 100 comes as 50 and 50, and the
    // skills' 80 as 40 and 40.
    Add(t._Table_Reward, Table_Reward{.Key = "Reward_Pier",
                                      .AccountExpMax = 40,
                                      .ExpMax = 100,
                                      .SkillExp = 80,
                                      .CoinMin = 10,
                                      .CoinMax = 20,
                                      .MetalMax = 30,
                                      .ItemCount = {2},
                                      .ItemIndexString = {"Item_Bolt"}});
    for (const int level : {1, 2}) {
        Add(t._Table_SkillLevelExp, Table_SkillLevelExp{.Key = std::to_string(level), .RequireSkillExp = 30});
    }
    for (int level = 1; level <= 5; ++level) {
        Add(t._Table_PCExp,
            Table_PCExp{.Key = "PCExp_1_" + std::to_string(level), .Grade = 1, .Level = level, .NeedExp = 40});
    }
}

// The rows are written out and read back, so the tables do not share them with the store, which
// ends with this call. A later edit has to go through the getters of the returned tables.
std::unique_ptr<GameTables> MakeBattleTables(double crabAttack) {
    CorvaneTable store;
    AddBattleRows(store._TableManager, crabAttack);
    auto tables = std::make_unique<GameTables>();
    tables->LoadStore(store.Encode());
    return tables;
}

// In each member the first number is the pcId and the last is the cell. Tests lean on the gunner
// being entered before the brawler.
BattleSetup MakeBattleSetup() {
    return BattleSetup{
        kBattleStage,
        {{1, {{101, kGunner, 1, 1, 0, 4}, {102, kBrawler, 1, 1, 0, 5}}}, {2, {{103, kGunner, 1, 1, 0, 4}}}}};
}

// Create returns a battle or a refusal. A refusal is first reported with its reason; then std::get
// throws, as there is no battle to hand out, and the test ends there.
Battle StartBattle(const GameTables& tables, uint64_t seed) {
    auto created = Battle::Create(tables, MakeBattleSetup(), seed);
    if (auto* refusal = std::get_if<BattleRefusal>(&created)) ADD_FAILURE() << refusal->reason;
    return std::get<Battle>(std::move(created));
}

// The cap of 100 rounds ends a fight that neither side can finish, so a caller should look at the
// outcome afterwards.
int PlayByHand(Battle& battle) {
    int rounds = 0;
    while (battle.Outcome() != BattleOutcome::StageCleared && battle.Outcome() != BattleOutcome::Defeated &&
           rounds < 100) {
        if (battle.Outcome() == BattleOutcome::WaveCleared) {
            battle.ClaimWaveSpoils();
            battle.BeginNextWave();
        }
        battle.StartRound();
        ++rounds;
        std::vector<UnitOrder> orders;
        for (const BattleUnit* unit : battle.UnitsOf(BattleSide::Player)) {
            // The player orders his characters; a summon of theirs acts on its own.
            if (!unit->IsAlive() || unit->kind != UnitKind::Character) continue;
            const char* skill = unit->key == kGunner ? kShot : kJab;
            const BattleUnit* target = nullptr;
            for (const BattleUnit* monster : battle.UnitsOf(BattleSide::Monster)) {
                // Repeats the shot's 3 and the jab's 1 from AddBattleRows, so a change of distance
                // there has to be made here too.
                const int distance = unit->key == kGunner ? 3 : 1;
                // Takes the first living monster of this wave within reach. In wave 2 a brawler on
                // cell 5 reaches the crab on cell 0 but not the one on cell 1, so once the first
                // is down he stands.
                if (monster->IsAlive() && monster->waveStep == battle.Wave() &&
                    ReachesEnemy(BattleSide::Player, unit->cell, monster->cell, distance)) {
                    target = monster;
                    break;
                }
            }
            orders.push_back(target ? UnitOrder{unit->aid, skill, target->aid, -1} : UnitOrder{unit->aid, kStandOrder});
        }
        // PlayRound throws on an illegal order, so the check comes first to put the reason in the
        // test log. The reason is read only when the expectation fails, and then there is a
        // refusal to read.
        const std::optional<BattleRefusal> refusal = battle.CheckOrders(orders);
        EXPECT_FALSE(refusal) << refusal->reason;
        battle.PlayRound(orders);
    }
    // The loop stops at the cleared stage with its last wave unclaimed. Claiming it here lets a
    // caller go straight to ClaimStageSpoils with both waves counted.
    if (battle.Outcome() == BattleOutcome::StageCleared) battle.ClaimWaveSpoils();
    return rounds;
}

}  // namespace corvane::test
