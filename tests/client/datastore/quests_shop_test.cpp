// Quests, attendance, research, the shop catalogues, friends, notices and mail.
#include "platform/base/log.h"
#include "store_fixture.h"

namespace corvane::testing {
namespace {

// Feeds hand-written server messages into the client's data store and checks what the store then
// holds and what it asked of its host. Reply takes JSON text for a web reply, while Battle and
// Chat take message structs. Store() gives the state to compare, and host_ holds the remembered
// counts and the events raised. The store lives for a whole test, so each step builds on the ones
// before it and the order of messages is part of the case. Small helpers build the repetitive
// JSON.
std::string Quest(uint64_t uid, std::string_view key, int status, int type = 0, int count = 0) {
    // Doubled braces come out as single ones and the numbered ones take the arguments. The key
    // goes in unescaped, so it must hold no quote or backslash.
    return Format(R"({{"UID":{0},"QuestKeyString":"{1}","Status":{2},"QuestType":{3},"IngCount":{4}}})", uid, key,
                  status, type, count);
}

using QuestsTest = StoreTest;

TEST_F(QuestsTest, AchievementPagesAddQuestsWithoutNotices) {
    std::string page;
    // Gives UIDs 1 to 50 with keys Ach_0 to Ach_49. The only one with status 1 is i = 7, so UID 8
    // alone among these can raise the mark. The comma goes before each entry but the first.
    for (int i = 0; i < 50; ++i) page += (i ? "," : "") + Quest(i + 1, Format("Ach_{0}", i), i == 7 ? 1 : 0, 3);
    Reply<W2C_ACHIEVEMENT_ING_LIST>(R"({"ErrorCode":0,"QuestList":[)" + page + "]}");
    // The second reply adds to the first instead of replacing it, which is why 50 and 1 make 51
    // below.
    Reply<W2C_ACHIEVEMENT_COMPLETE_LIST>(R"({"ErrorCode":0,"QuestList":[)" + Quest(60, "Ach_Last", 2, 3) + "]}");
    EXPECT_EQ(Store().GetQuest(QUEST_TYPE::ACHIEVEMENT).size(), 51u);
    EXPECT_TRUE(Store().IsAlramQuest());
    EXPECT_TRUE(Store().IsReddotQuestCompelte(QUEST_TYPE::ACHIEVEMENT));
    EXPECT_FALSE(Store().IsReddotQuestCompelte(QUEST_TYPE::EVENT));
    // Loading the lists sets the marks silently, whereas the update reply in the next test
    // announces each completion.
    EXPECT_EQ(host_.CountEvents(StoreEventType::NotiReddot), 0u);
}

TEST_F(QuestsTest, UpdatesCompleteAndUncompleteQuestsAndARewardClearsThem) {
    Reply<W2C_TIMEQUEST_LIST>(R"({"ErrorCode":0,"QuestList":[)" + Quest(1, "Day_Sortie", 0) + "," +
                              Quest(2, "Day_Build", 0) + "]}");
    // The type is 2 here but 0 in the list above, so the check on QuestType can tell a merge from
    // a replacement of the whole record.
    const std::string completeBoth = R"({"ErrorCode":0,"QuestList":[)" + Quest(1, "Day_Sortie", 1, 2, 3) + "]}";
    Reply<W2C_QUEST_UPDATE>(completeBoth);
    // The repeat is deliberate. It raises a second event and leaves a second entry for the same
    // quest, and the reward further down has to clear both.
    Reply<W2C_QUEST_UPDATE>(completeBoth);
    EXPECT_EQ(host_.CountEvents(StoreEventType::NotiReddot), 2u);
    // Only the count and the state change.
    EXPECT_EQ(Store().GetQuest("Day_Sortie")->QuestType, 0);
    EXPECT_EQ(Store().GetQuest("Day_Sortie")->IngCount, 3u);
    Reply<W2C_QUEST_UPDATE>(R"({"ErrorCode":0,"QuestList":[)" + Quest(2, "Day_Build", 1) + "]}");
    // Going back from status 1 to 0 takes away the mark of quest 2. The alarm stays on because
    // quest 1 is still waiting for its reward.
    Reply<W2C_QUEST_UPDATE>(R"({"ErrorCode":0,"QuestList":[)" + Quest(2, "Day_Build", 0) + "]}");
    EXPECT_TRUE(Store().IsAlramQuest());

    // The reward names the quest by UID, not by key. It also brings a follow-up quest and the new
    // cash balance in the same reply.
    Reply<W2C_QUEST_REWARD>(R"({"ErrorCode":0,"RewardInfo":{"CurrCash":5},"RewardQuestIdxList":[1],)"
                            R"("NewQuestList":[)" +
                            Quest(3, "Day_Next", 0) + "]}");
    // Both entries of the rewarded quest go, and the one that fell back to in progress went before.
    EXPECT_FALSE(Store().IsAlramQuest());
    EXPECT_EQ(Store().GetQuest("Day_Sortie")->Status, 2);
    // A rewarded quest stays in the list with status 2, so quests 1, 2 and 3 are all counted.
    EXPECT_EQ(Store().GetAllQuest().size(), 3u);
    EXPECT_EQ(Store().Cash, 5u);
}

TEST_F(QuestsTest, TheBattleNoticeOnlyUpdatesKnownQuests) {
    Reply<W2C_TIMEQUEST_LIST>(R"({"ErrorCode":0,"QuestList":[)" + Quest(1, "Day_Sortie", 0) + "]}");
    // No UID is set, so the held quest can be found by its key alone.
    QuestInfo progress{.QuestKeyString = "Day_Sortie", .Status = 1, .IngCount = 4};
    Battle(S2C_QUEST_UPDATE_NTF{.UpdateQuestInfo = MakeShared<QuestInfo>(progress)});
    // The first message took its own copy of the record, so changing the key here does not reach
    // back into it.
    progress.QuestKeyString = "Day_Unknown";
    Battle(S2C_QUEST_UPDATE_NTF{.UpdateQuestInfo = MakeShared<QuestInfo>(progress)});
    EXPECT_EQ(Store().GetQuest("Day_Sortie")->IngCount, 4u);
    EXPECT_EQ(Store().GetQuest("Day_Unknown"), nullptr);
    // Status 1 arrived for a known quest, yet no mark is raised. On this path the alarm is left
    // alone, unlike with W2C_QUEST_UPDATE.
    EXPECT_FALSE(Store().IsAlramQuest());
}

TEST_F(QuestsTest, AnyCalendarThatCountedTheDayBringsTheReward) {
    // Each reply made here carries the same coin balance of 9, so Coin shows whether the bundle
    // was applied: 0 means it was held back.
    const auto check = [&](const std::string& list) {
        Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[)" + list + R"(],"RewardInfo":{"CurrCoin":9}})");
    };
    check(R"({"Type":3,"RewardDayCount":0},{"Type":0,"RewardDayCount":0})");
    // The types are read back as 0, 3 although the reply lists 3 first.
    EXPECT_EQ(Store().AttendanceType, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(Store().Coin, 0u);
    // One calendar with a nonzero RewardDayCount is enough. Type 3 has 2 and type 0 has 0, and the
    // bundle goes in.
    check(R"({"Type":3,"RewardDayCount":2},{"Type":0,"RewardDayCount":0})");
    EXPECT_EQ(Store().Coin, 9u);
    // A failed reply empties the calendar types kept from before, and the type it carries itself
    // is not taken.
    Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":4,"RewardList":[{"Type":0}]})");
    EXPECT_TRUE(Store().AttendanceType.empty());
}

