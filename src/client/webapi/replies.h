// A reply wrapper carries one reply of the world server to its listeners: W2C_LOGIN holds the LoginResult, and so on.
#pragma once

#include <cstdint>
#include <string_view>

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

    // A text that is not JSON, or holds a value of the wrong kind or out of range, throws JsonError and changes
    // nothing, so that it can never pass for an empty success (an empty reward bundle would zero the currencies).
    void Read(std::string_view text, int32_t& errorCode, int32_t& sequence) override {
        result = MakeShared<Result>(ReadReply<Request>(text));
        errorCode = result->ErrorCode;
        sequence = result->Sequence;
    }

    // Never absent. A listener may keep it. A nested record that the reply gave as null is absent, and one that it
    // left out holds its defaults; lists and texts are never absent, nor are the entries of a list.
    Shared<Result> result = MakeShared<Result>();
};

// An empty wrapper for that reply; a number that is not in use is a checked error.
Shared<WebResponseState> MakeReplyWrapper(W2C id);

struct ParsedReply {
    Shared<WebResponseState> wrapper;
    int32_t errorCode = 0;  // 0 also when the reply has no ErrorCode member.
    int32_t sequence = 0;
};

// The one parser of world-server replies, for the thread that completes an exchange: the wrapper of reply `id`
// filled from the reply's UTF-8 JSON text. Throws JsonError for a text that is not such a reply (the exchange then
// counts as failed: nothing is delivered and the request stays in flight), and CheckedError for an unused id.
ParsedReply ParseReply(W2C id, std::string_view text);

}  // namespace corvane
