// The lookups over a loaded table store. The client reaches them through DataManager, which derives from this class;
// the local server holds one of its own.
//
// Texts are compared exactly. A lookup of one row answers none when there is no such row, unless it says otherwise. A
// list holds the store's own rows, in stored order. Include the header of the rows that you read, or rows.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/const.h"
#include "client/tables/model/data_table.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/date_time.h"

namespace corvane {

struct CorvaneTable;
struct CvTableManager;
class StoryAccount;
struct StoryStartCondition;

// What decides the lobby's background: the options, the game manager's places and the presets.
struct LobbyBgChoice {
    int MasterViewType = 0;       // the option; 1 shows presets
    int LobbyBgType = 0;          // the option: a place among the owned backgrounds, for view types 0, 2 and 3
    int CurrentLobbyBgIndex = 0;  // the game manager's place, for view types 4 and 5
    int CurrentPresetIndex = 0;   // 0 while no preset is chosen
    std::vector<std::string> OwnedBackgrounds;
    // The background key of the preset in use (with random presets on, the random one, chosen anew when it has no
    // character); none when there is no such preset. Asked only in the preset view with a preset chosen.
    std::function<std::optional<std::string>()> PresetBackground;
};

class GameTables {
public:
    static constexpr char kBundleName[] = "textassets";
    static constexpr char kStoreFile[] = "data.bin";
    static constexpr char kSideFile[] = "CvJson.js";

    // Every table is empty until a store is loaded.
    GameTables();
    virtual ~GameTables();

    // Replaces the tables with those in the bytes of "data.bin". Damaged bytes fail, and leave the tables as they were.
    void LoadStore(std::string_view bytes);
    void InstallStore(Shared<CorvaneTable> store);
    // For tables that have no lookup, and for tests that add rows (table_store.h).
    CorvaneTable& Store() const { return *_TableCorvane; }
    CvTableManager& TableManager() const;

    // Tuning values and texts

    // Fails unless exactly one row has the type.
    Shared<Table_GlobalValue> GetTableGlobalValue(GLOBAL_VALUE_TYPE type) const;
    const DataTable<Table_ServerErrString>& GetTableServerErrString() const;

    // Rewards and the shop

    Shared<Table_Reward> GetTableReward(std::string_view key) const;
    Records<Table_Reward> GetTableRewardList(std::string_view key) const;
    Shared<Table_ShopDesc> GetTableShopDesc(std::string_view key) const;
    Records<Table_Gacha> GetTableGacha(std::string_view gachaKey, int grade) const;

    // Quests, research, attendance and events

    Shared<Table_Quest> GetTableQuest(std::string_view key) const;
    Records<Table_Quest> GetTableQuestList(QUEST_TYPE type) const;
    Records<Table_Research> GetTableResearch(RESEARCH_CATEGORY category) const;
    Shared<Table_Research> GetTableResearch(std::string_view key) const;
    // Fails when several grant the result.
    Shared<Table_Research> GetTableResearch(RESEARCH_RESULT result) const;
    Records<Table_LoginReward> GetTableLoginReward(int year, int month) const;
    Records<Table_EventLoginReward> GetTableEventLoginReward(int attendanceType) const;
    Records<Table_EventDesc> GetTableEventApply() const;

    // Characters

    const DataTable<Table_PC>& GetTablePC() const;
    Shared<Table_PC> GetTablePC(std::string_view key) const;
    Shared<Table_PC> GetTablePCBySpr(std::string_view spriteName) const;
    std::vector<std::string> GetTable2dall() const;
    Shared<Table_PCAbility> GetTablePCAbility(std::string_view key) const;
    // The experience that fills a level, and from its start to the highest level. The grade is the starting grade.
    int GetMaxExp(int level, int grade) const;
    int GetMaxLvExp(int level, int grade) const;
    Shared<Table_AccountExp> GetTableAccount(int level) const;
    Records<Table_CharSkin> GetTableSkin(std::string_view pcKey) const;
    // The skins that the character may wear at the grade, owned or not.
    Records<Table_CharSkin> GetTableSkinEnbleEquip(std::string_view pcKey, int grade) const;
    Shared<Table_CharSkin> GetTableSkinBySkinKey(std::string_view skinKey) const;
    Shared<Table_CharSkin> GetTableSkinDefault(std::string_view pcKey) const;
    Records<Table_BattleCutIn> GetTableBattleCutin(std::string_view pcKey) const;

