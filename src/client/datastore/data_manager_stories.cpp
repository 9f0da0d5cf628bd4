// Character stories: their state on the client, the triggers that start and complete them, and the stages they open.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/story/model/story_rules.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/replies.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

// Follows each character story from trigger to completion: a trigger sends a request, and the
// server's reply then changes the state held here. Stories in progress are kept as numbers with
// read flags in two lists that share their indexes, as rows by number, and as rows by character,
// so a change to one must reach the others. Finished stories stay in a list of numbers. Reading or
// completing a story can open a stage, and completing one can start further stories. The story
// scene waits for the read and complete replies, which send it back to the lodging.
constexpr std::string_view kLodgingScene = "Scene_Lodging";

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool OpensStage(const Table_PCStory& row) {
    // A table row names no stage either by leaving the field empty or by holding "0".
    return !row.DgStageOpen.empty() && row.DgStageOpen != "0";
}

}  // namespace

// Triggers

Records<Table_PCStory> DataManager::GetTablePcStoryTriggerType(DLG_START_TRIGGER_TYPE type, std::string_view value,
                                                               std::string_view valueSub) const {
    Records<Table_PCStory> selected;
    GetTablePcStoryTriggerType(selected, type, std::string(value), valueSub, *this);
    return selected;
}

bool DataManager::DlgStartTriggerCheck(const StoryStartCondition& condition, std::string_view triggerValue,
                                       std::string_view triggerValueSub) const {
    return DlgStartTriggerCheck(condition.Type, condition.Value, condition.ValueSub, triggerValue, triggerValueSub);
}

// The stories just started are passed on to the completion check because they enter _dicStoryIng
// only with the server's reply. Without them, an event that both starts and ends a story would not
// complete it.
void DataManager::RunStoryTriggers(DLG_START_TRIGGER_TYPE start, std::string_view value, DLG_END_TRIGGER_TYPE end) {
    const Records<Table_PCStory> started = GetTablePcStoryTriggerType(start, value, {});
    SendStoryGet(started);
    DlgCompleteCheck(end, value, started);
}

void DataManager::SendStoryGet(const Records<Table_PCStory>& sendList) {
    // Returning here also keeps an empty call from sending the waiting numbers again.
    if (sendList.empty()) return;
    // The list holds requests until HandlePacketStoryGet strikes them off: with 7 still waiting, a
    // call for 9 sends 7 and 9.
    for (const Shared<Table_PCStory>& row : sendList) _listStoryGetList.push_back(row->StoryNo);
    // Numbers still unanswered go again.
    SendWorld(C2W::C2W_STORY_GET, _listStoryGetList);
}

// Matches an event against the end trigger of each story; type and value must both be equal.
// Nothing is marked complete here, as that waits for HandlePacketStoryComplete.
void DataManager::DlgCompleteCheck(DLG_END_TRIGGER_TYPE type, std::string_view value,
                                   const Records<Table_PCStory>& listStory) {
    std::vector<int32_t> completed;
    const auto collect = [&](const Table_PCStory& row) {
        if (row.DgEndTriggerType == type && row.DgEndTriggerValue == value) completed.push_back(row.StoryNo);
    };
    for (const auto& [number, row] : _dicStoryIng) collect(*row);
    for (const Shared<Table_PCStory>& row : listStory) collect(*row);
    if (!completed.empty()) SendWorld(C2W::C2W_STORY_COMPLETE, completed);
}

// Asks whether the account already meets the end condition, where DlgCompleteCheck waits for an
// event. It is more than a query: each call that finds the condition met sends a completion
// request. Trigger types other than these three give false.
bool DataManager::IsDlgCompleteCheck(const Shared<Table_PCStory>& pcStory) {
    if (!pcStory) return false;
    bool met = false;
    switch (static_cast<DLG_END_TRIGGER_TYPE>(pcStory->DgEndTriggerType)) {
        case DLG_END_TRIGGER_TYPE::STAGECLEAR: met = GetStageClearInfo(pcStory->DgEndTriggerValue) != nullptr; break;
        case DLG_END_TRIGGER_TYPE::GETPC: met = GetMyPCClient(pcStory->DgEndTriggerValue) != nullptr; break;
        case DLG_END_TRIGGER_TYPE::GETITEM: met = GetItem(pcStory->DgEndTriggerValue) != nullptr; break;
        default: break;
    }
    if (met) SendWorld(C2W::C2W_STORY_COMPLETE, {pcStory->StoryNo});
    return met;
}

