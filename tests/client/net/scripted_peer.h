// A server on a loopback socket that a test drives step by step, and a way to wait for the client's threads without
// betting on how long they take: every wait ends on the awaited event, and only a hang runs into the deadline.
#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "client/net/model/frame.h"
#include "platform/base/binary.h"
#include "platform/base/socket.h"

namespace corvane {

inline constexpr std::chrono::seconds kHangDeadline{60};

// Polls `done` until it holds, running `meanwhile` between polls; false when the deadline passes first.
inline bool Eventually(const std::function<bool()>& done, const std::function<void()>& meanwhile = {}) {
    const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (meanwhile) {
            meanwhile();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

// A loopback port that refuses every connection for as long as this lives: bound, so that nobody else takes it, and
// never listening.
class RefusingPort {
public:
    RefusingPort() : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(_socket.Handle(), generic, size), 0);
        EXPECT_EQ(getsockname(_socket.Handle(), generic, &size), 0);
        _port = ntohs(address.sin_port);
    }

    int Port() const { return _port; }

private:
    Descriptor _socket;
    int _port = 0;
};

// A loopback port whose queue of connections not yet taken is full, so that a connect to it stays under way until
// the port makes room and the connect tries again.
class CrowdedPort {
public:
    CrowdedPort()
        : _listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), _filler(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(_listener.Handle(), generic, size), 0);
        EXPECT_EQ(listen(_listener.Handle(), 0), 0);
        EXPECT_EQ(getsockname(_listener.Handle(), generic, &size), 0);
        EXPECT_EQ(connect(_filler.Handle(), generic, size), 0);
        _port = ntohs(address.sin_port);
    }

    int Port() const { return _port; }
    // Takes the connection that filled the queue.
    void MakeRoom() { Descriptor(accept(_listener.Handle(), nullptr, nullptr)); }
    // The next connection, on a socket that blocks.
    TcpSocket Accept() { return TcpSocket(accept(_listener.Handle(), nullptr, nullptr)); }

private:
    Descriptor _listener;
    Descriptor _filler;
    int _port = 0;
};

class ScriptedPeer {
public:
    ScriptedPeer() : _listener(0) {}

    int Port() const { return _listener.Port(); }

    // Waits for the client to connect; a second call takes its next connection.
    void Accept() {
        std::optional<TcpSocket> accepted;
        ASSERT_TRUE(Eventually(
            [&] {
                accepted = _listener.Accept();
                return accepted.has_value();
            },
            whileWaiting));
        _socket = std::move(*accepted);
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            std::optional<size_t> sent;
            ASSERT_TRUE(Eventually(
                [&] {
                    sent = _socket.Send(bytes);
                    return !sent || *sent > 0;
                },
                whileWaiting));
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
        EXPECT_TRUE(Eventually(
            [&] {
                std::string chunk(count - bytes.size(), '\0');
                const std::optional<size_t> received = _socket.Receive(chunk);
                if (!received) return true;
                bytes.append(chunk, 0, *received);
                return bytes.size() == count;
            },
            whileWaiting));
        return bytes;
    }

    // Whether the client has closed its end, waiting for it.
    bool SeesClose() {
        return Eventually(
            [&] {
                char byte;
                return !_socket.Receive({&byte, 1}).has_value();
            },
            whileWaiting);
    }

    // Everything up to and including `end`.
    std::string ReadThrough(std::string_view end) {
        std::string bytes;
        while (!bytes.ends_with(end)) {
            const std::string next = Read(1);
            if (next.empty()) break;
            bytes += next;
        }
        return bytes;
    }

    void Close() { _socket.Close(); }

    // Runs while the peer waits for the client, for a client that moves only when the game's frames pass.
    std::function<void()> whileWaiting;

private:
    TcpListener _listener;
    TcpSocket _socket;
};

// An HTTP server that takes one request per connection and answers with whatever bytes the test gives it.
class ScriptedHttp {
public:
    struct Request {
        std::string head;  // the request line and the headers
        std::string body;
    };

    int Port() const { return _tcp.Port(); }
    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", Port(), path); }

    Request Receive() {
        _tcp.Accept();
        Request request{.head = _tcp.ReadThrough("\r\n\r\n")};
        const size_t at = request.head.find("Content-Length: ");
        if (at != std::string::npos) request.body = _tcp.Read(std::stoul(request.head.substr(at + 16)));
        return request;
    }

    // Writes the bytes and closes the connection.
    void Answer(std::string_view bytes) {
        _tcp.Write(bytes);
        _tcp.Close();
    }
    void AnswerJson(std::string_view json) { Answer(Response(json)); }

    bool SeesClose() { return _tcp.SeesClose(); }

    static std::string Response(std::string_view body, std::string_view status = "200 OK") {
        return fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status, body.size(),
                           body);
    }

private:
    ScriptedPeer _tcp;
};

}  // namespace corvane
