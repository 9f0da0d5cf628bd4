// The checks of what the game assumes of its tables: each fault is named by table, key and column, and the sound
// form of the same rows draws no complaint.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "tools/tables/table_checks.h"
#include "tools/tables/tables_command.h"

namespace corvane {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Feeds CheckTables small stores and searches the lines it returns for particular complaints.
// Problems builds a store, lets a function fill it and runs the checks with an empty shop; kCases
// holds pairs of such functions, a faulty and a sound form of the same rows, which the first test
// runs in turn. The stores are nearly empty, so complaints about absent rows come along as well,
// and the tests look for fragments instead of comparing whole lists. Later tests add shop products
// or compile the game's own tables. The day is a fixed argument, so the checks get the same date
// on every run.
const DateTime kToday = DateTime::FromCalendar(2031, 4, 9);

// Row is deduced from the table alone, because a braced list deduces nothing; that lets callers
// write {.Key = "A"} without naming the type. The row arrives by value and is moved into shared
// ownership.
template <class Row>
void Add(DataTable<Row>& table, Row row) {
    table.Add(MakeShared<Row>(std::move(row)));
}

// Each call starts from a new store, so the faulty rows of a case cannot reach its sound form.
// Products are left out here; the shop test calls CheckTables itself.
std::vector<std::string> Problems(const std::function<void(CorvaneTable&)>& fill) {
    CorvaneTable store;
    fill(store);
    return CheckTables(store, CvShopTableManager(), kToday);
}

// The rows are kept as functions and not as stores, so they are added only when Problems runs
// them. The text in expected serves twice: the faulty form must produce it and the sound form must
// not, so it has to be specific enough to belong to one rule.
struct Case {
    std::string_view name;
    std::function<void(CorvaneTable&)> faulty;
    std::function<void(CorvaneTable&)> sound;
    std::string expected;  // the start of the line
};

// Only Pos1 varies; the other eight cells are fixed. The grid case passes "", which is refused,
// and "0.5", which is accepted.
Table_Grid Area(std::string key, std::string cell) {
    return {.Key = std::move(key),
            .Pos1 = cell,
            .Pos2 = "0",
            .Pos3 = "0",
            .Pos4 = "0",
            .Pos5 = "1",
            .Pos6 = "0",
            .Pos7 = "0",
            .Pos8 = "0",
            .Pos9 = "0",
            .StandardPoint = 4};
}

Table_ItemEquip Equipment(size_t values) {
    Table_ItemEquip item;
    item.Key = "Eq_Plate";
    item.ItemGrade = 3;
    item.DefaultAttrType = {0, 1};
    // Walks over the columns so that the value lists need not be named: a list of doubles gets two
    // entries, matching the two in DefaultAttrType, and only Lv7_DefaultAttrValue gets the
    // requested count. Equipment(1) therefore disagrees in exactly that list.
    ForEachField(item, [&](std::string_view name, auto& column) {
        // The type of an auto& parameter is a reference, which has to be stripped before the
        // comparison. if constexpr discards the assignment for columns of other types, where it
        // need not even compile.
        if constexpr (std::same_as<std::remove_cvref_t<decltype(column)>, std::vector<double>>) {
            column = std::vector<double>(name == "Lv7_DefaultAttrValue" ? values : 2, 1.0);
        }
    });
    return item;
}

// A story that starts once its character reaches a level.
void AddLevelStory(CorvaneTable& store, std::string level) {
    // The trigger below names this character, so its row is added and only the level is left in
    // doubt.
    Add(store._TableManager._Table_PC, {.Key = "Char_Vela_N"});
    // Trigger type 2 takes Value1 as the character and ValueSub1 as the level. The level is a text
    // that must read as a number: "5" does, "five" does not. Stories enter through AddStory and
    // not through a table of _TableManager.
    store.AddStory(MakeShared<Table_PCStory>(Table_PCStory{.Key = "St1",
                                                           .DgStartTriggerType1 = 2,
                                                           .DgStartTriggerValue1 = "Char_Vela_N",
                                                           .DgStartTriggerValueSub1 = std::move(level)}));
}

// The two forms of an entry differ in as little as possible, so that the complaint can be traced
// to one value or row. The short entries show the limits: CutIn_Condition accepts 6 and refuses 7,
// whereas Char_AppearEffect_R still accepts 7, because its end value means none. A stage marker of
// 23 lies just past the last one, 22.
const Case kCases[] = {
    {"enumeration without an end value",
     [](CorvaneTable& s) { Add(s._TableManager._Table_BattleCutIn, {.Key = "Cut_Wren", .CutIn_Condition = 7}); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_BattleCutIn, {.Key = "Cut_Wren", .CutIn_Condition = 6}); },
     "Table_BattleCutIn 'Cut_Wren' CutIn_Condition: 7 is not from 0 to 6"},
    {"an actor's effect, whose end value means none",
     [](CorvaneTable& s) { Add(s._TableManager._Table_DialogScript, {.Key = "L1", .Char_AppearEffect_R = 8}); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_DialogScript, {.Key = "L1", .Char_AppearEffect_R = 7}); },
     "Table_DialogScript 'L1' Char_AppearEffect_R: 8 is not from 0 to 7"},
    {"a list of weekdays",
     [](CorvaneTable& s) {
         // The list is checked entry by entry: 1 passes, and the complaint names 9.
         Add(s._TableManager._Table_DailyStage, {.Key = "D1", .OpeningDayType = {1, 9}});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_DailyStage, {.Key = "D1", .OpeningDayType = {1, 7}});
     },
     "Table_DailyStage 'D1' OpeningDayType: 9 is not from 0 to"},
    {"grid cell", [](CorvaneTable& s) { Add(s._TableManager._Table_Grid, Area("G_Line", "")); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_Grid, Area("G_Line", "0.5")); },
     "Table_Grid 'G_Line' Pos1: '' is none of"},
    {"global value twice",
     [](CorvaneTable& s) {
         // Rows are counted by Type and not by Key, so two different keys still make two rows of
         // type 43, where one is wanted.
         Add(s._TableManager._Table_GlobalValue, {.Key = "A", .Type = 43});
         Add(s._TableManager._Table_GlobalValue, {.Key = "B", .Type = 43});
     },
     [](CorvaneTable& s) { Add(s._TableManager._Table_GlobalValue, {.Key = "A", .Type = 43}); },
     "Table_GlobalValue Type: 2 rows of PC_LEVEL_MAX (43)"},
    {"error text the screens answer",
     [](CorvaneTable& s) { Add(s._TableManager._Table_ServerErrString, {.Key = "603"}); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_ServerErrString, {.Key = "602"}); },
     "Table_ServerErrString '603' Key:"},
    {"equipment value list", [](CorvaneTable& s) { Add(s._TableManager._Table_ItemEquip, Equipment(1)); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_ItemEquip, Equipment(2)); },
     "Table_ItemEquip 'Eq_Plate' Lv7_DefaultAttrValue: holds 1 entries where DefaultAttrType holds 2"},
    {"stage marker",
     [](CorvaneTable& s) { Add(s._TableManager._Table_MapStage, {.Key = "Ch01Stage01", .Stage_Pos = 23}); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_MapStage, {.Key = "Ch01Stage01", .Stage_Pos = 8}); },
     "Table_MapStage 'Ch01Stage01' Stage_Pos: 23 is not from 1 to 22"},
    {"mode that does not open on marker 8",
     [](CorvaneTable& s) {
         // Marker 3 lies within 1 to 22, so the range rule is satisfied and only the rule for the
         // opening stage applies. Mode 4 is the one reported as EVENT.
         Add(s._TableManager._Table_MapStage, {.Key = "Ev01Stage01", .GameModeType = 4, .Stage_Pos = 3});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_MapStage, {.Key = "Ev01Stage01", .GameModeType = 4, .Stage_Pos = 8});
     },
     "Table_MapStage 'Ev01Stage01' Stage_Pos: the first stage of EVENT must stand at 8"},
    {"next stage written as 0",
     [](CorvaneTable& s) { Add(s._TableManager._Table_MapStage, {.Key = "Ch01Stage01", .NextStageIndex = "0"}); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_MapStage, {.Key = "Ch01Stage01", .NextStageIndex = ""}); },
     "Table_MapStage 'Ch01Stage01' NextStageIndex: '0' names no Table_MapStage row"},
    {"unused story slot",
     [](CorvaneTable& s) {
         // Zero does not mean empty here: a trigger slot that holds no value has to be marked with
         // 9.
         s.AddStory(MakeShared<Table_PCStory>(Table_PCStory{.Key = "St1", .DgStartTriggerType2 = 0}));
     },
     [](CorvaneTable& s) {
         s.AddStory(MakeShared<Table_PCStory>(Table_PCStory{.Key = "St1", .DgStartTriggerType2 = 9}));
     },
     "Table_PCStory 'St1' DgStartTriggerType2: a slot without a value needs 9"},
    {"a story that waits for a level that is no number", [](CorvaneTable& s) { AddLevelStory(s, "five"); },
     [](CorvaneTable& s) { AddLevelStory(s, "5"); },
     "Table_PCStory 'St1' DgStartTriggerValueSub1: 'five' is no number"},
    {"a story that ends on a stage no table has",
     [](CorvaneTable& s) {
         // End trigger type 1 takes the value as a stage key. The story is the same in both forms;
         // the sound one only adds the stage it names.
         s.AddStory(MakeShared<Table_PCStory>(
             Table_PCStory{.Key = "St1", .DgEndTriggerType = 1, .DgEndTriggerValue = "PS09Stage01"}));
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_MapStage, {.Key = "PS09Stage01"});
         s.AddStory(MakeShared<Table_PCStory>(
             Table_PCStory{.Key = "St1", .DgEndTriggerType = 1, .DgEndTriggerValue = "PS09Stage01"}));
     },
     "Table_PCStory 'St1' DgEndTriggerValue: 'PS09Stage01' names no Table_MapStage row"},
    {"buff that lands on no one",
     [](CorvaneTable& s) {
         // The three Apply lists stay as constructed. A class list without entries means that the
         // buff fits no class, not that it fits all of them.
         auto buff = MakeShared<Table_BuffEffect_Client>();
         buff->Key = "B_Guard";
         s.AddBuff(buff);
     },
     [](CorvaneTable& s) {
         auto buff = MakeShared<Table_BuffEffect_Client>();
         buff->Key = "B_Guard";
         // The assignment runs from right to left and gives each list a single entry, 0, which
         // counts as a listed value and is not the same as an empty list.
         buff->ApplyActorBodyType = buff->ApplyActorClassType = buff->ApplyActorRoleType = {0};
         s.AddBuff(buff);
     },
     "Table_BuffEffect 'B_Guard' ApplyActorClassType: lists no class"},
    {"tutorial number",
     [](CorvaneTable& s) { Add(s._TableManager._Table_Tutorial, {.Key = "T1", .Index = 3, .NextIndex = 4}); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_Tutorial, {.Key = "T1", .Index = 3, .NextIndex = 2000}); },
     "Table_Tutorial 'T1' NextIndex: no step has the number 4"},
    {"tutorial group that wanders off",
     [](CorvaneTable& s) {
         // Guide_Type marks the group. The chain runs 3, 9, 24: from A in group 1 to X in group 2
         // and back to B, so group 1 is left before its last step. The steps 9 and 24 both exist
         // and 2000 is accepted without a row, so the rule on missing numbers is not what is
         // tested.
         Add(s._TableManager._Table_Tutorial, {.Key = "A", .Index = 3, .NextIndex = 9, .Guide_Type = 1});
         Add(s._TableManager._Table_Tutorial, {.Key = "X", .Index = 9, .NextIndex = 24, .Guide_Type = 2});
         Add(s._TableManager._Table_Tutorial, {.Key = "B", .Index = 24, .NextIndex = 2000, .Guide_Type = 1});
     },
     [](CorvaneTable& s) {
         // Here the chain is 3, 24, 9: group 1 is finished with B before X of group 2 begins.
         // Leaving a group after its last step is allowed, and step numbers need not rise along
         // the chain.
         Add(s._TableManager._Table_Tutorial, {.Key = "A", .Index = 3, .NextIndex = 24, .Guide_Type = 1});
         Add(s._TableManager._Table_Tutorial, {.Key = "B", .Index = 24, .NextIndex = 9, .Guide_Type = 1});
         Add(s._TableManager._Table_Tutorial, {.Key = "X", .Index = 9, .NextIndex = 2000, .Guide_Type = 2});
     },
     "Table_Tutorial 'A' NextIndex: leaves the group before its last step 'B'"},
    {"season order",
     [](CorvaneTable& s) {
         // Seasons are judged in the order of the rows, so the complaint falls on S1, the second
         // row, which starts a month before the row above it.
         Add(s._TableManager._Table_EWRewardDay, {.Key = "S2", .EW_StartDay = "2031-04-01", .EW_EndDay = "2031-05-01"});
         Add(s._TableManager._Table_EWRewardDay, {.Key = "S1", .EW_StartDay = "2031-03-01", .EW_EndDay = "2031-04-01"});
     },
     [](CorvaneTable& s) {
         // S1 ends on the very day that S2 starts; the order rule is about the start days and
         // accepts this.
         Add(s._TableManager._Table_EWRewardDay, {.Key = "S1", .EW_StartDay = "2031-03-01", .EW_EndDay = "2031-04-01"});
         Add(s._TableManager._Table_EWRewardDay, {.Key = "S2", .EW_StartDay = "2031-04-01", .EW_EndDay = "2031-05-01"});
     },
     "Table_EWRewardDay 'S1' EW_StartDay: seasons must start in order"},
    {"attendance order",
     [](CorvaneTable& s) {
         // Year and month agree, so the day alone decides: D1 follows D2 in the table and is the
         // row reported.
         Add(s._TableManager._Table_LoginReward,
             {.Key = "D2", .Login_Reward_Year = 2031, .Login_Reward_Month = 4, .Login_Reward_Day = 2});
         Add(s._TableManager._Table_LoginReward,
             {.Key = "D1", .Login_Reward_Year = 2031, .Login_Reward_Month = 4, .Login_Reward_Day = 1});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_LoginReward,
             {.Key = "D1", .Login_Reward_Year = 2031, .Login_Reward_Month = 4, .Login_Reward_Day = 1});
         Add(s._TableManager._Table_LoginReward,
             {.Key = "D2", .Login_Reward_Year = 2031, .Login_Reward_Month = 4, .Login_Reward_Day = 2});
     },
     "Table_LoginReward 'D1' Login_Reward_Day: day 1 comes after day 2"},
    {"ladder numbers",
     [](CorvaneTable& s) { Add(s._TableManager._Table_MapStageEW, {.Key = "EW1", .StageIdxString = "2"}); },
     [](CorvaneTable& s) { Add(s._TableManager._Table_MapStageEW, {.Key = "EW1", .StageIdxString = "1"}); },
     "Table_MapStageEW 'EW1' StageIdxString: must be 1"},
    {"core slots",
     [](CorvaneTable& s) {
         // A right Slot01Type does not excuse the slots after it. The sound form gives type 3 to
         // the five odd-numbered slots from 01 to 09.
         Add(s._TableManager._Table_EquipSlot, {.Key = "Char_Vela_N", .Slot01Type = 3, .Slot03Type = 0});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_EquipSlot, {.Key = "Char_Vela_N",
                                                .Slot01Type = 3,
                                                .Slot03Type = 3,
                                                .Slot05Type = 3,
                                                .Slot07Type = 3,
                                                .Slot09Type = 3});
     },
     "Table_EquipSlot 'Char_Vela_N' Slot03Type: must be 3"},
    {"event key",
     [](CorvaneTable& s) {
         // The chapter key of an event is no free choice: it has to repeat the row's own Key, here
         // Ev_Tide.
         Add(s._TableManager._Table_EventChapter,
             {.Key = "Ev_Tide", .Chapter_Key = "Chapter_01E", .StartCutsceneIndex = "0"});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_EventChapter,
             {.Key = "Ev_Tide", .Chapter_Key = "Ev_Tide", .StartCutsceneIndex = "0"});
     },
     "Table_EventChapter 'Ev_Tide' Chapter_Key: must equal the entry's Key"},
    {"shares that do not add up",
     [](CorvaneTable& s) {
         // Shares that are not given count as zero, so 0.5 + 0.25 makes the 0.75 of the message.
         // The sound form reaches 1 with 0.75 + 0.25, fractions that a double holds exactly, so
         // rounding plays no part.
         Add(s._TableManager._Table_PCEnchant_Proportion, {.Key = "P", .ATKPercentage = 0.5, .DEFPercentage = 0.25});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_PCEnchant_Proportion, {.Key = "P", .ATKPercentage = 0.75, .DEFPercentage = 0.25});
     },
     "Table_PCEnchant_Proportion 'P' ATKPercentage: the six shares add up to 0.75"},
    {"a line that leads nowhere",
     [](CorvaneTable& s) { Add(s._TableManager._Table_DialogScript, {.Key = "DG_1", .NextDialogScript = "DG_2"}); },
     [](CorvaneTable& s) {
         // DG_1 is unchanged from the faulty form; adding the line it leads to is what settles the
         // complaint.
         Add(s._TableManager._Table_DialogScript, {.Key = "DG_1", .NextDialogScript = "DG_2"});
         Add(s._TableManager._Table_DialogScript, {.Key = "DG_2"});
     },
     "Table_DialogScript 'DG_1' NextDialogScript: 'DG_2' names no"},
    {"a choice that leads nowhere",
     [](CorvaneTable& s) {
         // The doubled braces are needed because these columns belong to the row's base: a
         // designator can name only direct members, so the inner pair fills the base and the outer
         // pair the row.
         Add(s._TableManager._Table_TutorialDialog,
             {{.Key = "TD_1", .SelectionIndex = {"Go"}, .SelectionIndex_Next = {"TD_9"}}});
     },
     [](CorvaneTable& s) {
         // The choice leads back to its own line, which is accepted: the rule asks only that the
         // destination exists.
         Add(s._TableManager._Table_TutorialDialog,
             {{.Key = "TD_1", .SelectionIndex = {"Go"}, .SelectionIndex_Next = {"TD_1"}}});
     },
     "Table_TutorialDialog 'TD_1' SelectionIndex_Next: 'TD_9' names no"},
    {"skill levels that skip one",
     [](CorvaneTable& s) {
         // The keys are levels and must run from 1 without a gap, so the second row has to be 2
         // and the complaint lands on the row with the key 3.
         Add(s._TableManager._Table_SkillLevelExp, {.Key = "1"});
         Add(s._TableManager._Table_SkillLevelExp, {.Key = "3"});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_SkillLevelExp, {.Key = "1"});
         Add(s._TableManager._Table_SkillLevelExp, {.Key = "2"});
     },
     "Table_SkillLevelExp '3' Key: must be level 2"},
    {"a stage that shows a reward no table has",
     [](CorvaneTable& s) {
         // The missing item is the second entry, so the check has to go on past the blank one in
         // front of it.
         Add(s._TableManager._Table_StageRewardView, {.Key = "V1", .Reward_Item = {"", "Mat_Gone"}});
     },
     [](CorvaneTable& s) {
         // A row in Table_ItemMaterial is enough for the key to count as an item.
         Add(s._TableManager._Table_ItemMaterial, {{.Key = "Mat_Gone"}});
         Add(s._TableManager._Table_StageRewardView, {.Key = "V1", .Reward_Item = {"", "Mat_Gone"}});
     },
     "Table_StageRewardView 'V1' Reward_Item: 'Mat_Gone' names no item"},
    {"the name choice",
     [](CorvaneTable& s) {
         // Three full stops here, one ellipsis character in the sound form. They look almost
         // alike, but the text is compared exactly, so an editor that swaps one for the other
         // brings the complaint back.
         Add(s._TableManager._Table_DialogScript,
             {.Key = "DG_1", .SelectionIndex = {"내 이름은..."}, .SelectionIndex_Next = {""}});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_DialogScript,
             {.Key = "DG_1", .SelectionIndex = {"내 이름은…"}, .SelectionIndex_Next = {""}});
     },
     "Table_DialogScript 'DG_1' SelectionIndex: the name choice must read exactly"},
    {"a naming that jumps past the name input",
     [](CorvaneTable& s) {
         // The text of the choice is right and the fault is its destination. The sound form leaves
         // the destination list out altogether.
         Add(s._TableManager._Table_DialogScript,
             {.Key = "DG_1", .SelectionIndex = {"내 이름은…"}, .SelectionIndex_Next = {"DG_1"}});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_DialogScript, {.Key = "DG_1", .SelectionIndex = {"내 이름은…"}});
     },
     "Table_DialogScript 'DG_1' SelectionIndex_Next: the name choice takes no destination"},
    {"a first story that does not ask for the name",
     [](CorvaneTable& s) {
         // This rule is tied to the group DG_Ch01Stage01_1. "Go" is an ordinary choice and does
         // not count as the naming, so it may not come first there.
         Add(s._TableManager._Table_DialogScript,
             {.Key = "DG_1", .Dialog_Group = "DG_Ch01Stage01_1", .SelectionIndex = {"Go"}});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_DialogScript,
             {.Key = "DG_1", .Dialog_Group = "DG_Ch01Stage01_1", .SelectionIndex = {"내 이름은…"}});
     },
     "SelectionIndex: the first choice of 'DG_Ch01Stage01_1' must be the naming"},
    {"an ending without an opening",
     [](CorvaneTable& s) {
         // A start cutscene of "0" counts as none, so this stage has an ending and no opening. In
         // NextStageIndex, by contrast, "0" is read as a stage key and refused.
         Add(s._TableManager._Table_MapStage, {.Key = "S1", .StartCutsceneIndex = "0", .EndCutsceneIndex = "Cut_E"});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_MapStage,
             {.Key = "S1", .StartCutsceneIndex = "Cut_S", .EndCutsceneIndex = "Cut_E"});
     },
     "Table_MapStage 'S1' StartCutsceneIndex: the stage has an ending, Cut_E, and no opening"},
    {"a quest of a deed that the server never counts",
     [](CorvaneTable& s) {
         // The column holds a plain number, so the enumerator goes through ToNumber; the message
         // gives both the number, 37, and the name. ITEM_ACQUIRED_KEY in the sound form draws no
         // such complaint, so the two must not be confused.
         Add(s._TableManager._Table_Quest,
             {.Key = "Q1", .QuestObjectType = ToNumber(QUEST_OBJECT_TYPE::ITEM_ACQUIRED), .QuestCompleteValue = 1});
     },
     [](CorvaneTable& s) {
         Add(s._TableManager._Table_Quest,
             {.Key = "Q1", .QuestObjectType = ToNumber(QUEST_OBJECT_TYPE::ITEM_ACQUIRED_KEY), .QuestCompleteValue = 1});
     },
     "Table_Quest 'Q1' QuestObjectType: 37 (ITEM_ACQUIRED) is a deed that the server never counts"},
};

