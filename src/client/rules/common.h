// The game's shared rules and display utilities: the sort orders of every long list and of the battle's turn order,
// number, time and grade formats, colour tags, skill, buff, equipment and core-link descriptions, required resources
// and the squad and character questions that many screens ask. Everything is static and keeps no account state: what
// the account holds is read from the character, squad and item records passed in, and the game tables from Tables().
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "client/character/model/actor_attr.h"
#include "client/character/model/preview_gift_info.h"
#include "client/rules/model/decimal_number.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows_fwd.h"
#include "client/tables/model/skill_rows.h"
#include "client/ui/color_database.h"
#include "client/ui/tooltip_func.h"
#include "platform/base/clock.h"
#include "platform/base/collation.h"
#include "platform/base/format.h"
#include "platform/base/named_enum.h"
#include "platform/base/shared.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class ActorPartsView;
class Animator;
class Button;
class Camera;
class Character;
class Component;
class Object;
class DataManager;
class Enemy;
class GameTables;
class Image;
class Label;
class Panel_Base;
class Picture;
class ScrollView;
class SpriteRenderer;
class Table;
struct ApplyBuffInfo;
struct ClientItemInfo;
struct ClientPcInfo;
struct FriendInfo;
struct ItemInfo;
struct MonsterEnterInfo;
struct PCEquipSlotInfo;
struct PCInfo;
struct RemoveBuffInfo;
struct S2C_APPLY_BUFF;
struct S2C_REMOVE_BUFF;
struct SkillInfo;
struct SquadInfo;
struct SquadSlotInfo;

class Common {
public:
    using TargetGridData = corvane::TargetGridData;

    // The game tables that the rules read, and the account that they ask about. The store binds itself, with its
    // tables, before the first screen asks; the rules that need only tables can be bound to tables alone.
    static void BindTables(const GameTables& tables);
    static void BindStore(const DataManager& store);
    // Lets go of the store, and of its tables, when they are the bound ones: their owner is dropping them.
    static void ForgetStore(const DataManager& store);
    static const GameTables& Tables();
    // Fails while no store is bound.
    static const DataManager& Store();
    static bool HasStore();

    // Sort orders. Each answers negative when a goes first, positive when b does and 0 when they tie on every key.
    // `invertSort` is the app's order sign, +1 or -1: it flips the first key (and for items several) only.

