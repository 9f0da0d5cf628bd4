/*
 * Wraps non-blocking sockets and event counters in descriptors that own their handles. Receive,
 * Send and Accept return at once; waiting is left to WaitForSockets, which polls sockets and
 * Wakers alike, so another thread can end a wait by waking one. Connect joins these pieces: it
 * looks the name up on a separate thread, then tries the addresses in turn, all under one
 * deadline. Failures are thrown as SocketError, while "nothing yet" and "connection gone" are
 * ordinary results.
 */
#include "platform/base/socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

[[noreturn]] void ThrowSystemError(std::string_view action, int number = errno) {
    throw SocketError(fmt::format("{}: {}", action, std::generic_category().message(number)));
}

void TurnOn(const Descriptor& socket, int level, int option) {
    const int on = 1;
    setsockopt(socket.Handle(), level, option, &on, sizeof on);
}

void RequirePort(int port) {
    if (port < 0 || port > std::numeric_limits<uint16_t>::max()) throw SocketError("the port is out of range");
}

// Reads errno, so it must directly follow the call it judges. The result is the count of bytes, 0
// for "wait and try again", or empty when the connection is gone.
std::optional<size_t> Moved(ssize_t result, std::string_view action) {
    if (result >= 0) return static_cast<size_t>(result);
    if (errno == EAGAIN || errno == EINTR) return 0;
    if (errno == ECONNRESET || errno == EPIPE) return std::nullopt;
    ThrowSystemError(action);
}

// Waits for one step of a connect.
void Await(SocketWait step, steady_clock::time_point deadline, const Waker* abort) {
    // Rounded up, so that a last fraction of a millisecond does not become a timeout of 0. A
    // negative value is raised to 0 below, because poll would take it as "wait forever".
    const milliseconds left = std::chrono::ceil<milliseconds>(deadline - steady_clock::now());
    if (!WaitForSockets({{step, {abort}}}, std::max(left, milliseconds(0)))) throw SocketError("timed out");
    // The first wait also ends when `abort` is woken, so a second look without waiting tells the
    // two apart. An abort wins if both are ready.
    if (WaitForSockets({{{abort}}}, milliseconds(0))) throw SocketError("aborted");
}

// A lookup cannot be interrupted, so it runs on a thread that can be left behind.
struct NameLookup {
    ~NameLookup() {
        if (addresses) freeaddrinfo(addresses);
    }

    static std::shared_ptr<NameLookup> Start(const std::string& host, int port) {
        auto lookup = std::make_shared<NameLookup>();
        // The thread holds its own reference and its own copies of the arguments, so Connect may
        // time out and return while the lookup goes on. Whoever lets go last frees the addresses.
        std::thread([lookup, host, port] {
            const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
            lookup->result = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &lookup->addresses);
            // Woken last, once the result and the addresses are in place for the waiting thread.
            lookup->finished.Wake();
        }).detach();
        return lookup;
    }

    Waker finished;
    addrinfo* addresses = nullptr;
    std::atomic<int> result = EAI_AGAIN;
};

