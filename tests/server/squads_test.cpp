// The placement rules of the squad grids: trades between squads, replacements, the leader a squad always keeps, and
// what the server refuses.
#include "server_fixture.h"

namespace corvane::test {
namespace {

// Six characters, two of each kind: Pc(0) and Pc(1) stand in cells 3 and 4 of squad 1, Pc(0) leading.
struct Squads : ::testing::Test {
    // Squad moves are sent to a live local server as the client sends them, and the squad list is
    // then asked for again to see what the server kept. Six characters give two of each kind,
    // which leaves spares for trades, replacements and a clash of kinds. The members below are
    // built in the order they are written, and each needs the one before it: server, player,
    // login, then the character list that the tests take their ids from.
    ServerHarness harness{6};
    Player player{harness, "squads"};
    LoginResult login = player.LogIn();
    Records<PCInfo> characters = player.Send<C2W_PC2S_LIST>(1, 0, 20).Result;

    uint64_t Pc(size_t i) const { return characters.at(i)->PCId; }
    Records<SquadInfo> List() { return player.Send<C2W_SQUAD_LIST>().Result; }
    // Squads are numbered from 1 and the list from 0. This holds only while the list comes in
    // number order, which the first test checks.
    Shared<SquadInfo> Squad(int index) { return List().at(index - 1); }
    // Cells count from 0, and an empty one gives 0. Each call asks the server for the list again,
    // so it shows the present state and not an earlier reply.
    uint64_t At(int squad, int cell) { return Squad(squad)->SquadSlotList.at(cell)->PCId; }
};

TEST_F(Squads, TheListComesInNumberOrderWithNineCellsEach) {
    const Records<SquadInfo> squads = List();
    ASSERT_FALSE(squads.empty());
    for (size_t i = 0; i < squads.size(); ++i) {
        EXPECT_EQ(squads[i]->SquadIndex, i + 1);
        EXPECT_EQ(squads[i]->SquadSlotList.size(), 9u);
    }
    EXPECT_EQ(squads[0]->LeaderPCID, Pc(0));
}

TEST_F(Squads, AMemberOfAnotherSquadTradesPlacesWithTheOneItDisplaces) {
    // Puts Pc(2) alone into squad 2, where it leads, so that the move below takes both a member
    // and a leader away.
    ASSERT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(2), 2, 0, 0).ErrorCode, 0);
    const auto traded = player.Send<C2W_SET_PC_TO_SQUAD>(Pc(2), 1, 4, 0);
    ASSERT_EQ(traded.ErrorCode, 0);
    // The order is fixed: the squad that was joined comes first, the one that was left second.
    ASSERT_EQ(traded.UpdateSquadInfo.size(), 2u) << "the squad joined and the squad left, both whole";
    EXPECT_EQ(traded.UpdateSquadInfo[0]->SquadSlotList[4]->PCId, Pc(2));
    EXPECT_EQ(traded.UpdateSquadInfo[1]->SquadIndex, 2);
    EXPECT_EQ(traded.UpdateSquadInfo[1]->SquadSlotList[0]->PCId, Pc(1)) << "the displaced one takes the cell left";
    EXPECT_EQ(traded.UpdateSquadInfo[1]->SquadSlotList.size(), 9u);
    EXPECT_EQ(traded.UpdateSquadInfo[1]->LeaderPCID, Pc(1)) << "its leader went, so its one member leads";
    EXPECT_EQ(At(1, 4), Pc(2));
    EXPECT_EQ(At(2, 0), Pc(1));
}

TEST_F(Squads, ACharacterFromNoSquadReplacesAndTheLeaderIsKept) {
    // Pc(5) is of the third kind and Pc(1), who stays, of the second, so the rule against two of
    // one kind does not get in the way.
    const auto replaced = player.Send<C2W_SET_PC_TO_SQUAD>(Pc(5), 1, 3, 0);
    ASSERT_EQ(replaced.ErrorCode, 0);
    ASSERT_EQ(replaced.UpdateSquadInfo.size(), 1u);
    EXPECT_EQ(replaced.UpdateSquadInfo[0]->SquadSlotList[3]->PCId, Pc(5));
    EXPECT_EQ(replaced.UpdateSquadInfo[0]->LeaderPCID, Pc(5)) << "the leader left the grid; the first member leads";
    EXPECT_EQ(player.Send<C2W_SQUAD_LIST>().Result.at(0)->SquadSlotList[3]->PCId, Pc(5));
    // Pc(0) had to leave altogether: with no cell given up in exchange, it may not turn up in any
    // squad.
    for (const Shared<SquadInfo>& squad : List()) {
        for (const Shared<SquadSlotInfo>& cell : squad->SquadSlotList) EXPECT_NE(cell->PCId, Pc(0));
    }
}

