// Paged lists of the login chain, and the roster's records and queries.
#include "store_fixture.h"

namespace corvane::testing {
namespace {

// Feeds the store roster, collection, lock and skin replies and checks what its queries then
// return. Each test starts from a fresh store whose character table holds two rows, CharAA01 and
// CharBB01, sends replies through the fixture and reads the results back through Store(). Roster
// replies build on one another, so their order and their length matter: a page of twenty keeps the
// roster open, and a shorter one closes it and has the attributes computed. Other tables, such as
// skins and promotions, start empty and are filled by the tests that need them.
class RosterTest : public StoreTest {
protected:
    RosterTest() {
        AddPcRow("CharAA01");
        AddPcRow("CharBB01");
    }

    std::string Page(uint64_t first, int count) {
        std::string list;
        // Even offsets become CharBB01 and odd ones CharAA01. All are level 3, which SimpleAttr
        // turns into 3000 HP, so MaxHP tells whether the attributes were computed.
        for (int i = 0; i < count; ++i) list += (i ? "," : "") + PcJson(first + i, i % 2 ? "CharAA01" : "CharBB01", 3);
        // The first id of the page doubles as its one favourite, so pages starting at 1 and 21
        // must leave the favourites 1 and 21.
        return R"({"ErrorCode":0,"MaxHavePCSlot":60,"FavorPCList":[)" + std::to_string(first) + R"(],"Result":[)" +
               list + "]}";
    }
};

TEST_F(RosterTest, AttributesWaitForTheLastPageOfTheRoster) {
    Reply<W2C_PCLIST>(Page(1, 20));
    Reply<W2C_PCLIST>(Page(21, 20));
    ASSERT_EQ(Store().GetAllPc().size(), 40u);
    // A full page means another follows: nothing is computed yet, and the next page starts after this one's last.
    EXPECT_EQ(Store().GetAllPc().back()->PCId, 40u);
    EXPECT_EQ(Store().GetAllPc().front()->MaxHP, 0);
    // Exactly forty characters fill two pages, so the end arrives as a reply with no Result at
    // all. That must still close the roster and compute all forty.
    Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":60})");
    for (const auto& pc : Store().GetAllPc()) EXPECT_EQ(pc->MaxHP, 3000);
    EXPECT_EQ(Store().GetFavorPCList(), (std::vector<uint64_t>{1, 21}));
    EXPECT_EQ(Store().InvenPcMaxSlot(), 60u);
}

TEST_F(RosterTest, AShortFirstPageIsTheLast) {
    // Nineteen is the longest page that still closes the roster, one below the twenty of the test
    // above.
    Reply<W2C_PCLIST>(Page(1, 19));
    EXPECT_EQ(Store().GetAllPc().front()->MaxHP, 3000);
    // Outside battle an undamaged character is repaired to full.
    EXPECT_EQ(Store().GetAllPc().front()->HP, 3000);
}

TEST_F(RosterTest, AnAccountWithoutCharactersLearnsTheSizeOfItsWarehouse) {
    // The slot limit must be taken even when there is no character to store; 0 of 60 is not full.
    Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":60,"Result":[]})");
    EXPECT_EQ(Store().GetInvenMaxCount(INVENTYPE::INVEN_PC), 60u);
    EXPECT_FALSE(Store().IsMaxPcInven());
}

TEST_F(RosterTest, TheRosterPageRecordsItsCoreLinks) {
    // A slot of item type 3 holds a character, and its ItemSN is that character's id, here 2. Type
    // 0 is a piece of equipment, so 900 must not become a core link.
    LoadRoster({PcJson(1, "CharAA01", 10,
                       R"(,"PCEquipSlotList":[{"SlotNo":0,"EquippedItemInfo":{"ItemSN":2,"ItemType":3}},)"
                       R"({"SlotNo":1,"EquippedItemInfo":{"ItemSN":900,"ItemType":0}}])"),
                PcJson(2, "CharBB01")});
    ASSERT_NE(Store().GetCorePc(2), nullptr);
    EXPECT_EQ(Store().GetCorePc(2)->TargetPCID, 1u);
    // The two lookups run in opposite directions: GetCorePc takes the character used as a core,
    // GetCorePcHave the one that carries it. Character 2 is a core but carries none.
    EXPECT_EQ(Store().GetCorePcHave(2), nullptr);
    EXPECT_EQ(Store().GetCoreLinkList().size(), 1u);
    EXPECT_EQ(Store().GetAllPcNotCore().size(), 1u);
}

