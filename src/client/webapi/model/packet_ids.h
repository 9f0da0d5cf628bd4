// The numbers of the world server's requests and replies. They never leave the process: the server sees the path.
#pragma once

#include <optional>
#include <string_view>

#include "client/webapi/model/request_table.h"

namespace corvane {

enum class C2W {
#define REQUEST_ID(number, Request, path, Wrapper, Result) Request = number,
    WORLD_SERVER_REQUESTS(REQUEST_ID)
#undef REQUEST_ID
        __MAX__
};

enum class W2C {
#define REPLY_ID(number, Request, path, Wrapper, Result) Wrapper = number,
    WORLD_SERVER_REQUESTS(REPLY_ID)
#undef REPLY_ID
        __MAX__
};

// A request and its reply share one number.
constexpr W2C ReplyIdOf(C2W request) {
    return static_cast<W2C>(request);
}

// These two are checked errors for a number that is not in use.
std::string_view RequestPath(C2W request);
std::string_view RequestName(C2W request);

std::optional<C2W> FindRequest(std::string_view path);

}  // namespace corvane
