// Item updates, the inventory's replies and its capacity questions.
#include "store_fixture.h"

namespace corvane::testing {
namespace {

// Sends item updates and inventory replies to a store that holds two entries, then checks the held
// items, the announced amounts and the notices. The chip, 10, lies in inventory 0 with a capacity
// of 2; the five wires, 11, lie in inventory 1, which has none. Update() wraps a single item
// change in a coupon's reward, and ItemAmounts() reads back what the store announced for it.
// Events pile up in the host, so they have to be cleared before a fresh count.
class ItemsTest : public StoreTest {
protected:
    ItemsTest() {
        AddConsumable("Consumable_Flower", ITEM_SUB_TYPE::FAVOR_ITEM, 1);
        AddConsumable("Consumable_CoreKey", ITEM_SUB_TYPE::UNLOCK_CORE);
        Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":0,"Count":2}],"Result":[)" +
                                  ItemJson(10, "Chip_Spark", 0, 1) + "," +
                                  ItemJson(11, "Mat_Wire", 5, 5, R"(,"InvenCategory":1)") + "]}");
        // Drops what the setup itself announced, so the tests see only the events of their own
        // updates.
        host_.events.clear();
    }

    void Update(int kind, const std::string& item) {
        // Doubled braces come out of Format as single ones; only {0} and {1} are filled in.
        Reply<W2C_USE_COUPON>(Format(
            R"({{"ErrorCode":0,"RewardInfo":{{"ItemRewardList":[{{"UpdateType":{0},"Info":{1}}}]}}}})", kind, item));
    }

