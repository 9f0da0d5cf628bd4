// The inventory: locks on characters and items, equipment put on and taken off, and consumables thrown away.
#include <algorithm>

#include "client/inventory/model/equip_fit.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// The state is unsigned, so the upper bound is the only check needed. Both lock handlers call this
// first, ahead of looking anything up.
uint8_t LockState(uint8_t requested) {
    Demand(requested <= 1, WorldError::Malformed, "a lock state is 0 or 1");
    return requested;
}

// The reference leads to the record in the account's inventory, so what callers write through it
// is kept there. It must not be used once the record is removed from the list.
ItemInfo& OwnedItem(const Turn& turn, uint64_t itemSN) {
    const auto found =
        std::ranges::find_if(turn.account.Items, [&](const Shared<ItemInfo>& item) { return item->ItemSN == itemSN; });
    Demand(found != turn.account.Items.end(), WorldError::NotFound, "the account has no such item");
    return **found;
}

// Whatever is neither of these two types counts, which still lets PCITEM through; CheckFits then
// compares the type with the slot's kind.
bool IsEquipment(const ItemInfo& item) {
    return item.ItemType != ToNumber(ITEM_TYPE::CONSUMABLE) && item.ItemType != ToNumber(ITEM_TYPE::MATERIAL);
}

// Permanent core slots and slots holding a PCITEM are passed over, so a core is not taken for worn
// equipment. The result is null when no slot matches.
Shared<PCEquipSlotInfo> SlotHolding(const PCInfo& pc, uint64_t itemSN) {
    const auto found = std::ranges::find_if(pc.PCEquipSlotList, [&](const Shared<PCEquipSlotInfo>& slot) {
        return slot->EquippedItemInfo && slot->EquippedItemInfo->ItemSN == itemSN && slot->IsPermanentCoreSlot == 0 &&
               slot->EquippedItemInfo->ItemType != ToNumber(ITEM_TYPE::PCITEM);
    });
    return found == pc.PCEquipSlotList.end() ? nullptr : *found;
}

// A worn item's copy in its slot follows the inventory's record.
void SyncWornCopy(const Turn& turn, const ItemInfo& item) {
    if (item.EquippedPCID == 0) return;
    const Shared<PCInfo> wearer = turn.account.FindCharacter(item.EquippedPCID);
    if (!wearer) return;
    // The slot holds its own copy, so without this a lock changed in the inventory would leave the
    // old state on the wearer.
    if (const Shared<PCEquipSlotInfo> slot = SlotHolding(*wearer, item.ItemSN)) *slot->EquippedItemInfo = item;
}

// The whole slot entry goes, not just its content, and the inventory record is cleared with it so
// that the two sides agree. An EquippedPCID of 0 means that nobody wears the item.
void TakeOff(PCInfo& wearer, ItemInfo& item) {
    std::erase_if(wearer.PCEquipSlotList, [&](const Shared<PCEquipSlotInfo>& slot) {
        return slot->EquippedItemInfo && slot->EquippedItemInfo->ItemSN == item.ItemSN;
    });
    item.EquippedPCID = 0;
    item.EquipSlot = 0;
}

// The slot at the position must take the item's kind, be open at the character's level and hold no core; the item
// must fit the character.
void CheckFits(const Turn& turn, const PCInfo& pc, const ItemInfo& item, int position) {
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    const Shared<Table_EquipSlot> slots = turn.tables.GetTablePcEquipSlot(pc.Index);
    const Shared<Table_ItemEquip> equip = turn.tables.GetTableItemEquip(item.ItemKeyString);
    Demand(row && slots && equip, WorldError::NotFound, "no rows for the character, its slots or the item");
    const std::optional<int> kind = EquipSlotKind(*slots, position);
    Demand(kind.has_value(), WorldError::Malformed, "no such slot position");
    // A core slot is refused even to an item whose type equals the slot's kind.
    Demand(*kind != kCoreSlotKind && *kind == item.ItemType, WorldError::NotAllowed, "the slot takes another kind");
    Demand(pc.Level >= SlotOpenLevel(position), WorldError::NotAllowed, "the slot is not open at this level");
    Demand(FitsCharacter(*equip, *row), WorldError::NotAllowed, "the item does not fit the character");
}

}  // namespace

ResultOf<C2W_PCLOCK_CHANGE_STATE> Answer(Turn& turn, const C2W_PCLOCK_CHANGE_STATE& request) {
    const uint8_t state = LockState(request.ChangeState);
    PCInfo& pc = turn.Character(request.Pcid);
    pc.IsLock = state;
    PCLockStateResult reply;
    reply.Pcid = pc.PCId;
    reply.State = state;
    return reply;
}

ResultOf<C2W_ITEMLOCK_CHANGE_STATE> Answer(Turn& turn, const C2W_ITEMLOCK_CHANGE_STATE& request) {
    const uint8_t state = LockState(request.ChangeState);
    ItemInfo& item = OwnedItem(turn, request.ItemSN);
    item.IsLock = state;
    SyncWornCopy(turn, item);
    ItemLockStateResult reply;
    reply.ItemSN = item.ItemSN;
    reply.State = state;
    return reply;
}

