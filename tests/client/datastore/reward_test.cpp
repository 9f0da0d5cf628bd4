// Reward bundles as the granting replies carry them.
#include <functional>

#include "store_fixture.h"

namespace corvane::testing {
namespace {

// Sends replies that carry a reward bundle and checks each part of it: currencies, account level,
// characters and the collection book, favour, capacities, follow-up requests and backgrounds. The
// constructor fills the tables the store looks keys up in, logs in and sets known balances, so a
// test starts from the same account. Coupon then wraps a bundle in a reply, and the effects are
// read from Store() and from what host_ recorded. A test that needs further table rows adds them
// before the reply that refers to them.
class RewardTest : public StoreTest {
protected:
    RewardTest() {
        // Characters in the rosters and bundles below name this key, so its table row is added
        // before any of them arrive.
        AddPcRow("CharAA01");
        Shared<Table_GlobalValue> charge = MakeShared<Table_GlobalValue>();
        charge->Key = "RESOURCE_CHARGE_MAX_ACCLEVEL";
        charge->Type = ToNumber(GLOBAL_VALUE_TYPE::RESOURCE_CHARGE_MAX_ACCLEVEL);
        charge->Value = 1.5;
        Tables()._Table_GlobalValue.Add(charge);
        Login();
        // Nonzero balances make an unwanted overwrite visible, since a bundle can set a currency
        // to zero.
        Reply<W2C_CURRENCY_INFO>(
            R"({"ErrorCode":0,"Metal":500,"Nutrient":500,"Power":500,"TrainingTicket":9,"Cash":90})");
        // Must stay last. It drops what the login and the currency reply recorded, so that exact
        // counts, such as the single ResourceRefresh in the next test, cover the test's own
        // replies.
        host_.events.clear();
    }

