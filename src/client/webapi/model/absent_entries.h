// A list entry that a text gave as null is dropped after reading, so that the readers of a reply or request can walk
// every list of records without testing each entry; a nested record given as null stays absent, for them to skip.
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane::world_detail {

template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<Shared<T>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;

template <class T>
void DropAbsentEntries(T& value) {
    if constexpr (Record<T>) {
        value.VisitFields([](auto&... members) { (DropAbsentEntries(members), ...); });
    } else if constexpr (kIsShared<T> || kIsOptional<T>) {
        if (value) DropAbsentEntries(*value);
    } else if constexpr (kIsList<T>) {
        if constexpr (kIsShared<typename T::value_type>) std::erase_if(value, [](const auto& entry) { return !entry; });
        for (auto& entry : value) DropAbsentEntries(entry);
    }
}

}  // namespace corvane::world_detail