// An item that another character wears is refused: the picker takes it off first. One that the same character wears
// in another slot moves, and the item that the slot held is freed.
ResultOf<C2W_SET_EQUIPITEM> Answer(Turn& turn, const C2W_SET_EQUIPITEM& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    ItemInfo& item = OwnedItem(turn, request.ItemSN);
    Demand(IsEquipment(item), WorldError::NotAllowed, "only equipment is worn");
    Demand(item.EquippedPCID == 0 || item.EquippedPCID == pc.PCId, WorldError::NotAllowed,
           "another character wears the item");
    const int position = request.TargetEquipSlotNo;
    CheckFits(turn, pc, item, position);

    // Filled in before the branches, so that the early return for an item already in place also
    // gives a full answer.
    ItemSetEquipResult reply;
    reply.ItemSN = item.ItemSN;
    reply.TargetPCID = pc.PCId;
    reply.TargetEquipSlotNo = request.TargetEquipSlotNo;
    reply.InvenCategory = item.InvenCategory;
    reply.InvenPos = item.InvenPos;
    if (item.EquippedPCID == pc.PCId) {
        if (item.EquipSlot == position) return reply;
        // The item leaves its old slot before the target slot is searched, since erasing from the
        // list would invalidate an iterator found earlier. Item 7 moving from slot 2 to slot 3,
        // which holds item 9, leaves slot 2 empty: 9 is freed rather than swapped over.
        TakeOff(pc, item);
    }
    const auto slot = std::ranges::find_if(
        pc.PCEquipSlotList, [&](const Shared<PCEquipSlotInfo>& held) { return held->SlotNo == position; });
    if (slot != pc.PCEquipSlotList.end() && (*slot)->EquippedItemInfo && (*slot)->EquippedItemInfo->ItemSN != 0) {
        ItemInfo& released = OwnedItem(turn, (*slot)->EquippedItemInfo->ItemSN);
        reply.IsChangeSlot = 1;
        reply.ChangeItemSN = released.ItemSN;
        // After this call the iterator may no longer be used. The released item is the inventory's
        // record, not the slot's copy, so it outlives the erased entry.
        TakeOff(pc, released);
    }
    item.EquippedPCID = pc.PCId;
    item.EquipSlot = request.TargetEquipSlotNo;
    auto worn = MakeShared<PCEquipSlotInfo>();
    worn->SlotNo = request.TargetEquipSlotNo;
    // The copy is taken after the wearer and the slot are written, so it matches the inventory's
    // record.
    worn->EquippedItemInfo = MakeShared<ItemInfo>(item);
    pc.PCEquipSlotList.push_back(worn);
    // The new entry was added at the end; sorting restores the order by slot number.
    std::ranges::sort(pc.PCEquipSlotList, {}, &PCEquipSlotInfo::SlotNo);
    return reply;
}

ResultOf<C2W_UNSET_EQUIPITEM> Answer(Turn& turn, const C2W_UNSET_EQUIPITEM& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    ItemInfo& item = OwnedItem(turn, request.EquipItemSN);
    // Both sides must agree: the inventory names this character as the wearer, and one of its
    // slots holds the item.
    Demand(item.EquippedPCID == pc.PCId && SlotHolding(pc, item.ItemSN), WorldError::NotAllowed,
           "the character does not wear the item");
    ItemUnSetEquipResult reply;
    // Read now, because TakeOff sets the item's slot to 0.
    reply.TargetEquipSlotNo = item.EquipSlot;
    TakeOff(pc, item);
    reply.ItemSN = item.ItemSN;
    reply.TargetPCID = pc.PCId;
    reply.InvenCategory = item.InvenCategory;
    reply.InvenPos = item.InvenPos;
    return reply;
}

ResultOf<C2W_REMOVE_CONSUMABLE_ITEM> Answer(Turn& turn, const C2W_REMOVE_CONSUMABLE_ITEM& request) {
    ItemInfo& item = OwnedItem(turn, request.ItemSN);
    Demand(item.ItemType == ToNumber(ITEM_TYPE::CONSUMABLE), WorldError::NotAllowed, "only consumables are thrown");
    // The client names the stack by both: a key that is not the stack's is a picture of some other item.
    Demand(request.ItemKeyString == item.ItemKeyString, WorldError::NotFound, "the key is not the stack's");
    // The upper bound also keeps the subtraction below from going under zero.
    Demand(request.RemoveCount >= 1 && request.RemoveCount <= item.StackCount, WorldError::Malformed,
           "a count from 1 to the stack's");
    item.StackCount -= request.RemoveCount;
    RemoveConsumableItemResult reply;
    reply.ItemSN = item.ItemSN;
    reply.StackCount = item.StackCount;
    if (item.StackCount == 0) {
        // The number is compared with the reply's copy, as erasing may destroy the record that the
        // item reference leads to. A stack of 5 less 2 stays with 3; less 5, it is removed here.
        std::erase_if(turn.account.Items, [&](const Shared<ItemInfo>& held) { return held->ItemSN == reply.ItemSN; });
    }
    return reply;
}

}  // namespace corvane
