// The only way to send a world-server request: one sender for each, named Send_ and the request's name.
//
//     C2WPacket::Send_C2W_SET_SKIN(accessToken, wid, pcId, skinKey);
//
// A sender takes the fields of its request record (model/*_requests.h) in their order, all but Sequence. An enumerator
// may stand for its number, and a list of derived records for a list of their base.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "client/webapi/model/request_table.h"
#include "client/webapi/model/requests.h"

namespace corvane {

class C2WPacket {
public:
#define SENDER(number, Request, path, Wrapper, Result) \
    template <class... Values>                         \
    static void Send_##Request(Values... values) {     \
        SendRequest(Fill<Request>(values...));         \
    }
    WORLD_SERVER_REQUESTS(SENDER)
#undef SENDER

private:
    // The body is written when the request leaves the queue, with its nested records as they are then.
    template <class Request>
    static void SendRequest(Request request);

    template <class Request, class... Values>
    static Request Fill(Values&... values) {
        Request request;
        request.VisitFields([&](auto&... fields) {
            static_assert(sizeof...(fields) == sizeof...(values) + 1, "A sender takes every field but Sequence");
            const auto setAll = [&](auto&&... all) { (Set(fields, std::move(all)), ...); };
            setAll(values..., kUnnumbered);
        });
        return request;
    }

    template <class Field, class Value>
    static void Set(Field& field, Value value) {
        if constexpr (std::is_enum_v<Value> && std::is_integral_v<Field>) {
            field = static_cast<Field>(value);
        } else if constexpr (std::is_null_pointer_v<Value>) {
            field = Field();
        } else {
            static_assert(std::is_constructible_v<Field, Value>, "This argument does not fit its field");
            field = std::move(value);
        }
    }

    template <class Item, class Value>
    static void Set(std::vector<Item>& field, std::vector<Value> values) {
        field.assign(values.begin(), values.end());
    }

    // WebManager numbers the request.
    static constexpr int32_t kUnnumbered = 0;
};

}  // namespace corvane
