// What a new account starts with, chosen from the game tables: the start package's characters, squads, money and
// items, a few gifts for the lodging, and the auto-battle research already done.
#pragma once

#include "server/turn.h"

namespace corvane {

// The step that means the tutorial is over.
inline constexpr uint64_t kTutorialDone = 2000;

// Fills the fresh account of the turn. A new pilot starts at the tutorial's first step with no stage cleared; with
// `tutorialDone` (for trying everything after it) the account starts past it, its three battles cleared.
void FillStarterKit(const Turn& turn, bool tutorialDone);

}  // namespace corvane
