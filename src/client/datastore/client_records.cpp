// The item, quest and stage-clear records of the store.
#include "client/datastore/client_records.h"

#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"

namespace corvane {
namespace {

// The buff of an equipment piece at an enchant level; empty beyond the ten levels.
const std::string& BuffKeyAtLevel(const Table_ItemEquip& row, uint8_t level) {
    // Static because the function returns a reference, which must outlive the call. The other
    // results point into the row and last as long as it does.
    static const std::string none;
    const std::array<const std::string*, 11> keys = {
        &row.Lv0_BuffIndex, &row.Lv1_BuffIndex, &row.Lv2_BuffIndex,  &row.Lv3_BuffIndex,
        &row.Lv4_BuffIndex, &row.Lv5_BuffIndex, &row.Lv6_BuffIndex,  &row.Lv7_BuffIndex,
        &row.Lv8_BuffIndex, &row.Lv9_BuffIndex, &row.Lv10_BuffIndex,
    };
    // Level 0 has its own entry, so eleven levels are valid: 10 gives Lv10_BuffIndex, 11 gives the
    // empty string.
    return level < keys.size() ? *keys[level] : none;
}

}  // namespace

void ClientItemInfo::SetData(const ItemInfo& info, const GameTables& tables) {
    ItemUID = info.ItemUID;
    ItemSN = info.ItemSN;
    ItemType = info.ItemType;
    ItemKeyString = info.ItemKeyString;
    // Saved before the overwrite. Going from 5 to 8 leaves 5 here, a gain of 3; a new record
    // starts from 0, so its whole count reads as gain.
    _beforeStackCount = StackCount;
    StackCount = info.StackCount;
    InvenCategory = info.InvenCategory;
    InvenPos = info.InvenPos;
    // Must compare before EnchantLevel is overwritten below. Clearing the row is what makes the
    // lookup at the end run again.
    if (EnchantLevel != info.EnchantLevel) TableBuffEffect = nullptr;
    EnchantLevel = info.EnchantLevel;
    IsLock = info.IsLock;
    EnchantPoint = info.EnchantPoint;
    EquippedPCID = info.EquippedPCID;
    EquipSlot = info.EquipSlot;
    if (!TableItemEquip) TableItemEquip = tables.GetTableItemEquip(ItemKeyString);
    // An unchanged level keeps the buff row it already has, and an item without an equipment row
    // never gets one.
    if (TableBuffEffect || !TableItemEquip) return;
    const std::string& buffKey = BuffKeyAtLevel(*TableItemEquip, EnchantLevel);
    if (!buffKey.empty()) TableBuffEffect = tables.GetTableBuffEffect(buffKey);
}

void ClientItemInfo::SetStackCount(int32_t count) {
    // Only one step is remembered: 5, then 8, then 10 leaves 8.
    _beforeStackCount = StackCount;
    StackCount = count;
}

ClientQuestInfo::ClientQuestInfo(const QuestInfo& info, const GameTables& tables) : QuestInfo(info) {
    _tableQuest = tables.GetTableQuest(QuestKeyString);
}

ClientStageClearInfo::ClientStageClearInfo(const StageClearInfo& info, const GameTables& tables) {
    // The base is not copied whole, so a field added to StageClearInfo must be assigned here too
    // or it keeps its default.
    MissionInfoList = info.MissionInfoList;
    StageKeyString = info.StageKeyString;
    UID = info.UID;
    ClearCount = info.ClearCount;
    TableMapStage = tables.GetTableChapterStage(StageKeyString);
}

}  // namespace corvane
