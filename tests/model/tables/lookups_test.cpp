// The lookups whose answers screens build on: skill areas and skill lists, experience curves, the order of chapters
// and stages, the endless-war ladder and seasons, the lobby's background and the story triggers.
#include <gtest/gtest.h>

#include "client/story/model/story_rules.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"

namespace corvane {
namespace {

// Googletest builds a new fixture for each test, so every test starts with its own GameTables and
// holds just the rows it adds. Rows must be added before the lookup that reads them.
class Lookups : public testing::Test {
protected:
    // Row is deduced from the table alone, because a braced list takes no part in deduction; that
    // is what lets callers write {.Key = ...} without naming the row type. The returned pointer is
    // the one handed to the table, so a test can change a row after adding it or compare a
    // lookup's answer by identity.
    template <class Row>
    Shared<Row> Add(DataTable<Row>& table, Row row) {
        Shared<Row> shared = MakeShared<Row>(std::move(row));
        table.Add(shared);
        return shared;
    }
    CvTableManager& Tables() { return _tables.TableManager(); }
    // Key and Type are both derived from the same enum value, so the row's name and number cannot
    // disagree.
    void AddGlobal(GLOBAL_VALUE_TYPE type, double value) {
        Add(Tables()._Table_GlobalValue, {.Key = std::string(EnumName(type)), .Type = ToNumber(type), .Value = value});
    }

    GameTables _tables;
};

// Cells are read as text: "0" means no cell, while "0.0" is a cell with the value zero. Of the
// nine, positions 2, 5, 6 and 9 remain, which is why cells[3] has pos 9. Positions count from 1
// and keep their number when earlier cells are skipped.
TEST_F(Lookups, SkillAreaCellsSkipOnlyTheTextZero) {
    const Shared<Table_Grid> area = Add(Tables()._Table_Grid, {.Key = "G",
                                                               .Pos1 = "0",
                                                               .Pos2 = "0.0",
                                                               .Pos3 = "0",
                                                               .Pos4 = "0",
                                                               .Pos5 = "1",
                                                               .Pos6 = "0.5",
                                                               .Pos7 = "0",
                                                               .Pos8 = "0",
                                                               .Pos9 = "0.25"});
    const std::vector<TargetGridData> cells = GameTables::GetTargetGridData(area);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].pos, 2);
    EXPECT_EQ(cells[0].persent, 0.0);
    EXPECT_EQ(cells[3].pos, 9);
    EXPECT_EQ(cells[3].persent, 0.25);
    // An empty text is bad data and throws; it must not pass for the "0" that leaves a cell out.
    area->Pos1 = "";
    EXPECT_THROW(GameTables::GetTargetGridData(area), CheckedError);
    EXPECT_THROW(GameTables::GetTargetGridData(nullptr), CheckedError);
}

// Cells of the three-by-three pattern count from 1, but the standard point counts from 0, so cell
// 5 and standard point 4 are both the middle. The slot covered is the target plus the cell's
// offset from the standard point. Cell 9 lies at (2, 2) and point 4 at (1, 1), so a target of (1,
// 1) gives (2, 2). Cell 1 with point 4 shifts by (-1, -1), and from (0, 0) that leaves the field,
// so there is no slot.
TEST_F(Lookups, SkillAreaCoversSlotsAroundItsStandardPoint) {
    struct Case {
        int standardPoint;
        int cell;
        GridSlot target;
        std::optional<GridSlot> covered;
    };
    const Case cases[] = {
        {4, 5, {1, 1}, GridSlot{1, 1}},  // the middle cell on the target
        {4, 5, {2, 2}, GridSlot{2, 2}},
        {0, 5, {0, 0}, GridSlot{1, 1}},  // the pattern hangs below and beside the
                                         // target
        {0, 5, {2, 1}, std::nullopt},    // and falls off the last row
        {0, 5, {1, 2}, std::nullopt},
        {4, 1, {0, 0}, std::nullopt},
        {4, 9, {1, 1}, GridSlot{2, 2}},
        {8, 1, {2, 2}, GridSlot{0, 0}},
    };
    for (const Case& c : cases) {
        const Table_Grid area{.Key = "G", .StandardPoint = c.standardPoint};
        EXPECT_EQ(area.CoveredSlot({c.cell, 1}, c.target), c.covered)
            << "cell " << c.cell << " with standard point " << c.standardPoint;
    }
}

