// A seedable random source that gives the same numbers on every platform. Not for secrets: see digest.h.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace corvane {

class Random {
public:
    // Seeded unpredictably.
    Random();
    explicit Random(uint64_t seed);

    // The source of the game's main thread. Tests and journeys seed it, so that a run repeats.
    static Random& Global();

    void Seed(uint64_t seed);
    uint64_t NextBits();
    // From 0 up to but not including 1.
    float Value();
    // Never `limit` itself, unless it equals `first`.
    int Range(int first, int limit);
    float Range(float min, float max);
    bool Chance(float probability) { return Value() < probability; }

    // An empty list is a checked error.
    template <class List>
    decltype(auto) Pick(List& items) {
        return items.at(Range(0, static_cast<int>(items.size())));
    }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int count = static_cast<int>(items.size()); count > 1; --count) {
            std::swap(items[count - 1], items[Range(0, count)]);
        }
    }

private:
    uint64_t _state = 0;
};

}  // namespace corvane
