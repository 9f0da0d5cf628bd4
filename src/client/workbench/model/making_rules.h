// The limits of a making recipe, as the creators let the player set them and the world server accepts them. A unit
// recipe has five body positions: position 0 takes metal, positions 1 to 3 together take nutrient, position 4 takes
// power; each position has a least amount, and each resource a largest total. Special making is the same with every
// figure ten times larger. An equipment recipe is one amount of each resource, each 10 to 990.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace corvane::MakingRules {

inline constexpr int kPositions = 5;
using UnitAmounts = std::array<uint16_t, kPositions>;
// Metal, nutrient, power.
using Totals = std::array<int32_t, 3>;

enum class Resource : uint8_t { Metal, Nutrient, Power };

// The module counts that a special making may spend, in the order of the creator's selector.
inline constexpr std::array<int32_t, 4> kModuleAmounts{10, 20, 50, 100};

inline constexpr uint16_t kEquipLeast = 10;
inline constexpr uint16_t kEquipMost = 990;

// A making reads finished only once the server's time has passed its end, as the workbench's slots count it down
// and the server lists the slot.
constexpr bool IsFinished(uint64_t endTime, uint64_t now) {
    return endTime < now;
}

// The resource that a unit position draws on.
Resource ResourceOf(int position);
// The least amount of a position, and the largest total of a resource, in normal or special making.
uint16_t LeastOf(int position, bool special);
int32_t MostTotal(bool special);
UnitAmounts LeastAmounts(bool special);
// The three resource totals of a unit recipe.
Totals TotalsOf(const UnitAmounts& amounts);
// Whether every position has at least its least amount and no resource passes its largest total.
bool IsValid(const UnitAmounts& amounts, bool special);
bool IsValidModuleCount(int32_t count);

// A digit step of `delta` on one position, refused (nothing) when it would break a limit: the resource's largest
// total, the held stock of that resource on an increase, or the position's least amount.
std::optional<UnitAmounts> Step(const UnitAmounts& amounts, int position, int delta, bool special, const Totals& stock);
// What the maximum button sets a position to: as much as the cap and the stock allow beside the other positions of
// its resource; nothing when that is below the position's least amount or the other positions already pass the stock.
std::optional<uint16_t> Most(const UnitAmounts& amounts, int position, bool special, const Totals& stock);
// A recipe from elsewhere (another player's log) brought within the limits: each position at least its least amount,
// each resource within its largest total, taken off the last position of a resource first.
UnitAmounts Clamp(const std::array<int32_t, kPositions>& amounts, bool special);

// An equipment amount stepped by `delta`, refused above the held amount, above 990 or below 10.
std::optional<uint16_t> EquipStep(uint16_t amount, int delta, int64_t held);
// The equipment maximum: the smaller of 990 and the held amount.
uint16_t EquipMost(int64_t held);
bool IsValidEquip(int32_t metal, int32_t nutrient, int32_t power);
uint16_t EquipClamp(int32_t amount);

}  // namespace corvane::MakingRules
