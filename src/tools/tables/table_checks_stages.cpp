// Chapters, stages, waves, events, the endless war and daily training.
#include <map>

#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "tools/tables/check_helpers.h"

namespace corvane {
namespace {

// The chapter map has this many stage markers; the world map opens a mode on the one at kFirstStagePos.
constexpr int kStagePositions = 22;
// Must stay between 1 and kStagePositions, because CheckStage holds the same stages to that range.
constexpr int kFirstStagePos = 8;

// Stage and event cut scenes are "0" for none; an empty key would be looked up.
template <class Row>
void RequireCutScene(TableProblems& problems, const CvTableManager& tables, const DataTable<Row>& table,
                     std::string_view key, std::string_view column, std::string_view cutScene) {
    // Returning here keeps an empty key from being reported a second time by the lookup below.
    if (cutScene.empty())
        return problems.Add(table, key, column, "must be \"0\" when there is no cut scene, not empty");
    RequireKey(problems, table, key, column, cutScene, tables._Table_CutScene, {"0"});
}

// Checks one stage by itself. Rules that compare stages with each other or with their chapter are
// in CheckChaptersAndStages, which calls this for each row.
void CheckStage(const CvTableManager& tables, const Table_MapStage& stage, TableProblems& problems) {
    const auto& stages = tables._Table_MapStage;
    const std::string& key = stage.Key;
    RequireKey(problems, stages, key, "ChapterIndex", stage.ChapterIndex, tables._Table_MapChapter);
    // Unlike most columns, "" is "none" here, and "0" would name a stage.
    RequireKey(problems, stages, key, "NeedClearStageIndex", stage.NeedClearStageIndex, stages, {""});
    RequireKey(problems, stages, key, "NextStageIndex", stage.NextStageIndex, stages, {""});
    RequireCutScene(problems, tables, stages, key, "StartCutsceneIndex", stage.StartCutsceneIndex);
    RequireCutScene(problems, tables, stages, key, "EndCutsceneIndex", stage.EndCutsceneIndex);
    RequireRange(problems, stages, key, "GameModeType", stage.GameModeType, 0, ToNumber(GAME_MODE::EVENT));
    RequireRange(problems, stages, key, "Stage_Pos", stage.Stage_Pos, 1, kStagePositions);
    // Wave, timing and cut scene are three parallel lists. Comparing two of them with the third is
    // enough to make all three equally long.
    RequireSameLength(problems, stages, key, "MidCutsceneWave", stage.MidCutsceneWave, "MidCutsceneIndex",
                      stage.MidCutsceneIndex);
    RequireSameLength(problems, stages, key, "MidCutsceneTiming", stage.MidCutsceneTiming, "MidCutsceneIndex",
                      stage.MidCutsceneIndex);
    // Goes through RequireCutScene, so a "0" in the list passes and still needs its wave and its
    // timing.
    for (const std::string& cutScene : stage.MidCutsceneIndex)
        RequireCutScene(problems, tables, stages, key, "MidCutsceneIndex", cutScene);
    RequireKeys(problems, stages, key, "RewardIndex", stage.RewardIndex, tables._Table_Reward);
    RequireKey(problems, stages, key, "Stage_FirstClear_Reward", stage.Stage_FirstClear_Reward, tables._Table_Reward,
               {""});
    RequireKey(problems, stages, key, "Stage_AllMissionClear_Reward", stage.Stage_AllMissionClear_Reward,
               tables._Table_Reward, {""});
    RequireKey(problems, stages, key, "TicketReward1", stage.TicketReward1, tables._Table_Reward, {""});
    // The number advances for empty missions as well, so the name in the report is that of the
    // real column.
    int mission = 1;
    for (const std::string_view missionKey : stage.Missions()) {
        RequireKey(problems, stages, key, fmt::format("StageMission{}", mission++), missionKey,
                   tables._Table_MissionObject, {""});
    }
    // Names the column group and not the wave, so the monster group's key is what leads to the
    // faulty entry.
    for (const std::vector<std::string>& wave : stage.Waves())
        RequireKeys(problems, stages, key, "WaveMobGroup", wave, tables._Table_MobGroup);
}

// Checks the stages one by one, then how chapters number and lock them, and last the events,
// reward views and monster groups that refer to them.
void CheckChaptersAndStages(const CvTableManager& tables, TableProblems& problems) {
    const auto& stages = tables._Table_MapStage;
    // The tutorial plays these.
    for (int number = 1; number <= 3; ++number) {
        // Gives Ch01Stage01, Ch01Stage02 and Ch01Stage03. Renaming one of these stages means
        // changing this pattern too.
        const std::string key = fmt::format("Ch01Stage{:02}", number);
        if (!stages.Contains(key)) problems.Add(stages, key, "Key", "the tutorial's battle stage is missing");
    }
    for (const auto& stage : stages) CheckStage(tables, *stage, problems);

    // A chapter's first stored stage holds its lock, so it must not wait for a stage of its own chapter.
    const auto& chapters = tables._Table_MapChapter;
    // Counts the chapters at each place, which is made of mode, event category and number. A place
    // seen for the first time starts from 0.
    std::map<std::string, int> numbers;
    for (const auto& chapter : chapters) {
        // The number is the low byte of Chapter_IDX alone: 257 is 0x101 and gives 1, so it clashes
        // with a chapter whose index is 1 in the same mode and category.
        const std::string place =
            fmt::format("{}/{}/{}", chapter->GameModeType, chapter->Event_Category, chapter->Chapter_IDX & 0xff);
        // Testing for exactly 2 reports a crowded place once, at its second chapter, and stays
        // silent at a third.
        if (++numbers[place] == 2)
            problems.Add(chapters, chapter->Key, "Chapter_IDX", "another chapter of the mode has the number {}",
                         chapter->Chapter_IDX);
        // First follows the stored order, so moving rows in the stage table can change which stage
        // holds the chapter's lock.
        const Shared<Table_MapStage> first =
            stages.First([&](const Table_MapStage& row) { return row.ChapterIndex == chapter->Key; });
        // A chapter without stages has no lock to check and is not reported.
        if (!first) continue;
        // Nothing is found when the stage waits for no other, and an unknown key was already
        // reported by CheckStage. A stage that waits for itself is caught below, since it is in
        // its own chapter.
        const Shared<Table_MapStage> lock = stages.Find(first->NeedClearStageIndex);
        if (lock && lock->ChapterIndex == chapter->Key) {
            problems.Add(stages, first->Key, "NeedClearStageIndex",
                         "the chapter's first stage waits for '{}' of its own chapter", lock->Key);
        }
    }
    for (int mode = 0; mode <= ToNumber(GAME_MODE::EVENT); ++mode) {
        // Side stages stand on their story chapter's map, which opens on the story's first stage.
        if (mode == ToNumber(GAME_MODE::SIDE)) continue;
        const Shared<Table_MapStage> first =
            stages.First([&](const Table_MapStage& row) { return row.GameModeType == mode; });
        // A mode without any stage passes. Otherwise its first stored stage counts, so a new stage
        // put before it must stand on this marker too.
        if (first && first->Stage_Pos != kFirstStagePos) {
            problems.Add(stages, first->Key, "Stage_Pos", "the first stage of {} must stand at {}",
                         EnumName(static_cast<GAME_MODE>(mode)), kFirstStagePos);
        }
    }

    const auto& events = tables._Table_EventChapter;
    for (const auto& event : events) {
        // This test and the lookup below together make the event's own Key a chapter key.
        if (event->Key != event->Chapter_Key)
            problems.Add(events, event->Key, "Chapter_Key", "must equal the entry's Key");
        RequireKey(problems, events, event->Key, "Chapter_Key", event->Chapter_Key, chapters);
        RequireCutScene(problems, tables, events, event->Key, "StartCutsceneIndex", event->StartCutsceneIndex);
    }
    const auto& views = tables._Table_StageRewardView;
    for (const auto& view : views) {
        RequireKey(problems, views, view->Key, "Stage_Key", view->Stage_Key, stages);
        // The stage details skip empty entries and show the others by their rows' icons.
        RequireKeys(problems, views, view->Key, "Reward_Char", view->Reward_Char, tables._Table_PC, {""});
        RequireItems(problems, tables, views, view->Key, "Reward_Item", view->Reward_Item, {""});
    }
    const auto& groups = tables._Table_MobGroup;
    for (const auto& group : groups) {
        for (const MobGroupMember& member : group->Members()) {
            // Empty places in a group are allowed, so a group need not be full.
            RequireKey(problems, groups, group->Key, "mobIndexString", member.Monster, tables._Table_Monster, {""});
        }
    }
}

// Checks the endless war's ladder, then its seasons against today's date, and last the stages of
// daily training.
void CheckEndlessWarAndDaily(const CvTableManager& tables, DateTime today, TableProblems& problems) {
    const auto& ladder = tables._Table_MapStageEW;
    // Walks by index because the place itself is checked. The row at index 0 must say "1", and as
    // texts are compared, "01" would be refused.
    for (size_t place = 0; place < ladder.size(); ++place) {
        const Table_MapStageEW& stage = *ladder.Rows()[place];
        // The map marks a stage by comparing its place on the ladder with this number.
        if (stage.StageIdxString != std::to_string(place + 1)) {
            problems.Add(ladder, stage.Key, "StageIdxString", "must be {}, the stage's place on the ladder", place + 1);
        }
        RequireCutScene(problems, tables, ladder, stage.Key, "StartCutsceneIndex", stage.StartCutsceneIndex);
        RequireCutScene(problems, tables, ladder, stage.Key, "EndCutsceneIndex", stage.EndCutsceneIndex);
        RequireKey(problems, ladder, stage.Key, "Reward_Consumable", stage.Reward_Consumable,
                   tables._Table_ItemConsumable);
        RequireKey(problems, ladder, stage.Key, "Stage_FirstClear_Reward", stage.Stage_FirstClear_Reward,
                   tables._Table_Reward, {""});
        RequireKeys(problems, ladder, stage.Key, "Monster_Icon", stage.Monster_Icon, tables._Table_Monster);
    }
    const auto& seasons = tables._Table_EWRewardDay;
    std::optional<DateTime> lastStart;
    // Set by the first season that covers today and kept from then on, so the test after the loop
    // needs no second pass.
    bool running = false;
    for (const auto& season : seasons) {
        const std::optional<DateTime> start = DateTime::Parse(season->EW_StartDay);
        const std::optional<DateTime> end = DateTime::Parse(season->EW_EndDay);
        if (!start) problems.Add(seasons, season->Key, "EW_StartDay", "'{}' is no date", season->EW_StartDay);
        if (!end) problems.Add(seasons, season->Key, "EW_EndDay", "'{}' is no date", season->EW_EndDay);
        // A season without two readable dates is left out of the order and of the search for a
        // running one. The next season is then compared with the last readable one.
        if (!start || !end) continue;
        // Equal starts are reported as well as earlier ones, so each season must begin later than
        // the one stored before it.
        if (lastStart && *start <= *lastStart)
            problems.Add(seasons, season->Key, "EW_StartDay", "seasons must start in order");
        lastStart = start;
        // Both ends are excluded: a season whose start or end is exactly the given time does not
        // count as running.
        running = running || (*start < today && today < *end);
    }
    // Without any ladder stage there is no endless war to play, so a missing season is no problem
    // then. Otherwise the result changes with the date, even for unchanged tables.
    if (!ladder.empty() && !running) problems.Add(seasons, "", "EW_StartDay", "no season is running today");

    const auto& daily = tables._Table_DailyStage;
    for (const auto& entry : daily) {
        int level = 1;
        for (const DailyLevel& daily_level : entry->Levels()) {
            // No value stands for "none" here, so each level of an entry must name a stage. The
            // number advances with each level, starting at Daily_StageKey_1.
            RequireKey(problems, daily, entry->Key, fmt::format("Daily_StageKey_{}", level++), daily_level.StageKey,
                       tables._Table_MapStage);
        }
    }
}

}  // namespace

// The date is needed for the seasons alone and is handed in, so that a run can be repeated for any
// chosen day.
void CheckStageTables(const CorvaneTable& store, DateTime today, TableProblems& problems) {
    const CvTableManager& tables = store._TableManager;
    CheckChaptersAndStages(tables, problems);
    CheckEndlessWarAndDaily(tables, today, problems);
}

}  // namespace corvane
