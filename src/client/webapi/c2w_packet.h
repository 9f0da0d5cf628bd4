// The only way to send a world-server request: one sender for each, named Send_ and the request's name.
//
//     C2WPacket::Send_C2W_SET_SKIN(accessToken, wid, pcId, skinKey);
//
// A sender takes the fields of its request record (model/*_requests.h) in their order, all but Sequence, as
// MakeRequest (model/request_builder.h) describes, and hands the record to WebManager, which numbers it and sends it
// or queues it. It reports nothing: the outcome arrives as the reply.
#pragma once

#include <utility>

#include "client/webapi/model/request_builder.h"
#include "client/webapi/model/request_table.h"
#include "client/webapi/model/requests.h"

namespace corvane {

class C2WPacket {
public:
#define SENDER(number, Request, path, Wrapper, Result)                      \
    template <class... Values>                                              \
    static void Send_##Request(Values&&... values) {                        \
        SendRequest(MakeRequest<Request>(std::forward<Values>(values)...)); \
    }
    WORLD_SERVER_REQUESTS(SENDER)
#undef SENDER

private:
    template <class Request>
    static void SendRequest(Request request);
};

}  // namespace corvane
