/*
 * Plain calculations without state, each settling its edge cases before the general formula.
 */
#include "client/character/model/details_rules.h"

#include <algorithm>

namespace corvane::character {

std::optional<uint64_t> StepSquadMember(const std::vector<uint64_t>& slots, uint64_t current, int direction) {
    // Without an occupied slot the loop below would never end, and an empty list would make it
    // divide by zero.
    if (std::ranges::none_of(slots, [](uint64_t pc) { return pc != 0; })) return std::nullopt;
    const int count = static_cast<int>(slots.size());
    const auto found = std::ranges::find(slots, current);
    // Both starting points lie just outside the list: with 4 slots, left goes from 4 to 3 and
    // right from -1 to 0.
    int position = found != slots.end() ? static_cast<int>(found - slots.begin()) : (direction < 0 ? count : -1);
    do {
        // C++ keeps the sign in a remainder, so the count is added to turn -1 into the last slot.
        position = ((position + direction) % count + count) % count;
    } while (slots[position] == 0);
    return slots[position];
}

int FavourStepText(uint32_t shownFavour) {
    if (shownFavour < 40) return 469;
    if (shownFavour < 70) return 470;
    if (shownFavour < 100) return 471;
    return 472;
}

float GaugeFill(double value, double need) {
    if (need <= 0) return 1.0f;
    return static_cast<float>(std::clamp(value / need, 0.0, 1.0));
}

}  // namespace corvane::character
