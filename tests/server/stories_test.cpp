// Crew stories and the tutorial's progress on the local server: stories granted by the shared start rule, read and
// completed by their end condition, kept in order across pages and restarts; where a new pilot starts; what the
// tutorial's save takes; and the crew-story stages that the battle server lets a squad into.
#include "client/tables/model/enums.h"
#include "server/account.h"
#include "server/crew_stories.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

using Numbers = std::vector<int32_t>;
// Fills the start-trigger slots a story leaves unused. Story() puts it in slots 2 and 3, so a row
// has one start condition unless the caller sets another, as story 2 does.
constexpr int32_t kNoneSlot = static_cast<int32_t>(DLG_START_TRIGGER_TYPE::__MAX__);
constexpr char kStoryStage[] = "Stage_Tale_1";

// Builds a row with one start condition that ends with its dialogue. The number gives both the
// StoryNo that requests carry and the key other rows refer to: Story(1, ...) gets the key Story_1,
// which story 2 names as the story to be cleared first.
Table_PCStory Story(int32_t number, DLG_START_TRIGGER_TYPE type, std::string value, std::string sub = {}) {
    Table_PCStory story;
    story.Key = "Story_" + std::to_string(number);
    story.StoryNo = number;
    story.StoryFileCategoryNo = number;
    story.DgStartTriggerType1 = static_cast<int32_t>(type);
    story.DgStartTriggerValue1 = std::move(value);
    story.DgStartTriggerValueSub1 = std::move(sub);
    story.DgStartTriggerType2 = story.DgStartTriggerType3 = kNoneSlot;
    story.DgEndTriggerType = static_cast<int32_t>(DLG_END_TRIGGER_TYPE::DLG_REVEAL);
    return story;
}

// Story 1 is open to a pilot with a Vanguard; story 2 follows it and ends by clearing its own stage; story 3 wants a
// Vanguard at level 5; stories 4 and 5 are open to anyone with a Medic.
void AddStories(CvTableManager& t) {
    const auto add = [&](Table_PCStory story) { t._Table_PCStory.Add(MakeShared<Table_PCStory>(std::move(story))); };
    add(Story(1, DLG_START_TRIGGER_TYPE::EXIST_PC, "Char_Vanguard"));
    // Story 2 is changed before it is added because it needs a second start condition and another
    // ending. Its player level goes into the sub value, while the main value of that slot stays
    // empty.
    Table_PCStory second = Story(2, DLG_START_TRIGGER_TYPE::STORYCLEAR, "Story_1");
    second.DgStartTriggerType2 = static_cast<int32_t>(DLG_START_TRIGGER_TYPE::PLAYERLEVEL);
    second.DgStartTriggerValueSub2 = "1";
    second.DgEndTriggerType = static_cast<int32_t>(DLG_END_TRIGGER_TYPE::STAGECLEAR);
    // One stage key serves twice: it is the stage that must be cleared to complete the story, and
    // the stage that the story opens once it is read.
    second.DgEndTriggerValue = second.DgStageOpen = kStoryStage;
    add(second);
    add(Story(3, DLG_START_TRIGGER_TYPE::PCLEVEL, "Char_Vanguard", "5"));
    add(Story(4, DLG_START_TRIGGER_TYPE::EXIST_PC, "Char_Medic"));
    add(Story(5, DLG_START_TRIGGER_TYPE::EXIST_PC, "Char_Medic"));
    Table_MapStage stage;
    stage.Key = kStoryStage;
    // The mode sets this stage apart from Ch01Stage01 below, which keeps the default mode and is
    // expected to be open to an account without stories.
    stage.GameModeType = static_cast<int32_t>(GAME_MODE::PCSTORY);
    t._Table_MapStage.Add(MakeShared<Table_MapStage>(stage));
    Table_MapStage first;
    first.Key = "Ch01Stage01";
    t._Table_MapStage.Add(MakeShared<Table_MapStage>(first));
    // The tutorial: two rows of the first battle, then the squad lesson.
    for (const auto& [index, guide] :
         {std::pair{7, TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1}, std::pair{8, TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1},
          std::pair{101, TUTORIAL_GUIDE_TYPE::SQUAD_EDIT}}) {
        // Index is the number that the login reports and the save request carries. The rows leave
        // gaps, so 9 lies between two rows and belongs to none.
        Table_Tutorial row;
        row.Key = "Tutorial_" + std::to_string(index);
        row.Index = index;
        row.Guide_Type = static_cast<int32_t>(guide);
        t._Table_Tutorial.Add(MakeShared<Table_Tutorial>(row));
    }
}

