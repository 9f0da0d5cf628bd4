/*
 * Turns a reply number into the typed wrapper behind a common base, then lets that wrapper parse
 * the text.
 */
#include "client/webapi/replies.h"

namespace corvane {

Shared<WebResponseState> MakeReplyWrapper(W2C id) {
    return VisitRequestType(static_cast<C2W>(id), []<class Request>(std::type_identity<Request>) {
        // The conversion to the base type gives each case of the switch the same return type,
        // which its deduced result requires.
        return Shared<WebResponseState>(MakeShared<ReplyWrapper<Request>>());
    });
}

ParsedReply ParseReply(W2C id, std::string_view text) {
    ParsedReply parsed{.wrapper = MakeReplyWrapper(id)};
    parsed.wrapper->Read(text, parsed.errorCode, parsed.sequence);
    return parsed;
}

}  // namespace corvane
