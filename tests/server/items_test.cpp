// Locks on characters and items, equipment put on and taken off, and consumables thrown away; every refusal leaves
// the account as it was.
#include "server/starter_kit.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// Two Vanguards (the second spare), two Medics and a Lancer at level 80, so that both kind-0 slots (1 and 7) are
// open, with one piece of every equipment.
struct Items : ::testing::Test {
    ServerHarness harness{2};
    // Members initialise in the order they are declared, so the test start is set before the
    // player is built and logs in. The comma drops the result of the call and leaves a plain true
    // for the member to hold.
    bool seasoned = (harness.server->UseTestStart(TestStart{.level = 80}), true);
    Player player{harness, "items"};
    LoginResult login = player.LogIn();

    Records<PCInfo> Crew() { return player.Send<C2W_PC2S_LIST>(1, 0, 20).Result; }
    Records<ItemInfo> Inventory() { return player.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result; }
    // Takes the first character of the kind, so with two Vanguards aboard it answers the one
    // listed first. ADD_FAILURE does not stop the test; the caller goes on with id 0.
    uint64_t Pc(const std::string& kind) {
        for (const Shared<PCInfo>& pc : Crew()) {
            if (pc->Index == kind) return pc->PCId;
        }
        ADD_FAILURE() << "no " << kind;
        return 0;
    }
    // Asks the server anew on every call, so the fields read from the result show the state after
    // the last request. A missing key gives null, and the tests that dereference the result
    // directly rely on the item being held.
    Shared<ItemInfo> Item(std::string_view key) {
        for (const Shared<ItemInfo>& item : Inventory()) {
            if (item->ItemKeyString == key) return item;
        }
        return nullptr;
    }
    // Gives 0 for an item the account lacks, so a request built from it still goes out and is left
    // to the server to answer.
    uint64_t Sn(std::string_view key) { return Item(key) ? Item(key)->ItemSN : 0; }
    // The whole of what the account shows: its characters and its items.
    std::string Snapshot() {
        // Only the two Result lists are copied into fresh replies. The other fields keep their
        // defaults, so two snapshots differ only when a character, an item or the order of a list
        // does.
        PCListResult pcs;
        pcs.Result = Crew();
        InvenItemListResult items;
        items.Result = Inventory();
        return WriteReply<C2W_PC2S_LIST>(pcs) + WriteReply<C2W_INVEN_ITEMLIST>(items);
    }
    // Looks up the serial from the key, so the two always agree in the request. Tests that need a
    // mismatched serial, or more of the reply than its code, send the request themselves.
    int32_t Equip(std::string_view key, uint64_t pc, uint8_t position) {
        return player.Send<C2W_SET_EQUIPITEM>(Sn(key), 0, 0, std::string(key), pc, "", position).ErrorCode;
    }
    // An empty list can mean a character wearing nothing or an id that is not in the crew, so it
    // proves something only for a known id.
    Records<PCEquipSlotInfo> Slots(uint64_t pc) {
        for (const Shared<PCInfo>& held : Crew()) {
            if (held->PCId == pc) return held->PCEquipSlotList;
        }
        return {};
    }
};

