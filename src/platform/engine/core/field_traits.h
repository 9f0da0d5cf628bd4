// How each type of field is described to the content compiler, read from a template and animated.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/named_enum.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/object.h"

namespace corvane {

// DescribeField writes these names into the JSON, so renaming one changes what the content
// compiler reads.
NAMED_ENUM(FieldKind, uint8_t, Bool, Int, Float, Text, Vec2, Vec3, Vec4, Color, Enum, Object, Component, Asset, Action);

// The defaults describe a plain text. `component`, `assetExtension` and `enumerators` are set only
// for the kinds they belong to; for a list, everything but `isList` describes a single item.
struct FieldType {
    FieldKind kind = FieldKind::Text;
    bool isList = false;
    const std::type_info* component = nullptr;  // of a pointer to it
    std::string_view assetExtension;
    const std::vector<Enumerator>* enumerators = nullptr;
};

// The instance whose fields are being set.
struct BindContext {
    // Both are references, so a context must not outlive the list and the owner it was made from.
    // A position in `objects` is the number that "#3" refers to.
    const Refs<Object>& objects;
    const Ref<Object>& owner;
    std::string_view bundleName;

    // "#3", or none for an empty text.
    Ref<Object> Resolve(std::string_view reference) const;
};

// These parsers fail on text that is not wholly in the expected form; none falls back to a
// default.
bool ParseBool(std::string_view text);
int64_t ParseInteger(std::string_view text);
float ParseReal(std::string_view text);
// Up to four numbers; those left out keep their value in `rest`.
Vec4 ParseVector(std::string_view text, Vec4 rest = Vec4(0));
// One number scales all axes; with two, z is 1.
Vec3 ParseScale(std::string_view text);
// "#rrggbb" or "#rrggbbaa".
Color ParseColor(std::string_view text);
// Calls are separated by ';' and written "#index:Class.Method(argument)", where the brackets may
// be left out. An empty text gives an action without calls.
Action ParseAction(std::string_view text, const BindContext& context);
// Items are separated by '|'; an empty text has none.
std::vector<std::string_view> SplitList(std::string_view text);

// Any other type is a text that its `static T Parse(std::string_view)` reads.
template <class T>
struct FieldTraits {
    // There is no FromNumbers here, nor in the other traits whose values cannot be made from four
    // floats.
    static FieldType Type() { return {FieldKind::Text}; }
    static T Parse(std::string_view text, const BindContext&) { return T::Parse(text); }
};

template <>
struct FieldTraits<std::string> {
    static FieldType Type() { return {FieldKind::Text}; }
    // The text is copied as it stands, blanks included. As an item of a list it has been trimmed
    // and cannot contain '|'.
    static std::string Parse(std::string_view text, const BindContext&) { return std::string(text); }
};

template <>
struct FieldTraits<bool> {
    static FieldType Type() { return {FieldKind::Bool}; }
    static bool Parse(std::string_view text, const BindContext&) { return ParseBool(text); }
    // Animated values arrive as floats, so the switch comes halfway: 0.49 is false, 0.5 is true.
    static bool FromNumbers(Vec4 value) { return value.x >= 0.5f; }
};

// bool is an integral type as well, but its full specialization above takes precedence.
template <std::integral T>
struct FieldTraits<T> {
    static FieldType Type() { return {FieldKind::Int}; }
    static T Parse(std::string_view text, const BindContext&) { return static_cast<T>(ParseInteger(text)); }
    // Rounds to the nearest whole number, halves away from zero: 2.99 gives 3, where a plain cast
    // would give 2.
    static T FromNumbers(Vec4 value) { return static_cast<T>(std::lround(value.x)); }
};

template <std::floating_point T>
struct FieldTraits<T> {
    static FieldType Type() { return {FieldKind::Float}; }
    // The text is read as a float, so a double field holds no more than float precision.
    static T Parse(std::string_view text, const BindContext&) { return ParseReal(text); }
    static T FromNumbers(Vec4 value) { return value.x; }
};

template <int N>
struct FieldTraits<glm::vec<N, float>> {
    using Vector = glm::vec<N, float>;
    static FieldType Type() { return {N == 2 ? FieldKind::Vec2 : N == 3 ? FieldKind::Vec3 : FieldKind::Vec4}; }
    // Missing components are 0 and surplus ones, up to four, are dropped: for a Vec2, "5" gives
    // (5, 0) and "1 2 3" gives (1, 2).
    static Vector Parse(std::string_view text, const BindContext&) { return Vector(ParseVector(text)); }
    static Vector FromNumbers(Vec4 value) { return Vector(value); }
};

template <>
struct FieldTraits<Color> {
    static FieldType Type() { return {FieldKind::Color}; }
    static Color Parse(std::string_view text, const BindContext&) { return ParseColor(text); }
    static Color FromNumbers(Vec4 value) { return {value.x, value.y, value.z, value.w}; }
};

// A named enumeration is written by name, any other by number.
template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    static FieldType Type() {
        if constexpr (NamedEnum<T>) return {.kind = FieldKind::Enum, .enumerators = &Enumerators<T>()};
        return {FieldKind::Int};
    }
    static T Parse(std::string_view text, const BindContext&) {
        if constexpr (NamedEnum<T>) {
            // The name is tried first, then the number, so "2" also works for a named enumeration.
            // An unknown name ends up in ParseInteger and fails there.
            if (const std::optional<T> named = ParseEnum<T>(text)) return *named;
        }
        return static_cast<T>(ParseInteger(text));
    }
};

