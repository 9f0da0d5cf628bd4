// Stage clears, the endless-war record and explorations.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/net/model/battle_packets.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

// Merges the server's replies about stage clears, the endless war and explorations into the
// store's own records, and answers questions from those records. The reply handlers do the
// writing, while the queries scan the lists afresh on every call and keep no cache. Stage clears
// and explorations are both looked up by stage key. The state of an endless-war stage is not
// stored but worked out from the last result and the order of the table rows. Explorations also
// drive a phone notification and a leader's voice line through the host.
constexpr uint8_t kExplorationFinished = 1;
// Each squad has one exploration notification, under this number plus its squad number.
constexpr int32_t kExplorationNotification = 1000;

}  // namespace

// Stage clears

void DataManager::HandlePakcetStageClearList(const W2C_STAGECLEAR_LIST& reply) {
    // The reply is merged, not swapped in, so held records that it does not name stay.
    for (const Shared<StageClearInfo>& incoming : reply.result->Result) {
        if (!incoming) continue;
        const auto held = std::find_if(_StageClearInfo.begin(), _StageClearInfo.end(), [&](const auto& record) {
            return record->StageKeyString == incoming->StageKeyString;
        });
        // An unknown stage is appended. A known one is replaced only by a higher count: with 3
        // held, an incoming 3 or 2 changes nothing and a 4 puts a new object in the list. A
        // pointer taken earlier then still shows the old record.
        if (held == _StageClearInfo.end()) {
            _StageClearInfo.push_back(MakeShared<ClientStageClearInfo>(*incoming, *this));
        } else if ((*held)->ClearCount < incoming->ClearCount) {
            *held = MakeShared<ClientStageClearInfo>(*incoming, *this);
        }
    }
}

// Unlike the list handler, this writes into the held record without comparing counts, so whoever
// already holds that record sees the new values.
void DataManager::HandlerPacketStageClearUpdate(const S2C_STAGECLEAR_UPDATE& packet) {
    if (!packet.UpdateInfo) return;
    const StageClearInfo& update = *packet.UpdateInfo;
    if (const Shared<ClientStageClearInfo> held = GetStageClearInfo(update.StageKeyString)) {
        held->ClearCount = update.ClearCount;
        held->MissionInfoList = update.MissionInfoList;
    } else {
        _StageClearInfo.push_back(MakeShared<ClientStageClearInfo>(update, *this));
    }
    // The key is queued for a first clear and for a repeated one alike.
    _host.StageClearQueue().push_back(update.StageKeyString);
}

// Fills two separate objects. The current result is the reply's own, while BeforeEWClearInfo takes
// a copy of the stage key and wave, so later battle packets cannot alter it.
void DataManager::HandlerPakcetEternityStageClearInfo(const W2C_ETERNITY_STAGE_CLEAR_INFO& reply) {
    _EternityStageClearInfoResult = reply.result;
    if (!BeforeEWClearInfo) BeforeEWClearInfo = MakeShared<corvane::EternityStageClearInfoResult>();
    BeforeEWClearInfo->LastEternityStageKey = reply.result->LastEternityStageKey;
    BeforeEWClearInfo->LastEternityStageWave = reply.result->LastEternityStageWave;
}

// Overwrites the current result only; BeforeEWClearInfo keeps the key and wave of the last world
// reply, so the two can be compared after a battle.
void DataManager::HandlerPakcetEternityStageClearInfoBattle(const S2C_ETERNITY_STAGE_CLEAR_INFO& packet) {
    // The map opens only after the world record; a result before it has nothing to update.
    if (!_EternityStageClearInfoResult)
        _EternityStageClearInfoResult = MakeShared<corvane::EternityStageClearInfoResult>();
    _EternityStageClearInfoResult->LastEternityStageKey = packet.lastStageKey;
    _EternityStageClearInfoResult->LastEternityStageWave = packet.lastWave;
    _EternityStageClearInfoResult->IsClear = static_cast<uint8_t>(packet.isClear);
    IsEternityStageNewRecord = true;
}

// Gives null for a stage with no clear record, which callers such as HasClearedStage read as not
// cleared.
Shared<ClientStageClearInfo> DataManager::GetStageClearInfo(std::string_view stageKey) const {
    return FirstWhere(_StageClearInfo, [&](const auto& record) { return record->StageKeyString == stageKey; });
}

Records<ClientStageClearInfo> DataManager::GetStageClearInfo(GAME_MODE mode) const {
    Records<ClientStageClearInfo> records;
    for (const Shared<ClientStageClearInfo>& record : _StageClearInfo) {
        // Records without a table row are dropped here, and GetStageClearInfoOpenEvent depends on
        // that.
        if (record->TableMapStage && record->TableMapStage->GameModeType == mode) records.push_back(record);
    }
    return records;
}

