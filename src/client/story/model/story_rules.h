// What a crew story's start and end conditions ask of an account. The client's store and the local server each
// answer these questions over their own copy of the account, and both decide a story by the same rule below.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

struct StoryStartCondition;
struct Table_PCStory;

class StoryAccount {
public:
    virtual ~StoryAccount() = default;
    virtual bool IsStoryCompleted(int storyNo) const = 0;
    virtual bool IsStoryInProgress(int storyNo) const = 0;
    // Whether one start condition of a story holds for the event that happened.
    virtual bool DlgStartTriggerCheck(const StoryStartCondition& condition, std::string_view triggerValue,
                                      std::string_view triggerValueSub) const = 0;

    // A character of that kind at the level or above (0: any level).
    virtual bool HasCharacter(std::string_view pcKey, int atLeastLevel) const = 0;
    virtual bool HasItem(std::string_view itemKey) const = 0;
    virtual int AccountLevel() const = 0;
    virtual bool HasClearedStage(std::string_view stageKey) const = 0;
    // The story of that Table_PCStory key is completed.
    virtual bool HasCompletedStory(std::string_view storyKey) const = 0;
    // The most favour, in whole points, that a character of that kind holds; none when none is aboard.
    virtual std::optional<int64_t> BestFavour(std::string_view pcKey) const = 0;
};

// One start condition (DLG_START_TRIGGER_TYPE with its value and sub value). Kinds that no account state answers
// (an upgrade, a monster beaten) hold.
bool StoryStartConditionHolds(const StoryAccount& account, int32_t type, std::string_view value,
                              std::string_view valueSub);
// All three of a story's start conditions; an empty slot holds.
bool StoryStartConditionsHold(const StoryAccount& account, const Table_PCStory& story);
// The story's end condition: a stage cleared, a character or an item aboard. A story that ends as its cutscene is
// revealed (DLG_REVEAL) ends on the client's word, `revealed`.
bool StoryEndConditionHolds(const StoryAccount& account, const Table_PCStory& story, bool revealed);

}  // namespace corvane
