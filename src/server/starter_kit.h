// What a new account starts with, chosen from the game tables: the start package's characters, squads, money and
// items, a few gifts for the lodging, and the auto-battle research already done.
#pragma once

#include <cstdint>

#include "server/turn.h"

namespace corvane {

// The step that means the tutorial is over.
inline constexpr uint64_t kTutorialDone = 2000;

// A seasoned start, for tests and journeys that need what a new pilot has not earned yet: the ordinary start with the
// whole crew at one level (so that equipment and core slots are open), spare crew outside the decks (a second of the
// master character's kind and one kind the start lacks), two core release keys and one piece of every equipment the
// start does not give.
struct TestStart {
    uint8_t level = 30;
};

inline constexpr std::string_view kReleaseTicket = "Consumable_CoreKey";
inline constexpr uint32_t kTestStartReleaseTickets = 2;

// Fills the fresh account with the ordinary start past the tutorial, then seasons it as the test start says.
void FillTestStart(const Turn& turn, const TestStart& start);
// Fills the fresh account of the turn. A new pilot starts at the tutorial's first step with no stage cleared; with
// `tutorialDone` (for trying everything after it) the account starts past it, its three battles cleared.
void FillStarterKit(const Turn& turn, bool tutorialDone);

}  // namespace corvane