    // Character lists: records with GetGrade, GetLevel, GetName, GetFavor, GetHp, GetAtt, GetDef, GetApply, GetEvade,
    // GetCri, GetActivePoint, GetGetTime and GetPCID.
    template <class Cell>
    static int SortGrade(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortLevel(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortFavor(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortHp(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortAtt(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortDef(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortApply(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortEvade(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortCri(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortActivePoint(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortGetTime(const Cell& a, const Cell& b, int invertSort);
    // The orders from SortLevel to SortGetTime also take the inventory entries of scene lists, which have GetRank in
    // place of GetGrade and no id: their ties go to the higher rank and the name, and equal names tie.
    template <class View>
    static int SortRank(const View& a, const View& b, int invertSort);
    // Item lists: records whose GetTargetType is the item type and GetPCID the serial.
    template <class Cell>
    static int SortItemGrade(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortItemUse(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortItemGetTime(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortItemEnchantLevel(const Cell& a, const Cell& b, int invertSort);
    template <class Cell>
    static int SortItemGetName(const Cell& a, const Cell& b, int invertSort);
    // Battle creatures: CurrentTurnValue, NextTurnSpeed, CreatureType, TurnSpeed, Cell and LineSpot. Never signed.
    template <class Creature>
    static int SortRoundValue(const Creature& a, const Creature& b);
    template <class Creature>
    static int SortNextRoundValue(const Creature& a, const Creature& b);

    // Numbers

    // Overloads by width would meet in the middle for plain ints, so each width has its own name as well.
    static std::string ConvertCommaNumber(uint64_t number);
    static std::string ConvertCommaNumber(int64_t number);
    static std::string ConvertCommaNumber(int32_t number) { return ConvertCommaNumber(int64_t{number}); }
    static std::string ConvertCommaNumber(uint32_t number) { return ConvertCommaNumber(uint64_t{number}); }
    static std::string ConvertCommaNumber(std::string_view text);
    static std::string ConvertCommaNumber(double number);
    static std::string Demical2Point(const FormatArg& number);
    static std::string Demical3Point(const FormatArg& number);
    static float Get2float(float value);
    static float Get3float(float value);
    static DecimalNumber Get3Decimal(const DecimalNumber& value);
    // Component by component.
    static Vec3 Times(Vec3 a, Vec3 b) { return a * b; }

    // Durations and dates. Dates count seconds from 1970-01-01 09:00, the server's clock, whatever the device's zone.
    static std::string ConvertSecToTimeString(int64_t seconds);
    static std::string ConvertSecToTimeString(uint64_t seconds);
    static std::string ConvertSecToTimeString(int32_t seconds) { return ConvertSecToTimeString(int64_t{seconds}); }
    static std::string ConvertSecToTimeString(uint32_t seconds) { return ConvertSecToTimeString(uint64_t{seconds}); }
    static std::string ConvertSecToTimeString3(int64_t seconds);
    static std::string ConvertSecToTimeString2(int64_t seconds);
    static std::string ConvertSecToTimeStringLast(int64_t seconds);
    static std::string ConvertSecToTimeStringLast2(int64_t seconds);
    static std::string ConverTimeString(uint64_t seconds);
    // A making log is fresh for its first hour; one stamped after `now` counts as brand new.
    static bool IsLogTimeOverCheck(uint64_t stamp, uint64_t now);
    static bool IsLogTimeOverCheck(uint64_t stamp);
    // By the server's weekday, 0 for Sunday.
    static WEEKDAY GetDay(uint8_t serverWeekday);
    static std::string GetDayString(uint8_t serverWeekday);
    static WEEKDAY GetDay();
    static std::string GetDayString();

    // Grades, sprite names and labels

    static std::string GetGradeString(int grade);
    static std::string GetStatGradeString(int rank);
    static std::string GetGradeFrame(int grade);
    static std::string GetGradeSpriteName(int role, int grade);
    // The same, also shown on `sprite` when there is one, at its art's own size with `pixelPerfect`.
    static std::string GetGradeSpriteName(Image* sprite, int role, int grade, bool pixelPerfect);
    // Shows the sprite of that name; an image whose sprite is missing keeps what it showed.
    static void ShowSprite(Image& image, std::string_view name);
    static std::string GetItemGradeSpriteName(int itemType, int grade);
    static std::string GetItemGradeSpriteNameCommon(int itemType, int grade);
    static std::string GetGradeUnitCreateSpriteName(int role, int grade);
    static std::string GetBattleGradeSpriteName(int role, int grade);
    static std::string GetSkillAttrIconName(int skillAttr);
    // The list icon of the owned character's current skin.
    static std::string GetPcInvenSpriteName(uint64_t pcId);

    // Colour tags, which the toolkit's labels read as inline colour markup.
    static inline std::string COLOR_RED = "[c][f10916]";
    static inline std::string COLOR_YELLOW = "[c][f0f0b3]";
    static inline std::string COLOR_WHITE = "[c][ffffff]";
    static inline std::string COLOR_BLUE = "[c][65ffde]";
    static inline std::string COLOR_GREY = "[c][9e9ea1]";
    static inline std::string COLOR_GREEN = "[c][42ff62]";
    static inline std::string COLOR_BLUEGRAY = "[c][97a9a3]";
    static inline std::string COLOR_NORMAL = "[c][ffffff]";
    static inline std::string COLOR_BUFFEFFECT;
    static inline std::string COLOR_VALUE = "[c][fffb26]";
    static inline std::string COLOR_END = "[-][/c]";
    // The colour list, once InitColor has loaded the built-in "ColorDatabase".
    static inline std::optional<MakeColor> colorDatabase;
    // Once: takes the list's colours of the same names for every tag but yellow, the buff effect and the end. Without
    // a built-in list the tags keep their own colours.
    static void InitColor();
    // The tag of the list's colour of that name; without a loaded colour list every name gives COLOR_NORMAL.
    static std::string GetColor(std::string_view name);

    // Squads and characters

    static int GetSquadPersonCount(const SquadInfo& squad);
    // Over the filled cells; 0 for an empty squad. A member that is not owned counts as level 0 and power 0.
    static int GetLevelAverageLevel(const SquadInfo& squad);
    // The level of each filled cell, in cell order; 0 for a member that the account does not hold.
    static std::vector<int> GetSquadLevels(const SquadInfo& squad);
    static int GetSquadPower(const SquadInfo& squad);
    // In cell order; a member that is not owned is an absent entry.
    static Records<ClientPcInfo> GetSquadClientPcsInfo(const SquadInfo& squad);
    static Shared<ClientPcInfo> GetPcInfo(const SquadSlotInfo& cell);
    // None while the leader stands in no cell.
    static Shared<ClientPcInfo> GetLeaderPcInfo(const SquadInfo& squad);
    static std::string GetSquadLeaderSpriteName(const SquadInfo& squad);
    // The leader's figure in the running battle; none outside a battle or without a leader.
    static Ref<Character> GetLeaderCreature(const SquadInfo& squad);
    // Squads at home first, then those out exploring, each by number.
    static Records<SquadInfo> GetSquadListForSquadSelect();
    // The best copy of each character by grade and level, without enchant-only characters and core units; the aide
    // list also leaves out the current master.
    static Records<ClientPcInfo> GetMasterEnablePcList();
    static Records<ClientPcInfo> GetLobbyModelEnablePcList();
    // Every copy, in roster order, master included.
    static Records<ClientPcInfo> GetPresetEnablePcList();
    static std::string GetPCCharacter2d(const ClientPcInfo& character);
    static std::string GetPCName(const PCInfo& character);
    static Shared<Table_PC> GetTablePC(const PCInfo& character);
    // The number of the first squad holding the character, -1 for none; "-" in the text.
    static int GetPCSquadNumber(const PCInfo& character);
    static std::string GetPCSquadNumberString(const PCInfo& character);
    // The cell's place in the list, from 0; -1 when no cell holds the character.
    static int GetSquadSlotNumber(const SquadInfo& squad, uint64_t pcId);
    static std::string GetClassRoleType(int actorClass, int role);
    static std::string GetStageNumberName(const Table_MapStage& stage);
    static uint8_t GetMapChapter(const Table_MapChapter& chapter);
    static int GetChapterIndexfromChapter(const Table_MapChapter& chapter);
    static uint8_t GetChapterIndexfromStage(const Table_MapStage& stage);
    static bool IsStarterSquad(const PCInfo& character);
    // The making-log filters: the choice of the popup list gives the grade, or the class and role, that the log asks
    // for (0, or 3 and 3, for all), and a template passes when it matches.
    static bool IsLogFilterUnitGrade(const Table_PC* pc, int choice, int& grade);
    static bool IsLogFilterUnitType(const Table_PC* pc, int choice, int& actorClass, int& role);
    static bool IsLogFilterEquipGrade(const Table_ItemEquip* equip, int choice, int& grade);
    static bool IsLogFilterEquipType(const Table_ItemEquip* equip, int choice, int& itemType);
    // Experience equal to a level's need gains no level; at the top level the rest is kept.
    static PreviewGiftInfo GetPreviewInfoByAddExp(const PCInfo& character, int32_t addExp);

    // Skills and buffs

    // The damage figure in a description: floor(attack × ratio) in single precision.
    static float SkillDamage(float attack, float ratio);
    // The description with the figure in {0}; empty when the skill has none ("0"), for the short one too.
    static std::string GetSkillDescText(const Table_Skill& skill, float damage, bool simple = false);
    static std::string GetSkillDesc(const Table_Skill& skill, const Table_SkillLevel& level,
                                    const Table_MonsterAbility& ability, const Table_Monster& monster,
                                    const MonsterEnterInfo& entry);
    // The same for a monster of the running battle, from the rows and the entry it was made from.
    static std::string GetSkillDesc(const Table_Skill& skill, const Table_SkillLevel& level, const Enemy& monster);
    // A character's figure: attack (its attack text read as a number) times the skill's ratio raised by the skill-ratio
    // link and full-link bonuses.
    static float GetPlayerSkillDamage(const Table_SkillLevel& level, float attack, const PCInfo& character,
                                      std::string_view fullLinkKey);
    // The description of an owned character's skill, its figure from the grid's attack.
    static std::string GetSkillDesc(const Table_Skill& skill, const Table_SkillLevel& level, const AttrGrid& grid,
                                    std::string_view fullLinkKey, const ClientPcInfo& character);
    static std::string GetSkillDescSimple(const Table_Skill& skill, const Table_SkillLevel& level, const AttrGrid& grid,
                                          std::string_view fullLinkKey, const ClientPcInfo& character);
    // With `nextPromotion`, the figure at the character's next grade.
    static float GetSkillDescDamage(const Table_SkillLevel& level, uint64_t pcId, bool nextPromotion,
                                    std::string_view fullLinkKey);
    // The range that the character's worn equipment adds.
    static int GetItemSkillDistance(const ClientPcInfo& character);
    static float GetMonsterSkillDamage(const Table_SkillLevel& level, const Table_MonsterAbility& ability,
                                       const Table_Monster& monster, int monsterLevel);
    // A range of 0 stays 0; each bonus is truncated on its own; the result lies in 0 to 6.
    static int SkillDistance(const Table_SkillLevel& level, float linkBonus, float fullLinkBonus);
    // With an empty key, the character's own full-link choice.
    static int GetSkillDistance(const Table_SkillLevel& level, const PCInfo& character, std::string_view fullLinkKey);
    static std::string GetBuffDesc(const PCInfo& character, const Table_SkillLevel& level,
                                   const Table_BuffEffect_Client::BuffDesc& desc, std::string_view fullLinkKey);
    // A description entry's text at a skill level raised by `bonusLevels`.
    static std::string BuffDescText(const Table_BuffEffect_Client::BuffDesc& desc, int skillLevel, int bonusLevels);
    static std::string GetSkillBuffEffectString(int skillLevel, const Table_BuffEffect& buff);
    static float GetSkillBuffEffectValue(int skillLevel, const Table_BuffEffect& buff);
    static int GetSkillGroupLevel(const Table_SkillGroup& group, std::string_view skillKey);
    static int GetSkillLevel(const PCInfo* character, std::string_view skillKey);
    static PreviewGiftInfo GetPreviewInfoByAddSkillExp(const SkillInfo& skill, int32_t addExp);
    static void ApplyBuffCopy(S2C_APPLY_BUFF& record, const ApplyBuffInfo& entry);
    static void RemoveBuffCopy(S2C_REMOVE_BUFF& record, const RemoveBuffInfo& entry);

    // Equipment

    static std::string GetItemDesc(const ItemInfo& item);
    static std::string GetItemDesc(const Table_ItemEquip& equip);
    static std::string GetEquipDesc(const Table_ItemEquip& equip, int enchantLevel);
    // The buff lines of `buffLevel` (the item's own level for 0), scaled by the item's level.
    static std::string GetEquipDetailDesc(const ItemInfo& item, int buffLevel);
    static std::string GetEquipDetailDesc(const Table_ItemEquip& equip, int enchantLevel);
    static std::string GetEquipOnlyDetailDesc(const Table_ItemEquip& equip, int enchantLevel);
    // The buff lines alone at the item's level, joined by line breaks, each value unrounded.
    static std::string GetEquipBuffLines(const Table_ItemEquip& equip, int enchantLevel);
    static int GetEquippedItemAttrValueCount(const Table_ItemEquip& equip, int enchantLevel);
    // As stored, except that a rate is given in hundredths.
    static double GetEquippedItemAttrValue(const Table_ItemEquip& equip, int enchantLevel, int index);
    static bool IsRateValue(const Table_ItemEquip& equip, int enchantLevel, int index);
    static int GetItemGrade(const ItemInfo& item);
    static std::vector<int32_t> GetPcEquipSlot(const Table_EquipSlot& layout);
    static bool IsEquipItemEmpty(const PCInfo& character);
    static bool IsEnableEquipSkin(const PCInfo& character, const Table_CharSkin& skin);
    // The buff lines of an owned item at its level.
    static std::string GetEquipDesc(const ClientItemInfo& item);
    // The skins of the character's template that it owns, each once, in the template's order.
    static Records<Table_CharSkin> GetTableSkinEnableEquip(const ClientPcInfo& character);
    static Records<Table_CharSkin> GetTableSkinEnableEquipContainsDefault(const ClientPcInfo& character);
    static int GetFuncValueByType(std::string_view functionKey, FUNCTION_TYPE type);
    // Lays a list out centred in its scroll view while it fits, and from the view's left side once it scrolls.
    static void SetTableAlignment(ScrollView& scrollView, Table& table);

    // Core link. A character's template is the row of its Index.

    static float GetCoreValue(const Table_PC& host, int unusedGrade, const Table_PC& core);
    static int GetCoreValue(const PCInfo& character, const PCEquipSlotInfo& slot);
    static float GetTotalCoreValue(const PCInfo& character);
    static std::string GetCoreValueString(const PCInfo& character, const PCEquipSlotInfo& slot);
    static std::vector<int> GetCoreValueState(const PCInfo& character);
    // The list icon of the slot's core: a permanent core's skin, else its own; a fitted one's current skin.
    static std::string GetCoreIcon(const PCInfo& character, const PCEquipSlotInfo& slot);
    static float GetLinkBonusValue(const PCInfo* character, CORE_LINK_BONUS type);
    static float GetFullLinkBonusValue(std::string_view key, CORE_LINK_BONUS type);
    static std::string GetLinkBonusMsg(const PCInfo& character, std::string_view bonusKey);
    static std::string GetFullLinkBonusMsg(std::string_view key);

    // Required resources. Each operation subtracts what it computes, so a cost accumulates as a negative number from
    // zero; screens show and check its absolute value. The squad-cost research counts as done on the account.
    static float GetRequireBonus(const PCInfo& character, std::string_view fullLinkKey);
    static void GetRequireResource(const SquadInfo& squad, int32_t& metal, int32_t& nutrient, int32_t& power);
    static void GetRequireResource(const PCInfo& character, int32_t& metal, int32_t& nutrient, int32_t& power);
    static void GetRequireResourceByGrade(const PCInfo& character, int32_t& metal, int32_t& nutrient, int32_t& power,
                                          uint8_t grade);
    static void GetRequireResourceByBonusKey(const PCInfo& character, int32_t& metal, int32_t& nutrient, int32_t& power,
                                             std::string_view fullLinkKey);
    static void GetRequireResourceDefault(const PCInfo& character, int32_t& metal, int32_t& nutrient, int32_t& power);

    // Squad questions of the squad screens. Members are the filled cells whose characters are owned.

    // Two members of one character template.
    static bool IsCheckSquadDoubleMember(const SquadInfo& squad);
    static bool IsCheckSquadDoubleMember(const FriendInfo& friendInfo);
    static bool IsRedDotSquad(const SquadInfo& squad);
    static bool IsRedDotSuqadWithoutRecovery(const SquadInfo& squad);
    // A member is destroyed: at 0 HP. Damage alone needs no repair here.
    static bool IsNeedRecovery(const SquadInfo& squad);
    static bool IsRecoveryIng(const SquadInfo& squad);
    // The training tickets pay for the chosen daily stage at the chosen level tab (0 to 3). Screens pass the stage
    // and tab that they hold; without either the check fails, as it does for any other tab.
    static bool IsCheckDailyTicket(const Table_MapStage* stage, const Table_DailyStage* dailyStage, int levelTab);
    // The same for the daily stage and tab that the app state holds; none chosen fails.
    static bool IsCheckDailyTicket(const Table_MapStage* stage);
    // The chapter's stages in the game mode the player is in now; none before the app state exists.
    static Records<Table_MapStage> GetTableChapterAllStage(const Shared<Table_MapChapter>& mapChapter);
    // The text that ends an automatic repeat of battles: text 1008, an empty line and the reason.
    static std::string GetMsgRepeatAutoStop(std::string_view localNum);

    // Checks before an action that adds characters or items, spends resources or consumables: each answers true when
    // the action must not go ahead, with a box on the calling screen whose buttons lead to where the player can make
    // room or buy what is short; false, showing nothing, when the action may go ahead.
    static bool IsCheckItemInven(Panel_Base& pBase, std::string_view title);
    static bool IsCheckPcInven(Panel_Base& pBase, std::string_view title);
    static bool IsCheckEtcItemInven(Panel_Base& pBase, std::string_view title);
    // A negative need counts as met.
    static bool IsCheckNeedResource(Panel_Base& pBase, int32_t metal, int32_t nutrient, int32_t power,
                                    Callback<> callback = nullptr);
    // Without a screen the scene's controller shows the box.
    static bool IsCheckUseItem(Panel_Base* pBase, ITEM_SUB_TYPE subType);
    // While battles repeat by themselves: the same tests, with a box that says the repeat stops.
    static bool IsCheckItemInvenRepeatAuto(Panel_Base& pBase, std::string_view title);
    static bool IsCheckPcInvenRepeatAuto(Panel_Base& pBase, std::string_view title);
    static bool IsCheckEtcItemInvenRepeatAuto(Panel_Base& pBase, std::string_view title);
    static bool IsCheckNeedResourceRepeatAuto(Panel_Base& pBase, int32_t metal, int32_t nutrient, int32_t power);

    // The screens that solve what a check refused.
    static constexpr int TAB_ANDROIDMAKING = 0, TAB_ANDROIDENCHANT = 1, TAB_ITEMMAKING = 2, TAB_ITEMENCHANT = 3,
                         TAB_UNITRECOVERY = 4, TAB_DISASSEMBLE = 5;
    static void ShowWorkBench(int tab);
    static void ShowShop(SHOP_CATEGORY category, Callback<> back = nullptr);
    static void ShowMaterialWarehouse();

    // Interface utilities

    static inline const float GameSpeedArray[4] = {1.0f, 1.25f, 1.5f, 2.25f};
    static inline const char* const strGameSpeedArray[4] = {"x0.5", "x1", "x2", "x3"};
    // Shuffles in place from the last entry down; a list of one entry or none draws nothing.
    template <class T>
    static void Shuffle(std::vector<T>& list);
    static std::string GenerateRandomId(int length);
    // One of the enumeration's declared values, each as likely, from a generator of its own seeded by the clock.
    template <NamedEnum E>
    static E RandomEnum();

    // The log: while logging is on, the lines waiting to be written; none while it is off.
    static inline std::optional<std::vector<std::string>> IsLogString;
    // Writes the waiting lines, each after the local time, into "Log/log.txt" under the app's data folder, replacing
    // what the file held. Nothing while logging is off.
    static void CreateLogFile(const std::filesystem::path& dataFolder, const Clock& clock = Clock::Current());
    static bool IsEnableLobbyBgChange(int masterViewType);
    // By the player's master view option.
    static bool IsEnableLobbyBgChange();
    // Whether a lobby model shows its costume parts: the player's stored choice for this character and model, else
    // the parts' own default.
    static bool IsModelPartsView(const ClientPcInfo& character, std::string_view modelName, const ActorPartsView& view);
    // Parts that bring a backdrop of their own and are showing; false without parts.
    static bool IsBgPartsOn(const Ref<ActorPartsView>& view);
    // A backdrop of its own that the lobby looks at through the flat camera; false without parts.
    static bool IsBgPartsAuto2DCam(const Ref<ActorPartsView>& view);
    // Opens the game's page in the app store, through the store's own app when it is there.
    static void GoMarket();

    // Buttons wired by method name, as templates wire them: one argument, an integer (or enumeration value), a real,
    // a text or an object.
    struct sParameter {
        std::variant<int, float, std::string, Ref<Object>> value;
    };
    template <class Value>
    static sParameter MakeParameter(Value value) {
        return {std::move(value)};
    }
    // A plain button named "Button" under `parent`, captioned with its own name, for trying something out in a test
    // scene: its frame takes the touches and darkens while pressed.
    static Ref<Button> CreateButton(const Ref<Object>& parent);
    // A click calls the target's method of that name with the argument. The method must be one that the target's
    // class declares.
    static void AddonClickEvent(Component& target, Button& button, std::string_view method, const sParameter& argument);
    // One click event whose parameters are taken from the arguments, in order.
    static void AddonClickEvents(Component& target, Button& button, std::string_view method,
                                 const std::vector<sParameter>& arguments);
    // Gives the object a press-and-hold description of the target (an item, character or monster row, or a battle
    // creature), or retargets the one it has.
    static Ref<TooltipFunc> AddTooltip(Object& object, TooltipTarget target);
    // The damage markers of one cell of a skill area preview, one for each share of the damage that the cell takes.
    struct SkillSplashRange {
        Ref<Object> goDmg25, goDmg50, goDmg75, goDmg100;

        // Finds the cell's markers below it, hidden, each replaying its tweens whenever it is shown.
        void LoadUI(const Ref<Object>& cell);
        void Hide();
        // Only the shares 0.25, 0.5, 0.75 and 1 have a marker; any other shows nothing.
        void ShowSlpash(float share);
    };
    // Entry i - 1 shows the share of the area's cell i, for the nine cells of the 3 by 3 area.
    static void ShowSplash(std::vector<SkillSplashRange>& cells, const Table_Grid& area);

    // Places an interface element over a point of the world seen through a camera: the battle camera, the scene's
    // main camera or the one given.
    static void SetViewPoint(Vec3 world, Object& element);
    static void SetViewPoint(Vec3 world, Object& element, const Camera& camera);
    static void SetViewPointMainCam(Vec3 world, Object& element);

    // Bounds of models and boxes
    // The sprites drawn by the object and its active descendants on the default layer, around the object's position.
    static Bounds GetMaxBound(const Object& object);
    // That box grown over the model's meshes too: the strips that line renderers draw through its points (cables,
    // ribbons), active, enabled, on the default layer and of non-zero scale. Trails and particles are effects, not
    // part of the model, and stay out.
    static Bounds GetMaxBoundMesh(const Object& object);
    // x, then y, then z from the lower side, z changing fastest; about the origin without `includePosition`.
    static std::array<Vec3, 8> GetCorners(const Bounds& box, bool includePosition);
    // The upright box around a box's corners carried from the object's space into the world, and back.
    static Bounds TransformBounds(const Object& transform, const Bounds& box);
    static Bounds InverseTransformBounds(const Object& transform, const Bounds& box);

    // Animators take one trigger per state, named as the state.
    static bool IsAnimatorParameter(const Animator& animator, std::string_view name);

    // Fades, which the caller starts on one of its components. Each runs a step a frame: the alpha goes linearly from
    // one end to the other over `seconds`, the last step sets the end exactly, and 0 seconds ends at once untouched.
    static Routine Fade_In_Image(Ref<Picture> texture, float seconds);
    static Routine Fade_In_Sprite(Ref<SpriteRenderer> sprite, float seconds);
    // The texture stays; the callback runs at the end when `destroyAfter` is set.
    static Routine Fade_Out_Image(Ref<Picture> texture, float seconds, bool destroyAfter, Callback<> callback);
    // The sprite's object is destroyed at the end when `destroyAfter` is set.
    static Routine Fade_Out_Image(Ref<SpriteRenderer> sprite, float seconds, bool destroyAfter);
    // The label's object is destroyed at the end when `destroyAfter` is set; then the callback runs.
    static Routine Fade_Out_Text(Ref<Label> label, float seconds, bool destroyAfter, Callback<> callback);

    // Labels
    // The values' texts joined with nothing between them.
    static void SetStringBuilder(Label& label, std::initializer_list<FormatArg> values);
    // An amount with thousands separators after a colour: red when the player holds less than a need of 0 or more.
    static void SetResource(Label& label, int32_t amount, CURRENCY_TYPE type);

private:
    static std::mt19937& Random();
    template <class Value>
    static int SignedKey(Value a, Value b, int sign);
    template <class Value>
    static int GreaterFirst(Value a, Value b);
    template <class Value>
    static int SmallerFirst(Value a, Value b);
    static int NameOrder(std::string_view a, std::string_view b) { return CompareText(a, b); }
    template <class Cell, class Key>
    static int SortCharacterBy(const Cell& a, const Cell& b, int invertSort, Key key);
};

// The comparisons. A key that is NaN on either side is neither greater nor smaller, so the next key decides.

template <class Value>
int Common::SignedKey(Value a, Value b, int sign) {
    if (a > b) return -sign;
    if (a < b) return sign;
    return 0;
}

template <class Value>
int Common::GreaterFirst(Value a, Value b) {
    return SignedKey(a, b, 1);
}

template <class Value>
int Common::SmallerFirst(Value a, Value b) {
    return SignedKey(a, b, -1);
}

// Runs the comparisons in order until one is not a tie.
#define CORVANE_THEN(expression) \
    if (const int order = (expression); order) return order

template <class Cell, class Key>
int Common::SortCharacterBy(const Cell& a, const Cell& b, int invertSort, Key key) {
    CORVANE_THEN(SignedKey(key(a), key(b), invertSort));
    if constexpr (requires { a.GetRank(); }) {
        CORVANE_THEN(GreaterFirst(a.GetRank(), b.GetRank()));
        return NameOrder(a.GetName(), b.GetName());
    } else {
        CORVANE_THEN(GreaterFirst(a.GetGrade(), b.GetGrade()));
        CORVANE_THEN(NameOrder(a.GetName(), b.GetName()));
        return SmallerFirst(a.GetPCID(), b.GetPCID());
    }
}

template <class Cell>
int Common::SortGrade(const Cell& a, const Cell& b, int invertSort) {
    CORVANE_THEN(SignedKey(a.GetGrade(), b.GetGrade(), invertSort));
    CORVANE_THEN(NameOrder(a.GetName(), b.GetName()));
    CORVANE_THEN(GreaterFirst(a.GetLevel(), b.GetLevel()));
    return SmallerFirst(a.GetPCID(), b.GetPCID());
}

template <class Cell>
int Common::SortLevel(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetLevel(); });
}
template <class Cell>
int Common::SortFavor(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetFavor(); });
}
template <class Cell>
int Common::SortHp(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetHp(); });
}
template <class Cell>
int Common::SortAtt(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetAtt(); });
}
template <class Cell>
int Common::SortDef(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetDef(); });
}
template <class Cell>
int Common::SortApply(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetApply(); });
}
template <class Cell>
int Common::SortEvade(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetEvade(); });
}
template <class Cell>
int Common::SortCri(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetCri(); });
}
template <class Cell>
int Common::SortActivePoint(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetActivePoint(); });
}
template <class Cell>
int Common::SortGetTime(const Cell& a, const Cell& b, int invertSort) {
    return SortCharacterBy(a, b, invertSort, [](const Cell& c) { return c.GetGetTime(); });
}

