#include "server/chat_service.h"

#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "platform/base/log.h"

namespace corvane {

struct ChatService::Client {
    TcpSocket socket;
    ReceiveBuffer received;
    std::string outgoing;
    uint64_t wid = 0;  // 0 until it has logged in
    bool closing = false;
};

ChatService::ChatService(int port, std::function<bool(uint64_t)> isSignedIn, std::vector<ChatNotice> greeting)
    : _listener(port), _isSignedIn(std::move(isSignedIn)), _greeting(std::move(greeting)) {
    _thread = std::thread([this] { Run(); });
}

ChatService::~ChatService() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _waker.Wake();
    _thread.join();
}

namespace {

std::string NoticeFrame(const ChatNotice& notice) {
    if (notice.instant) {
        return AssemblePacket(CH2C_INSTANT_NOTICE{notice.type, notice.title, notice.message});
    }
    return AssemblePacket(CH2C_SYSTEM_NOTICE{notice.type, notice.title, notice.message});
}

}  // namespace

void ChatService::Broadcast(const ChatNotice& notice) {
    const std::string frame = NoticeFrame(notice);
    {
        std::lock_guard lock(_mutex);
        for (const auto& client : _clients) {
            if (client->wid != 0) client->outgoing += frame;
        }
    }
    _waker.Wake();
}

void ChatService::Run() {
    while (true) {
        std::vector<SocketWait> waits = {{&_listener}, {&_waker}};
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            for (const auto& client : _clients) waits.push_back({&client->socket, !client->outgoing.empty()});
        }
        WaitForSockets(waits);
        _waker.Reset();
        while (std::optional<TcpSocket> socket = _listener.Accept()) {
            auto client = std::make_unique<Client>();
            client->socket = std::move(*socket);
            std::lock_guard lock(_mutex);
            _clients.push_back(std::move(client));
        }
        std::lock_guard lock(_mutex);
        for (const auto& client : _clients) {
            try {
                Receive(*client);
                while (!client->outgoing.empty() && !client->closing) {
                    const std::optional<size_t> sent = client->socket.Send(client->outgoing);
                    if (!sent) client->closing = true;
                    if (!sent || *sent == 0) break;
                    client->outgoing.erase(0, *sent);
                }
            } catch (const std::exception& error) {
                LogWarning("A chat client was dropped: {}", error.what());
                client->closing = true;
            }
        }
        std::erase_if(_clients, [](const auto& client) { return client->closing; });
    }
}

void ChatService::Receive(Client& client) {
    while (!client.closing) {
        const std::optional<size_t> count = client.socket.Receive(client.received.Space());
        if (!count) {
            client.closing = true;
            return;
        }
        if (*count == 0) return;
        client.received.Filled(*count);
        while (std::optional<Frame> frame = client.received.NextFrame()) Handle(client, frame->pktId, frame->body);
    }
}

void ChatService::Handle(Client& client, uint16_t id, std::string_view body) {
    if (id != static_cast<uint16_t>(C2CH::C2CH_LOGIN)) {
        if (client.wid == 0) client.closing = true;
        return;
    }
    const Shared<C2CH_LOGIN> login = ParsePacket<C2CH_LOGIN>(body);
    CH2C_LOGIN reply;
    reply.IsAfterCreateRoom = login->IsAfterCreateRoom;
    reply.FriendWid = login->FriendWid;
    if (!_isSignedIn(login->Wid)) {
        reply.nErrCode = 1;
        client.outgoing += AssemblePacket(reply);
        LogWarning("A chat login named an account that has not signed in");
        return;
    }
    client.wid = login->Wid;
    client.outgoing += AssemblePacket(reply);
    for (const ChatNotice& notice : _greeting) client.outgoing += NoticeFrame(notice);
}

}  // namespace corvane
