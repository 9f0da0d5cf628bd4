/*
 * One thread runs the chat: each round it settles due room offers, waits on the sockets, accepts,
 * reads and handles frames, opens decided rooms, then sends what has gathered and drops closed
 * clients. Handlers only append to a client's outgoing text, so their replies leave at the end of
 * the round. Broadcast, OpenRooms and RoomOffersWaiting hand work over from other threads and wake
 * this one. Where both locks are held, _mutex is taken before _offersMutex; the hooks called while
 * a frame is handled run under _mutex, so they must not call Broadcast or RoomCount.
 */
#include "server/chat_service.h"

#include <algorithm>

#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// How often the thread looks at the clock while room offers wait for their time.
constexpr std::chrono::milliseconds kOfferPoll{10};

std::string NoticeFrame(const ChatNotice& notice) {
    if (notice.instant) {
        return AssemblePacket(CH2C_INSTANT_NOTICE{notice.type, notice.title, notice.message});
    }
    return AssemblePacket(CH2C_SYSTEM_NOTICE{notice.type, notice.title, notice.message});
}

// A client's body must be exactly its record's JSON in UTF-16LE: anything else is not read.
template <class Packet>
Shared<Packet> ReadExactly(std::string_view body) {
    Shared<Packet> packet = ParsePacket<Packet>(body);
    // Any byte the record would not produce itself, such as an extra space, fails this comparison;
    // Handle catches the throw, drops the frame and keeps the link.
    if (std::string_view(AssemblePacket(*packet)).substr(HEADER::SIZE) != body) {
        throw CheckedError("the body is not the record's own text");
    }
    return packet;
}

}  // namespace

struct ChatService::Client {
    TcpSocket socket;
    ReceiveBuffer received;
    // Frames not yet sent, perhaps starting with the tail of one sent in part; new ones go behind
    // it.
    std::string outgoing;
    uint64_t wid = 0;  // 0 until it has logged in, and again once it is closing
    bool closing = false;
};

ChatService::ChatService(int port, ChatHooks hooks, std::vector<ChatNotice> greeting)
    : _listener(port), _hooks(std::move(hooks)), _greeting(std::move(greeting)) {
    _thread = std::thread([this] { Run(); });
}

ChatService::~ChatService() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // Without the wake, a wait with no time limit might never see the flag; the join then keeps
    // the members alive until Run has returned.
    _waker.Wake();
    _thread.join();
}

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

void ChatService::RoomOffersWaiting() {
    // Set before the wake: the other way round, the thread could wake, find it false and go back
    // to sleep without a time limit.
    _offersWaiting = true;
    _waker.Wake();
}

void ChatService::OpenRooms(uint64_t wid, std::vector<uint64_t> friends) {
    {
        std::lock_guard lock(_offersMutex);
        _offers.push_back({wid, std::move(friends)});
    }
    _waker.Wake();
}

// Asked without the service's lock, as the world server answers holding its own.
void ChatService::SettleOffers() {
    // Cleared before the hook runs, so a RoomOffersWaiting call made meanwhile sets it again and
    // is not lost.
    if (_offersWaiting.exchange(false) && _hooks.settleRoomOffers()) _offersWaiting = true;
}

size_t ChatService::RoomCount() const {
    std::lock_guard lock(_mutex);
    return _rooms.size();
}

void ChatService::Run() {
    while (true) {
        std::vector<SocketWait> waits = {{&_listener}, {&_waker}};
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            // The pointers stay good after the lock is released, as only this thread adds or
            // removes clients.
            for (const auto& client : _clients) waits.push_back({&client->socket, !client->outgoing.empty()});
        }
        SettleOffers();
        WaitForSockets(waits, _offersWaiting ? std::optional(kOfferPoll) : std::nullopt);
        // Reset before the shared state is read: a wake that comes later is left for the next
        // wait.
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
            } catch (const std::exception& error) {
                LogWarning("A chat client was dropped: {}", error.what());
                Close(*client);
            }
        }
        // After the reading, so that logins and leaves of this round count, and before the
        // sending, so that the offers go out at once.
        OpenDecidedRooms();
        for (const auto& client : _clients) {
            while (!client->outgoing.empty() && !client->closing) {
                const std::optional<size_t> sent = client->socket.Send(client->outgoing);
                if (!sent) Close(*client);
                // When the socket takes nothing more, the rest stays in outgoing and is waited for
                // in the next round.
                if (!sent || *sent == 0) break;
                client->outgoing.erase(0, *sent);
            }
        }
        // While the thread runs, clients are destroyed only here; until then Close just marks
        // them, so the loops above and the Client pointers of the round stay valid.
        std::erase_if(_clients, [](const auto& client) { return client->closing; });
    }
}