// Slots 1 and 4 set no condition, slot 2 opens at grade 3 and slot 5 at grade 4, while the "0" in
// slot 3 marks it empty. The group names "Shot" twice to show that a repeated skill is listed once
// for each open slot.
TEST_F(Lookups, SkillListsFollowTheSlotsOpenAtAGrade) {
    Add(Tables()._Table_Skill, {.Key = "Shot"});
    Add(Tables()._Table_Skill, {.Key = "Volley"});
    Add(Tables()._Table_SkillGroup, {.Key = "Grp",
                                     .SkillIndex1 = "Shot",
                                     .SkillIndex2 = "Volley",
                                     .SkillActiveType2 = 1,
                                     .SkillActiveValue2 = 3,
                                     .SkillIndex3 = "0",
                                     .SkillIndex4 = "Missing",
                                     .SkillIndex5 = "Shot",
                                     .SkillActiveType5 = 1,
                                     .SkillActiveValue5 = 4});
    // A null entry is written as "none", so the comparisons also pin where an unknown skill
    // stands. Callers of these lists have to expect null entries.
    const auto keys = [](const Records<Table_Skill>& skills) {
        std::vector<std::string> found;
        for (const auto& skill : skills) found.push_back(skill ? skill->Key : "none");
        return found;
    };
    // An unknown skill stays in the list at its place; a slot that opens by grade needs a grade.
    EXPECT_EQ(keys(_tables.GetTableSkill("Grp", 0)), (std::vector<std::string>{"Shot", "none"}));
    EXPECT_EQ(keys(_tables.GetTableSkill("Grp", 3)), (std::vector<std::string>{"Shot", "Volley", "none"}));
    EXPECT_EQ(keys(_tables.GetTableSkill("Grp", 255)), (std::vector<std::string>{"Shot", "Volley", "none", "Shot"}));
    // The OnlyGrade form does not gather up to the grade: 3 gives just the slot that opens at 3,
    // and 0 gives the slots without a condition.
    EXPECT_EQ(keys(_tables.GetTableSkillOnlyGrade("Grp", 3)), (std::vector<std::string>{"Volley"}));
    EXPECT_EQ(keys(_tables.GetTableSkillOnlyGrade("Grp", 0)), (std::vector<std::string>{"Shot", "none"}));
    EXPECT_TRUE(_tables.GetTableSkill("NoGroup", 3).empty());
    // Through a character, or a book entry that names one; a missing one is a fault of the caller or the data.
    const Shared<Table_PC> pc = Add(Tables()._Table_PC, {.Key = "Char_Vela_N", .SkillGroupIndex = "Grp"});
    EXPECT_EQ(keys(_tables.GetTableSkillOnlyGrade(pc, 3)), (std::vector<std::string>{"Volley"}));
    // The entry is never added to a table; the lookup works from the Char_Key of the entry it is
    // handed.
    const auto entry = [](std::string pcKey) {
        return MakeShared<Table_CharCollection>(Table_CharCollection{.Key = "Book", .Char_Key = std::move(pcKey)});
    };
    // The three are Shot, Volley and the null for the unknown skill, which counts towards the
    // size.
    EXPECT_EQ(_tables.GetTableSkill(entry("Char_Vela_N"), 3).size(), 3u);
    EXPECT_THROW(_tables.GetTableSkill(entry("Char_Gone_N"), 3), CheckedError);
    // The null pointers are typed so that the overload for a book entry or a character is the one
    // called, not the one that takes a group key.
    EXPECT_THROW(_tables.GetTableSkill(Shared<Table_CharCollection>(), 3), CheckedError);
    EXPECT_THROW(_tables.GetTableSkillOnlyGrade(Shared<Table_PC>(), 3), CheckedError);
}

