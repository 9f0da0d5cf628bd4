// The mailbox: the server's own letters, the pages and claims over them, 30 days of life, and the cargo letter that
// keeps what did not fit the storage. A claim grants once; a refused one leaves the letter and the account as they
// were.
#include <functional>

#include "client/tables/model/enums.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

constexpr uint8_t kNormal = 0, kSystem = 1;
constexpr int32_t kDay = 86400;

// The fixture's tables with both letters' rewards and words, a troop of two start kinds whose reward is three
// pieces of equipment, and storage for `characters` characters and one piece.
Shared<CorvaneTable> MailStore(int characters) {
    Shared<CorvaneTable> store = MakeFixtureStore();
    CvTableManager& t = store->_TableManager;
    Table_Reward welcome;
    welcome.Key = "Reward_Mail_Welcome";
    welcome.CashMin = welcome.CashMax = 50;
    welcome.MetalMin = welcome.MetalMax = 500;
    welcome.ItemIndexString = {kRepairKit};
    welcome.ItemCount = {2};
    welcome.CharIndexString = {"Char_Lancer"};
    AddRow(t._Table_Reward, welcome);
    Table_Reward login;
    login.Key = "Reward_Mail_Login";
    login.PowerMin = login.PowerMax = 70;
    AddRow(t._Table_Reward, login);
    AddRow(t._Table_Localization, Table_Localization{.Key = "mail.welcome.title", .English = "Welcome"});
    AddGlobalValue(t, GLOBAL_VALUE_TYPE::PC_SLOT_START_COUNT, characters);
    AddGlobalValue(t, GLOBAL_VALUE_TYPE::INVAN_EQUIP_START_COUNT, 1);
    int number = 0;
    for (const char* kind : {"Char_Vanguard", "Char_Medic"}) {
        AddRow(t._Table_CharCollection,
               Table_CharCollection{.Key = std::string("Book_") + kind, .Char_Number = ++number, .Char_Key = kind});
    }
    Table_TroopCategory troop;
    troop.Key = "Troop_Pair";
    troop.Squad_Index = 1;
    troop.Squad_Member = {"Char_Vanguard", "Char_Medic"};
    troop.Req_Squad_Member = 2;
    troop.Squad_CompleteReward = {"Reward_Troop_Pair"};
    AddRow(t._Table_TroopCategory, troop);
    Table_Reward chips;
    chips.Key = "Reward_Troop_Pair";
    chips.ItemIndexString = {kChip};
    chips.ItemCount = {3};
    AddRow(t._Table_Reward, chips);
    return store;
}

struct Mail : ::testing::Test {
    explicit Mail(int characterRoom = 4) : stocked(Stock(characterRoom)) {}

    ServerHarness harness;
    bool stocked;
    Player player{harness, "pilot"};
    LoginResult login = player.LogIn();

    bool Stock(int characters) {
        harness.Stop();
        WriteFile(harness.options.tablesFile, MailStore(characters)->Encode());
        harness.options.coupons = {"CREW=Reward_Mail_Welcome"};
        harness.Start();
        return true;
    }

    std::pair<uint32_t, uint32_t> Counts() {
        const auto counts = player.Send<C2W_MAIL_INFO>();
        EXPECT_EQ(counts.ErrorCode, 0);
        return {counts.SystemMailCount, counts.NormalMailCount};
    }
    Records<MailInfo> Page(uint8_t category, uint64_t after = 0, uint8_t size = 10) {
        const auto page = player.Send<C2W_MAIL_LIST>(uint8_t{after == 0}, category, after, size);
        EXPECT_EQ(page.ErrorCode, 0);
        return page.MailList;
    }
    uint64_t First(uint8_t category) { return Page(category).at(0)->MailIndex; }
    uint32_t Cash() { return player.Send<C2W_CURRENCY_INFO>().Cash; }
    size_t Crew() { return player.Send<C2W_PC2S_LIST>(1, 0, 50).Result.size(); }
    // Signs in again on a later day, which brings that day's log-in letter.
    void NextDay(int days = 1) {
        harness.clock.Advance(TimeSpan::FromSeconds(double{kDay} * days));
        login = player.LogIn();
    }
};