void ChatService::Receive(Client& client) {
    while (!client.closing) {
        const std::optional<size_t> count = client.socket.Receive(client.received.Space());
        if (!count) {
            Close(client);
            return;
        }
        if (*count == 0) return;
        client.received.Filled(*count);
        while (std::optional<Frame> frame = client.received.NextFrame()) {
            // An earlier frame of the same buffer may have closed the link; the frames behind it
            // are then ignored.
            if (client.closing) return;
            Handle(client, frame->pktId, frame->body);
        }
    }
}

void ChatService::Handle(Client& client, uint16_t id, std::string_view body) {
    // Nothing but a login is heard before one.
    if (client.wid == 0 && id != static_cast<uint16_t>(C2CH::C2CH_LOGIN)) {
        LogWarning("A chat client spoke before its login");
        Close(client);
        return;
    }
    try {
        switch (static_cast<C2CH>(id)) {
            case C2CH::C2CH_LOGIN: return LogIn(client, body);
            case C2CH::C2CH_FRIEND_CREATE_ROOM:
                return AskForRoom(client, ReadExactly<C2CH_FRIEND_CREATE_ROOM>(body)->TargetWid);
            case C2CH::C2CH_FRIEND_CHAT_MSG: return Relay(client, body);
            case C2CH::C2CH_FRIEND_ROOM_LEAVE: return Leave(client, body);
            default: LogWarning("A chat frame of unknown kind {} was dropped", id); return;
        }
    } catch (const std::exception& error) {
        LogWarning("A chat frame of kind {} was dropped: {}", id, error.what());
    }
}

void ChatService::LogIn(Client& client, std::string_view body) {
    const Shared<C2CH_LOGIN> login = ReadExactly<C2CH_LOGIN>(body);
    CH2C_LOGIN reply;
    reply.IsAfterCreateRoom = login->IsAfterCreateRoom;
    reply.FriendWid = login->FriendWid;
    // A refused client stays connected and may try again; a second login on a link leaves its
    // first one in force.
    if (client.wid != 0 || login->Wid == 0 || !_hooks.isSignedIn(login->Wid)) {
        reply.nErrCode = 1;
        Send(client, AssemblePacket(reply));
        LogWarning("A chat login named an account that has not signed in");
        return;
    }
    // One link per account: the older one goes, and its rooms with it.
    if (Client* older = Connected(login->Wid)) Close(*older);
    // Close has put the older link's wid to 0, so at most one link carries this one.
    client.wid = login->Wid;
    Send(client, AssemblePacket(reply));
    for (const ChatNotice& notice : _greeting) Send(client, NoticeFrame(notice));
    if (login->IsAfterCreateRoom == 1) AskForRoom(client, login->FriendWid);
}

// The sender is the link's own login, whatever the line says; a room it is not in hears nothing.
void ChatService::Relay(Client& client, std::string_view body) {
    const Shared<C2CH_FRIEND_CHAT_MSG> line = ReadExactly<C2CH_FRIEND_CHAT_MSG>(body);
    const auto room = _rooms.find(line->EnterChatRoomIdx);
    if (room == _rooms.end() || !room->second.Has(client.wid)) {
        LogInfo("A chat line to a room that its sender is not in was dropped");
        return;
    }
    const std::string frame = AssemblePacket(CH2C_FRIEND_CHAT_MSG_NTF{room->first, client.wid, line->Msg});
    // The sender is a member too and gets its own line back: in a room of 11 and 22, a line from
    // 11 goes to both.
    for (const uint64_t member : room->second.members) {
        if (Client* to = Connected(member)) Send(*to, frame);
    }
}

