// The battle server: takes framed TCP connections on the battle port, gives each a session of its own on one
// thread, and keeps a session whose link dropped in mid-battle until its player reconnects.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/random.h"
#include "platform/base/socket.h"
#include "server/battle/battle_session.h"

namespace corvane {

class BattleService {
public:
    // Throws SocketError when the port is taken. Battles draw their seeds from `random` as they begin, on the service's
    // thread.
    BattleService(int port, const GameTables& tables, BattleAccounts& accounts, BattleKeys& keys, Random& random);
    ~BattleService();
    BattleService(const BattleService&) = delete;
    BattleService& operator=(const BattleService&) = delete;

    int Port() const { return _listener.Port(); }
    // Whether a battle of the account waits for its player to come back.
    bool HasDroppedBattle(uint64_t wid);
    // The service's thread is at work on what came in, or has answers not yet sent. Any thread: a test that steps its
    // clock holds it meanwhile, since a reply that takes long in real time (a slow disk under an account's save) must
    // cost no game time.
    bool IsAnswering() const { return _answering; }
    // Every battle that begins from now on tells the watch of each round's end and of each resynchronisation, on the
    // service's thread.
    void WatchRounds(BattleSession::RoundWatch watch);

private:
    struct Client;

    void Run();
    void Serve(Client& client);
    void Receive(Client& client);
    void Handle(Client& client, uint16_t id, std::string_view body);
    void Reconnect(Client& client, std::string_view body);
    void Drop(Client& client);
    std::unique_ptr<BattleSession> NewSession();

    const GameTables& _tables;
    BattleAccounts& _accounts;
    BattleKeys& _keys;
    Random& _random;
    TcpListener _listener;
    Waker _waker;
    std::mutex _mutex;  // guards _dropped, _stopping and _roundWatch
    std::map<uint64_t, std::unique_ptr<BattleSession>> _dropped;
    bool _stopping = false;
    BattleSession::RoundWatch _roundWatch;
    std::vector<std::unique_ptr<Client>> _clients;  // only the service's thread touches them
    std::atomic<bool> _answering = false;
    std::thread _thread;
};

}  // namespace corvane