TEST(TableChecks, EachFaultIsNamedAndItsSoundFormIsNot) {
    for (const Case& c : kCases) {
        const std::vector<std::string> faulty = Problems(c.faulty);
        EXPECT_THAT(faulty, Contains(HasSubstr(c.expected))) << c.name;
        // Proves only that this one complaint is gone; other rules may still object to the nearly
        // empty store. The case name is printed because the loop would otherwise not tell which
        // entry failed.
        EXPECT_THAT(Problems(c.sound), Not(Contains(HasSubstr(c.expected)))) << c.name;
    }
}

// A side stage shares its story chapter's map, where marker 8 belongs to the story's first stage.
TEST(TableChecks, SideStagesStandAnywhereOnTheirChaptersMap) {
    const std::vector<std::string> problems = Problems([](CorvaneTable& s) {
        Add(s._TableManager._Table_MapStage, {.Key = "Ch01Stage01", .Stage_Pos = 8});
        Add(s._TableManager._Table_MapStage, {.Key = "Ch01Side01", .GameModeType = 1, .Stage_Pos = 3});
    });
    // The phrase is searched without a key, so neither the side stage at 3 nor the story stage at
    // 8 may be told to move.
    EXPECT_THAT(problems, Not(Contains(HasSubstr("must stand at"))));
}