TEST_F(Mail, ANewPilotHasTheWelcomeAndLogInLettersAndEachLaterDayOneMore) {
    EXPECT_EQ(Counts(), std::pair(2u, 0u));
    const Records<MailInfo> letters = Page(kSystem);
    ASSERT_EQ(letters.size(), 2u);
    const MailInfo& welcome = *letters[0];
    EXPECT_EQ(welcome.Title, "Welcome");
    EXPECT_EQ(welcome.Msg, "mail.welcome.text");  // a word the tables lack shows its key
    EXPECT_EQ(std::tuple(welcome.Cash, welcome.Metal, welcome.MailPCList),
              std::tuple(50u, 500u, std::vector<std::string>{"Char_Lancer"}));
    ASSERT_EQ(welcome.MailItemList.size(), 1u);
    EXPECT_EQ(std::pair(welcome.MailItemList[0]->ItemKeyString, welcome.MailItemList[0]->ItemCount),
              std::pair(std::string(kRepairKit), 2));
    EXPECT_EQ(letters[1]->Power, 70u);
    EXPECT_EQ(welcome.ExpireDate - welcome.SentDate, 30u * kDay);
    EXPECT_LT(letters[0]->MailIndex, letters[1]->MailIndex);

    login = player.LogIn();  // the same day
    EXPECT_EQ(Counts(), std::pair(2u, 0u));
    NextDay();
    EXPECT_EQ(Counts(), std::pair(3u, 0u));
}

// However the claim comes again, the letter is granted once.
TEST_F(Mail, ALetterIsGrantedOnce) {
    const struct {
        const char* name;
        bool sameBody;  // the client sends the very request again, as after a lost reply
        int32_t code;
    } cases[] = {{"re-sent", true, 0}, {"asked again", false, 101}};
    for (const auto& again : cases) {
        SCOPED_TRACE(again.name);
        const uint64_t letter = First(kSystem);
        const uint32_t cash = Cash();
        const size_t crew = Crew();
        auto request = MakeRequest<C2W_MAIL_REWARD>(player.Token(), player.Wid(), letter);
        request.Sequence = 900 + static_cast<int32_t>(&again - cases);
        const std::string body = WriteRequest(request);
        const auto first = player.Reply<C2W_MAIL_REWARD>(harness.Post("/mail_reward", body));
        const auto second = again.sameBody ? player.Reply<C2W_MAIL_REWARD>(harness.Post("/mail_reward", body))
                                           : player.Send<C2W_MAIL_REWARD>(letter);
        EXPECT_EQ(first.ErrorCode, 0);
        EXPECT_EQ(first.RewardMailIndexList, std::vector<uint64_t>{letter});
        EXPECT_EQ(second.ErrorCode, again.code);
        if (again.sameBody) {
            EXPECT_EQ(second.RewardMailIndexList, first.RewardMailIndexList);
        }
        const bool welcome = !first.RewardInfo->PCRewardList.empty();
        EXPECT_EQ(Cash(), cash + (welcome ? 50 : 0));
        EXPECT_EQ(Crew(), crew + (welcome ? 1 : 0));
    }
    EXPECT_EQ(Counts(), std::pair(0u, 0u));
}

TEST_F(Mail, AWelcomeClaimGivesEverythingItHoldsWithTheTotals) {
    const auto claimed = player.Send<C2W_MAIL_REWARD>(First(kSystem));
    ASSERT_EQ(claimed.ErrorCode, 0);
    const WebGiveRewardInfo& given = *claimed.RewardInfo;
    EXPECT_EQ(std::tuple(given.AddCash, given.AddMetal, given.CurrCash, given.CurrMetal),
              std::tuple(50u, 500u, 50u, 1500u));
    ASSERT_EQ(given.PCRewardList.size(), 1u);
    EXPECT_EQ(given.PCRewardList[0]->Index, "Char_Lancer");
    ASSERT_EQ(given.ItemRewardList.size(), 1u);
    EXPECT_EQ(given.ItemRewardList[0]->Info->StackCount, 4);  // two more on the two the start gave
}