TEST_F(RosterTest, CollectionAndStoryPagesAccumulateInPageOrder) {
    std::string keys;
    for (int i = 0; i < 50; ++i) keys += (i ? "," : "") + Format(R"("Key{0}")", i);
    const std::string page = R"({"ErrorCode":0,"CollectPCKeyString":[)" + keys + "]}";
    Reply<W2C_COLLECTION_LIST>(page);
    // The same page is sent twice on purpose. Keys are appended without removing repeats, giving
    // 50 + 50 + 1 = 101, and index 50 is the first key again.
    Reply<W2C_COLLECTION_LIST>(page);
    Reply<W2C_COLLECTION_LIST>(R"({"ErrorCode":0,"CollectPCKeyString":["Last"]})");
    ASSERT_EQ(Store().GetCollectionHero().size(), 101u);
    EXPECT_EQ(Store().GetCollectionHero()[50], "Key0");
    EXPECT_EQ(Store().GetCollectionHero().back(), "Last");
}

TEST_F(RosterTest, QueriesFindCopiesByKeyAndLevel) {
    LoadRoster({PcJson(1, "CharAA01", 5), PcJson(2, "CharBB01", 9), PcJson(3, "CharAA01", 12), PcJson(4, "CharAA01")});
    // The copies of CharAA01 have levels 5, 12 and 1, so 3 is the one that reaches level 10.
    EXPECT_EQ(Store().GetMyPCClient("CharAA01", 10)->PCId, 3u);
    EXPECT_EQ(Store().GetMyPCClientIndexAll("CharAA01").size(), 3u);
    // Of several copies the first in roster order stands for the character, whatever its level: 1
    // is kept although 3 is higher.
    const Records<ClientPcInfo> distinct = Store().GetAllPcWithoutOverLap();
    ASSERT_EQ(distinct.size(), 2u);
    EXPECT_EQ(distinct[0]->PCId, 1u);
    EXPECT_EQ(distinct[1]->PCId, 2u);
    // Removing an id that is not owned must change nothing, so four characters less one leaves
    // three.
    Store().RemovePC(99);
    Store().RemovePC(3);
    EXPECT_EQ(Store().GetAllPc().size(), 3u);
}

TEST_F(RosterTest, AnOwnedCharactersRowsGoByItsKeyAndCurrentGrade) {
    const auto promotion = [&](std::string key, int grade) {
        Tables()._Table_PCPromotion.Add(MakeShared<Table_PCPromotion>(
            Table_PCPromotion{.Key = std::move(key), .Promotion_CharIdx = "CharAA01", .Req_CharGrade = grade}));
        Tables()._Table_PCPromotionBonus.Add(MakeShared<Table_PCPromotionBonus>(Table_PCPromotionBonus{
            .Key = "Bonus" + std::to_string(grade), .Promotion_PCKey = "CharAA01", .PC_Grade = grade}));
    };
    // The grade 3 rows go in first, so a lookup that matched the key alone would return Up3.
    // PcJson gives grade 2, which must select Up2 and Bonus2.
    promotion("Up3", 3);
    promotion("Up2", 2);
    LoadRoster({PcJson(1, "CharAA01"), PcJson(2, "CharGone")});
    EXPECT_EQ(Store().GetTablePC(uint64_t{1}), Store().GetTablePC("CharAA01"));
    // Character 2 is owned but its key has no row, while 99 is not owned at all. Both give null
    // here, whereas the equipment slot lookup below throws for 99.
    EXPECT_FALSE(Store().GetTablePC(uint64_t{2}));
    EXPECT_FALSE(Store().GetTablePC(uint64_t{99}));
    // The reference outlives the temporary pointer because the roster still holds the record.
    const ClientPcInfo& pc = *Store().GetMyPCClient(uint64_t{1});
    EXPECT_EQ(Store().GetTablePCPromotion(pc)->Key, "Up2");
    EXPECT_EQ(Store().GetTablePCPromotionBonus(pc)->Key, "Bonus2");
    EXPECT_FALSE(Store().GetTablePCPromotion(*Store().GetMyPCClient(uint64_t{2})));
    Tables()._Table_EquipSlot.Add(MakeShared<Table_EquipSlot>(Table_EquipSlot{.Key = "CharAA01"}));
    EXPECT_EQ(Store().GetTablePcEquipSlot(uint64_t{1}), Store().GetTablePcEquipSlot("CharAA01"));
    EXPECT_THROW(Store().GetTablePcEquipSlot(uint64_t{99}), CheckedError);
}

