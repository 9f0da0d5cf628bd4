// Easing functions and keyed curves.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/named_enum.h"

namespace corvane {

NAMED_ENUM(Ease, uint8_t, Linear, Step, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart,
           InSine, OutSine, InOutSine, InExpo, OutExpo, InBack, OutBack, InOutBack, OutBounce, OutElastic);

// Maps 0..1 onto 0..1; the back and elastic kinds overshoot.
float Eased(Ease ease, float t);

// Written "0: 0 | 0.3: 1 OutBack | 1: 0": a time, a value, and how that key is approached (Linear unless stated).
// The name of an easing alone is that easing from 0 to 1, and a number alone is a constant.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;
        // Where a key's out-slope and the next key's in-slope are both given, the span between them is the cubic
        // through the two values with those slopes, as a curve editor draws it, and `ease` is not read.
        std::optional<float> inSlope, outSlope;
    };

    Curve(Ease ease = Ease::Linear) : _keys{{0, 0}, {1, 1, ease}} {}
    explicit Curve(std::vector<Key> keys);
    static Curve Parse(std::string_view text);

    // Holds its first and last value outside the keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

}  // namespace corvane