template <class View>
int Common::SortRank(const View& a, const View& b, int invertSort) {
    CORVANE_THEN(SignedKey(a.GetRank(), b.GetRank(), invertSort));
    CORVANE_THEN(GreaterFirst(a.GetLevel(), b.GetLevel()));
    return NameOrder(a.GetName(), b.GetName());
}

template <class Cell>
int Common::SortItemGrade(const Cell& a, const Cell& b, int invertSort) {
    CORVANE_THEN(SignedKey(a.GetGrade(), b.GetGrade(), invertSort));
    CORVANE_THEN(NameOrder(a.GetName(), b.GetName()));
    CORVANE_THEN(SignedKey(a.GetLevel(), b.GetLevel(), invertSort));
    CORVANE_THEN(GreaterFirst(a.GetTargetType(), b.GetTargetType()));
    return GreaterFirst(a.GetPCID(), b.GetPCID());
}

template <class Cell>
int Common::SortItemUse(const Cell& a, const Cell& b, int invertSort) {
    CORVANE_THEN(SignedKey(a.GetUse(), b.GetUse(), invertSort));
    CORVANE_THEN(SignedKey(a.GetLevel(), b.GetLevel(), invertSort));
    CORVANE_THEN(SignedKey(a.GetGrade(), b.GetGrade(), invertSort));
    CORVANE_THEN(SignedKey(a.GetTargetType(), b.GetTargetType(), invertSort));
    CORVANE_THEN(NameOrder(a.GetName(), b.GetName()));
    return GreaterFirst(a.GetPCID(), b.GetPCID());
}

