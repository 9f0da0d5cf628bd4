#include <gtest/gtest.h>

#include <algorithm>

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

// Plays the stage on auto until it is decided, claiming each cleared wave.
void DecideOnAuto(const GameTables& tables, const std::string& stageKey, const SortieSquad& squad) {
    auto created = Battle::Create(tables, BattleSetup{stageKey, {squad}}, 3);
    ASSERT_TRUE(std::holds_alternative<Battle>(created)) << stageKey;
    Battle battle = std::get<Battle>(std::move(created));
    battle.SetAuto(true);
    int rounds = 0;
    for (; rounds < 300; ++rounds) {
        if (battle.Outcome() == BattleOutcome::WaveCleared) {
            battle.ClaimWaveSpoils();
            battle.BeginNextWave();
        }
        if (battle.Outcome() != BattleOutcome::Fighting) break;
        ASSERT_FALSE(battle.StartRound().empty()) << stageKey;
        battle.PlayRound({});
    }
    EXPECT_TRUE(battle.Outcome() == BattleOutcome::StageCleared || battle.Outcome() == BattleOutcome::Defeated)
        << stageKey << " is still undecided after " << rounds << " rounds";
    if (battle.Outcome() == BattleOutcome::StageCleared) {
        EXPECT_FALSE(battle.ClaimWaveSpoils().gains.empty()) << stageKey;
        battle.ClaimStageSpoils();
    }
}

TEST(ContentBattles, EveryStageAndFloorOfTheGameIsDecidedOnAuto) {
    const std::optional<std::string> bytes = ReadFile(CORVANE_CONTENT_TABLES);
    ASSERT_TRUE(bytes) << "the game's tables were not compiled";
    GameTables tables;
    tables.LoadStore(*bytes);
    const SortieSquad squad = StarterSquad(tables);
    ASSERT_FALSE(squad.members.empty());
    int stages = 0;
    for (const Shared<Table_MapStage>& stage : tables.Store()._TableManager._Table_MapStage) {
        if (stage->Waves().empty()) continue;
        ++stages;
        DecideOnAuto(tables, stage->Key, squad);
    }
    EXPECT_GT(stages, 0);
    const Records<Table_MapStageEW> floors = tables.GetTableEWStage();
    EXPECT_FALSE(floors.empty());
    for (const Shared<Table_MapStageEW>& floor : floors) DecideOnAuto(tables, floor->Key, squad);
}

}  // namespace
}  // namespace corvane::test
