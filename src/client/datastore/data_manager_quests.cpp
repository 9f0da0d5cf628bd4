// Quests and achievements, and the attendance calendars named by the last check.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

// Only quests in this state belong in _CompleteQuestList, the list IsReddotQuestCompelte reads.
// Rewarded quests leave that list but stay in _dicQuestInfo.
constexpr uint8_t kQuestComplete = 1;
constexpr uint8_t kQuestRewarded = 2;

}  // namespace

// A key already held is left untouched, even if the incoming quest has a newer count or status;
// changes to known quests go through HandlePakcetQuestUpdate. The map and the complete list share
// one ClientQuestInfo, so a status written through either is seen in both, but membership of the
// list has to be maintained separately.
void DataManager::QuestAdd(const Shared<QuestInfo>& quest) {
    if (!quest || _dicQuestInfo.contains(quest->QuestKeyString)) return;
    const Shared<ClientQuestInfo> stored = MakeShared<ClientQuestInfo>(*quest, *this);
    _dicQuestInfo.Add(stored->QuestKeyString, stored);
    if (stored->Status != kQuestComplete) return;
    _CompleteQuestList.push_back(stored);
    Broadcast(StoreEventType::NotiReddot);
}

void DataManager::QuestAdd(const Records<QuestInfo>& quests) {
    // The lists of the login chain raise no event, even for quests that are already complete.
    for (const Shared<QuestInfo>& quest : quests) {
        if (!quest || _dicQuestInfo.contains(quest->QuestKeyString)) continue;
        const Shared<ClientQuestInfo> stored = MakeShared<ClientQuestInfo>(*quest, *this);
        _dicQuestInfo.Add(stored->QuestKeyString, stored);
        if (stored->Status == kQuestComplete) _CompleteQuestList.push_back(stored);
    }
}

// Erases each entry with this UID and does nothing when there is none, so callers need not check
// first.
void DataManager::RemoveCompletedQuest(uint64_t uid) {
    std::erase_if(_CompleteQuestList, [&](const auto& quest) { return quest->UID == uid; });
}

void DataManager::QuestComplete(const std::vector<uint64_t>& uids) {
    // The map is keyed by QuestKeyString while the reply names quests by UID, hence the walk over
    // the whole map. Removing from the complete list inside the loop is fine, as that is a
    // different container from the one being walked.
    for (const auto& [key, quest] : _dicQuestInfo) {
        if (std::find(uids.begin(), uids.end(), quest->UID) == uids.end()) continue;
        quest->Status = kQuestRewarded;
        RemoveCompletedQuest(quest->UID);
    }
}

void DataManager::HandlePakcetQuestUpdate(const W2C_QUEST_UPDATE& reply) {
    for (const Shared<QuestInfo>& listed : reply.result->QuestList) {
        if (!listed) continue;
        Shared<ClientQuestInfo>* stored = _dicQuestInfo.Find(listed->QuestKeyString);
        if (!stored) {
            // A quest not held yet goes through QuestAdd, which stores it and raises the event
            // itself if it is already complete.
            QuestAdd(listed);
            continue;
        }
        ClientQuestInfo& quest = **stored;
        // Only progress and status are taken over; the other fields keep the values from when the
        // quest was first added.
        quest.IngCount = listed->IngCount;
        quest.Status = listed->Status;
        if (quest.Status == kQuestComplete) {
            _CompleteQuestList.push_back(*stored);
            Broadcast(StoreEventType::NotiReddot);
        } else {
            // Nothing is left to claim once the quest is no longer complete.
            RemoveCompletedQuest(quest.UID);
        }
    }
}

