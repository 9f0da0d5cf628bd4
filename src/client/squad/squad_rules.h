// The squad picker's own rules, apart from any screen: whether a pick would put two characters of one kind into a
// squad, which cell it fills, and whether it makes the picked character the leader.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/shared.h"

namespace corvane {

struct SquadInfo;

// The squad that the editor shows: the one numbered GameManager::CurrentSquadIndex, or none.
Shared<SquadInfo> CurrentSquad();

// The table key of an owned character, by its id; empty for one the account does not hold.
using KindOf = std::function<std::string(uint64_t)>;

// Picking `picked` into `current` (in place of `replaced`, 0 when a free cell is filled) would leave two of one kind
// in the current squad.
bool IsCurrentSquadDoubleMember(const SquadInfo& current, uint64_t picked, uint64_t replaced, const KindOf& kindOf);
// The picked character comes from `other`, another squad, which would take `replaced` in its place: two of a kind
// there.
bool IsOtherSquadDoubleMember(const SquadInfo& other, uint64_t picked, uint64_t replaced, const KindOf& kindOf);
// The cell to fill: the one chosen (255 for none chosen), else the first empty one, else -1.
int PickTargetSlot(const SquadInfo& current, uint8_t chosenSlot);
// A first member leads; so does one that takes the last place of a member beside the leader when it comes from
// another squad.
uint8_t PickLeaderFlag(const SquadInfo& current, int targetSlot, bool fromOtherSquad);

}  // namespace corvane