    // Growth

    // Fails unless exactly one row matches.
    Shared<Table_PCEnchant_Proportion> GetTablePCEnchantProportion(int actorClass, int role) const;
    Shared<Table_PCEnchant_ReinforValue> GetTablePCEnchantReinforValue(std::string_view grade) const;
    Shared<Table_PCEnchant_ReqReinforValue> GetTablePCEnchantReqReinforValue(std::string_view level) const;
    Shared<Table_PCEnchant_StatUpValue> GetTablePCEnchantStatUpValue(std::string_view attribute) const;
    Shared<Table_PCPromotion> GetTablePCPromotion(std::string_view pcKey, int grade) const;
    Shared<Table_PCPromotionBonus> GetTablePCPromotionBonus(std::string_view pcKey, int grade) const;
    // Fails unless exactly one row matches.
    Shared<Table_PCRestore> GetTablePCRestore(ROLE_TYPE role, ACTOR_CLASS actorClass) const;
    Shared<Table_RequireResource> GetTableRequireResource(int bodyType, int actorClass, int role, int grade,
                                                          int coreCount) const;
    Shared<Table_CoreLink> GetTableCoreLink(std::string_view pcKey) const;
    Shared<Table_CoreLinkBonus> GetTableCoreLinkBonus(std::string_view key) const;

    // Making and the character book. A book table that is found empty first takes its row from the side file.

    Records<Table_RobotMaking> GetTableRobotMaking() const;
    Shared<Table_RobotMaking> GetTableRobotMaking(std::string_view key) const;
    // What a making may yield: units, with their odds and times, and equipment.
    Records<Table_PCMaking> GetTablePCMaking() const;
    Records<Table_EquipMaking> GetTableEquipMaking() const;
    const DataTable<Table_CharCollection>& GetTableCharCollection() const;
    Shared<Table_CharCollection> GetTableCharCollection(std::string_view pcKey) const;
    // By book number; ties stay in stored order in both directions.
    DataTable<Table_CharCollection> GetTableCharCollectionSortNumber() const;
    DataTable<Table_CharCollection> GetTableCharCollectionSortNumberReverse() const;
    const DataTable<Table_TroopCategory>& GetTableTroopCategory() const;
    // Fails when no troop has the key.
    Shared<Table_TroopCategory> GetTableTroopCategory(std::string_view key) const;
    void LoadJsonFileCharCollection() const;
    void LoadJsonFileTroops() const;

    // Skills. In a group's list, a slot that names an unknown skill is an absent entry.

    Shared<Table_Skill> GetTableSkill(std::string_view key) const;
    Records<Table_Skill> GetTableSkill(std::string_view groupKey, uint8_t grade) const;
    Records<Table_Skill> GetTableSkill(const Shared<Table_CharCollection>& entry, uint8_t grade) const;
    Records<Table_Skill> GetTableSkillOnlyGrade(std::string_view groupKey, uint8_t grade) const;
    Records<Table_Skill> GetTableSkillOnlyGrade(const Shared<Table_PC>& pc, uint8_t grade) const;
    Shared<Table_SkillGroup> GetTableSkillGroup(std::string_view key) const;
    Records<Table_Skill> GetTableSkillGroup(std::string_view key, int activeType, uint8_t grade) const;
    Records<Table_Skill> GetTableSkillGroupOnlyGrade(std::string_view key, int activeType, uint8_t grade) const;
    Shared<Table_SkillLevel> GetTableSkillLevel(std::string_view skillKey, int level) const;
    Shared<Table_Grid> GetTableGrid(std::string_view key) const;
    static std::vector<TargetGridData> GetTargetGridData(const Shared<Table_Grid>& grid);
    Shared<Table_SkillLevelExp> GetTableSkillLevelExp(std::string_view level) const;
    // The level is read from the text alone.
    int GetSkillExpRequire(std::string_view levelKey, int level) const;
    int GetMaxLvSkillExp(std::string_view levelKey) const;
    Shared<Table_BuffEffect_Client> GetTableBuffEffect(std::string_view key) const;

    // Items

