// Equipment and core slots, the core links, and the texts of one attribute grid cell.
#include <algorithm>

#include "client/datastore/attr_decimal.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// Applies the server's replies about equipment and cores to the characters, keeping both sides of
// each relation in step. Equipment is recorded in the character's slot list and again in the
// item's EquippedPCID and EquipSlot, so both are changed together. Cores share that slot list, and
// non-permanent ones also get an entry in _coreLinkPcInfo, which GetCorePc and GetCorePcHave
// search from either end. After a change of slots or bonus, UpdateAttr is called on the character
// concerned. The text functions at the end read single cells of an attribute grid for display.
Shared<PCEquipSlotInfo> SlotAt(const Records<PCEquipSlotInfo>& slots, uint8_t slotNo) {
    return FirstWhere(slots, [&](const auto& slot) { return slot && slot->SlotNo == slotNo; });
}

}  // namespace

// Works in three steps: take the item out of its old slot, release whatever occupies the target
// slot, then write both sides of the new pairing. The old location is read from the item itself,
// so its fields must not be overwritten before the first step is done.
void DataManager::HandlePakcetSetEquipItem(const W2C_SET_EQUIPITEM& reply) {
    const ItemSetEquipResult& result = *reply.result;
    const Shared<ClientItemInfo> item = GetItem(result.ItemSN);
    const Shared<ClientPcInfo> pc = GetMyPCClient(result.TargetPCID);
    if (!item || !pc) {
        LogWarning("An equipment reply names an item or a character the account does not hold");
        return;
    }
    // An item moved from another slot of the same character leaves that slot empty.
    if (item->EquippedPCID != 0 &&
        (item->EquippedPCID != result.TargetPCID || item->EquipSlot != result.TargetEquipSlotNo)) {
        if (const Shared<ClientPcInfo> wearer = GetMyPCClient(item->EquippedPCID)) {
            // Both the slot number and the serial must match, so a slot that has since received
            // another item is left alone.
            std::erase_if(wearer->PCEquipSlotList, [&](const auto& held) {
                return held && held->SlotNo == item->EquipSlot && held->EquippedItemInfo &&
                       held->EquippedItemInfo->ItemSN == item->ItemSN;
            });
            // When the wearer is also the target, the call further down covers it, after the new
            // item is in place.
            if (wearer != pc) wearer->UpdateAttr(false);
        }
    }
    // Looked up only after the removal above, which may have erased entries from this same list.
    Shared<PCEquipSlotInfo> slot = SlotAt(pc->PCEquipSlotList, result.TargetEquipSlotNo);
    if (slot) {
        if (slot->EquippedItemInfo) {
            // The displaced item must forget its wearer, or it would still claim a slot that now
            // holds something else.
            if (const Shared<ClientItemInfo> released = GetItem(slot->EquippedItemInfo->ItemSN)) {
                released->EquippedPCID = 0;
                released->EquipSlot = 0;
            }
        }
    } else {
        slot = MakeShared<PCEquipSlotInfo>();
        pc->PCEquipSlotList.push_back(slot);
    }
    slot->SlotNo = result.TargetEquipSlotNo;
    // The slot holds the inventory's own record, so later changes to it show in the slot.
    slot->EquippedItemInfo = item;
    pc->UpdateAttr(false);
    // Must follow the release above. If the slot already held this very item, the release has just
    // cleared these two fields on it.
    item->EquippedPCID = result.TargetPCID;
    item->EquipSlot = result.TargetEquipSlotNo;
    PlayVoice(*pc, VOICETYPE::EQUIP);
}

void DataManager::HandlePakcetUnSetEquipItem(const W2C_UNSET_EQUIPITEM& reply) {
    const ItemUnSetEquipResult& result = *reply.result;
    // Zero stands for no character or no item, so there is nothing to undo.
    if (result.TargetPCID == 0 || result.ItemSN == 0) return;
    const Shared<ClientItemInfo> item = GetItem(result.ItemSN);
    if (const Shared<ClientPcInfo> pc = GetMyPCClient(result.TargetPCID)) {
        // The slot is found by the item's serial, since no slot number is consulted here. The
        // item's own fields are cleared below even if the character is not held.
        std::erase_if(pc->PCEquipSlotList, [&](const auto& slot) {
            return slot && slot->EquippedItemInfo && slot->EquippedItemInfo->ItemSN == result.ItemSN;
        });
        pc->UpdateAttr(false);
    }
    if (item) {
        item->EquippedPCID = 0;
        item->EquipSlot = 0;
    }
}