TEST_F(QuestsTest, ResearchFinishesThroughUpdatesAndMarksTheWorldMap) {
    Reply<W2C_RESEARCH_LIST>(
        R"({"ErrorCode":0,"ResearchList":[{"UID":1,"ResearchKeyString":"Research_AI_Simulator_Lv1",)"
        R"("Status":0,"ResultType":3}]})");
    EXPECT_NE(Store().IsResearchIng(), nullptr);
    // The update leaves out the key, yet the research is still found by key below, so the held
    // record is changed in place. UID 44 is not held and must not disturb the entry before it.
    Reply<W2C_RESEARCH_UPDATE>(R"({"ErrorCode":0,"UpdateResearchList":[{"UID":1,"Status":1,"ResultType":3,)"
                               R"("EffectValue":"0.2"},{"UID":44,"Status":1}]})");
    EXPECT_EQ(Store().IsResearchIng(), nullptr);
    EXPECT_EQ(Store().GetResourceSearchValue(RESEARCH_RESULT::RESOURCE_SEARCH_UP), "0.2");
    // With no finished research of a kind the answer is the text "0", not an empty one.
    EXPECT_EQ(Store().GetResourceSearchValue(RESEARCH_RESULT::AUTO_BATTLE), "0");
    EXPECT_TRUE(Store().IsAlramWorld());
    EXPECT_TRUE(Store().IsResearchUnLock({"Research_AI_Simulator_Lv1"}));
    // One satisfied key is enough, and "0" counts as satisfied. The same missing key on its own,
    // in the next check, keeps the lock.
    EXPECT_TRUE(Store().IsResearchUnLock({"0", "Research_Missing"}));
    EXPECT_FALSE(Store().IsResearchUnLock({"Research_Missing"}));
    EXPECT_EQ(host_.CountEvents(StoreEventType::ResourceRefresh), 1u);
}

