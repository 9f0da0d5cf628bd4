/*
 * Derives every number from one 64-bit state that NextBits advances, so a seed and the same
 * sequence of calls repeat the same results. Nothing here locks the state.
 */
#include "platform/base/random.h"

#include <random>

namespace corvane {

Random::Random() {
    std::random_device device;
    Seed(static_cast<uint64_t>(device()) << 32 | device());
}

Random::Random(uint64_t seed) : _state(seed) {}

Random& Random::Global() {
    static Random random;
    return random;
}

void Random::Seed(uint64_t seed) {
    _state = seed;
}

// SplitMix64. The standard library's distributions differ from one implementation to the next, so none is used.
uint64_t Random::NextBits() {
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float Random::Value() {
    constexpr int kFloatBits = 24;
    // A float holds 24 significant bits, so the division is exact and cannot round up to 1.
    return static_cast<float>(NextBits() >> (64 - kFloatBits)) / (1 << kFloatBits);
}

int Random::Range(int first, int limit) {
    // Widened first, since the difference can overflow int. A limit below `first` counts down:
    // Range(5, 2) gives 5, 4 or 3.
    const int64_t width = static_cast<int64_t>(limit) - first;
    // Avoids a division by zero, and draws nothing.
    if (width == 0) return first;
    const auto step = static_cast<int64_t>(NextBits() % static_cast<uint64_t>(width < 0 ? -width : width));
    return static_cast<int>(width < 0 ? first - step : first + step);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace corvane