// Stores a core in the same slot list as equipment, dressed up as an item record. A permanent core
// gets no link entry, while any other core is linked to its holder so that it can be found by
// either id.
void DataManager::HandlePakcetSetCoreSlot(const W2C_SET_CORESLOT& reply) {
    const CoreSetEquipResult& result = *reply.result;
    const Shared<ClientPcInfo> pc = GetMyPCClient(result.TargetPCID);
    if (!pc) {
        LogWarning("A core reply names character {}, which the account does not hold", result.TargetPCID);
        return;
    }
    Shared<PCEquipSlotInfo> slot = SlotAt(pc->PCEquipSlotList, result.TargetCoreSlotNo);
    if (!slot) {
        slot = MakeShared<PCEquipSlotInfo>();
        slot->SlotNo = result.TargetCoreSlotNo;
        slot->EquippedItemInfo = MakeShared<ItemInfo>();
        slot->EquippedItemInfo->EquipSlot = result.TargetCoreSlotNo;
        pc->PCEquipSlotList.push_back(slot);
    }
    // A slot found in the list may have no item record yet, and the lines below write through it.
    if (!slot->EquippedItemInfo) slot->EquippedItemInfo = MakeShared<ItemInfo>();
    // For a core slot the serial field carries a character id, not an item serial. Code that walks
    // the slots has to check ItemType before looking it up.
    slot->EquippedItemInfo->ItemSN = result.CorePCID;
    slot->EquippedItemInfo->ItemType = ToNumber(ITEM_TYPE::PCITEM);
    slot->EquippedItemInfo->ItemKeyString = result.PermanentPCKeyString;
    slot->IsPermanentCoreSlot = result.IsPermanentCore;
    slot->PermanentCore_PCKeyString = result.PermanentPCKeyString;
    slot->SkinKeyString.clear();
    pc->UpdateAttr(false);
    if (result.IsPermanentCore == 1) {
        // A permanent core can cost the account a character. Its links must go with it, or
        // GetCorePc would still report a character that has been removed. Zero means none is
        // taken.
        if (result.RemovePCID != 0) {
            RemovePC(result.RemovePCID);
            std::erase_if(_coreLinkPcInfo, [&](const auto& link) { return link->CorePCID == result.RemovePCID; });
        }
    } else {
        _coreLinkPcInfo.push_back(MakeShared<CorePcInfo>(result.TargetPCID, result.TargetCoreSlotNo, result.CorePCID));
    }
    PlayVoice(*pc, VOICETYPE::CORELINK);
}

void DataManager::HandlePakcetUnSetCoreSlot(const W2C_UNSET_CORESLOT& reply) {
    const CoreUnSetEquipResult& result = *reply.result;
    if (const Shared<ClientPcInfo> pc = GetMyPCClient(result.TargetPCID)) {
        std::erase_if(pc->PCEquipSlotList,
                      [&](const auto& slot) { return slot && slot->SlotNo == result.TargetCoreSlotNo; });
        // Any core removal drops the chosen full-link bonus.
        pc->CoreLinkBonus_KeyString.clear();
        pc->UpdateAttr(false);
    }
    // Matched by the core's id, so the core becomes free again even if the character that held it
    // is not found.
    std::erase_if(_coreLinkPcInfo, [&](const auto& link) { return link->CorePCID == result.CorePCID; });
    UseOneUnlockCoreItem();
}

void DataManager::HandlePakcetSetCoreBonus(const W2C_SET_COREBONUS& reply) {
    const Shared<ClientPcInfo> pc = GetMyPCClient(reply.result->TargetPCID);
    if (!pc) return;
    // The first choice is free; changing it costs an unlock item.
    if (!pc->CoreLinkBonus_KeyString.empty()) UseOneUnlockCoreItem();
    pc->CoreLinkBonus_KeyString = reply.result->ChoiceBunusKeyString;
    pc->UpdateAttr(false);
}

