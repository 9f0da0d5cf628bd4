/*
 * One background thread runs all battle links: it waits on the listener, the waker and the client
 * sockets, takes in new links, and serves each client in turn. Received bytes are cut into frames,
 * the client's session handles them, and its replies gather in the client's buffer until the
 * socket takes them. When a link goes while its battle can be resumed, the session is parked by
 * account id, and a reconnect request on a new link picks it up. The mutex covers only what other
 * threads may also touch.
 */
#include "server/battle/battle_service.h"

#include "client/net/model/battle_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "platform/base/log.h"

namespace corvane {

struct BattleService::Client {
    TcpSocket socket;
    ReceiveBuffer received;
    std::string outgoing;
    std::unique_ptr<BattleSession> session;
    bool peerGone = false;
};

BattleService::BattleService(int port, const GameTables& tables, BattleAccounts& accounts, BattleKeys& keys,
                             Random& random)
    : _tables(tables), _accounts(accounts), _keys(keys), _random(random), _listener(port) {
    // Started in the body, when every member that Run uses has been constructed.
    _thread = std::thread([this] { Run(); });
}

BattleService::~BattleService() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // The wake comes after the flag is set and the lock released: Run takes the same mutex to read
    // the flag, so joining with it held would deadlock.
    _waker.Wake();
    _thread.join();
}

bool BattleService::HasDroppedBattle(uint64_t wid) {
    std::lock_guard lock(_mutex);
    return _dropped.contains(wid);
}

void BattleService::WatchRounds(BattleSession::RoundWatch watch) {
    std::lock_guard lock(_mutex);
    _roundWatch = std::move(watch);
}

// Locks the mutex itself, which is not recursive, so callers must not hold it.
std::unique_ptr<BattleSession> BattleService::NewSession() {
    BattleSession::RoundWatch watch;
    {
        std::lock_guard lock(_mutex);
        watch = _roundWatch;
    }
    return std::make_unique<BattleSession>(_tables, _accounts, _keys, _random, std::move(watch));
}

void BattleService::Run() {
    while (true) {
        std::vector<SocketWait> waits = {{&_listener}, {&_waker}};
        bool sending = false;
        for (const auto& client : _clients) {
            waits.push_back({&client->socket, !client->outgoing.empty()});
            sending = sending || !client->outgoing.empty();
        }
        // Stays true through the wait while any client has unsent bytes, so a slow reader still
        // counts as being answered.
        _answering = sending;
        WaitForSockets(waits);
        _answering = true;
        // Reset before the flag is read: a wake that arrives later stays set and ends the next
        // wait.
        _waker.Reset();
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
        }
        while (std::optional<TcpSocket> socket = _listener.Accept()) {
            auto client = std::make_unique<Client>();
            client->socket = std::move(*socket);
            client->session = NewSession();
            _clients.push_back(std::move(client));
        }
        for (const auto& client : _clients) Serve(*client);
        // A closed session's link is kept until its last replies, such as the one to a logout,
        // have been sent.
        std::erase_if(_clients, [](const auto& client) {
            return client->peerGone || (client->session->IsClosed() && client->outgoing.empty());
        });
    }
}

void BattleService::Serve(Client& client) {
    try {
        Receive(client);
        while (!client.outgoing.empty() && !client.peerGone) {
            const std::optional<size_t> sent = client.socket.Send(client.outgoing);
            if (!sent) client.peerGone = true;
            // Zero bytes taken means the socket is full for now. If 4 of 10 bytes went, the other
            // 6 stay queued for a later pass.
            if (!sent || *sent == 0) break;
            client.outgoing.erase(0, *sent);
        }
    } catch (const std::exception& error) {
        // An exception ends this link alone; the thread and the other clients carry on.
        LogWarning("A battle client was dropped: {}", error.what());
        client.peerGone = true;
    }
    if (client.peerGone) Drop(client);
}

void BattleService::Receive(Client& client) {
    while (!client.peerGone && !client.session->IsClosed()) {
        const std::optional<size_t> count = client.socket.Receive(client.received.Space());
        if (!count) {
            client.peerGone = true;
            return;
        }
        if (*count == 0) return;
        client.received.Filled(*count);
        while (std::optional<Frame> frame = client.received.NextFrame()) {
            Handle(client, frame->pktId, frame->body);
            // Frames queued behind the one that closed the session are not handled.
            if (client.session->IsClosed()) break;
        }
    }
}

void BattleService::Handle(Client& client, uint16_t id, std::string_view body) {
    if (id == static_cast<uint16_t>(C2S::C2S_RECONNECT)) {
        Reconnect(client, body);
    } else {
        client.session->Receive(id, body);
    }
    // Read through the client again, because a reconnect may just have swapped the session.
    client.outgoing += client.session->TakeOutgoing();
}

void BattleService::Reconnect(Client& client, std::string_view body) {
    // Only a fresh link may take up a dropped battle, and only a battle that was dropped can be taken up.
    const uint64_t wid = ParsePacket<C2S_RECONNECT>(body)->Wid;
    std::unique_ptr<BattleSession> resumed;
    if (client.session->CurrentPhase() == BattleSession::Phase::Version) {
        std::lock_guard lock(_mutex);
        if (const auto found = _dropped.find(wid); found != _dropped.end()) {
            resumed = std::move(found->second);
            _dropped.erase(found);
        }
    }
    if (!resumed) {
        // The link keeps its fresh session, so the client can still go through the version check
        // and log in.
        client.outgoing += AssemblePacket(S2C_RECONNECT{BattleError::kNoBattleToResume});
        return;
    }
    client.session = std::move(resumed);
    client.session->Resume();
}

void BattleService::Drop(Client& client) {
    if (!client.session->IsResumable()) return;
    LogInfo("The link of a battle dropped; it waits for its player");
    const uint64_t wid = client.session->Wid();
    // Made before the lock is taken, since NewSession locks the same mutex.
    std::unique_ptr<BattleSession> fresh = NewSession();
    std::lock_guard lock(_mutex);
    _dropped[wid] = std::exchange(client.session, std::move(fresh));
}

}  // namespace corvane