TEST_F(QuestsTest, ABegunResearchRunsUntilCancelledAndAStrangeIdCancelsNothing) {
    Reply<W2C_RESEARCH_LIST>(
        R"({"ErrorCode":0,"ResearchList":[{"UID":1,"Status":1,"ResultType":7,"EffectValue":"0.1"},)"
        R"({"UID":2,"Status":1,"ResultType":7,"EffectValue":"0.3"}]})");
    // The later of two completed researches of a kind gives the effect.
    EXPECT_EQ(Store().GetResourceSearchValue(RESEARCH_RESULT::ENCHANTCOST_DOWN), "0.3");
    // The new record has status 0, which makes it the running research, while the two finished
    // ones stay in the list. That gives the count of 3 below.
    Reply<W2C_RESEARCH_BEGIN>(R"({"ErrorCode":0,"RewardInfo":{"CurrMetal":5},)"
                              R"("NewInfo":{"UID":3,"ResearchKeyString":"Research_Armour","Status":0}})");
    EXPECT_EQ(Store().IsResearchIng("Research_Armour")->UID, 3u);
    EXPECT_EQ(Store().Metal, 5u);
    // The unknown UID must remove nothing, neither the running research nor a finished one, so the
    // count stays at 3.
    Reply<W2C_RESEARCH_CANCEL>(R"({"ErrorCode":0,"UID":99})");
    EXPECT_EQ(Store().GetResearchList().size(), 3u);
    Reply<W2C_RESEARCH_CANCEL>(R"({"ErrorCode":0,"UID":3})");
    EXPECT_EQ(Store().IsResearchIng(), nullptr);
    EXPECT_EQ(Store().GetResearchList().size(), 2u);
}

