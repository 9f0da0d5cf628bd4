// What curves and animation tracks share: the text form of keys, and finding the value between two of them.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/engine/animation/easing.h"

namespace corvane {

struct KeyText {
    float time = 0;
    std::string_view value;
    Ease ease = Ease::Linear;
};

std::vector<KeyText> SplitKeys(std::string_view text);

// The last key at or before `time`, or the first one.
template <class Key>
const Key& KeyAt(const std::vector<Key>& keys, float time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return next == keys.begin() ? *next : next[-1];
}

template <class Key>
auto Interpolate(const std::vector<Key>& keys, float time) {
    const Key& from = KeyAt(keys, time);
    if (time <= from.time || &from == &keys.back()) return from.value;
    const Key& to = (&from)[1];
    return from.value + (to.value - from.value) * Eased(to.ease, (time - from.time) / (to.time - from.time));
}

}  // namespace corvane