    // A coupon, which applies its bundle without the resource box.
    void Coupon(const std::string& bundle) { Reply<W2C_USE_COUPON>(R"({"ErrorCode":0,"RewardInfo":)" + bundle + "}"); }
};

TEST_F(RewardTest, ABundleReplacesAllSixCurrenciesZerosIncluded) {
    // A bundle states balances, not changes. Metal goes from 500 to 700, and the four currencies
    // left out here end at 0 instead of keeping their 500, 500, 90 and 9.
    Coupon(R"({"CurrMetal":700,"CurrCoin":3,"ItemRewardList":[]})");
    EXPECT_EQ(Store().Metal, 700u);
    EXPECT_EQ(Store().Coin, 3u);
    EXPECT_EQ(Store().Nutrient, 0u);
    EXPECT_EQ(Store().Power, 0u);
    EXPECT_EQ(Store().Cash, 0u);
    EXPECT_EQ(Store().TrainingTicket, 0u);
    // Six currencies change but the refresh is raised once for the bundle.
    EXPECT_EQ(host_.CountEvents(StoreEventType::ResourceRefresh), 1u);
    EXPECT_TRUE(host_.resourceBoxes.empty());
}

TEST_F(RewardTest, ANullBundleIsNeverApplied) {
    // A null bundle is not the same as one with no fields. The latter would set the currencies to
    // zero, so the store has to tell the two apart before applying anything.
    Coupon("null");
    EXPECT_EQ(Store().Metal, 500u);
    EXPECT_EQ(Store().Cash, 90u);
    EXPECT_TRUE(host_.events.empty());
}

// Every granting or nesting reply with null in place of its records and lists: nothing is read through an absent
// record, and no absent bundle empties the account.
TEST_F(RewardTest, RepliesWithNullRecordsChangeNoCurrency) {
    // Character 1, squad 1 and slot 0 have to exist, because replies below name them. Otherwise
    // those replies would find no record and never get as far as the null parts.
    LoadRoster({PcJson(1, "CharAA01")});
    Reply<W2C_SQUAD_LIST>(R"({"ErrorCode":0,"Result":[{"SquadIndex":1,"SquadSlotList":[{"PCId":1}]}]})");
    Reply<W2C_PCRESTORE_SLOTLIST>(R"({"ErrorCode":0,"SlotList":[{"SlotNo":0,"SlotState":1}]})");
    // The calls are stored and run later, one by one, on the same store. Damage done by one reply
    // therefore still shows in the checks after the following ones.
    const std::vector<std::function<void()>> replies = {
        [&] { Reply<W2C_PC_ENCHANT>(R"({"ErrorCode":0,"Info":null})"); },
        [&] { Reply<W2C_PCENCHANT>(R"({"ErrorCode":0,"Info":null,"RemovePCIDList":null})"); },
        [&] { Reply<W2C_PCENCHANT_RESET>(R"({"ErrorCode":0,"Info":null,"ItemInfo":null})"); },
        [&] { Reply<W2C_PC_PROMOTION>(R"({"ErrorCode":0,"PromotionPCInfo":null,"UpdateItemInfo":null})"); },
        [&] { Reply<W2C_PCMAKING_CREATE>(R"({"ErrorCode":0,"RewardInfo":null,"IngInfo":null})"); },
        [&] { Reply<W2C_PCMAKING_ROBOT_CREATE>(R"({"ErrorCode":0,"RewardInfo":null,"IngInfo":null})"); },
        [&] { Reply<W2C_PCMAKING_RESULT>(R"({"ErrorCode":0,"RewardInfo":null})"); },
        [&] { Reply<W2C_EQUIPMAKING_CREATE>(R"({"ErrorCode":0,"RewardInfo":null,"IngInfo":null})"); },
        [&] { Reply<W2C_EQUIPMAKING_USEITEM>(R"({"ErrorCode":0,"RewardInfo":null})"); },
        [&] { Reply<W2C_ENCHANT>(R"({"ErrorCode":0,"ItemSN":4,"RewardInfo":null})"); },
        [&] { Reply<W2C_PCRESTORE_ADD>(R"({"ErrorCode":0,"RegInfo":null,"RewardInfo":null})"); },
        [&] { Reply<W2C_PCRESTORE_USEITEM>(R"({"ErrorCode":0,"PCID":1,"SlotNo":0,"RewardInfo":null})"); },
        [&] { Reply<W2C_DISASSEMBLE_PC>(R"({"ErrorCode":0,"RemovePCIDList":null,"RewardInfo":null})"); },
        [&] { Reply<W2C_DISASSEMBLE_ITEM>(R"({"ErrorCode":0,"RemoveItemSNList":null,"RewardInfo":null})"); },
        [&] { Reply<W2C_RESEARCH_BEGIN>(R"({"ErrorCode":0,"RewardInfo":null,"NewInfo":null})"); },
        [&] { Reply<W2C_RESEARCH_USEITEM>(R"({"ErrorCode":0,"SuccessInfo":null,"RewardInfo":null})"); },
        [&] { Reply<W2C_GIFT>(R"({"ErrorCode":0,"TargetPCID":1,"RewardInfo":null})"); },
        [&] {
            Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":0,"UpdateSquadInfo":[{"SquadIndex":1,"SquadSlotList":null}]})");
        },
        [&] { Reply<W2C_MAIL_REWARD>(R"({"ErrorCode":0,"RewardInfo":null,"RewardMailIndexList":null})"); },
        [&] { Reply<W2C_QUEST_REWARD>(R"({"ErrorCode":0,"RewardInfo":null,"NewQuestList":null})"); },
        [&] {
            // The day count is 1 because the bundle of an attendance reply is considered only when
            // a calendar has counted the day. With 0 the null would not be reached.
            Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[{"RewardDayCount":1}],"RewardInfo":null})");
        },
        [&] { Reply<W2C_COLLECTION_REWARD>(R"({"ErrorCode":0,"TroopKeyString":"Troop_X","RewardInfo":null})"); },
        [&] { Reply<W2C_EXPLORATION_ENTER>(R"({"ErrorCode":0,"EnterInfo":null})"); },
        [&] { Reply<W2C_EXPLORATION_REWARD>(R"({"ErrorCode":0,"StageKeyString":"A","RewardInfo":null})"); },
        [&] { Reply<W2C_SHOP_BUY_CASH>(R"({"ErrorCode":0,"ShopAddInfo":null,"RewardInfo":null,"GachaList":null})"); },
        [&] { Reply<W2C_SHOP_BUY_INFO>(R"({"ErrorCode":0,"ShopAddInfoList":[null]})"); },
        [&] { Reply<W2C_EXSHOP_BUY>(R"({"ErrorCode":0,"ExShopAddInfo":null,"RewardInfo":null})"); },
        [&] { Reply<W2C_PRESET_UPDATE>(R"({"ErrorCode":0,"PresetInfo":null})"); },
        [&] { Reply<W2C_FRIEND_ACCEPT>(R"({"ErrorCode":0,"AcceptFriendInfo":null})"); },
        [&] { Reply<W2C_CHANGE_NICKNAME_USEITEM>(R"({"ErrorCode":0,"NickName":"Ash","UseItemInfo":null})"); },
    };
    for (size_t i = 0; i < replies.size(); ++i) {
        // The checks are shared by all replies, so the index is what tells in a failure message
        // which one was at fault.
        SCOPED_TRACE(i);
        replies[i]();
        EXPECT_EQ(Store().Metal, 500u);
        EXPECT_EQ(Store().Cash, 90u);
        EXPECT_EQ(Store().TrainingTicket, 9u);
    }
    // The placement read its null cells as none; the squad itself is still held.
    ASSERT_NE(Store().GetSquad(1), nullptr);
    // The squad had one character in it before, so the empty list shows that the null cells were
    // taken as an empty placement.
    EXPECT_TRUE(Store().GetSquad(1)->SquadSlotList.empty());
    EXPECT_EQ(Store().GetMyPCClient(1)->Level, 1);
}