// Builds catalogue replies in which the shop tables are a JSON document carried as a string inside
// the JSON reply, so their quotes need one more escaping.
class ShopTest : public StoreTest {
protected:
    // Products "Shop_A", "Shop_B" ... from their letters; "C" is a background, the others resources.
    void Catalogue(std::string_view letters, uint64_t version) {
        std::string rows;
        for (char c : letters) {
            rows += Format(R"({0}{{"Key":"Shop_{1}","ProductType":{2}}})", rows.empty() ? "" : ",", std::string(1, c),
                           c == 'C' ? 8 : 3);
        }
        // The inner document also holds a table named Other. Items are taken from Table_Shop, so
        // the counts in the tests equal the number of letters.
        Reply<W2C_SHOP_DATA>(Format(R"({{"ErrorCode":0,"Version":{0},"ShopData":{1}}})", version,
                                    ToJsonText(R"({"Other":{"x":1},"Table_Shop":[)" + rows + "]}")));
    }
    // Wraps the text in quotes and escapes the quotes inside it, so {"x":1} becomes "{\"x\":1}".
    // Backslashes and line breaks pass through as they are, so the input must have none.
    static std::string ToJsonText(const std::string& text) {
        std::string quoted = "\"";
        for (char c : text) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
        return quoted + "\"";
    }
};

TEST_F(ShopTest, TheFirstCatalogueIsAllNewAndTheLobbyDotGoesOutWithTheLastTab) {
    Catalogue("AB", 4);
    EXPECT_EQ(Store().Version, 4u);
    EXPECT_EQ(Store().GetShopList().size(), 2u);
    EXPECT_TRUE(Store().IsAlramShop());
    EXPECT_TRUE(Store().IsReddotShopItem(Store().GetShopList()[0]));
    // A and B are both resources, so clearing this one category leaves no new item and the shop
    // alarm goes out with it.
    Store().RemoveReddotShopCategory(SHOP_CATEGORY::RESOURCE);
    EXPECT_FALSE(Store().IsAlramShop());
    // New means absent from the catalogue before: A and B are known from version 4, which leaves C
    // alone.
    Catalogue("ABC", 5);
    EXPECT_EQ(Store().GetNewShopList().size(), 1u);
    EXPECT_TRUE(Store().IsReddotShopCategory(SHOP_CATEGORY::BACKGROUND));
}

TEST_F(ShopTest, AnUnreadableCatalogueKeepsTheOldOneAndItsVersion) {
    Catalogue("AB", 4);
    LogCapture warnings(LogLevel::Warning);
    // The outer reply is valid and reports success, but the inner document breaks off after
    // "Key":. The old version must stay with the old items, or the store would claim a catalogue
    // it does not hold.
    Reply<W2C_SHOP_CHECK_VER>(R"({"ErrorCode":0,"NewVersion":5,"ShopData":"{\"Table_Shop\":[{\"Key\":"})");
    EXPECT_EQ(warnings.Take().size(), 1u);
    EXPECT_EQ(Store().Version, 4u);
    EXPECT_EQ(Store().GetShopList().size(), 2u);
    // The version moves to 6 while the two items of version 4 remain, so the stored number and the
    // item list need not come from the same reply.
    Reply<W2C_SHOP_CHECK_VER>(R"({"ErrorCode":0,"NewVersion":6,"ShopData":""})");
    EXPECT_EQ(Store().Version, 6u);
    EXPECT_TRUE(Store().ShopData().empty());
    EXPECT_EQ(Store().GetShopList().size(), 2u);
}