TEST_F(RosterTest, LockAndDestroyedFlagsFollowTheirReplies) {
    LoadRoster({PcJson(1, "CharAA01")});
    Reply<W2C_PCLOCK_CHANGE_STATE>(R"({"ErrorCode":0,"Pcid":1,"State":1})");
    PCInfo destroyed;
    destroyed.PCId = 1;
    destroyed.Destroyed = 1;
    // The packet carries a level that differs from the roster's, to show that just the destroyed
    // flag is copied from it and the level stays 1.
    destroyed.Level = 60;
    Battle(S2C_PCINFO{.PCInfo = MakeShared<PCInfo>(destroyed)});
    const Shared<ClientPcInfo> pc = Store().GetMyPCClient(1);
    EXPECT_EQ(pc->IsLock, 1);
    EXPECT_EQ(pc->Destroyed, 1);
    EXPECT_EQ(pc->Level, 1);
}

TEST_F(RosterTest, ACharacterThatMayWearNoSkinKeepsAnEmptyOneAndTheRestOfThePageStillArrives) {
    LoadRoster({PcJson(1, "CharAA01"), PcJson(2, "CharBB01")});
    ASSERT_EQ(Store().GetAllPc().size(), 2u);
    // The skin table is empty here, yet CurrentSkin must return an object that callers can read
    // without a null check.
    EXPECT_NE(Store().GetAllPc()[0]->CurrentSkin(), nullptr);
    Reply<W2C_SET_SKIN>(R"({"ErrorCode":0,"ApplyPCID":1,"ApplySkinKeyString":"Skin_None"})");
    EXPECT_EQ(Store().GetMyPCClient(1)->SetSkinKeyString, "Skin_None");
    EXPECT_NE(Store().GetMyPCClient(1)->CurrentSkin(), nullptr);
}

TEST_F(RosterTest, SkinsFollowTheGradeAndFallBackToTheFirst) {
    // Skin_B is added before Skin_A although its index is higher, so the checks below fail if the
    // list keeps table order instead of sorting by Skin_Idx.
    for (auto [key, index, grade] :
         {std::tuple{"Skin_B", 2, 2}, std::tuple{"Skin_A", 1, 2}, std::tuple{"Skin_S", 3, 4}}) {
        Shared<Table_CharSkin> skin = MakeShared<Table_CharSkin>();
        skin->Key = key;
        skin->Skin_Equip_Char = "CharAA01";
        skin->Skin_Idx = index;
        skin->Req_Grade = grade;
        Tables()._Table_CharSkin.Add(skin);
    }
    // Skin_S needs grade 4 and the character has grade 2, so the chosen skin is not available and
    // the first, Skin_A, is worn. Skin_Gone has no row and is dropped from the owned skins.
    LoadRoster({PcJson(1, "CharAA01", 1,
                       R"(,"SetSkinKeyString":"Skin_S","HaveSkinList":[{"SkinKeyString":"Skin_B"},)"
                       R"({"SkinKeyString":"Skin_Gone"}])")});
    const Shared<ClientPcInfo> pc = Store().GetMyPCClient(1);
    ASSERT_EQ(pc->ListCharSkin().size(), 2u);
    EXPECT_EQ(pc->CurrentSkin()->Key, "Skin_A");
    ASSERT_EQ(pc->HaveSkinList.size(), 1u);
    Reply<W2C_SET_SKIN>(R"({"ErrorCode":0,"ApplyPCID":1,"ApplySkinKeyString":"Skin_B"})");
    // The index counts from 0 in the sorted list of Skin_A and Skin_B.
    EXPECT_EQ(pc->CurrentSkinIndex(), 1);
}

}  // namespace
}  // namespace corvane::testing
