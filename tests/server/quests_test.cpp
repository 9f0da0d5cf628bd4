// The quests the server keeps: counted from a battle's grant, a repair and an exploration; restarted with the day,
// the Monday week and the month on the server's clock; each change listed once to a login; and the claims.
#include "server/quest_book.h"

#include "server/account_store.h"
#include "server/battle/stored_battle_accounts.h"
#include "server/world_handlers.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// Checks the quest book at two levels: direct calls on an account in memory, and requests to a
// running server whose accounts a battle grant also writes. Both use one table of eleven quests,
// built so that a single deed moves a known few of them. Deeds go in through AdvanceQuests, which
// also creates missing quests, restarts those whose period has passed and refreshes the measured
// ones. Listing changes uses them up for that login, so the order of counting and listing matters
// throughout. Claims then move a quest from status 1, complete, to status 2, paid.
constexpr char kAnyClear[] = "Quest_AnyClear";      // daily: one clear of any stage
constexpr char kStageClear[] = "Quest_StageClear";  // daily: two clears of the fixture's stage
constexpr char kDailyClear[] = "Quest_DailyClear";  // daily: a clear of daily training only
constexpr char kStrays[] = "Quest_Strays";          // daily: five Strays powered down
constexpr char kRepair[] = "Quest_Repair";          // daily: one repair
constexpr char kExplore[] = "Quest_Explore";        // daily: one exploration
constexpr char kAllDaily[] = "Quest_AllDaily";      // daily: two other daily quests finished
constexpr char kWeekly[] = "Quest_Weekly";          // weekly: clears
constexpr char kMonthly[] = "Quest_Monthly";        // monthly: clears
constexpr char kCrew[] = "Quest_Crew";              // achievement: two kinds of crew held
constexpr char kBeacon[] = "Quest_Beacon";          // achievement: the fixture's stage cleared, ever
constexpr char kQuestReward[] = "Reward_Quest";

// Appends one row, so the order of the calls sets both the sort index ("1" for the first, "11" for
// the last) and the UIDs that a fresh account gives its quests. An empty sub fits any deed of the
// kind; a filled one must match the deed's own. All rows share one reward, so what a claim pays
// depends only on how many quests it covers.
void AddQuest(CvTableManager& t, const char* key, QUEST_TYPE type, QUEST_OBJECT_TYPE kind, std::string sub,
              int target) {
    auto row = MakeShared<Table_Quest>();
    row->Key = key;
    row->QuestSortIndex = std::to_string(t._Table_Quest.size() + 1);
    row->QuestType = static_cast<int32_t>(type);
    row->QuestObjectType = static_cast<int32_t>(kind);
    row->QuestObjectTypeSub = std::move(sub);
    row->QuestCompleteValue = target;
    row->QuestReward = kQuestReward;
    t._Table_Quest.Add(row);
}

