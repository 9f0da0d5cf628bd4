// The records that the data store builds on the servers' own: an owned character, an item, a quest, a stage clear and
// an attendance calendar, each with the table rows that screens read next to it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/character/model/actor_attr.h"  // VALUE_TYPE and AttrGrid
#include "client/inventory/model/equipped_item_mok.h"
#include "client/inventory/model/equipped_pc_core.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows_fwd.h"
#include "client/webapi/model/records.h"
#include "platform/base/shared.h"

namespace corvane {

class DataManager;
class GameTables;

// The inventories whose capacity the store answers for.
enum class INVENTYPE : int32_t { INVEN_EQUIP = 0, INVEN_ETC = 1, INVEN_PC = 2 };

// The state of one endless-war stage on its map.
enum class WolrdEWState : int32_t { Lock = 0, Complete = 1, Ing = 2 };

// One inventory item, found by ItemSN.
struct ClientItemInfo : ItemInfo {
    ClientItemInfo() = default;
    ClientItemInfo(const ItemInfo& info, const GameTables& tables) { SetData(info, tables); }

    // Takes every field of the server's record; a new enchant level also brings the buff row of that level.
    void SetData(const ItemInfo& info, const GameTables& tables);
    // Remember the count before the change, for the screens that show the gain.
    void SetStackCount(const ItemInfo& info) { SetStackCount(info.StackCount); }
    void SetStackCount(int32_t count);

    int32_t BeforeStatckCount() const { return _beforeStackCount; }

    Shared<Table_ItemEquip> TableItemEquip;           // Absent for what is not equipment.
    Shared<Table_BuffEffect_Client> TableBuffEffect;  // Absent when the enchant level carries no buff.

private:
    int32_t _beforeStackCount = 0;
};

// One core link: which character holds which character in which core slot.
struct CorePcInfo {
    uint64_t TargetPCID = 0;
    uint8_t TargetCoreSlotNo = 0;
    uint64_t CorePCID = 0;
};

// One owned character, found by PCId and refreshed in place. It reads the rest of the account through the store that
// made it; once that store is gone, the operations that need it fail as a checked error.
struct ClientPcInfo : PCInfo {
    ClientPcInfo(std::weak_ptr<const DataManager> store, const PCInfo& info, bool updateAttr);

    // Takes the server's record; the table rows, skins, skills and cut-ins follow it.
    void SetData(const PCInfo& info, bool updateAttr);

    // Rebuilds the equipment lists, the core state, all six grids and MaxHP. Outside battle a character that is not
    // destroyed is repaired to full.
    void UpdateAttr(bool battle);
    void SetMaxStat(const Shared<corvane::PCMaxEnchantAttrInfo>& info, bool updateAttr);

    // Notices
    bool RedDotRecovery() const;
    bool IsRedDotWithOutRecovery() const { return RedDotCoreLink || RedDotEquipSlotOpen || RedDotEnchant10Over; }
    bool IsCriticalDestroyed() const { return HP == 0 && Destroyed == 1; }
    uint32_t ViewFavorPoint() const { return FavorPoint / 100; }
    bool IsPresetPc() const;
    bool IsEnableCharUpGrade() const;
    // The buff descriptions of that kind that the worn equipment carries, looked up now.
    Records<Table_BuffEffect_Client::BuffDesc> GetItemBuffDesc(BUFFEFFECT_TYPE type) const;

    // Battle cut-ins: the first of this character's rows for the condition, or none.
    Shared<Table_BattleCutIn> OnBattleCutin(CUT_IN_CONDITION condition, std::string_view conditionValue) const;
    void OnBattleCutinAnimEvent() const;