// Twelve days of log-in letters: pages of ten in number order, and claim-all walking the same order.
TEST_F(Mail, PagesAndClaimAllWalkTheSameOrder) {
    for (int day = 0; day < 11; ++day) NextDay();
    const Records<MailInfo> first = Page(kSystem);
    ASSERT_EQ(first.size(), 10u);
    const Records<MailInfo> rest = Page(kSystem, first.back()->MailIndex);
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_GT(rest.front()->MailIndex, first.back()->MailIndex);
    EXPECT_TRUE(Page(kSystem, rest.back()->MailIndex).empty());
    EXPECT_TRUE(Page(kNormal).empty());

    const auto claimed = player.Send<C2W_MAIL_REWARD_ALL>(kSystem, first[2]->MailIndex, uint8_t{20});
    ASSERT_EQ(claimed.ErrorCode, 0);
    ASSERT_EQ(claimed.RewardMailIndexList.size(), 11u);  // from the third on, all that are left
    EXPECT_EQ(claimed.RewardMailIndexList.front(), first[2]->MailIndex);
    EXPECT_EQ(claimed.RewardMailIndexList.back(), rest.back()->MailIndex);
    EXPECT_EQ(claimed.RewardInfo->AddPower, 70u * 11);  // the welcome letter and the first log-in letter stay
    EXPECT_EQ(Counts(), std::pair(2u, 0u));
    const auto oldest = player.Send<C2W_MAIL_REWARD_ALL>(kSystem, First(kSystem), uint8_t{1});
    EXPECT_EQ(oldest.RewardMailIndexList, std::vector<uint64_t>{first[0]->MailIndex});
}

TEST_F(Mail, ExpiredLettersAreNeitherCountedListedNorClaimed) {
    const uint64_t welcome = First(kSystem);
    harness.clock.Advance(TimeSpan::FromSeconds(30.0 * kDay - 1));
    EXPECT_EQ(Counts(), std::pair(2u, 0u));
    harness.clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Counts(), std::pair(0u, 0u));
    EXPECT_TRUE(Page(kSystem).empty());
    EXPECT_EQ(player.Send<C2W_MAIL_REWARD>(welcome).ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_MAIL_REWARD_ALL>(kSystem, welcome, uint8_t{20}).ErrorCode, 101);
}

TEST_F(Mail, RefusedClaimsLeaveTheLetters) {
    Player other{harness, "other"};
    other.LogIn();
    const uint64_t welcome = First(kSystem);
    const uint64_t othersWelcome =
        other.Send<C2W_MAIL_LIST>(uint8_t{1}, kSystem, uint64_t{0}, uint8_t{10}).MailList.at(0)->MailIndex;
    const struct {
        const char* name;
        std::function<int32_t()> claim;
        int32_t code;
    } cases[] = {
        {"another pilot's letter", [&] { return player.Send<C2W_MAIL_REWARD>(othersWelcome).ErrorCode; }, 101},
        {"no such letter", [&] { return player.Send<C2W_MAIL_REWARD>(uint64_t{999}).ErrorCode; }, 101},
        {"claim all from another's",
         [&] { return player.Send<C2W_MAIL_REWARD_ALL>(kSystem, othersWelcome, uint8_t{5}).ErrorCode; }, 101},
        {"claim all of none", [&] { return player.Send<C2W_MAIL_REWARD_ALL>(kSystem, welcome, uint8_t{0}).ErrorCode; },
         100},
        {"claim all of 21", [&] { return player.Send<C2W_MAIL_REWARD_ALL>(kSystem, welcome, uint8_t{21}).ErrorCode; },
         100},
        {"a third category",
         [&] { return player.Send<C2W_MAIL_REWARD_ALL>(uint8_t{2}, welcome, uint8_t{5}).ErrorCode; }, 100},
        {"a list of a third category",
         [&] { return player.Send<C2W_MAIL_LIST>(uint8_t{1}, uint8_t{2}, uint64_t{0}, uint8_t{10}).ErrorCode; }, 100},
    };
    for (const auto& refused : cases) EXPECT_EQ(refused.claim(), refused.code) << refused.name;
    EXPECT_EQ(Counts(), std::pair(2u, 0u));
    EXPECT_EQ(other.Send<C2W_MAIL_INFO>().SystemMailCount, 2u);
}

