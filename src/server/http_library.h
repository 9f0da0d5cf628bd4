// The HTTP library, as every file of the server and its tests includes it.
#pragma once

#include <sys/socket.h>

#include <memory>
#include <string>

#include <httplib.h>

namespace corvane {

// The title asks for the size of every bundle at once, and while a busy machine keeps the accept thread waiting the
// kernel drops the handshakes beyond the listen queue: each then waits out its retries, a second for the first and
// up to half a minute in all. The library is built apart with a queue of five, which no define in its header changes.
constexpr int kListenQueue = 1024;

// Binds the server to `host` at `port`, or at a free port for 0, and lengthens its socket's listen queue. Gives the
// port, or -1 when it cannot be bound.
inline int BindWithLongQueue(httplib::Server& server, const std::string& host, int port = 0) {
    const auto bound = std::make_shared<socket_t>(INVALID_SOCKET);
    server.set_socket_options([bound](socket_t socket) {
        httplib::default_socket_options(socket);
        *bound = socket;
    });
    const int at = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    // Listening again on a listening socket only sets its queue's length.
    if (at <= 0 || *bound == INVALID_SOCKET || ::listen(*bound, kListenQueue) != 0) return -1;
    return at;
}

}  // namespace corvane