void ChatService::Leave(Client& client, std::string_view body) {
    const uint64_t index = ReadExactly<C2CH_FRIEND_ROOM_LEAVE>(body)->EnterChatRoomIdx;
    const auto room = _rooms.find(index);
    if (room == _rooms.end() || !room->second.Has(client.wid)) {
        Send(client, AssemblePacket(CH2C_FRIEND_ROOM_LEAVE{1, index}));
        return;
    }
    const uint64_t other = room->second.Other(client.wid);
    _rooms.erase(room);
    SpareOffers(client.wid, other);
    Send(client, AssemblePacket(CH2C_FRIEND_ROOM_LEAVE{0, index}));
    if (Client* to = Connected(other)) Send(*to, AssemblePacket(CH2C_FRIEND_ROOM_LEAVE_NTF{index, client.wid}));
}

// A friend list asked for before the leave still had its offer to come: it would open a new room for the two at
// once, as if the one who left had asked for it. The world server forgets the pair first, so that an offer it decides
// meanwhile is already among the decided ones that are then thinned here.
void ChatService::SpareOffers(uint64_t wid, uint64_t other) {
    _hooks.roomLeft(wid, other);
    std::lock_guard lock(_offersMutex);
    // When 11 leaves 22, an offer of 11 to 22 and 33 keeps only 33, and an offer of 22 loses 11.
    for (Offer& offer : _offers) {
        if (offer.wid == wid) std::erase(offer.friends, other);
        if (offer.wid == other) std::erase(offer.friends, wid);
    }
}

void ChatService::AskForRoom(Client& client, uint64_t friendWid) {
    Client* other = friendWid != client.wid ? Connected(friendWid) : nullptr;
    if (!other || !_hooks.areFriends(client.wid, friendWid)) {
        Send(client, AssemblePacket(CH2C_FRIEND_CREATE_ROOM{1, 0, friendWid}));
        return;
    }
    OpenRoom(client, *other);
}

void ChatService::OpenDecidedRooms() {
    std::vector<Offer> offers;
    {
        std::lock_guard lock(_offersMutex);
        offers.swap(_offers);
    }
    for (const Offer& offer : offers) {
        for (const uint64_t other : offer.friends) {
            Client* me = Connected(offer.wid);
            Client* them = Connected(other);
            // If 11 and 22 are each offered the other, the first offer opens the room and the
            // second only shows it again to its own asker.
            if (me && them) OpenRoom(*me, *them);
        }
    }
}

// The room the two share is offered again to the one who asks, whose old popup closed with its screen; otherwise a
// new one is offered to both.
void ChatService::OpenRoom(Client& asker, Client& other) {
    for (const auto& [index, room] : _rooms) {
        if (room.Has(asker.wid) && room.Has(other.wid)) return OfferRoom(asker, room);
    }
    // Counted up first, so the first room is 1 and 0 stays free for refusals; an ended room's
    // number is not used again.
    Room& room = _rooms[++_lastRoom];
    room.index = _lastRoom;
    room.members[0] = asker.wid;
    room.members[1] = other.wid;
    OfferRoom(asker, room);
    OfferRoom(other, room);
}

void ChatService::OfferRoom(Client& client, const Room& room) {
    // For 11 in room 1 with 22: the offer naming 22, then an enter notice for 11 and one for 22.
    Send(client, AssemblePacket(CH2C_FRIEND_CREATE_ROOM{0, room.index, room.Other(client.wid)}));
    for (const uint64_t member : room.members)
        Send(client, AssemblePacket(CH2C_FRIEND_ROOM_ENTER_NTF{room.index, member}));
}

void ChatService::Close(Client& client) {
    client.closing = true;
    // Zeroed before the rooms are walked: Connected no longer finds this link, and a second Close
    // returns at once without telling the others again.
    const uint64_t wid = std::exchange(client.wid, 0);
    if (wid == 0) return;
    for (auto room = _rooms.begin(); room != _rooms.end();) {
        if (!room->second.Has(wid)) {
            ++room;
            continue;
        }
        if (Client* to = Connected(room->second.Other(wid))) {
            Send(*to, AssemblePacket(CH2C_FRIEND_ROOM_LEAVE_NTF{room->first, wid}));
        }
        room = _rooms.erase(room);
    }
}

ChatService::Client* ChatService::Connected(uint64_t wid) const {
    // Links that have not logged in carry 0, and must not be found by it.
    if (wid == 0) return nullptr;
    for (const auto& client : _clients) {
        if (client->wid == wid && !client->closing) return client.get();
    }
    return nullptr;
}

void ChatService::Send(Client& client, std::string frame) {
    client.outgoing += frame;
}

}  // namespace corvane
