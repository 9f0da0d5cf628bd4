/*
 * Turns repair times and HP into fractions for display, with HpFill taking a progress such as
 * Progress returns.
 */
#include "client/workbench/model/repair_bay.h"

#include <algorithm>

namespace corvane::RepairBay {

float Progress(uint64_t now, uint64_t begun, uint64_t ends) {
    if (ends <= begun) return 1.0f;
    if (now <= begun) return 0.0f;
    // The checks above keep both unsigned differences from wrapping.
    const float passed = static_cast<float>(static_cast<double>(now - begun));
    const float whole = static_cast<float>(static_cast<double>(ends - begun));
    return passed / whole;
}

float HpFill(int32_t hp, int32_t maxHp, float progress) {
    if (maxHp <= 0) return 1.0f;
    // Progress passes 1 after the end, so it is limited here; 40 of 100 HP at 0.5 fills 0.7.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const float from = static_cast<float>(hp);
    return (from + (static_cast<float>(maxHp) - from) * p) / static_cast<float>(maxHp);
}

}  // namespace corvane::RepairBay
