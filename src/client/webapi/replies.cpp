#include "client/webapi/replies.h"

namespace corvane {
namespace {

std::unique_ptr<WebResponseState> NewWrapper(W2C id) {
    switch (id) {
#define WRAPPER_CASE(number, Request, path, Wrapper, Result) \
    case W2C::Wrapper: return std::unique_ptr<WebResponseState>(new Wrapper);
        WORLD_SERVER_REQUESTS(WRAPPER_CASE)
#undef WRAPPER_CASE
        default: Fail("No world-server reply has the number {}", static_cast<int>(id));
    }
}

}  // namespace

Shared<WebResponseState> MakeReplyWrapper(W2C id) {
    return NewWrapper(id);
}

}  // namespace corvane
