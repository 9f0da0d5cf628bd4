// One HTTP exchange running on a thread of its own. Poll it from a routine, or be called back when it ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

enum class HttpMethod { Get, Head, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Goes out without a proxy, and without a Content-Type unless `headers` names one.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
    // A longer reply is a failure.
    uint64_t maxReplySize = 16 << 20;
    // Gives up when connecting takes this long or nothing arrives for this long; zero waits for ever.
    std::chrono::seconds stallTimeout{0};
};

struct HttpResponse {
    // Empty when the whole reply arrived with a 2xx status; otherwise what went wrong, fit for the log.
    std::string error;
    int status = 0;
    std::optional<uint64_t> contentLength;
    std::string body;

    bool Ok() const { return error.empty(); }
};

class HttpExchange {
public:
    // Runs on the exchange's thread, before IsDone turns true. It must not destroy the exchange.
    using Completion = std::function<void(HttpResponse&)>;

    explicit HttpExchange(HttpRequest request, Completion completion = {});
    // Aborts the exchange. Once this returns, the completion is not running and never will.
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    bool IsDone() const;
    uint64_t BytesReceived() const;
    // From 0 to 1; stays 0 until the end when the peer announces no length.
    float Progress() const;
    // Blocks until the exchange is done.
    HttpResponse& Wait();

    // How many exchanges of this process are not done yet.
    static int RunningCount();

private:
    class Transfer;
    std::unique_ptr<Transfer> _transfer;
};

}  // namespace corvane
