// Repair slots, the characters that need one, and the battle server's on-the-spot repair.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// SlotState says only whether a slot may be used. Whether it is in use is told by PCID, so a slot
// ready for a repair is open and has PCID 0.
constexpr uint8_t kSlotLocked = 0;
constexpr uint8_t kSlotOpen = 1;
// Confirmations with these codes still free the slot.
constexpr int32_t kRepairAlreadyDone = 603;
constexpr int32_t kRepairAlreadyFreed = 604;

}  // namespace

// Merges the reply into the slots by SlotNo. A slot already stored keeps its record and takes the
// new values, a new number adopts the reply's record, and a stored slot that the reply leaves out
// stays as it was.
void DataManager::HandlePakcetUnitRestoreSlotList(const W2C_PCRESTORE_SLOTLIST& reply) {
    for (const Shared<PCRestoreSlotInfo>& entry : reply.result->SlotList) {
        if (!entry) continue;
        Shared<PCRestoreSlotInfo>* stored = _dicPcResotreSlotInfo.Find(entry->SlotNo);
        if (!stored) {
            _dicPcResotreSlotInfo.Add(entry->SlotNo, entry);
            continue;
        }
        // Find points at the map's value, so there are two absences to tell apart: no such key
        // above, and a key whose record is null here.
        if (!*stored) {
            *stored = entry;
            continue;
        }
        // The fields are copied into the existing record instead of swapping the pointer, because
        // GetRecoveryEmptySlot and GetRecoverySlotInfo hand out that same record and its holders
        // must see the change.
        PCRestoreSlotInfo& slot = **stored;
        slot.ExpireDate = entry->ExpireDate;
        slot.PCID = entry->PCID;
        slot.RegDate = entry->RegDate;
        slot.SlotNo = entry->SlotNo;
        slot.SlotState = entry->SlotState;
    }
}

void DataManager::HandlePakcetUnitRestoreAdd(const W2C_PCRESTORE_ADD& reply) {
    const PCRestoreAddResult& result = *reply.result;
    if (!result.RegInfo) return;
    const PCRestoreSlotInfo& registered = *result.RegInfo;
    if (Shared<PCRestoreSlotInfo>* stored = _dicPcResotreSlotInfo.Find(registered.SlotNo); stored && *stored) {
        PCRestoreSlotInfo& slot = **stored;
        slot.PCID = registered.PCID;
        slot.SlotNo = registered.SlotNo;
        slot.SlotState = registered.SlotState;
        slot.RegDate = registered.RegDate;
        slot.ExpireDate = registered.ExpireDate;
        UpdateGiveRewardInfo(result.RewardInfo, true);
    }
    // The slot is already marked as taken by now, so a character missing from the roster costs
    // only the notification and the voice.
    const Shared<ClientPcInfo> pc = GetMyPCClient(registered.PCID);
    if (!pc) {
        LogWarning("A repair names character {}, which the account does not hold", registered.PCID);
        return;
    }
    if (_host.RestoreAlarm()) {
        const std::string name = pc->PCTable() ? pc->PCTable()->Name : pc->Index;
        // The delay is the repair's whole length: a RegDate of 1000 and an ExpireDate of 4600 give
        // 3600. The slot number is the notification's id, which FinishRepair and the item handler
        // later use to cancel it.
        _host.SetLocalNotification(registered.SlotNo, static_cast<int32_t>(registered.ExpireDate - registered.RegDate),
                                   name + " " + _host.Text("253"), _host.Text("631"));
    }
    PlayVoice(*pc, VOICETYPE::RESTORE);
}

// Ends a repair in the store. An unknown slot stops it before the character is touched, while an
// unknown character still lets the slot go free.
void DataManager::FinishRepair(uint8_t slotNo, uint64_t pcid, int32_t hp) {
    Shared<PCRestoreSlotInfo>* stored = _dicPcResotreSlotInfo.Find(slotNo);
    if (!stored || !*stored) return;
    if (const Shared<ClientPcInfo> pc = GetMyPCClient(pcid)) {
        pc->HP = hp;
        pc->Destroyed = 0;
        pc->UpdateAttr(false);
    }
    (*stored)->PCID = 0;
    _host.CancelLocalNotification(slotNo);
}

void DataManager::HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    const PCRestoreUseItemResult& result = *reply.result;
    Shared<PCRestoreSlotInfo>* stored = _dicPcResotreSlotInfo.Find(result.SlotNo);
    if (!stored || !*stored) return;
    if (const Shared<ClientPcInfo> pc = GetMyPCClient(result.PCID)) {
        pc->HP = result.HP;
        pc->Destroyed = 0;
        pc->UpdateAttr(false);
        (*stored)->PCID = 0;
        // By now PCID is 0, so whoever reacts to the ResourceRefresh that the bundle broadcasts
        // finds the slot free.
        UpdateGiveRewardInfo(result.RewardInfo, true);
    }
    _host.CancelLocalNotification(result.SlotNo);
}

// Changes the state alone. The slot has to be known from the slot list already, as no record is
// made for an unknown number.
void DataManager::HandlePakcetUnitRestoreOpenSlot(const W2C_PCRESTORE_OPENSLOT& reply) {
    Shared<PCRestoreSlotInfo>* stored = _dicPcResotreSlotInfo.Find(reply.result->SlotNo);
    if (stored && *stored) (*stored)->SlotState = kSlotOpen;
}

// Codes 0, 603 and 604 all end in FinishRepair. With another code, such as 605, the slot keeps its
// PCID, so GetRecoveryFinish goes on listing it once its time is up.
void DataManager::HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply) {
    const PCRestoreCheckSuccessResult& result = *reply.result;
    if (result.ErrorCode != 0 && result.ErrorCode != kRepairAlreadyDone && result.ErrorCode != kRepairAlreadyFreed) {
        return;
    }
    FinishRepair(result.SlotNo, result.PCID, result.HP);
}