// The fixture's tables with the quests and their reward added. The tests compare whole lists in
// this row order and expect exactly eleven quests, so a row added, dropped or moved here changes
// those expectations too.
Shared<CorvaneTable> QuestStore() {
    Shared<CorvaneTable> store = MakeFixtureStore();
    CvTableManager& t = store->_TableManager;
    using K = QUEST_OBJECT_TYPE;
    AddQuest(t, kAnyClear, QUEST_TYPE::DAY, K::STAGE_CLEAR_TYPE, "", 1);
    AddQuest(t, kStageClear, QUEST_TYPE::DAY, K::STAGE_CLEAR_SPC, kStage, 2);
    // The sub is the game mode's number written as text, so a clear reported with sub "0" moves
    // kAnyClear and leaves this quest at 0.
    AddQuest(t, kDailyClear, QUEST_TYPE::DAY, K::STAGE_CLEAR_TYPE, std::to_string(ToNumber(GAME_MODE::DAILY)), 1);
    AddQuest(t, kStrays, QUEST_TYPE::DAY, K::KILL_MONSTER, "", 5);
    AddQuest(t, kRepair, QUEST_TYPE::DAY, K::CHAR_REPAIR, "", 1);
    AddQuest(t, kExplore, QUEST_TYPE::DAY, K::EXPLORE_COMPLETE, "", 1);
    // Counts completions of other daily quests, not deeds: a clear that finishes kAnyClear takes
    // it to 1, and a repair that finishes kRepair takes it to 2, its target.
    AddQuest(t, kAllDaily, QUEST_TYPE::DAY, K::QUEST_COMPLETE, "", 2);
    // The target of ten is beyond what these tests count, so the weekly and monthly quests stay in
    // progress and keep moving with each clear.
    AddQuest(t, kWeekly, QUEST_TYPE::WEEK, K::STAGE_CLEAR_TYPE, "", 10);
    AddQuest(t, kMonthly, QUEST_TYPE::MONTH, K::STAGE_CLEAR_TYPE, "", 10);
    AddQuest(t, kCrew, QUEST_TYPE::ACHIEVEMENT, K::GET_CHAR_DIFF, "", 2);
    AddQuest(t, kBeacon, QUEST_TYPE::ACHIEVEMENT, K::STAGE_CLEAR_SPC, kStage, 1);
    auto reward = MakeShared<Table_Reward>();
    reward->Key = kQuestReward;
    // Least and most are equal, which leaves nothing to chance: a claim of one quest pays exactly
    // 20 cash and 5 account experience, and of three quests 60 cash.
    reward->CashMin = reward->CashMax = 20;
    reward->AccountExpMin = reward->AccountExpMax = 5;
    reward->ItemIndexString = {kGift};
    reward->ItemCount = {1};
    t._Table_Reward.Add(reward);
    return store;
}

// The rules on an account of the fixture's start, without a server between.
struct QuestBook : ::testing::Test {
    TemporaryFolder folder;
    AccountStore store{folder / "accounts.sqlite"};
    GameTables tables;
    Random random{5};
    Account account;
    DateTime now = ManualClock::kDefaultStart;  // a Monday noon

    // The login count starts at 1 because changes are listed per login. The two crew members are
    // of different kinds, which meets kCrew's target of 2 from the start, without any deed.
    QuestBook() {
        tables.InstallStore(QuestStore());
        account.User->LoginCount = 1;
        for (const char* kind : {"Char_0", "Char_1"}) {
            auto pc = MakeShared<PCInfo>();
            pc->PCId = account.NextId();
            pc->Index = kind;
            account.Characters.push_back(pc);
        }
    }
    // Each call makes a new turn on the same account, at the time given, so tests move through
    // time by passing another moment rather than by waiting.
    Turn At(DateTime when) { return Turn{account, store, tables, when, random}; }
    // Advances the quests with no deed before looking, so that restarts due by now and measured
    // counts are up to date. The reference points into the account's own record: it must not be
    // used after account.Quests is cleared.
    const KeptQuest& Quest(std::string_view key) {
        AdvanceQuests(At(now));
        for (const Shared<KeptQuest>& quest : account.Quests) {
            if (quest->Key == key) return *quest;
        }
        // There is no quest to refer to, so a mistyped key ends the test here instead of comparing
        // against a blank record.
        throw std::runtime_error("no such quest");
    }
    // Reports one deed at the current time. The amount is added in a single step, so seven Strays
    // arrive as one deed of 7.
    void Count(QUEST_OBJECT_TYPE kind, std::string sub = {}, uint32_t amount = 1) {
        AdvanceQuests(At(now), {{kind, std::move(sub), amount}});
    }
    static std::vector<std::string> Keys(const Records<QuestInfo>& list) {
        std::vector<std::string> keys;
        for (const Shared<QuestInfo>& quest : list) keys.push_back(quest->QuestKeyString);
        return keys;
    }
};

