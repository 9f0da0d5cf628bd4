// Builds a request record from the arguments of its sender: one argument per field, in the record's order, all but
// Sequence, which the world-server client stamps when the request leaves.
//
//     const auto request = MakeRequest<C2W_SET_SKIN>(accessToken, wid, pcId, skinKey);
//
// An enumerator may stand for its number, nullptr for an absent nested record, and a list of derived records for a
// list of their base (the store's own character and item records go out with the keys of PCInfo and ItemInfo). A
// number that does not fit its field is a checked error rather than a quietly different request.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/fields.h"

namespace corvane {
namespace request_detail {

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <class Value>
auto AsNumber(Value value) {
    if constexpr (std::is_enum_v<Value>) {
        return static_cast<std::underlying_type_t<Value>>(value);
    } else {
        return value;
    }
}

template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;

template <class Field, class Value>
void Set(std::string_view name, Field& field, Value&& value) {
    using Plain = std::remove_cvref_t<Value>;
    if constexpr (Integer<Field> && (std::is_enum_v<Plain> || Integer<Plain>)) {
        const auto number = AsNumber(value);
        Require(std::in_range<Field>(number), "{} cannot hold {}", name, number);
        field = static_cast<Field>(number);
    } else if constexpr (std::is_null_pointer_v<Plain>) {
        field = Field();
    } else if constexpr (std::is_assignable_v<Field&, Value>) {
        field = std::forward<Value>(value);
    } else {
        static_assert(List<Field> && List<Plain>, "This argument does not fit its field");
        field.assign(value.begin(), value.end());
    }
}

}  // namespace request_detail

template <Record Request, class... Values>
Request MakeRequest(Values&&... values) {
    static_assert(kFieldNames<Request>.back() == "Sequence", "A request record ends with Sequence");
    Request request;
    request.VisitFields([&](auto&... allFields) {
        static_assert(sizeof...(allFields) == sizeof...(Values) + 1, "A sender takes every field but Sequence");
        const auto fields = std::tie(allFields...);
        auto arguments = std::forward_as_tuple(std::forward<Values>(values)...);
        [&]<size_t... I>(std::index_sequence<I...>) {
            (request_detail::Set(kFieldNames<Request>[I], std::get<I>(fields),
                                 std::forward<std::tuple_element_t<I, decltype(arguments)>>(std::get<I>(arguments))),
             ...);
        }
        (std::index_sequence_for<Values...>{});
    });
    return request;
}

}  // namespace corvane
