// The eight squads as the server last described them, and who stands where.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

// Holds the squads, their cells and their leaders, and answers where a character stands. The squad
// list reply adds squads, and later replies change those already held, looked up by SquadIndex. A
// cell with PCId 0 is empty, and a LeaderPCID of 0 means no leader. Most questions about a
// character go through GetSquadByPc, which returns the first squad with a matching cell. Null
// cells are tolerated throughout, but squads are dereferenced unchecked because null ones are
// refused on entry.
bool Holds(const SquadInfo& squad, uint64_t pcid) {
    return std::any_of(squad.SquadSlotList.begin(), squad.SquadSlotList.end(),
                       [&](const auto& cell) { return cell && cell->PCId == pcid; });
}

}  // namespace

void DataManager::HandlePakcetSquadList(const W2C_SQUAD_LIST& reply) {
    // A squad already held keeps its leader and cells; only new numbers are added.
    for (const Shared<SquadInfo>& squad : reply.result->Result) {
        if (squad && !GetSquad(squad->SquadIndex)) _mySquadInfo.push_back(squad);
    }
}

void DataManager::HandlePakcetSetPcToSquad(const W2C_SET_PC_TO_SQUAD& reply) {
    // Comes before the error check, so a refused change also takes the overlay away.
    _host.HideWaitOverlay();
    if (reply.result->ErrorCode != 0) return;
    for (const Shared<SquadInfo>& listed : reply.result->UpdateSquadInfo) {
        if (!listed) continue;
        const Shared<SquadInfo> held = GetSquad(listed->SquadIndex);
        // A squad that is not held is skipped, since new squads enter through
        // HandlePakcetSquadList.
        if (!held) continue;
        held->LeaderPCID = listed->LeaderPCID;
        for (const Shared<SquadSlotInfo>& cell : listed->SquadSlotList) {
            // Compares with the old cells, so it must run before they are replaced below. If the
            // squad held 11 and 12 and the reply lists 11 and 13, only 13 speaks.
            if (!cell || cell->PCId == 0 || Holds(*held, cell->PCId)) continue;
            if (const Shared<ClientPcInfo> pc = GetMyPCClient(cell->PCId)) PlayVoice(*pc, VOICETYPE::SQUADENTER);
        }
        held->SquadSlotList = listed->SquadSlotList;
    }
}

void DataManager::HandlePakcetUnsetPcToSquad(const W2C_UNSET_PC_TO_SQUAD& reply) {
    const UnSetPcToSquadResult& result = *reply.result;
    RemoveSquadMember(result.PCID, static_cast<uint8_t>(result.SquadIndex), result.SlotNo);
}

void DataManager::HandlePacketSetLeader(const W2C_SET_LEADER& reply) {
    const Shared<SquadInfo> squad = GetSquad(static_cast<uint8_t>(reply.result->TargetSquadIndex));
    if (!squad) return;
    squad->LeaderPCID = reply.result->LeaderPCID;
    // A leader id that matches no held character is still stored, just without a voice.
    if (const Shared<ClientPcInfo> leader = GetMyPCClient(squad->LeaderPCID)) PlayVoice(*leader, VOICETYPE::LEADER);
}

void DataManager::PacketHandlerSetMasterPc(const W2C_SET_MASTER_PC& reply) {
    if (_userInfo) _userInfo->MasterPCID = reply.result->MasterPCID;
    _currentPresetIndex = reply.result->PresetIndex;
}

void DataManager::PacketHandleSetMasterSquad(const W2C_SET_MASTER_SQUAD& reply) {
    if (_userInfo) _userInfo->MasterSquadIndex = static_cast<int32_t>(reply.result->SquadIndex);
}

// Finds the member by id, not by slot number. A leader who leaves also gives up the lead, and
// GetSquadLeader then returns null until a new one is set.
void DataManager::RemoveSquadMember(uint64_t pcid, uint8_t squadIndex, uint8_t) {
    const Shared<SquadInfo> squad = GetSquad(squadIndex);
    if (!squad) return;
    // The cell stays, empty: the grid keeps its nine positions.
    const auto cell = std::find_if(squad->SquadSlotList.begin(), squad->SquadSlotList.end(),
                                   [&](const auto& slot) { return slot && slot->PCId == pcid; });
    if (cell != squad->SquadSlotList.end()) (*cell)->PCId = 0;
    if (squad->LeaderPCID == pcid) squad->LeaderPCID = 0;
}

Shared<SquadInfo> DataManager::GetMySquadInfo() const {
    return _mySquadInfo.empty() ? nullptr : _mySquadInfo.front();
}

Shared<SquadInfo> DataManager::GetSquad(uint8_t squadIndex) const {
    return FirstWhere(_mySquadInfo, [&](const auto& squad) { return squad->SquadIndex == squadIndex; });
}

// The id must not be 0, because that would match the first squad with an empty cell.
Shared<SquadInfo> DataManager::GetSquadByPc(uint64_t pcid) const {
    return FirstWhere(_mySquadInfo, [&](const auto& squad) { return Holds(*squad, pcid); });
}

