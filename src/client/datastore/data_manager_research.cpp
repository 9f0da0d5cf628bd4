// The account's research records and what they unlock.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/lab/model/lab_rules.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

// The values of a record's Status that this code tells apart. Some tests ask for kFinished and
// others only for anything but kRunning, so a further status would not count the same everywhere.
constexpr uint8_t kRunning = 0;
constexpr uint8_t kFinished = 1;
// Finishing or updating the research with this key also lights the world map's dot, see
// MergeResearch.
constexpr std::string_view kWorldMapResearch = "Research_AI_Simulator_Lv1";

}  // namespace

void DataManager::HandlePakcetResearchList(const W2C_RESEARCH_LIST& reply) {
    _listResearchList.clear();
    for (const Shared<ResearchInfo>& record : reply.result->ResearchList) {
        // Null records are dropped here and in the begin handler, which is why the searches below
        // read each record without a check.
        if (record) _listResearchList.push_back(record);
    }
}

void DataManager::HandlePakcetResearchBegin(const W2C_RESEARCH_BEGIN& reply) {
    // The record goes in before the bundle is applied, so the refresh that the bundle broadcasts
    // already finds the new research.
    if (reply.result->NewInfo) _listResearchList.push_back(reply.result->NewInfo);
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
}

void DataManager::HandlePakcetResearchCancel(const W2C_RESEARCH_CANCEL& reply) {
    const auto found = std::find_if(_listResearchList.begin(), _listResearchList.end(),
                                    [&](const auto& record) { return record->UID == reply.result->UID; });
    // A UID that is not in the list changes nothing.
    if (found != _listResearchList.end()) _listResearchList.erase(found);
}

// Brings a listed record's progress into the stored one with the same UID and lights the dots. A
// record that the store does not hold is ignored, not added; new ones come in through the list and
// begin replies.
void DataManager::MergeResearch(const Shared<ResearchInfo>& listed) {
    if (!listed) return;
    const Shared<ResearchInfo> stored =
        FirstWhere(_listResearchList, [&](const auto& record) { return record->UID == listed->UID; });
    if (!stored) return;
    stored->Status = listed->Status;
    stored->StartTime = listed->StartTime;
    stored->EndTime = listed->EndTime;
    stored->EffectValue = listed->EffectValue;
    stored->ResultType = listed->ResultType;
    // The key is read from the stored record because it is not among the copied fields.
    if (stored->ResearchKeyString == kWorldMapResearch) SetAlram(REDDOT::WORLD_AI_SIMULATOR, true);
    SetAlram(REDDOT::RESEARCH_PROGRESS, true);
    // Has to follow the copy of Status: the unlock test searches the stored list, and a research
    // still marked as running there would not count towards what it unlocks. A key without a table
    // row is fine, since the check returns on null.
    CheckResearchAlram(GetTableResearch(stored->ResearchKeyString));
}

void DataManager::HandlePakcetResearchUpdate(const W2C_RESEARCH_UPDATE& reply) {
    for (const Shared<ResearchInfo>& listed : reply.result->UpdateResearchList) MergeResearch(listed);
    // Sent once after the whole list, so listeners do not see a half-merged state.
    Broadcast(StoreEventType::ResourceRefresh);
}

// Works in three steps: the finished record is stored, the bundle is applied, and only then are
// the dots lit. The bundle's refresh therefore already sees the new status.
void DataManager::HandlePakcetResearchUseItem(const W2C_RESEARCH_USEITEM& reply) {
    const Shared<ResearchInfo>& done = reply.result->SuccessInfo;
    const Shared<ResearchInfo> stored =
        done ? FirstWhere(_listResearchList, [&](const auto& record) { return record->UID == done->UID; }) : nullptr;
    if (stored) {
        stored->Status = done->Status;
        stored->StartTime = done->StartTime;
        stored->EndTime = done->EndTime;
        stored->EffectValue = done->EffectValue;
        stored->ResultType = done->ResultType;
    }
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    // Passing the stored record makes MergeResearch find that same record and copy its fields onto
    // themselves, so what remains of the call is the dots.
    if (stored) MergeResearch(stored);
}

