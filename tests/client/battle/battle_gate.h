// Stands between the client and a server that speaks in frames (the battle server, the chat server) on a port of its
// own. The client's frames pass untouched; once the gate is armed, the first frame from the server with the cue's
// packet id, and every one after it on that line, is held back as a paused server would, garbled, or the line is cut
// there. It can also pause at once, whatever comes next. Every line can also be cut at once, or mended: what it held
// back then goes on, late.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/net/model/frame.h"
#include "client/net/model/packet_ids.h"
#include "platform/base/socket.h"

namespace corvane {

template <class Id>
class FrameGate {
public:
    explicit FrameGate(int serverPort) : _serverPort(serverPort), _thread([this] { Run(); }) {}
    ~FrameGate() {
        _stopping = true;
        _waker.Wake();
        _thread.join();
    }

    int Port() const { return _listener.Port(); }
    void Arm(Id cue, Fault fault) {
        const std::scoped_lock lock(_mutex);
        _cue = cue;
        _armed = fault;
    }
    // Holds back every frame from the server from now on, as a paused server would, until the lines are mended.
    void Pause() {
        const std::scoped_lock lock(_mutex);
        _cue.reset();
        _armed = Fault::Paused;
    }
    // Frames from here on pass; a line that failed stays as it was.
    void Mend() {
        const std::scoped_lock lock(_mutex);
        _armed = Fault::None;
    }
    // Frames from here on pass on the lines still open too, after those that were held back on them.
    void MendLines() {
        Mend();
        _mending = true;
        _waker.Wake();
        while (_mending) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Cuts every line at once, as a failing network would, and returns once they are closed.
    void CutLines() {
        _cutting = true;
        _waker.Wake();
        while (_cutting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames that the gate failed.
    int Failed() const { return _failed; }
    // Frames held back on a line still open: the client waits on a server that seems paused.
    bool Holding() const { return _holding > 0; }

private:
    struct Line {
        TcpSocket client;
        TcpSocket server;
        std::string fromServer;
        Fault failing = Fault::None;
        std::vector<std::string> held;
    };

    void Run() {
        while (!_stopping) {
            std::vector<SocketWait> waits{{&_listener}, {&_waker}};
            for (const Line& line : _lines) waits.insert(waits.end(), {{&line.client}, {&line.server}});
            WaitForSockets(waits, std::chrono::milliseconds(50));
            _waker.Reset();
            while (std::optional<TcpSocket> client = _listener.Accept()) Open(std::move(*client));
            for (Line& line : _lines) Pump(line);
            if (_cutting) {
                for (Line& line : _lines) {
                    line.client.Close();
                    line.server.Close();
                }
                _cutting = false;
            }
            if (_mending) {
                for (Line& line : _lines) MendLine(line);
                _mending = false;
            }
            std::erase_if(_lines, [](const Line& line) { return !line.client.IsOpen(); });
            int holding = 0;
            for (const Line& line : _lines) holding += !line.held.empty();
            _holding = holding;
        }
    }

    void Open(TcpSocket client) {
        try {
            TcpSocket server = TcpSocket::Connect("127.0.0.1", _serverPort, std::chrono::seconds(5));
            _lines.push_back({.client = std::move(client), .server = std::move(server)});
        } catch (const SocketError&) {
            // The client sees the line close, as it would with the server gone.
        }
    }

    static bool Forward(const TcpSocket& from, const TcpSocket& to, std::string* kept) {
        std::array<char, 16384> buffer{};
        for (;;) {
            const std::optional<size_t> count = from.Receive(buffer);
            if (!count) return false;
            if (*count == 0) return true;
            if (kept) {
                kept->append(buffer.data(), *count);
            } else if (!SendAll(to, {buffer.data(), *count})) {
                return false;
            }
        }
    }

    static bool SendAll(const TcpSocket& to, std::string_view bytes) {
        while (!bytes.empty()) {
            const std::optional<size_t> count = to.Send(bytes);
            if (!count) return false;
            bytes.remove_prefix(*count);
        }
        return true;
    }

    void Pump(Line& line) {
        const bool clientOpen = Forward(line.client, line.server, nullptr);
        // What the server sent before it closed the line still goes through.
        const bool serverOpen = Forward(line.server, line.client, &line.fromServer);
        if (PassFrames(line) && clientOpen && serverOpen) return;
        line.client.Close();
        line.server.Close();
    }

    static void MendLine(Line& line) {
        line.failing = Fault::None;
        for (const std::string& frame : line.held) {
            if (!SendAll(line.client, frame)) break;
        }
        line.held.clear();
    }

    // Cuts the server's bytes into frames and passes each as the gate was told; false once the line is cut.
    bool PassFrames(Line& line) {
        while (line.fromServer.size() >= HEADER::SIZE) {
            int32_t length = 0;
            uint16_t pktId = 0;
            std::memcpy(&length, line.fromServer.data(), sizeof length);
            std::memcpy(&pktId, line.fromServer.data() + sizeof length, sizeof pktId);
            if (length < HEADER::SIZE || line.fromServer.size() < static_cast<size_t>(length)) return true;
            std::string frame = line.fromServer.substr(0, length);
            line.fromServer.erase(0, length);
            if (!PassFrame(line, static_cast<Id>(pktId), std::move(frame))) return false;
        }
        return true;
    }

    bool PassFrame(Line& line, Id id, std::string frame) {
        {
            const std::scoped_lock lock(_mutex);
            if (_armed != Fault::None && (!_cue || id == *_cue)) line.failing = _armed;
        }
        if (line.failing != Fault::None) ++_failed;
        switch (line.failing) {
            case Fault::None: return SendAll(line.client, frame);
            case Fault::Gone: return false;
            case Fault::Paused:
            case Fault::Late: line.held.push_back(std::move(frame)); return true;
            case Fault::Rubbish: {
                // A body one byte longer than its packet: the client cannot read it.
                const int32_t longer = static_cast<int32_t>(frame.size()) + 1;
                std::memcpy(frame.data(), &longer, sizeof longer);
                return SendAll(line.client, frame + '\x7f');
            }
        }
        return false;
    }

    int _serverPort;
    TcpListener _listener{0};
    Waker _waker;
    std::atomic<bool> _stopping = false;
    std::atomic<bool> _cutting = false;
    std::atomic<bool> _mending = false;
    std::list<Line> _lines;
    std::mutex _mutex;
    std::optional<Id> _cue;  // none: the next frame, whatever it is
    Fault _armed = Fault::None;
    std::atomic<int> _failed = 0;
    std::atomic<int> _holding = 0;
    std::thread _thread;
};

using BattleGate = FrameGate<S2C>;
using ChatGate = FrameGate<CH2C>;

}  // namespace corvane