// Only KILLMONSTER compares the event's value with the table. PCGF_GAUGE holds whenever it is
// asked, and the other types are judged by the state of the account.
bool DataManager::DlgStartTriggerCheck(int32_t type, std::string_view tableValue, std::string_view tableValueSub,
                                       std::string_view value, std::string_view) const {
    switch (static_cast<DLG_START_TRIGGER_TYPE>(type)) {
        case DLG_START_TRIGGER_TYPE::KILLMONSTER: return tableValue == value;
        case DLG_START_TRIGGER_TYPE::PCGF_GAUGE: return true;
        default: return DlgStartTriggerCheckStep(type, tableValue, tableValueSub);
    }
}

bool DataManager::DlgStartTriggerCheckStep(int32_t type, std::string_view tableValue,
                                           std::string_view tableValueSub) const {
    // The store passes itself, so the rule is decided on what the account has now.
    return StoryStartConditionHolds(*this, type, tableValue, tableValueSub);
}

bool DataManager::HasCharacter(std::string_view pcKey, int atLeastLevel) const {
    return GetMyPCClient(pcKey, atLeastLevel) != nullptr;
}

bool DataManager::HasItem(std::string_view itemKey) const {
    return GetItem(itemKey) != nullptr;
}

int DataManager::AccountLevel() const {
    return GetUserLevel();
}

bool DataManager::HasClearedStage(std::string_view stageKey) const {
    return GetStageClearInfo(stageKey) != nullptr;
}

bool DataManager::HasCompletedStory(std::string_view storyKey) const {
    return GetSuccessStory(storyKey);
}

// An empty result means that no such character is owned, which differs from a favour of 0. Two
// copies with 3 and 8 give 8.
std::optional<int64_t> DataManager::BestFavour(std::string_view pcKey) const {
    std::optional<int64_t> best;
    for (const Shared<ClientPcInfo>& pc : GetMyPCClientIndexAll(pcKey)) {
        best = std::max(best.value_or(0), int64_t{pc->ViewFavorPoint()});
    }
    return best;
}

// Replies

void DataManager::OpenStoryStage(const Table_PCStory& row) {
    // May be called again for the same story, since a stage already open is left alone. The list
    // handlers rely on this when they go over earlier pages again.
    if (!OpensStage(row) || _dicStagePcStoryUnlock.contains(row.DgStageOpen)) return;
    _dicStagePcStoryUnlock.Add(row.DgStageOpen, GetTableChapterStage(row.DgStageOpen));
}

void DataManager::ListStoryUnderCharacter(const Shared<Table_PCStory>& row) {
    Records<Table_PCStory>& rows = _dicStroyIngPcInfo[row->DialogPCKeyString];
    // The check for duplicates is needed because HandlePacketStoryIngList passes every story in
    // progress again with each page.
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
}

// Adds one page to what is held, so it can run several times in a row.
void DataManager::HandlePacketStoryIngList(const W2C_STORY_INGLIST& reply) {
    const StoryIngListResult& result = *reply.result;
    for (int32_t number : result.IngStoryIdxList) {
        if (_dicStoryIng.contains(number)) continue;
        if (const Shared<Table_PCStory> row = GetTablePcStory(number)) _dicStoryIng.Add(number, row);
    }
    // Numbers without a table row are kept too. What matters is that _listStoryIng and
    // _listStoryRead grow by the same amount, since an index into one is used on the other.
    _listStoryIng.insert(_listStoryIng.end(), result.IngStoryIdxList.begin(), result.IngStoryIdxList.end());
    // One flag per number of this page: a short list is padded with unread, a long one cut.
    for (size_t i = 0; i < result.IngStoryIdxList.size(); ++i) {
        // Three numbers with the single flag 1 give 1, 0, 0.
        _listStoryRead.push_back(i < result.ReadYNList.size() ? result.ReadYNList[i] : 0);
    }
    for (size_t i = 0; i < _listStoryIng.size(); ++i) {
        if (_listStoryRead[i] != 1) continue;
        // Find can come back empty, as a number without a table row is in the list but not in the
        // dictionary.
        if (const Shared<Table_PCStory>* row = _dicStoryIng.Find(_listStoryIng[i])) OpenStoryStage(**row);
    }
    for (const auto& [number, row] : _dicStoryIng) ListStoryUnderCharacter(row);
}

