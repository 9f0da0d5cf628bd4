// The pickers' lists of characters, filtered by what each one is busy with.
#include <algorithm>
#include <set>

#include "client/datastore/data_manager.h"
#include "client/tables/model/rows.h"
#include "client/workbench/model/spent_units.h"

namespace corvane {
namespace {

// The starter squad's own member: a marked character obtained first.
bool IsStarterSquadMember(const ClientPcInfo& pc) {
    // Both marks are needed: the table marks the kind of character, IsFirstGainPC the individual
    // copy. A later copy of the same character does not count.
    return pc.PCTable() && pc.PCTable()->IsStarterSquad == 1 && pc.IsFirstGainPC == 1;
}

// Takes the column as a member pointer, so one helper serves several table flags. A character
// without a table row reads as unflagged and therefore passes the filters that exclude by flag.
bool Flag(const ClientPcInfo& pc, int32_t Table_PC::*column) {
    return pc.PCTable() && pc.PCTable().get()->*column != 0;
}

}  // namespace

Records<ClientPcInfo> DataManager::GetAllNotStarterPcNotSquad() const {
    Records<ClientPcInfo> result;
    for (const Shared<ClientPcInfo>& pc : _myAllCharacter) {
        // GetSquadNumber returns -1 for a character in no squad. A character without a table row
        // is left out.
        if (pc->PCTable() && pc->PCTable()->IsStarterSquad == 0 && GetSquadNumber(pc->PCId) == -1) result.push_back(pc);
    }
    return result;
}

Records<ClientPcInfo> DataManager::GetAllPcNotExplorationContainStarterSquadNotCore() const {
    Records<ClientPcInfo> result;
    for (const Shared<ClientPcInfo>& pc : _myAllCharacter) {
        // A starter-squad member stays a candidate while it explores.
        if (IsExploration(pc->PCId) && !IsStarterSquadMember(*pc)) continue;
        // GetCorePc finds characters linked as someone else's core, which are tied to their
        // holder.
        if (Flag(*pc, &Table_PC::Enchant_Exclusive) || Flag(*pc, &Table_PC::Is_CoreUnit) || GetCorePc(pc->PCId))
            continue;
        result.push_back(pc);
    }
    return result;
}

Records<ClientPcInfo> DataManager::GetAllPcNotExplorationNotRecoveryNotSquadNotCoreNotStarterSquadNotHaveCoreNotMaster()
    const {
    // Without user info the master is 0, an id that stands for no character, so nobody is excluded
    // on that ground.
    const uint64_t master = _userInfo ? _userInfo->MasterPCID : 0;
    Records<ClientPcInfo> result;
    for (const Shared<ClientPcInfo>& pc : _myAllCharacter) {
        if (IsRecoveryIng(pc->PCId) || IsExploration(pc->PCId) || GetSquadNumber(pc->PCId) != -1) continue;
        if (Flag(*pc, &Table_PC::Enchant_Exclusive) || GetCorePc(pc->PCId) || IsStarterSquadMember(*pc)) continue;
        if (GetCorePcHave(pc->PCId) || pc->PCId == master) continue;
        result.push_back(pc);
    }
    return result;
}

// Lists squad members first, in squad and cell order, then the remaining characters with one entry
// per key. Characters whose key is in _dicStroyIngPcInfo are left out of both parts.
Records<ClientPcInfo> DataManager::GetPcWithOutPcStoryInSquad() const {
    const auto keyOf = [](const ClientPcInfo& pc) -> std::string_view {
        return pc.PCTable() ? std::string_view(pc.PCTable()->Key) : std::string_view(pc.Index);
    };
    Records<ClientPcInfo> result;
    for (const Shared<SquadInfo>& squad : _mySquadInfo) {
        for (const Shared<SquadSlotInfo>& cell : squad->SquadSlotList) {
            if (!cell || cell->PCId == 0) continue;
            const Shared<ClientPcInfo> pc = GetMyPCClient(cell->PCId);
            if (pc && !_dicStroyIngPcInfo.contains(keyOf(*pc))) result.push_back(pc);
        }
    }
    std::set<std::string_view> keys;
    for (const Shared<ClientPcInfo>& pc : result) keys.insert(keyOf(*pc));
    for (const Shared<ClientPcInfo>& pc : _myAllCharacter) {
        // insert(...).second is true only for a key not seen before. With A and B in squads and
        // the account holding A, a second A, C and a second C, the result is A, B, C.
        if (!_dicStroyIngPcInfo.contains(keyOf(*pc)) && keys.insert(keyOf(*pc)).second) result.push_back(pc);
    }
    return result;
}

Records<ClientPcInfo> DataManager::GetAllPcEnableRemoveList() const {
    const uint64_t master = _userInfo ? _userInfo->MasterPCID : 0;
    Records<ClientPcInfo> result;
    for (const Shared<ClientPcInfo>& pc : _myAllCharacter) {
        // Collects what the character is busy with and leaves the verdict to
        // SpentUnits::MayBeConsumed, so the rule itself is not repeated here.
        const UnitStanding standing{.lobbyCharacter = pc->PCId == master,
                                    .linkedAsCore = GetCorePc(pc->PCId) != nullptr,
                                    .holdsCore = GetCorePcHave(pc->PCId) != nullptr,
                                    .inSquad = GetSquadNumber(pc->PCId) != -1,
                                    .exploring = IsExploration(pc->PCId),
                                    .repairing = IsRecoveryIng(pc->PCId)};
        if (SpentUnits::MayBeConsumed(*pc, pc->PCTable().get(), standing)) result.push_back(pc);
    }
    return result;
}

bool DataManager::IsOverlapIsSquadPc(const ClientPcInfo& pc) const {
    if (GetSquadNumber(pc.PCId) == -1) return false;
    return std::any_of(_myAllCharacter.begin(), _myAllCharacter.end(), [&](const auto& other) {
        // The character itself is excluded by address, so pc must be the record held in
        // _myAllCharacter. A copy of it would be counted as its own double.
        return other.get() != &pc && other->Index == pc.Index && GetSquadNumber(other->PCId) != -1;
    });
}

}  // namespace corvane