template <>
struct FieldTraits<Action> {
    static FieldType Type() { return {FieldKind::Action}; }
    static Action Parse(std::string_view text, const BindContext& context) { return ParseAction(text, context); }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static FieldType Type() {
        if constexpr (std::is_same_v<T, Object>) return {FieldKind::Object};
        // The id of the pointer type is taken because typeid(T) would need the complete class,
        // while T* works with a mere declaration.
        return {.kind = FieldKind::Component, .component = &typeid(T*)};
    }
    // The text names an object, not a component: "#3" in a Ref<T> field means the T that Get finds
    // on object 3. An empty text gives a null reference and no failure.
    static Ref<T> Parse(std::string_view text, const BindContext& context) { return On(context.Resolve(text)); }
    static Ref<T> On(const Ref<Object>& object) {
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            return object ? object->Get<T>() : nullptr;
        }
    }
};

template <class T>
struct FieldTraits<Shared<T>> {
    static FieldType Type() { return {.kind = FieldKind::Asset, .assetExtension = T::kExtension}; }
    static Shared<T> Parse(std::string_view name, const BindContext& context) { return Load(name, context.bundleName); }
    // The template's own bundle is searched first, so its asset wins over one of the same name
    // elsewhere. Without that bundle, or without the asset in it, the general lookup decides; an
    // empty name means no asset.
    static Shared<T> Load(std::string_view name, std::string_view firstBundle) {
        if (name.empty()) return nullptr;
        const Shared<Bundle> bundle = Assets::FindBundle(firstBundle);
        const Shared<T> asset = bundle ? bundle->Load<T>(name) : nullptr;
        return asset ? asset : Assets::Get<T>(name);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Only one level of list can be described and parsed, since an inner list would need the same
    // '|' separator.
    static FieldType Type() {
        FieldType type = FieldTraits<T>::Type();
        type.isList = true;
        return type;
    }
    static std::vector<T> Parse(std::string_view text, const BindContext& context) {
        std::vector<T> items;
        // Each item is read by the traits of its own type: "1 2|3 4" as a list of Vec2 gives (1,
        // 2) and (3, 4). One malformed item fails the whole list.
        for (const std::string_view item : SplitList(text)) items.push_back(FieldTraits<T>::Parse(item, context));
        return items;
    }
};

}  // namespace corvane