    // Searches equipment, consumables and materials in that order, and sets `type` when it finds the key.
    Shared<ItemRow> GetTableItem(std::string_view key, ITEM_TYPE& type) const;
    Shared<ItemRow> GetTableItem(std::string_view key) const;
    Records<Table_ItemEquip> GetTableItemEquip() const;
    Shared<Table_ItemEquip> GetTableItemEquip(std::string_view key) const;
    Shared<Table_ItemEquip> GetTableItemEquipBySpr(std::string_view spriteName) const;
    Records<Table_ItemConsumable> GetTableItemConsumable() const;
    Shared<Table_ItemConsumable> GetTableItemConsumable(std::string_view key) const;
    // The first of the sub type; fails when there is none.
    Shared<Table_ItemConsumable> GetTableItemConsumable(ITEM_SUB_TYPE subType) const;
    Shared<Table_ItemConsumable> GetTableItemConsumableBySpr(std::string_view spriteName) const;
    Shared<Table_ItemMaterial> GetTableItemMatrial(std::string_view key) const;
    Shared<Table_ItemMaterial> GetTableItemMatrialBySpr(std::string_view spriteName) const;
    Shared<Table_EquipSlot> GetTablePcEquipSlot(std::string_view pcKey) const;
    Shared<Table_Enchant> GetTableEnchant(std::string_view grade) const;
    Shared<Table_EnchantCost> GetTableEnchantCost(std::string_view level) const;
    // Fails unless exactly one row matches.
    Shared<Table_Disassemble> GetTableDisassemble(int disassembleType, int grade) const;
    // The enchant points that the equipment gives as material.
    int GetEnchantCost(std::string_view equipKey) const;
    // The enchant points needed to reach a level from the one below, and for all ten levels.
    int GetEnchantRequire(std::string_view grade, int targetLevel, const Shared<Table_ItemEquip>& equip) const;
    int GetEnchantRequireTotal(std::string_view grade, const Shared<Table_ItemEquip>& equip) const;
    Shared<Table_Function> GetTableFunction(std::string_view key) const;

    // Chapters and stages

    Shared<Table_MapStage> GetTableChapterStage(std::string_view key) const;
    Shared<Table_MapStage> GetTableChapterStage(int chapter, int stageNumber) const;
    Records<Table_MapStage> GetTableChapterAllStage(int chapter) const;
    // Side stages are listed whatever the mode.
    Records<Table_MapStage> GetTableChapterAllStage(const Shared<Table_MapChapter>& chapter, GAME_MODE mode) const;
    // What the chapter screen lists while the game is in a mode: side stages go with the main story only.
    Records<Table_MapStage> GetTableChapterStagesInMode(const Shared<Table_MapChapter>& chapter, GAME_MODE mode) const;
    // The stage that must be cleared before a stage or a chapter opens.
    Shared<Table_MapStage> GetTableChapterOpenNeedStage(std::string_view stageKey) const;
    Shared<Table_MapStage> GetTableStageRequireOpenChapter(const Shared<Table_MapChapter>& chapter) const;
    // The chapter's own place, counted from 1, which is the next chapter's counted from 0; 0 for an unknown key.
    int GetNextChapter(std::string_view chapterKey) const;
    Shared<Table_MapChapter> GetTableMapChapter(std::string_view key) const;
    // With an event, only the chapters of its category count.
    Records<Table_MapChapter> GetTableMapChapter(GAME_MODE mode, const Shared<Table_EventChapter>& event) const;
    Records<Table_MapChapter> GetTableMapChapter(GAME_MODE mode, int unusedChapterIndex,
                                                 const Shared<Table_EventChapter>& event) const;
    Shared<Table_MapChapter> GetTableMapChapter(uint8_t chapterIndex, GAME_MODE mode,
                                                const Shared<Table_EventChapter>& event) const;
    Shared<Table_MissionObject> GetTableMission(std::string_view key) const;
    // The first entry that is on of each event category.
    const Records<Table_EventChapter>& GetTableEventChapterApplyEvent() const;
    Shared<Table_StageRewardView> GetTableStageRewardView(std::string_view stageKey) const;

    // The endless war and daily training