Shared<SquadInfo> DataManager::GetCurrentSquad() const {
    return FirstWhere(_mySquadInfo, [&](const auto& squad) { return squad->SquadIndex == _host.CurrentSquadIndex(); });
}

// The numbers are positions in the held list, not SquadIndex values. Those out of range are
// skipped, so the result can be shorter than the request.
Records<SquadInfo> DataManager::GetSquadInfo(const std::vector<int32_t>& positions) const {
    Records<SquadInfo> squads;
    for (int32_t position : positions) {
        // The sign is tested first, because a negative number cast to size_t would turn into a
        // huge one.
        if (position >= 0 && static_cast<size_t>(position) < _mySquadInfo.size())
            squads.push_back(_mySquadInfo[position]);
    }
    return squads;
}

// Returns -1 when the character is in no squad, which callers use as the test for being free.
int32_t DataManager::GetSquadNumber(uint64_t pcid) const {
    const Shared<SquadInfo> squad = GetSquadByPc(pcid);
    return squad ? squad->SquadIndex : -1;
}

// Returns the zero-based position in the cell list. 0 is also the answer for a character in no
// squad, so use GetSquadNumber to tell the two apart.
uint8_t DataManager::GetSquadSlotNumber(uint64_t pcid) const {
    const Shared<SquadInfo> squad = GetSquadByPc(pcid);
    if (!squad) return 0;
    const auto cell = std::find_if(squad->SquadSlotList.begin(), squad->SquadSlotList.end(),
                                   [&](const auto& slot) { return slot && slot->PCId == pcid; });
    // The search cannot fail here, because GetSquadByPc returned this squad for holding the same
    // id.
    return static_cast<uint8_t>(cell - squad->SquadSlotList.begin());
}

// Collects the first matching cell of each squad, so a character found in two squads yields two
// cells. These are the live cells, not copies.
Records<SquadSlotInfo> DataManager::GetPcIdSquadSlotInfo(uint64_t pcid) const {
    Records<SquadSlotInfo> cells;
    for (const Shared<SquadInfo>& squad : _mySquadInfo) {
        const auto cell = std::find_if(squad->SquadSlotList.begin(), squad->SquadSlotList.end(),
                                       [&](const auto& slot) { return slot && slot->PCId == pcid; });
        if (cell != squad->SquadSlotList.end()) cells.push_back(*cell);
    }
    return cells;
}

bool DataManager::IsSquadContainPc(uint64_t pcid) const {
    return GetSquadByPc(pcid) != nullptr;
}

bool DataManager::IsCurrentSquadPc(uint64_t pcid) const {
    const Shared<SquadInfo> squad = GetCurrentSquad();
    return squad && Holds(*squad, pcid);
}

bool DataManager::IsMasterSquadOnlyOneMember(uint64_t pcid) const {
    if (!_userInfo || GetSquadNumber(pcid) != _userInfo->MasterSquadIndex) return false;
    const Shared<SquadInfo> master = GetSquad(static_cast<uint8_t>(_userInfo->MasterSquadIndex));
    if (!master) return false;
    const auto members = std::count_if(master->SquadSlotList.begin(), master->SquadSlotList.end(),
                                       [](const auto& cell) { return cell && cell->PCId != 0; });
    // The character is already known to stand in this squad, so a count below 2 means it is alone.
    return members < 2;
}

Shared<ClientPcInfo> DataManager::GetSquadLeader(uint8_t squadIndex) const {
    const Shared<SquadInfo> squad = GetSquad(squadIndex);
    // The leader id alone is not enough: the cells may have been replaced since, so the leader
    // must still occupy one.
    if (!squad || squad->LeaderPCID == 0 || !Holds(*squad, squad->LeaderPCID)) return nullptr;
    return GetMyPCClient(squad->LeaderPCID);
}

std::string DataManager::GetSquadLeaderSpriteName(uint8_t squadIndex) const {
    const Shared<ClientPcInfo> leader = GetSquadLeader(squadIndex);
    return leader && leader->CurrentSkin() ? leader->CurrentSkin()->PCInvenIconID : std::string();
}

// Picks the first occupied cell, whoever the leader is. An empty squad, an unknown character or a
// missing skin gives an empty name.
std::string DataManager::GetSquadLeaderSpriteNameTbar(uint8_t squadIndex) const {
    const Shared<SquadInfo> squad = GetSquad(squadIndex);
    if (!squad) return {};
    const auto first = std::find_if(squad->SquadSlotList.begin(), squad->SquadSlotList.end(),
                                    [](const auto& cell) { return cell && cell->PCId != 0; });
    if (first == squad->SquadSlotList.end()) return {};
    const Shared<ClientPcInfo> pc = GetMyPCClient((*first)->PCId);
    return pc && pc->CurrentSkin() ? pc->CurrentSkin()->PCTbarIconID : std::string();
}

}  // namespace corvane
