#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "client/tables/model/mode_rows.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/files.h"
#include "server/battle/battle.h"

namespace corvane::test {
namespace {

// The start package's first squad, on the cells that it names, at the characters' own levels.
SortieSquad StarterSquad(const GameTables& tables) {
    SortieSquad squad{1, {}};
    const auto& packages = tables.Store()._TableManager._Table_StartPackage;
    if (packages.size() == 0) return squad;
    const Shared<Table_StartPackage> package = *packages.begin();
    uint64_t pcId = 0;
    for (int cell = 0; cell < std::min<int>(kGridCells, static_cast<int>(package->DefaultDeck1.size())); ++cell) {
        const Shared<Table_PC> pc = tables.GetTablePC(package->DefaultDeck1[cell]);
        if (!pc) continue;
        squad.members.push_back(SquadMember{++pcId,
                                            pc->Key,
                                            static_cast<uint8_t>(std::max(1, pc->StartGrade)),
                                            static_cast<uint8_t>(std::max(1, pc->DefaultLevel)),
                                            0,
                                            cell,
                                            0,
                                            {}});
    }
    return squad;
}

// How one stage went on auto.
struct Fought {
    std::string stage;
    BattleOutcome outcome = BattleOutcome::Fighting;
    int rounds = 0;
    int lastWaveRounds = 0;  // the boss's, on a stage that has one
    int hpLeft = 0;          // percent of the squad's greatest HP, at the end
};

// Plays the stage on auto with the squad; a cleared stage's experience stays with the squad, as it would with a
// player who goes on to the next stage.
Fought FightOnAuto(const GameTables& tables, const std::string& stageKey, SortieSquad& squad, uint64_t seed = 3) {
    Fought fought{.stage = stageKey};
    auto created = Battle::Create(tables, BattleSetup{stageKey, {squad}}, seed);
    EXPECT_TRUE(std::holds_alternative<Battle>(created)) << stageKey;
    if (!std::holds_alternative<Battle>(created)) return fought;
    Battle battle = std::get<Battle>(std::move(created));
    battle.SetAuto(true);
    int lastWaveFrom = 0;
    for (int round = 0; round < 300; ++round) {
        if (battle.Outcome() == BattleOutcome::WaveCleared) {
            battle.ClaimWaveSpoils();
            battle.BeginNextWave();
            if (battle.Wave() == battle.WaveCount() - 1) lastWaveFrom = battle.TotalRounds();
        }
        if (battle.Outcome() != BattleOutcome::Fighting) break;
        EXPECT_FALSE(battle.StartRound().empty()) << stageKey;
        battle.PlayRound({});
    }
    fought.outcome = battle.Outcome();
    fought.rounds = battle.TotalRounds();
    fought.lastWaveRounds = battle.TotalRounds() - lastWaveFrom;
    int hp = 0;
    int maxHp = 0;
    for (const BattleUnit* unit : battle.UnitsOf(BattleSide::Player)) {
        if (unit->kind != UnitKind::Character) continue;
        hp += std::max(0, unit->hp);
        maxHp += unit->maxHp;
    }
    fought.hpLeft = maxHp > 0 ? hp * 100 / maxHp : 0;
    if (fought.outcome != BattleOutcome::StageCleared) return fought;
    EXPECT_FALSE(battle.ClaimWaveSpoils().gains.empty()) << stageKey;
    const StageSpoils spoils = battle.ClaimStageSpoils();
    // The mission's text promises that nobody was towed home: one wreck already loses it.
    for (const MissionResult& mission : spoils.missions) {
        if (mission.key == "Mission_NoLoss") {
            EXPECT_EQ(mission.achieved, spoils.fallen.empty()) << stageKey;
        }
    }
    for (const ExpGain& gain : spoils.gains) {
        for (SquadMember& member : squad.members) {
            if (member.pcId != gain.pcId) continue;
            member.level = gain.afterLevel;
            member.exp = static_cast<uint32_t>(std::max(0, gain.afterExp));
        }
    }
    return fought;
}

class ContentBattles : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::string> bytes = ReadFile(CORVANE_CONTENT_TABLES);
        ASSERT_TRUE(bytes) << "the game's tables were not compiled";
        tables.LoadStore(*bytes);
        starters = StarterSquad(tables);
        ASSERT_FALSE(starters.members.empty());
    }

    GameTables tables;
    SortieSquad starters;
};

