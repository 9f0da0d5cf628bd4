/*
 * Points both gate addresses at one host and port and passes the result on to the web manager.
 */
#include "client/net/web_config.h"

#include <charconv>
#include <limits>

#include "client/net/web_manager.h"
#include "platform/base/error.h"

namespace corvane {

void WebConfig::SetGate(const std::string& host, int32_t port) {
    GATESERVER_IP = GATESERVERLIST_IP = "http://" + host;
    GATESERVER_PORT = GATESERVERLIST_PORT = port;
    // The manager copies the address when it is built, so later changes must be written into it.
    WebManager::Instance()->gateServerURL = fmt::format("{}:{}", GATESERVER_IP, GATESERVER_PORT);
}

void WebConfig::SetGate(std::string_view hostAndPort) {
    const size_t colon = hostAndPort.rfind(':');
    Require(colon != std::string_view::npos && colon > 0, "the gate \"{}\" is not HOST:PORT", hostAndPort);
    const std::string_view digits = hostAndPort.substr(colon + 1);
    int32_t port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The whole tail must be digits: "80a" stops at the "a" and is refused, as are 0 and 70000.
    Require(error == std::errc() && end == digits.data() + digits.size() && port > 0 &&
                port <= std::numeric_limits<uint16_t>::max(),
            "the gate \"{}\" has no port", hostAndPort);
    SetGate(std::string(hostAndPort.substr(0, colon)), port);
}

}  // namespace corvane