TEST_F(Items, LocksTakeStateZeroOrOneAndEchoTheIdAndState) {
    const uint64_t vanguard = Pc("Char_Vanguard");
    const auto locked = player.Send<C2W_PCLOCK_CHANGE_STATE>(vanguard, 1);
    ASSERT_EQ(locked.ErrorCode, 0);
    EXPECT_EQ(locked.Pcid, vanguard);
    EXPECT_EQ(locked.State, 1);
    // Read back from a new list, which shows that the lock was stored and not merely echoed. It
    // counts on the first Vanguard heading the crew.
    EXPECT_EQ(Crew().at(0)->IsLock, 1);
    const auto item = player.Send<C2W_ITEMLOCK_CHANGE_STATE>(Sn(kChip), 1);
    ASSERT_EQ(item.ErrorCode, 0);
    EXPECT_EQ(item.ItemSN, Sn(kChip));
    EXPECT_EQ(item.State, 1);
    EXPECT_EQ(Item(kChip)->IsLock, 1);
    ASSERT_EQ(player.Send<C2W_ITEMLOCK_CHANGE_STATE>(Sn(kChip), 0).ErrorCode, 0);
    EXPECT_EQ(Item(kChip)->IsLock, 0);

    // Taken with the character still locked and the chip unlocked again, so a refusal that touched
    // either lock would show in the comparison at the end.
    const std::string before = Snapshot();
    // Each row spoils one value only: a state above 1 is answered with 100, an unknown id with
    // 101. The flag picks which of the two lock requests is sent.
    const struct {
        const char* what;
        bool character;
        uint64_t id;
        uint8_t state;
        int32_t code;
    } refusals[] = {
        {"a character state of 2", true, vanguard, 2, 100},
        {"a character the account lacks", true, 987654, 1, 101},
        {"an item state of 2", false, Sn(kChip), 2, 100},
        {"an item the account lacks", false, 987654, 1, 101},
    };
    for (const auto& refusal : refusals) {
        const int32_t code = refusal.character
                                 ? player.Send<C2W_PCLOCK_CHANGE_STATE>(refusal.id, refusal.state).ErrorCode
                                 : player.Send<C2W_ITEMLOCK_CHANGE_STATE>(refusal.id, refusal.state).ErrorCode;
        EXPECT_EQ(code, refusal.code) << refusal.what;
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Items, EquippingFillsTheSlotFreesTheOneBeforeAndMovesWithinTheWearer) {
    const uint64_t medic = Pc("Char_Medic");
    ASSERT_EQ(Equip(kChip, medic, 1), 0);
    EXPECT_EQ(Item(kChip)->EquippedPCID, medic);
    EXPECT_EQ(Item(kChip)->EquipSlot, 1);

    // Sent directly because the reply must also name the piece that was pushed out of position 1.
    const auto changed = player.Send<C2W_SET_EQUIPITEM>(Sn(kMedicChip), 0, 0, kMedicChip, medic, "", 1);
    ASSERT_EQ(changed.ErrorCode, 0) << "the character's own limited piece";
    EXPECT_EQ(changed.IsChangeSlot, 1);
    EXPECT_EQ(changed.ChangeItemSN, Sn(kChip));
    // A wearer of 0 means nobody wears it. The displaced chip stays in the inventory.
    EXPECT_EQ(Item(kChip)->EquippedPCID, 0u);

    ASSERT_EQ(Equip(kMedicChip, medic, 7), 0) << "moved to the other kind-0 slot";
    const Records<PCEquipSlotInfo> slots = Slots(medic);
    // A single entry shows that the move emptied position 1; a piece left behind there would make
    // two. Empty slots are not listed, as the check after taking the piece off confirms.
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->SlotNo, 7);
    EXPECT_EQ(slots[0]->EquippedItemInfo->ItemSN, Sn(kMedicChip));
    EXPECT_EQ(Item(kMedicChip)->EquipSlot, 7);

    // The request names the wearer and the item but no slot, so the server finds position 7 itself
    // and reports it.
    const auto off = player.Send<C2W_UNSET_EQUIPITEM>(medic, Sn(kMedicChip));
    ASSERT_EQ(off.ErrorCode, 0);
    EXPECT_EQ(off.TargetEquipSlotNo, 7);
    EXPECT_TRUE(Slots(medic).empty());
    EXPECT_EQ(Item(kMedicChip)->EquippedPCID, 0u);
}

TEST_F(Items, EquipmentRefusalsChangeNothing) {
    const uint64_t vanguard = Pc("Char_Vanguard");
    const uint64_t medic = Pc("Char_Medic");
    // The medic wears the chip before the snapshot, because the first row and the later attempt to
    // take it off the Vanguard both need a piece worn by somebody else.
    ASSERT_EQ(Equip(kChip, medic, 1), 0);
    const std::string before = Snapshot();
    // Position 9 does not exist and gives 100, while a real position that does not suit the piece
    // or the wearer gives 103. Unknown ids give 101.
    const struct {
        const char* what;
        std::string key;
        uint64_t pc;
        uint8_t position;
        int32_t code;
    } refusals[] = {
        {"worn by another character", kChip, vanguard, 7, 103},
        {"a core slot", kOs, vanguard, 0, 103},
        {"a slot of another kind", kOs, vanguard, 1, 103},
        {"no such position", kOs, vanguard, 9, 100},
        {"another character's piece", kMedicChip, vanguard, 1, 103},
        {"a role nobody has", kStrikerChip, vanguard, 1, 103},
        {"a consumable", kGift, vanguard, 1, 103},
        {"a character the account lacks", kOs, 987654, 3, 101},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(Equip(refusal.key, refusal.pc, refusal.position), refusal.code) << refusal.what;
    }
    // Equip cannot express this case, since it derives the serial from the key.
    EXPECT_EQ(player.Send<C2W_SET_EQUIPITEM>(987654, 0, 0, kOs, vanguard, "", 3).ErrorCode, 101) << "no such item";
    EXPECT_EQ(player.Send<C2W_UNSET_EQUIPITEM>(vanguard, Sn(kChip)).ErrorCode, 103) << "worn by another";
    EXPECT_EQ(player.Send<C2W_UNSET_EQUIPITEM>(medic, Sn(kOs)).ErrorCode, 103) << "worn by nobody";
    EXPECT_EQ(Snapshot(), before);
}

