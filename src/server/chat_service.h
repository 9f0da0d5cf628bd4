// The chat server: signs clients in with their WID, sends them notices for the lobby's ticker, and keeps the friend
// rooms: it offers a room to two friends who both have the friend screen open, relays each line to the room's
// members under the sender's own login, and ends a room when one of them leaves or drops. Its rules are told in
// docs/server.md.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/socket.h"

namespace corvane {

struct ChatNotice {
    bool instant = false;  // An instant notice (packet 8) rather than a system notice (packet 9).
    uint8_t type = 0;
    std::string title;
    std::string message;
};

// What the chat server asks of the world server. Called on the chat thread.
struct ChatHooks {
    std::function<bool(uint64_t)> isSignedIn;  // has logged in to the world server
    std::function<bool(uint64_t, uint64_t)> areFriends = [](uint64_t, uint64_t) { return false; };
    // Decides the room offers whose time has come (each then reaches OpenRooms) and says whether others still wait.
    std::function<bool()> settleRoomOffers = [] { return false; };
    // Two have left their room: the offers they asked for before that no longer bring them together.
    std::function<void(uint64_t, uint64_t)> roomLeft = [](uint64_t, uint64_t) {};
};

class ChatService {
public:
    // `greeting` goes to every client that logs in.
    ChatService(int port, ChatHooks hooks, std::vector<ChatNotice> greeting);
    ~ChatService();
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;

    int Port() const { return _listener.Port(); }
    // Sends to every client that has logged in.
    void Broadcast(const ChatNotice& notice);
    // Room offers wait for their time: the service asks its hook to settle them until none is left. Any thread.
    void RoomOffersWaiting();
    // Offers the account a room with each of these friends that is connected. Any thread.
    void OpenRooms(uint64_t wid, std::vector<uint64_t> friends);
    // The rooms open now, for tests.
    size_t RoomCount() const;

private:
    struct Client;
    struct Room {
        uint64_t index = 0;
        uint64_t members[2] = {0, 0};
        bool Has(uint64_t wid) const { return members[0] == wid || members[1] == wid; }
        uint64_t Other(uint64_t wid) const { return members[0] == wid ? members[1] : members[0]; }
    };
    struct Offer {
        uint64_t wid = 0;
        std::vector<uint64_t> friends;
    };

    void Run();
    void Receive(Client& client);
    void Handle(Client& client, uint16_t id, std::string_view body);
    void LogIn(Client& client, std::string_view body);
    void Relay(Client& client, std::string_view body);
    void Leave(Client& client, std::string_view body);
    void AskForRoom(Client& client, uint64_t friendWid);
    void SettleOffers();
    void SpareOffers(uint64_t wid, uint64_t other);
    void OpenDecidedRooms();
    void OpenRoom(Client& asker, Client& other);
    void OfferRoom(Client& client, const Room& room);
    // Ends the link and, with it, every room of its login: the other member is told that this one left.
    void Close(Client& client);
    Client* Connected(uint64_t wid) const;
    void Send(Client& client, std::string frame);

    TcpListener _listener;
    ChatHooks _hooks;
    std::vector<ChatNotice> _greeting;
    Waker _waker;
    mutable std::mutex _mutex;  // guards the clients, the rooms and _stopping
    std::vector<std::unique_ptr<Client>> _clients;
    std::map<uint64_t, Room> _rooms;
    uint64_t _lastRoom = 0;
    bool _stopping = false;
    mutable std::mutex _offersMutex;  // nothing else is taken under it, as the world server calls in holding its own
    std::vector<Offer> _offers;
    std::atomic<bool> _offersWaiting = false;
    std::thread _thread;
};

}  // namespace corvane
