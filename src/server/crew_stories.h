// The crew stories of an account as the local server decides them: the shared story rule over the stored account,
// and the stages that a story opens to the battle server.
#pragma once

#include <string_view>

#include "client/story/model/story_rules.h"
#include "client/tables/model/game_tables.h"
#include "server/account.h"

namespace corvane {

class StoredStoryAccount final : public StoryAccount {
public:
    StoredStoryAccount(const Account& account, const GameTables& tables) : _account(account), _tables(tables) {}

    bool IsStoryCompleted(int storyNo) const override;
    bool IsStoryInProgress(int storyNo) const override;
    // A condition holds when the account meets it, whatever the event.
    bool DlgStartTriggerCheck(const StoryStartCondition& condition, std::string_view triggerValue,
                              std::string_view triggerValueSub) const override;
    bool HasCharacter(std::string_view pcKey, int atLeastLevel) const override;
    bool HasItem(std::string_view itemKey) const override;
    int AccountLevel() const override;
    bool HasClearedStage(std::string_view stageKey) const override;
    bool HasCompletedStory(std::string_view storyKey) const override;
    std::optional<int64_t> BestFavour(std::string_view pcKey) const override;

private:
    const Account& _account;
    const GameTables& _tables;
};

// A crew story's stage (GAME_MODE PCSTORY) is open once a story that opens it has been read or completed; every
// other stage is not a story's to close.
bool IsStoryStageOpen(const Account& account, const GameTables& tables, std::string_view stageKey);

}  // namespace corvane
