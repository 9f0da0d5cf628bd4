/*
 * Compares two acts key by key, where a nonzero result ends the comparison and zero passes it on
 * to the next key.
 */
#include "client/battle/model/turn_order.h"

namespace corvane {

namespace {

template <class Value>
int GreaterFirst(Value a, Value b) {
    return a > b ? -1 : a < b ? 1 : 0;
}

template <class Value>
int SmallerFirst(Value a, Value b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

int CompareTurnOrder(const TurnOrderKey& a, const TurnOrderKey& b) {
    if (const int points = GreaterFirst(a.turnValue, b.turnValue)) return points;
    const bool bothKnown = a.kind != 0 && b.kind != 0;
    if (bothKnown) {
        if (const int kind = SmallerFirst(a.kind, b.kind)) return kind;
    }
    if (const int speed = GreaterFirst(a.turnSpeed, b.turnSpeed)) return speed;
    // Compares the flags, not the kinds: an unknown entry gives 1 against 0 and goes after, and
    // two unknown ones are level.
    if (!bothKnown) return SmallerFirst(a.kind == 0, b.kind == 0);
    if (const int column = SmallerFirst(a.column, b.column)) return column;
    return SmallerFirst(a.slot, b.slot);
}

}  // namespace corvane
