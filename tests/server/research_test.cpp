// The research lab and promotion: one research at a time on the server's clock, and the refusals that change nothing.
#include "server/account_store.h"
#include "server/battle/stored_battle_accounts.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// The clock belongs to the harness and not to the server, so a test's time carries on across the
// restarts that Edit makes.
struct Lab : ::testing::Test {
    ServerHarness harness;
    Player player{harness, "lab"};
    LoginResult login = player.LogIn();

    // Accounts change outside the rules while the server is down, as a long play would have left them.
    void Edit(const std::function<void(Account&)>& change) {
        harness.Stop();
        {
            // The inner block closes this store before the server opens the same file again. The
            // account must exist already, which the fixture's login sees to, because the loaded
            // value is used unchecked.
            AccountStore store(harness.options.dataFolder / "accounts.sqlite");
            Account account = *store.Load(player.Wid());
            change(account);
            store.Save(account);
        }
        harness.Start();
        // The new login replaces the token that the player sends with the requests that follow.
        player.LogIn();
    }
    // Adds a stack of its own under a fresh id and merges nothing. Held reads only the first stack
    // of a key, so a test that may still have some must erase them before it calls this.
    static void Hold(Account& account, const char* key, int32_t count) {
        auto item = MakeShared<ItemInfo>();
        item->ItemSN = account.NextId();
        item->ItemKeyString = key;
        item->StackCount = count;
        account.Items.push_back(item);
    }
    int32_t Held(const char* key) {
        for (const Shared<ItemInfo>& item : player.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
            if (item->ItemKeyString == key) return item->StackCount;
        }
        return 0;
    }
    uint32_t Metal() { return player.Send<C2W_CURRENCY_INFO>().Metal; }
    // Null means that the research is not in the account's list, as after a cancel; a finished one
    // is still listed, with status 1.
    Shared<ResearchInfo> Listed(std::string_view key) {
        for (const Shared<ResearchInfo>& research : player.Send<C2W_RESEARCH_LIST>().ResearchList) {
            if (research->ResearchKeyString == key) return research;
        }
        return nullptr;
    }
};

TEST_F(Lab, AResearchTakesItsCostsAndFinishesOnlyAfterItsEnd) {
    Edit([](Account& account) { Hold(account, kModule, 5); });
    const uint32_t metal = Metal();
    const auto begun = player.Send<C2W_RESEARCH_BEGIN>(kDrill);
    ASSERT_EQ(begun.ErrorCode, 0);
    const ResearchInfo& info = *begun.NewInfo;
    // Status 0 is a running research, and the 60 seconds between start and end come from the
    // Research_Time of its table row.
    EXPECT_EQ(std::tuple(info.ResearchKeyString, info.Status, info.EffectValue, info.EndTime - info.StartTime),
              std::tuple(std::string(kDrill), 0, std::string("0.1"), 60u));
    EXPECT_EQ(info.ResultType, static_cast<uint8_t>(RESEARCH_RESULT::PC_EXP_UP));
    EXPECT_EQ(begun.RewardInfo->CurrMetal, metal - 100);
    // The reward entry carries what is left of the stack, 5 - 2 = 3, and not the number taken.
    EXPECT_EQ(begun.RewardInfo->ItemRewardList.at(0)->Info->StackCount, 3);
    EXPECT_EQ(Held(kModule), 3);

    harness.clock.Advance(TimeSpan::FromSeconds(60));
    // The end itself does not finish it: at 60 seconds the list is empty, and at 61 the research
    // is in it.
    EXPECT_TRUE(player.Send<C2W_RESEARCH_UPDATE>().UpdateResearchList.empty()) << "at its end it still runs";
    harness.clock.Advance(TimeSpan::FromSeconds(1));
    const auto update = player.Send<C2W_RESEARCH_UPDATE>();
    ASSERT_EQ(update.UpdateResearchList.size(), 1u);
    EXPECT_EQ(std::tuple(update.UpdateResearchList[0]->UID, update.UpdateResearchList[0]->Status),
              std::tuple(info.UID, 1));
    EXPECT_TRUE(player.Send<C2W_RESEARCH_UPDATE>().UpdateResearchList.empty()) << "finished once";
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>(kDrill).ErrorCode, 103) << "done already";
    // The first start left three modules, so this one can pay its two; before the first was done
    // the same request would be refused with 103.
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>(kDrillTwo).ErrorCode, 0) << "its follower is open now";
    // Done, it raises what the crew learn in battle; the follower, still running, adds nothing yet.
    AccountStore store(harness.options.dataFolder / "accounts.sqlite");
    const GameTables tables;
    StoredBattleAccounts battles(store, tables, harness.clock, harness.random);
    const ExpBoost boost = battles.ResearchBoost(player.Wid());
    // Both drills carry an effect of 0.1, so a boost that counted the running one too would come
    // to 0.2.
    EXPECT_EQ(std::pair(boost.crew, boost.skill), std::pair(0.1f, 0.0f));
}