void DataManager::HandlerPakcetFastPcRestore(const S2C_FAST_PCRESTORE& packet) {
    if (packet.nErrCode != 0) return;
    // These are totals that replace the old amounts, not gains to add.
    Metal = packet.Metal;
    Nutrient = packet.Nutrient;
    Power = packet.Power;
    // A change counts only when it names an item: a missing record or an ItemSN of 0 leads to the
    // deduction further down.
    const bool itemChanged = packet.ItemInfo && packet.ItemInfo->Info && packet.ItemInfo->Info->ItemSN != 0;
    ItemUpdate(packet.ItemInfo);
    if (packet.pcInfo) {
        if (const Shared<ClientPcInfo> pc = GetMyPCClient(packet.pcInfo->PCId)) {
            pc->HP = packet.pcInfo->HP;
            pc->Destroyed = packet.pcInfo->Destroyed;
        }
    }
    // The packet's item change is the repair item spent; only without one is it taken off here.
    if (itemChanged) return;
    const Shared<ClientItemInfo> found = GetItemConsumable(ITEM_SUB_TYPE::PC_RESTORE_FAST);
    const Shared<ClientItemInfo> item = found ? GetItem(found->ItemSN) : nullptr;
    if (!item) return;
    // A stack of 3 becomes 2 here. A stack of 1 skips this branch and leaves the inventory whole,
    // so no entry with a count of 0 remains.
    if (item->StackCount >= 2) {
        // Through the setter, so that the inventory still knows the count before the repair.
        item->SetStackCount(item->StackCount - 1);
        return;
    }
    // The local pointer keeps the item alive while its inventory entry is erased, so the
    // comparison can go on reading its ItemSN.
    std::erase_if(_invenItemInfo, [&](const auto& held) { return held->ItemSN == item->ItemSN; });
}

int32_t DataManager::GetPcRestoreLockSlotCount() const {
    int32_t count = 0;
    // The condition adds 1 or 0, and an entry without a record adds 0.
    for (const auto& [number, slot] : _dicPcResotreSlotInfo) count += slot && slot->SlotState == kSlotLocked;
    return count;
}

// Returns the first match in the map's order, or null when each open slot is taken. The result is
// the stored record itself, so a caller that writes to it changes the store.
Shared<PCRestoreSlotInfo> DataManager::GetRecoveryEmptySlot() const {
    for (const auto& [number, slot] : _dicPcResotreSlotInfo) {
        if (slot && slot->SlotState == kSlotOpen && slot->PCID == 0) return slot;
    }
    return nullptr;
}

// Expects a real character id: 0 would match an open slot that nobody occupies.
Shared<PCRestoreSlotInfo> DataManager::GetRecoverySlotInfo(uint64_t pcid) const {
    for (const auto& [number, slot] : _dicPcResotreSlotInfo) {
        if (slot && slot->SlotState == kSlotOpen && slot->PCID == pcid) return slot;
    }
    return nullptr;
}

Records<PCRestoreSlotInfo> DataManager::GetRecoveryFinish() const {
    const uint64_t now = GetDBTimestamp();
    Records<PCRestoreSlotInfo> finished;
    for (const auto& [number, slot] : _dicPcResotreSlotInfo) {
        // The end time itself counts as finished: at 5000 a slot with ExpireDate 5000 is listed
        // and one with 5001 is not. Listing frees nothing; the slot stays taken until a reply
        // clears its PCID.
        if (slot && slot->PCID != 0 && slot->ExpireDate <= now) finished.push_back(slot);
    }
    return finished;
}

// Ignores SlotState and the end time, so a repair that has run out still counts until its slot is
// cleared. An id of 0 would match a free slot, which is why the squad overload drops empty cells
// first.
bool DataManager::IsRecoveryIng(uint64_t pcid) const {
    for (const auto& [number, slot] : _dicPcResotreSlotInfo) {
        if (slot && slot->PCID == pcid) return true;
    }
    return false;
}

bool DataManager::IsRecoveryIng(const SquadInfo& squad) const {
    return std::any_of(squad.SquadSlotList.begin(), squad.SquadSlotList.end(),
                       [&](const auto& cell) { return cell && cell->PCId != 0 && IsRecoveryIng(cell->PCId); });
}

bool DataManager::IsInabilitytoAct(const SquadInfo& squad) const {
    return std::any_of(squad.SquadSlotList.begin(), squad.SquadSlotList.end(), [&](const auto& cell) {
        if (!cell || cell->PCId == 0) return false;
        const Shared<ClientPcInfo> pc = GetMyPCClient(cell->PCId);
        // Only an HP of exactly 0 counts, and a member that the roster does not hold does not stop
        // the squad.
        return pc && pc->HP == 0;
    });
}

bool DataManager::IsNeedRecovery(uint64_t pcid) const {
    const Shared<ClientPcInfo> pc = GetMyPCClient(pcid);
    return pc && pc->HP < pc->MaxHP;
}

// Goes by Destroyed and not by HP, so a character with 40 of 100 HP and Destroyed 0 is missing
// here although IsNeedRecovery is true for it. Those exploring, serving as a core or already in a
// slot are left out.
Records<ClientPcInfo> DataManager::GetPCNeedRecovery() const {
    Records<ClientPcInfo> needing;
    for (const Shared<ClientPcInfo>& pc : _myAllCharacter) {
        if (pc->Destroyed == 1 && !IsExploration(pc->PCId) && !GetCorePc(pc->PCId) && !IsRecoveryIng(pc->PCId)) {
            needing.push_back(pc);
        }
    }
    return needing;
}

}  // namespace corvane