    // Attributes
    float GetfloatAttr(VALUE_TYPE row, ACTOR_ATTR_TYPE column) const;
    // The current value against the base value, with the difference in green or red.
    std::string GetAttr(VALUE_TYPE row, ACTOR_ATTR_TYPE column, bool returnValue, bool oneValue) const;
    std::string GetAttrPcAttack(bool returnValue) const;
    std::string GetAttrPcDef(bool returnValue) const;
    std::string GetAttrPcHp(bool returnValue) const;
    std::string GetAttrTurnSpeed(bool returnValue) const;
    std::string GetAttrPcAtkRate(bool returnValue) const;
    std::string GetAttrPcAvoid(bool returnValue) const;
    std::string GetAttrPcCri(bool returnValue) const;
    std::string GetAttrPcAttackOneValue() const;
    std::string GetAttrPcDefOneValue() const;
    std::string GetAttrPcHpOneValue() const;
    std::string GetAttrTurnSpeedOneValue() const;
    std::string GetAttrPcAtkRateOneValue() const;
    std::string GetAttrPcAvoidOneValue() const;
    std::string GetAttrPcCriOneValue() const;
    std::string GetAttrCurrent(ACTOR_ATTR_TYPE type) const;
    std::string GetAttrNextPromotion(ACTOR_ATTR_TYPE type) const;
    std::string GetChangeAttr(ACTOR_ATTR_TYPE type) const;
    float GetLinkBonusValue(CORE_LINK_BONUS kind) const;
    std::string GetAttrLinkMsg(std::string_view linkKey) const;
    std::string GetAttrFullLinkPreView(ACTOR_ATTR_TYPE type, std::string_view fullLinkKey) const;
    float GetPower() const;
    int32_t GetMaxStatAttr(ACTOR_ATTR_TYPE type) const;
    double GetMaxStatExpAttr(ACTOR_ATTR_TYPE type) const;
    // The experience gained from this record to a newer state of the same character.
    uint32_t GetChangeExp(const PCInfo& dest) const;
    uint32_t GetChangeSkillExp(const UpdatePCSkillInfo& dest) const;

    // Table rows and derived lists
    const Shared<Table_PC>& PCTable() const { return _pcTable; }
    const Shared<Table_PCAbility>& PCAbilityTable() const { return _pcAbility; }
    const Shared<Table_PCPromotionBonus>& PromotionBonus() const { return _pcPromotionBonus; }
    const Records<Table_CharSkin>& ListCharSkin() const { return listCharSkin; }
    const Records<Table_BattleCutIn>& ListCutIn() const { return listPcCutin; }
    const Records<Table_Skill>& TableSkills() const { return listSkillTable; }
    const std::vector<int32_t>& CoreState() const { return coreState; }
    const Shared<Table_CharSkin>& CurrentSkin() const { return currentSkin; }
    int32_t CurrentSkinIndex() const { return _currentSkinIndex; }
    void SetCurrentSkin(int32_t index, Shared<Table_CharSkin> skin) {
        _currentSkinIndex = index;
        currentSkin = std::move(skin);
    }

    bool RedDotCoreLink = false;
    bool RedDotEquipSlotOpen = false;
    bool RedDotEnchant10Over = false;

    std::vector<EquippedItemMok> equippedItemList;
    Records<ClientItemInfo> equipClientItemInfo;
    // Linked core templates; emptied by every attribute update, which reads the cores from the equipment slots.
    std::vector<EquippedPCCore> equippedCorePCList;

    AttrGrid attrValue{};
    AttrGrid attrValueBase{};
    AttrGrid attrValueWithOutEnchant{};
    AttrGrid attrValueNextPromotion{};
    AttrGrid attrValueNoFullLinkBouns{};
    AttrGrid attrValueOnlyABS{};

private:
    const DataManager& Store() const;

    std::weak_ptr<const DataManager> _store;
    Shared<Table_PCAbility> _pcAbility;
    Shared<Table_PC> _pcTable;
    std::vector<int32_t> coreState;
    Records<Table_CharSkin> listCharSkin;
    Records<Table_BattleCutIn> listPcCutin;
    Records<Table_Skill> listSkillTable;
    Shared<Table_CharSkin> currentSkin;
    Shared<Table_PCPromotionBonus> _pcPromotionBonus;
    int32_t _currentSkinIndex = 0;
};

// One quest, found by its key.
struct ClientQuestInfo : QuestInfo {
    ClientQuestInfo(const QuestInfo& info, const GameTables& tables);
    const Shared<Table_Quest>& TableQuest() const { return _tableQuest; }

private:
    Shared<Table_Quest> _tableQuest;
};

// One cleared stage, found by its key.
struct ClientStageClearInfo : StageClearInfo {
    ClientStageClearInfo(const StageClearInfo& info, const GameTables& tables);
    // None when the key is not a stage of the map.
    Shared<Table_MapStage> TableMapStage;
};

// One attendance calendar as its screen draws it.
struct ClientAttendance {
    explicit ClientAttendance(const AttendanceListResult& list)
        : Type(list.AttendanceType),
          RewardYear(list.RewardYear),
          RewardMonth(list.RewardMonth),
          RewardDayCount(list.RewardDayCount) {}
    explicit ClientAttendance(const AttendanceInfo& info)
        : Type(info.Type),
          RewardYear(info.RewardYear),
          RewardMonth(info.RewardMonth),
          RewardDayCount(info.RewardDayCount) {}

    int32_t Type = 0;
    uint16_t RewardYear = 0;
    uint8_t RewardMonth = 0;
    uint8_t RewardDayCount = 0;
};

}  // namespace corvane
