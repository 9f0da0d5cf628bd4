/*
 * Feeds the game manager the replies that lead from the world map into a battle and checks what it
 * does with them. Replies enter through the event manager, as battle packets or web events, and
 * the results are read from the manager's fields, the messages asked of the player and the scene
 * changes recorded. Hooks stand in for lookups such as friends, cleared stages and the server's
 * time, so each test chooses their answers.
 */
#include "client/app/event_manager.h"
#include "client/net/model/battle_session_messages.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/model/account_records.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/replies.h"
#include "platform/widgets/localization.h"
#include "shell_test.h"

namespace corvane {
namespace {

using testing::ElementsAre;

class SortieReplies : public ShellTest {
protected:
    SortieReplies() {
        Enter("Scene_World");
        // A sortie has a stage chosen already; the tests below fill in the fields of this blank
        // row that they need.
        Game()->MapStage = MakeShared<Table_MapStage>();
        Hooks().HideWaitOverlays = [this] { ++overlaysHidden; };
    }

    template <class Packet>
    static void Receive(Packet packet) {
        EventManager::TriggerBattleEvent(MakeShared<Packet>(std::move(packet)));
    }

    int overlaysHidden = 0;
};

// Code 957 has a message of its own, while the others share a general one with the code put into
// it. The overlays go once for each of the four replies.
TEST_F(SortieReplies, ARefusedEntryRemovesTheOverlaysAndSaysWhy) {
    Receive(S2C_ENTER_STAGE_FAIL{.nErrCode = 957});
    Receive(S2C_ENTER_STAGE_FAIL{.nErrCode = 12});
    Receive(S2C_BATTLE_LOGIN_FAIL{.nErrCode = 4});
    Receive(S2C_PACKET_VERSION_FAIL{.nErrCode = 2});
    EXPECT_THAT(asked, ElementsAre(Localization::Get(829), Localization::Format(39, 12), Localization::Format(39, 4),
                                   Localization::Format(39, 2)));
    EXPECT_EQ(overlaysHidden, 4);
}

TEST_F(SortieReplies, AStageWithoutAStoryGoesStraightIntoTheBattleTransition) {
    // "0" stands for no story, just as a missing key would.
    Game()->MapStage->StartCutsceneIndex = "0";
    Game()->MapStage->GameModeType = 3;
    Receive(S2C_LOAD_STAGE_RESOURCE{.StageKeyString = "Ch01Stage01"});
    EXPECT_TRUE(Game()->IsCutsceneStart);
    EXPECT_THAT(Keys()->SceneHistory(), ElementsAre("Scene_World"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(SortieReplies, AStoryPlaysFirstUnlessItWasSeenAndReplaysAreOff) {
    Game()->MapStage->StartCutsceneIndex = "CS_0101";
    Hooks().CutSceneExists = [](std::string_view key) { return key == "CS_0101"; };
    // The stage counts as cleared in both halves, so the option for replaying stories alone
    // decides whether this one plays.
    Hooks().IsStageCleared = [](std::string_view) { return true; };
    GameOption::StoryReview = true;
    Receive(S2C_LOAD_STAGE_RESOURCE{});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].sceneName, "Scene_DialogNovel");
    // The map it leaves goes into the history: the battle after the story returns to it.
    EXPECT_FALSE(changes[0].isHistory);
    // Holds the scene that follows the story.
    EXPECT_EQ(Game()->CutsceneName, "Scene_StageBattle");

    changes.clear();
    GameOption::StoryReview = false;
    Receive(S2C_LOAD_STAGE_RESOURCE{});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Game()->ReqSceneName, "Scene_StageBattle");
}

TEST_F(SortieReplies, AFriendSquadIsKeptEvenWhenTheFriendIsUnknown) {
    const auto friendInfo = MakeShared<FriendInfo>();
    Hooks().FindFriend = [&](uint64_t wid) { return wid == 7 ? friendInfo : Shared<FriendInfo>(); };
    Hooks().ServerTimestamp = [] { return uint64_t{1'900'000'000}; };
    // Friend 8 is not found, so there is no support record, yet the squad sent with the packet is
    // still taken.
    Receive(S2C_LOAD_STAGE_FRIENDINFO{.FriendPCInfoList = {MakeShared<PCInfo>()}, .FriendWid = 8});
    EXPECT_FALSE(Game()->_battleSupport);
    EXPECT_EQ(Game()->PCEnterFriendList.size(), 1u);
    Receive(S2C_LOAD_STAGE_FRIENDINFO{.FriendWid = 7});
    EXPECT_EQ(Game()->_battleSupport, friendInfo);
    // Using a known friend's squad stamps the record with the server's time.
    EXPECT_EQ(friendInfo->LastUseTime, 1'900'000'000u);
}

TEST_F(SortieReplies, TenSilentBattleServersInARowEndTheAsking) {
    const auto address = [] {
        auto reply = MakeShared<W2C_GET_BATTLE_SERVER>();
        reply->result->ServerIP = "127.0.0.1";
        reply->result->ServerPort = 1;
        EventManager::TriggerWebEvent(W2C::W2C_GET_BATTLE_SERVER, reply);
    };
    // Stops one short of the limit: each round waits just past the patience, and up to here the
    // player is told nothing.
    for (int silent = 1; silent < GameManager::kBattleServerAttempts; ++silent) {
        address();
        RunFor(GameManager::kBattleServerPatience + 0.1f);
    }
    EXPECT_TRUE(asked.empty());
    // This last silent server reaches the limit and brings up the message.
    address();
    RunFor(GameManager::kBattleServerPatience + 0.1f);
    EXPECT_THAT(asked, testing::Contains(Localization::Get(900)));
    EXPECT_GE(overlaysHidden, 1);
}

}  // namespace
}  // namespace corvane