TEST_F(Lab, RefusedStartsChangeNothing) {
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>(kDrill).ErrorCode, 102) << "no modules";
    // Four modules pay for two starts, so the refusals below cannot come from a lack of modules.
    Edit([](Account& account) { Hold(account, kModule, 4); });
    const uint32_t metal = Metal();
    // A key that no table row has gives 101, while a known research that may not start now gives
    // 103.
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>("Research_Nowhere").ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>(kDrillTwo).ErrorCode, 103) << "its prerequisite is not done";
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>("Research_Quest").ErrorCode, 103) << "it waits for a quest";
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>("Research_AutoBattle").ErrorCode, 103) << "done at the start";
    ASSERT_EQ(player.Send<C2W_RESEARCH_BEGIN>(kDrill).ErrorCode, 0);
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>(kDrill).ErrorCode, 103) << "it runs";
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>("Research_Quest").ErrorCode, 103) << "another runs";
    // Of the four modules one start took two; a refused start that was charged would leave none.
    EXPECT_EQ(std::tuple(Metal(), Held(kModule)), std::tuple(metal - 100, 2)) << "only the one start was paid";
}

// A quest at its count waits for its reward to be taken before the research it opens can start.
TEST_F(Lab, AResearchWaitsForItsQuestsReward) {
    const auto quest = [this](uint8_t status) {
        Edit([status](Account& account) {
            // The earlier record goes first, so the account holds one entry for the quest and the
            // status just set is the one that counts.
            std::erase_if(account.Quests, [](const Shared<KeptQuest>& kept) { return kept->Key == "Quest_Harbour"; });
            auto kept = MakeShared<KeptQuest>();
            kept->Key = "Quest_Harbour";
            kept->Status = status;
            account.Quests.push_back(kept);
        });
    };
    // Exactly the price of one start. The accepted request at the end therefore also shows that
    // the refused one took nothing.
    Edit([](Account& account) { Hold(account, kModule, 2); });
    quest(static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE));
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>("Research_Quest").ErrorCode, 103) << "finished, not rewarded";
    quest(static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE_REWARD));
    EXPECT_EQ(player.Send<C2W_RESEARCH_BEGIN>("Research_Quest").ErrorCode, 0);
}

TEST_F(Lab, ACancelRefundsNothingAndNotesFinishAtOnce) {
    Edit([](Account& account) {
        // Two starts at two modules each, since the cancelled one gives nothing back: 4 - 2 = 2
        // after the cancel, and 0 after the second start.
        Hold(account, kModule, 4);
        Hold(account, kNotes, 1);
    });
    const uint64_t first = player.Send<C2W_RESEARCH_BEGIN>(kDrill).NewInfo->UID;
    // An id that no research of the account has is refused, and the running one is left alone, as
    // the cancel that follows still finds it.
    EXPECT_EQ(player.Send<C2W_RESEARCH_CANCEL>(first + 99).ErrorCode, 101);
    const auto cancelled = player.Send<C2W_RESEARCH_CANCEL>(first);
    EXPECT_EQ(std::tuple(cancelled.ErrorCode, cancelled.UID), std::tuple(0, first));
    // A cancelled research leaves the list altogether, which is what lets the same key be started
    // again below.
    EXPECT_EQ(Listed(kDrill), nullptr);
    EXPECT_EQ(Held(kModule), 2) << "the modules are gone";

    const uint64_t second = player.Send<C2W_RESEARCH_BEGIN>(kDrill).NewInfo->UID;
    // The clock has not moved since the start, so status 1 can only come from the notes.
    const auto finished = player.Send<C2W_RESEARCH_USEITEM>(second);
    ASSERT_EQ(finished.ErrorCode, 0);
    EXPECT_EQ(std::tuple(finished.SuccessInfo->UID, finished.SuccessInfo->Status), std::tuple(second, 1));
    EXPECT_EQ(finished.RewardInfo->ItemRewardList.at(0)->UpdateType, 2) << "the only notes are spent";
    EXPECT_EQ(Listed(kDrill)->Status, 1);
    EXPECT_EQ(player.Send<C2W_RESEARCH_USEITEM>(second).ErrorCode, 101) << "nothing runs any more";
    EXPECT_EQ(player.Send<C2W_RESEARCH_CANCEL>(second).ErrorCode, 101) << "a finished research stays";

    // The first four modules are used up by now, so the follower needs two new ones.
    Edit([](Account& account) { Hold(account, kModule, 2); });
    const uint64_t third = player.Send<C2W_RESEARCH_BEGIN>(kDrillTwo).NewInfo->UID;
    EXPECT_EQ(player.Send<C2W_RESEARCH_USEITEM>(third).ErrorCode, 102) << "no notes left";
    EXPECT_EQ(Listed(kDrillTwo)->Status, 0);
}

