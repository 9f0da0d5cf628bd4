// Reads and writes any world-server request and its reply, given the request's type. The codecs are compiled once, in
// the model, so using them costs neither the client nor the server any compile time.
#pragma once

#include <string>
#include <string_view>

#include "client/webapi/model/packet_ids.h"
#include "client/webapi/model/records_fwd.h"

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
