// One TCP connection to the battle or the chat server, on a thread of its own: the thread connects, then receives,
// cuts frames, parses each into the record its id names and writes what the main thread queued. The main thread only
// starts and stops it, queues frames and, once a frame, hands the parsed records to EventManager.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/net/model/frame.h"
#include "platform/base/shared.h"
#include "platform/base/socket.h"

namespace corvane {

template <class T>
class Ring;

enum class TYPE_SERVER { BATTLESERVER = 0, CHATSERVER = 1 };

// Why a connection was closed.
enum class TCPErrorCode : int32_t {
    None = 0,  // the client asked for it
    PacketHeaderLengthError = 1,
    PacketDataLengthError = 2,
    ProcessPacketException = 3,
    SocketReceiveError = 4,
    SocketException = 5,
    ServerSideDisconnect = 6,
};

// A parsed server record on its way to the main thread.
struct BattleProcessToken {
    std::shared_ptr<void> responseStage;
    uint16_t eventName = 0;
};

// A connect under way; a routine can co_await it.
class ConnectAttempt {
public:
    bool IsDone() const { return _outcome != Outcome::Pending; }
    bool Succeeded() const { return _outcome == Outcome::Connected; }

private:
    friend class NetClient;
    enum class Outcome { Pending, Connected, Failed };
    std::atomic<Outcome> _outcome = Outcome::Pending;
};

class NetClient {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{10'000};
    static constexpr size_t kKeptErrors = 16;

    explicit NetClient(TYPE_SERVER type);
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Ends the current connection and forgets its unsent frames and half-received bytes, then connects anew.
    Shared<ConnectAttempt> Connect(std::string host, int port);
    // Closes the connection as the client, which leaves the close code at None.
    void Disconnect();
    // Queues a whole frame and tells whether the connection is up or being made. A successful connect drops every
    // frame queued before it, also those queued while it was under way: the caller's greeting must come first.
    bool Send(std::string frame);
    // Hands every record parsed since the last call to EventManager, in the order they came. Main thread.
    void DoProcess();

    bool IsConnected() const { return _state == State::Connected; }
    bool IsConnecting() const { return _state == State::Connecting; }
    // Why the last connection ended; None while connected and after a close the client asked for.
    TCPErrorCode GetErrorCode() const;
    // The latest reports, oldest first. Each is logged as it comes.
    std::vector<std::string> ErrorMessages() const;
    TYPE_SERVER Type() const { return _type; }
    // Records parsed and not yet handed over.
    size_t PendingRecords() const;
    // A frame went out less than `patience` ago on this connection and nothing has come back since.
    bool AwaitsAnswer(std::chrono::milliseconds patience) const;

private:
    enum class State { Disconnected, Connecting, Connected };

    void Run(std::string host, int port, Shared<ConnectAttempt> attempt);
    void Serve(const TcpSocket& socket);
    // Each is false once the connection has closed.
    bool ReceiveFrames(const TcpSocket& socket);
    bool ProcessFrame(const Frame& frame);
    bool WriteQueued(const TcpSocket& socket);
    bool HasQueued() const;
    void Close(TCPErrorCode code);
    void Report(std::string message);
    void StopThread();

    const TYPE_SERVER _type;
    std::thread _thread;
    std::atomic<State> _state = State::Disconnected;
    std::atomic<bool> _stop = false;
    // Ends a connect or the thread's wait when the main thread stops it.
    Waker _abort;
    // Ends the thread's wait when a frame is queued.
    Waker _queued;
    // The socket thread's alone while it runs.
    ReceiveBuffer _received;
    std::unique_ptr<Ring<BattleProcessToken>> _tokens;

    mutable std::mutex _sendLock;
    std::deque<std::string> _sendQueue;
    size_t _sentOfFirst = 0;  // bytes of the oldest frame that the socket has already taken

    // Frames queued so far, and how many of them were queued when the latest frame from the server came in: those
    // it may answer. Counts rather than a flag, so that a frame queued meanwhile is never taken for answered.
    std::atomic<uint64_t> _framesQueued = 0;
    std::atomic<uint64_t> _framesAnswered = 0;
    std::atomic<std::chrono::steady_clock::rep> _lastSend{0};

    mutable std::mutex _lock;
    TCPErrorCode _errorCode = TCPErrorCode::None;
    std::deque<std::string> _errors;
};

}  // namespace corvane