Records<ClientStageClearInfo> DataManager::GetStageClearInfoOpenEvent(GAME_MODE mode) const {
    const std::string category = _host.MapChapterEventCategory();
    Records<ClientStageClearInfo> records;
    for (const Shared<ClientStageClearInfo>& record : GetStageClearInfo(mode)) {
        // TableMapStage is followed without a check because GetStageClearInfo(mode) returns only
        // records that have one.
        const Shared<Table_MapChapter> chapter = GetTableMapChapter(record->TableMapStage->ChapterIndex);
        if (chapter && chapter->Event_Category == category) records.push_back(record);
    }
    return records;
}

Records<ClientStageClearInfo> DataManager::GetChapterStageClearInfo(uint8_t chapterIndex) const {
    // The number is padded to two digits: chapter 3 looks for "Ch03" and chapter 12 for "Ch12",
    // anywhere in the stage key.
    const std::string tag = Format("Ch{0:00}", chapterIndex);
    Records<ClientStageClearInfo> records;
    for (const Shared<ClientStageClearInfo>& record : _StageClearInfo) {
        if (record->StageKeyString.find(tag) != std::string::npos) records.push_back(record);
    }
    return records;
}

bool DataManager::IsEWStageAllClear() const {
    const Records<Table_MapStageEW> ladder = GetTableEWStage();
    // The test for an empty ladder must come before back(), which needs at least one row.
    if (!_EternityStageClearInfoResult || ladder.empty()) return false;
    // Only the last row counts: its key must be the last stage recorded, and that stage must be
    // marked as cleared. Having merely reached it is not enough.
    return ladder.back()->Key == _EternityStageClearInfoResult->LastEternityStageKey &&
           _EternityStageClearInfoResult->IsClear == 1;
}

Shared<Table_MapStageEW> DataManager::GetTableEndlesswarStageChallengeCurrent() const {
    // Without a record the key is empty and cleared is false, so the table lookup chooses the
    // stage for an account that has no result.
    const std::string lastKey =
        _EternityStageClearInfoResult ? _EternityStageClearInfoResult->LastEternityStageKey : "";
    const bool cleared = _EternityStageClearInfoResult && _EternityStageClearInfoResult->IsClear == 1;
    return GetTableEWStageToChallenge(lastKey, cleared);
}

// Compares the row's place in the ladder with the stage now to be challenged. If that stage has
// StageIdxString "5", current is 4: positions 0 to 3 are Complete, 4 is Ing and 5 onwards are
// Lock. This holds only while the ladder's order follows StageIdxString.
WolrdEWState DataManager::GetEWStageState(const Shared<Table_MapStageEW>& stageEw) const {
    const Shared<Table_MapStageEW> challenge = GetTableEndlesswarStageChallengeCurrent();
    if (!challenge) return WolrdEWState::Lock;
    // StageIdxString counts from one and positions from zero. Text that is no number becomes 0,
    // then -1, and the stage is reported as Lock.
    const int current = TryParse<int>(challenge->StageIdxString).value_or(0) - 1;
    if (current < 0) return WolrdEWState::Lock;
    const Records<Table_MapStageEW> ladder = GetTableEWStage();
    // The search compares pointers, so the caller must pass a row object taken from the table; a
    // copy with the same key would come out as Lock.
    const auto found = std::find(ladder.begin(), ladder.end(), stageEw);
    if (found == ladder.end()) return WolrdEWState::Lock;
    const int position = static_cast<int>(found - ladder.begin());
    if (position < current) return WolrdEWState::Complete;
    if (position > current) return WolrdEWState::Lock;
    // The current stage turns Complete only once the whole ladder is cleared.
    return IsEWStageAllClear() ? WolrdEWState::Complete : WolrdEWState::Ing;
}

// Explorations

void DataManager::HandlePakcetExplorationEnter(const W2C_EXPLORATION_ENTER& reply) {
    const Shared<ExplorationInfo>& entered = reply.result->EnterInfo;
    if (!entered) return;
    _exPlorationInfo.push_back(entered);
    if (_host.ExplorationAlarm()) {
        const std::string text = _host.Text("630");
        // Squad 2 gets number 1002, which RemoveExploration can rebuild from the squad alone. The
        // delay is the full length of the exploration, from entry to end.
        _host.SetLocalNotification(kExplorationNotification + static_cast<int32_t>(entered->SquadIndex),
                                   static_cast<int32_t>(entered->EndTime - entered->EnterTime), text, text);
    }
    if (const Shared<ClientPcInfo> leader = GetSquadLeader(static_cast<uint8_t>(entered->SquadIndex))) {
        PlayVoice(*leader, VOICETYPE::EXPLORATIONSTART);
    }
}