// Position 7 opens at (7 + 1) x 10 = 80 and position 1 at 20, so at level 79 the first is refused
// and the second accepted. The fixture's own server starts at 80, hence a second one here.
TEST_F(Items, ASlotOpensAtTenTimesItsPositionPlusOne) {
    ServerHarness fresh{2};
    fresh.server->UseTestStart(TestStart{.level = 79});
    Player early{fresh, "early"};
    early.LogIn();
    const Records<PCInfo> crew = early.Send<C2W_PC2S_LIST>(1, 0, 20).Result;
    // The fixture's helpers ask the other server, so the serial is looked up by hand. If the chip
    // were missing, the id would stay 0 and the last expectation would fail.
    uint64_t chip = 0;
    for (const Shared<ItemInfo>& item : early.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
        if (item->ItemKeyString == kChip) chip = item->ItemSN;
    }
    EXPECT_EQ(early.Send<C2W_SET_EQUIPITEM>(chip, 0, 0, kChip, crew[0]->PCId, "", 7).ErrorCode, 103);
    EXPECT_EQ(early.Send<C2W_SET_EQUIPITEM>(chip, 0, 0, kChip, crew[0]->PCId, "", 1).ErrorCode, 0);
}

TEST_F(Items, ThrowingAwayLeavesTheRestAndDropsAnEmptyStack) {
    const uint64_t gift = Sn(kGift);
    const int32_t stack = Item(kGift)->StackCount;
    // Two are thrown away first and the remainder second. A stack of at least 3 leaves one or more
    // for the second request, which would otherwise ask for 0 and be refused.
    ASSERT_GE(stack, 3);
    const std::string before = Snapshot();
    // The key defaults to the gift, so only the last row overrides it. That row shows that serial
    // and key must belong together: a valid serial under a wrong key counts as not found.
    const struct {
        const char* what;
        uint64_t sn;
        int32_t count;
        int32_t code;
        std::string_view key = kGift;
    } refusals[] = {
        {"none", gift, 0, 100},
        {"more than the stack", gift, stack + 1, 100},
        {"a piece of equipment", Sn(kChip), 1, 103},
        {"an item the account lacks", 987654, 1, 101},
        {"the stack under another key", gift, 1, 101, kChip},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(
            player.Send<C2W_REMOVE_CONSUMABLE_ITEM>(refusal.sn, std::string(refusal.key), refusal.count).ErrorCode,
            refusal.code)
            << refusal.what;
    }
    EXPECT_EQ(Snapshot(), before);

    const auto part = player.Send<C2W_REMOVE_CONSUMABLE_ITEM>(gift, kGift, 2);
    ASSERT_EQ(part.ErrorCode, 0);
    EXPECT_EQ(part.ItemSN, gift);
    EXPECT_EQ(part.StackCount, stack - 2);
    EXPECT_EQ(Item(kGift)->StackCount, stack - 2);
    // With a stack of 5, for example, the first request leaves 3 and this one takes those 3. The
    // item then disappears from the inventory and is not listed with a count of 0.
    const auto rest = player.Send<C2W_REMOVE_CONSUMABLE_ITEM>(gift, kGift, stack - 2);
    ASSERT_EQ(rest.ErrorCode, 0);
    EXPECT_EQ(rest.StackCount, 0);
    EXPECT_EQ(Item(kGift), nullptr);
}

}  // namespace
}  // namespace corvane::test