void DataManager::HandlePacketStorySuccessList(const W2C_STORY_SUCCESSLIST& reply) {
    const std::vector<int32_t>& numbers = reply.result->SuccessStoryIdxList;
    _listSuccessStoryIdx.insert(_listSuccessStoryIdx.end(), numbers.begin(), numbers.end());
    for (int32_t number : _listSuccessStoryIdx) {
        if (const Shared<Table_PCStory> row = GetTablePcStory(number)) OpenStoryStage(*row);
    }
}

void DataManager::HandlePacketStoryGet(const W2C_STORY_GET& reply) {
    const std::vector<int32_t>& numbers = reply.result->StoryIdxList;
    for (int32_t number : numbers) {
        const auto asked = std::find(_listStoryGetList.begin(), _listStoryGetList.end(), number);
        // Strikes off one waiting request, so that SendStoryGet does not repeat it.
        if (asked != _listStoryGetList.end()) _listStoryGetList.erase(asked);
        // A story already in progress must not be added twice, or it would have a second read flag
        // and raise the alarm again.
        if (IsStoryIng(number)) continue;
        const Shared<Table_PCStory> row = GetTablePcStory(number);
        if (row && !_dicStoryIng.contains(number)) _dicStoryIng.Add(number, row);
        _listStoryRead.push_back(0);
        _listStoryIng.push_back(number);
        SetAlram(REDDOT::PC_STORY_NEW, true);
    }
    for (int32_t number : numbers) {
        if (const Shared<Table_PCStory> row = GetTablePcStory(number)) ListStoryUnderCharacter(row);
    }
}

void DataManager::ReturnFromStoryScene() {
    // The wait is released before the event goes out, so listeners no longer find the scene
    // waiting.
    _host.StorySceneReleased();
    _host.Broadcast(StoreEvent{.type = StoreEventType::SceneChange,
                               .sceneName = std::string(kLodgingScene),
                               .isHistory = true,
                               .isAsync = false});
}

void DataManager::HandlePacketStoryRead(const W2C_STORY_READ& reply) {
    if (reply.result->ErrorCode != 0) {
        // The story scene must not wait for ever behind its overlay; the story itself stays as it was.
        if (_host.StorySceneWaiting()) ReturnFromStoryScene();
        return;
    }
    // The story marked as read is the one the host has as current, not one named by the reply.
    // With none set, only the return to the lodging happens.
    if (const Shared<Table_PCStory>& current = _host.CurrentPCStory()) {
        const auto found = std::find(_listStoryIng.begin(), _listStoryIng.end(), current->StoryNo);
        if (found != _listStoryIng.end()) {
            _listStoryRead[found - _listStoryIng.begin()] = 1;
            // The stage that ends the story must be open now, not at the next login.
            OpenStoryStage(*current);
        }
    }
    ReturnFromStoryScene();
}

