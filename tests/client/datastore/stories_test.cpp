// Character stories: triggers, the in-progress pages, reading and completion.
#include "store_fixture.h"

namespace corvane::testing {
namespace {

class StoriesTest : public StoreTest {
protected:
    StoriesTest() {
        AddPcRow("CharAA01");
        Login();
        Shared<Table_MapStage> stage = MakeShared<Table_MapStage>();
        stage->Key = "Side_AA01";
        Tables()._Table_MapStage.Add(stage);
    }

    void InProgress(const std::string& numbers, const std::string& read) {
        Reply<W2C_STORY_INGLIST>(R"({"ErrorCode":0,"IngStoryIdxList":[)" + numbers + R"(],"ReadYNList":[)" + read +
                                 "]}");
    }
    void Complete(const std::string& numbers, int error = 0) {
        Reply<W2C_STORY_COMPLETE>(Format(R"({{"ErrorCode":{0},"StoryIdxList":[{1}]}})", error, numbers));
    }
    size_t SceneChanges() const { return host_.CountEvents(StoreEventType::SceneChange); }
};

TEST_F(StoriesTest, AGainedCharacterStartsItsStoriesAndUnansweredOnesGoAgain) {
    AddStory(1, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    Battle(S2C_CREATEPC_SUCCESS{.pcInfo = MakeShared<PCInfo>(PCInfo{.PCId = 5, .Index = "CharAA01"})});
    Battle(S2C_CREATEPC_SUCCESS{.pcInfo = MakeShared<PCInfo>(PCInfo{.PCId = 6, .Index = "CharAA01"})});
    ASSERT_EQ(host_.CountSent(C2W::C2W_STORY_GET), 2u);
    EXPECT_EQ(host_.sent.back().storyNumbers, (std::vector<int32_t>{1, 1}));
    Reply<W2C_STORY_GET>(R"({"ErrorCode":0,"StoryIdxList":[1]})");
    EXPECT_EQ(Store().GetStoryGetList(), std::vector<int32_t>{1});
    EXPECT_TRUE(Store().IsStoryIng(1));
    EXPECT_FALSE(Store().IsPCStoryRead(1));
    EXPECT_TRUE(Store().IsAlramBase());
    // A story in progress is not started again.
    Battle(S2C_CREATEPC_SUCCESS{.pcInfo = MakeShared<PCInfo>(PCInfo{.PCId = 7, .Index = "CharAA01"})});
    EXPECT_EQ(host_.CountSent(C2W::C2W_STORY_GET), 2u);
}

TEST_F(StoriesTest, EveryConditionOfARowMustHold) {
    Shared<Table_PCStory> story = AddStory(2, DLG_START_TRIGGER_TYPE::STAGECLEAR, "Ch01Stage03");
    story->DgStartTriggerType2 = ToNumber(DLG_START_TRIGGER_TYPE::PLAYERLEVEL);
    story->DgStartTriggerValueSub2 = "5";
    Reply<W2C_STAGECLEAR_LIST>(R"({"ErrorCode":0,"Result":[{"StageKeyString":"Ch01Stage03","ClearCount":1}]})");
    EXPECT_TRUE(Store().GetTablePcStoryTriggerType(DLG_START_TRIGGER_TYPE::STAGECLEAR, "Ch01Stage03", "").empty());
    Battle(S2C_ACCOUNT_EXP{.AccountLevel = 5});
    EXPECT_EQ(Store().GetTablePcStoryTriggerType(DLG_START_TRIGGER_TYPE::STAGECLEAR, "Ch01Stage03", "").size(), 1u);
}

TEST_F(StoriesTest, KillAndFavourConditionsDifferBetweenAnEventAndTheList) {
    EXPECT_TRUE(Store().DlgStartTriggerCheckStep(ToNumber(DLG_START_TRIGGER_TYPE::KILLMONSTER), "Mob_Drone", ""));
    EXPECT_FALSE(
        Store().DlgStartTriggerCheck(ToNumber(DLG_START_TRIGGER_TYPE::KILLMONSTER), "Mob_Drone", "", "Mob_Other", ""));
    EXPECT_TRUE(Store().DlgStartTriggerCheck(ToNumber(DLG_START_TRIGGER_TYPE::PCGF_GAUGE), "CharAA01", "x", "", ""));
    EXPECT_FALSE(Store().DlgStartTriggerCheckStep(ToNumber(DLG_START_TRIGGER_TYPE::PCGF_GAUGE), "CharAA01", "x"));
    LoadRoster({PcJson(1, "CharAA01", 1, R"(,"FavorPoint":250)")});
    EXPECT_TRUE(Store().DlgStartTriggerCheckStep(ToNumber(DLG_START_TRIGGER_TYPE::PCGF_GAUGE), "CharAA01", "2"));
    EXPECT_FALSE(Store().DlgStartTriggerCheckStep(ToNumber(DLG_START_TRIGGER_TYPE::PCGF_GAUGE), "CharAA01", "3"));
}

TEST_F(StoriesTest, InProgressPagesKeepOneFlagPerStoryAndListEachRowOnce) {
    Shared<Table_PCStory> read = AddStory(3, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    read->DgStageOpen = "Side_AA01";
    AddStory(4, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    AddStory(5, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    InProgress("3,4", "1");
    InProgress("5", "0,1,1");
    EXPECT_EQ(Store().GetStoryReadList(), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_TRUE(Store().IsPcStoryStageUnLock("Side_AA01"));
    ASSERT_TRUE(Store().GetPcStoryDic().contains("CharAA01"));
    EXPECT_EQ(Store().GetPcStoryDic().at("CharAA01").size(), 3u);
}

TEST_F(StoriesTest, CompletionRemovesOnlyThatStoryOfItsCharacter) {
    AddStory(3, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    AddStory(4, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    AddStory(6, DLG_START_TRIGGER_TYPE::STORYCLEAR, "Story_3");
    InProgress("3,4", "1,0");
    Complete("3");
    EXPECT_TRUE(Store().IsSuccessStory(3));
    EXPECT_EQ(Store().GetStoryIngList(), std::vector<int32_t>{4});
    EXPECT_EQ(Store().GetStoryReadList(), std::vector<int32_t>{0});
    EXPECT_EQ(Store().GetPcStoryDic().at("CharAA01").size(), 1u);
    EXPECT_EQ(host_.storyCompleteQueue.size(), 1u);
    // The completion starts the story that follows it.
    EXPECT_EQ(host_.sent.back().storyNumbers, std::vector<int32_t>{6});
    // A story that was read ends without leaving the scene.
    EXPECT_EQ(SceneChanges(), 0u);
    Complete("4");
    EXPECT_FALSE(Store().GetPcStoryDic().contains("CharAA01"));
    EXPECT_EQ(SceneChanges(), 1u);
}

TEST_F(StoriesTest, CompletingUnreadStoriesInBattleStaysInTheBattle) {
    AddStory(3, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    AddStory(4, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    InProgress("3,4", "0,0");
    host_.inBattleScene = true;
    Complete("3,4");
    EXPECT_EQ(SceneChanges(), 0u);
    host_.inBattleScene = false;
    InProgress("3,4", "0,0");
    Complete("3,4");
    EXPECT_EQ(SceneChanges(), 1u);
}

TEST_F(StoriesTest, ReadingOpensTheStageAndReturnsToTheRooms) {
    Shared<Table_PCStory> story = AddStory(3, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    story->DgStageOpen = "Side_AA01";
    InProgress("3", "0");
    host_.currentPCStory = story;
    host_.storySceneWaiting = true;
    Reply<W2C_STORY_READ>(R"({"ErrorCode":0})");
    EXPECT_TRUE(Store().IsPCStoryRead(3));
    EXPECT_TRUE(Store().IsPcStoryStageUnLock("Side_AA01"));
    ASSERT_EQ(SceneChanges(), 1u);
    EXPECT_EQ(host_.events.back().sceneName, "Scene_Lodging");
}

TEST_F(StoriesTest, AFailedReadOrCompletionStillReleasesTheWaitingScene) {
    AddStory(3, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharAA01");
    InProgress("3", "0");
    host_.storySceneWaiting = true;
    Reply<W2C_STORY_READ>(R"({"ErrorCode":8})");
    EXPECT_EQ(SceneChanges(), 1u);
    EXPECT_FALSE(Store().IsPCStoryRead(3));
    host_.storySceneWaiting = true;
    Complete("3", 8);
    EXPECT_EQ(SceneChanges(), 2u);
    EXPECT_TRUE(Store().IsStoryIng(3));
    Complete("3", 8);
    EXPECT_EQ(SceneChanges(), 2u);
}

TEST_F(StoriesTest, ALevelReachedInAWaveStartsStoriesInOneRequestAndSkipsStrangers) {
    AddPcRow("CharBB01");
    AddStory(7, DLG_START_TRIGGER_TYPE::PCLEVEL, "CharAA01", "10");
    AddStory(8, DLG_START_TRIGGER_TYPE::PCLEVEL, "CharBB01", "10", "CharBB01");
    LoadRoster({PcJson(1, "CharAA01", 9), PcJson(2, "CharBB01", 9)});
    S2C_CHANGE_WAVE_BEGIN wave;
    for (uint64_t pcid : {1, 99, 2}) {
        wave.pcExpAndLevelupList.push_back(
            MakeShared<PCExpAndLevelupInfo>(PCExpAndLevelupInfo{.PCID = pcid, .AfterExp = 3, .AfterLevel = 10}));
    }
    Battle(wave);
    EXPECT_EQ(Store().GetMyPCClient(2)->Level, 10);
    ASSERT_EQ(host_.CountSent(C2W::C2W_STORY_GET), 1u);
    EXPECT_EQ(host_.sent.back().storyNumbers, (std::vector<int32_t>{7, 8}));
}

}  // namespace
}  // namespace corvane::testing