void DataManager::HandlePakcetTimeQuestList(const W2C_TIMEQUEST_LIST& reply) {
    QuestAdd(reply.result->QuestList);
}
void DataManager::HandlePakcetResearchQuestList(const W2C_RESEARCHQUEST_LIST& reply) {
    QuestAdd(reply.result->QuestList);
}
void DataManager::HandlePakcetAchievementCompleteList(const W2C_ACHIEVEMENT_COMPLETE_LIST& reply) {
    QuestAdd(reply.result->QuestList);
}
void DataManager::HandlePakcetAchievementIngList(const W2C_ACHIEVEMENT_ING_LIST& reply) {
    QuestAdd(reply.result->QuestList);
}

// New quests are added before the rewarded ones are marked. A quest named in both lists is then
// found by QuestComplete and ends as rewarded; in the reverse order it would be missed and could
// stay in the complete list.
void DataManager::ApplyQuestReward(const QuestRewardResult& reply) {
    UpdateGiveRewardInfo(reply.RewardInfo, false);
    QuestAdd(reply.NewQuestList);
    QuestComplete(reply.RewardQuestIdxList);
}

void DataManager::HandlePakcetQuestReward(const W2C_QUEST_REWARD& reply) {
    ApplyQuestReward(*reply.result);
}
void DataManager::HandlePakcetQuestRewardAll(const W2C_QUEST_REWARD_ALL& reply) {
    ApplyQuestReward(*reply.result);
}

void DataManager::HandlerPakcetQuestUPdateNtf(const S2C_QUEST_UPDATE_NTF& packet) {
    if (!packet.UpdateQuestInfo) return;
    Shared<ClientQuestInfo>* stored = _dicQuestInfo.Find(packet.UpdateQuestInfo->QuestKeyString);
    // Unlike HandlePakcetQuestUpdate, a notice for a quest that is not held is dropped and adds
    // nothing.
    if (!stored) return;
    (*stored)->IngCount = packet.UpdateQuestInfo->IngCount;
    (*stored)->Status = packet.UpdateQuestInfo->Status;
}

Records<ClientQuestInfo> DataManager::GetQuest(QUEST_TYPE type) const {
    Records<ClientQuestInfo> quests;
    for (const auto& [key, quest] : _dicQuestInfo) {
        if (quest->QuestType == type) quests.push_back(quest);
    }
    return quests;
}

Shared<ClientQuestInfo> DataManager::GetQuest(std::string_view key) const {
    return _dicQuestInfo.GetOr(key);
}

Records<ClientQuestInfo> DataManager::GetAllQuest() const {
    return _dicQuestInfo.Values();
}

bool DataManager::IsReddotQuestCompelte(QUEST_TYPE type) const {
    return std::any_of(_CompleteQuestList.begin(), _CompleteQuestList.end(),
                       [&](const auto& quest) { return quest->QuestType == type; });
}

// Attendance

void DataManager::PacketHandlerAttendanceCheck(const W2C_ATTENDANCE_CHECK& reply) {
    // Cleared before the error test, so a failed check leaves no calendar types from an earlier
    // one. That works because this handler is registered to see failures too.
    AttendanceType.clear();
    if (reply.result->ErrorCode != 0) return;
    Records<AttendanceInfo>& calendars = reply.result->RewardList;
    // Nulls have to go before the sort, whose comparison dereferences both sides. The list is a
    // reference into the reply, so whoever reads the same reply afterwards finds it pruned and
    // sorted as well. Types 3, null, 1, 1 end as 1, 1, 3, with the two calendars of type 1 in the
    // order they were sent.
    std::erase(calendars, nullptr);
    std::stable_sort(calendars.begin(), calendars.end(),
                     [](const auto& a, const auto& b) { return a->Type < b->Type; });
    for (const Shared<AttendanceInfo>& calendar : calendars) AttendanceType.push_back(calendar->Type);
    // Any calendar that counted the day brings the bundle, event calendars included.
    const bool counted = std::any_of(calendars.begin(), calendars.end(),
                                     [](const auto& calendar) { return calendar->RewardDayCount != 0; });
    if (counted) UpdateGiveRewardInfo(reply.result->RewardInfo, false);
}

}  // namespace corvane
