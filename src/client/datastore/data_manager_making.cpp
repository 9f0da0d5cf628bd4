// The unit and equipment maker slots, and the cached making logs.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

// These values are compared with the Status that MergeSlots stores unchanged from the reply, so
// they have to agree with what the server sends.
constexpr uint8_t kSlotEmpty = 0;
constexpr uint8_t kSlotDone = 2;
constexpr uint8_t kSlotLocked = 3;

// Hands back the held object itself, not a copy, and MergeSlots and EmptySlot rely on that to
// write through it. Entries are dereferenced without a test, so a null must not get into a list;
// MergeSlots and ReplaceSlot both turn null entries away.
template <class Slot>
Shared<Slot> SlotNumbered(const Records<Slot>& slots, uint8_t slotNo) {
    return FirstWhere(slots, [&](const auto& slot) { return slot->SlotNo == slotNo; });
}

// Held entries are updated in place, new slot numbers appended; nothing is removed.
template <class Slot>
void MergeSlots(Records<Slot>& held, const Records<Slot>& received) {
    for (const Shared<Slot>& entry : received) {
        if (!entry) continue;
        const Shared<Slot> stored = SlotNumbered(held, entry->SlotNo);
        // The search runs afresh for each entry, so a number repeated in one reply updates the
        // entry just added. With 1 and 2 held and 2, 3, 3 received, slot 2 is updated, the first 3
        // is appended, the second is written over it, and the list ends as 1, 2, 3.
        if (!stored) {
            held.push_back(entry);
            continue;
        }
        stored->EndTime = entry->EndTime;
        // Lets one template serve both slot types: where a type has no MakingType, the assignment
        // is dropped at compile time instead of failing to build.
        if constexpr (requires { entry->MakingType; }) stored->MakingType = entry->MakingType;
        stored->SlotNo = entry->SlotNo;
        stored->StartTime = entry->StartTime;
        stored->Status = entry->Status;
    }
}

// Swaps the held pointer rather than copying fields, unlike MergeSlots. A caller that kept the
// pointer from an earlier lookup still sees the old run and has to look the slot up again. A
// number that is not held is ignored, not appended.
template <class Slot>
void ReplaceSlot(Records<Slot>& held, const Shared<Slot>& started) {
    if (!started) return;
    const auto found =
        std::find_if(held.begin(), held.end(), [&](const auto& slot) { return slot->SlotNo == started->SlotNo; });
    if (found != held.end()) *found = started;
}

// Changes only the status. The times of the last run stay in the slot, so Status must be read
// before they are given any meaning. A number that is not held does nothing.
template <class Slot>
void EmptySlot(const Records<Slot>& held, uint8_t slotNo) {
    if (const Shared<Slot> slot = SlotNumbered(held, slotNo)) slot->Status = kSlotEmpty;
}

template <class Slot>
int32_t CountStatus(const Records<Slot>& slots, uint8_t status) {
    return static_cast<int32_t>(
        std::count_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot->Status == status; }));
}

}  // namespace

void DataManager::HandlePakcetPCMakingList(const W2C_PCMAKING_LIST& reply) {
    MergeSlots(_pcMakingIngInfoList, reply.result->IngInfoList);
    // Has to follow the merge, because the check counts finished slots in the merged list.
    // Statuses 2, 0, 3 hold one finished slot and pass true; 0, 0, 3 pass false.
    SetAlram(REDDOT::PC_MAKING_DONE, IsCheckPcMakerComplelte());
}

void DataManager::HandlePakcetEquipMakingList(const W2C_EQUIPMAKING_LIST& reply) {
    MergeSlots(_equipMakingIngInfoList, reply.result->IngInfoList);
    SetAlram(REDDOT::EQUIP_MAKING_DONE, IsCheckEquipMakerComplelte());
}

void DataManager::HandlePakcetPCMakingCreate(const W2C_PCMAKING_CREATE& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    ReplaceSlot(_pcMakingIngInfoList, reply.result->IngInfo);
    // Sent last, so that listeners who read the store find the started slot already in place.
    Broadcast(StoreEventType::ResourceRefresh);
}

void DataManager::HandlePakcetPCMakingRobotCreate(const W2C_PCMAKING_ROBOT_CREATE& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    ReplaceSlot(_pcMakingIngInfoList, reply.result->IngInfo);
    Broadcast(StoreEventType::ResourceRefresh);
}

void DataManager::HandlePakcetEquipMakingCreate(const W2C_EQUIPMAKING_CREATE& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    ReplaceSlot(_equipMakingIngInfoList, reply.result->IngInfo);
}