    Records<Table_MapStageEW> GetTableEWStage() const;
    Shared<Table_MapStageEW> GetTableEWStage(std::string_view key) const;
    Shared<Table_MapStageEW> GetTableEWStageFirst() const;
    // The stage to challenge after playing `lastStageKey` (empty before the first).
    Shared<Table_MapStageEW> GetTableEWStageToChallenge(std::string_view lastStageKey, bool cleared) const;
    Shared<Table_EWRewardDay> GetTableEWRewardDay(std::string_view key) const;
    // The last season that has started, over or not, and the first to come.
    Shared<Table_EWRewardDay> GetTableEWRewardDayCurrent(DateTime utcNow) const;
    Shared<Table_EWRewardDay> GetTableEWRewardDayNext(DateTime utcNow) const;
    Records<Table_DailyStage> GetTableDailyStage(WEEKDAY day) const;

    // Stories and the tutorial

    Shared<Table_CutScene> GetCutScene(std::string_view key) const;
    // The conversation of every cutscene.
    std::vector<std::string> GetCutScene() const;
    // The keys that begin with "Cut_Ch" and the chapter's digits.
    std::vector<std::string> GetCutSceneKeys(std::string_view chapter) const;
    // The conversations of the cutscenes whose keys begin with the text.
    std::vector<std::string> GetCutScenekey(std::string_view keyPrefix) const;
    Records<Table_DialogScript> GetDialogScript(std::string_view dialogGroup) const;
    Records<Table_PCStory> GetTablePcStory(std::string_view pcKey) const;
    Shared<Table_PCStory> GetTablePcStory(int storyNo) const;
    Records<Table_PCStory> GetTablePcStory(const std::vector<int>& storyNos) const;
    // The stories of the file that holds this one; empty when none does.
    const Records<Table_PCStory>& GetTablePcStoryList(int storyNo) const;
    // Each file's first story that is not among the completed numbers.
    Records<Table_PCStory> GetTablePcStartStory(const std::vector<int>& completedStoryNos) const;
    // Appends to `list` each story that the event has made startable: one of its start types is the event's, all its
    // conditions hold, and it is neither listed, in progress nor completed. A STORYCLEAR event names a story number.
    Records<Table_PCStory>& GetTablePcStoryTriggerType(Records<Table_PCStory>& list, DLG_START_TRIGGER_TYPE type,
                                                       std::string triggerValue, std::string_view triggerValueSub,
                                                       const StoryAccount& account) const;
    Shared<Table_Tutorial> GetTableTutorial(std::string_view key) const;
    // Fails when several steps have the number.
    Shared<Table_Tutorial> GetTableTutorial(int index) const;
    Shared<Table_Tutorial> GetTableTutorialByGroupFirst(TUTORIAL_GUIDE_TYPE type) const;
    Shared<Table_Tutorial> GetTableTutorialByGroupLast(TUTORIAL_GUIDE_TYPE type) const;
    Records<Table_TutorialDialog> GetTutorialDialog(std::string_view dialogGroup) const;

    // The lobby

    Records<Table_LobbyBG> GetTableLobbyBg() const;
    Shared<Table_LobbyBG> GetTableLobbyBg(std::string_view key) const;
    // Fails when several are marked as the default.
    Shared<Table_LobbyBG> GetTableLobbyBgDefault() const;
    // The background that the lobby shows: the default whenever the chosen source gives no known background.
    Shared<Table_LobbyBG> GetTableLobbyBgCurrent(const LobbyBgChoice& choice) const;
    Shared<Table_LobbyScript> GetTableLobbySkinScript(std::string_view key) const;
    Shared<Table_LobbyScript> GetTableLobbyScript(std::string_view charName) const;
    Records<Table_Announce> GetTableAnnounceShow() const;

    // Monsters and summons

    Shared<Table_Monster> GetTableMonster(std::string_view key) const;
    Shared<Table_MonsterAbility> GetTableMonsterAbility(std::string_view key) const;
    Shared<Table_Summon> GetTableSummon(std::string_view key) const;
    Shared<Table_SummonAbility> GetTableSummonAbility(std::string_view key) const;

protected:
    // The text of "CvJson.js". Here there is none, so it adds nothing.
    virtual std::string ReadSideFile() const { return "{}"; }

private:
    Shared<CorvaneTable> _TableCorvane;
    mutable Records<Table_EventChapter> _listEventChapter;
};

}  // namespace corvane
