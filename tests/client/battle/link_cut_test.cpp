// The whole client against the local server, with the battle link cut in mid-battle: the client offers to reach
// the server again, takes the battle up where the server left it, plays it to the stage clear, and the account is
// rewarded once.
#include "client/app/event_manager.h"
#include "client/net/model/battle_packets.h"
#include "served_client.h"

namespace corvane {
namespace {

// What the client heard of the stage's end, as the battle server told it.
struct ClearWatch : Entity {
    void OnClear(const S2C_STAGE_CLEAR& clear) {
        ++clears;
        metal = clear.StageClearRewardInfo->Metal;
        power = clear.StageClearRewardInfo->Power;
    }
    int clears = 0;
    uint32_t metal = 0;
    uint32_t power = 0;
};

class LinkCut : public ServedClient {};

TEST_F(LinkCut, TheClientReconnectsFinishesTheBattleAndTheRewardIsGrantedOnce) {
    ASSERT_TRUE(Play(fmt::format("{}\nrun 5", kIntoAutoBattle))) << Failure();

    ClearWatch watch;
    EventManager::BattleStartListening(&watch, &ClearWatch::OnClear);
    const Stored before = Account();
    _battleGate.CutLines();
    const bool backIn = Play(kLinkLost.actions) && PlayBackInToTheEnd();
    EventManager::BattleStopListening(&watch, &ClearWatch::OnClear);
    ASSERT_TRUE(backIn) << Failure() << "\n" << _driver->Tree();

    ASSERT_EQ(watch.clears, 1);
    EXPECT_GT(watch.metal, 0u);
    const Stored after = Account();
    EXPECT_EQ(after.money.Metal, before.money.Metal + watch.metal);
    EXPECT_EQ(after.money.Power, before.money.Power + watch.power);
    EXPECT_EQ(after.clears, before.clears + 1);
}

}  // namespace
}  // namespace corvane