TEST_F(ShopTest, PurchasesMergeTheirCounts) {
    Reply<W2C_SHOP_BUY_INFO>(
        R"({"ErrorCode":0,"ShopAddInfoList":[{"ShopKeyString":"Shop_A","ShopItemType":1,"BuyCount":1}]})");
    // The same key updates the held record. The count becomes the reply's 2, not 1 + 2 = 3, and no
    // second record appears.
    Reply<W2C_SHOP_BUY_CASH>(R"({"ErrorCode":0,"ShopAddInfo":{"ShopKeyString":"Shop_A","ShopItemType":0,"BuyCount":2,)"
                             R"("EndTime":9},"RewardInfo":{"CurrCash":1}})");
    EXPECT_EQ(Store().GetShopBuyInfo("Shop_A")->BuyCount, 2);
    EXPECT_EQ(Store().GetShopBuyInfoType(SHOP_ITEM_TYPE::DURATION).size(), 1u);
    Reply<W2C_EXSHOP_DATA>(
        R"({"ErrorCode":0,"Version":2,"ExShopDataList":[{"KeyString":"Ex_A","ProductType":1,"IsSale":1}]})");
    // A newer version with no rows raises the number and keeps Ex_A.
    Reply<W2C_EXSHOP_CHECK_VER>(R"({"ErrorCode":0,"NewVersion":3,"ExShopDataList":[]})");
    EXPECT_EQ(Store().ExShopVer, 3u);
    EXPECT_EQ(Store().GetExShopDataIsSale(EXSHOP_CATEGORY::ENCHANT).size(), 1u);
}

class SocialTest : public StoreTest {
protected:
    // Accounts are numbered on from the first, so Friends(5, 8) lists 5 to 12.
    static std::string Friends(uint64_t first, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += Format(R"({0}{{"WID":{1}}})", i ? "," : "", first + i);
        return R"({"ErrorCode":0,"FriendList":[)" + list + "]}";
    }
};

TEST_F(SocialTest, EveryFriendReplyJudgesTheCount) {
    // The host remembers the count last seen. The store compares its own list with it and writes
    // the new number back when they differ.
    host_.friendCount = 12;
    Reply<W2C_FRIEND_LIST>(Friends(1, 10));
    EXPECT_TRUE(Store().IsAlramFriend());
    EXPECT_EQ(host_.friendCount, 10);
    Store().SetAlram(REDDOT::FRIEND_CHANGED, false);
    // Accounts 5 to 10 are held already, so 11 and 12 alone are added and the list grows from 10
    // to 12.
    Reply<W2C_FRIEND_LIST>(Friends(5, 8));
    EXPECT_EQ(Store().GetFriendList().size(), 12u);
    EXPECT_EQ(host_.friendCount, 12);
    EXPECT_EQ(host_.reddotSaves, 2);
    // The mark is lowered first so that the check after the next reply shows whether that reply
    // raised it. Accounts 1 to 3 are known, the count stays at 12, and nothing is raised.
    Store().SetAlram(REDDOT::FRIEND_CHANGED, false);
    Reply<W2C_FRIEND_LIST>(Friends(1, 3));
    EXPECT_FALSE(Store().IsAlramFriend());
    EXPECT_EQ(Store().GetLastFriendWID(), 12u);
}

TEST_F(SocialTest, RequestsAreAcceptedDeniedAndFriendsRemovedByTheirAccount) {
    Reply<W2C_FRIEND_RECVLIST>(R"({"ErrorCode":0,"FriendRecvList":[{"WID":5},{"WID":6},{"WID":7}]})");
    // The request list is replaced as a whole. Merging would leave four entries, 5 to 8, instead
    // of three.
    Reply<W2C_FRIEND_RECVLIST>(R"({"ErrorCode":0,"FriendRecvList":[{"WID":6},{"WID":7},{"WID":8}]})");
    ASSERT_EQ(Store().GetFriendRecvList().size(), 3u);
    // Accepting takes 6 out of the requests and adds it as a friend; denying removes 8 without
    // adding anyone. Only 7 still waits.
    Reply<W2C_FRIEND_ACCEPT>(R"({"ErrorCode":0,"AcceptFriendInfo":{"WID":6,"NickName":"Wren"}})");
    Reply<W2C_FRIEND_DENY>(R"({"ErrorCode":0,"RemoveFriendWID":8})");
    ASSERT_EQ(Store().GetFriendRecvList().size(), 1u);
    EXPECT_EQ(Store().GetFriendRecvList()[0]->WID, 7u);
    // A player who had sent no request still becomes a friend.
    Reply<W2C_FRIEND_ACCEPT>(R"({"ErrorCode":0,"AcceptFriendInfo":{"WID":40}})");
    ASSERT_EQ(Store().GetFriendList().size(), 2u);
    EXPECT_EQ(Store().GetFriendList()[0]->NickName, "Wren");
    Reply<W2C_FRIEND_REMOVE>(R"({"ErrorCode":0,"RemoveFriendWID":6})");
    ASSERT_EQ(Store().GetFriendList().size(), 1u);
    EXPECT_EQ(Store().GetLastFriendWID(), 40u);
}

