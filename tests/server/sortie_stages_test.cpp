// The endless war's climb on a ladder of three floors over two monthly periods: only a higher floor, more waves or
// the clear of the same floor raise it, a new period starts at the foot, a floor opens once the one below it is
// cleared, while a period runs, and a period that is over pays its highest floor's wave reward once.
#include <gtest/gtest.h>

#include "client/tables/model/item_rows.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/item_records.h"
#include "platform/base/files.h"
#include "server/sortie_stages.h"
#include "server/turn.h"

namespace corvane::test {
namespace {

// The climb's rules are called directly here, without a server, on tables built in memory with
// three floors and two periods. Most checks pass one climb record through a series of fights and
// read its floor, waves and clear flag after each. The current time is an argument, so a test
// moves between periods by passing another date. The last test also settles the pay into an
// account through a Turn, with a database in a temporary folder.
struct Climbs : ::testing::Test {
    Climbs() {
        CorvaneTable store;
        int base = 0;
        for (const char* key : {"F1", "F2", "F3"}) {
            Table_MapStageEW floor;
            floor.Key = key;
            // The assignment also advances the base, so the floors pay 10, 20 and 30, with 5 more
            // for each wave.
            floor.EWWaveReward = base += 10;
            floor.EWWaveRewardR = 5;
            // The top floor pays in an item that the tables lack.
            floor.Reward_Consumable = base < 30 ? "Record" : "Lost";
            store._TableManager._Table_MapStageEW.Add(MakeShared<Table_MapStageEW>(floor));
        }
        Table_ItemConsumable record;
        record.Key = "Record";
        store._TableManager._Table_ItemConsumable.Add(MakeShared<Table_ItemConsumable>(record));
        // The periods leave no gap between them, but nothing follows the end of February 27, so a
        // date in March lies in no period.
        for (const auto& [key, start, end] : {std::tuple{"P1", "2030-01-01 00:00:00", "2030-01-31 23:59:59"},
                                              std::tuple{"P2", "2030-02-01 00:00:00", "2030-02-27 23:59:59"}}) {
            store._TableManager._Table_EWRewardDay.Add(
                MakeShared<Table_EWRewardDay>(Table_EWRewardDay{key, start, end}));
        }
        // The rows go through the encoded form, so the rules see tables loaded the way a stored
        // file would be.
        tables.LoadStore(store.Encode());
    }

    // The part of a climb that a fight can change within one period; the defaulted comparison lets
    // a test check all three values at once.
    struct Standing {
        std::string floor;
        int32_t waves;
        uint8_t cleared;
        bool operator==(const Standing&) const = default;
    };
    // Records the fight in the fixture's own climb, which lasts for the whole test, so each call
    // builds on those before it.
    Standing Fight(std::string_view floor, int32_t waves, bool cleared, DateTime when) {
        RecordClimb(climb, tables, when, floor, waves, cleared);
        return {climb.LastStageKey, climb.LastWave, climb.IsClear};
    }

