/*
 * Decides whether an account meets a story's start and end conditions, by putting each question to
 * the StoryAccount it is given and keeping no state of its own. A story may start when no filled
 * slot fails, and the first failure ends the search. The two switches fall back in opposite ways:
 * an unlisted start kind passes, an unlisted end kind does not.
 */
#include "client/story/model/story_rules.h"

#include "client/tables/model/enums.h"
#include "client/tables/model/story_rows.h"
#include "platform/base/numbers.h"

namespace corvane {

bool StoryStartConditionHolds(const StoryAccount& account, int32_t type, std::string_view value,
                              std::string_view valueSub) {
    const std::optional<int> sub = TryParse<int>(valueSub);
    switch (static_cast<DLG_START_TRIGGER_TYPE>(type)) {
        case DLG_START_TRIGGER_TYPE::EXIST_PC: return account.HasCharacter(value, 0);
        // A sub value that is not a level asks for none.
        case DLG_START_TRIGGER_TYPE::PCLEVEL: return account.HasCharacter(value, sub.value_or(0));
        case DLG_START_TRIGGER_TYPE::EXIST_EQUIP: return account.HasItem(value);
        // A sub value that is not a level cannot be reached.
        case DLG_START_TRIGGER_TYPE::PLAYERLEVEL: return sub && account.AccountLevel() >= *sub;
        case DLG_START_TRIGGER_TYPE::STAGECLEAR: return account.HasClearedStage(value);
        case DLG_START_TRIGGER_TYPE::STORYCLEAR: return account.HasCompletedStory(value);
        // With a sub value of 50, a best favour of 49 fails and 50 passes. A negative sub value
        // asks only that such a character is aboard, whatever its favour.
        case DLG_START_TRIGGER_TYPE::PCGF_GAUGE: {
            if (!sub) return false;
            const std::optional<int64_t> favour = account.BestFavour(value);
            return favour && (*sub < 0 || *favour >= *sub);
        }
        default: return true;
    }
}

bool StoryStartConditionsHold(const StoryAccount& account, const Table_PCStory& story) {
    for (const StoryStartCondition& condition : story.StartConditions()) {
        if (condition.Type == static_cast<int32_t>(DLG_START_TRIGGER_TYPE::__MAX__)) continue;
        if (!StoryStartConditionHolds(account, condition.Type, condition.Value, condition.ValueSub)) return false;
    }
    return true;
}

bool StoryEndConditionHolds(const StoryAccount& account, const Table_PCStory& story, bool revealed) {
    switch (static_cast<DLG_END_TRIGGER_TYPE>(story.DgEndTriggerType)) {
        case DLG_END_TRIGGER_TYPE::DLG_REVEAL: return revealed;
        case DLG_END_TRIGGER_TYPE::STAGECLEAR: return account.HasClearedStage(story.DgEndTriggerValue);
        case DLG_END_TRIGGER_TYPE::GETPC: return account.HasCharacter(story.DgEndTriggerValue, 0);
        case DLG_END_TRIGGER_TYPE::GETITEM: return account.HasItem(story.DgEndTriggerValue);
        // A kind without a case here never ends its story, so a new end kind needs its own line
        // above.
        default: return false;
    }
}

}  // namespace corvane