// The sum runs from the given level up to, but not including, the highest, since nothing lies
// beyond that level to gain. Level 10 has a row needing 100, yet from level 7 the answer is 70 +
// 80 + 90 = 240. A level at or above the highest gives 0.
TEST_F(Lookups, SkillExperienceRunsFromALevelToTheHighest) {
    AddGlobal(GLOBAL_VALUE_TYPE::SKILL_LEVEL_MAX, 10);
    for (int level = 1; level <= 10; ++level) {
        Add(Tables()._Table_SkillLevelExp, {.Key = std::to_string(level), .RequireSkillExp = level * 10});
    }
    EXPECT_EQ(_tables.GetMaxLvSkillExp("7"), 70 + 80 + 90);
    EXPECT_EQ(_tables.GetMaxLvSkillExp("10"), 0);
    EXPECT_EQ(_tables.GetMaxLvSkillExp("11"), 0);
    // The text key alone finds the row: "4" gives 40 in spite of the 99, and "40" gives 0 although
    // a row for 4 exists.
    EXPECT_EQ(_tables.GetSkillExpRequire("4", 99), 40);
    EXPECT_EQ(_tables.GetSkillExpRequire("40", 4), 0);
}

TEST_F(Lookups, ExperienceCurvesGoByStartingGradeUpToTheTruncatedHighestLevel) {
    // 3.9 must become 3. Rounded to 4, it would let level 3's 400 into the sums, and
    // GetMaxLvExp(2, 2) would give 600 where 200 is expected.
    AddGlobal(GLOBAL_VALUE_TYPE::PC_LEVEL_MAX, 3.9);
    Add(Tables()._Table_PCExp, {.Key = "a", .Grade = 2, .Level = 1, .NeedExp = 100});
    Add(Tables()._Table_PCExp, {.Key = "b", .Grade = 2, .Level = 2, .NeedExp = 200});
    Add(Tables()._Table_PCExp, {.Key = "c", .Grade = 2, .Level = 3, .NeedExp = 400});
    Add(Tables()._Table_PCExp, {.Key = "d", .Grade = 3, .Level = 1, .NeedExp = 150});
    // A second row for grade 2, level 1. The lookup of a single level stops at the first match,
    // but the sum up to the highest level adds every matching row.
    Add(Tables()._Table_PCExp, {.Key = "e", .Grade = 2, .Level = 1, .NeedExp = 999});
    EXPECT_EQ(_tables.GetMaxExp(1, 2), 100);  // the first of two rows
    EXPECT_EQ(_tables.GetMaxExp(1, 3), 150);
    EXPECT_EQ(_tables.GetMaxExp(9, 2), 0);
    EXPECT_EQ(_tables.GetMaxLvExp(2, 2), 200);  // level 3 is the highest: its own need does not count
    // Both level 1 rows count, 100 and 999, together with the 200 of level 2; level 3 is left out
    // as the highest.
    EXPECT_EQ(_tables.GetMaxLvExp(1, 2), 100 + 200 + 999);
    EXPECT_EQ(_tables.GetMaxLvExp(3, 2), 0);
    // A grade without rows adds up to 0 and does not throw.
    EXPECT_EQ(_tables.GetMaxLvExp(1, 5), 0);
}

