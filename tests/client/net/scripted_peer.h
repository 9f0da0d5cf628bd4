// A server on a loopback socket that a test drives step by step, and a way to wait for the client's threads without
// betting on how long they take: every wait ends on the awaited event, and only a hang runs into the deadline.
#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "client/net/model/frame.h"
#include "platform/base/binary.h"
#include "platform/base/socket.h"

namespace corvane {

inline constexpr std::chrono::seconds kHangDeadline{20};

// Polls `done` until it holds; false when the deadline passes first.
inline bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class ScriptedPeer {
public:
    ScriptedPeer() : _listener(0) {}

    int Port() const { return _listener.Port(); }

    // Waits for the client to connect; a second call takes its next connection.
    void Accept() {
        std::optional<TcpSocket> accepted;
        ASSERT_TRUE(Eventually([&] {
            accepted = _listener.Accept();
            return accepted.has_value();
        }));
        _socket = std::move(*accepted);
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            std::optional<size_t> sent;
            ASSERT_TRUE(Eventually([&] {
                sent = _socket.Send(bytes);
                return !sent || *sent > 0;
            }));
            ASSERT_TRUE(sent) << "the client closed the connection";
            bytes.remove_prefix(*sent);
        }
    }

    // The bytes of the next frame the client sent.
    std::string ReadFrame() {
        const std::string header = Read(HEADER::SIZE);
        if (header.size() < HEADER::SIZE) return header;
        const auto length = XBinaryReader(header).Read<int32_t>();
        return header + Read(length - HEADER::SIZE);
    }

    // Up to `count` bytes; fewer once the client has closed the connection.
    std::string Read(size_t count) {
        std::string bytes;
        EXPECT_TRUE(Eventually([&] {
            std::string chunk(count - bytes.size(), '\0');
            const std::optional<size_t> received = _socket.Receive(chunk);
            if (!received) return true;
            bytes.append(chunk, 0, *received);
            return bytes.size() == count;
        }));
        return bytes;
    }

    // Whether the client has closed its end, waiting for it.
    bool SeesClose() {
        return Eventually([&] {
            char byte;
            return !_socket.Receive({&byte, 1}).has_value();
        });
    }

    void Close() { _socket.Close(); }

private:
    TcpListener _listener;
    TcpSocket _socket;
};

}  // namespace corvane
