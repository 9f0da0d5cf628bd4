// What the world map and the explorations ask of the server: the clock and weekday for daily training, the period of
// the endless war, and an exploration's haul with its ticket items, four squads away at most.
#include "server_fixture.h"

namespace corvane::test {
namespace {

struct WorldMap : ::testing::Test {
    ServerHarness harness{6};
    Player player{harness, "world"};
    LoginResult login = player.LogIn();
};

TEST_F(WorldMap, TheServerTellsItsTimeAndWeekdayAndTheEndlessWarsPeriod) {
    const auto time = player.Send<C2W_SERVER_TIME>();
    EXPECT_EQ(time.Weekday, 1) << "the test clock starts on a Monday";
    EXPECT_EQ(time.ServerTime, static_cast<uint64_t>(ManualClock::kDefaultStart.UnixSeconds()));
    const auto period = player.Send<C2W_ETERNITY_STAGE_CLEAR_INFO>();
    EXPECT_EQ(period.EternityStageDivisionKey, "Season_203001");
    EXPECT_EQ(period.IsClose, 0);
    EXPECT_TRUE(period.LastEternityStageKey.empty()) << "every period starts at the foot";
    harness.clock.Advance(TimeSpan::FromDays(40));
    EXPECT_EQ(player.Send<C2W_ETERNITY_STAGE_CLEAR_INFO>().IsClose, 1) << "after the last period the war is closed";
}

TEST_F(WorldMap, AnExplorationBringsItsTicketItemsHome) {
    GiveClear(harness, player.Wid());
    ASSERT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 0);
    harness.clock.Advance(TimeSpan::FromHours(1));
    const auto reward = player.Send<C2W_EXPLORATION_REWARD>(kStage);
    ASSERT_EQ(reward.ErrorCode, 0);
    ASSERT_EQ(reward.RewardInfo->ItemRewardList.size(), 1u);
    const ItemInfo& ticket = *reward.RewardInfo->ItemRewardList.front()->Info;
    EXPECT_EQ(ticket.ItemKeyString, kGift);
    EXPECT_EQ(reward.SquadIndex, 1u);
}

}  // namespace
}  // namespace corvane::test