// Chapter 2 is stored before chapter 1, and its stage 02 before its stage 01, so an answer sorted
// by number or key would differ from one in stored order.
TEST_F(Lookups, ChaptersAndStagesKeepStoredOrderAndModes) {
    const Shared<Table_MapChapter> second = Add(Tables()._Table_MapChapter, {.Key = "Chapter_02N", .Chapter_IDX = 2});
    // 257 is 256 + 1, so its low 8 bits are 1; a later lookup for chapter number 1 has to find
    // this row.
    const Shared<Table_MapChapter> first = Add(Tables()._Table_MapChapter, {.Key = "Chapter_01N", .Chapter_IDX = 257});
    Add(Tables()._Table_MapStage,
        {.Key = "Ch02Stage02", .ChapterIndex = "Chapter_02N", .NeedClearStageIndex = "Ch02Stage01"});
    Add(Tables()._Table_MapStage,
        {.Key = "Ch02Stage01", .ChapterIndex = "Chapter_02N", .NeedClearStageIndex = "Ch01Stage01"});
    Add(Tables()._Table_MapStage, {.Key = "Ch01Stage01", .ChapterIndex = "Chapter_01N"});
    Add(Tables()._Table_MapStage, {.Key = "Ch01Side", .ChapterIndex = "Chapter_01N", .GameModeType = 1});
    Add(Tables()._Table_MapStage, {.Key = "Ch01Ev", .ChapterIndex = "Chapter_01N", .GameModeType = 4});

    // The world map lights its areas in stored order, not by number.
    const Records<Table_MapChapter> story = _tables.GetTableMapChapter(GAME_MODE::STORY, nullptr);
    ASSERT_EQ(story.size(), 2u);
    EXPECT_EQ(story[0], second);
    // The next chapter goes by number, not by place: Chapter_01N is stored last and still leads to
    // 2. An unknown key gives 0.
    EXPECT_EQ(_tables.GetNextChapter("Chapter_01N"), 2);
    EXPECT_EQ(_tables.GetNextChapter("Chapter_09N"), 0);
    EXPECT_EQ(_tables.GetTableMapChapter(1, GAME_MODE::STORY, nullptr), first);  // numbers compare in 8 bits

    // The chapter's first stored stage holds its lock, whatever its number.
    EXPECT_EQ(_tables.GetTableStageRequireOpenChapter(second)->Key, "Ch02Stage01");
    // This chapter's first stage names no stage to clear, so the result is null and callers must
    // test it before use.
    EXPECT_FALSE(_tables.GetTableStageRequireOpenChapter(first));
    EXPECT_EQ(_tables.GetTableChapterOpenNeedStage("Ch02Stage02")->Key, "Ch02Stage01");

    const auto keys = [](const Records<Table_MapStage>& stages) {
        std::vector<std::string> found;
        for (const auto& stage : stages) found.push_back(stage->Key);
        return found;
    };
    // Asking for STORY also brings in the side stage, but SIDE brings only the side stage and
    // EVENT only its own.
    EXPECT_EQ(keys(_tables.GetTableChapterStagesInMode(first, GAME_MODE::STORY)),
              (std::vector<std::string>{"Ch01Stage01", "Ch01Side"}));
    EXPECT_EQ(keys(_tables.GetTableChapterStagesInMode(first, GAME_MODE::SIDE)),
              (std::vector<std::string>{"Ch01Side"}));
    EXPECT_EQ(keys(_tables.GetTableChapterStagesInMode(first, GAME_MODE::EVENT)), (std::vector<std::string>{"Ch01Ev"}));
    EXPECT_EQ(keys(_tables.GetTableChapterAllStage(first, GAME_MODE::DAILY)), (std::vector<std::string>{"Ch01Side"}));
    EXPECT_EQ(_tables.GetTableChapterStage(1, 1)->Key, "Ch01Stage01");
}

// Category A has two rows that are on, and the first stored one, A1, stands for it. Apply_Event
// must be exactly 1: the row with 2 is left out, so category C has no entry at all. Entries keep
// the stored order of their categories.
TEST_F(Lookups, EventEntriesAreTheFirstOnOfEachCategory) {
    Add(Tables()._Table_EventChapter, {.Key = "A1", .Event_Category = "A", .Apply_Event = 1});
    Add(Tables()._Table_EventChapter, {.Key = "Off", .Event_Category = "C", .Apply_Event = 2});
    Add(Tables()._Table_EventChapter, {.Key = "B1", .Event_Category = "B", .Apply_Event = 1});
    Add(Tables()._Table_EventChapter, {.Key = "A2", .Event_Category = "A", .Apply_Event = 1});
    const Records<Table_EventChapter>& entries = _tables.GetTableEventChapterApplyEvent();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Key, "A1");
    EXPECT_EQ(entries[1]->Key, "B1");
    // Comparing addresses shows that both calls return the same list object, so callers hold a
    // reference to shared data and not a list of their own.
    EXPECT_EQ(&_tables.GetTableEventChapterApplyEvent(), &entries);
}

