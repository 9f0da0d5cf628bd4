// The order in which a round's creatures act: the turn-order bar shows its entries by it and the battle server plays
// the round's acts by it, so that the one the bar shows first is the one that acts first.
#pragma once

namespace corvane {

// One act of a creature, as both sides know it.
struct TurnOrderKey {
    double turnValue = 0;  // the action points it acts with
    int kind = 0;          // character 1, monster 2, summon 3; 0 for an entry whose creature is unknown
    double turnSpeed = 0;  // of its ability row
    int column = 0;        // of its grid, from the front line
    int slot = 0;          // of its grid, 1 to 9
};

// Before (-1), after (1) or level with (0), by the first key that differs: more points first, then characters before
// monsters before summons, the faster first, the nearer the front first, the smaller slot first. An entry whose
// creature is unknown has no kind, column or slot: past the speed it goes after one that has them.
int CompareTurnOrder(const TurnOrderKey& a, const TurnOrderKey& b);

inline bool ActsBefore(const TurnOrderKey& a, const TurnOrderKey& b) {
    return CompareTurnOrder(a, b) < 0;
}

}  // namespace corvane
