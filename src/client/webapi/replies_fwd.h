// The names of the reply wrappers (W2C_LOGIN, ...), for headers that declare handlers.
#pragma once

#include "client/webapi/model/request_table.h"

namespace corvane {

template <class Request>
class ReplyWrapper;

#define WRAPPER_NAME(number, Request, path, Wrapper, Result) \
    struct Request;                                          \
    using Wrapper = ReplyWrapper<Request>;
WORLD_SERVER_REQUESTS(WRAPPER_NAME)
#undef WRAPPER_NAME

}  // namespace corvane