// Runs the server on tables that include the stories above. The file is rewritten between Stop and
// Start, so the login that follows already meets the new rows.
struct Stories : ::testing::Test {
    Stories() {
        harness.Stop();
        const Shared<CorvaneTable> store = MakeFixtureStore();
        AddStories(store->_TableManager);
        WriteFile(harness.options.tablesFile, store->Encode());
        harness.Start();
        login = player.LogIn();
    }
    // Logs the same pilot in again after a stop, so whatever the tests see afterwards was kept by
    // the server. The login result is replaced too, which the tutorial test relies on.
    void Restart() {
        harness.Stop();
        harness.Start();
        login = player.LogIn();
    }
    // InProgress and Read ask for the same page and take two parallel lists from it: entry i of
    // Read is the read flag of story i of InProgress.
    Numbers InProgress() { return player.Send<C2W_STORY_INGLIST>(1, 0, 50).IngStoryIdxList; }
    Numbers Read() { return player.Send<C2W_STORY_INGLIST>(1, 0, 50).ReadYNList; }
    Numbers Completed() { return player.Send<C2W_STORY_SUCCESSLIST>(1, 0, 50).SuccessStoryIdxList; }
    // Get and Complete drop the error code, so a check for a refusal has to call Send itself.
    Numbers Get(Numbers numbers) { return player.Send<C2W_STORY_GET>(numbers).StoryIdxList; }
    Numbers Complete(Numbers numbers) { return player.Send<C2W_STORY_COMPLETE>(numbers).StoryIdxList; }

    // Must stay above the player, which is built on it and has to be destroyed first.
    ServerHarness harness;
    Player player{harness, "teller"};
    LoginResult login;
};

TEST_F(Stories, AStoryIsGrantedReadAndCompletedByItsConditions) {
    EXPECT_EQ(InProgress(), Numbers{});
    EXPECT_EQ(Completed(), Numbers{});
    EXPECT_EQ(player.Send<C2W_STORY_READ>(1).ErrorCode, 101) << "only a story in progress is read";

    EXPECT_EQ(Get({1, 3, 1}), Numbers{1}) << "3 wants a higher level; a repeat is answered once";
    EXPECT_EQ(Get({2}), Numbers{}) << "2 waits for 1 to be completed";
    EXPECT_EQ(Read(), Numbers{0});
    EXPECT_EQ(player.Send<C2W_STORY_READ>(1).ErrorCode, 0);
    EXPECT_EQ(Read(), Numbers{1});

    EXPECT_EQ(Complete({1}), Numbers{1}) << "a story that ends with its cutscene ends on the client's word";
    // The answer follows the order of the request and includes story 1 although it is completed.
    // It is not started again: the list in progress below holds only 2.
    EXPECT_EQ(Get({2, 1}), (Numbers{2, 1})) << "2 is granted now; 1 comes back as it was";
    EXPECT_EQ(Complete({2}), Numbers{}) << "its stage is not cleared";
    EXPECT_EQ(Complete({1, 4}), Numbers{1}) << "completed before; 4 is not in progress";

    // Story 4 alone could be granted, as the next test shows. One unknown number, 99, refuses the
    // whole request, so 4 must not appear in progress either.
    const auto unknown = player.Send<C2W_STORY_GET>(Numbers{4, 99});
    EXPECT_EQ(unknown.ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_STORY_COMPLETE>(Numbers{2, 99}).ErrorCode, 101);
    EXPECT_EQ(InProgress(), Numbers{2}) << "a refused request grants nothing";

    Restart();
    EXPECT_EQ(InProgress(), Numbers{2});
    EXPECT_EQ(Read(), Numbers{0});
    EXPECT_EQ(Completed(), Numbers{1});
}

