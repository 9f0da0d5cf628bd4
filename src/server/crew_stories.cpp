/*
 * Answers the story rule's questions from a stored account, with the game tables turning story
 * keys into numbers, and decides whether a stage may be played. The adapter only reads: it holds
 * references to the account and the tables, so both must outlive it. IsStoryStageOpen works
 * without the adapter and asks the account directly.
 */
#include "server/crew_stories.h"

#include <algorithm>

#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"

namespace corvane {

bool StoredStoryAccount::IsStoryCompleted(int storyNo) const {
    return _account.HasCompletedStory(storyNo);
}

bool StoredStoryAccount::IsStoryInProgress(int storyNo) const {
    return _account.FindStoryInProgress(storyNo) != nullptr;
}

bool StoredStoryAccount::DlgStartTriggerCheck(const StoryStartCondition& condition, std::string_view,
                                              std::string_view) const {
    // Passes this object as the account to judge, so the rule can ask back through the overrides
    // here. The event's two values are not read.
    return StoryStartConditionHolds(*this, condition.Type, condition.Value, condition.ValueSub);
}

bool StoredStoryAccount::HasCharacter(std::string_view pcKey, int atLeastLevel) const {
    return std::ranges::any_of(_account.Characters, [&](const Shared<PCInfo>& pc) {
        return pc->Index == pcKey && static_cast<int>(pc->Level) >= atLeastLevel;
    });
}

bool StoredStoryAccount::HasItem(std::string_view itemKey) const {
    return std::ranges::any_of(_account.Items,
                               [&](const Shared<ItemInfo>& item) { return item->ItemKeyString == itemKey; });
}

int StoredStoryAccount::AccountLevel() const {
    return static_cast<int>(_account.User->AccountLevel);
}

bool StoredStoryAccount::HasClearedStage(std::string_view stageKey) const {
    return std::ranges::any_of(_account.StageClears,
                               [&](const Shared<StageClearInfo>& clear) { return clear->StageKeyString == stageKey; });
}

bool StoredStoryAccount::HasCompletedStory(std::string_view storyKey) const {
    // The account knows completed stories by number, so the key is looked up first; a key without
    // a row counts as not completed.
    const Shared<Table_PCStory> story = _tables.TableManager()._Table_PCStory.Find(storyKey);
    return story && _account.HasCompletedStory(story->StoryNo);
}

std::optional<int64_t> StoredStoryAccount::BestFavour(std::string_view pcKey) const {
    std::optional<int64_t> best;
    for (const Shared<PCInfo>& pc : _account.Characters) {
        // Favour is stored in hundredths and the division drops the rest: 1299 gives 12. The
        // result stays empty when no such character is held, which differs from holding one with
        // 0.
        if (pc->Index == pcKey) best = std::max(best.value_or(0), int64_t{pc->FavorPoint / 100});
    }
    return best;
}

bool IsStoryStageOpen(const Account& account, const GameTables& tables, std::string_view stageKey) {
    const Shared<Table_MapStage> stage = tables.GetTableChapterStage(stageKey);
    // A stage without a row, or of another game mode, is left open here.
    if (!stage || stage->GameModeType != static_cast<int32_t>(GAME_MODE::PCSTORY)) return true;
    for (const Shared<Table_PCStory>& story : tables.TableManager()._Table_PCStory) {
        if (story->DgStageOpen != stageKey) continue;
        if (account.HasCompletedStory(story->StoryNo)) return true;
        const Shared<StoryInProgress> open = account.FindStoryInProgress(story->StoryNo);
        // A story in progress opens its stage only once its Read mark is set. Otherwise the search
        // goes on, as another story may name the same stage.
        if (open && open->Read != 0) return true;
    }
    return false;
}

}  // namespace corvane
