#include "client/net/net_client.h"

#include "client/app/event_manager.h"
#include "client/net/model/packet_codec.h"
#include "platform/base/binary.h"
#include "platform/base/log.h"
#include "platform/base/ring.h"

namespace corvane {
namespace {

constexpr size_t kTokenCapacity = 1000;
// A safety net only: the wakers end every wait that matters.
constexpr std::chrono::milliseconds kLongestWait{1000};

std::string_view NameOf(TYPE_SERVER type) {
    return type == TYPE_SERVER::BATTLESERVER ? "battle" : "chat";
}

}  // namespace

NetClient::NetClient(TYPE_SERVER type)
    : _type(type), _tokens(std::make_unique<Ring<BattleProcessToken>>(kTokenCapacity)) {}

NetClient::~NetClient() {
    StopThread();
}

Shared<ConnectAttempt> NetClient::Connect(std::string host, int port) {
    StopThread();
    {
        const std::scoped_lock lock(_sendLock);
        _sendQueue.clear();
        _sentOfFirst = 0;
    }
    {
        const std::scoped_lock lock(_lock);
        _errorCode = TCPErrorCode::None;
    }
    _received.Clear();
    auto attempt = MakeShared<ConnectAttempt>();
    _state = State::Connecting;
    _thread = std::thread(&NetClient::Run, this, std::move(host), port, attempt);
    return attempt;
}

void NetClient::Disconnect() {
    StopThread();
}

bool NetClient::Send(std::string frame) {
    bool canLeave = false;
    {
        // Under the lock that the connect clears the queue with, so that a frame is either dropped or sent.
        const std::scoped_lock lock(_sendLock);
        _sendQueue.push_back(std::move(frame));
        canLeave = _state != State::Disconnected;
    }
    _lastSend = std::chrono::steady_clock::now().time_since_epoch().count();
    ++_framesQueued;
    _queued.Wake();
    return canLeave;
}

void NetClient::DoProcess() {
    while (const std::optional<BattleProcessToken> token = _tokens->TryPop()) {
        if (_type == TYPE_SERVER::BATTLESERVER) {
            EventManager::TriggerBattleEvent(static_cast<S2C>(token->eventName), token->responseStage);
        } else {
            EventManager::TriggerChatEvent(static_cast<CH2C>(token->eventName), token->responseStage);
        }
    }
}

TCPErrorCode NetClient::GetErrorCode() const {
    const std::scoped_lock lock(_lock);
    return _errorCode;
}

std::vector<std::string> NetClient::ErrorMessages() const {
    const std::scoped_lock lock(_lock);
    return {_errors.begin(), _errors.end()};
}

size_t NetClient::PendingRecords() const {
    return _tokens->Count();
}

bool NetClient::AwaitsAnswer(std::chrono::milliseconds patience) const {
    if (_framesAnswered >= _framesQueued || _state != State::Connected) return false;
    const std::chrono::steady_clock::duration since =
        std::chrono::steady_clock::now().time_since_epoch() - std::chrono::steady_clock::duration(_lastSend.load());
    return since < patience;
}

void NetClient::Run(std::string host, int port, Shared<ConnectAttempt> attempt) {
    std::optional<TcpSocket> socket;
    try {
        socket = TcpSocket::Connect(host, port, kConnectTimeout, &_abort);
    } catch (const std::exception& error) {
        if (!_stop) Report(fmt::format(">> connect to {}:{} failed. {}", host, port, error.what()));
        _state = State::Disconnected;
        attempt->_outcome = ConnectAttempt::Outcome::Failed;
        return;
    }
    {
        // Frames queued while the link was still being made would reach the server before the greeting that the
        // caller sends once it has heard of the connect, so they go, like those of a connection that is down.
        const std::scoped_lock lock(_sendLock);
        _sendQueue.clear();
        _sentOfFirst = 0;
        _state = State::Connected;
    }
    attempt->_outcome = ConnectAttempt::Outcome::Connected;
    try {
        Serve(*socket);
    } catch (const std::exception& error) {
        // A socket error while receiving or sending.
        Report(fmt::format(">> TCPSocket.Poll() : {}", error.what()));
        Close(TCPErrorCode::SocketException);
    }
}

void NetClient::Serve(const TcpSocket& socket) {
    while (true) {
        const SocketWait waits[] = {{&socket, HasQueued()}, {&_queued}, {&_abort}};
        WaitForSockets(waits, kLongestWait);
        _queued.Reset();
        if (_stop) break;
        if (!ReceiveFrames(socket) || !WriteQueued(socket)) return;
    }
    Close(TCPErrorCode::None);
}

bool NetClient::ReceiveFrames(const TcpSocket& socket) {
    const std::optional<size_t> received = socket.Receive(_received.Space());
    if (!received) {
        Close(TCPErrorCode::ServerSideDisconnect);
        return false;
    }
    _received.Filled(*received);
    while (true) {
        std::optional<Frame> frame;
        try {
            frame = _received.NextFrame();
        } catch (const FrameLengthError& error) {
            Report(error.what());
            Close(TCPErrorCode::PacketHeaderLengthError);
            return false;
        }
        if (!frame) return true;
        if (!ProcessFrame(*frame)) return false;
    }
}

bool NetClient::ProcessFrame(const Frame& frame) {
    // The frame answers what was queued before it came, but only once it is handed over: until then it is neither
    // pending nor answered, and a driver that steps the game's clock would play a frame before the reply is heard.
    const uint64_t answers = _framesQueued;
    std::shared_ptr<void> record;
    try {
        record = _type == TYPE_SERVER::BATTLESERVER ? ParsePacket(static_cast<S2C>(frame.pktId), frame.body)
                                                    : ParsePacket(static_cast<CH2C>(frame.pktId), frame.body);
    } catch (const BinaryLengthError&) {
        Report(fmt::format(">> packet {} : parsing stream error !", frame.pktId));
        Close(TCPErrorCode::PacketDataLengthError);
        return false;
    } catch (const std::exception& error) {
        Report(fmt::format("packet read exception - protocol ID :{} {}", frame.pktId, error.what()));
        Close(TCPErrorCode::ProcessPacketException);
        return false;
    }
    if (!record) {
        Report(fmt::format("not found packet handler, protocol ID :{}", frame.pktId));
        _framesAnswered = answers;
        return true;
    }
    // Waits while the main thread is behind, unless it stops the connection meanwhile.
    const bool handedOver = _tokens->Push({std::move(record), frame.pktId}, _stop);
    _framesAnswered = answers;
    return handedOver;
}

bool NetClient::HasQueued() const {
    const std::scoped_lock lock(_sendLock);
    return !_sendQueue.empty();
}

bool NetClient::WriteQueued(const TcpSocket& socket) {
    const std::scoped_lock lock(_sendLock);
    while (!_sendQueue.empty()) {
        const std::string_view rest = std::string_view(_sendQueue.front()).substr(_sentOfFirst);
        const std::optional<size_t> sent = socket.Send(rest);
        if (!sent) {
            Close(TCPErrorCode::ServerSideDisconnect);
            return false;
        }
        // The socket is full: the rest of this frame leaves in a later round, ahead of everything behind it.
        if (*sent < rest.size()) {
            _sentOfFirst += *sent;
            return true;
        }
        _sendQueue.pop_front();
        _sentOfFirst = 0;
    }
    return true;
}

void NetClient::Close(TCPErrorCode code) {
    {
        const std::scoped_lock lock(_lock);
        _errorCode = code;
    }
    _state = State::Disconnected;
}

void NetClient::Report(std::string message) {
    LogWarning("{} connection: {}", NameOf(_type), message);
    const std::scoped_lock lock(_lock);
    _errors.push_back(std::move(message));
    if (_errors.size() > kKeptErrors) _errors.pop_front();
}

void NetClient::StopThread() {
    if (!_thread.joinable()) return;
    _stop = true;
    _abort.Wake();
    _thread.join();
    _stop = false;
    _abort.Reset();
    _state = State::Disconnected;
}

}  // namespace corvane
