// FIELDS lists a record's members once; every codec (JSON, binary, table store) is driven by that list.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

// Members are visited in the order given and under their own names. Inherited members may be listed too.
#define FIELDS(...)                                              \
    static constexpr std::string_view kFieldList = #__VA_ARGS__; \
    template <class Visitor>                                     \
    decltype(auto) VisitFields(Visitor&& visitor) {              \
        return visitor(__VA_ARGS__);                             \
    }                                                            \
    template <class Visitor>                                     \
    decltype(auto) VisitFields(Visitor&& visitor) const {        \
        return visitor(__VA_ARGS__);                             \
    }

namespace corvane {

template <class T>
concept Record = requires {
    std::remove_cvref_t<T>::kFieldList;
};

template <Record T>
inline constexpr size_t kFieldCount = [] {
    size_t count = T::kFieldList.empty() ? 0 : 1;
    for (const char c : T::kFieldList) count += c == ',';
    return count;
}();

template <Record T>
inline constexpr std::array<std::string_view, kFieldCount<T>> kFieldNames = [] {
    std::array<std::string_view, kFieldCount<T>> names{};
    std::string_view rest = T::kFieldList;
    for (std::string_view& name : names) {
        rest.remove_prefix(rest.find_first_not_of(", "));
        name = rest.substr(0, rest.find_first_of(", "));
        rest.remove_prefix(name.size());
    }
    return names;
}();

// Calls visit(name, member) for each listed member, in order.
template <Record T, class Visit>
void ForEachField(T& record, Visit&& visit) {
    record.VisitFields([&](auto&... members) {
        [[maybe_unused]] const std::string_view* name = kFieldNames<std::remove_const_t<T>>.data();
        (visit(*name++, members), ...);
    });
}

}  // namespace corvane
