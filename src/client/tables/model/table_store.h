// The table store: every table of the game, as the content compiler writes it and the game loads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "client/tables/model/data_table.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/fields.h"

namespace corvane {

// The tables, each named "_" plus its row's name. TABLE_TYPE follows this order.
struct CvTableManager {
    DataTable<Table_StartPackage> _Table_StartPackage;
    DataTable<Table_GlobalValue> _Table_GlobalValue;
    DataTable<Table_ItemConsumable> _Table_ItemConsumable;
    DataTable<Table_ItemEquip> _Table_ItemEquip;
    DataTable<Table_ItemMaterial> _Table_ItemMaterial;
    DataTable<Table_Function> _Table_Function;
    DataTable<Table_MapChapter> _Table_MapChapter;
    DataTable<Table_MapStage> _Table_MapStage;
    DataTable<Table_CutScene> _Table_CutScene;
    DataTable<Table_Localization> _Table_Localization;
    DataTable<Table_Reward> _Table_Reward;
    DataTable<Table_MobGroup> _Table_MobGroup;
    DataTable<Table_PC> _Table_PC;
    DataTable<Table_PCAbility> _Table_PCAbility;
    DataTable<Table_Monster> _Table_Monster;
    DataTable<Table_MonsterAbility> _Table_MonsterAbility;
    DataTable<Table_SkillGroup> _Table_SkillGroup;
    DataTable<Table_Skill> _Table_Skill;
    DataTable<Table_SkillLevel> _Table_SkillLevel;
    DataTable<Table_Grid> _Table_Grid;
    DataTable<Table_BuffEffect> _Table_BuffEffect;
    DataTable<Table_AccountExp> _Table_AccountExp;
    DataTable<Table_PCExp> _Table_PCExp;
    DataTable<Table_EquipSlot> _Table_EquipSlot;
    DataTable<Table_UnlockCondition> _Table_UnlockCondition;
    DataTable<Table_LobbyScript> _Table_LobbyScript;
    DataTable<Table_DialogScript> _Table_DialogScript;
    DataTable<Table_PCMaking> _Table_PCMaking;
    DataTable<Table_Enchant> _Table_Enchant;
    DataTable<Table_EnchantCost> _Table_EnchantCost;
    DataTable<Table_EquipMaking> _Table_EquipMaking;
    DataTable<Table_PCEnchant_Proportion> _Table_PCEnchant_Proportion;
    DataTable<Table_PCEnchant_StatUpValue> _Table_PCEnchant_StatUpValue;
    DataTable<Table_PCEnchant_ReinforValue> _Table_PCEnchant_ReinforValue;
    DataTable<Table_PCEnchant_ReqReinforValue> _Table_PCEnchant_ReqReinforValue;
    DataTable<Table_SkillLevelExp> _Table_SkillLevelExp;
    DataTable<Table_ServerErrString> _Table_ServerErrString;
    DataTable<Table_PCRestore> _Table_PCRestore;
    DataTable<Table_Disassemble> _Table_Disassemble;
    DataTable<Table_PCStory> _Table_PCStory;
    DataTable<Table_MissionObject> _Table_MissionObject;
    DataTable<Table_RequireResource> _Table_RequireResource;
    DataTable<Table_Summon> _Table_Summon;
    DataTable<Table_SummonAbility> _Table_SummonAbility;
    DataTable<Table_CharCollection> _Table_CharCollection;
    DataTable<Table_TroopCategory> _Table_TroopCategory;
    DataTable<Table_FixedSquadMember> _Table_FixedSquadMember;
    DataTable<Table_FavorReact> _Table_FavorReact;
    DataTable<Table_Quest> _Table_Quest;
    DataTable<Table_DailyStage> _Table_DailyStage;
    DataTable<Table_EventChapter> _Table_EventChapter;
    DataTable<Table_RobotMaking> _Table_RobotMaking;
    DataTable<Table_Research> _Table_Research;
    DataTable<Table_WaveEvent> _Table_WaveEvent;
    DataTable<Table_CharSkin> _Table_CharSkin;
    DataTable<Table_LoginReward> _Table_LoginReward;
    DataTable<Table_Gacha> _Table_Gacha;
    DataTable<Table_ShopDialog> _Table_ShopDialog;
    DataTable<Table_EventLoginReward> _Table_EventLoginReward;
    DataTable<Table_EventDesc> _Table_EventDesc;
    DataTable<Table_Tutorial> _Table_Tutorial;
    DataTable<Table_TutorialDialog> _Table_TutorialDialog;
    DataTable<Table_BattleCutIn> _Table_BattleCutIn;
    DataTable<Table_ShopDesc> _Table_ShopDesc;
    DataTable<Table_Forbidden> _Table_Forbidden;
    DataTable<Table_StageRewardView> _Table_StageRewardView;
    DataTable<Table_Announce> _Table_Announce;
    DataTable<Table_PCPromotion> _Table_PCPromotion;
    DataTable<Table_PCPromotionBonus> _Table_PCPromotionBonus;
    DataTable<Table_CoreLink> _Table_CoreLink;
    DataTable<Table_CoreLinkBonus> _Table_CoreLinkBonus;
    DataTable<Table_MapStageEW> _Table_MapStageEW;
    DataTable<Table_EWRewardDay> _Table_EWRewardDay;
    DataTable<Table_LobbyBG> _Table_LobbyBG;
    FIELDS(_Table_StartPackage, _Table_GlobalValue, _Table_ItemConsumable, _Table_ItemEquip, _Table_ItemMaterial,
           _Table_Function, _Table_MapChapter, _Table_MapStage, _Table_CutScene, _Table_Localization, _Table_Reward,
           _Table_MobGroup, _Table_PC, _Table_PCAbility, _Table_Monster, _Table_MonsterAbility, _Table_SkillGroup,
           _Table_Skill, _Table_SkillLevel, _Table_Grid, _Table_BuffEffect, _Table_AccountExp, _Table_PCExp,
           _Table_EquipSlot, _Table_UnlockCondition, _Table_LobbyScript, _Table_DialogScript, _Table_PCMaking,
           _Table_Enchant, _Table_EnchantCost, _Table_EquipMaking, _Table_PCEnchant_Proportion,
           _Table_PCEnchant_StatUpValue, _Table_PCEnchant_ReinforValue, _Table_PCEnchant_ReqReinforValue,
           _Table_SkillLevelExp, _Table_ServerErrString, _Table_PCRestore, _Table_Disassemble, _Table_PCStory,
           _Table_MissionObject, _Table_RequireResource, _Table_Summon, _Table_SummonAbility, _Table_CharCollection,
           _Table_TroopCategory, _Table_FixedSquadMember, _Table_FavorReact, _Table_Quest, _Table_DailyStage,
           _Table_EventChapter, _Table_RobotMaking, _Table_Research, _Table_WaveEvent, _Table_CharSkin,
           _Table_LoginReward, _Table_Gacha, _Table_ShopDialog, _Table_EventLoginReward, _Table_EventDesc,
           _Table_Tutorial, _Table_TutorialDialog, _Table_BattleCutIn, _Table_ShopDesc, _Table_Forbidden,
           _Table_StageRewardView, _Table_Announce, _Table_PCPromotion, _Table_PCPromotionBonus, _Table_CoreLink,
           _Table_CoreLinkBonus, _Table_MapStageEW, _Table_EWRewardDay, _Table_LobbyBG)
};

// The two catalogues. They are not in the store: the world server sends them.
struct CvShopTableManager {
    int32_t TABLE_VERSION = 0;
    DataTable<Table_Shop> _Table_Shop;
    DataTable<Table_ExShop> _Table_ExShop;
    FIELDS(_Table_Shop, _Table_ExShop)
};

// The stories of one story file, in stored order.
struct StoryFile {
    int32_t CategoryNo = 0;
    Records<Table_PCStory> Stories;
};

// The class in which a table's rows are made: buffs carry their client descriptions.
template <class Row>
struct StoredRow {
    using Type = Row;
};
template <>
struct StoredRow<Table_BuffEffect> {
    using Type = Table_BuffEffect_Client;
};

// The root of the store. The two client tables hold the very rows of the manager's buff and story tables.
struct CorvaneTable {
    CvTableManager _TableManager;
    DataTable<Table_BuffEffect_Client> _Table_BuffEffect_Client;
    std::vector<StoryFile> _Table_PCStory_Client;  // in the order first met

    // Both add the row to the manager's table and to its client table.
    void AddBuff(const Shared<Table_BuffEffect_Client>& buff);
    void AddStory(const Shared<Table_PCStory>& story);
    // Adds a row to one of the manager's tables, buff and story rows to their client tables as well.
    template <class Row>
    void AddRow(DataTable<Row>& table, const Shared<typename StoredRow<Row>::Type>& row) {
        if constexpr (std::is_same_v<Row, Table_BuffEffect>) {
            AddBuff(row);
        } else if constexpr (std::is_same_v<Row, Table_PCStory>) {
            AddStory(row);
        } else {
            table.Add(row);
        }
    }

    // The bytes of "data.bin".
    std::string Encode() const;
    // Fails on anything but a whole store with this build's tables and columns.
    static Shared<CorvaneTable> Decode(std::string_view bytes);
};

}  // namespace corvane