void DataManager::HandlePakcetSetCoreSkin(const W2C_SET_CORESKIN& reply) {
    const CoreSetSkinResult& result = *reply.result;
    const Shared<ClientPcInfo> pc = GetMyPCClient(result.TargetPCID);
    if (!pc) return;
    for (const Shared<PCEquipSlotInfo>& slot : pc->PCEquipSlotList) {
        if (!slot || !slot->EquippedItemInfo || slot->EquippedItemInfo->ItemType != ITEM_TYPE::PCITEM) continue;
        // Only a permanent core takes a skin. A reply naming any other slot changes nothing.
        if (slot->SlotNo == result.TargetCoreSlotNo && slot->IsPermanentCoreSlot == 1) {
            slot->SkinKeyString = result.SetSkinKeyString;
        }
    }
}

// A non-null result means that this character is serving as a core in someone's slot.
Shared<CorePcInfo> DataManager::GetCorePc(uint64_t corePCid) const {
    return FirstWhere(_coreLinkPcInfo, [&](const auto& link) { return link->CorePCID == corePCid; });
}

// The opposite direction of GetCorePc: it searches by the character that holds the core. With
// several cores linked, the first entry is returned.
Shared<CorePcInfo> DataManager::GetCorePcHave(uint64_t pcid) const {
    return FirstWhere(_coreLinkPcInfo, [&](const auto& link) { return link->TargetPCID == pcid; });
}

// Keys without a bonus row are left out, so a position in the result does not tell the type
// number. If Type2 has no row, the key of Type3 lands at index 1.
std::vector<std::string> DataManager::GetFullLinkBonusKey(std::string_view pcKey) const {
    std::vector<std::string> keys;
    const Shared<Table_CoreLink> link = GetTableCoreLink(pcKey);
    if (!link) return keys;
    for (const std::string* key :
         {&link->FullLink_Bonus_Type1, &link->FullLink_Bonus_Type2, &link->FullLink_Bonus_Type3,
          &link->FullLink_Bonus_Type4, &link->FullLink_Bonus_Type5}) {
        SetFullLinkKey(keys, *key);
    }
    return keys;
}

void DataManager::SetFullLinkKey(std::vector<std::string>& keys, std::string_view key) const {
    if (const Shared<Table_CoreLinkBonus> bonus = GetTableCoreLinkBonus(key)) keys.push_back(bonus->Key);
}

std::string DataManager::GetAttr(const AttrGrid& grid, VALUE_TYPE row, ACTOR_ATTR_TYPE column) {
    float value = grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
    // Rates are stored as fractions, so 0.125 is shown as 12.5. The percent sign is left to the
    // callers.
    if (row == VALUE_TYPE::RATE) value *= 100;
    return ToString(FormatArg(value));
}

std::string DataManager::GetAttrPcAttack(const AttrGrid& grid) {
    return GetAttr(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK);
}
std::string DataManager::GetAttrPcDef(const AttrGrid& grid) {
    return GetAttr(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF);
}
std::string DataManager::GetAttrPcHp(const AttrGrid& grid) {
    return GetAttr(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP);
}
std::string DataManager::GetAttrPcAtkRate(const AttrGrid& grid) {
    return GetAttr(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY) + "%";
}
std::string DataManager::GetAttrPcAvoid(const AttrGrid& grid) {
    return GetAttr(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE) + "%";
}
std::string DataManager::GetAttrPcCri(const AttrGrid& grid) {
    return GetAttr(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI) + "%";
}

// Reads the character's grid without enchantment and rounds down, so the text never shows more
// than the character has. An unknown character gives an empty text.
std::string DataManager::GetAttrWithOutEnchant(uint64_t pcid, ACTOR_ATTR_TYPE type) const {
    const Shared<ClientPcInfo> pc = GetMyPCClient(pcid);
    if (!pc) return {};
    const AttrGrid& grid = pc->attrValueWithOutEnchant;
    const size_t column = static_cast<size_t>(type);
    if (type == ACTOR_ATTR_TYPE::EVADE || type == ACTOR_ATTR_TYPE::CRI || type == ACTOR_ATTR_TYPE::APPLY) {
        // A rate of 0.12345 becomes 12.345, is floored to 12.34 and reads "12.34%".
        return AttrDecimal::FromFloat(grid[1][column]).Times100().FloorHundredths().ToText(2) + "%";
    }
    // Other attributes are shown as whole numbers, so 153.9 reads "153".
    return std::to_string(AttrDecimal::FromFloat(grid[0][column]).Floor().Truncate());
}

}  // namespace corvane