TEST_F(Squads, AnEmptySquadTakesItsFirstMemberAsLeaderAndTheOwnCellIsAccepted) {
    // Cell 8 is the last of the nine, so this also covers the upper end of the grid.
    const auto first = player.Send<C2W_SET_PC_TO_SQUAD>(Pc(2), 3, 8, 0);
    ASSERT_EQ(first.ErrorCode, 0);
    EXPECT_EQ(first.UpdateSquadInfo[0]->LeaderPCID, Pc(2));
    const auto again = player.Send<C2W_SET_PC_TO_SQUAD>(Pc(2), 3, 8, 0);
    EXPECT_EQ(again.ErrorCode, 0) << "the move marker of the member's own cell";
    EXPECT_EQ(At(3, 8), Pc(2));
    // Unlike a replacement, a move inside the squad keeps the leader, and the old cell 3 must be
    // empty afterwards.
    ASSERT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(0), 1, 0, 0).ErrorCode, 0) << "a move within the squad";
    EXPECT_EQ(Squad(1)->LeaderPCID, Pc(0));
    EXPECT_EQ(At(1, 0), Pc(0));
    EXPECT_EQ(At(1, 3), 0u);
}

TEST_F(Squads, RefusalsChangeNothing) {
    // The kinds repeat after three characters, so Pc(3) is of the same kind as Pc(0), who already
    // stands in squad 1. The free cell 0 shows that the kind alone is the reason.
    EXPECT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(3), 1, 0, 0).ErrorCode, 103) << "a second of one kind";
    EXPECT_EQ(At(1, 0), 0u);
    EXPECT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(2), 1, 9, 0).ErrorCode, 100) << "no cell 9";
    EXPECT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(2), 9, 0, 0).ErrorCode, 101) << "no squad 9";
    EXPECT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(987654, 1, 0, 0).ErrorCode, 101) << "not the account's";

    // The exploration asks for a stage already won, so the clear must be recorded before squad 1
    // can be sent away.
    GiveClear(harness, player.Wid());
    ASSERT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 0);
    // Cell 0 is empty and no member shares the kind of Pc(2), so only the squad's absence can
    // refuse this move.
    EXPECT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(2), 1, 0, 0).ErrorCode, 103) << "into a squad away";
    EXPECT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(0), 2, 0, 0).ErrorCode, 103) << "out of a squad away";
    EXPECT_EQ(player.Send<C2W_UNSET_PC_TO_SQUAD>(Pc(0), 1, 3).ErrorCode, 103);
    // The three refusals must leave both ends as they were: Pc(0) still in its cell, and squad 2
    // without a new member.
    EXPECT_EQ(At(1, 3), Pc(0));
    EXPECT_EQ(At(2, 0), 0u);
}

TEST_F(Squads, RemovingTheLeaderAfterNamingTheNextLeavesTheNextLeading) {
    // With the lead handed over first, Pc(0) is an ordinary member when it is removed, and the
    // choice of Pc(1) must stand.
    ASSERT_EQ(player.Send<C2W_SET_LEADER>(1, Pc(1)).ErrorCode, 0);
    ASSERT_EQ(player.Send<C2W_UNSET_PC_TO_SQUAD>(Pc(0), 1, 3).ErrorCode, 0);
    EXPECT_EQ(Squad(1)->LeaderPCID, Pc(1));
    EXPECT_EQ(At(1, 3), 0u);
}

}  // namespace
}  // namespace corvane::test

namespace corvane::test {
namespace {

TEST_F(Squads, TheStandInFriendsLendSquadsOfCharactersThatTheTablesHold) {
    const auto first = player.Send<C2W_FRIEND_LIST>(1, 0, 50);
    ASSERT_EQ(first.ErrorCode, 0);
    ASSERT_EQ(first.FriendList.size(), 3u);
    // A second copy of the fixture's tables, built for six characters as the server's were, in
    // which the keys from the reply are looked up.
    const Shared<CorvaneTable> tables = MakeFixtureStore(6);
    for (const Shared<FriendInfo>& friendInfo : first.FriendList) {
        SCOPED_TRACE(friendInfo->NickName);
        EXPECT_FALSE(friendInfo->NickName.empty());
        EXPECT_TRUE(tables->_TableManager._Table_PC.Find(friendInfo->MasterPCKeyString));
        EXPECT_GE(friendInfo->SquadIndex, 1);
        EXPECT_GT(friendInfo->BattlePower, 0u);
        EXPECT_EQ(friendInfo->LastUseTime, 0u) << "nobody has borrowed it";
        ASSERT_FALSE(friendInfo->SquadInPCList.empty());
        for (const Shared<PCSimpleInfo>& member : friendInfo->SquadInPCList) {
            EXPECT_NE(member->PCId, 0u);
            EXPECT_TRUE(tables->_TableManager._Table_PC.Find(member->Index));
            EXPECT_GE(member->Grade, 2);
        }
    }
    // Asking for what follows the last friend gives an empty page, so the three make up the whole
    // list and a client that pages on comes to an end.
    EXPECT_TRUE(player.Send<C2W_FRIEND_LIST>(0, first.FriendList.back()->WID, 50).FriendList.empty());
}

}  // namespace
}  // namespace corvane::test
