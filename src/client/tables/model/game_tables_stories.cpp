/*
 * Looks up cutscene, dialog, story and tutorial rows, and works out which stories a player can
 * start. Lookups read the tables of TableManager(), except the two that depend on how stories are
 * grouped, which walk the story files of Store(). The trigger query goes furthest: it turns a game
 * event into a value, tests each story's start conditions against the account, and appends what
 * passes to the caller's list. Nothing here changes a table row.
 */
#include <algorithm>

#include "client/story/model/story_rules.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

// The member pointer picks the column, so one prefix scan serves both keys and file names. Texts
// are copied out in table order, one per matching row with duplicates kept, and an empty prefix
// matches every row.
std::vector<std::string> CutSceneColumn(const CvTableManager& tables, std::string_view keyPrefix,
                                        std::string Table_CutScene::*column) {
    std::vector<std::string> texts;
    for (const Shared<Table_CutScene>& scene : tables._Table_CutScene) {
        if (scene->Key.starts_with(keyPrefix)) texts.push_back((*scene).*column);
    }
    return texts;
}

bool IsAmong(const Table_PCStory& story, const std::vector<int>& storyNos) {
    return std::ranges::find(storyNos, story.StoryNo) != storyNos.end();
}

}  // namespace

Shared<Table_CutScene> GameTables::GetCutScene(std::string_view key) const {
    return TableManager()._Table_CutScene.Find(key);
}

// The empty prefix matches every key, so this gives the file name of each cutscene, not its key.
std::vector<std::string> GameTables::GetCutScene() const {
    return GetCutScenekey("");
}

// The chapter text goes into the prefix as given: "03" selects the keys that begin with Cut_Ch03.
std::vector<std::string> GameTables::GetCutSceneKeys(std::string_view chapter) const {
    return CutSceneColumn(TableManager(), fmt::format("Cut_Ch{}", chapter), &Table_CutScene::Key);
}

// Filters on Key but returns FileName; GetCutSceneKeys is the one that returns keys.
std::vector<std::string> GameTables::GetCutScenekey(std::string_view keyPrefix) const {
    return CutSceneColumn(TableManager(), keyPrefix, &Table_CutScene::FileName);
}

Records<Table_DialogScript> GameTables::GetDialogScript(std::string_view dialogGroup) const {
    return TableManager()._Table_DialogScript.Where(
        [&](const Table_DialogScript& row) { return row.Dialog_Group == dialogGroup; });
}

Records<Table_PCStory> GameTables::GetTablePcStory(std::string_view pcKey) const {
    return TableManager()._Table_PCStory.Where(
        [&](const Table_PCStory& row) { return row.DialogPCKeyString == pcKey; });
}

Shared<Table_PCStory> GameTables::GetTablePcStory(int storyNo) const {
    return TableManager()._Table_PCStory.First([&](const Table_PCStory& row) { return row.StoryNo == storyNo; });
}

Records<Table_PCStory> GameTables::GetTablePcStory(const std::vector<int>& storyNos) const {
    return TableManager()._Table_PCStory.Where([&](const Table_PCStory& row) { return IsAmong(row, storyNos); });
}

// Gives the whole file that holds the story, not just its row. Because the result is a reference,
// the not-found case needs an object that outlives the call, hence the static empty list.
const Records<Table_PCStory>& GameTables::GetTablePcStoryList(int storyNo) const {
    static const Records<Table_PCStory> kNone;
    for (const StoryFile& file : Store()._Table_PCStory_Client) {
        if (std::ranges::count(file.Stories, storyNo, &Table_PCStory::StoryNo) > 0) return file.Stories;
    }
    return kNone;
}

// Takes the first uncompleted story of each file, in file order. For stories 11, 12 and 13,
// completing 11 gives 12, while completing only 12 gives 11. A file with nothing left adds no
// entry.
Records<Table_PCStory> GameTables::GetTablePcStartStory(const std::vector<int>& completedStoryNos) const {
    Records<Table_PCStory> stories;
    for (const StoryFile& file : Store()._Table_PCStory_Client) {
        const auto open = std::ranges::find_if(
            file.Stories, [&](const Shared<Table_PCStory>& story) { return !IsAmong(*story, completedStoryNos); });
        if (open != file.Stories.end()) stories.push_back(*open);
    }
    return stories;
}

// Appends to list and returns that same list, so the results of several events can be gathered in
// it.
Records<Table_PCStory>& GameTables::GetTablePcStoryTriggerType(Records<Table_PCStory>& list,
                                                               DLG_START_TRIGGER_TYPE type, std::string triggerValue,
                                                               std::string_view triggerValueSub,
                                                               const StoryAccount& account) const {
    // Story conditions name stories by key, while the event names the completed story by number.
    if (type == DLG_START_TRIGGER_TYPE::STORYCLEAR) {
        // An unknown story number does not end the call; the scan goes on with an empty
        // triggerValue.
        const Shared<Table_PCStory> completed = GetTablePcStory(Parse<int32_t>(triggerValue));
        triggerValue = completed ? completed->Key : std::string();
    }
    for (const Shared<Table_PCStory>& story : TableManager()._Table_PCStory) {
        const std::array<StoryStartCondition, 3> conditions = story->StartConditions();
        // At least one slot must name this event's type. Without this test, an event could start a
        // story whose conditions never mention it.
        if (std::ranges::none_of(conditions, [&](const StoryStartCondition& slot) { return slot.Type == type; })) {
            continue;
        }
        const auto holds = [&](const StoryStartCondition& slot) {
            return account.DlgStartTriggerCheck(slot, triggerValue, triggerValueSub);
        };
        // All three slots must pass, including those of other types, and each is checked against
        // the same event values.
        if (!std::ranges::all_of(conditions, holds)) continue;
        if (std::ranges::find(list, story) != list.end()) continue;
        if (account.IsStoryInProgress(story->StoryNo) || account.IsStoryCompleted(story->StoryNo)) continue;
        list.push_back(story);
    }
    return list;
}

Shared<Table_Tutorial> GameTables::GetTableTutorial(std::string_view key) const {
    return TableManager()._Table_Tutorial.Find(key);
}

Shared<Table_Tutorial> GameTables::GetTableTutorial(int index) const {
    return TableManager()._Table_Tutorial.AtMostOne([&](const Table_Tutorial& row) { return row.Index == index; });
}

// Together with the Last variant below, this finds the two ends of a guide type's tutorials in
// table order, not by Index.
Shared<Table_Tutorial> GameTables::GetTableTutorialByGroupFirst(TUTORIAL_GUIDE_TYPE type) const {
    return TableManager()._Table_Tutorial.First([&](const Table_Tutorial& row) { return row.Guide_Type == type; });
}

Shared<Table_Tutorial> GameTables::GetTableTutorialByGroupLast(TUTORIAL_GUIDE_TYPE type) const {
    return TableManager()._Table_Tutorial.Last([&](const Table_Tutorial& row) { return row.Guide_Type == type; });
}

Records<Table_TutorialDialog> GameTables::GetTutorialDialog(std::string_view dialogGroup) const {
    return TableManager()._Table_TutorialDialog.Where(
        [&](const Table_TutorialDialog& row) { return row.Dialog_Group == dialogGroup; });
}

}  // namespace corvane