// The bundle announces a new level and stores the experience; the level itself is set by the battle server's account
// packet or the next login.
TEST_F(RewardTest, ANewAccountLevelIsAnnouncedAndTheExperienceStored) {
    // The level is read before any bundle arrives, since the checks below are about it staying the
    // same, not about its value.
    const int level = Store().GetUserLevel();
    // The experience stored is the total of 15, not the 40 gained. The two level fields differ, 3
    // and 4, and that brings up the message.
    Coupon(R"({"AddAccountExp":40,"CurrAccountExp":15,"BeforAccountLevel":3,"CurrentAccountLevel":4})");
    EXPECT_EQ(Store().GetUserLevel(), level);
    EXPECT_EQ(Store().GetUserInfo()->AccountExp, 15);
    // No texts are set on the host yet, so the text ids themselves stand in the box.
    EXPECT_EQ(host_.messageBoxes, std::vector<std::string>{"609|610\n\n611"});
    // A translation that does not fit its value is shown as it stands, and the rest of the bundle still goes in.
    host_.texts = {{"610", "Level {0}!"}, {"611", "Storage {1}"}};
    Coupon(R"({"AddAccountExp":9,"CurrAccountExp":1,"BeforAccountLevel":4,"CurrentAccountLevel":5,"CurrMetal":6})");
    EXPECT_EQ(host_.messageBoxes.back(), "609|Level 5!\n\nStorage {1}");
    EXPECT_EQ(Store().Metal, 6u);
    // The level stays at 4 but experience was gained, so the total goes from 1 back to 15.
    Coupon(R"({"AddAccountExp":40,"CurrAccountExp":15,"BeforAccountLevel":4,"CurrentAccountLevel":4})");
    // Nothing was gained here, so the total of 99 is ignored although the level fields differ. The
    // checks below still find 15.
    Coupon(R"({"AddAccountExp":0,"CurrAccountExp":99,"BeforAccountLevel":4,"CurrentAccountLevel":9})");
    EXPECT_EQ(Store().GetUserLevel(), level);
    EXPECT_EQ(Store().GetUserInfo()->AccountExp, 15);
}

