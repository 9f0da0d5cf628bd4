// How far a repair in a bay has come, as the bay's countdown and HP bar show it.
#pragma once

#include <cstdint>

namespace corvane::RepairBay {

// The share of the repair time passed at `now`: 0 before it began, full for a repair of no time.
float Progress(uint64_t now, uint64_t begun, uint64_t ends);
// The HP bar's fill: the character's HP before the repair, raised toward its whole by the progress.
float HpFill(int32_t hp, int32_t maxHp, float progress);
// Whether the repair is over: strictly after its end.
inline bool IsOver(uint64_t now, uint64_t ends) {
    return ends < now;
}

}  // namespace corvane::RepairBay