// The flag tells whether the given stage has been cleared: EW2 stays EW2 when it is not, and moves
// to EW3 when it is. An empty key starts at the first row, the last stage stays put even when
// cleared, and an unknown key gives null.
TEST_F(Lookups, TheEndlessWarLadderAndItsSeasons) {
    for (const char* key : {"EW1", "EW2", "EW3"}) Add(Tables()._Table_MapStageEW, {.Key = key});
    EXPECT_EQ(_tables.GetTableEWStageToChallenge("", false)->Key, "EW1");
    EXPECT_EQ(_tables.GetTableEWStageToChallenge("EW2", false)->Key, "EW2");
    EXPECT_EQ(_tables.GetTableEWStageToChallenge("EW2", true)->Key, "EW3");
    EXPECT_EQ(_tables.GetTableEWStageToChallenge("EW3", true)->Key, "EW3");
    EXPECT_FALSE(_tables.GetTableEWStageToChallenge("EW9", true));

    // Seasons are stored in date order with no gap between them, each ending the day before the
    // next begins.
    Add(Tables()._Table_EWRewardDay, {.Key = "Mar", .EW_StartDay = "2030-03-01", .EW_EndDay = "2030-03-31"});
    Add(Tables()._Table_EWRewardDay, {.Key = "Apr", .EW_StartDay = "2030-04-01", .EW_EndDay = "2030-04-30"});
    Add(Tables()._Table_EWRewardDay, {.Key = "May", .EW_StartDay = "2030-05-01", .EW_EndDay = "2030-05-31"});
    // A date outside every season gives a null row, shown here as "none".
    const auto key = [](const Shared<Table_EWRewardDay>& season) { return season ? season->Key : "none"; };
    EXPECT_EQ(key(_tables.GetTableEWRewardDayCurrent(DateTime::FromCalendar(2030, 4, 15))), "Apr");
    EXPECT_EQ(key(_tables.GetTableEWRewardDayNext(DateTime::FromCalendar(2030, 4, 15))), "May");
    EXPECT_EQ(key(_tables.GetTableEWRewardDayCurrent(DateTime::FromCalendar(2030, 2, 1))), "none");
    // The boundary is pinned on Apr's start day: the current lookup still answers Mar, while the
    // next lookup already passes on to May. A changed comparison with the start or end day shows
    // up in these two lines.
    EXPECT_EQ(key(_tables.GetTableEWRewardDayCurrent(DateTime::FromCalendar(2030, 4, 1))), "Mar");
    EXPECT_EQ(key(_tables.GetTableEWRewardDayNext(DateTime::FromCalendar(2030, 4, 1))), "May");
}

// A 0 in the list opens the entry on every day, and other numbers name weekdays, with 3 for
// Wednesday. An empty list opens on no day, so it must not be taken to mean "no restriction".
TEST_F(Lookups, DailyEntriesOpenOnTheirWeekdays) {
    Add(Tables()._Table_DailyStage, {.Key = "Always", .OpeningDayType = {0}});
    Add(Tables()._Table_DailyStage, {.Key = "MonWed", .OpeningDayType = {1, 3}});
    Add(Tables()._Table_DailyStage, {.Key = "Never"});
    EXPECT_EQ(_tables.GetTableDailyStage(WEEKDAY::WEDNESDAY).size(), 2u);
    ASSERT_EQ(_tables.GetTableDailyStage(WEEKDAY::SUNDAY).size(), 1u);
    EXPECT_EQ(_tables.GetTableDailyStage(WEEKDAY::SUNDAY)[0]->Key, "Always");
}

// The default is stored second, between two others, so a lookup that fell back to the first or the
// last row would fail these tests.
class LobbyBackground : public Lookups {
protected:
    void SetUp() override {
        Add(Tables()._Table_LobbyBG, {.Key = "BG_Hangar"});
        Add(Tables()._Table_LobbyBG, {.Key = "BG_Deck", .Is_DefaultBG = 1});
        Add(Tables()._Table_LobbyBG, {.Key = "BG_Ridge"});
    }
    // Dereferences the answer unchecked: every choice passed here must resolve to a row, if only
    // to the default.
    std::string Current(const LobbyBgChoice& choice) { return _tables.GetTableLobbyBgCurrent(choice)->Key; }
};