TEST_F(SocialTest, NoticesKeepInstantOnesFirstAndOneShutdownEach) {
    const auto instant = [&](uint8_t type, std::string title) {
        Chat(CH2C_INSTANT_NOTICE{.NoticeType = type, .Title = std::move(title)});
    };
    const auto system = [&](uint8_t type, std::string title) {
        Chat(CH2C_SYSTEM_NOTICE{.NoticeType = type, .Title = std::move(title)});
    };
    system(1, "S0");
    instant(0, "A");
    system(0, "B");
    system(0, "C");
    instant(0, "D");
    system(1, "S1");
    instant(1, "X");
    instant(1, "Y");
    std::vector<std::string> titles;
    for (const GameNotice& notice : Store().ListGameNotice()) titles.push_back(notice.Title);
    // Type 1 is held once for each source: S1 displaces S0 and Y displaces X, while S1 and Y stand
    // together. Eight messages thus leave six titles. Type 0 notices keep their order of arrival,
    // A before D and B before C, and S1 lands between B and C, not at the end.
    EXPECT_EQ(titles, (std::vector<std::string>{"Y", "A", "D", "B", "S1", "C"}));
}

TEST_F(SocialTest, MailCountsRaiseTheirDotsAndClaimsRemoveMail) {
    host_.systemMailCount = 3;
    host_.normalMailCount = 5;
    // Each count is compared with the one the host remembers: 4 against 3 raises the system mark,
    // 5 against 5 raises nothing.
    Reply<W2C_MAIL_INFO>(R"({"ErrorCode":0,"SystemMailCount":4,"NormalMailCount":5})");
    EXPECT_TRUE(Store().IsAlram(REDDOT::MAIL_SYSTEM));
    EXPECT_FALSE(Store().IsAlram(REDDOT::MAIL_NORMAL));
    EXPECT_EQ(host_.systemMailCount, 4);
    Reply<W2C_MAIL_LIST>(R"({"ErrorCode":0,"MailList":[{"MailIndex":7},{"MailIndex":8},{"MailIndex":12}]})");
    // Index 9 is not in the list and is passed over; 7 and 12 are still removed.
    Reply<W2C_MAIL_REWARD_ALL>(R"({"ErrorCode":0,"RewardInfo":{},"RewardMailIndexList":[7,9,12]})");
    ASSERT_EQ(Store().GetMailList().size(), 1u);
    EXPECT_EQ(Store().GetMailList()[0]->MailIndex, 8u);
}

TEST_F(SocialTest, ChatRoomsKnowWhoShareThem) {
    Login();
    Chat(CH2C_FRIEND_ROOM_ENTER_NTF{.EnterChatRoomIdx = 5, .EnterUserWid = 77});
    Chat(CH2C_FRIEND_ROOM_ENTER_NTF{.EnterChatRoomIdx = 5, .EnterUserWid = 300});
    // The lookup goes from an account to the room shared with it. Zero means there is none, as for
    // 301, and for 300 once it has left.
    EXPECT_EQ(Store().IsRoom(300), 5u);
    EXPECT_EQ(Store().IsRoom(301), 0u);
    Chat(CH2C_FRIEND_ROOM_LEAVE_NTF{.LeaveChatRoomIdx = 5, .LeaveWid = 300});
    EXPECT_EQ(Store().IsRoom(300), 0u);
}

}  // namespace
}  // namespace corvane::testing