// The system's error number, 0 on success.
int ConnectTo(const TcpSocket& socket, const addrinfo& address, steady_clock::time_point deadline, const Waker* abort) {
    // Relies on errno still being that of the failed socket call, so nothing may come between the
    // two.
    if (!socket.IsOpen()) return errno;
    if (connect(socket.Handle(), address.ai_addr, address.ai_addrlen) == 0) return 0;
    if (errno != EINPROGRESS) return errno;

    Await({.source = &socket, .forWriting = true}, deadline, abort);
    int error = 0;
    socklen_t size = sizeof error;
    // Becoming ready says only that the attempt is over; SO_ERROR says how it ended.
    return getsockopt(socket.Handle(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 ? error : errno;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this check, assigning a descriptor to itself would close the handle it should keep.
    if (this == &other) return *this;
    Close();
    _handle = std::exchange(other._handle, -1);
    return *this;
}

void Descriptor::Close() {
    if (IsOpen()) close(std::exchange(_handle, -1));
}

Waker::Waker() : Descriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (!IsOpen()) ThrowSystemError("eventfd");
}

// The event stays readable until Reset, so a wake that comes before the wait is not lost. One
// Reset clears any number of wakes.
void Waker::Wake() const {
    eventfd_write(Handle(), 1);
}

void Waker::Reset() const {
    eventfd_t count = 0;
    eventfd_read(Handle(), &count);
}

TcpSocket TcpSocket::Connect(const std::string& host, int port, milliseconds timeout, const Waker* abort) {
    RequirePort(port);
    const steady_clock::time_point deadline = steady_clock::now() + timeout;
    const std::shared_ptr<NameLookup> lookup = NameLookup::Start(host, port);
    Await({&lookup->finished}, deadline, abort);
    // Lookup errors have their own numbering and texts, separate from errno.
    if (lookup->result != 0) throw SocketError(gai_strerror(lookup->result));

    int error = 0;
    for (const addrinfo* address = lookup->addresses; address; address = address->ai_next) {
        TcpSocket socket(::socket(address->ai_family, SOCK_STREAM | kSocketFlags, 0));
        // A failed address leads to the next one, but a timeout or an abort throws out of the
        // loop.
        error = ConnectTo(socket, *address, deadline, abort);
        if (error != 0) continue;
        TurnOn(socket, IPPROTO_TCP, TCP_NODELAY);
        return socket;
    }
    ThrowSystemError("connect", error);
}

std::optional<size_t> TcpSocket::Receive(std::span<char> buffer) const {
    const ssize_t result = recv(Handle(), buffer.data(), buffer.size(), 0);
    // Zero bytes mean that the peer has closed, unless no bytes were asked for.
    if (result == 0 && !buffer.empty()) return std::nullopt;
    return Moved(result, "receive");
}

std::optional<size_t> TcpSocket::Send(std::string_view bytes) const {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by default
    // ends the process. Fewer bytes than given may be taken; the caller sends the rest.
    return Moved(send(Handle(), bytes.data(), bytes.size(), MSG_NOSIGNAL), "send");
}

TcpListener::TcpListener(int port) : Descriptor(socket(AF_INET, SOCK_STREAM | kSocketFlags, 0)) {
    if (!IsOpen()) ThrowSystemError("socket");
    RequirePort(port);
    TurnOn(*this, SOL_SOCKET, SO_REUSEADDR);

    // Bound to the loopback address, so only this machine can connect.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // getsockname writes the bound address back, so port 0 ends up as the port the system picked.
    if (bind(Handle(), generic, size) != 0 || listen(Handle(), SOMAXCONN) != 0 ||
        getsockname(Handle(), generic, &size) != 0) {
        // Saved before the message is built, since formatting may change errno.
        const int error = errno;
        ThrowSystemError(fmt::format("listen on port {}", port), error);
    }
    _port = ntohs(address.sin_port);
}

std::optional<TcpSocket> TcpListener::Accept() const {
    TcpSocket socket(accept4(Handle(), nullptr, nullptr, kSocketFlags));
    if (!socket.IsOpen()) {
        // A client that left before it was accepted counts as no client, not as a failure.
        if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED) return std::nullopt;
        ThrowSystemError("accept");
    }
    TurnOn(socket, IPPROTO_TCP, TCP_NODELAY);
    return socket;
}

bool WaitForSockets(std::span<const SocketWait> waits, std::optional<milliseconds> timeout) {
    std::vector<pollfd> polled;
    for (const SocketWait& wait : waits) {
        // A null source is skipped, so callers can pass an optional Waker as it is.
        if (!wait.source) continue;
        // A wait for writing also ends when there is something to read.
        const auto events = static_cast<short>(wait.forWriting ? POLLIN | POLLOUT : POLLIN);
        polled.push_back({.fd = wait.source->Handle(), .events = events});
    }
    while (true) {
        const int ready = poll(polled.data(), polled.size(), timeout ? static_cast<int>(timeout->count()) : -1);
        if (ready >= 0) return ready > 0;
        if (errno != EINTR) ThrowSystemError("poll");
    }
}

}  // namespace corvane
