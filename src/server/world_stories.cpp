// Crew stories: the lists of the login chain, the granting of a story whose start conditions hold, the reading of
// its cutscene and its completion once its end condition holds. Each list keeps the order in which the account
// reached its stories, and a page starts after the story that the client names as the last it holds.
#include <algorithm>
#include <set>

#include "client/tables/model/rows.h"
#include "server/crew_stories.h"
#include "server/paging.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

template <class Entry, class Number>
std::vector<Entry> PageAfter(const std::vector<Entry>& list, const PageRequest& page, Number number) {
    auto start = list.begin();
    if (!page.first) {
        start = std::ranges::find_if(list, [&](const Entry& entry) { return number(entry) == page.after; });
        // A story the client holds but the list no longer has ends the pages.
        start = start == list.end() ? list.end() : std::next(start);
    }
    const auto left = static_cast<size_t>(list.end() - start);
    return std::vector<Entry>(start,
                              start + static_cast<std::ptrdiff_t>(std::min(left, static_cast<size_t>(page.size))));
}

Shared<Table_PCStory> KnownStory(const Turn& turn, int32_t storyNo) {
    Shared<Table_PCStory> story = turn.tables.GetTablePcStory(storyNo);
    Demand(story != nullptr, WorldError::NotFound, "no such story");
    return story;
}

// Every number once, in the order first named, each one a story of the tables.
std::vector<int32_t> DistinctStories(const Turn& turn, const std::vector<int32_t>& numbers) {
    std::vector<int32_t> distinct;
    std::set<int32_t> seen;
    for (const int32_t number : numbers) {
        KnownStory(turn, number);
        if (seen.insert(number).second) distinct.push_back(number);
    }
    return distinct;
}

}  // namespace

ResultOf<C2W_STORY_INGLIST> Answer(Turn& turn, const C2W_STORY_INGLIST& request) {
    StoryIngListResult reply;
    const PageRequest page = PageOf(request, static_cast<uint64_t>(std::max(0, request.LastStoryIndex)));
    for (const Shared<StoryInProgress>& story :
         PageAfter(turn.account.StoriesInProgress, page,
                   [](const Shared<StoryInProgress>& entry) { return static_cast<uint64_t>(entry->StoryNo); })) {
        reply.IngStoryIdxList.push_back(story->StoryNo);
        reply.ReadYNList.push_back(story->Read);
    }
    return reply;
}

ResultOf<C2W_STORY_SUCCESSLIST> Answer(Turn& turn, const C2W_STORY_SUCCESSLIST& request) {
    StorySuccessListResult reply;
    const PageRequest page = PageOf(request, static_cast<uint64_t>(std::max(0, request.LastStoryIndex)));
    reply.SuccessStoryIdxList =
        PageAfter(turn.account.StoriesCompleted, page, [](int32_t number) { return static_cast<uint64_t>(number); });
    return reply;
}

// Grants each story whose start conditions all hold, by the client's own rule. Stories granted or completed before
// come back as they are; the rest are left out of the reply.
ResultOf<C2W_STORY_GET> Answer(Turn& turn, const C2W_STORY_GET& request) {
    StoryGetResult reply;
    const StoredStoryAccount account(turn.account, turn.tables);
    for (const int32_t number : DistinctStories(turn, request.StoryIndexList)) {
        if (turn.account.HasCompletedStory(number) || turn.account.FindStoryInProgress(number)) {
            reply.StoryIdxList.push_back(number);
            continue;
        }
        if (!StoryStartConditionsHold(account, *KnownStory(turn, number))) continue;
        turn.account.StoriesInProgress.push_back(MakeShared<StoryInProgress>(StoryInProgress{.StoryNo = number}));
        reply.StoryIdxList.push_back(number);
    }
    return reply;
}

ResultOf<C2W_STORY_READ> Answer(Turn& turn, const C2W_STORY_READ& request) {
    const Shared<StoryInProgress> story = turn.account.FindStoryInProgress(request.ReadStoryIndex);
    Demand(story != nullptr, WorldError::NotFound, "the story is not in progress");
    story->Read = 1;
    return {};
}

// Completes each story in progress whose end condition holds; one that ends with its cutscene ends on the client's
// word. Stories completed before come back as they are.
ResultOf<C2W_STORY_COMPLETE> Answer(Turn& turn, const C2W_STORY_COMPLETE& request) {
    StoryCompleteResult reply;
    const StoredStoryAccount account(turn.account, turn.tables);
    for (const int32_t number : DistinctStories(turn, request.StoryIndexList)) {
        if (turn.account.HasCompletedStory(number)) {
            reply.StoryIdxList.push_back(number);
            continue;
        }
        if (!turn.account.FindStoryInProgress(number)) continue;
        if (!StoryEndConditionHolds(account, *KnownStory(turn, number), true)) continue;
        std::erase_if(turn.account.StoriesInProgress,
                      [&](const Shared<StoryInProgress>& story) { return story->StoryNo == number; });
        turn.account.StoriesCompleted.push_back(number);
        reply.StoryIdxList.push_back(number);
    }
    return reply;
}

}  // namespace corvane
