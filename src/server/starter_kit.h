// What a new account starts with, chosen from the game tables: the start package's characters, squads, money and
// items, a few gifts for the lodging, and the auto-battle research already done.
#pragma once

#include "server/turn.h"

namespace corvane {

// The step a new account starts at: the one that means the tutorial is over, since its dialogues are not written
// (the README's list of what the game does not do).
inline constexpr uint64_t kFirstTutorialStep = 2000;

// Fills the fresh account of the turn.
void FillStarterKit(const Turn& turn);

}  // namespace corvane