TEST_F(Stories, TheListsKeepTheOrderInWhichTheStoriesCameAndPageAfterTheLastHeld) {
    // The numbers are asked for out of their natural order, so a list sorted by number would give
    // 1, 4, 5 and fail.
    ASSERT_EQ(Get({5, 4, 1}), (Numbers{5, 4, 1}));
    // With first at 1 the page begins at the top; with 0 it begins behind the story named by
    // after. From 5, 4, 1 in pages of two, after 4 comes 1, and after 1 nothing.
    const auto page = [&](uint8_t first, int32_t after) {
        return player.Send<C2W_STORY_INGLIST>(first, after, 2).IngStoryIdxList;
    };
    EXPECT_EQ(page(1, 0), (Numbers{5, 4}));
    EXPECT_EQ(page(0, 4), Numbers{1});
    EXPECT_EQ(page(0, 1), Numbers{});
    ASSERT_EQ(Complete({4, 1}), (Numbers{4, 1}));
    EXPECT_EQ(Completed(), (Numbers{4, 1}));
    EXPECT_EQ(player.Send<C2W_STORY_SUCCESSLIST>(0, 4, 2).SuccessStoryIdxList, Numbers{1});
    EXPECT_EQ(player.Send<C2W_STORY_INGLIST>(1, 0, 0).ErrorCode, 100) << "a page holds at least one";
}

TEST_F(Stories, ANewPilotStartsAtTheTutorialsFirstRowWhoseSaveTakesOnlyItsRows) {
    EXPECT_EQ(login.TutorialSqIndex, 7u);
    EXPECT_TRUE(login.Result->NickName.empty());
    EXPECT_TRUE(player.Send<C2W_STAGECLEAR_LIST>(1, 0, 20).Result.empty());
    struct Case {
        uint64_t step;
        int32_t error;
        uint64_t after;
    };
    // The cases run in order on one pilot, so each expected place depends on those before it. The
    // value 2000 is taken although the table has no such row, and the later 8 is accepted without
    // moving the pilot back from 2000.
    for (const Case& save :
         {Case{101, 0, 101}, Case{9, 100, 101}, Case{1ull << 40, 100, 101}, Case{2000, 0, 2000}, Case{8, 0, 2000}}) {
        EXPECT_EQ(player.Send<C2W_TUTORIAL_UPDATE_SQIDX>(save.step).ErrorCode, save.error) << save.step;
        Restart();
        EXPECT_EQ(login.TutorialSqIndex, save.after) << save.step;
    }
}

TEST_F(Stories, WithTheTutorialDoneANewPilotStartsPastItWithItsBattlesCleared) {
    harness.Stop();
    harness.options.gate.tutorialDone = true;
    harness.Start();
    // The fixture's own pilot logged in before the option was set, so a name not used before is
    // needed to get a new pilot.
    Player past(harness, "veteran");
    EXPECT_EQ(past.LogIn().TutorialSqIndex, 2000u);
    const auto clears = past.Send<C2W_STAGECLEAR_LIST>(1, 0, 20).Result;
    ASSERT_EQ(clears.size(), 1u) << "the tables hold one of the tutorial's stages";
    EXPECT_EQ(clears[0]->StageKeyString, "Ch01Stage01");
}

// Needs no server: the tables are installed directly and the rule is asked about a bare account.
TEST(StoryStages, ACrewStoryStageOpensOnceAStoryThatOpensItIsReadOrCompleted) {
    GameTables tables;
    const Shared<CorvaneTable> store = MakeFixtureStore();
    AddStories(store->_TableManager);
    tables.InstallStore(store);
    struct Case {
        const char* what;
        std::function<void(Account&)> change;
        bool open;
    };
    // The second number of StoryInProgress is the read flag, which alone separates "granted" from
    // "read". In the last case story 1 is read, but its row opens no stage, so the stage of story
    // 2 stays shut.
    for (const Case& state : {
             Case{"nothing", [](Account&) {}, false},
             Case{"granted", [](Account& a) { a.StoriesInProgress.push_back(MakeShared<StoryInProgress>(2, 0)); },
                  false},
             Case{"read", [](Account& a) { a.StoriesInProgress.push_back(MakeShared<StoryInProgress>(2, 1)); }, true},
             Case{"completed", [](Account& a) { a.StoriesCompleted.push_back(2); }, true},
             Case{"another read", [](Account& a) { a.StoriesInProgress.push_back(MakeShared<StoryInProgress>(1, 1)); },
                  false},
         }) {
        Account account;
        state.change(account);
        EXPECT_EQ(IsStoryStageOpen(account, tables, kStoryStage), state.open) << state.what;
        EXPECT_TRUE(IsStoryStageOpen(account, tables, "Ch01Stage01")) << "a chapter stage is no story's";
    }
}

}  // namespace
}  // namespace corvane::test
