// Declares every kind of table row, for headers that only pass rows on.
#pragma once

namespace corvane {

// general_rows.h
struct Table_GlobalValue;
// Enough for pointers, references and function declarations. Reading a member or holding a row by
// value needs the full header.
struct Table_Localization;
struct Table_ServerErrString;
struct Table_Forbidden;
struct Table_LobbyBG;
struct Table_LobbyScript;
struct Table_Announce;
struct Table_UnlockCondition;

// reward_rows.h
struct Table_Reward;
struct Table_Shop;
struct Table_ExShop;
struct Table_ShopDesc;
struct Table_ShopDialog;
struct Table_Gacha;
// Code that destroys a row needs its full definition too, for example where a std::unique_ptr to
// it is destroyed.
struct Table_StartPackage;

// quest_rows.h
struct Table_Quest;
// A renamed row must be renamed here as well, or this line declares another type that is never
// defined.
struct Table_Research;
struct Table_LoginReward;
struct Table_EventLoginReward;
struct Table_EventDesc;

// character_rows.h
struct Table_PC;
struct ActorAbility;
struct Table_PCAbility;
struct Table_MonsterAbility;
struct Table_SummonAbility;
struct Table_PCExp;
struct Table_AccountExp;
struct Table_CharSkin;
struct Table_BattleCutIn;
struct Table_FavorReact;
struct Table_Monster;
struct Table_Summon;

// growth_rows.h
struct Table_PCEnchant_Proportion;
struct Table_PCEnchant_ReinforValue;
struct Table_PCEnchant_ReqReinforValue;
struct Table_PCEnchant_StatUpValue;
struct Table_PCPromotion;
struct Table_PCPromotionBonus;
struct Table_PCRestore;
struct Table_RequireResource;
struct Table_CoreLink;
struct Table_CoreLinkBonus;

// collection_rows.h
struct Table_RobotMaking;
struct Table_PCMaking;
struct Table_CharCollection;
struct Table_TroopCategory;
struct Table_FixedSquadMember;

// skill_rows.h
struct Table_Skill;
struct Table_SkillLevel;
struct Table_SkillGroup;
struct Table_SkillLevelExp;
struct Table_Grid;
// Also declared ahead of Table_Grid in skill_rows.h, which is allowed. GridSlot and SkillSlot are
// not declared here, so a header that names them needs skill_rows.h.
struct TargetGridData;

// item_rows.h
struct ItemRow;
struct Table_ItemEquip;
struct Table_ItemConsumable;
struct Table_ItemMaterial;
struct Table_EquipSlot;
struct Table_Enchant;
struct Table_EnchantCost;
struct Table_EquipMaking;
struct Table_Disassemble;
struct Table_Function;

// buff_rows.h
struct Table_BuffEffect;
// Its nested BuffDesc cannot be named through this declaration; a header that mentions it needs
// buff_rows.h.
struct Table_BuffEffect_Client;

// stage_rows.h
struct Table_MapChapter;
struct Table_MapStage;
struct Table_MissionObject;
struct Table_StageRewardView;
struct Table_EventChapter;
struct Table_MobGroup;
struct Table_WaveEvent;

// mode_rows.h
struct Table_MapStageEW;
struct Table_EWRewardDay;
struct Table_DailyStage;

// story_rows.h
struct Table_CutScene;
struct Table_DialogScript;
struct Table_TutorialDialog;
struct Table_PCStory;
struct Table_Tutorial;

}  // namespace corvane
