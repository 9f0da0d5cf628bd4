/*
 * Answers the questions a squad change raises, by reading the slot lists and changing nothing. The
 * kind checks compare table keys obtained through the caller's lookup, and a slot with PCId 0
 * counts as empty throughout. PickTargetSlot yields the slot number that PickLeaderFlag accepts,
 * including its -1.
 */
#include "client/squad/squad_rules.h"

#include "client/app/game_manager.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/webapi/model/records.h"

namespace corvane {

Shared<SquadInfo> CurrentSquad() {
    return Common::Store().GetSquad(static_cast<uint8_t>(GameManager::Instance()->CurrentSquadIndex));
}

bool IsCurrentSquadDoubleMember(const SquadInfo& current, uint64_t picked, uint64_t replaced, const KindOf& kindOf) {
    const std::string kind = kindOf(picked);
    // A character that takes the place of one of its own kind leaves one of that kind.
    if (replaced != 0 && kindOf(replaced) == kind) return false;
    for (const Shared<SquadSlotInfo>& cell : current.SquadSlotList) {
        // The picked character's own cell is skipped, so moving it within the squad is no clash.
        // Picking a second A into a squad of A and B gives true, unless it replaces that first A.
        if (cell->PCId == 0 || cell->PCId == picked) continue;
        if (kindOf(cell->PCId) == kind) return true;
    }
    return false;
}

bool IsOtherSquadDoubleMember(const SquadInfo& other, uint64_t picked, uint64_t replaced, const KindOf& kindOf) {
    // With nobody going back in exchange, the other squad gains no member and cannot get a double.
    if (replaced == 0) return false;
    const std::string kind = kindOf(replaced);
    for (const Shared<SquadSlotInfo>& cell : other.SquadSlotList) {
        if (cell->PCId == 0 || cell->PCId == picked) continue;
        if (kindOf(cell->PCId) == kind) return true;
    }
    return false;
}

int PickTargetSlot(const SquadInfo& current, uint8_t chosenSlot) {
    // A chosen cell is returned unchecked, even when it is occupied or beyond the list.
    if (chosenSlot != 255) return chosenSlot;
    for (size_t cell = 0; cell < current.SquadSlotList.size(); ++cell) {
        if (current.SquadSlotList[cell]->PCId == 0) return static_cast<int>(cell);
    }
    return -1;
}

uint8_t PickLeaderFlag(const SquadInfo& current, int targetSlot, bool fromOtherSquad) {
    int members = 0;
    for (const Shared<SquadSlotInfo>& cell : current.SquadSlotList) members += cell->PCId != 0 ? 1 : 0;
    if (members == 0) return 1;
    if (!fromOtherSquad || targetSlot < 0 || static_cast<size_t>(targetSlot) >= current.SquadSlotList.size()) return 0;
    const uint64_t displaced = current.SquadSlotList[targetSlot]->PCId;
    if (displaced == 0) return 0;
    int others = 0;
    for (const Shared<SquadSlotInfo>& cell : current.SquadSlotList) {
        // Counts those who stay besides the leader. With leader 5 and member 9, displacing 9
        // leaves none and gives 1; with a further member 12 it gives 0.
        if (cell->PCId != 0 && cell->PCId != current.LeaderPCID && cell->PCId != displaced) ++others;
    }
    return others == 0 ? 1 : 0;
}

}  // namespace corvane