TEST_F(RewardTest, TheResourceBoxListsWhatWasAddedMetalFirst) {
    // Nutrient comes first in the reply and metal first in the box, so the order is the store's
    // own. Currencies with nothing added get no entry, which leaves two.
    Reply<W2C_GIFT>(R"({"ErrorCode":0,"TargetPCID":0,"RewardInfo":{"AddNutrient":5,"AddMetal":7}})");
    ASSERT_EQ(host_.resourceBoxes.size(), 1u);
    ASSERT_EQ(host_.resourceBoxes[0].size(), 2u);
    EXPECT_EQ(host_.resourceBoxes[0][0].sprite, "UI_Icon_Currency_Metal");
    EXPECT_EQ(host_.resourceBoxes[0][1].amount, 5u);
}

TEST_F(RewardTest, NewCharactersJoinTheRosterTheFavourListAndTheBook) {
    Shared<Table_CharCollection> entry = MakeShared<Table_CharCollection>();
    // Two links matter here: Char_Key ties the book entry to the character, and Troop_Category
    // ties it to the troop row added below. Squad_Index 4 is the number IsCollectionReward is
    // later asked about.
    entry->Key = "Book_AA01";
    entry->Char_Key = "CharAA01";
    entry->Troop_Category = "Troop_Vanguard";
    Tables()._Table_CharCollection.Add(entry);
    Shared<Table_TroopCategory> troop = MakeShared<Table_TroopCategory>();
    troop->Key = "Troop_Vanguard";
    troop->Squad_Index = 4;
    Tables()._Table_TroopCategory.Add(troop);

    Coupon(R"({"PCRewardList":[)" + PcJson(5, "CharAA01") + "]}");
    EXPECT_EQ(Store().GetAllPc().size(), 1u);
    // The favour list holds the ids of the owned characters, not their table keys.
    EXPECT_EQ(Store().GetFavorPCList(), std::vector<uint64_t>{5});
    EXPECT_TRUE(Store().IsNewCollectionHero("CharAA01"));
    EXPECT_TRUE(Store().IsAlram(REDDOT::COLLECTION_NEW));
    // The troop had one member, so its reward is now ready.
    EXPECT_TRUE(Store().IsAlramCollectionBook());
    EXPECT_TRUE(Store().IsNewReddotCollectionReward());

    // A second copy has its own id, so the roster grows to 2. The book counts characters by key,
    // so it stays at 1 and the character no longer passes as new.
    Coupon(R"({"PCRewardList":[)" + PcJson(6, "CharAA01") + "]}");
    EXPECT_EQ(Store().GetAllPc().size(), 2u);
    EXPECT_FALSE(Store().IsNewCollectionHero("CharAA01"));
    EXPECT_EQ(Store().GetCollectionHero().size(), 1u);

    Reply<W2C_COLLECTION_REWARD>(R"({"ErrorCode":0,"TroopKeyString":"Troop_Vanguard","RewardInfo":{}})");
    EXPECT_TRUE(Store().IsCollectionReward(4));
    EXPECT_FALSE(Store().IsAlram(REDDOT::COLLECTION_REWARD));
    // This is the one such event since the constructor cleared the list, so the two coupons raised
    // their marks without it and the claim announced the change.
    EXPECT_EQ(host_.CountEvents(StoreEventType::NotiReddot), 1u);
}

