// The inventory: items, their updates, capacities and the gift items not yet seen.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/net/model/battle_packets.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

// An update kind that is neither of these takes the last branch of ItemUpdate, which removes the
// item.
enum class ItemUpdateKind : uint8_t { Add = 0, Count = 1 };

// The result shares its entries with the source list, so changing an item through it changes the
// inventory. Entries are dereferenced without a test, so the list must hold no nulls; the code
// here that adds to _invenItemInfo keeps to that by pushing newly made items.
template <class List, class Test>
List Filter(const List& list, Test test) {
    List result;
    for (const auto& entry : list) {
        if (test(*entry)) result.push_back(entry);
    }
    return result;
}

}  // namespace

void DataManager::HandlePakcetInvenItemList(const W2C_INVEN_ITEMLIST& reply) {
    const InvenItemListResult& result = *reply.result;
    // Items are appended and the list is not cleared first, so several replies add up to one
    // inventory.
    for (const Shared<ItemInfo>& item : result.Result) {
        if (item) _invenItemInfo.push_back(MakeShared<ClientItemInfo>(*item, *this));
    }
    // Capacities are taken while none are known. Once a reply has filled them, later replies leave
    // them alone.
    if (_invenMaxSlotInfo.empty()) {
        for (const Shared<InvenMaxSlotInfo>& slot : result.SlotInfo) {
            if (slot) _invenMaxSlotInfo.push_back(slot);
        }
    }
}

void DataManager::HandlePakcetDisassembleItem(const W2C_DISASSEMBLE_ITEM& reply) {
    RemoveItem(reply.result->RemoveItemSNList);
    UpdateGiveRewardInfo(reply.result->RewardInfo, false);
}

void DataManager::HandlePakcetItemLockChangeState(const W2C_ITEMLOCK_CHANGE_STATE& reply) {
    if (const Shared<ClientItemInfo> item = GetItem(reply.result->ItemSN)) item->IsLock = reply.result->State;
}

void DataManager::HandlePakcetRemoveConsumableItem(const W2C_REMOVE_CONSUMABLE_ITEM& reply) {
    // The local pointer keeps the item alive while RemoveItem takes it out of the list.
    const Shared<ClientItemInfo> item = GetItem(reply.result->ItemSN);
    if (!item) return;
    item->StackCount = reply.result->StackCount;
    if (item->StackCount == 0) RemoveItem(item);
}

void DataManager::HandlerPacketItemUpdate(const S2C_ITEM_UPDATE& packet) {
    ItemUpdate(packet.Info, packet.UpdateType);
}

void DataManager::ItemUpdate(const Shared<UpdateItemInfo>& update) {
    // A serial of 0 is treated as no item. The packet handler above calls the last overload
    // directly, so this check does not apply to it.
    if (!update || !update->Info || update->Info->ItemSN == 0) return;
    ItemUpdate(update->Info, update->UpdateType);
}

void DataManager::ItemUpdate(const Records<UpdateItemInfo>& updates) {
    for (const Shared<UpdateItemInfo>& update : updates) ItemUpdate(update);
}

// All item changes end here. The kind selects adding, setting a count or removing; the first two
// also announce a reward amount. Story triggers run last, after the list has changed, whichever
// branch was taken.
void DataManager::ItemUpdate(const Shared<ItemInfo>& info, uint8_t kind) {
    if (!info) return;
    const Shared<ClientItemInfo> held = GetItem(info->ItemSN);
    if (kind == static_cast<uint8_t>(ItemUpdateKind::Add)) {
        // A serial that is already held is not added a second time, though the reward event below
        // still goes out.
        if (!held) {
            _invenItemInfo.push_back(MakeShared<ClientItemInfo>(*info, *this));
            const Shared<Table_ItemConsumable> consumable =
                info->ItemType == ITEM_TYPE::CONSUMABLE ? GetTableItemConsumable(info->ItemKeyString) : nullptr;
            // A new gift item goes into a second list as a separate object, so later changes to
            // the inventory entry do not reach that copy.
            if (consumable && consumable->IsGiftItem == 1) {
                SetAlram(REDDOT::GIFT_ITEM_NEW, true);
                _newGiftItemInfo.push_back(MakeShared<ClientItemInfo>(*info, *this));
            }
        }
        _host.Broadcast(StoreEvent{.type = StoreEventType::RewardItemInfo, .amount = info->StackCount, .item = info});
    } else if (kind == static_cast<uint8_t>(ItemUpdateKind::Count)) {
        if (held) {
            // The event carries the difference, so it must be worked out before SetStackCount
            // runs. With 5 held and 8 in the update the amount is 3; with 2 in the update it is
            // -3. Widening to 64 bits first keeps the subtraction from overflowing.
            _host.Broadcast(StoreEvent{.type = StoreEventType::RewardItemInfo,
                                       .amount = int64_t{info->StackCount} - held->StackCount,
                                       .item = held});
            held->SetStackCount(*info);
        } else {
            // A count for an item not held yet is treated as a gain of the whole stack, and the
            // item joins the inventory.
            _host.Broadcast(
                StoreEvent{.type = StoreEventType::RewardItemInfo, .amount = info->StackCount, .item = info});
            _invenItemInfo.push_back(MakeShared<ClientItemInfo>(*info, *this));
        }
    } else {
        std::erase_if(_invenItemInfo, [&](const auto& item) { return item->ItemSN == info->ItemSN; });
    }
    RunItemStoryTriggers(info->ItemKeyString);
}

