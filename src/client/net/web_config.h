// The settings of the link to the gate and world servers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

struct WebConfig {
    static constexpr int MAX_REQUEST = 1;
    static constexpr size_t MAX_REPLY_SIZE = 16 << 20;

    // Start-up calls this with the configured gate, before the first request.
    static void SetGate(const std::string& host, int32_t port) {
        GATESERVER_IP = GATESERVERLIST_IP = "http://" + host;
        GATESERVER_PORT = GATESERVERLIST_PORT = port;
    }

    static inline std::string GATESERVER_IP = "http://127.0.0.1";
    static inline int32_t GATESERVER_PORT = 8470;
    static inline std::string GATESERVERLIST_IP = GATESERVER_IP;
    static inline int32_t GATESERVERLIST_PORT = GATESERVER_PORT;
};

}  // namespace corvane
