// The squad screens' own rules: where a skill pattern falls on the grid, what the picker refuses, which cell it
// fills and whether the pick leads, and how long a friend's squad stays locked.
#include <map>

#include <gtest/gtest.h>

#include "client/squad/formation_set.h"
#include "client/squad/squad_rules.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/webapi/model/records.h"

namespace corvane {
namespace {

// Positions count from 1, row by row on a grid three cells wide. The 1.0 is the same for each
// cell, as only the cells are compared.
std::vector<TargetGridData> Pattern(std::vector<int> positions) {
    std::vector<TargetGridData> pattern;
    for (const int pos : positions) pattern.push_back({pos, 1.0});
    return pattern;
}

TEST(PlacePattern, PutsTheReferenceCellOnTheCentreAndDropsWhatFallsOff) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        // centreSlot counts from 1 like the positions; standardPoint and the resulting cells count
        // from 0. In the corner case the reference, row 1 column 1, moves to row 0 column 0, one
        // up and one left: positions 5, 6 and 8 land on 0, 1 and 3, while 2 and 4 leave the grid.
        int centreSlot, standardPoint;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {"a cross on the middle", {2, 4, 5, 6, 8}, 5, 4, {1, 3, 4, 5, 7}},
        {"a cross in a corner keeps what stays on the grid", {2, 4, 5, 6, 8}, 1, 4, {0, 1, 3}},
        {"a lane whose reference is its first cell", {4, 5, 6}, 4, 3, {3, 4, 5}},
        {"the same lane started at the row's end runs off it", {4, 5, 6}, 6, 3, {5}},
        {"a lane referenced on its last cell", {4, 5, 6}, 9, 5, {6, 7, 8}},
        {"a pattern that leaves its centre out", {1, 3}, 5, 4, {0, 2}},
    };
    for (const Case& c : cases) {
        // Rows and columns have to be checked apart: a flat shift of +2 would carry the lane at
        // slot 6 to 5, 6 and 7, over into the next row.
        EXPECT_EQ(PlacePattern(Pattern(c.positions), c.centreSlot, c.standardPoint), c.cells) << c.what;
    }
}

TEST(IsBuffPossible, NeedsTheBodyTheClassAndTheRoleEachAmongTheBuffs) {
    Table_BuffEffect_Client buff;
    buff.ApplyActorBodyType = {0};
    buff.ApplyActorClassType = {0, 1, 2};
    buff.ApplyActorRoleType = {0, 2};
    Table_PC pc;
    pc.ActorBodyType = 0;
    pc.ActorClassType = 1;
    pc.RoleType = 2;
    EXPECT_TRUE(IsBuffPossible(pc, buff));
    pc.RoleType = 1;
    EXPECT_FALSE(IsBuffPossible(pc, buff)) << "a striker";
    // The role returns to a listed one, so the body type alone refuses the buff.
    pc.RoleType = 0;
    pc.ActorBodyType = 1;
    EXPECT_FALSE(IsBuffPossible(pc, buff)) << "a robot";
}

// Squad `cells` of ids, each id's kind given by the table below; 0 is an empty cell.
Shared<SquadInfo> Squad(uint8_t index, std::vector<uint64_t> cells, uint64_t leader = 0) {
    auto squad = MakeShared<SquadInfo>();
    squad->SquadIndex = index;
    squad->LeaderPCID = leader;
    // Pads a short list with zeros, so a squad has nine cells however few ids are given.
    cells.resize(9);
    for (const uint64_t id : cells) squad->SquadSlotList.push_back(MakeShared<SquadSlotInfo>(id));
    return squad;
}

const std::map<uint64_t, std::string> kKinds{
    {1, "Char_Rook_N"}, {2, "Char_Pipit_N"}, {3, "Char_Rook_N"}, {4, "Char_Tern_N"}, {5, "Char_Pipit_N"}};