void DataManager::HandlePacketStoryComplete(const W2C_STORY_COMPLETE& reply) {
    if (reply.result->ErrorCode != 0) {
        if (_host.StorySceneWaiting()) ReturnFromStoryScene();
        return;
    }
    const std::vector<int32_t>& numbers = reply.result->StoryIdxList;
    // All numbers are entered before the loop, so a follow-up story whose condition asks for one
    // of them through HasCompletedStory finds it finished.
    _listSuccessStoryIdx.insert(_listSuccessStoryIdx.end(), numbers.begin(), numbers.end());
    Records<Table_PCStory> started;
    bool changeScene = false;
    for (int32_t number : numbers) {
        _dicStoryIng.erase(number);
        const Shared<Table_PCStory> row = GetTablePcStory(number);
        if (row) {
            // Only this story leaves its character's list; the others there are still in progress.
            if (Records<Table_PCStory>* rows = _dicStroyIngPcInfo.Find(row->DialogPCKeyString)) {
                std::erase(*rows, row);
                // An empty list has to go, because GetPcWithOutPcStory only looks for the
                // character's key.
                if (rows->empty()) _dicStroyIngPcInfo.erase(row->DialogPCKeyString);
            }
            // The finished number serves as the trigger value, as text: 12 becomes "12". Matches
            // from all numbers gather in one list.
            GetTablePcStoryTriggerType(started, DLG_START_TRIGGER_TYPE::STORYCLEAR, std::to_string(number), {}, *this);
            _host.StoryCompleteQueue().push_back(row);
            OpenStoryStage(*row);
        }
        if (_host.CurrentPCStory() && _host.CurrentPCStory()->StoryNo == number) _host.CurrentPCStory() = nullptr;
        const auto found = std::find(_listStoryIng.begin(), _listStoryIng.end(), number);
        if (found == _listStoryIng.end()) continue;
        // The index is taken before the erase, which makes the iterator invalid.
        const size_t index = static_cast<size_t>(found - _listStoryIng.begin());
        // A story completed while still unread asks for the change of scene; the flag must be
        // looked at before it is erased.
        if (_listStoryRead[index] == 0) changeScene = true;
        // Both lists lose the same index: numbers 5, 8, 9 with flags 1, 0, 1 become 5, 9 with 1, 1
        // when 8 completes. Erasing from one only would shift the flags of later stories.
        _listStoryIng.erase(found);
        _listStoryRead.erase(_listStoryRead.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // At most once, and never out of a running battle (an item or character gained there can complete a story).
    if (!_host.InBattleScene() && (changeScene || _host.StorySceneWaiting())) ReturnFromStoryScene();
    // Sent once for the whole reply; with no follow-up stories the call does nothing.
    SendStoryGet(started);
}

// Queries

bool DataManager::IsSuccessStory(int32_t storyNo) const {
    return Contains(_listSuccessStoryIdx, storyNo);
}

bool DataManager::IsStoryIng(int32_t storyNo) const {
    return Contains(_listStoryIng, storyNo);
}

// Covers stories in progress only, so a completed one gives false.
bool DataManager::IsPCStoryRead(int32_t storyNo) const {
    const auto found = std::find(_listStoryIng.begin(), _listStoryIng.end(), storyNo);
    return found != _listStoryIng.end() && _listStoryRead[found - _listStoryIng.begin()] != 0;
}

bool DataManager::GetSuccessStory(std::string_view storyKey) const {
    const Shared<Table_PCStory> row = TableManager()._Table_PCStory.Find(storyKey);
    // A row numbered 0 never counts as completed.
    return row && row->StoryNo != 0 && IsSuccessStory(row->StoryNo);
}

Shared<ClientPcInfo> DataManager::GetPcStoryBestFavor(std::string_view pcKey) const {
    Shared<ClientPcInfo> best;
    for (const Shared<ClientPcInfo>& pc : _myAllCharacter) {
        // The strict comparison keeps the first of several characters with equal favour.
        if (pc->Index == pcKey && (!best || pc->FavorPoint > best->FavorPoint)) best = pc;
    }
    return best;
}

Records<ClientPcInfo> DataManager::GetPcWithOutPcStory() const {
    Records<ClientPcInfo> result;
    for (const Shared<ClientPcInfo>& pc : GetAllPcWithoutOverLap()) {
        if (!_dicStroyIngPcInfo.contains(pc->Index)) result.push_back(pc);
    }
    return result;
}

// True with any story in progress, or once the last story of a category is done: in a category 1,
// 2, 3, finishing 3 counts and finishing 2 does not.
bool DataManager::IsPcStoryView() const {
    if (!_dicStoryIng.empty()) return true;
    return std::any_of(_listSuccessStoryIdx.begin(), _listSuccessStoryIdx.end(), [&](int32_t number) {
        const Records<Table_PCStory>& category = GetTablePcStoryList(number);
        return !category.empty() && category.back()->StoryNo == number;
    });
}

// Built from completed stories alone, whereas _dicStagePcStoryUnlock also takes stages opened by
// reading a story still in progress.
Records<Table_MapStage> DataManager::GetPcStroyMapStage() const {
    Records<Table_MapStage> stages;
    for (int32_t number : _listSuccessStoryIdx) {
        const Shared<Table_PCStory> row = GetTablePcStory(number);
        if (!row || !OpensStage(*row)) continue;
        if (Shared<Table_MapStage> stage = GetTableChapterStage(row->DgStageOpen)) stages.push_back(std::move(stage));
    }
    return stages;
}

}  // namespace corvane
