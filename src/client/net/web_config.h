// The settings of the link to the gate and world servers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

struct WebConfig {
    static constexpr int MAX_REQUEST = 1;
    static constexpr size_t MAX_REPLY_SIZE = 16 << 20;

    // Start-up calls this with the configured gate; the world-server client then sends there until a server is chosen.
    static void SetGate(const std::string& host, int32_t port);
    // The same from "HOST:PORT", the form of the settings. Anything else is a checked error.
    static void SetGate(std::string_view hostAndPort);

    static inline std::string GATESERVER_IP = "http://127.0.0.1";
    static inline int32_t GATESERVER_PORT = 8470;
    static inline std::string GATESERVERLIST_IP = GATESERVER_IP;
    static inline int32_t GATESERVERLIST_PORT = GATESERVER_PORT;
};

}  // namespace corvane