void DataManager::RunItemStoryTriggers(std::string_view itemKey) {
    RunStoryTriggers(DLG_START_TRIGGER_TYPE::EXIST_EQUIP, itemKey, DLG_END_TRIGGER_TYPE::GETITEM);
}

Shared<ClientItemInfo> DataManager::GetItem(uint64_t itemSN) const {
    return FirstWhere(_invenItemInfo, [&](const auto& item) { return item->ItemSN == itemSN; });
}

// Several stacks can share a key, and this returns the first in inventory order. Use the serial
// number to reach one particular stack.
Shared<ClientItemInfo> DataManager::GetItem(std::string_view key) const {
    return FirstWhere(_invenItemInfo, [&](const auto& item) { return item->ItemKeyString == key; });
}

// Compares pointers, not serial numbers, so a different object with the same serial is not
// removed. Pass a pointer of your own and not a reference to an element of _invenItemInfo, because
// erase_if moves elements while it is still comparing. The callers in this file pass locals.
void DataManager::RemoveItem(const Shared<ClientItemInfo>& item) {
    std::erase_if(_invenItemInfo, [&](const auto& held) { return held == item; });
}

// Removes by serial number. Serials that are not held are ignored, and an empty list removes
// nothing.
void DataManager::RemoveItem(const std::vector<uint64_t>& itemSNs) {
    std::erase_if(_invenItemInfo, [&](const auto& held) {
        return std::find(itemSNs.begin(), itemSNs.end(), held->ItemSN) != itemSNs.end();
    });
}

Records<ClientItemInfo> DataManager::GetAllEquipItem() const {
    return Filter(_invenItemInfo,
                  [](const ClientItemInfo& item) { return item.InvenCategory == INVEN_CATEGORY::EQUIP; });
}

Records<ClientItemInfo> DataManager::GetAllEquipItemNotEquipped() const {
    return Filter(_invenItemInfo, [](const ClientItemInfo& item) {
        return item.InvenCategory == INVEN_CATEGORY::EQUIP && item.EquippedPCID == 0;
    });
}

// Narrower than the function above: locked equipment is left out too.
Records<ClientItemInfo> DataManager::GetAllItemWithOutAction() const {
    return Filter(_invenItemInfo, [](const ClientItemInfo& item) {
        return item.InvenCategory == INVEN_CATEGORY::EQUIP && item.EquippedPCID == 0 && item.IsLock == 0;
    });
}

namespace {

// Checks the item type first, then lets the test decide on the item's table row. A consumable
// without a row is dropped before the test, so it appears in neither the gift list nor the
// non-gift list.
template <class Test>
Records<ClientItemInfo> ConsumablesWhere(const DataManager& store, const Records<ClientItemInfo>& items, Test test) {
    return Filter(items, [&](const ClientItemInfo& item) {
        if (item.ItemType != ITEM_TYPE::CONSUMABLE) return false;
        const Shared<Table_ItemConsumable> row = store.GetTableItemConsumable(item.ItemKeyString);
        return row && test(*row);
    });
}

}  // namespace

Records<ClientItemInfo> DataManager::GetItemConsumableGift() const {
    return ConsumablesWhere(*this, _invenItemInfo, [](const Table_ItemConsumable& row) { return row.IsGiftItem == 1; });
}

Records<ClientItemInfo> DataManager::GetItemConsumableNotGift() const {
    return ConsumablesWhere(*this, _invenItemInfo, [](const Table_ItemConsumable& row) { return row.IsGiftItem == 0; });
}