// The index counts places in the owned list, not rows in the table: place 1 is BG_Hangar here,
// whereas row 1 is BG_Deck. View type 0 takes its place from LobbyBgType, and type 4 from
// CurrentLobbyBgIndex, ignoring the 5 beside it. A place below zero or past the end, or a view
// type outside the known ones, gives the default.
TEST_F(LobbyBackground, OwnedPlacesOutsideTheListGiveTheDefault) {
    const std::vector<std::string> owned = {"BG_Ridge", "BG_Hangar"};
    EXPECT_EQ(Current({.MasterViewType = 0, .LobbyBgType = 1, .OwnedBackgrounds = owned}), "BG_Hangar");
    EXPECT_EQ(Current({.MasterViewType = 0, .LobbyBgType = 2, .OwnedBackgrounds = owned}), "BG_Deck");
    EXPECT_EQ(Current({.MasterViewType = 3, .LobbyBgType = -1, .OwnedBackgrounds = owned}), "BG_Deck");
    EXPECT_EQ(Current({.MasterViewType = 4, .LobbyBgType = 5, .CurrentLobbyBgIndex = 0, .OwnedBackgrounds = owned}),
              "BG_Ridge");
    EXPECT_EQ(Current({.MasterViewType = 5, .CurrentLobbyBgIndex = -3, .OwnedBackgrounds = owned}), "BG_Deck");
    EXPECT_EQ(Current({.MasterViewType = 6, .OwnedBackgrounds = owned}), "BG_Deck");
    EXPECT_EQ(Current({.MasterViewType = -1, .OwnedBackgrounds = owned}), "BG_Deck");
    // Owning a key is not enough: BG_Sold has no row in the table, so the default is shown.
    EXPECT_EQ(Current({.MasterViewType = 0, .OwnedBackgrounds = {"BG_Sold"}}), "BG_Deck");
}

TEST_F(LobbyBackground, PresetsGiveTheirBackgroundOrTheDefault) {
    int asked = 0;
    // Builds the callback that supplies a preset's background and counts its calls. The key is
    // captured by value because the callback outlives this function's parameter; the counter is
    // captured by reference so the test sees it grow.
    const auto preset = [&](std::optional<std::string> key) {
        return [&asked, key] {
            ++asked;
            return key;
        };
    };
    EXPECT_EQ(Current({.MasterViewType = 1, .CurrentPresetIndex = 2, .PresetBackground = preset("BG_Ridge")}),
              "BG_Ridge");
    EXPECT_EQ(Current({.MasterViewType = 1, .CurrentPresetIndex = 0, .PresetBackground = preset("BG_Ridge")}),
              "BG_Deck");
    // Two lookups, one call: preset index 0 gives the default without asking the callback.
    EXPECT_EQ(asked, 1);
    // A random choice that finds no preset with a character leaves the lobby its default.
    EXPECT_EQ(Current({.MasterViewType = 1, .CurrentPresetIndex = 1, .PresetBackground = preset(std::nullopt)}),
              "BG_Deck");
    EXPECT_EQ(Current({.MasterViewType = 1, .CurrentPresetIndex = 1, .PresetBackground = preset("BG_Gone")}),
              "BG_Deck");
}

// View type 6 goes straight to the default. With two rows flagged the default is ambiguous, and
// the lookup throws instead of picking one of them.
TEST_F(LobbyBackground, TwoDefaultsFail) {
    Add(Tables()._Table_LobbyBG, {.Key = "BG_Second", .Is_DefaultBG = 1});
    EXPECT_THROW(_tables.GetTableLobbyBgCurrent({.MasterViewType = 6}), CheckedError);
}

// Holds only what the trigger lookup needs to vary: completed stories, stories in progress and
// cleared stages. The remaining questions get fixed answers.
class StoryAccountStub : public StoryAccount {
public:
    std::vector<int> Completed, InProgress;
    std::vector<std::string> Cleared;  // stage keys

    bool IsStoryCompleted(int storyNo) const override { return std::ranges::count(Completed, storyNo) > 0; }
    bool IsStoryInProgress(int storyNo) const override { return std::ranges::count(InProgress, storyNo) > 0; }
    // A stage condition is checked against Cleared, a story condition holds unconditionally, and a
    // slot of type __MAX__ asks for nothing and so holds as well. Other kinds fail, which keeps a
    // story with such a condition from starting.
    bool DlgStartTriggerCheck(const StoryStartCondition& slot, std::string_view, std::string_view) const override {
        if (slot.Type == DLG_START_TRIGGER_TYPE::STAGECLEAR) return std::ranges::count(Cleared, slot.Value) > 0;
        if (slot.Type == DLG_START_TRIGGER_TYPE::STORYCLEAR) return true;
        return slot.Type == DLG_START_TRIGGER_TYPE::__MAX__;
    }
    bool HasCharacter(std::string_view, int) const override { return false; }
    bool HasItem(std::string_view) const override { return false; }
    int AccountLevel() const override { return 1; }
    bool HasClearedStage(std::string_view stage) const override { return std::ranges::count(Cleared, stage) > 0; }
    bool HasCompletedStory(std::string_view) const override { return false; }
    std::optional<int64_t> BestFavour(std::string_view) const override { return std::nullopt; }
};