TEST(TableChecks, AnEmptyStoreMissesWhatTheCodeLooksUp) {
    const std::vector<std::string> problems = Problems([](CorvaneTable&) {});
    // These are samples of several kinds of lookup: by key, by type or subtype, by class and role,
    // by step number and by conversation group. A table without rows is a fault wherever the game
    // counts on finding one, not a table with nothing to check.
    for (const std::string_view line : {
             "Table_GlobalValue Type: 0 rows of MAX_ENCHANT_MAX_VALUE (55)",
             "Table_PC 'Char_TU_Leader_N' Key:",
             "Table_MapStage 'Ch01Stage03' Key:",
             "Table_ItemConsumable 'Consumable_SquadExt' Key:",
             "Table_ItemConsumable ItemSubType: no consumable is a CHANGE_NICKNAME (16)",
             "Table_RequireResource: is empty",
             "Table_PCRestore: 0 rows for class MOBILITY and role SUPPORTER",
             "Table_LobbyBG Is_DefaultBG: 0 default backgrounds",
             "Table_Tutorial Index: the tutorial's code goes to step 603",
             "Table_DialogScript Dialog_Group: the conversation 'DG_Ch01Stage01_1' is missing",
             "Table_Monster 'MOB_TrainingDummy_N' Key:",
             "Table_ServerErrString '8000' Key:",
         }) {
        EXPECT_THAT(problems, Contains(HasSubstr(line)));
    }
}

