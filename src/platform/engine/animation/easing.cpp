/*
 * Turns a time into a value: an easing bends the fraction between two keys, and a curve finds the
 * keys around a time and eases or runs a cubic between them. Text is first split into timed keys
 * whose values stay text, and a curve then reads those as numbers. The splitter also enforces the
 * order of times that the binary search for a key depends on.
 */
#include "platform/engine/animation/easing.h"

#include "platform/base/text.h"
#include "platform/engine/animation/key_text.h"
#include "platform/engine/core/field_traits.h"

namespace corvane {
namespace {

constexpr float kOvershoot = 1.70158f;

float Back(float t, float overshoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

// Four parabolas of one steepness, 2.75 squared, that meet at 1: at t = 1 / 2.75 the first gives 1
// and the second 0.25 + 0.75.
float Bounce(float t) {
    constexpr float kSteepness = 7.5625f;
    constexpr float kSpan = 2.75f;
    const auto arc = [&](float middle, float floor) {
        return kSteepness * (t - middle / kSpan) * (t - middle / kSpan) + floor;
    };
    if (t < 1 / kSpan) return arc(0, 0);
    if (t < 2 / kSpan) return arc(1.5f, 0.75f);
    if (t < 2.5f / kSpan) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

// Plays the easing backwards from its far end: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
float Out(Ease in, float t) {
    return 1 - Eased(in, 1 - t);
}

float InOut(Ease in, float t) {
    return t < 0.5f ? Eased(in, 2 * t) / 2 : 1 - Eased(in, 2 - 2 * t) / 2;
}

}  // namespace

float Eased(Ease ease, float t) {
    // The ends are pinned because some formulas miss them: InExpo at 0 would give 2^-10. Step
    // reaches 1 only here.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Step: return 0;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return Out(Ease::InQuad, t);
        case Ease::InOutQuad: return InOut(Ease::InQuad, t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return Out(Ease::InCubic, t);
        case Ease::InOutCubic: return InOut(Ease::InCubic, t);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return Out(Ease::InQuart, t);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return Out(Ease::InSine, t);
        case Ease::InOutSine: return InOut(Ease::InSine, t);
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::OutExpo: return Out(Ease::InExpo, t);
        case Ease::InBack: return Back(t, kOvershoot);
        case Ease::OutBack: return Out(Ease::InBack, t);
        case Ease::InOutBack: return InOut(Ease::InBack, t);
        case Ease::OutBounce: return Bounce(t);
        case Ease::OutElastic: return 1 + std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * 2 * kPi / 3);
    }
    return t;
}

std::vector<KeyText> SplitKeys(std::string_view text) {
    std::vector<KeyText> keys;
    for (std::string_view item : SplitList(text)) {
        KeyText key;
        if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
            key.time = ParseReal(Trim(item.substr(0, colon)));
            item = Trim(item.substr(colon + 1));
        }
        // The last word counts as an easing only if it names one: "1 OutBack" is split, while a
        // value of several words stays whole.
        const size_t lastWord = item.find_last_of(kBlanks);
        const auto ease =
            lastWord == std::string_view::npos ? std::nullopt : ParseEnum<Ease>(item.substr(lastWord + 1));
        key.ease = ease.value_or(Ease::Linear);
        key.value = ease ? Trim(item.substr(0, lastWord)) : item;
        // Equal times pass and make a jump, since KeyAt picks the later of the two.
        Require(keys.empty() || keys.back().time <= key.time, "the keys '{}' are out of order", text);
        keys.push_back(key);
    }
    Require(!keys.empty(), "there must be at least one key");
    return keys;
}

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // KeyAt would read past the end of an empty list.
    Require(!_keys.empty(), "a curve needs at least one key");
}

Curve Curve::Parse(std::string_view text) {
    if (const auto ease = ParseEnum<Ease>(text)) return *ease;
    std::vector<Key> keys;
    for (const KeyText& key : SplitKeys(text)) keys.push_back({key.time, ParseReal(key.value), key.ease});
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    const Key& from = KeyAt(_keys, time);
    if (time <= from.time || &from == &_keys.back()) return from.value;
    const Key& to = (&from)[1];
    if (!from.outSlope || !to.inSlope) return Interpolate(_keys, time);
    // Above zero even among keys of equal time, because the key after `from` is later than `time`.
    // Slopes are per unit of time, hence the factor: an out-slope of 1 over a span of 2 adds 0.125
    // * 1 * 2 = 0.25 at the middle.
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * *from.outSlope * span +
           (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * *to.inSlope * span;
}

}  // namespace corvane
