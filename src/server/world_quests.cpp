// The quest lists of the login chain, the lobby's list of what changed, and the claims of quest rewards. The counting
// itself is quest_book.cpp's.
#include <algorithm>

#include "client/tables/model/rows.h"
#include "server/paging.h"
#include "server/quest_book.h"
#include "server/rewards.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

constexpr uint8_t kComplete = static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE);
constexpr uint8_t kRewarded = static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE_REWARD);

bool IsType(const Table_Quest& row, QUEST_TYPE type) {
    return row.QuestType == static_cast<int32_t>(type);
}

// Pays the quest's reward row, its account experience too, into the bundle and marks it received; the reply tells
// the client so.
void Claim(const Turn& turn, KeptQuest& quest, const Table_Quest& row, QuestRewardResult& reply) {
    GrantReward(turn, *reply.RewardInfo, row.QuestReward);
    GrantAccountExp(turn, *reply.RewardInfo, row.QuestReward);
    quest.Status = kRewarded;
    reply.RewardQuestIdxList.push_back(quest.UID);
}

// The told state of the claimed quests follows the reply, once the reward's own gains have been counted.
void FinishClaims(const Turn& turn, QuestRewardResult& reply) {
    AdvanceQuests(turn);
    for (const Shared<KeptQuest>& quest : turn.account.Quests) {
        if (std::ranges::find(reply.RewardQuestIdxList, quest->UID) == reply.RewardQuestIdxList.end()) continue;
        if (quest->ToldLogin == turn.account.User->LoginCount) quest->ToldStatus = quest->Status;
    }
    turn.Settle(reply.RewardInfo);
}

}  // namespace

ResultOf<C2W_TIMEQUEST_LIST> Answer(Turn& turn, const C2W_TIMEQUEST_LIST& request) {
    Demand(request.QuestType <= static_cast<int>(QUEST_TYPE::MONTH), WorldError::Malformed, "not a time quest");
    QuestListResult reply;
    reply.QuestList =
        ListQuests(turn, [&](const KeptQuest&, const Table_Quest& row) { return row.QuestType == request.QuestType; });
    return reply;
}

// The achievements whose reward was received, a page at a time by UID.
ResultOf<C2W_ACHIEVEMENT_COMPLETE_LIST> Answer(Turn& turn, const C2W_ACHIEVEMENT_COMPLETE_LIST& request) {
    const PageRequest page = PageOf(request, request.LastQuestUID);
    AdvanceQuests(turn);
    Records<KeptQuest> received;
    for (const Shared<KeptQuest>& quest : turn.account.Quests) {
        const Shared<Table_Quest> row = turn.tables.GetTableQuest(quest->Key);
        if (row && IsType(*row, QUEST_TYPE::ACHIEVEMENT) && quest->Status == kRewarded) received.push_back(quest);
    }
    std::ranges::sort(received, {}, [](const Shared<KeptQuest>& quest) { return quest->UID; });
    received = TakePage(received, page, [](const Shared<KeptQuest>& quest) { return quest->UID; });
    QuestListResult reply;
    reply.QuestList = ListQuests(turn, [&](const KeptQuest& quest, const Table_Quest&) {
        return std::ranges::any_of(received, [&](const Shared<KeptQuest>& taken) { return taken->UID == quest.UID; });
    });
    return reply;
}

ResultOf<C2W_ACHIEVEMENT_ING_LIST> Answer(Turn& turn, const C2W_ACHIEVEMENT_ING_LIST&) {
    QuestListResult reply;
    reply.QuestList = ListQuests(turn, [](const KeptQuest& quest, const Table_Quest& row) {
        return IsType(row, QUEST_TYPE::ACHIEVEMENT) && quest.Status != kRewarded;
    });
    return reply;
}

ResultOf<C2W_RESEARCHQUEST_LIST> Answer(Turn& turn, const C2W_RESEARCHQUEST_LIST&) {
    QuestListResult reply;
    reply.QuestList =
        ListQuests(turn, [](const KeptQuest&, const Table_Quest& row) { return IsType(row, QUEST_TYPE::RESEARCH); });
    return reply;
}

// Once each: a change listed here is not listed again to this login, so that a completion is counted once.
ResultOf<C2W_QUEST_UPDATE> Answer(Turn& turn, const C2W_QUEST_UPDATE&) {
    QuestListResult reply;
    reply.QuestList = ListChangedQuests(turn);
    return reply;
}

ResultOf<C2W_QUEST_REWARD> Answer(Turn& turn, const C2W_QUEST_REWARD& request) {
    AdvanceQuests(turn);
    const auto found = std::ranges::find(turn.account.Quests, request.QuestUID,
                                         [](const Shared<KeptQuest>& quest) { return quest->UID; });
    Demand(found != turn.account.Quests.end(), WorldError::NotFound, "no such quest");
    const Shared<Table_Quest> row = turn.tables.GetTableQuest((*found)->Key);
    Demand(row != nullptr, WorldError::NotFound, "the quest has no row");
    Demand((*found)->Status == kComplete, WorldError::NotAllowed, "the quest is not complete");
    QuestRewardResult reply;
    Claim(turn, **found, *row, reply);
    FinishClaims(turn, reply);
    return reply;
}

ResultOf<C2W_QUEST_REWARD_ALL> Answer(Turn& turn, const C2W_QUEST_REWARD_ALL& request) {
    AdvanceQuests(turn);
    QuestRewardResult reply;
    const Records<KeptQuest> quests = turn.account.Quests;
    for (const Shared<KeptQuest>& quest : quests) {
        const Shared<Table_Quest> row = turn.tables.GetTableQuest(quest->Key);
        if (row && row->QuestType == request.QuestType && quest->Status == kComplete) {
            Claim(turn, *quest, *row, reply);
        }
    }
    Demand(!reply.RewardQuestIdxList.empty(), WorldError::NotAllowed, "no quest of the type is complete");
    FinishClaims(turn, reply);
    return reply;
}

}  // namespace corvane