// An id outside the table, 0 included, has an empty kind; looking first keeps at() from throwing.
const KindOf kKindOf = [](uint64_t id) { return kKinds.contains(id) ? kKinds.at(id) : std::string(); };

TEST(PickerRules, RefuseASecondOfAKindInEitherSquad) {
    const Shared<SquadInfo> current = Squad(1, {1, 2});
    EXPECT_TRUE(IsCurrentSquadDoubleMember(*current, 3, 0, kKindOf)) << "a second Rook into a free cell";
    EXPECT_FALSE(IsCurrentSquadDoubleMember(*current, 3, 1, kKindOf)) << "a Rook in place of the Rook";
    // Only the replaced member leaves the comparison: with Pipit 2 gone, Rook 1 would still stand
    // beside Rook 3.
    EXPECT_TRUE(IsCurrentSquadDoubleMember(*current, 3, 2, kKindOf)) << "a Rook in place of the Pipit";
    EXPECT_FALSE(IsCurrentSquadDoubleMember(*current, 4, 0, kKindOf));
    EXPECT_FALSE(IsCurrentSquadDoubleMember(*current, 1, 0, kKindOf)) << "the Rook already there is itself";

    // Tern leaves squad 2, where Pipit 5 stands, and Pipit 2 would take its place there.
    const Shared<SquadInfo> other = Squad(2, {4, 5});
    // The ids are the member leaving and the one coming in its place.
    EXPECT_TRUE(IsOtherSquadDoubleMember(*other, 4, 2, kKindOf));
    EXPECT_FALSE(IsOtherSquadDoubleMember(*other, 4, 1, kKindOf));
    EXPECT_FALSE(IsOtherSquadDoubleMember(*other, 4, 0, kKindOf)) << "nobody goes back";
}

TEST(PickerRules, FillTheChosenCellOrTheFirstFreeOneAndLeadAnEmptySquad) {
    const Shared<SquadInfo> squad = Squad(1, {0, 1, 0, 2}, 1);
    // 255 means no cell was chosen, so the first free one is taken. A chosen cell is kept even
    // when occupied, as 3 is by member 2.
    EXPECT_EQ(PickTargetSlot(*squad, 255), 0);
    EXPECT_EQ(PickTargetSlot(*squad, 3), 3);
    // With no cell chosen and none free, the answer is -1.
    EXPECT_EQ(PickTargetSlot(*Squad(1, {1, 2, 3, 4, 5, 6, 7, 8, 9}), 255), -1);

    EXPECT_EQ(PickLeaderFlag(*Squad(3, {}), 4, false), 1) << "the first member leads";
    EXPECT_EQ(PickLeaderFlag(*squad, 0, true), 0) << "a free cell";
    EXPECT_EQ(PickLeaderFlag(*squad, 3, false), 0) << "a replacement from no squad";
    // From another squad in place of the only member beside the leader: the newcomer leads.
    EXPECT_EQ(PickLeaderFlag(*squad, 3, true), 1);
    // Replacing 2 leaves 4 beside leader 1, so the lead does not change.
    EXPECT_EQ(PickLeaderFlag(*Squad(1, {4, 1, 0, 2}, 1), 3, true), 0) << "another member is left";
}

TEST(FriendSquadLock, LastsADayFromTheUseBothEndsIncluded) {
    // The times are unsigned, so this has to exceed the lock's length for the steps back not to
    // wrap.
    const uint64_t now = 1'000'000;
    EXPECT_TRUE(IsFriendSquadLocked(now, now));
    EXPECT_TRUE(IsFriendSquadLocked(now - 100, now));
    EXPECT_TRUE(IsFriendSquadLocked(now - kFriendSquadLockSeconds, now));
    EXPECT_FALSE(IsFriendSquadLocked(now - kFriendSquadLockSeconds - 1, now));
    EXPECT_FALSE(IsFriendSquadLocked(now + 5, now)) << "a use in the future";
}

}  // namespace
}  // namespace corvane
