/*
 * Finds stages and chapters, event chapters, the EW stage ladder with its seasons, and the daily
 * stages. Chapter and stage rows refer to each other by key, and the methods follow those links,
 * for example from a chapter to its first stage and on to the stage that must be cleared before
 * it. Several answers depend on the order of rows in the tables, notably the next chapter, the
 * next EW stage and the current season. The list of applied events is built once it has entries
 * and then kept in a member.
 */
#include <algorithm>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/table_store.h"

namespace corvane {
namespace {

// A season without a readable start counts as started.
DateTime StartOf(const Table_EWRewardDay& season) {
    return DateTime::Parse(season.EW_StartDay).value_or(DateTime{});
}

}  // namespace

Shared<Table_MapStage> GameTables::GetTableChapterStage(std::string_view key) const {
    return TableManager()._Table_MapStage.Find(key);
}

// Numbers are padded to two digits to form the key: chapter 3, stage 7 becomes "Ch03Stage07".
Shared<Table_MapStage> GameTables::GetTableChapterStage(int chapter, int stageNumber) const {
    return GetTableChapterStage(fmt::format("Ch{:02}Stage{:02}", chapter, stageNumber));
}

// Chapter 3 is looked up as "Chapter_03N", so only stages filed under a key with that ending are
// returned.
Records<Table_MapStage> GameTables::GetTableChapterAllStage(int chapter) const {
    const std::string key = fmt::format("Chapter_{:02}N", chapter);
    return TableManager()._Table_MapStage.Where([&](const Table_MapStage& row) { return row.ChapterIndex == key; });
}

// Side stages are included whatever mode is asked for. GetTableChapterStagesInMode is the stricter
// choice.
Records<Table_MapStage> GameTables::GetTableChapterAllStage(const Shared<Table_MapChapter>& chapter,
                                                            GAME_MODE mode) const {
    return TableManager()._Table_MapStage.Where([&](const Table_MapStage& row) {
        return row.ChapterIndex == chapter->Key && (row.GameModeType == mode || row.GameModeType == GAME_MODE::SIDE);
    });
}

// Only story mode brings the side stages along; other modes return exact matches.
Records<Table_MapStage> GameTables::GetTableChapterStagesInMode(const Shared<Table_MapChapter>& chapter,
                                                                GAME_MODE mode) const {
    if (mode == GAME_MODE::STORY) return GetTableChapterAllStage(chapter, mode);
    return TableManager()._Table_MapStage.Where(
        [&](const Table_MapStage& row) { return row.ChapterIndex == chapter->Key && row.GameModeType == mode; });
}

// Follows a single link back and does not walk the whole chain. An unknown stage gives null.
Shared<Table_MapStage> GameTables::GetTableChapterOpenNeedStage(std::string_view stageKey) const {
    const Shared<Table_MapStage> stage = GetTableChapterStage(stageKey);
    return stage ? GetTableChapterStage(stage->NeedClearStageIndex) : nullptr;
}

// The chapter's first stage is the first matching row in the table, not the one with the lowest
// number, so row order decides which requirement opens the chapter. A chapter without stages gives
// null.
Shared<Table_MapStage> GameTables::GetTableStageRequireOpenChapter(const Shared<Table_MapChapter>& chapter) const {
    const Shared<Table_MapStage> first = TableManager()._Table_MapStage.First(
        [&](const Table_MapStage& row) { return row.ChapterIndex == chapter->Key; });
    return first ? GetTableChapterOpenNeedStage(first->Key) : nullptr;
}

// Returns the chapter's own place counted from 1, which equals the zero-based index of the one
// after it. For chapters A, B, C, key A gives 1, the index of B. The last key gives 3, one past
// the final index, and an unknown key gives 0.
int GameTables::GetNextChapter(std::string_view chapterKey) const {
    int place = 1;
    for (const Shared<Table_MapChapter>& chapter : TableManager()._Table_MapChapter) {
        if (chapter->Key == chapterKey) return place;
        ++place;
    }
    return 0;
}

Shared<Table_MapChapter> GameTables::GetTableMapChapter(std::string_view key) const {
    return TableManager()._Table_MapChapter.Find(key);
}

// Without an event only the mode filters; with one, the event category has to match too.
Records<Table_MapChapter> GameTables::GetTableMapChapter(GAME_MODE mode,
                                                         const Shared<Table_EventChapter>& event) const {
    return TableManager()._Table_MapChapter.Where([&](const Table_MapChapter& row) {
        return row.GameModeType == mode && (!event || row.Event_Category == event->Event_Category);
    });
}

// The index has no effect; this overload returns the same list as the one above.
Records<Table_MapChapter> GameTables::GetTableMapChapter(GAME_MODE mode, int /*unusedChapterIndex*/,
                                                         const Shared<Table_EventChapter>& event) const {
    return GetTableMapChapter(mode, event);
}

Shared<Table_MapChapter> GameTables::GetTableMapChapter(uint8_t chapterIndex, GAME_MODE mode,
                                                        const Shared<Table_EventChapter>& event) const {
    for (const Shared<Table_MapChapter>& chapter : GetTableMapChapter(mode, event)) {
        if (static_cast<uint8_t>(chapter->Chapter_IDX) == chapterIndex) return chapter;
    }
    return nullptr;
}

Shared<Table_MissionObject> GameTables::GetTableMission(std::string_view key) const {
    return TableManager()._Table_MissionObject.Find(key);
}

// The returned reference points at the member list, which later calls reuse without scanning
// again. While no event applies the list stays empty, so each call repeats the scan.
const Records<Table_EventChapter>& GameTables::GetTableEventChapterApplyEvent() const {
    if (!_listEventChapter.empty()) return _listEventChapter;
    KeyIndex categories;
    for (const Shared<Table_EventChapter>& event : TableManager()._Table_EventChapter) {
        // Keeps the first applied event of each category. Apply_Event is tested first so that an
        // event not applied can't claim its category and shut out a later one that is.
        if (event->Apply_Event == 1 && categories.Add(event->Event_Category)) _listEventChapter.push_back(event);
    }
    return _listEventChapter;
}

Shared<Table_StageRewardView> GameTables::GetTableStageRewardView(std::string_view stageKey) const {
    return TableManager()._Table_StageRewardView.First(
        [&](const Table_StageRewardView& row) { return row.Stage_Key == stageKey; });
}

Records<Table_MapStageEW> GameTables::GetTableEWStage() const {
    return TableManager()._Table_MapStageEW.Rows();
}

Shared<Table_MapStageEW> GameTables::GetTableEWStage(std::string_view key) const {
    return TableManager()._Table_MapStageEW.Find(key);
}

Shared<Table_MapStageEW> GameTables::GetTableEWStageFirst() const {
    const Records<Table_MapStageEW>& ladder = TableManager()._Table_MapStageEW.Rows();
    return ladder.empty() ? nullptr : ladder.front();
}

// For a ladder A, B, C: last stage B gives C if cleared and B again if not. Clearing C gives C, as
// nothing follows it. An empty key means no stage yet and starts at A, while an unknown key gives
// null.
Shared<Table_MapStageEW> GameTables::GetTableEWStageToChallenge(std::string_view lastStageKey, bool cleared) const {
    if (lastStageKey.empty()) return GetTableEWStageFirst();
    const Records<Table_MapStageEW>& ladder = TableManager()._Table_MapStageEW.Rows();
    const auto last = std::ranges::find(ladder, lastStageKey, &Table_MapStageEW::Key);
    if (last == ladder.end()) return nullptr;
    // The end check comes before last[1], which would otherwise read past the ladder.
    return cleared && last + 1 != ladder.end() ? last[1] : *last;
}

Shared<Table_EWRewardDay> GameTables::GetTableEWRewardDay(std::string_view key) const {
    return TableManager()._Table_EWRewardDay.Find(key);
}

// Takes the last started season in table order, so the rows need to be sorted by start day for it
// to be the newest.
Shared<Table_EWRewardDay> GameTables::GetTableEWRewardDayCurrent(DateTime utcNow) const {
    return TableManager()._Table_EWRewardDay.Last([&](const Table_EWRewardDay& row) { return StartOf(row) < utcNow; });
}

// Also relies on rows sorted by start day. Both comparisons are strict, so a season starting
// exactly at utcNow is neither current nor next.
Shared<Table_EWRewardDay> GameTables::GetTableEWRewardDayNext(DateTime utcNow) const {
    return TableManager()._Table_EWRewardDay.First([&](const Table_EWRewardDay& row) { return StartOf(row) > utcNow; });
}

// A stage can list several opening days, and one match is enough. A stage with an empty list is
// not returned on any day.
Records<Table_DailyStage> GameTables::GetTableDailyStage(WEEKDAY day) const {
    const auto covers = [&](int32_t opening) { return opening == WEEKDAY::ALWAYS || opening == day; };
    return TableManager()._Table_DailyStage.Where(
        [&](const Table_DailyStage& row) { return std::ranges::any_of(row.OpeningDayType, covers); });
}

}  // namespace corvane
