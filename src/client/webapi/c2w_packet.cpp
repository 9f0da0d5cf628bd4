/*
 * Erases the type of each request so that one function can hand them all over: SendRequest pairs
 * the record with the WriteBody made for its type, which keeps the downcast valid.
 */
#include "client/webapi/c2w_packet.h"

#include "client/net/web_manager.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

using BodyWriter = std::string (*)(const BasePacket&);

template <class Request>
std::string WriteBody(const BasePacket& packet) {
    return WriteRequest(static_cast<const Request&>(packet));
}

void HandToWebManager(C2W id, std::shared_ptr<BasePacket> packet, BodyWriter write) {
    WebManager* web = WebManager::Instance();
    web->SendRequest({
        .pktId = static_cast<uint32_t>(id),
        .url = web->gateServerURL + std::string(RequestPath(id)),
        .writeBody =
            [packet = std::move(packet), write](int32_t sequence) {
                // The number is written only when the body is asked for, so the text carries the
                // number given then.
                packet->Sequence = sequence;
                return write(*packet);
            },
        .makeReply = [id] { return MakeReplyWrapper(ReplyIdOf(id)); },
    });
}

}  // namespace

template <class Request>
void C2WPacket::SendRequest(Request request) {
    HandToWebManager(RequestTraits<Request>::kId, std::make_shared<Request>(std::move(request)), &WriteBody<Request>);
}

// The header's senders call SendRequest from other files, so each request in the table is
// instantiated here.
#define INSTANTIATE(number, Request, path, Wrapper, Result) template void C2WPacket::SendRequest(Request);
WORLD_SERVER_REQUESTS(INSTANTIATE)
#undef INSTANTIATE

}  // namespace corvane