TEST(TableChecks, ShopProductsNameTheirTextsAndItems) {
    CorvaneTable store;
    // The only text in the store. All three products point at it, so no complaint about their
    // texts may appear below.
    Add(store._TableManager._Table_ShopDesc, {.Key = "Desc_Squad"});
    CvShopTableManager shop;
    // Two faults in one row: "01" is not accepted as a number despite its digits, and the store
    // has no such consumable. IsSale is not set, so the missing MoneyType must go unmentioned.
    Add(shop._Table_Shop, {.Key = "01", .SellItemKeyString = "Consumable_SquadExt", .ShopDescKeyString = "Desc_Squad"});
    // This product is on sale with MoneyType left at its default, which the check does not take
    // for cash.
    Add(shop._Table_Shop,
        {.Key = "2", .IsSale = 1, .SellItemKeyString = "Desc_Squad", .ShopDescKeyString = "Desc_Squad"});
    // NeedItem and NeedItemValue are parallel lists; one item without an amount makes their
    // lengths differ, 1 against 0.
    Add(shop._Table_ExShop, {.Key = "Ex1", .NeedItem = {"Saltglass"}, .ExShopDescKeyString = "Desc_Squad"});
    const std::vector<std::string> problems = CheckTables(store, shop, kToday);
    EXPECT_THAT(problems, Contains(HasSubstr("Table_Shop '01' Key: must be a number")));
    EXPECT_THAT(problems, Contains(HasSubstr("Table_Shop '2' MoneyType: a product on sale sells for cash")));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("Table_Shop '01' MoneyType")))) << "off sale";
    EXPECT_THAT(problems,
                Contains(HasSubstr("Table_Shop '01' SellItemKeyString: 'Consumable_SquadExt' names no item")));
    EXPECT_THAT(problems,
                Contains(HasSubstr("Table_ExShop 'Ex1' NeedItem: holds 1 entries where NeedItemValue holds 0")));
    // The fragment also occurs inside ExShopDescKeyString, so this line covers the Table_ExShop
    // row as well.
    EXPECT_THAT(problems, Not(Contains(HasSubstr("ShopDescKeyString"))));
}

#ifdef CORVANE_CONTENT_DIR
// The game's own tables pass every check, so a fresh checkout builds.
TEST(TableChecks, TheGamesOwnTablesPass) {
    // The output goes to a temporary folder, so the test leaves no data.bin in the content
    // directory.
    TemporaryFolder out;
    // The complaints come back as a list, and an empty one means success; on failure gmock prints
    // what it holds. The test exists only in builds that define CORVANE_CONTENT_DIR.
    EXPECT_THAT(CompileTables(Path(CORVANE_CONTENT_DIR) / "tables", out.Location(), kToday), testing::IsEmpty());
    // An empty list alone would not show that anything was written, so the result file is looked
    // for too.
    EXPECT_TRUE(std::filesystem::exists(out / "data.bin"));
}
#endif

}  // namespace
}  // namespace corvane