template <class Cell>
int Common::SortItemGetTime(const Cell& a, const Cell& b, int invertSort) {
    CORVANE_THEN(SignedKey(a.GetGetTime(), b.GetGetTime(), invertSort));
    CORVANE_THEN(SignedKey(a.GetGrade(), b.GetGrade(), invertSort));
    CORVANE_THEN(SignedKey(a.GetLevel(), b.GetLevel(), invertSort));
    return NameOrder(a.GetName(), b.GetName());
}

template <class Cell>
int Common::SortItemEnchantLevel(const Cell& a, const Cell& b, int invertSort) {
    CORVANE_THEN(SignedKey(a.GetLevel(), b.GetLevel(), invertSort));
    CORVANE_THEN(SignedKey(a.GetGrade(), b.GetGrade(), invertSort));
    CORVANE_THEN(GreaterFirst(a.GetTargetType(), b.GetTargetType()));
    CORVANE_THEN(NameOrder(a.GetName(), b.GetName()));
    return GreaterFirst(a.GetPCID(), b.GetPCID());
}

template <class Cell>
int Common::SortItemGetName(const Cell& a, const Cell& b, int invertSort) {
    CORVANE_THEN(NameOrder(a.GetName(), b.GetName()) * invertSort);
    CORVANE_THEN(GreaterFirst(a.GetLevel(), b.GetLevel()));
    return GreaterFirst(a.GetPCID(), b.GetPCID());
}