Records<ClientItemInfo> DataManager::GetItemConsumableSkin() const {
    return ConsumablesWhere(*this, _invenItemInfo,
                            [](const Table_ItemConsumable& row) { return row.Is_SkinItem == 1; });
}

// Returns the same item when its table row has the wanted sub type and null otherwise, so callers
// can use the result as a condition. A missing row counts as no match.
Shared<ClientItemInfo> DataManager::FindItem(const Shared<ClientItemInfo>& item, ITEM_SUB_TYPE subType) const {
    if (!item) return nullptr;
    const Shared<Table_ItemConsumable> row = GetTableItemConsumable(item->ItemKeyString);
    return row && row->ItemSubType == subType ? item : nullptr;
}

Shared<ClientItemInfo> DataManager::GetItemConsumable(ITEM_SUB_TYPE subType) const {
    for (const Shared<ClientItemInfo>& item : _invenItemInfo) {
        if (FindItem(item, subType)) return item;
    }
    return nullptr;
}

// Adds up stack sizes over all matching entries: stacks of 20 and 5 give 25.
int32_t DataManager::GetItemConsumableStackCount(ITEM_SUB_TYPE subType) const {
    int32_t count = 0;
    for (const Shared<ClientItemInfo>& item : _invenItemInfo) {
        if (FindItem(item, subType)) count += item->StackCount;
    }
    return count;
}

int32_t DataManager::GetItemConsumableStackCount(std::string_view key) const {
    int32_t count = 0;
    for (const Shared<ClientItemInfo>& item : _invenItemInfo) {
        if (item->ItemKeyString == key) count += item->StackCount;
    }
    return count;
}

// Counts inventory entries, not units: a stack of 50 counts as 1. Types below 3 are counted here
// and types above 2 in the next function, so an item falls into exactly one of the two.
int32_t DataManager::GetItemEquipStackCount() const {
    return static_cast<int32_t>(std::count_if(_invenItemInfo.begin(), _invenItemInfo.end(),
                                              [](const auto& item) { return item->ItemType < 3; }));
}

int32_t DataManager::GetItemEtcStackCount() const {
    return static_cast<int32_t>(std::count_if(_invenItemInfo.begin(), _invenItemInfo.end(),
                                              [](const auto& item) { return item->ItemType > 2; }));
}

// A capacity record for the type comes first, even if its count is 0. Without one, characters fall
// back to _invenPcMaxSlot and other types get 0, which makes the checks below report a full
// inventory.
uint32_t DataManager::GetInvenMaxCount(INVENTYPE type) const {
    for (const Shared<InvenMaxSlotInfo>& slot : _invenMaxSlotInfo) {
        if (slot->InvenCategory == static_cast<uint8_t>(type)) return slot->Count;
    }
    return type == INVENTYPE::INVEN_PC ? _invenPcMaxSlot : 0;
}

bool DataManager::IsMaxItemEquipInven() const {
    return static_cast<uint32_t>(GetItemEquipStackCount()) >= GetInvenMaxCount(INVENTYPE::INVEN_EQUIP);
}

bool DataManager::IsMaxEtcItemInven() const {
    return static_cast<uint32_t>(GetItemEtcStackCount()) >= GetInvenMaxCount(INVENTYPE::INVEN_ETC);
}

bool DataManager::IsMaxPcInven() const {
    return _myAllCharacter.size() >= GetInvenMaxCount(INVENTYPE::INVEN_PC);
}

// Returns the item just when a character wears it; an unworn item gives null, the same as an
// unknown serial.
Shared<ClientItemInfo> DataManager::GetEquipItem(uint64_t itemSN) const {
    const Shared<ClientItemInfo> item = GetItem(itemSN);
    return item && item->EquippedPCID != 0 ? item : nullptr;
}

bool DataManager::IsCheckNetGiftItem(const ItemInfo& newGift) const {
    return std::any_of(_newGiftItemInfo.begin(), _newGiftItemInfo.end(),
                       [&](const auto& item) { return item->ItemSN == newGift.ItemSN; });
}

void DataManager::UseOneUnlockCoreItem() {
    const Shared<ClientItemInfo> item = GetItemConsumable(ITEM_SUB_TYPE::UNLOCK_CORE);
    if (!item) return;
    // Lowers the count locally, stopping at 0, and takes one from the first matching stack. A
    // stack of 3 becomes 2; a stack of 1 becomes 0 and is removed on the next line.
    item->StackCount = std::max(0, item->StackCount - 1);
    if (item->StackCount == 0) RemoveItem(item);
}

}  // namespace corvane
