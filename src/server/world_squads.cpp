// Squads: placing characters on the 3 by 3 grids and choosing leaders. Squads count from 1, cells from 0.
#include <algorithm>

#include "server/world_handlers.h"

namespace corvane {
namespace {

constexpr int kCells = 9;

SquadSlotInfo& Cell(SquadInfo& squad, uint8_t slot) {
    Demand(slot < squad.SquadSlotList.size(), WorldError::NotFound, "no such cell");
    return *squad.SquadSlotList[slot];
}

bool Holds(const SquadInfo& squad, uint64_t pcId) {
    return std::ranges::any_of(squad.SquadSlotList,
                               [&](const Shared<SquadSlotInfo>& cell) { return cell->PCId == pcId; });
}

// A squad that has members always has one of them as its leader: when the leader left, the first member leads.
void KeepLeader(SquadInfo& squad) {
    if (squad.LeaderPCID != 0 && Holds(squad, squad.LeaderPCID)) return;
    squad.LeaderPCID = 0;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == 0) continue;
        squad.LeaderPCID = cell->PCId;
        return;
    }
}

Shared<SquadInfo> SquadHolding(const Account& account, uint64_t pcId) {
    const auto found =
        std::ranges::find_if(account.Squads, [&](const Shared<SquadInfo>& squad) { return Holds(*squad, pcId); });
    return found == account.Squads.end() ? nullptr : *found;
}

bool IsAway(const Account& account, const SquadInfo& squad) {
    return std::ranges::any_of(account.Explorations, [&](const Shared<ExplorationInfo>& exploration) {
        return exploration->SquadIndex == squad.SquadIndex;
    });
}

// A squad takes one character of each kind: two members that share a table key are refused.
void DemandOneOfEachKind(const Turn& turn, const SquadInfo& squad) {
    std::vector<std::string> kinds;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == 0) continue;
        const std::string& kind = turn.Character(cell->PCId).Index;
        Demand(std::ranges::find(kinds, kind) == kinds.end(), WorldError::NotAllowed, "two of one kind in a squad");
        kinds.push_back(kind);
    }
}

}  // namespace

// A character stands in one cell of one squad at most. Within its squad it swaps with the one in the target cell;
// from another squad the two trade places, so that the one displaced takes the cell that the newcomer left; from no
// squad the one displaced leaves the grid. Placing a character on its own cell changes nothing and succeeds.
ResultOf<C2W_SET_PC_TO_SQUAD> Answer(Turn& turn, const C2W_SET_PC_TO_SQUAD& request) {
    Demand(request.TargetSlotNo < kCells, WorldError::Malformed, "the cell is out of range");
    turn.Character(request.TargetPCID);
    Demand(!IsLinkedCore(turn.account, request.TargetPCID), WorldError::NotAllowed, "a linked core joins no squad");
    SquadInfo& target = turn.Squad(request.TargetSquadIndex);
    SquadSlotInfo& cell = Cell(target, request.TargetSlotNo);
    const Shared<SquadInfo> left = SquadHolding(turn.account, request.TargetPCID);
    Demand(!IsAway(turn.account, target) && !(left && IsAway(turn.account, *left)), WorldError::NotAllowed,
           "the squad is away exploring");
    SetPcToSquadResult reply;
    reply.UpdateSquadInfo.push_back(turn.account.FindSquad(target.SquadIndex));
    const uint64_t displaced = cell.PCId;
    if (displaced != request.TargetPCID) {
        if (left) {
            for (const Shared<SquadSlotInfo>& other : left->SquadSlotList) {
                if (other->PCId == request.TargetPCID) other->PCId = displaced;
            }
        }
        cell.PCId = request.TargetPCID;
        if (left && left.get() != &target) {
            KeepLeader(*left);
            DemandOneOfEachKind(turn, *left);
            reply.UpdateSquadInfo.push_back(left);
        }
    }
    if (request.IsSetLeader != 0) target.LeaderPCID = request.TargetPCID;
    KeepLeader(target);
    DemandOneOfEachKind(turn, target);
    return reply;
}

// Taking out a character that is no longer there succeeds too, so that a repeated request does no harm.
ResultOf<C2W_UNSET_PC_TO_SQUAD> Answer(Turn& turn, const C2W_UNSET_PC_TO_SQUAD& request) {
    Demand(request.TargetSlotNo < kCells, WorldError::Malformed, "the cell is out of range");
    turn.Character(request.TargetPCID);
    SquadInfo& squad = turn.Squad(request.TargetSquadIndex);
    SquadSlotInfo& cell = Cell(squad, request.TargetSlotNo);
    Demand(!IsAway(turn.account, squad), WorldError::NotAllowed, "the squad is away exploring");
    // The reply names no leader, so a leader who leaves is not replaced: the client names the next leader before
    // it takes the old one out, and clears the leader when it does not.
    if (cell.PCId == request.TargetPCID) {
        cell.PCId = 0;
        if (squad.LeaderPCID == request.TargetPCID) squad.LeaderPCID = 0;
    }
    UnSetPcToSquadResult reply;
    reply.PCID = request.TargetPCID;
    reply.SquadIndex = request.TargetSquadIndex;
    reply.SlotNo = request.TargetSlotNo;
    return reply;
}

ResultOf<C2W_SET_LEADER> Answer(Turn& turn, const C2W_SET_LEADER& request) {
    SquadInfo& squad = turn.Squad(request.TargetSquadIndex);
    Demand(request.LeaderPCID != 0 && Holds(squad, request.LeaderPCID), WorldError::NotFound,
           "the leader is not in the squad");
    squad.LeaderPCID = request.LeaderPCID;
    SetLeaderResult reply;
    reply.TargetSquadIndex = request.TargetSquadIndex;
    reply.LeaderPCID = request.LeaderPCID;
    return reply;
}

}  // namespace corvane
