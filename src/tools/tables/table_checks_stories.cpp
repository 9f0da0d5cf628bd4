// Cut scenes, conversations, character stories and the tutorial.
#include <cctype>
#include <map>
#include <set>

#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "tools/tables/check_helpers.h"

namespace corvane {
namespace {

// The conversation that the story and tutorial scenes play when they are given none.
constexpr std::string_view kDefaultConversation = "DG_Ch01Stage01_1";
// Steps that the tutorial's code names by number, and the number that means "finished".
constexpr int kFixedSteps[] = {3, 24, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 603};
constexpr int kTutorialEnd = 2000;
// The first choice that makes the story ask for the player's name: only this very text does.
constexpr std::string_view kNameChoice = "내 이름은…";
constexpr std::string_view kNameChoiceStart = "내 이름은";

template <class Row>
void CheckConversations(const DataTable<Row>& lines, TableProblems& problems) {
    if (!lines.First([](const Row& row) { return row.Dialog_Group == kDefaultConversation; })) {
        problems.Add(lines, "", "Dialog_Group", "the conversation '{}' is missing", kDefaultConversation);
    }
    for (const auto& line : lines) {
        // A choice without destinations goes on in order; one with them names a row for every choice.
        if (!line->SelectionIndex_Next.empty()) {
            RequireSameLength(problems, lines, line->Key, "SelectionIndex_Next", line->SelectionIndex_Next,
                              "SelectionIndex", line->SelectionIndex);
        }
        if (!IsFormatText(line->Script)) problems.Add(lines, line->Key, "Script", "is no format text with {{0}}");
        // A row that names no next row ends the conversation; one that names a missing row would stop it dead.
        RequireKey(problems, lines, line->Key, "NextDialogScript", line->NextDialogScript, lines, {""});
        for (const std::string& next : line->SelectionIndex_Next) {
            RequireKey(problems, lines, line->Key, "SelectionIndex_Next", next, lines, {""});
        }
        if (!line->SelectionIndex.empty() && line->SelectionIndex.front().starts_with(kNameChoiceStart) &&
            line->SelectionIndex.front() != kNameChoice) {
            problems.Add(lines, line->Key, "SelectionIndex", "the name choice must read exactly \"{}\"", kNameChoice);
        }
        // The naming goes on to the name input that follows it: a destination would pass it by.
        if (!line->SelectionIndex.empty() && line->SelectionIndex.front() == kNameChoice &&
            !line->SelectionIndex_Next.empty()) {
            problems.Add(lines, line->Key, "SelectionIndex_Next", "the name choice takes no destination");
        }
        if constexpr (std::same_as<Row, Table_TutorialDialog>) {
            if (!line->SelectionIndex_EndAction.empty()) {
                RequireSameLength(problems, lines, line->Key, "SelectionIndex_EndAction",
                                  line->SelectionIndex_EndAction, "SelectionIndex", line->SelectionIndex);
            }
        }
    }
}

// The pilot's first story asks for the name: its first choice is the naming.
void CheckNaming(const DataTable<Table_DialogScript>& lines, TableProblems& problems) {
    const Shared<Table_DialogScript> asking = lines.First([](const Table_DialogScript& row) {
        return row.Dialog_Group == kDefaultConversation && !row.SelectionIndex.empty();
    });
    if (!asking || asking->SelectionIndex.front() != kNameChoice) {
        problems.Add(lines, asking ? asking->Key : "", "SelectionIndex",
                     "the first choice of '{}' must be the naming, \"{}\"", kDefaultConversation, kNameChoice);
    }
}

// An ending plays only after the opening of the same entry: a stage with an ending and no opening never shows it.
void CheckStageStories(const CvTableManager& tables, TableProblems& problems) {
    const auto& stages = tables._Table_MapStage;
    const auto isNone = [](const std::string& key) { return key.empty() || key == "0"; };
    for (const auto& stage : stages) {
        if (!isNone(stage->EndCutsceneIndex) && isNone(stage->StartCutsceneIndex)) {
            problems.Add(stages, stage->Key, "StartCutsceneIndex", "the stage has an ending, {}, and no opening",
                         stage->EndCutsceneIndex);
        }
    }
}

void CheckCutScenes(const CvTableManager& tables, TableProblems& problems) {
    const auto& scenes = tables._Table_CutScene;
    for (const auto& scene : scenes) {
        // The story viewer lists chapters by the two digits after this.
        if (scene->Key.starts_with("Cut_Ch") &&
            (scene->Key.size() < 8 || !std::isdigit(static_cast<unsigned char>(scene->Key[6])) ||
             !std::isdigit(static_cast<unsigned char>(scene->Key[7])))) {
            problems.Add(scenes, scene->Key, "Key", "a chapter's cut scene goes by \"Cut_Ch\" and two digits");
        }
        if (!scene->FileName.empty() && !tables._Table_DialogScript.First([&](const Table_DialogScript& row) {
                return row.Dialog_Group == scene->FileName;
            })) {
            problems.Add(scenes, scene->Key, "FileName", "no conversation is called '{}'", scene->FileName);
        }
    }
}

// A start condition's value names the row that its type asks about, and its second value is a level or an amount.
void CheckStartCondition(const CvTableManager& tables, const Table_PCStory& story, const StoryStartCondition& slot,
                         int slotNumber, TableProblems& problems) {
    const auto& stories = tables._Table_PCStory;
    const std::string value = fmt::format("DgStartTriggerValue{}", slotNumber);
    switch (static_cast<DLG_START_TRIGGER_TYPE>(slot.Type)) {
        case DLG_START_TRIGGER_TYPE::EXIST_PC:
        case DLG_START_TRIGGER_TYPE::PCLEVEL:
        case DLG_START_TRIGGER_TYPE::PCGF_GAUGE:
            RequireKey(problems, stories, story.Key, value, slot.Value, tables._Table_PC);
            break;
        case DLG_START_TRIGGER_TYPE::EXIST_EQUIP:
            RequireItems(problems, tables, stories, story.Key, value, {std::string(slot.Value)});
            break;
        case DLG_START_TRIGGER_TYPE::STAGECLEAR:
            RequireKey(problems, stories, story.Key, value, slot.Value, tables._Table_MapStage);
            break;
        case DLG_START_TRIGGER_TYPE::STORYCLEAR:
            RequireKey(problems, stories, story.Key, value, slot.Value, stories);
            break;
        case DLG_START_TRIGGER_TYPE::KILLMONSTER:
            RequireKey(problems, stories, story.Key, value, slot.Value, tables._Table_Monster);
            break;
        default: break;
    }
    // A level or amount that is no number would make the condition always hold, or never.
    const bool counts = slot.Type == DLG_START_TRIGGER_TYPE::PCLEVEL ||
                        slot.Type == DLG_START_TRIGGER_TYPE::PLAYERLEVEL ||
                        slot.Type == DLG_START_TRIGGER_TYPE::PCGF_GAUGE;
    if (counts && !IsDecimalInteger(slot.ValueSub)) {
        problems.Add(stories, story.Key, fmt::format("DgStartTriggerValueSub{}", slotNumber), "'{}' is no number",
                     slot.ValueSub);
    }
}

// The end condition's value names the cut scene, stage, character or item whose event completes the story.
void CheckEndCondition(const CvTableManager& tables, const Table_PCStory& story, TableProblems& problems) {
    const auto& stories = tables._Table_PCStory;
    const std::string_view value = story.DgEndTriggerValue;
    switch (static_cast<DLG_END_TRIGGER_TYPE>(story.DgEndTriggerType)) {
        case DLG_END_TRIGGER_TYPE::DLG_REVEAL:
            RequireKey(problems, stories, story.Key, "DgEndTriggerValue", value, tables._Table_CutScene);
            break;
        case DLG_END_TRIGGER_TYPE::STAGECLEAR:
            RequireKey(problems, stories, story.Key, "DgEndTriggerValue", value, tables._Table_MapStage);
            break;
        case DLG_END_TRIGGER_TYPE::GETPC:
            RequireKey(problems, stories, story.Key, "DgEndTriggerValue", value, tables._Table_PC);
            break;
        case DLG_END_TRIGGER_TYPE::GETITEM:
            RequireItems(problems, tables, stories, story.Key, "DgEndTriggerValue", {story.DgEndTriggerValue});
            break;
        default: break;
    }
}

void CheckStories(const CvTableManager& tables, TableProblems& problems) {
    const auto& stories = tables._Table_PCStory;
    std::set<int> numbers;
    for (const auto& story : stories) {
        const std::string& key = story->Key;
        if (!numbers.insert(story->StoryNo).second)
            problems.Add(stories, key, "StoryNo", "another story has the number {}", story->StoryNo);
        RequireKey(problems, stories, key, "DialogPCKeyString", story->DialogPCKeyString, tables._Table_PC);
        RequireKey(problems, stories, key, "StartStoryDialog", story->StartStoryDialog, tables._Table_CutScene);
        RequireKey(problems, stories, key, "EndStoryDialog", story->EndStoryDialog, tables._Table_CutScene, {""});
        RequireKey(problems, stories, key, "DgStageOpen", story->DgStageOpen, tables._Table_MapStage, {"", "0"});
        int slotNumber = 1;
        for (const StoryStartCondition& slot : story->StartConditions()) {
            const std::string column = fmt::format("DgStartTriggerType{}", slotNumber++);
            // 0 asks for a character: an unused slot says so with the end value.
            if (slot.Value.empty() && slot.ValueSub.empty() && slot.Type != DLG_START_TRIGGER_TYPE::__MAX__) {
                problems.Add(stories, key, column, "a slot without a value needs {}",
                             ToNumber(DLG_START_TRIGGER_TYPE::__MAX__));
                continue;
            }
            CheckStartCondition(tables, *story, slot, slotNumber - 1, problems);
        }
        CheckEndCondition(tables, *story, problems);
    }
}

void CheckTutorial(const CvTableManager& tables, TableProblems& problems) {
    const auto& steps = tables._Table_Tutorial;
    std::map<int, Shared<Table_Tutorial>> byIndex;
    for (const auto& step : steps) {
        if (!byIndex.emplace(step->Index, step).second)
            problems.Add(steps, step->Key, "Index", "another step has the number {}", step->Index);
        if (step->Index == kTutorialEnd)
            problems.Add(steps, step->Key, "Index", "{} means the tutorial is over", kTutorialEnd);
        RequireKey(problems, steps, step->Key, "Stage_Key", step->Stage_Key, tables._Table_MapStage, {""});
        if (!step->Dialog_Group_Key.empty() &&
            !tables._Table_TutorialDialog.First(
                [&](const Table_TutorialDialog& row) { return row.Dialog_Group == step->Dialog_Group_Key; })) {
            problems.Add(steps, step->Key, "Dialog_Group_Key", "no tutorial conversation is called '{}'",
                         step->Dialog_Group_Key);
        }
    }
    for (const int index : kFixedSteps) {
        if (!byIndex.contains(index))
            problems.Add(steps, "", "Index", "the tutorial's code goes to step {}, which is missing", index);
    }
    for (const auto& step : steps) {
        if (step->NextIndex != kTutorialEnd && !byIndex.contains(step->NextIndex)) {
            problems.Add(steps, step->Key, "NextIndex", "no step has the number {}", step->NextIndex);
        }
    }
    // A group starts at its first stored step and is saved at its last: the steps between must lead from one to the
    // other without leaving the group.
    for (int group = 0; group < ToNumber(TUTORIAL_GUIDE_TYPE::__MAX__); ++group) {
        const auto inGroup = [&](const Table_Tutorial& step) { return step.Guide_Type == group; };
        const Shared<Table_Tutorial> first = steps.First(inGroup);
        const Shared<Table_Tutorial> last = steps.Last(inGroup);
        if (!first) continue;
        Shared<Table_Tutorial> step = first;
        for (size_t walked = 0; step != last; ++walked) {
            const auto next = byIndex.find(step->NextIndex);
            if (next == byIndex.end() || !inGroup(*next->second) || walked > steps.size()) {
                problems.Add(steps, step->Key, "NextIndex", "leaves the group before its last step '{}'", last->Key);
                break;
            }
            step = next->second;
        }
    }
}

}  // namespace

void CheckStoryTables(const CorvaneTable& store, TableProblems& problems) {
    const CvTableManager& tables = store._TableManager;
    CheckConversations(tables._Table_DialogScript, problems);
    CheckConversations(tables._Table_TutorialDialog, problems);
    CheckNaming(tables._Table_DialogScript, problems);
    CheckCutScenes(tables, problems);
    CheckStageStories(tables, problems);
    CheckStories(tables, problems);
    CheckTutorial(tables, problems);
}

}  // namespace corvane
