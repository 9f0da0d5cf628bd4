// What a new account starts with, chosen from the game tables: the start package's characters, squads, money and
// items, a few gifts for the lodging, and the auto-battle research already done.
#pragma once

#include "server/turn.h"

namespace corvane {

// New accounts skip the scripted tutorial for now: they start at this step.
inline constexpr uint64_t kFirstTutorialStep = 2000;

// Fills the fresh account of the turn.
void FillStarterKit(const Turn& turn);

}  // namespace corvane
