/*
 * Checks and adjusts recipe amounts against fixed limits. The unit functions take their limits
 * from LeastOf and MostTotal, which apply the special scale, and group positions into resources
 * through TotalsOf. Step, Most and EquipStep refuse with an empty result, while Clamp and
 * EquipClamp move the amounts within bounds instead. Inputs are left unchanged, so a caller must
 * store what it gets back.
 */
#include "client/workbench/model/making_rules.h"

#include <algorithm>

namespace corvane::MakingRules {
namespace {

// Indexed by position. The three nutrient positions add up to 90, so each resource has the same
// least total.
constexpr UnitAmounts kNormalLeast{90, 30, 30, 30, 90};
constexpr int32_t kNormalMost = 990;
constexpr int kSpecialScale = 10;

int32_t GroupTotal(const UnitAmounts& amounts, Resource resource) {
    // The enumerator is the index, so Resource must keep the order of Totals.
    return TotalsOf(amounts)[static_cast<size_t>(resource)];
}

}  // namespace

Resource ResourceOf(int position) {
    if (position <= 0) return Resource::Metal;
    if (position >= kPositions - 1) return Resource::Power;
    return Resource::Nutrient;
}

uint16_t LeastOf(int position, bool special) {
    // at() throws for a position outside 0 to 4, whereas ResourceOf folds such a position into
    // metal or power; Step and Most therefore check the range first.
    const uint16_t least = kNormalLeast.at(static_cast<size_t>(position));
    return static_cast<uint16_t>(special ? least * kSpecialScale : least);
}

int32_t MostTotal(bool special) {
    return special ? kNormalMost * kSpecialScale : kNormalMost;
}

UnitAmounts LeastAmounts(bool special) {
    UnitAmounts least{};
    for (int p = 0; p < kPositions; ++p) least[static_cast<size_t>(p)] = LeastOf(p, special);
    return least;
}

Totals TotalsOf(const UnitAmounts& amounts) {
    return {amounts[0], amounts[1] + amounts[2] + amounts[3], amounts[4]};
}

bool IsValid(const UnitAmounts& amounts, bool special) {
    for (int p = 0; p < kPositions; ++p) {
        if (amounts[static_cast<size_t>(p)] < LeastOf(p, special)) return false;
    }
    const Totals totals = TotalsOf(amounts);
    return std::ranges::all_of(totals, [&](int32_t total) { return total <= MostTotal(special); });
}

bool IsValidModuleCount(int32_t count) {
    return std::ranges::find(kModuleAmounts, count) != kModuleAmounts.end();
}

std::optional<UnitAmounts> Step(const UnitAmounts& amounts, int position, int delta, bool special,
                                const Totals& stock) {
    if (position < 0 || position >= kPositions) return std::nullopt;
    const Resource resource = ResourceOf(position);
    // Only one position changes, so the group's total moves by the same delta.
    const int32_t newTotal = GroupTotal(amounts, resource) + delta;
    if (newTotal > MostTotal(special)) return std::nullopt;
    // Stock limits increases only: with 200 metal set and 150 held, a step of -10 is still
    // accepted, but +10 is not.
    if (delta > 0 && newTotal >= 0 && stock[static_cast<size_t>(resource)] < newTotal) return std::nullopt;
    const auto p = static_cast<size_t>(position);
    // The sum is an int, so 90 - 100 shows as -10 and is refused here, before the cast to uint16_t
    // could wrap it.
    if (amounts[p] + delta < LeastOf(position, special)) return std::nullopt;
    UnitAmounts next = amounts;
    next[p] = static_cast<uint16_t>(amounts[p] + delta);
    return next;
}

std::optional<uint16_t> Most(const UnitAmounts& amounts, int position, bool special, const Totals& stock) {
    if (position < 0 || position >= kPositions) return std::nullopt;
    const Resource resource = ResourceOf(position);
    const int32_t held = stock[static_cast<size_t>(resource)];
    const auto p = static_cast<size_t>(position);
    const int32_t others = GroupTotal(amounts, resource) - amounts[p];
    if (held < others) return std::nullopt;
    // With nutrient at 100, 200 and 30, the others beside position 1 make 230; 600 held gives
    // min(760, 370) = 370. With 250 held only 20 would remain, below the least of 30, so the
    // result is nothing.
    const int32_t value = std::min(MostTotal(special) - others, held - others);
    if (value < LeastOf(position, special)) return std::nullopt;
    return static_cast<uint16_t>(value);
}

UnitAmounts Clamp(const std::array<int32_t, kPositions>& amounts, bool special) {
    UnitAmounts clamped{};
    for (int p = 0; p < kPositions; ++p) {
        const auto i = static_cast<size_t>(p);
        // Clamping in 32 bits comes before the narrowing cast, so negative or huge input cannot
        // wrap. For metal and power, with one position each, this already settles the total.
        clamped[i] = static_cast<uint16_t>(std::clamp<int32_t>(amounts[i], LeastOf(p, special), MostTotal(special)));
    }
    // The nutrient positions share one total: what passes it comes off the last ones, down to their least amounts.
    int32_t excess = TotalsOf(clamped)[static_cast<size_t>(Resource::Nutrient)] - MostTotal(special);
    // In normal making, 900, 300 and 200 exceed 990 by 410: position 3 gives up 170 and drops to
    // 30, then position 2 gives up 240 and drops to 60. The least amounts add up to far less than
    // the cap, so the excess is always used up.
    for (int p = kPositions - 2; p >= 1 && excess > 0; --p) {
        const auto i = static_cast<size_t>(p);
        const int32_t spare = clamped[i] - LeastOf(p, special);
        const int32_t cut = std::min(spare, excess);
        clamped[i] = static_cast<uint16_t>(clamped[i] - cut);
        excess -= cut;
    }
    return clamped;
}

std::optional<uint16_t> EquipStep(uint16_t amount, int delta, int64_t held) {
    const int32_t next = amount + delta;
    // As in Step, the held amount does not block a decrease.
    if (delta > 0 && next > held) return std::nullopt;
    if (next > kEquipMost || next < kEquipLeast) return std::nullopt;
    return static_cast<uint16_t>(next);
}

uint16_t EquipMost(int64_t held) {
    // Clamped in 64 bits before narrowing, so 70000 held gives 990 rather than a wrapped value; a
    // negative amount gives 0.
    return static_cast<uint16_t>(std::clamp<int64_t>(held, 0, kEquipMost));
}

bool IsValidEquip(int32_t metal, int32_t nutrient, int32_t power) {
    const auto within = [](int32_t amount) { return amount >= kEquipLeast && amount <= kEquipMost; };
    return within(metal) && within(nutrient) && within(power);
}

uint16_t EquipClamp(int32_t amount) {
    return static_cast<uint16_t>(std::clamp<int32_t>(amount, kEquipLeast, kEquipMost));
}

}  // namespace corvane::MakingRules
