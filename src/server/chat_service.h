// The chat server: signs clients in with their WID and sends them notices for the lobby's ticker. Friend rooms are
// not offered yet, so their requests are ignored.
#pragma once

#include <cstdint>
#include <functional>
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

class ChatService {
public:
    // `isSignedIn` tells whether a WID has logged in to the world server. `greeting` goes to every client that logs in.
    ChatService(int port, std::function<bool(uint64_t)> isSignedIn, std::vector<ChatNotice> greeting);
    ~ChatService();
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;

    int Port() const { return _listener.Port(); }
    // Sends to every client that has logged in.
    void Broadcast(const ChatNotice& notice);

private:
    struct Client;

    void Run();
    void Receive(Client& client);
    void Handle(Client& client, uint16_t id, std::string_view body);

    TcpListener _listener;
    std::function<bool(uint64_t)> _isSignedIn;
    std::vector<ChatNotice> _greeting;
    Waker _waker;
    std::mutex _mutex;  // guards the clients' outgoing bytes and _stopping
    std::vector<std::unique_ptr<Client>> _clients;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace corvane
