// The endless war's climb on a ladder of three floors over two monthly periods: only a higher floor, more waves or
// the clear of the same floor raise it, a new period starts at the foot, and a floor opens once the one below it is
// cleared, while a period runs.
#include <gtest/gtest.h>

#include "client/tables/model/mode_rows.h"
#include "client/tables/model/table_store.h"
#include "server/sortie_stages.h"

namespace corvane::test {
namespace {

struct Climbs : ::testing::Test {
    Climbs() {
        CorvaneTable store;
        for (const char* key : {"F1", "F2", "F3"}) {
            Table_MapStageEW floor;
            floor.Key = key;
            store._TableManager._Table_MapStageEW.Add(MakeShared<Table_MapStageEW>(floor));
        }
        for (const auto& [key, start, end] : {std::tuple{"P1", "2030-01-01 00:00:00", "2030-01-31 23:59:59"},
                                              std::tuple{"P2", "2030-02-01 00:00:00", "2030-02-27 23:59:59"}}) {
            store._TableManager._Table_EWRewardDay.Add(
                MakeShared<Table_EWRewardDay>(Table_EWRewardDay{key, start, end}));
        }
        tables.LoadStore(store.Encode());
    }

    struct Standing {
        std::string floor;
        int32_t waves;
        uint8_t cleared;
        bool operator==(const Standing&) const = default;
    };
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
    EXPECT_FALSE(IsFloorOpen(climb, tables, february, "F2")) << "the climb of the last period is over";
    EXPECT_FALSE(IsFloorOpen(climb, tables, DateTime::FromCalendar(2030, 3, 10), "F1")) << "no period runs";
    const EternityStageClearInfoResult standing = EndlessWarStanding(climb, tables, january);
    EXPECT_EQ(standing.EternityStageDivisionKey, "P1");
    EXPECT_EQ(standing.LastEternityStageKey, "F1");
    EXPECT_EQ(standing.IsClear, 1);
    EXPECT_EQ(standing.IsClose, 0);
}

}  // namespace
}  // namespace corvane::test