TEST_F(QuestBook, EveryRowIsAQuestUnderAUidThatStays) {
    AdvanceQuests(At(now));
    ASSERT_EQ(account.Quests.size(), 11u);
    std::vector<uint64_t> uids;
    for (const Shared<KeptQuest>& quest : account.Quests) uids.push_back(quest->UID);
    // The UIDs start at 1 although two ids have already gone to the crew: quests are numbered
    // apart from the account's other ids, in row order.
    EXPECT_EQ(uids, (std::vector<uint64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    account.Quests.erase(account.Quests.begin() + 2);  // an account stored before that row was written
    AdvanceQuests(At(now));
    // The erased quest was the third row, with UID 3. It returns at the end of the list under a
    // new number, so 3 is not handed out a second time and the other quests keep theirs.
    EXPECT_EQ(account.Quests.back()->Key, kDailyClear);
    EXPECT_EQ(account.Quests.back()->UID, 12u) << "a row met later is numbered on";
    EXPECT_EQ(Quest(kAnyClear).UID, 1u);
}

// Each case names the quests that a deed must move and, at a count of 0, those that it must leave
// alone.
TEST_F(QuestBook, DeedsCountTheQuestsTheyFitAndCompleteFromTheTarget) {
    struct Case {
        QUEST_OBJECT_TYPE kind;
        std::string sub;
        uint32_t amount;
        std::vector<std::pair<const char*, uint32_t>> counts;  // after the deed
    };
    using K = QUEST_OBJECT_TYPE;
    const std::string daily = std::to_string(ToNumber(GAME_MODE::DAILY));
    const std::vector<Case> cases = {
        {K::STAGE_CLEAR_TYPE, "0", 1, {{kAnyClear, 1}, {kDailyClear, 0}, {kWeekly, 1}, {kMonthly, 1}}},
        {K::STAGE_CLEAR_TYPE, daily, 1, {{kAnyClear, 1}, {kDailyClear, 1}, {kWeekly, 1}}},
        {K::STAGE_CLEAR_SPC, kStage, 1, {{kStageClear, 1}, {kAnyClear, 0}}},
        {K::STAGE_CLEAR_SPC, "Stage_Elsewhere", 1, {{kStageClear, 0}}},
        {K::KILL_MONSTER, "", 7, {{kStrays, 7}}},  // past the target: the count is not capped
        {K::CHAR_REPAIR, "Char_Any", 1, {{kRepair, 1}, {kExplore, 0}}},
    };
    for (const Case& c : cases) {
        // Starts each case from nothing. Otherwise kAnyClear, complete after the first case, would
        // stop counting and hide what the next clear does.
        account.Quests.clear();
        Count(c.kind, c.sub, c.amount);
        for (const auto& [key, count] : c.counts) {
            const KeptQuest& quest = Quest(key);
            EXPECT_EQ(quest.IngCount, count) << key << " after " << ToNumber(c.kind) << " " << c.sub;
            const Shared<Table_Quest> row = tables.GetTableQuest(key);
            // Status follows from the count and the row's target: 7 Strays against 5 give 1, while
            // one clear against the weekly 10 gives 0.
            EXPECT_EQ(quest.Status, count >= static_cast<uint32_t>(row->QuestCompleteValue) ? 1 : 0) << key;
        }
    }
}

TEST_F(QuestBook, ACompletedQuestStopsCountingAndCountsForItsTypesCompletions) {
    Count(QUEST_OBJECT_TYPE::STAGE_CLEAR_TYPE, "0");
    EXPECT_EQ(Quest(kAllDaily).IngCount, 1u) << "the clear finished a daily quest";
    Count(QUEST_OBJECT_TYPE::STAGE_CLEAR_TYPE, "0");
    EXPECT_EQ(Quest(kAnyClear).IngCount, 1u) << "complete: no more counting";
    EXPECT_EQ(Quest(kAllDaily).IngCount, 1u) << "counted once";
    EXPECT_EQ(Quest(kWeekly).IngCount, 2u);
    Count(QUEST_OBJECT_TYPE::CHAR_REPAIR);
    EXPECT_EQ(std::pair(Quest(kAllDaily).IngCount, Quest(kAllDaily).Status), std::pair(2u, uint8_t{1}));
    EXPECT_EQ(Quest(kCrew).Status, 1) << "the account holds two kinds: measured, not counted";
    EXPECT_EQ(Quest(kBeacon).IngCount, 0u) << "a clear counted by a deed alone is not on the stage's record";
    // Writes the clears straight into the stage's record with no deed reported. kBeacon then reads
    // 4 against its target of 1, so its count comes from the record.
    auto clear = MakeShared<StageClearInfo>();
    clear->StageKeyString = kStage;
    clear->ClearCount = 4;
    account.StageClears.push_back(clear);
    EXPECT_EQ(std::pair(Quest(kBeacon).IngCount, Quest(kBeacon).Status), std::pair(4u, uint8_t{1}))
        << "a quest that never restarts reads the clears ever made";
}

// The cases stand in pairs, the last second of a period and the first of the next: Tuesday's
// midnight, the following Monday's and the first of February's.
TEST_F(QuestBook, DailyWeeklyAndMonthlyQuestsRestartWithTheirPeriod) {
    struct Case {
        const char* when;
        bool day, week, month;  // restarted since the Monday noon when each was counted
    };
    const std::vector<Case> cases = {
        {"2030-01-07 23:59:59", false, false, false}, {"2030-01-08 00:00:00", true, false, false},
        {"2030-01-13 23:59:59", true, false, false},  {"2030-01-14 00:00:00", true, true, false},
        {"2030-01-31 23:59:59", true, true, false},   {"2030-02-01 00:00:00", true, true, true},
    };
    for (const Case& c : cases) {
        account.Quests.clear();
        // The clock must go back to Monday noon before the clear is counted, since the case before
        // has left it at a later date; only then does it move on to the moment under test.
        now = ManualClock::kDefaultStart;
        Count(QUEST_OBJECT_TYPE::STAGE_CLEAR_TYPE, "0");
        now = *DateTime::Parse(c.when);
        // Looking the quest up is what restarts it, as Quest advances to the new time first. Both
        // count and status must be zero, so a quest that kept its completion would not pass for
        // restarted.
        const auto restarted = [&](const char* key) {
            const KeptQuest& quest = Quest(key);
            return quest.IngCount == 0 && quest.Status == 0;
        };
        EXPECT_EQ(restarted(kAnyClear), c.day) << c.when;
        EXPECT_EQ(restarted(kWeekly), c.week) << c.when;
        EXPECT_EQ(restarted(kMonthly), c.month) << c.when;
        EXPECT_FALSE(restarted(kCrew)) << "achievements never restart";
    }
}

TEST_F(QuestBook, EachChangeIsListedOnceToALogin) {
    // Each call uses up what it lists: calling it twice in a row gives the changes and then
    // nothing. The order of the calls below is therefore part of the test.
    const auto changed = [&] { return Keys(ListChangedQuests(At(now))); };
    EXPECT_EQ(changed().size(), 11u) << "a login has had none yet";
    EXPECT_TRUE(changed().empty());
    Count(QUEST_OBJECT_TYPE::KILL_MONSTER, "", 2);
    EXPECT_EQ(changed(), (std::vector<std::string>{kStrays}));
    // The count goes from 2 to 5, which completes kStrays and so moves kAllDaily to 1: one deed
    // puts two quests on the list.
    Count(QUEST_OBJECT_TYPE::KILL_MONSTER, "", 3);
    const Records<QuestInfo> completed = ListChangedQuests(At(now));
    ASSERT_EQ(Keys(completed), (std::vector<std::string>{kStrays, kAllDaily}));
    EXPECT_EQ(std::pair(completed[0]->IngCount, completed[0]->Status), std::pair(5u, uint8_t{1}));
    EXPECT_TRUE(changed().empty()) << "a completion is listed once";
    // A listing by type comes between two readings of the changes, its result unused. The clear
    // counted after it must still be listed as changed, with kAllDaily now going from 1 to 2.
    ListQuests(At(now), [](const KeptQuest&, const Table_Quest& row) { return row.QuestType == 1; });
    Count(QUEST_OBJECT_TYPE::STAGE_CLEAR_TYPE, "0");
    EXPECT_EQ(changed(), (std::vector<std::string>{kAnyClear, kAllDaily, kWeekly, kMonthly}));
    account.User->LoginCount = 2;
    EXPECT_EQ(changed().size(), 11u) << "a new login is told everything again";
}

TEST_F(QuestBook, ClaimsPayCompleteQuestsOnce) {
    // This turn is kept for all the claims while Count makes turns of its own. They share the
    // account, so a claim sees what has been counted since the turn was made.
    Turn turn = At(now);
    const auto uid = [&](const char* key) { return Quest(key).UID; };
    C2W_QUEST_REWARD one;
    // Looking up the UID also creates the quests on the new account, so the first claim meets a
    // real quest at count 0 and is refused for its progress, not for an unknown UID.
    one.QuestUID = uid(kAnyClear);
    EXPECT_THROW(Answer(turn, one), Refusal) << "in progress";
    Count(QUEST_OBJECT_TYPE::STAGE_CLEAR_TYPE, "0");
    // Read after the deed and just before the claim, so the 20 added is the claim's alone.
    const uint32_t cash = account.Money.Cash;
    const auto reply = Answer(turn, one);
    EXPECT_EQ(reply.RewardQuestIdxList, (std::vector<uint64_t>{one.QuestUID}));
    EXPECT_TRUE(reply.NewQuestList.empty());
    EXPECT_EQ(std::tuple(reply.RewardInfo->AddCash, reply.RewardInfo->CurrCash, reply.RewardInfo->AddAccountExp),
              std::tuple(20u, cash + 20, 5u));
    ASSERT_EQ(reply.RewardInfo->ItemRewardList.size(), 1u);
    EXPECT_EQ(reply.RewardInfo->ItemRewardList[0]->Info->ItemKeyString, kGift);
    EXPECT_EQ(Quest(kAnyClear).Status, 2);
    EXPECT_THROW(Answer(turn, one), Refusal) << "received already";
    // The account's quests have UIDs 1 to 11, so 99 names none.
    one.QuestUID = 99;
    EXPECT_THROW(Answer(turn, one), Refusal) << "no such quest";

    // With kAnyClear already counted, the repair brings kAllDaily to 2 and completes it. The
    // exploration completes kExplore, which leaves three daily quests to claim.
    Count(QUEST_OBJECT_TYPE::CHAR_REPAIR);
    Count(QUEST_OBJECT_TYPE::EXPLORE_COMPLETE);
    C2W_QUEST_REWARD_ALL all;
    all.QuestType = ToNumber(QUEST_TYPE::DAY);
    const auto claimed = Answer(turn, all);
    // Listed in quest order, without kAnyClear, which was paid above: three rewards of 20 make the
    // 60 cash.
    EXPECT_EQ(claimed.RewardQuestIdxList, (std::vector<uint64_t>{uid(kRepair), uid(kExplore), uid(kAllDaily)}));
    EXPECT_EQ(claimed.RewardInfo->AddCash, 60u);
    EXPECT_THROW(Answer(turn, all), Refusal) << "nothing of the type is complete";
}

// Through the server: a repair and an exploration counted by their requests, a battle's clear by its grant, and the
// lobby's list telling each change once.
struct ServedQuests : ::testing::Test {
    ServerHarness harness;
    Player player{harness, "quests"};

    // The tables file is replaced while the server is stopped so that it starts with these quests,
    // and the pilot logs in only once it is up again.
    ServedQuests() {
        harness.Stop();
        WriteFile(harness.options.tablesFile, QuestStore()->Encode());
        harness.Start();
        player.LogIn();
    }
    // Opens the account file afresh and gives back a copy, so changing the result does not touch
    // what is stored.
    Account Stored() {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        return *store.Load(player.Wid());
    }
    // Asks the server for the changed quests as counts by key. Asking uses the changes up, so a
    // call whose result is dropped serves to clear the list.
    std::map<std::string, uint32_t> Changed() {
        std::map<std::string, uint32_t> counts;
        for (const Shared<QuestInfo>& quest : player.Send<C2W_QUEST_UPDATE>().QuestList)
            counts[quest->QuestKeyString] = quest->IngCount;
        return counts;
    }
};

TEST_F(ServedQuests, ARepairAnExplorationAndABattleAreCounted) {
    // Takes the first login's eleven quests off the list. Without this, the eleven seen after the
    // next login could be left over from this one.
    Changed();
    // The stored account is edited only while the server is stopped, and the pilot logs in anew
    // after the restart.
    harness.Stop();
    {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        Account account = *store.Load(player.Wid());
        // One out of the squad that explores: a squad with a member in a bay stays home.
        account.Characters.at(2)->HP = account.Characters.at(2)->MaxHP / 2;
        store.Save(account);
    }
    harness.Start();
    player.LogIn();
    EXPECT_EQ(Changed().size(), 11u) << "the new login has had none";

    const Account before = Stored();
    const auto repair = player.Send<C2W_PCRESTORE_ADD>(before.Characters.at(2)->PCId, uint8_t{0}, 0);
    ASSERT_EQ(repair.ErrorCode, 0);
    // Only a stage won may be explored, and its clear on the record meets the achievement that reads it.
    GiveClear(harness, player.Wid());
    ASSERT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 0);
    // The exploration takes time, so the server's clock is moved on an hour before its reward is
    // asked for.
    harness.clock.Advance(TimeSpan::FromHours(1));
    ASSERT_EQ(player.Send<C2W_EXPLORATION_REWARD>(kStage).ErrorCode, 0);
    // GiveClear puts a clear on the record without a deed, so kBeacon moves but kAnyClear, kWeekly
    // and kMonthly do not. The repair and the exploration are the two completions that kAllDaily
    // counts.
    EXPECT_EQ(Changed(), (std::map<std::string, uint32_t>{{kRepair, 1}, {kExplore, 1}, {kAllDaily, 2}, {kBeacon, 1}}));

    // The battle server writes its grant to the same accounts.
    harness.Stop();
    {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        GameTables tables;
        tables.InstallStore(QuestStore());
        StoredBattleAccounts battles(store, tables, harness.clock, harness.random);
        // One won clear of the fixture's stage with three Strays powered down, which is where the
        // 3 under kStrays comes from.
        BattleGrant grant{kStage, true, 1, {}, 3};
        const GrantedBattle granted = battles.Grant(player.Wid(), grant);
        std::map<std::string, uint32_t> moved;
        for (const Shared<QuestInfo>& quest : granted.quests) moved[quest->QuestKeyString] = quest->IngCount;
        // Finishing kAnyClear would be a third completion for kAllDaily, but that stopped at 2
        // when it completed, so it is missing here. kDailyClear is missing because the grant's
        // clear is not one of daily training.
        EXPECT_EQ(moved, (std::map<std::string, uint32_t>{
                             {kAnyClear, 1}, {kStageClear, 1}, {kStrays, 3}, {kWeekly, 1}, {kMonthly, 1}}))
            << "the achievement, complete, counts no further";
    }
    harness.Start();
    player.LogIn();
    // A new login is told all the quests, so this shows the stored counts rather than the changes;
    // at() fails the test if a key is absent.
    const std::map<std::string, uint32_t> listed = Changed();
    EXPECT_EQ(listed.at(kAnyClear), 1u) << "saved with the grant";
    EXPECT_EQ(listed.at(kStrays), 3u);
    EXPECT_TRUE(Changed().empty());
}

}  // namespace
}  // namespace corvane::test
