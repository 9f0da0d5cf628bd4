// What repairing a character costs: the resources and time of a repair in a slot, the surcharge of finishing it at
// once, and the cost of speeding up one already under way. The repair dialogs show these figures and the world server
// charges them, from this one reckoning; the three multiply in different precisions, as the figures the player has
// always been shown do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

class GameTables;
struct Table_PC;

struct RepairInputs {
    int32_t missing = 0;                // MaxHP - HP
    std::array<int32_t, 3> perPoint{};  // metal, nutrient, power per missing point
    int32_t timePerPoint = 0;           // seconds per missing point
    float ratio = 0;                    // by grade, narrowed to single precision
    double dead = 1.0;                  // cost scale of a critically destroyed character
    double deadTime = 1.0;              // time scale of the same
    double lobby = 0;                   // the surcharge of finishing at once
    std::optional<float> discount;      // the repair-cost research, a share
};

struct RepairCost {
    std::array<int32_t, 3> need{};  // metal, nutrient, power
    int32_t seconds = 0;
};

// The state of the character being priced.
struct RepairSubject {
    int grade = 0;
    int32_t hp = 0;
    int32_t maxHp = 0;
    bool criticallyDestroyed = false;  // HP 0 and wrecked
};

namespace RepairCosts {

// The table figures for a character of that row; `discount` is the finished repair-cost research's share, if any.
RepairInputs InputsOf(const GameTables& tables, const Table_PC& row, const RepairSubject& subject,
                      std::optional<float> discount);
// A repair in a slot: the needs, discounted by research, and its time.
RepairCost Repair(const RepairInputs& in);
// Placing and finishing at once: the repair part (discounted) and the surcharge (not).
struct NonStop {
    std::array<int32_t, 3> recovery{}, fast{}, total{};
};
NonStop FinishAtOnce(const RepairInputs& in);
// Finishing a repair under way: no discount.
std::array<int32_t, 3> SpeedUp(const RepairInputs& in);

}  // namespace RepairCosts
}  // namespace corvane