// Both a story's conditions and its state decide: one that is completed or in progress is not
// offered again, even when its trigger fits.
TEST_F(Lookups, StoriesStartOnTheirEventOnceEveryConditionHolds) {
    // Sets the first trigger slot only; the 9 in the other two leaves them without a condition, so
    // the first slot alone decides.
    const auto story = [&](std::string key, int number, int type, std::string value) {
        Add(Tables()._Table_PCStory, {.Key = std::move(key),
                                      .StoryNo = number,
                                      .DgStartTriggerType1 = type,
                                      .DgStartTriggerValue1 = std::move(value),
                                      .DgStartTriggerType2 = 9,
                                      .DgStartTriggerType3 = 9});
    };
    story("AfterStage", 1, 5, "Ch01Stage02");
    story("AfterStory", 2, 6, "AfterStage");
    story("Done", 3, 5, "Ch01Stage01");
    story("Unused", 4, 9, "");
    StoryAccountStub account;
    account.Cleared = {"Ch01Stage01"};
    account.Completed = {3};

    Records<Table_PCStory> list;
    _tables.GetTablePcStoryTriggerType(list, DLG_START_TRIGGER_TYPE::STAGECLEAR, "Ch01Stage01", "", account);
    EXPECT_TRUE(list.empty());  // its stage is not cleared yet, and the other is completed
    account.Cleared.push_back("Ch01Stage02");
    _tables.GetTablePcStoryTriggerType(list, DLG_START_TRIGGER_TYPE::STAGECLEAR, "Ch01Stage01", "", account);
    // The lookup appends to the caller's list. Two calls on the same list must leave AfterStage in
    // it once, not twice.
    _tables.GetTablePcStoryTriggerType(list, DLG_START_TRIGGER_TYPE::STAGECLEAR, "Ch01Stage02", "", account);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Key, "AfterStage");
    // The event passes "1", the StoryNo of AfterStage, whereas the row of AfterStory holds that
    // story's key. The earlier entry stays in front, as the list is not cleared between calls.
    _tables.GetTablePcStoryTriggerType(list, DLG_START_TRIGGER_TYPE::STORYCLEAR, "1", "", account);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->Key, "AfterStory");
    account.InProgress = {2};
    // A new list, so an empty result can only come from story 2 being in progress and not from its
    // already being listed.
    Records<Table_PCStory> again;
    EXPECT_TRUE(
        _tables.GetTablePcStoryTriggerType(again, DLG_START_TRIGGER_TYPE::STORYCLEAR, "1", "", account).empty());
}

// First and last mean stored place, not Index: the rows run 5, 3, 4, so the answers are 5 and 4,
// where sorting would give 3 and 5. A group with no rows gives null.
TEST_F(Lookups, TutorialGroupsGoByStoredFirstAndLast) {
    Add(Tables()._Table_Tutorial, {.Key = "s5", .Index = 5, .Guide_Type = 4});
    Add(Tables()._Table_Tutorial, {.Key = "s3", .Index = 3, .Guide_Type = 4});
    Add(Tables()._Table_Tutorial, {.Key = "s4", .Index = 4, .Guide_Type = 4});
    EXPECT_EQ(_tables.GetTableTutorialByGroupFirst(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT)->Index, 5);
    EXPECT_EQ(_tables.GetTableTutorialByGroupLast(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT)->Index, 4);
    EXPECT_FALSE(_tables.GetTableTutorialByGroupFirst(TUTORIAL_GUIDE_TYPE::LOBBY_WORLD));
    // The twin is not in the group of the others but shares Index 3. An index has to be unique
    // over the whole table, so looking it up now throws.
    Add(Tables()._Table_Tutorial, {.Key = "twin", .Index = 3});
    EXPECT_THROW(_tables.GetTableTutorial(3), CheckedError);
}