    // Keeps the order of the events, so a test can tell the first update's amount from the
    // second's.
    std::vector<int64_t> ItemAmounts() const {
        std::vector<int64_t> amounts;
        for (const StoreEvent& event : host_.events) {
            if (event.type == StoreEventType::RewardItemInfo) amounts.push_back(event.amount);
        }
        return amounts;
    }
};

TEST_F(ItemsTest, KindZeroAddsOneSetsTheCountAnyOtherRemoves) {
    struct Case {
        int kind;
        int count;
        size_t inventory;
        int32_t heldCount;
        int64_t announced;
    };
    // Each case starts from what the one before left. Kind 0 announces 9 but leaves the held 5
    // alone, so kind 1 then counts 3 - 5 = -2. Kind 7 removes the entry whatever its count and
    // announces nothing.
    for (const Case& c : {Case{0, 9, 2, 5, 9}, Case{1, 3, 2, 3, -2}, Case{7, 3, 1, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        host_.events.clear();
        Update(c.kind, ItemJson(11, "Mat_Wire", 5, c.count));
        EXPECT_EQ(Store().GetAllItem().size(), c.inventory);
        // After the removal GetItem returns null, so the count is read only while the entry is
        // held.
        if (c.inventory == 2) {
            EXPECT_EQ(Store().GetItem(11)->StackCount, c.heldCount);
        }
        EXPECT_EQ(ItemAmounts(), c.kind > 1 ? std::vector<int64_t>{} : std::vector<int64_t>{c.announced});
    }
}

TEST_F(ItemsTest, ACountChangeRemembersTheCountBefore) {
    Update(1, ItemJson(11, "Mat_Wire", 5, 3));
    EXPECT_EQ(Store().GetItem(11)->BeforeStatckCount(), 5);
    // Serial 12 is not held yet: kind 1 then adds the item, and its whole count of 4 is announced
    // as the change.
    Update(1, ItemJson(12, "Mat_Bolt", 5, 4));
    EXPECT_EQ(Store().GetItem(12)->StackCount, 4);
    EXPECT_EQ(ItemAmounts(), (std::vector<int64_t>{-2, 4}));
}

// Both a serial of 0 and a null item must leave the inventory and the announcements untouched.
TEST_F(ItemsTest, AnUpdateWithoutASerialIsIgnored) {
    Update(0, ItemJson(0, "Mat_Wire", 5, 3));
    Reply<W2C_USE_COUPON>(R"({"ErrorCode":0,"RewardInfo":{"ItemRewardList":[{"UpdateType":0,"Info":null}]}})");
    EXPECT_EQ(Store().GetAllItem().size(), 2u);
    EXPECT_TRUE(ItemAmounts().empty());
}

TEST_F(ItemsTest, ANewGiftIsMarkedOnlyWhenItArrivesAsNew) {
    // Serial 20 is just as new to the store as 21 below, but kind 1 only sets a count, so the gift
    // is added without a mark.
    Update(1, ItemJson(20, "Consumable_Flower", 4, 1));
    EXPECT_FALSE(Store().IsAlram(REDDOT::GIFT_ITEM_NEW));
    Update(0, ItemJson(21, "Consumable_Flower", 4, 1));
    EXPECT_TRUE(Store().IsAlram(REDDOT::GIFT_ITEM_NEW));
    ItemInfo gift;
    // Only the serial is filled in, as the new-gift check goes by that alone.
    gift.ItemSN = 21;
    EXPECT_TRUE(Store().IsCheckNetGiftItem(gift));
    EXPECT_EQ(Store().GetItemConsumableGift().size(), 2u);
    Store().RemoveNewGiftItme();
    EXPECT_FALSE(Store().IsCheckNetGiftItem(gift));
}

TEST_F(ItemsTest, ItemPagesAppendAndKeepTheFirstCapacities) {
    Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":0,"Count":99}],"Result":[)" +
                              ItemJson(30, "Chip_Spark", 0, 1) + "]}");
    EXPECT_EQ(Store().GetAllItem().size(), 3u);
    // The second page says 99, but the capacity of 2 from the first stands. Chips 10 and 30
    // therefore fill the inventory.
    EXPECT_EQ(Store().GetInvenMaxCount(INVENTYPE::INVEN_EQUIP), 2u);
    // Entries are counted, not stacks; an inventory without a capacity counts as full.
    EXPECT_TRUE(Store().IsMaxItemEquipInven());
    EXPECT_TRUE(Store().IsMaxEtcItemInven());
}

TEST_F(ItemsTest, LockRemovalAndDisassemblyChangeTheHeldItems) {
    Reply<W2C_ITEMLOCK_CHANGE_STATE>(R"({"ErrorCode":0,"ItemSN":10,"State":1})");
    EXPECT_EQ(Store().GetItem(10)->IsLock, 1);
    // Item 11 is still held, so an empty list here does not mean an empty inventory.
    EXPECT_TRUE(Store().GetAllItemWithOutAction().empty());
    Reply<W2C_REMOVE_CONSUMABLE_ITEM>(R"({"ErrorCode":0,"ItemSN":11,"StackCount":0})");
    EXPECT_EQ(Store().GetItem(11), nullptr);
    Reply<W2C_DISASSEMBLE_ITEM>(R"({"ErrorCode":0,"RemoveItemSNList":[10],"RewardInfo":{"CurrMetal":8}})");
    EXPECT_TRUE(Store().GetAllItem().empty());
    EXPECT_EQ(Store().Metal, 8u);
}

TEST_F(ItemsTest, AnItemChangeRunsTheItemStoryTriggers) {
    const Shared<Table_PCStory> story = AddStory(30, DLG_START_TRIGGER_TYPE::EXIST_EQUIP, "Mat_Wire");
    story->DgEndTriggerType = ToNumber(DLG_END_TRIGGER_TYPE::GETITEM);
    story->DgEndTriggerValue = "Mat_Wire";
    // The item goes back with its count unchanged: the update itself runs the triggers, not a
    // gain.
    Battle(S2C_ITEM_UPDATE{.UpdateType = 1, .Info = MakeShared<ItemInfo>(*Store().GetItem(11))});
    // Asked for and, since the same event ends it, completed right after.
    ASSERT_EQ(host_.sent.size(), 2u);
    EXPECT_EQ(host_.sent[0].id, C2W::C2W_STORY_GET);
    EXPECT_EQ(host_.sent[1].id, C2W::C2W_STORY_COMPLETE);
    EXPECT_EQ(host_.sent[1].storyNumbers, std::vector<int32_t>{30});
}

// At login the roster arrives before the inventory: worn items are found when the buffs are asked for, and an item
// without a record yet or without a buff adds nothing.
TEST_F(ItemsTest, WornBuffsAreLookedUpWhenAsked) {
    Shared<Table_BuffEffect_Client> buff = MakeShared<Table_BuffEffect_Client>();
    buff->Key = "Buff_Guard";
    buff->BuffEffectType1 = ToNumber(BUFFEFFECT_TYPE::STAT_DEF_RATIO);
    buff->BuffEffectType1_Desc = "Defence up by {0}";
    // The other four effects carry no type here, only the text "0", and must not show up among the
    // descriptions.
    buff->BuffEffectType2_Desc = buff->BuffEffectType3_Desc = buff->BuffEffectType4_Desc = buff->BuffEffectType5_Desc =
        "0";
    Store().Store().AddBuff(buff);
    AddEquip("Chip_Guard")->Lv0_BuffIndex = "Buff_Guard";
    AddEquip("Chip_Plain");
    AddPcRow("CharAA01");
    const auto slot = [](int slotNo, uint64_t sn, std::string_view key) {
        return Format(R"({{"SlotNo":{0},"EquippedItemInfo":{1}}})", slotNo, ItemJson(sn, key, 0, 1));
    };
    // Slot 5 wears item 22, which the inventory below never lists. It shares Chip_Guard's buff, so
    // a lookup by key alone would find two buffs instead of one.
    LoadRoster({PcJson(1, "CharAA01", 30,
                       R"(,"PCEquipSlotList":[)" + slot(1, 20, "Chip_Guard") + "," + slot(3, 21, "Chip_Plain") + "," +
                           slot(5, 22, "Chip_Guard") + "]")});
    const Shared<ClientPcInfo> pc = Store().GetMyPCClient(1);
    EXPECT_TRUE(pc->GetItemBuffDesc(BUFFEFFECT_TYPE::STAT_DEF_RATIO).empty());
    Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"Result":[)" + ItemJson(20, "Chip_Guard", 0, 1) + "," +
                              ItemJson(21, "Chip_Plain", 0, 1) + "]}");
    // Asked of the same character object as before, so the earlier empty answer must not have been
    // kept.
    const Records<Table_BuffEffect_Client::BuffDesc> found = pc->GetItemBuffDesc(BUFFEFFECT_TYPE::STAT_DEF_RATIO);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->BuffEffectType_Desc, "Defence up by {0}");
    EXPECT_TRUE(pc->GetItemBuffDesc(BUFFEFFECT_TYPE::STAT_ATK_RATIO).empty());
}

}  // namespace
}  // namespace corvane::testing
