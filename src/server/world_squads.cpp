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

void Remove(SquadInfo& squad, uint64_t pcId) {
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == pcId) cell->PCId = 0;
    }
    if (squad.LeaderPCID == pcId) squad.LeaderPCID = 0;
}

// A squad whose leader left takes its first member as leader.
void KeepLeader(SquadInfo& squad) {
    if (squad.LeaderPCID != 0) return;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == 0) continue;
        squad.LeaderPCID = cell->PCId;
        return;
    }
}

}  // namespace

// A character stands in one cell of one squad at most. Placing it elsewhere in its squad swaps it with the one in
// the cell; placing it in another squad takes it out of its old one, and the one it displaces leaves the grid.
ResultOf<C2W_SET_PC_TO_SQUAD> Answer(Turn& turn, const C2W_SET_PC_TO_SQUAD& request) {
    Demand(request.TargetSlotNo < kCells, WorldError::Malformed, "the cell is out of range");
    turn.Character(request.TargetPCID);
    SquadInfo& target = turn.Squad(request.TargetSquadIndex);
    SquadSlotInfo& cell = Cell(target, request.TargetSlotNo);
    SetPcToSquadResult reply;
    reply.UpdateSquadInfo.push_back(turn.account.FindSquad(target.SquadIndex));
    const uint64_t displaced = cell.PCId;
    if (displaced != request.TargetPCID) {
        for (const Shared<SquadInfo>& squad : turn.account.Squads) {
            for (const Shared<SquadSlotInfo>& other : squad->SquadSlotList) {
                if (other->PCId != request.TargetPCID) continue;
                if (squad.get() == &target) {
                    other->PCId = displaced;
                } else {
                    Remove(*squad, request.TargetPCID);
                    KeepLeader(*squad);
                    reply.UpdateSquadInfo.push_back(squad);
                }
            }
        }
        if (!Holds(target, displaced) && target.LeaderPCID == displaced) target.LeaderPCID = 0;
        cell.PCId = request.TargetPCID;
    }
    if (request.IsSetLeader != 0) target.LeaderPCID = request.TargetPCID;
    KeepLeader(target);
    return reply;
}

// Taking out a character that is no longer there succeeds too, so that a repeated request does no harm.
ResultOf<C2W_UNSET_PC_TO_SQUAD> Answer(Turn& turn, const C2W_UNSET_PC_TO_SQUAD& request) {
    Demand(request.TargetSlotNo < kCells, WorldError::Malformed, "the cell is out of range");
    turn.Character(request.TargetPCID);
    SquadInfo& squad = turn.Squad(request.TargetSquadIndex);
    SquadSlotInfo& cell = Cell(squad, request.TargetSlotNo);
    // The reply names no leader, so a leader who leaves is not replaced: the client clears it too.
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
