/*
 * Answers questions about one account by walking its record lists from the front, and keeps its
 * collection of character kinds free of duplicates. The finders return the first match or nullptr,
 * so callers must test the result before using it.
 */
#include "server/account.h"

#include <algorithm>

#include "platform/base/numbers.h"

namespace corvane {

Shared<PCInfo> Account::FindCharacter(uint64_t pcId) const {
    const auto found = std::ranges::find_if(Characters, [&](const Shared<PCInfo>& pc) { return pc->PCId == pcId; });
    return found == Characters.end() ? nullptr : *found;
}

Shared<SquadInfo> Account::FindSquad(uint32_t squadIndex) const {
    const auto found =
        std::ranges::find_if(Squads, [&](const Shared<SquadInfo>& squad) { return squad->SquadIndex == squadIndex; });
    return found == Squads.end() ? nullptr : *found;
}

// Compares ids alone: a pcId of 0 counts as present as soon as one slot holds 0.
bool Account::IsInSquad(uint64_t pcId) const {
    return std::ranges::any_of(Squads, [&](const Shared<SquadInfo>& squad) {
        return std::ranges::any_of(squad->SquadSlotList,
                                   [&](const Shared<SquadSlotInfo>& cell) { return cell->PCId == pcId; });
    });
}

bool Account::IsRepairing(uint64_t pcId) const {
    return std::ranges::any_of(RepairSlots, [&](const Shared<PCRestoreSlotInfo>& slot) { return slot->PCID == pcId; });
}

std::optional<float> Account::FinishedResearchShare(RESEARCH_RESULT result) const {
    std::optional<float> share;
    for (const Shared<ResearchInfo>& research : Research) {
        // The loop runs on after a match, so the last one in list order wins and shares are not
        // added up: "0.1" followed by "0.2" gives 0.2. A value that cannot be parsed gives 0,
        // which differs from the empty result for no finished research.
        if (research->Status != 0 && research->ResultType == static_cast<uint8_t>(result))
            share = TryParse<float>(research->EffectValue).value_or(0.0f);
    }
    return share;
}

Shared<ItemInfo> Account::FindStack(std::string_view itemKey) const {
    const auto found =
        std::ranges::find_if(Items, [&](const Shared<ItemInfo>& item) { return item->ItemKeyString == itemKey; });
    return found == Items.end() ? nullptr : *found;
}

void Account::NoteCollected(std::string_view pcKey) {
    if (pcKey.empty() || std::ranges::find(Collection, pcKey) != Collection.end()) return;
    // New kinds go only to the end, since an entry's place in the list is its UID.
    Collection.emplace_back(pcKey);
}

void Account::CollectHeld() {
    // Running this again adds nothing, because NoteCollected skips the kinds already entered.
    for (const Shared<PCInfo>& pc : Characters) NoteCollected(pc->Index);
}

Shared<StoryInProgress> Account::FindStoryInProgress(int32_t storyNo) const {
    const auto found = std::ranges::find_if(
        StoriesInProgress, [&](const Shared<StoryInProgress>& story) { return story->StoryNo == storyNo; });
    return found == StoriesInProgress.end() ? nullptr : *found;
}

// A story still in progress is not counted here; FindStoryInProgress looks in the other list.
bool Account::HasCompletedStory(int32_t storyNo) const {
    return std::ranges::find(StoriesCompleted, storyNo) != StoriesCompleted.end();
}

}  // namespace corvane