// Returns the running record, or null, so it serves both as a test and as a lookup. With several
// running it gives the first in the list.
Shared<ResearchInfo> DataManager::IsResearchIng() const {
    return FirstWhere(_listResearchList, [](const auto& record) { return record->Status == kRunning; });
}

Shared<ResearchInfo> DataManager::IsResearchIng(std::string_view key) const {
    return FirstWhere(_listResearchList, [&](const auto& record) {
        return record->Status == kRunning && record->ResearchKeyString == key;
    });
}

Shared<ResearchInfo> DataManager::IsResearchIng(RESEARCH_CATEGORY category) const {
    return FirstWhere(_listResearchList, [&](const auto& record) {
        if (record->Status != kRunning) return false;
        // The category is kept in the table and not in the record, so a record whose key has no
        // row belongs to no category.
        const Shared<Table_Research> row = GetTableResearch(record->ResearchKeyString);
        return row && row->Research_Category == category;
    });
}

bool DataManager::IsResearchCompleteRobot(std::string_view needResearch) const {
    return FirstWhere(_listResearchList, [&](const auto& record) {
               return record->Status == kFinished && record->ResearchKeyString == needResearch;
           }) != nullptr;
}

// Takes the last match where the running lookups take the first. Begun researches are appended, so
// of two finished ones with values "5" and "10", begun in that order, the "10" applies.
Shared<ResearchInfo> DataManager::GetResourceSearchInfo(RESEARCH_RESULT result) const {
    return LastWhere(_listResearchList,
                     [&](const auto& record) { return record->Status == kFinished && record->ResultType == result; });
}

Shared<ResearchInfo> DataManager::GetResourceSearchInfo(std::string_view key) const {
    return LastWhere(_listResearchList, [&](const auto& record) {
        return record->Status == kFinished && record->ResearchKeyString == key;
    });
}

std::string DataManager::GetResourceSearchValue(RESEARCH_RESULT result) const {
    const Shared<ResearchInfo> record = GetResourceSearchInfo(result);
    // The text "0" stands for no finished research, so a caller can read a number from it without
    // a special case.
    return record ? record->EffectValue : "0";
}

// Hands LabRules a test for a single key and leaves it to combine the conditions. A key passes
// once a record for it is no longer running; a research that was never begun has no record and
// fails.
bool DataManager::IsResearchUnLock(const std::vector<std::string>& condition) const {
    return LabRules::IsUnlocked(condition, [&](std::string_view key) {
        return FirstWhere(_listResearchList, [&](const auto& record) {
                   return record->ResearchKeyString == key && record->Status != kRunning;
               }) != nullptr;
    });
}

bool DataManager::IsQuestCompleteResearch(const Shared<Table_Quest>& quest) const {
    if (!quest) return false;
    const Shared<ClientQuestInfo> stored = GetQuest(quest->Key);
    if (!stored) return false;
    // The target is signed and the count unsigned. Without the test for a negative, a target of -1
    // would turn into 4294967295 in the cast.
    const bool reached =
        quest->QuestCompleteValue >= 0 && stored->IngCount == static_cast<uint32_t>(quest->QuestCompleteValue);
    // Status 2 suffices whatever the count says.
    return reached || stored->Status == 2;
}

// Looks through the rows of the completed research's own category and lights dots for what can now
// be unlocked and for required quests that are done. It does not put a dot out.
void DataManager::CheckResearchAlram(const Shared<Table_Research>& complete) {
    if (!complete) return;
    for (const Shared<Table_Research>& row :
         GetTableResearch(static_cast<RESEARCH_CATEGORY>(complete->Research_Category))) {
        if (IsResearchUnLock(row->Unlock_Condition)) SetAlram(REDDOT::RESEARCH_UNLOCKABLE, true);
        for (const std::string& questKey : row->Research_ReqQuest) {
            // Empty quest keys are skipped, and a key without a quest row is caught by the null
            // test in IsQuestCompleteResearch.
            if (!questKey.empty() && IsQuestCompleteResearch(GetTableQuest(questKey))) {
                SetAlram(REDDOT::RESEARCH_QUEST_DONE, true);
            }
        }
    }
}

}  // namespace corvane
