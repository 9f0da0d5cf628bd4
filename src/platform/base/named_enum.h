// Scoped enumerations that know their enumerators' names, for wire formats, tables and templates.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// NAMED_ENUM(Side, uint8_t, Left, Right = 4); explicit values must be decimal literals.
#define NAMED_ENUM(Name, Underlying, ...)              \
    enum class Name : Underlying { __VA_ARGS__ };      \
    constexpr std::string_view EnumDeclaration(Name) { \
        return #__VA_ARGS__;                           \
    }                                                  \
    static_assert(true)

// The same inside a class.
#define NESTED_ENUM(Name, Underlying, ...)                    \
    enum class Name : Underlying { __VA_ARGS__ };             \
    friend constexpr std::string_view EnumDeclaration(Name) { \
        return #__VA_ARGS__;                                  \
    }                                                         \
    static_assert(true)

namespace corvane {

template <class E>
concept NamedEnum = requires(E value) {
    EnumDeclaration(value);
};

struct Enumerator {
    std::string_view name;
    int64_t value = 0;
};

std::vector<Enumerator> ParseEnumDeclaration(std::string_view declaration);

template <NamedEnum E>
const std::vector<Enumerator>& Enumerators() {
    static const std::vector<Enumerator> all = ParseEnumDeclaration(EnumDeclaration(E{}));
    return all;
}

// Empty for a value that has no enumerator.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const Enumerator& enumerator : Enumerators<E>()) {
        if (enumerator.value == static_cast<int64_t>(value)) return enumerator.name;
    }
    return {};
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const Enumerator& enumerator : Enumerators<E>()) {
        if (enumerator.name == name) return static_cast<E>(enumerator.value);
    }
    return std::nullopt;
}

}  // namespace corvane