template <class Creature>
int Common::SortRoundValue(const Creature& a, const Creature& b) {
    CORVANE_THEN(GreaterFirst(a.CurrentTurnValue(), b.CurrentTurnValue()));
    CORVANE_THEN(SmallerFirst(static_cast<int>(a.CreatureType()), static_cast<int>(b.CreatureType())));
    CORVANE_THEN(GreaterFirst(a.TurnSpeed(), b.TurnSpeed()));
    CORVANE_THEN(SmallerFirst(a.Cell(), b.Cell()));
    return GreaterFirst(a.LineSpot(), b.LineSpot());
}

template <class Creature>
int Common::SortNextRoundValue(const Creature& a, const Creature& b) {
    CORVANE_THEN(GreaterFirst(a.NextTurnSpeed(), b.NextTurnSpeed()));
    CORVANE_THEN(SmallerFirst(static_cast<int>(a.CreatureType()), static_cast<int>(b.CreatureType())));
    CORVANE_THEN(GreaterFirst(a.TurnSpeed(), b.TurnSpeed()));
    CORVANE_THEN(SmallerFirst(a.Cell(), b.Cell()));
    return GreaterFirst(a.LineSpot(), b.LineSpot());
}

#undef CORVANE_THEN

template <NamedEnum E>
E Common::RandomEnum() {
    const std::vector<Enumerator>& values = Enumerators<E>();
    std::mt19937 generator(static_cast<std::mt19937::result_type>(Clock::Current().Monotonic().Ticks));
    const size_t pick = std::uniform_int_distribution<size_t>(0, values.size() - 1)(generator);
    return static_cast<E>(values[pick].value);
}

template <class T>
void Common::Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n >= 2; --n) {
        const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(Random());
        std::swap(list[k], list[n - 1]);
    }
}

}  // namespace corvane
