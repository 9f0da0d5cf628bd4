// The whole client against the local server, with the battle link cut in mid-battle: the client offers to reach
// the server again, takes the battle up where the server left it, shows the field as the server has it (HP, cells and
// buffs), plays it to the stage clear, and the account is rewarded once.
#include <mutex>

#include "client/app/event_manager.h"
#include "client/net/model/battle_packets.h"
#include "served_client.h"
#include "shown_field.h"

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

// What the client shows as the server's resynchronisation ends, before anything further is played.
struct SyncWatch : Entity {
    void OnSyncEnd(const S2C_SYNC_END_NTF&) {
        ++syncs;
        shown = Shown();
        buffs = WornAsShown();
    }
    int syncs = 0;
    Field shown;
    Worn buffs;
};

TEST_F(LinkCut, ACutInMidRoundLeavesTheClientShowingTheFieldAsTheServerHasIt) {
    std::mutex mutex;
    Field handedOver;
    Worn wornThen;
    _server.Battles().WatchRounds([&](const Battle& battle) {
        const std::scoped_lock lock(mutex);
        handedOver = Decided(battle);
        wornThen = WornOnTheField(battle);
    });
    ASSERT_TRUE(Play(fmt::format("{}\nrun 3", kIntoAutoBattle))) << Failure();

    // The line goes as the next action's play-back is on its way: its blows are decided and never shown, and the
    // rest of the round is not played on the client at all.
    SyncWatch watch;
    EventManager::BattleStartListening(&watch, &SyncWatch::OnSyncEnd);
    _battleGate.Arm(S2C::S2C_ATTACK_TARGET, Fault::Gone);
    const bool lost = Play(kLinkLost.actions);
    _battleGate.Mend();
    bool backIn = lost && Play(kLinkLost.then);
    for (int step = 0; backIn && watch.syncs == 0 && step < 40; ++step) backIn = Play("run 0.25");
    EventManager::BattleStopListening(&watch, &SyncWatch::OnSyncEnd);
    ASSERT_TRUE(backIn) << Failure() << "\n" << _driver->Tree();

    ASSERT_EQ(watch.syncs, 1);
    const std::scoped_lock lock(mutex);
    EXPECT_EQ(Describe(watch.shown), Describe(handedOver));
    EXPECT_EQ(Describe(watch.buffs), Describe(wornThen));
    EXPECT_FALSE(wornThen.empty()) << "the crew's passives at least";
}

}  // namespace
}  // namespace corvane
