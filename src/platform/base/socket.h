// Non-blocking TCP sockets, both ends, and a way to sleep until one of them has something to do.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/error.h"

namespace corvane {

class SocketError : public CheckedError {
public:
    using CheckedError::CheckedError;
};

// Owns a file descriptor.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int handle) : _handle(handle) {}
    Descriptor(Descriptor&& other) noexcept : _handle(std::exchange(other._handle, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor() { Close(); }

    int Handle() const { return _handle; }
    bool IsOpen() const { return _handle >= 0; }
    void Close();

private:
    int _handle = -1;
};

// Lets any thread end another's WaitForSockets. It stays readable from Wake until Reset.
class Waker : public Descriptor {
public:
    Waker();
    void Wake() const;
    void Reset() const;
};

// Small writes leave at once, and writing to a closed peer raises no signal.
class TcpSocket : public Descriptor {
public:
    using Descriptor::Descriptor;

    // Resolves the name and tries its addresses in turn, blocking until one answers. Throws SocketError when none
    // does, when the time is up or when `abort` is woken.
    static TcpSocket Connect(const std::string& host, int port, std::chrono::milliseconds timeout,
                             const Waker* abort = nullptr);

    // Both give the number of bytes moved, which is 0 when the socket is not ready, and nothing once the peer has
    // closed or reset the connection. Any other failure throws SocketError.
    std::optional<size_t> Receive(std::span<char> buffer) const;
    std::optional<size_t> Send(std::string_view bytes) const;
};

// Listens on the loopback address only.
class TcpListener : public Descriptor {
public:
    // Port 0 picks a free one. Throws SocketError when the port is taken.
    explicit TcpListener(int port);

    int Port() const { return _port; }
    // Nothing when nobody is waiting.
    std::optional<TcpSocket> Accept() const;

private:
    int _port = 0;
};

struct SocketWait {
    const Descriptor* source = nullptr;
    // Something to read always ends the wait; with this, so does room to write.
    bool forWriting = false;
};

// Sleeps until a source is ready or has failed; false when the time ran out. Null and closed sources are ignored.
bool WaitForSockets(std::span<const SocketWait> waits, std::optional<std::chrono::milliseconds> timeout = {});

}  // namespace corvane