TEST_F(Lab, APromotionChecksTheAccountsCharacterAndTakesTheModules) {
    const Records<PCInfo> roster = player.Send<C2W_PC2S_LIST>(1, 0, 20).Result;
    // A copy taken before the edits, so the later requests keep sending the same id and index. The
    // start package deals the kinds in a fixed order, which makes the first entry the vanguard.
    const PCInfo vanguard = *roster.at(0);
    const auto promote = [&](const PCInfo& pc) {
        // The request's own level, grade and favour are ignored: the account's count.
        return player.Send<C2W_PC_PROMOTION>(pc.PCId, pc.Index, 99, 2, 99999);
    };
    struct Case {
        uint8_t level;
        uint32_t favour;
        int32_t modules;
        int32_t error;
        const char* why;
    };
    // Each case misses one need by one and meets the other two exactly, which are level 20, favour
    // 1000 and five modules. The character's own shortfalls give 103 and missing items 102.
    for (const Case& c : {Case{19, 1000, 5, 103, "a level short"}, Case{20, 999, 5, 103, "a hundredth of favour short"},
                          Case{20, 1000, 4, 102, "a module short"}}) {
        Edit([&](Account& account) {
            account.Characters[0]->Level = c.level;
            account.Characters[0]->FavorPoint = c.favour;
            // Clears the stack of the case before, so that Held finds the one added next.
            std::erase_if(account.Items, [](const Shared<ItemInfo>& item) { return item->ItemKeyString == kModule; });
            Hold(account, kModule, c.modules);
        });
        EXPECT_EQ(promote(vanguard).ErrorCode, c.error) << c.why;
        EXPECT_EQ(Held(kModule), c.modules) << c.why;
    }
    EXPECT_EQ(promote(*roster.at(1)).ErrorCode, 103) << "no promotion row for that kind";

    Edit([](Account& account) {
        account.Characters[0]->Level = 20;
        account.Characters[0]->FavorPoint = 1000;
        // The last stack is the four modules that the final case above put at the end of the list;
        // an item added after them would be changed in their place.
        account.Items.back()->StackCount = 5;
    });
    const auto promoted = promote(vanguard);
    ASSERT_EQ(promoted.ErrorCode, 0);
    const PCInfo& after = *promoted.PromotionPCInfo;
    EXPECT_EQ(std::tuple(after.PCId, after.Grade, after.Level), std::tuple(vanguard.PCId, 3, 20));
    // The group names four skills, but the third has no table row, so Strike, Guard and Rally
    // remain.
    ASSERT_EQ(after.HaveSkillList.size(), 3u) << "its two skills and the third grade's";
    EXPECT_EQ(after.HaveSkillList[2]->SkillKeyString, "Skill_Rally");
    EXPECT_EQ(promoted.UpdateItemInfo->ItemRewardList.at(0)->UpdateType, 2) << "five of five modules spent";
    EXPECT_EQ(player.Send<C2W_PC2S_LIST>(1, 0, 20).Result.at(0)->Grade, 3);
    // The modules are gone as well by now, yet the answer is 103 and not 102, so the missing row
    // decides before the items do.
    EXPECT_EQ(promote(vanguard).ErrorCode, 103) << "no row for the third grade";
}

}  // namespace
}  // namespace corvane::test
