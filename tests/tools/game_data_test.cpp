// What play needs of the game's own tables beyond what the builder checks: a new Commander's squads can be placed,
// the story runs from stage to stage and line to line and lights its speakers, every weekday has training, and the
// endless war finds monsters for every wave it asks for.
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "platform/base/clock.h"
#include "tools/tables/store_builder.h"

#ifdef CORVANE_CONTENT_DIR

namespace corvane {
namespace {

constexpr size_t kSquadCells = 9;

const CvTableManager& GameTables() {
    static const BuiltTables built = BuildTables(Path(CORVANE_CONTENT_DIR) / "tables", SystemClock().UtcNow());
    return built.Store->_TableManager;
}

std::vector<std::string> Members(const std::vector<std::string>& deck) {
    std::vector<std::string> members;
    for (const std::string& cell : deck) {
        if (!cell.empty() && cell != "0") members.push_back(cell);
    }
    return members;
}

TEST(GameData, TheStartingSquadsAreGivenAndFitTheGrid) {
    const CvTableManager& tables = GameTables();
    ASSERT_EQ(tables._Table_StartPackage.size(), 1u);
    const Table_StartPackage& package = *tables._Table_StartPackage.Rows().front();
    for (const std::string& key : package.DefaultGivePC) EXPECT_TRUE(tables._Table_PC.Contains(key)) << key;
    EXPECT_THAT(package.DefaultGivePC, testing::Contains(package.DefaultMasterPC));

    std::multiset<std::string> placed;
    for (const auto* deck : {&package.DefaultDeck1, &package.DefaultDeck2, &package.DefaultDeck3, &package.DefaultDeck4,
                             &package.DefaultDeck5}) {
        EXPECT_LE(deck->size(), kSquadCells);
        EXPECT_LE(Members(*deck).size(), static_cast<size_t>(Const::MAX_SQUAD_ENTER_UNIT_COUNT));
        for (const std::string& key : Members(*deck)) placed.insert(key);
    }
    // Each character is given once, so a deck may name it once.
    for (const std::string& key : placed) {
        EXPECT_EQ(placed.count(key), 1u) << key;
        EXPECT_THAT(package.DefaultGivePC, testing::Contains(key)) << key;
    }
    // The tutorial's battles are fought with squad 1: its guest in it, and its leader leading (the first placed).
    const std::vector<std::string> first = Members(package.DefaultDeck1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), Const::KEY_TUTORIAL_LEADER);
    EXPECT_THAT(first, testing::Contains(std::string(Const::KEY_TUTORIAL_WINGMATE)));
    EXPECT_THAT(first, testing::Contains(std::string(Const::KEY_TUTORIAL_GUEST)));
}

TEST(GameData, EachStoryStageLeadsToTheOneThatWaitsForIt) {
    const CvTableManager& tables = GameTables();
    for (const auto& stage : tables._Table_MapStage) {
        if (stage->NextStageIndex.empty()) continue;
        const Shared<Table_MapStage> next = tables._Table_MapStage.Find(stage->NextStageIndex);
        ASSERT_TRUE(next) << stage->Key;
        EXPECT_EQ(next->NeedClearStageIndex, stage->Key) << stage->Key;
        EXPECT_EQ(next->GameModeType, stage->GameModeType) << stage->Key;
    }
    // A stage without waves would have nothing to fight.
    for (const auto& stage : tables._Table_MapStage) EXPECT_FALSE(stage->Waves().empty()) << stage->Key;
}

TEST(GameData, ConversationsNeverJumpToAMissingLine) {
    const CvTableManager& tables = GameTables();
    const auto check = [](const auto& lines) {
        for (const auto& line : lines) {
            std::vector<std::string> nexts = line->SelectionIndex_Next;
            nexts.push_back(line->NextDialogScript);
            for (const std::string& next : nexts) {
                if (next.empty()) continue;
                EXPECT_TRUE(lines.Contains(next)) << line->Key;
            }
        }
    };
    check(tables._Table_DialogScript);
    check(tables._Table_TutorialDialog);
}

// A figure on the stage who speaks and stays is lit for the line: one left dim reads as someone else talking.
TEST(GameData, TheSpeakerOnTheStageIsLit) {
    const CvTableManager& tables = GameTables();
    const auto check = [](const auto& lines) {
        for (const auto& line : lines) {
            const auto side = [&](const std::string& image, int32_t activation, int32_t off) {
                const bool stays = off == 0 || off == 7;
                if (image.empty() || !stays) return;
                EXPECT_EQ(activation, 1) << line->Key;
            };
            switch (line->Dialog_Speaker) {
                case 0: side(line->Char_ImageName_L, line->Char_SCGActivation_L, line->Char_OffEffect_L); break;
                case 1: side(line->Char_ImageName_R, line->Char_SCGActivation_R, line->Char_OffEffect_R); break;
                case 2: side(line->Char_ImageName_C, line->Char_SCGActivation_C, line->Char_OffEffect_C); break;
                default: break;
            }
        }
    };
    check(tables._Table_DialogScript);
    check(tables._Table_TutorialDialog);
}

TEST(GameData, EveryWeekdayHasTraining) {
    std::set<int> open;
    for (const auto& entry : GameTables()._Table_DailyStage)
        open.insert(entry->OpeningDayType.begin(), entry->OpeningDayType.end());
    if (open.contains(ToNumber(WEEKDAY::ALWAYS))) return;
    for (int day = ToNumber(WEEKDAY::MONDAY); day <= ToNumber(WEEKDAY::SUNDAY); ++day)
        EXPECT_TRUE(open.contains(day)) << EnumName(static_cast<WEEKDAY>(day));
}

// The battle server picks an endless-war wave's monsters among the groups of the difficulty it names.
TEST(GameData, EveryEndlessWarDifficultyHasAGroup) {
    const CvTableManager& tables = GameTables();
    std::set<int> difficulties;
    for (const auto& group : tables._Table_MobGroup) difficulties.insert(group->mobGroupDifficulty);
    for (const auto& stage : tables._Table_MapStageEW) {
        ASSERT_FALSE(stage->Waves().empty()) << stage->Key;
        for (const std::vector<int32_t>& wave : stage->Waves()) {
            for (const int32_t difficulty : wave)
                EXPECT_TRUE(difficulties.contains(difficulty)) << stage->Key << " " << difficulty;
        }
    }
}

}  // namespace
}  // namespace corvane

#endif
