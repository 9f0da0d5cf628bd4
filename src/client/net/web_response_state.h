// The base of every world-server reply wrapper, and the outcome of the exchange that brought it.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

enum class WebStatusCode : int32_t {
    OK = 1,
    CANCELED = 0,
    ERROR = -1,
    ERROR_PARAM = -2,
    TIMEOUT = -10000,
    DISCONNECTED = -10001,
    CONNECT_FAILED = -10002,
};

// A wrapper also names its reply id as `static constexpr W2C kId`, by which EventManager routes it.
class WebResponseState {
public:
    virtual ~WebResponseState() = default;

    // Fills the reply record from the reply's JSON text, off the main thread. Throws when the text is unreadable.
    virtual void Read(std::string_view text, int32_t& errorCode, int32_t& sequence) = 0;

    WebStatusCode statusCode = WebStatusCode::CANCELED;
};

}  // namespace corvane