    const DateTime january = DateTime::FromCalendar(2030, 1, 10);
    const DateTime february = DateTime::FromCalendar(2030, 2, 10);
    GameTables tables;
    EndlessWarClimb climb;
};

TEST_F(Climbs, OnlyAFurtherBattleRaisesTheClimb) {
    struct Case {
        const char* floor;
        int32_t waves;
        bool cleared;
        Standing after;
    };
    // The order matters, as each row expects the standing left by the rows above it. A refused row
    // therefore repeats the previous standing, and an unknown floor changes nothing even when
    // cleared.
    for (const Case& step : {
             Case{"F1", 2, false, {"F1", 2, 0}},
             Case{"F1", 1, false, {"F1", 2, 0}},  // fewer waves on the same floor
             Case{"F1", 4, true, {"F1", 4, 1}},
             Case{"F1", 1, false, {"F1", 4, 1}},  // a replay of a cleared floor
             Case{"F2", 1, false, {"F2", 1, 0}},  // a higher floor starts its own count
             Case{"F1", 4, true, {"F2", 1, 0}},   // a lower floor, even cleared
             Case{"Nowhere", 9, true, {"F2", 1, 0}},
         }) {
        EXPECT_EQ(Fight(step.floor, step.waves, step.cleared, january), step.after) << step.floor << " " << step.waves;
    }
    // In January this fight would be ignored, since the climb stands on F2; it counts only because
    // February belongs to P2.
    EXPECT_EQ(Fight("F1", 1, false, february), (Standing{"F1", 1, 0})) << "a new period starts at the foot";
    EXPECT_EQ(climb.PeriodKey, "P2");
}

TEST_F(Climbs, AFloorOpensOnceTheOneBelowIsClearedWhileAPeriodRuns) {
    EXPECT_TRUE(IsFloorOpen(climb, tables, january, "F1"));
    EXPECT_FALSE(IsFloorOpen(climb, tables, january, "F2"));
    Fight("F1", 3, false, january);
    EXPECT_FALSE(IsFloorOpen(climb, tables, january, "F2")) << "waves alone open nothing";
    Fight("F1", 4, true, january);
    EXPECT_TRUE(IsFloorOpen(climb, tables, january, "F2"));
    EXPECT_TRUE(IsFloorOpen(climb, tables, january, "F1")) << "a cleared floor may be fought again";
    EXPECT_FALSE(IsFloorOpen(climb, tables, january, "F3"));
    // The climb still holds the clear of F1, but that clear belongs to P1 and opens nothing in P2.
    EXPECT_FALSE(IsFloorOpen(climb, tables, february, "F2")) << "the climb of the last period is over";
    // Even the lowest floor, which needs no earlier clear, is shut outside a period.
    EXPECT_FALSE(IsFloorOpen(climb, tables, DateTime::FromCalendar(2030, 3, 10), "F1")) << "no period runs";
    const EternityStageClearInfoResult standing = EndlessWarStanding(climb, tables, january);
    EXPECT_EQ(standing.EternityStageDivisionKey, "P1");
    EXPECT_EQ(standing.LastEternityStageKey, "F1");
    EXPECT_EQ(standing.IsClear, 1);
    EXPECT_EQ(standing.IsClose, 0);
}

TEST_F(Climbs, APeriodThatIsOverPaysItsHighestFloorsWaveRewardOnce) {
    EXPECT_EQ(EndedPeriodPay(climb, tables, february), std::nullopt) << "no climb, no pay";
    Fight("F1", 4, true, january);
    Fight("F2", 3, false, january);
    EXPECT_EQ(EndedPeriodPay(climb, tables, january), std::nullopt) << "the period still runs";
    // F2 pays 20 and its three waves 5 each, 35 in all. The cleared F1 below it adds nothing.
    const PeriodPay earned{"Record", 20 + 5 * 3};
    // The closing second itself already counts as over, so the end of a period is exclusive.
    EXPECT_EQ(EndedPeriodPay(climb, tables, DateTime::FromCalendar(2030, 1, 31, 23, 59, 59)), earned) << "its end";
    EXPECT_EQ(EndedPeriodPay(climb, tables, february), earned);
    // F3 is now the highest floor and pays in "Lost", which has no item row, so there is no pay at
    // all and no fall back to F2.
    Fight("F3", 2, false, january);
    EXPECT_EQ(EndedPeriodPay(climb, tables, february), std::nullopt) << "the floor's item is missing";

    // Declared before the store, so that the folder is removed only after the database in it has
    // been closed.
    TemporaryFolder folder;
    AccountStore accounts(folder / "accounts.db");
    Random random(1);
    Account account;
    // This climb belongs to the account and is set by hand, apart from the fixture's climb, which
    // has already reached F3.
    account.EndlessWar = EndlessWarClimb{"P1", "F2", 3, 0};
    const Turn inJanuary{account, accounts, tables, january, random};
    EXPECT_TRUE(SettleEndedPeriod(inJanuary).empty());
    EXPECT_EQ(account.EndlessWar.LastStageKey, "F2") << "a running climb is kept";
    // The turn works on the account itself, so the pay and the emptied climb can be read from it
    // afterwards.
    const Turn inFebruary{account, accounts, tables, february, random};
    const Records<UpdateItemInfo> paid = SettleEndedPeriod(inFebruary);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.front()->Info->ItemKeyString, "Record");
    ASSERT_NE(account.FindStack("Record"), nullptr);
    EXPECT_EQ(account.FindStack("Record")->StackCount, 35);
    EXPECT_TRUE(account.EndlessWar.PeriodKey.empty()) << "the next period starts at the foot";
    // Settling clears the period's key, and with no period on record a second call finds nothing
    // to pay.
    EXPECT_TRUE(SettleEndedPeriod(inFebruary).empty()) << "paid once";
    EXPECT_EQ(account.FindStack("Record")->StackCount, 35);
}

}  // namespace
}  // namespace corvane::test