TEST_F(RewardTest, TheBookMarksNewCharactersUntilOpenedAndWaitsForTheWholeTroop) {
    AddPcRow("CharBB01");
    Shared<Table_TroopCategory> troop = MakeShared<Table_TroopCategory>();
    troop->Key = "Troop_Wardens";
    troop->Squad_Index = 7;
    Tables()._Table_TroopCategory.Add(troop);
    // The rows are kept at hand as well as in the tables, because opening a book entry below is
    // done with the row itself.
    Records<Table_CharCollection> rows;
    for (const char* key : {"CharAA01", "CharBB01"}) {
        Shared<Table_CharCollection> row = MakeShared<Table_CharCollection>();
        row->Key = std::string("Book_") + key;
        row->Char_Key = key;
        row->Char_BodyType = ToNumber(ACTOR_BODY_TYPE::ROBOT);
        row->Troop_Category = "Troop_Wardens";
        Tables()._Table_CharCollection.Add(row);
        rows.push_back(row);
    }
    // One of the troop's two members is owned now. That is enough for the mark on new characters
    // but not for the troop's reward.
    Coupon(R"({"PCRewardList":[)" + PcJson(5, "CharAA01") + "]}");
    EXPECT_TRUE(Store().IsAlram(REDDOT::COLLECTION_NEW));
    EXPECT_FALSE(Store().IsAlram(REDDOT::COLLECTION_REWARD));
    EXPECT_TRUE(Store().IsNewReddotCollectionHeroType(ACTOR_BODY_TYPE::ROBOT));
    EXPECT_FALSE(Store().IsNewReddotCollectionHeroType(ACTOR_BODY_TYPE::ANDROID));

    // Opening the entry takes its mark away once; opening it again announces nothing.
    Store().RemoveNewReddotCollectionHero(rows[0]);
    Store().RemoveNewReddotCollectionHero(rows[0]);
    EXPECT_EQ(host_.CountEvents(StoreEventType::NotiReddot), 1u);
    // CharAA01 was the only marked robot, so opening its entry clears the mark of the body type,
    // and with no reward ready the alarm of the whole book goes too.
    EXPECT_FALSE(Store().IsNewReddotCollectionHeroType(ACTOR_BODY_TYPE::ROBOT));
    EXPECT_FALSE(Store().IsAlramCollectionBook());

    // The last member completes the troop.
    Coupon(R"({"PCRewardList":[)" + PcJson(6, "CharBB01") + "]}");
    EXPECT_TRUE(Store().IsAlram(REDDOT::COLLECTION_REWARD));
    EXPECT_TRUE(Store().IsNewReddotCollectionReward());
}

TEST_F(RewardTest, ARewardForATroopTheTablesLackIsStillReceived) {
    // Some other troop, so that the empty table does not send the store to the side file.
    Tables()._Table_TroopCategory.Add(MakeShared<Table_TroopCategory>(Table_TroopCategory{.Key = "Troop_Other"}));
    // The troop has no row, so there is nothing to mark in the book. The bundle must be applied
    // all the same, or the cash would be lost.
    Reply<W2C_COLLECTION_REWARD>(R"({"ErrorCode":0,"TroopKeyString":"Troop_Gone","RewardInfo":{"CurrCash":40}})");
    EXPECT_EQ(Store().Cash, 40u);
}

TEST_F(RewardTest, FavourGiftsCountTheHundredsCrossed) {
    // Favour starts at 80 and 10. With 30 more each, the first reaches 110 and passes one hundred,
    // while the second reaches 40 and passes none.
    LoadRoster({PcJson(1, "CharAA01", 1, R"(,"FavorPoint":80)"), PcJson(2, "CharAA01", 1, R"(,"FavorPoint":10)")});
    // Loading the roster may record events of its own, so the list is emptied before the gifts are
    // counted.
    host_.events.clear();
    Coupon(R"({"FavorRewardList":[{"PCID":1,"GiveFavorPoint":30},{"PCID":2,"GiveFavorPoint":30},)"
           R"({"PCID":99,"GiveFavorPoint":30}]})");
    std::vector<int64_t> steps;
    for (const StoreEvent& event : host_.events) {
        if (event.type == StoreEventType::CharacterGiftFavor) steps.push_back(event.amount);
    }
    // One event comes for each character held, even when no hundred was crossed. Id 99 is unknown
    // and gives neither an event nor a failure.
    EXPECT_EQ(steps, (std::vector<int64_t>{1, 0}));
    EXPECT_EQ(Store().GetMyPCClient(1)->FavorPoint, 110u);
}

