// A guest walks the login road over real loopback sockets: server list, version, login, terms and the whole chain.
#include <algorithm>

#include "server_fixture.h"

namespace corvane::test {
namespace {

// Sends a paged request again after each full page, as the title does, and gathers every page.
template <class Request, class Entries, class Key>
auto AllPages(Player& player, int pageSize, Entries entries, Key key) {
    // The element type is whatever the callback returns, stripped of const and reference, so each
    // page is a copy that survives when the reply is overwritten by the next one.
    std::vector<std::remove_cvref_t<decltype(entries(std::declval<ResultOf<Request>&>()))>> pages;
    // The first request carries flag 1 and key 0; each later one carries flag 0 and the key of the
    // last entry received.
    auto reply = player.Send<Request>(1, 0, pageSize);
    while (true) {
        // An ASSERT cannot stand here, since it returns void and this function returns the pages.
        // An error reply is therefore recorded as a failure and the loop carries on with its
        // entries.
        EXPECT_EQ(reply.ErrorCode, 0);
        pages.push_back(entries(reply));
        // Only a page of another size ends the walk, because a full one cannot tell whether more
        // follows. With 20 entries and a page size of 20, a second, empty page is fetched and
        // kept. The page size must be above 0, or the next line would take the last entry of an
        // empty page.
        if (static_cast<int>(pages.back().size()) != pageSize) return pages;
        reply = player.Send<Request>(0, key(pages.back().back()), pageSize);
    }
}

// The order of the requests is part of the test: each reply's sequence is measured against the
// reply before it, so a request added, dropped or left uncounted breaks the steps after it.
TEST(LoginRoad, AGuestWalksFromTheServerListToTheEndOfTheChain) {
    ServerHarness harness;
    const auto list = ReadReply<C2W_GET_SERVER_LIST>(
        harness.Post("/serverlist", WriteRequest(MakeRequest<C2W_GET_SERVER_LIST>(1, "1.0", "LIVE", 0, "device-a"))));
    ASSERT_EQ(list.ErrorCode, 0);
    // This must be an ASSERT, as the lines below index the first entry.
    ASSERT_EQ(list.Result.size(), 1u);
    EXPECT_EQ(list.Result[0]->LoginServerIP, "127.0.0.1");
    // Ports are compared with what the running server reports, so the test does not depend on
    // fixed port numbers.
    EXPECT_EQ(list.Result[0]->LoginServerPort, std::to_string(harness.server->HttpPort()));
    EXPECT_EQ(list.Result[0]->ChatServerPort, std::to_string(harness.server->ChatPort()));

    Player player(harness, "device-a");
    const LoginResult login = player.LogIn();
    EXPECT_EQ(login.TutorialSqIndex, 2000u);
    EXPECT_EQ(login.Result->AcceptTerms, 0);
    EXPECT_EQ(login.ChatServerPort, std::to_string(harness.server->ChatPort()));
    EXPECT_EQ(login.BGKeyList, std::vector<std::string>{kBackground});
    int32_t sequence = login.Sequence;
    // Checks that a reply's sequence is 3 past the last one, then takes over the reply's own
    // value, so one wrong step fails once and the following steps are measured from there.
    // ErrorCode is not looked at here.
    const auto next = [&](int32_t replySequence) {
        EXPECT_EQ(replySequence, sequence + 3);
        sequence = replySequence;
    };
    next(player.Send<C2W_ACCEPT_TERMS>().Sequence);

    const auto characters = player.Send<C2W_PC2S_LIST>(1, 0, 20);
    next(characters.Sequence);
    ASSERT_EQ(characters.Result.size(), 3u);
    EXPECT_EQ(characters.MaxHavePCSlot, 100u);
    EXPECT_EQ(characters.FavorPCList.size(), 2u) << "robots take no favour touches";
    EXPECT_EQ(characters.Result[0]->MaxHP, 500);
    EXPECT_EQ(characters.Result[0]->HP, 500);
    std::vector<std::string> skills;
    for (const auto& skill : characters.Result[0]->HaveSkillList) skills.push_back(skill->SkillKeyString);
    EXPECT_EQ(skills, (std::vector<std::string>{"Skill_Strike", "Skill_Guard"})) << "in the group's order";

    const auto money = player.Send<C2W_CURRENCY_INFO>();
    next(money.Sequence);
    EXPECT_EQ(std::tuple(money.Metal, money.Nutrient, money.Power), std::tuple(1000u, 800u, 600u));
    next(player.Send<C2W_STAGECLEAR_LIST>(1, 0, 20).Sequence);

    const auto squads = player.Send<C2W_SQUAD_LIST>();
    next(squads.Sequence);
    ASSERT_EQ(squads.Result.size(), 5u);
    // Squads are numbered from 1 while the list starts at 0: entry 0 has SquadIndex 1 and entry 4
    // has 5.
    for (size_t i = 0; i < squads.Result.size(); ++i) {
        EXPECT_EQ(squads.Result[i]->SquadIndex, i + 1);
        EXPECT_EQ(squads.Result[i]->SquadSlotList.size(), 9u);
    }
    const SquadInfo& first = *squads.Result[0];
    // The two start characters stand at positions 3 and 4 of the nine slots. The squad's leader is
    // the first of them, while the account's master character, checked below, is the second, so
    // the two roles must not be mixed up.
    EXPECT_EQ(first.SquadSlotList[3]->PCId, characters.Result[0]->PCId);
    EXPECT_EQ(first.SquadSlotList[4]->PCId, characters.Result[1]->PCId);
    EXPECT_EQ(first.LeaderPCID, characters.Result[0]->PCId);
    EXPECT_EQ(login.Result->MasterPCID, characters.Result[1]->PCId);

    next(player.Send<C2W_SET_MASTER_SQUAD>(login.Result->MasterSquadIndex, 1234).Sequence);
    next(player.Send<C2W_EXPLORATION_INGINFO>().Sequence);
    const auto items = player.Send<C2W_INVEN_ITEMLIST>(1, 0, 20);
    next(items.Sequence);
    ASSERT_EQ(items.SlotInfo.size(), 2u);
    EXPECT_EQ(items.SlotInfo[0]->InvenCategory, 0);
    EXPECT_EQ(items.SlotInfo[1]->InvenCategory, 1);
    std::vector<std::string> held;
    for (const auto& item : items.Result) held.push_back(item->ItemKeyString);
    EXPECT_EQ(held, (std::vector<std::string>{kRenameTicket, kRepairKit, kGift, kOutfit}));

    const auto equipmentMakers = player.Send<C2W_EQUIPMAKING_LIST>();
    next(equipmentMakers.Sequence);
    EXPECT_EQ(equipmentMakers.IngInfoList.size(), 8u);
    const auto characterMakers = player.Send<C2W_PCMAKING_LIST>();
    next(characterMakers.Sequence);
    EXPECT_EQ(characterMakers.IngInfoList.size(), 8u) << "each slot once, whatever it makes";
    next(player.Send<C2W_STORY_INGLIST>(1, 0, 20).Sequence);
    next(player.Send<C2W_STORY_SUCCESSLIST>(1, 0, 20).Sequence);
    next(player.Send<C2W_FRIEND_LIST>(1, 0, 50).Sequence);
    next(player.Send<C2W_FRIEND_RECVLIST>(1, 0, 50).Sequence);
    const auto repairs = player.Send<C2W_PCRESTORE_SLOTLIST>();
    next(repairs.Sequence);
    EXPECT_EQ(repairs.SlotList.size(), 4u);
    // The one request whose own field comes between the account's pair.
    for (int questType : {0, 1, 2}) {
        // Exchange takes a finished request, so the token and the WID are put in by hand. Each
        // quest type is a request of its own, and the loop moves the sequence on by 9.
        next(player.Exchange(MakeRequest<C2W_TIMEQUEST_LIST>(player.Token(), questType, player.Wid())).Sequence);
    }
    next(player.Send<C2W_ACHIEVEMENT_COMPLETE_LIST>(1, 0, 50).Sequence);
    next(player.Send<C2W_ACHIEVEMENT_ING_LIST>().Sequence);
    next(player.Send<C2W_RESEARCHQUEST_LIST>().Sequence);
    const auto book = player.Send<C2W_COLLECTION_LIST>(1, 0, 50);
    next(book.Sequence);
    EXPECT_EQ(book.CollectPCKeyString.size(), 3u);
    next(player.Send<C2W_COLLECTION_REWARD_SQLIST>().Sequence);
    const auto research = player.Send<C2W_RESEARCH_LIST>();
    next(research.Sequence);
    ASSERT_EQ(research.ResearchList.size(), 1u);
    EXPECT_EQ(research.ResearchList[0]->ResearchKeyString, "Research_AutoBattle");
    EXPECT_EQ(research.ResearchList[0]->Status, 1);
    const auto shop = player.Send<C2W_SHOP_DATA>("device-a");
    next(shop.Sequence);
    EXPECT_FALSE(shop.ShopData.empty());
    next(player.Send<C2W_EXSHOP_DATA>().Sequence);
    next(player.Send<C2W_MAIL_INFO>().Sequence);
    next(player.Send<C2W_EXSHOP_BUY_INFO>().Sequence);
    const auto last = player.Send<C2W_SHOP_BUY_INFO>();
    next(last.Sequence);
    // The chain's last reply has its error code checked by name, because the sequence check alone
    // would let an error through.
    EXPECT_EQ(last.ErrorCode, 0);
    // The loading screen's extra list.
    EXPECT_EQ(player.Send<C2W_FREESET_LIST>().ErrorCode, 0);
    // The extra list's reply did not go through the sequence check, so its step is added by hand.
    // Without this the attendance reply would seem to be 6 ahead instead of 3.
    sequence += 3;

    // Then the lobby, at the gate address, which is the same server.
    const auto attendance = player.Send<C2W_ATTENDANCE_CHECK>();
    next(attendance.Sequence);
    ASSERT_EQ(attendance.RewardList.size(), 1u);
    EXPECT_EQ(attendance.RewardList[0]->Type, 0);
    EXPECT_EQ(attendance.RewardList[0]->RewardDayCount, 1);
    EXPECT_EQ(attendance.RewardInfo->AddMetal, 30u);
    // The 1000 metal seen earlier plus the 30 of this reward.
    EXPECT_EQ(attendance.RewardInfo->CurrMetal, 1030u);
    EXPECT_EQ(attendance.RewardInfo->CurrNutrient, 800u) << "every bundle carries all six totals";
    ASSERT_EQ(attendance.RewardInfo->ItemRewardList.size(), 1u);
    EXPECT_EQ(attendance.RewardInfo->ItemRewardList[0]->UpdateType, 1);
    EXPECT_EQ(attendance.RewardInfo->ItemRewardList[0]->Info->StackCount, 6);
    // A second check on the same day still answers with an entry, but with a day count of 0 and
    // the metal left at 1030, not 1060. From here on the sequence is no longer followed.
    const auto again = player.Send<C2W_ATTENDANCE_CHECK>();
    EXPECT_EQ(again.RewardList[0]->RewardDayCount, 0) << "one count a day";
    EXPECT_EQ(again.RewardInfo->CurrMetal, 1030u);
    harness.clock.Advance(TimeSpan::FromDays(1));
    // Reading the list on the new day still shows 1: the day is counted by the check on the next
    // line, not by the date changing or by the list being read.
    EXPECT_EQ(player.Send<C2W_ATTENDANCE_LIST>(0).RewardDayCount, 1);
    EXPECT_EQ(player.Send<C2W_ATTENDANCE_CHECK>().RewardList[0]->RewardDayCount, 2);
    // This is 25 days after the first check. The clock therefore has to start in January, late
    // enough for 25 days to reach February and early enough for the second day to be January
    // still.
    harness.clock.Advance(TimeSpan::FromDays(24));
    // The entry is copied out because the reply is a temporary that ends with this statement; at()
    // throws on an empty list instead of reading past it.
    const auto february = player.Send<C2W_ATTENDANCE_CHECK>().RewardList.at(0);
    EXPECT_EQ(std::tuple(february->RewardMonth, february->RewardDayCount), std::tuple(2, 1))
        << "a new month starts again";
}

TEST(LoginRoad, TheQueueLetsTheClientInAfterItsTurnsAndStillCarriesTheList) {
    ServerHarness harness;
    // The gate's options are changed while the server is down, so that the following Start brings
    // it up with them.
    harness.Stop();
    harness.options.gate.queueTurns = 2;
    harness.options.gate.serverCount = 2;
    harness.Start();
    const auto list = ReadReply<C2W_GET_SERVER_LIST>(
        harness.Post("/serverlist", WriteRequest(MakeRequest<C2W_GET_SERVER_LIST>(1, "1.0", "LIVE", 0, "d"))));
    EXPECT_EQ(list.ErrorCode, 29);
    EXPECT_EQ(list.Result.size(), 2u);
    // Each poll repeats the waiting index from the list reply. The polls use up turns, so the two
    // checks below depend on their order: with two turns, the list and the first poll answer 29
    // and the second poll answers 0.
    const auto poll = [&] {
        return ReadReply<C2W_CHECK_WAITING>(
            harness.Post("/check_waiting", WriteRequest(MakeRequest<C2W_CHECK_WAITING>("d", list.WaitingIndex, ""))));
    };
    EXPECT_EQ(poll().ErrorCode, 29);
    EXPECT_EQ(poll().ErrorCode, 0);
}

TEST(LoginRoad, AnOldClientIsToldItIsOutOfDateAndABlockIsExplained) {
    ServerHarness harness;
    const auto version = ReadReply<C2W_CHECK_VERSION>(
        harness.Post("/version", WriteRequest(MakeRequest<C2W_CHECK_VERSION>(396, 1, "d", ""))));
    EXPECT_EQ(version.ErrorCode, 23);
    // This sign-in differs from the guest's further down in its sixth argument, 1 here and 2
    // there.
    const auto google = ReadReply<C2W_LOGIN>(harness.Post(
        "/login", WriteRequest(MakeRequest<C2W_LOGIN>("g-user", "", "code", "KR", 1, 1, "KR", "Desk", "d", ""))));
    EXPECT_EQ(google.ErrorCode, 28) << "only guests sign in here";

    harness.Stop();
    harness.options.gate.block = LoginBlock{3, 1'900'000'000};
    harness.Start();
    const auto blocked = ReadReply<C2W_LOGIN>(
        harness.Post("/login", WriteRequest(MakeRequest<C2W_LOGIN>("d", "", "", "KR", 1, 2, "KR", "Desk", "d", ""))));
    // The code 13 is the refusal itself; the other two values are the block set above, handed back
    // unchanged.
    EXPECT_EQ(std::tuple(blocked.ErrorCode, blocked.BlockType, blocked.BlockEndTime),
              std::tuple(13, 3, 1'900'000'000u));
}

TEST(LoginRoad, PagingGoesOnAfterAnExactlyFullPage) {
    // Both counts give two pages: 20 characters make pages of 20 and 0, and 21 make pages of 20
    // and 1.
    for (const int owned : {20, 21}) {
        ServerHarness harness(owned);
        Player player(harness, "pager");
        player.LogIn();
        const auto pages = AllPages<C2W_PC2S_LIST>(
            player, 20, [](auto& reply) { return reply.Result; }, [](const auto& pc) { return pc->PCId; });
        ASSERT_EQ(pages.size(), 2u) << owned;
        EXPECT_EQ(pages[0].size(), 20u);
        EXPECT_EQ(pages[1].size(), static_cast<size_t>(owned - 20));
        // With 20 characters the second page is empty, so its first entry may be read only in the
        // other case. The strict comparison shows that the entry used as the key is not sent
        // again.
        if (owned == 21) {
            EXPECT_GT(pages[1][0]->PCId, pages[0].back()->PCId);
        }
    }
}

TEST(LoginRoad, TheAccountOutlivesARestart) {
    ServerHarness harness;
    // Kept outside the block, since the first player is gone before the server stops.
    uint64_t wid = 0;
    {
        Player player(harness, "keeper");
        wid = player.LogIn().Result->WID;
        ASSERT_EQ(player.Send<C2W_SET_PROFILE_TEXT>("Still here").ErrorCode, 0);
        ASSERT_EQ(player.Send<C2W_CHANGE_NICKNAME>("Keeper").ErrorCode, 0);
    }
    harness.Stop();
    harness.Start();
    Player again(harness, "keeper");
    const LoginResult login = again.LogIn();
    EXPECT_EQ(login.Result->WID, wid);
    EXPECT_EQ(login.Result->ProfileText, "Still here");
    EXPECT_EQ(login.Result->NickName, "Keeper");
    // One log-in before the restart and one after it, so the count was kept as well.
    EXPECT_EQ(login.Result->LoginCount, 2);
    EXPECT_EQ(again.Send<C2W_PC2S_LIST>(1, 0, 20).Result.size(), 3u) << "no second starter kit";
    Player stranger(harness, "someone-else");
    // Another name gets another WID, which shows that the match above does not come from everyone
    // sharing one account.
    EXPECT_NE(stranger.LogIn().Result->WID, wid);
}

}  // namespace
}  // namespace corvane::test