// Room for the three start characters only.
struct MailWithFullStorage : Mail {
    MailWithFullStorage() : Mail(3) {}
};

// The welcome letter's crew member needs a place: with the storage full, nothing of the letter is granted, and claim
// all refuses the whole batch.
TEST_F(MailWithFullStorage, AClaimThatDoesNotFitIsRefusedWhole) {
    const uint32_t cash = Cash();
    const uint64_t welcome = First(kSystem);
    EXPECT_EQ(player.Send<C2W_MAIL_REWARD>(welcome).ErrorCode, 103);
    EXPECT_EQ(player.Send<C2W_MAIL_REWARD_ALL>(kSystem, welcome, uint8_t{2}).ErrorCode, 103);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(Counts(), std::pair(2u, 0u));
    const Records<MailInfo> letters = Page(kSystem);
    EXPECT_EQ(player.Send<C2W_MAIL_REWARD>(letters.at(1)->MailIndex).ErrorCode, 0);  // the log-in letter fits
}

// A coupon's crew member meets a full roster: it waits in a cargo letter, the rest of the coupon is granted.
TEST_F(MailWithFullStorage, ACouponsCrewMemberBeyondTheRosterWaitsInACargoLetter) {
    const auto used = player.Send<C2W_USE_COUPON>("crew");
    ASSERT_EQ(used.ErrorCode, 0);
    EXPECT_EQ(used.RewardInfo->AddCash, 50u);
    EXPECT_TRUE(used.RewardInfo->PCRewardList.empty());
    EXPECT_EQ(used.RewardInfo->IsSendToMail, 1);
    EXPECT_EQ(Crew(), 3u);
    const Records<MailInfo> cargo = Page(kNormal);
    ASSERT_EQ(cargo.size(), 1u);
    EXPECT_EQ(cargo[0]->MailPCList, std::vector<std::string>{"Char_Lancer"});
}

// A troop's three pieces meet room for one: two wait in a cargo letter, and the reward says so.
TEST_F(Mail, EquipmentBeyondTheStorageWaitsInACargoLetter) {
    const auto reward = player.Send<C2W_COLLECTION_REWARD>("Troop_Pair");
    ASSERT_EQ(reward.ErrorCode, 0);
    EXPECT_EQ(reward.RewardInfo->IsSendToMail, 1);
    EXPECT_EQ(reward.RewardInfo->ItemRewardList.size(), 1u);
    EXPECT_EQ(Counts(), std::pair(2u, 1u));
    const Records<MailInfo> cargo = Page(kNormal);
    ASSERT_EQ(cargo.size(), 1u);
    ASSERT_EQ(cargo[0]->MailItemList.size(), 1u);
    EXPECT_EQ(std::pair(cargo[0]->MailItemList[0]->ItemKeyString, cargo[0]->MailItemList[0]->ItemCount),
              std::pair(std::string(kChip), 2));
    // Still no room: the letter waits until there is.
    EXPECT_EQ(player.Send<C2W_MAIL_REWARD>(cargo[0]->MailIndex).ErrorCode, 103);
}

}  // namespace
}  // namespace corvane::test
