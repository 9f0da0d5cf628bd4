// A reply wrapper carries one reply of the world server to its listeners: W2C_LOGIN holds the LoginResult, and so on.
#pragma once

#include "client/net/web_response_state.h"
#include "client/webapi/model/records.h"
#include "client/webapi/model/world_codec.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

template <class Request>
class ReplyWrapper final : public WebResponseState {
public:
    using Result = ResultOf<Request>;
    static constexpr W2C kId = ReplyIdOf(RequestTraits<Request>::kId);

    // An unreadable text throws JsonError and changes nothing, so that it can never pass for an empty success.
    void Read(std::string_view text, int32_t& errorCode, int32_t& sequence) override {
        result = MakeShared<Result>(ReadReply<Request>(text));
        errorCode = result->ErrorCode;
        sequence = result->Sequence;
    }

    // Never absent. A listener may keep it.
    Shared<Result> result = MakeShared<Result>();
};

// An empty wrapper for that reply; a number that is not in use is a checked error.
Shared<WebResponseState> MakeReplyWrapper(W2C id);

}  // namespace corvane