// At a rate of 1.5 the needs 5, 5, 7 and 3 become 7.5, 7.5, 10.5 and 4.5, and each loses its
// fraction: 7 + 7 + 10 + 4 = 28. Truncating only the total would give 20 * 1.5 = 30, so the total
// has to be built from the needs of the single levels.
TEST_F(Lookups, EnchantNeedsTruncateEachLevelOnItsOwn) {
    Add(Tables()._Table_Enchant,
        {.Key = "3", .RequireUpgrade01 = 5, .RequireUpgrade02 = 5, .RequireUpgrade03 = 7, .RequireUpgrade10 = 3});
    const Shared<Table_ItemEquip> equip = Add(Tables()._Table_ItemEquip, {});
    equip->EnchantUpgRate = 1.5;
    EXPECT_EQ(_tables.GetEnchantRequire("3", 3, equip), 10);
    // A level above 10 uses the need of level 10: 3 * 1.5 = 4.5, cut to 4.
    EXPECT_EQ(_tables.GetEnchantRequire("3", 15, equip), 4);
    // Level 0 needs nothing and gives 0 even though there is no row "9"; from level 1 on, the
    // missing row is an error.
    EXPECT_EQ(_tables.GetEnchantRequire("9", 0, equip), 0);
    EXPECT_THROW(_tables.GetEnchantRequire("9", 1, equip), CheckedError);
    EXPECT_EQ(_tables.GetEnchantRequireTotal("3", equip), 7 + 7 + 10 + 4);
}

// The lookup reports through its result and through the type it writes. "Both" exists in the two
// tables, and the type SPCHIP shows that the equipment row won.
TEST_F(Lookups, AnItemKeyIsSoughtInEquipmentFirst) {
    Table_ItemEquip equip;
    equip.Key = "Both";
    equip.ItemType = ToNumber(ITEM_TYPE::SPCHIP);
    Add(Tables()._Table_ItemEquip, equip);
    Table_ItemConsumable both, ticket;
    both.Key = "Both";
    ticket.Key = "Ticket";
    ticket.ItemType = 0;
    Add(Tables()._Table_ItemConsumable, both);
    Add(Tables()._Table_ItemConsumable, ticket);
    // Starts at a value that neither table gives, so the first check proves that the lookup wrote
    // it.
    ITEM_TYPE type = ITEM_TYPE::__MAX__;
    EXPECT_TRUE(_tables.GetTableItem("Both", type));
    EXPECT_EQ(type, ITEM_TYPE::SPCHIP);
    EXPECT_TRUE(_tables.GetTableItem("Ticket", type));
    EXPECT_EQ(type, ITEM_TYPE::CONSUMABLE);
    // After a miss the type still reads CONSUMABLE, so only the null result tells a caller that
    // nothing was found.
    EXPECT_FALSE(_tables.GetTableItem("Nothing", type));
    EXPECT_EQ(type, ITEM_TYPE::CONSUMABLE);
}

// A game whose store lacks the book rows takes them from the side file, once.
class SideFileTables : public GameTables {
public:
    // Mutable because ReadSideFile is const and still has to count its calls.
    mutable int reads = 0;

protected:
    // Replaces the file access with fixed text. The book table is given as a single object, not an
    // array, and is still expected to load as one row.
    std::string ReadSideFile() const override {
        ++reads;
        return R"({"Table_CharCollection": {"Key": "Book_1", "Char_Key": "Char_Vela_N", "Char_Number": 1}})";
    }
};

// The first book lookup reads the file and keeps the row, so the second needs no read and the
// count stays at 1. The text holds no troop table, so that table remains empty and each of the two
// troop lookups reads again: 1 + 2 = 3.
TEST(SideFile, FillsAnEmptyBookOnceAndLeavesTroopsEmpty) {
    const SideFileTables tables;
    EXPECT_EQ(tables.GetTableCharCollection("Char_Vela_N")->Key, "Book_1");
    EXPECT_EQ(tables.GetTableCharCollection().size(), 1u);
    EXPECT_EQ(tables.reads, 1);
    EXPECT_TRUE(tables.GetTableTroopCategory().empty());
    EXPECT_TRUE(tables.GetTableTroopCategory().empty());
    EXPECT_EQ(tables.reads, 3);
}

}  // namespace
}  // namespace corvane