// The figures of every stage are printed, so that a change of the content shows what it did to the battles.
TEST_F(ContentBattles, EveryStageOfTheGameIsDecidedOnAuto) {
    int stages = 0;
    SortieSquad squad = starters;
    for (const Shared<Table_MapStage>& stage : tables.Store()._TableManager._Table_MapStage) {
        if (stage->Waves().empty()) continue;
        ++stages;
        const Fought fought = FightOnAuto(tables, stage->Key, squad);
        EXPECT_TRUE(fought.outcome == BattleOutcome::StageCleared || fought.outcome == BattleOutcome::Defeated)
            << stage->Key << " is still undecided after " << fought.rounds << " rounds";
        std::printf("%-12s %-5s %3d rounds, %3d in the last wave, %3d%% HP left\n", fought.stage.c_str(),
                    fought.outcome == BattleOutcome::StageCleared ? "won" : "lost", fought.rounds,
                    fought.lastWaveRounds, fought.hpLeft);
    }
    EXPECT_GT(stages, 0);
    const Records<Table_MapStageEW> floors = tables.GetTableEWStage();
    EXPECT_FALSE(floors.empty());
    for (const Shared<Table_MapStageEW>& floor : floors) {
        const Fought fought = FightOnAuto(tables, floor->Key, squad);
        EXPECT_TRUE(fought.outcome == BattleOutcome::StageCleared || fought.outcome == BattleOutcome::Defeated)
            << floor->Key << " is still undecided after " << fought.rounds << " rounds";
    }
}

// The first chapter, played in order by the squad that the game starts with, is won throughout whatever the dice
// say, and its boss holds out for several rounds and hurts.
TEST_F(ContentBattles, TheStartingSquadWinsTheFirstChapterAndItsBossIsAFight) {
    for (const uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SortieSquad squad = starters;
        std::vector<Fought> chapter;
        for (const Shared<Table_MapStage>& stage : tables.Store()._TableManager._Table_MapStage) {
            if (stage->ChapterIndex != "Chapter_01N" || stage->GameModeType != 0) continue;
            chapter.push_back(FightOnAuto(tables, stage->Key, squad, seed));
            EXPECT_EQ(chapter.back().outcome, BattleOutcome::StageCleared) << stage->Key << " with seed " << seed;
        }
        ASSERT_EQ(chapter.size(), 6u);
        const Fought& boss = chapter.back();
        EXPECT_LT(boss.hpLeft, 75) << "the boss hardly scratches the squad, seed " << seed;
        EXPECT_GE(boss.lastWaveRounds, 4) << "the boss falls at once, seed " << seed;
        EXPECT_GT(chapter.front().hpLeft, boss.hpLeft) << seed;
    }
}

// A new pilot comes to the fourth stage at the starting levels, the tutorial having stood for the first three, and
// still beats the boss on most draws, wounds mended between stages.
TEST_F(ContentBattles, ANewPilotFromTheFourthStageMostlyBeatsTheBoss) {
    int bossWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SortieSquad squad = starters;
        for (const char* key : {"Ch01Stage04", "Ch01Stage05", "Ch01Stage06"}) {
            const Fought fought = FightOnAuto(tables, key, squad, seed);
            if (fought.outcome == BattleOutcome::StageCleared && fought.stage == "Ch01Stage06") ++bossWins;
        }
    }
    EXPECT_GE(bossWins, 17);
}

// A new pilot sees the account's level rise early: three clears of the first chapter fill the first level, however
// low the dice give its experience.
TEST_F(ContentBattles, ThreeClearsOfTheFirstChapterRaiseTheAccountLevel) {
    int leastExp = 0;
    int stages = 0;
    for (const Shared<Table_MapStage>& stage : tables.Store()._TableManager._Table_MapStage) {
        if (stage->ChapterIndex != "Chapter_01N" || stage->GameModeType != 0 || stages == 3) continue;
        ++stages;
        for (const std::string& key : stage->RewardIndex) {
            for (const Shared<Table_Reward>& reward : tables.GetTableRewardList(key)) leastExp += reward->AccountExpMin;
        }
    }
    ASSERT_EQ(stages, 3);
    const Shared<Table_AccountExp> first = tables.GetTableAccount(1);
    ASSERT_TRUE(first);
    EXPECT_GE(leastExp, first->NeedExp);
}

// Beyond the first chapter something is too much for the squad that has only played the first.
TEST_F(ContentBattles, ALaterStageBeatsTheStartingSquad) {
    SortieSquad squad = starters;
    bool lost = false;
    for (const Shared<Table_MapStage>& stage : tables.Store()._TableManager._Table_MapStage) {
        if (stage->ChapterIndex == "Chapter_01N" && stage->GameModeType == 0) FightOnAuto(tables, stage->Key, squad);
    }
    for (const Shared<Table_MapStage>& stage : tables.Store()._TableManager._Table_MapStage) {
        if (stage->ChapterIndex != "Chapter_02N" || stage->GameModeType != 0) continue;
        SortieSquad again = squad;
        if (FightOnAuto(tables, stage->Key, again).outcome != BattleOutcome::Defeated) continue;
        std::printf("%s beats the squad that has played only the first chapter\n", stage->Key.c_str());
        lost = true;
    }
    EXPECT_TRUE(lost);
}

}  // namespace
}  // namespace corvane::test
