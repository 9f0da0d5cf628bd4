// The arithmetic of the creatures' hops and jumps: where a creature that steps aside goes, and the blend of a glide.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/math.h"

namespace corvane::motion {

// Jumps and hops last this long, whatever their clip says; the clip's jump time only paces the glide.
inline constexpr float kJumpSeconds = 1.0f;

inline Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Five units back and up, away from the other side: up-left for a creature of the player's side, up-right otherwise.
inline Vec3 StepAside(bool playerSide) {
    constexpr float kRadius = 5;
    const float angle = playerSide ? -3 * std::numbers::pi_v<float> / 4 : -std::numbers::pi_v<float> / 4;
    return {std::cos(angle) * kRadius, -kRadius * std::sin(angle), 0};
}

}  // namespace corvane::motion
