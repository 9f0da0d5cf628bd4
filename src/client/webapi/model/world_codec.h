// Reads and writes any world-server request and its reply, given the request's type. The codecs are compiled once, in
// the model, so using them costs neither the client nor the server any compile time.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "client/webapi/model/packet_ids.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/error.h"

namespace corvane {

// A request's row of the table: its kId and the type of its Result.
template <class Request>
struct RequestTraits;

#define REQUEST_TRAITS(number, Request, path, Wrapper, ResultRecord) \
    struct Request;                                                  \
    template <>                                                      \
    struct RequestTraits<Request> {                                  \
        static constexpr C2W kId = C2W::Request;                     \
        using Result = ResultRecord;                                 \
    };
WORLD_SERVER_REQUESTS(REQUEST_TRAITS)
#undef REQUEST_TRAITS

template <class Request>
using ResultOf = typename RequestTraits<Request>::Result;

// Calls visit(std::type_identity<Request>{}) for the request of that number and returns what it returns, so that code
// which holds only a number (the client's reply parser, the server's router) reaches the typed codecs. A number that
// is not in use is a checked error.
template <class Visit>
decltype(auto) VisitRequestType(C2W id, Visit&& visit) {
    switch (id) {
#define REQUEST_CASE(number, Request, path, Wrapper, Result) \
    case C2W::Request: return visit(std::type_identity<Request>{});
        WORLD_SERVER_REQUESTS(REQUEST_CASE)
#undef REQUEST_CASE
        default: Fail("No world-server request has the number {}", static_cast<int>(id));
    }
}

// Both readers throw JsonError for a text that is not such a record.
template <class Request>
Request ReadRequest(std::string_view json);
template <class Request>
ResultOf<Request> ReadReply(std::string_view json);

template <class Request>
std::string WriteRequest(const Request& request);
template <class Request>
std::string WriteReply(const ResultOf<Request>& reply);

}  // namespace corvane