void DataManager::HandlePakcetPCMakingResult(const W2C_PCMAKING_RESULT& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    EmptySlot(_pcMakingIngInfoList, reply.result->SlotNo);
}

void DataManager::HandlePakcetPCMakingUseItem(const W2C_PCMAKING_USEITEM& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    EmptySlot(_pcMakingIngInfoList, reply.result->SlotNo);
}

void DataManager::HandlePakcetEquipMakingResult(const W2C_EQUIPMAKING_RESULT& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    EmptySlot(_equipMakingIngInfoList, reply.result->SlotNo);
}

void DataManager::HandlePakcetEquipMakingUseItem(const W2C_EQUIPMAKING_USEITEM& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    EmptySlot(_equipMakingIngInfoList, reply.result->SlotNo);
}

void DataManager::HandlePakcetPcMakingLog(const W2C_PCMAKING_LOG& reply) {
    const Shared<PCMakingLogResult>& log = reply.result;
    const auto found = std::find_if(_logResultPcMaking.begin(), _logResultPcMaking.end(), [&](const auto& held) {
        return held->IsSpecial == log->IsSpecial && held->PCClassType == log->PCClassType &&
               held->PCRoleType == log->PCRoleType && held->PCGrade == log->PCGrade;
    });
    // The first reply for a key becomes the cached object. Later ones refresh it in place, list
    // and time together, since GetLogResultPcMaking judges the list by that time.
    if (found == _logResultPcMaking.end()) {
        _logResultPcMaking.push_back(log);
        return;
    }
    (*found)->PCMakingLogList = log->PCMakingLogList;
    (*found)->UpdateTime = log->UpdateTime;
}

void DataManager::HandlePakcetEquipMakingLog(const W2C_EQUIPMAKING_LOG& reply) {
    const Shared<EquipMakingLogResult>& log = reply.result;
    const auto found = std::find_if(_logResultEquipMaking.begin(), _logResultEquipMaking.end(), [&](const auto& held) {
        return held->ItemType == log->ItemType && held->ItemGrade == log->ItemGrade;
    });
    if (found == _logResultEquipMaking.end()) {
        _logResultEquipMaking.push_back(log);
        return;
    }
    (*found)->EquipMakingLogList = log->EquipMakingLogList;
    (*found)->UpdateTime = log->UpdateTime;
}

Shared<PCMakingIngInfo> DataManager::GetPCMakerIngInfo(uint8_t slot) const {
    return SlotNumbered(_pcMakingIngInfoList, slot);
}

Shared<PCMakingIngInfo> DataManager::GetPCMakerEmptyInfo() const {
    return FirstWhere(_pcMakingIngInfoList, [](const auto& slot) { return slot->Status == kSlotEmpty; });
}

int32_t DataManager::GetPCMakerLockSlotCount() const {
    return CountStatus(_pcMakingIngInfoList, kSlotLocked);
}
bool DataManager::IsCheckPcMakerComplelte() const {
    return CountStatus(_pcMakingIngInfoList, kSlotDone) > 0;
}

Shared<EquipMakingIngInfo> DataManager::GetEquipMakerIngInfo(uint8_t slot) const {
    return SlotNumbered(_equipMakingIngInfoList, slot);
}

int32_t DataManager::GetEquipMakerLockSlotCount() const {
    return CountStatus(_equipMakingIngInfoList, kSlotLocked);
}
bool DataManager::IsCheckEquipMakerComplelte() const {
    return CountStatus(_equipMakingIngInfoList, kSlotDone) > 0;
}

// Null can mean two things to the caller: no log is cached for these four values, or one is but
// its UpdateTime did not pass the check against GetDBTimestamp. A log that does not pass stays
// cached, and the next reply for the same values refreshes it.
Shared<PCMakingLogResult> DataManager::GetLogResultPcMaking(int isSpecial, int classType, int roleType,
                                                            int grade) const {
    for (const Shared<PCMakingLogResult>& log : _logResultPcMaking) {
        if (log->IsSpecial == isSpecial && log->PCClassType == classType && log->PCRoleType == roleType &&
            log->PCGrade == grade && Common::IsLogTimeOverCheck(log->UpdateTime, GetDBTimestamp())) {
            return log;
        }
    }
    return nullptr;
}

Shared<EquipMakingLogResult> DataManager::GetLogResultEquipMaking(int itemType, int grade) const {
    for (const Shared<EquipMakingLogResult>& log : _logResultEquipMaking) {
        if (log->ItemType == itemType && log->ItemGrade == grade &&
            Common::IsLogTimeOverCheck(log->UpdateTime, GetDBTimestamp()))
            return log;
    }
    return nullptr;
}

}  // namespace corvane