TEST_F(RewardTest, ExtensionsRaiseCapacitiesOrAskForTheirLists) {
    // Sets starting capacities of 50 and 80, which the larger numbers in the bundle then have to
    // replace.
    Reply<W2C_INVEN_ITEMLIST>(
        R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":0,"Count":50},{"InvenCategory":1,"Count":80}]})");
    // Types 0, 1 and 2 carry the new capacity and are stored directly. Types 4 and 6 carry none,
    // so the store has to ask the server for the lists concerned. Type 9 leads to nothing.
    Coupon(R"({"InvenExtendList":[{"InvenType":1,"AfterSlotCount":90},{"InvenType":2,"AfterSlotCount":60},)"
           R"({"InvenType":0,"AfterSlotCount":70},{"InvenType":4},{"InvenType":6},{"InvenType":9}]})");
    EXPECT_EQ(Store().GetInvenMaxCount(INVENTYPE::INVEN_ETC), 90u);
    EXPECT_EQ(Store().GetInvenMaxCount(INVENTYPE::INVEN_EQUIP), 60u);
    EXPECT_EQ(Store().GetInvenMaxCount(INVENTYPE::INVEN_PC), 70u);
    EXPECT_EQ(host_.CountSent(C2W::C2W_PCMAKING_LIST), 1u);
    EXPECT_EQ(host_.CountSent(C2W::C2W_SQUAD_LIST), 1u);
    // Two requests in all, so neither the three stored capacities nor type 9 sent one.
    EXPECT_EQ(host_.sent.size(), 2u);
}

TEST_F(RewardTest, UpdatedCharactersReportTheExperienceGained) {
    LoadRoster({PcJson(1, "CharAA01", 3, R"(,"CurrentExp":40)")});
    host_.events.clear();
    // The update gives the new total, so the gain is worked out against the held record: 95 - 40 =
    // 55. That has to happen before the old total is overwritten.
    Coupon(R"({"PCUpdateList":[)" + PcJson(1, "CharAA01", 3, R"(,"CurrentExp":95)") + "]}");
    // Stops the test if the event is missing, because the search below would then return the end
    // of the list, which must not be read.
    ASSERT_EQ(host_.CountEvents(StoreEventType::CharacterGiftExp), 1u);
    const auto gift = std::find_if(host_.events.begin(), host_.events.end(),
                                   [](const auto& e) { return e.type == StoreEventType::CharacterGiftExp; });
    EXPECT_EQ(gift->amount, 55);
    EXPECT_EQ(Store().GetMyPCClient(1)->CurrentExp, 95u);
}

TEST_F(RewardTest, OnlyTheLobbyAsksForQuestAndResearchUpdates) {
    // Outside the lobby a bundle is applied without any follow-up request.
    Coupon("{}");
    EXPECT_TRUE(host_.sent.empty());
    host_.currentScene = SceneType::LOBBY;
    Coupon("{}");
    // The first coupon sent nothing, so both requests belong to the second. Their order is checked
    // too: quests first, then research.
    ASSERT_EQ(host_.sent.size(), 2u);
    EXPECT_EQ(host_.sent[0].id, C2W::C2W_QUEST_UPDATE);
    EXPECT_EQ(host_.sent[1].id, C2W::C2W_RESEARCH_UPDATE);
}

TEST_F(RewardTest, ABackgroundIsOwnedOnlyWhenTheTablesKnowIt) {
    Shared<Table_LobbyBG> bg = MakeShared<Table_LobbyBG>();
    bg->Key = "BG_Harbour";
    Tables()._Table_LobbyBG.Add(bg);
    Coupon(R"({"BGKeyString":"BG_Harbour"})");
    // A key without a table row is dropped quietly, and the background already owned stays.
    Coupon(R"({"BGKeyString":"BG_Unknown"})");
    EXPECT_EQ(Store().HaveBgList(), std::vector<std::string>{"BG_Harbour"});
}

}  // namespace
}  // namespace corvane::testing