void DataManager::HandlePakcetExplorationIngInfo(const W2C_EXPLORATION_INGINFO& reply) {
    for (const Shared<ExplorationInfo>& incoming : reply.result->ExplorationList) {
        if (!incoming) continue;
        // Looking up each entry as it comes means that a stage named twice in one reply updates
        // the record the first entry added.
        const Shared<ExplorationInfo> held = GetExplorationInfo(incoming->StageKeyString);
        if (!held) {
            _exPlorationInfo.push_back(incoming);
            continue;
        }
        // The fields are copied into the held object, so pointers given out by GetExplorationInfo
        // stay current.
        held->SquadIndex = incoming->SquadIndex;
        held->EnterTime = incoming->EnterTime;
        held->EndTime = incoming->EndTime;
        held->Status = incoming->Status;
    }
}

// Shared by reward and cancel. The record is found by stage, the notification by squad, and the
// notification is cancelled even when no record matched.
void DataManager::RemoveExploration(std::string_view stageKey, uint32_t squadIndex) {
    std::erase_if(_exPlorationInfo, [&](const auto& exploration) { return exploration->StageKeyString == stageKey; });
    _host.CancelLocalNotification(kExplorationNotification + static_cast<int32_t>(squadIndex));
}

void DataManager::HandlePakcetExplorationReward(const W2C_EXPLORATION_REWARD& reply) {
    const ExplorationRewardResult& result = *reply.result;
    UpdateGiveRewardInfo(result.RewardInfo, false);
    // The squad number comes from the reply, so the leader can still be found after the record is
    // gone.
    RemoveExploration(result.StageKeyString, result.SquadIndex);
    if (const Shared<ClientPcInfo> leader = GetSquadLeader(static_cast<uint8_t>(result.SquadIndex))) {
        PlayVoice(*leader, VOICETYPE::EXPLORATIONRETURN);
    }
}

void DataManager::HandlePakcetExplorationCancel(const W2C_EXPLORATION_CANCEL& reply) {
    RemoveExploration(reply.result->StageKeyString, reply.result->SquadIndex);
}

Shared<ExplorationInfo> DataManager::GetExplorationInfo(std::string_view stageKey) const {
    return FirstWhere(_exPlorationInfo,
                      [&](const auto& exploration) { return exploration->StageKeyString == stageKey; });
}

// Goes by the status the server last sent; GetExplorationFinishClientCheck covers those that have
// only run out of time.
Records<ExplorationInfo> DataManager::GetExplorationFinish() const {
    Records<ExplorationInfo> finished;
    for (const Shared<ExplorationInfo>& exploration : _exPlorationInfo) {
        if (exploration->Status == kExplorationFinished) finished.push_back(exploration);
    }
    return finished;
}

Records<ExplorationInfo> DataManager::GetExplorationFinishClientCheck() const {
    const uint64_t now = GetDBTimestamp();
    Records<ExplorationInfo> due;
    for (const Shared<ExplorationInfo>& exploration : _exPlorationInfo) {
        // An EndTime of 500 is due when now is 500, not at 499. Status 0 keeps out those already
        // finished, so no record is in both this list and that of GetExplorationFinish.
        if (exploration->Status == 0 && exploration->EndTime <= now) due.push_back(exploration);
    }
    return due;
}

// Looks through the present members of each exploring squad, so the answer follows later changes
// to the squad. A squad that is not found or an empty slot counts as no match.
bool DataManager::IsExploration(uint64_t pcid) const {
    return std::any_of(_exPlorationInfo.begin(), _exPlorationInfo.end(), [&](const auto& exploration) {
        const Shared<SquadInfo> squad = GetSquad(static_cast<uint8_t>(exploration->SquadIndex));
        return squad && std::any_of(squad->SquadSlotList.begin(), squad->SquadSlotList.end(),
                                    [&](const auto& cell) { return cell && cell->PCId == pcid; });
    });
}

bool DataManager::IsExplorationSquad(uint32_t squadIndex) const {
    return std::any_of(_exPlorationInfo.begin(), _exPlorationInfo.end(),
                       [&](const auto& exploration) { return exploration->SquadIndex == squadIndex; });
}

// Gives an empty string both when the squad is not exploring and when its stage has no table row.
std::string DataManager::GetExplortionStageName(uint32_t squadIndex) const {
    const auto found = std::find_if(_exPlorationInfo.begin(), _exPlorationInfo.end(),
                                    [&](const auto& exploration) { return exploration->SquadIndex == squadIndex; });
    if (found == _exPlorationInfo.end()) return {};
    const Shared<Table_MapStage> stage = GetTableChapterStage((*found)->StageKeyString);
    return stage ? stage->StageIdxString : std::string();
}

}  // namespace corvane
