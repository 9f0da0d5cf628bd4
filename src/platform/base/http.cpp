#include "platform/base/http.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/base/error.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

constexpr int kPollMilliseconds = 1000;
constexpr long kMaxRedirects = 5;

std::atomic<int> runningCount = 0;

template <auto Free>
struct Freeing {
    void operator()(auto* handle) const { Free(handle); }
};
using EasyHandle = std::unique_ptr<CURL, Freeing<curl_easy_cleanup>>;
using MultiHandle = std::unique_ptr<CURLM, Freeing<curl_multi_cleanup>>;
using HeaderList = std::unique_ptr<curl_slist, Freeing<curl_slist_free_all>>;

MultiHandle MakeMultiHandle() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    MultiHandle multi(curl_multi_init());
    Require(multi, "the HTTP client could not be started");
    return multi;
}

HeaderList MakeHeaderList(const HttpHeaders& headers) {
    // A name without a value suppresses a header that curl would add by itself.
    curl_slist* list = curl_slist_append(curl_slist_append(nullptr, "Content-Type:"), "Expect:");
    for (const auto& [name, value] : headers) {
        list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    return HeaderList(list);
}

}  // namespace

class HttpExchange::Transfer {
public:
    Transfer(HttpRequest request, Completion completion)
        : _request(std::move(request)), _completion(std::move(completion)), _multi(MakeMultiHandle()) {
        ++runningCount;
        _thread = std::thread([this] { Run(); });
    }

    ~Transfer() {
        _aborted = true;
        curl_multi_wakeup(_multi.get());
        Join();
    }

    void Join() {
        if (_thread.joinable()) _thread.join();
    }

    HttpResponse response;
    std::atomic<bool> done = false;
    std::atomic<uint64_t> received = 0;
    std::atomic<uint64_t> announced = 0;

private:
    void Run() {
        Exchange();
        try {
            if (_completion && !_aborted) _completion(response);
        } catch (const std::exception& error) {
            LogError("HTTP completion: {}", error.what());
        }
        done = true;
        --runningCount;
    }

    void Exchange() {
        _easy.reset(curl_easy_init());
        const HeaderList headers = MakeHeaderList(_request.headers);
        Configure(headers.get());

        curl_multi_add_handle(_multi.get(), _easy.get());
        const CURLcode result = Perform();
        curl_multi_remove_handle(_multi.get(), _easy.get());

        long status = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.contentLength = AnnouncedLength();
        if (result != CURLE_OK) {
            response.error = curl_easy_strerror(result);
        } else if (status / 100 != 2) {
            response.error = fmt::format("HTTP status {}", status);
        }
        _easy.reset();
    }

    void Configure(curl_slist* headers) {
        const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(_easy.get(), option, value); };
        set(CURLOPT_URL, _request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_PROXY, "");
        set(CURLOPT_HTTPHEADER, headers);
        set(CURLOPT_NOSIGNAL, 1L);
        // Lets an abort return without waiting for a name lookup.
        set(CURLOPT_QUICK_EXIT, 1L);
        // Each exchange has a connection of its own that nothing reuses; left open, it would hold one of the server's
        // workers until its keep-alive ran out, and a burst of exchanges would queue behind them for seconds.
        set(CURLOPT_FORBID_REUSE, 1L);
        set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        set(CURLOPT_WRITEDATA, this);

        if (const long seconds = _request.stallTimeout.count()) {
            set(CURLOPT_CONNECTTIMEOUT, seconds);
            set(CURLOPT_LOW_SPEED_LIMIT, 1L);
            set(CURLOPT_LOW_SPEED_TIME, seconds);
        }
        if (_request.method == HttpMethod::Post) {
            set(CURLOPT_POSTFIELDS, _request.body.data());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
            return;
        }
        set(CURLOPT_NOBODY, static_cast<long>(_request.method == HttpMethod::Head));
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
    }

    CURLcode Perform() {
        while (!_aborted) {
            int running = 0;
            if (curl_multi_perform(_multi.get(), &running) != CURLM_OK) return CURLE_FAILED_INIT;
            if (running == 0) {
                int queued = 0;
                const CURLMsg* message = curl_multi_info_read(_multi.get(), &queued);
                return message ? message->data.result : CURLE_FAILED_INIT;
            }
            curl_multi_poll(_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        return CURLE_ABORTED_BY_CALLBACK;
    }

    std::optional<uint64_t> AnnouncedLength() const {
        curl_off_t length = -1;
        curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length < 0 ? std::nullopt : std::optional<uint64_t>(length);
    }

    // The body grows with what arrives, never with what the peer announces. Returning 0 fails the transfer.
    static size_t Receive(char* data, size_t, size_t size, void* context) {
        Transfer& self = *static_cast<Transfer*>(context);
        self.announced = self.AnnouncedLength().value_or(0);
        if (std::max<uint64_t>(self.announced, self.received + size) > self._request.maxReplySize) return 0;
        self.response.body.append(data, size);
        self.received += size;
        return size;
    }

    HttpRequest _request;
    Completion _completion;
    MultiHandle _multi;
    EasyHandle _easy;
    std::atomic<bool> _aborted = false;
    std::thread _thread;
};

HttpExchange::HttpExchange(HttpRequest request, Completion completion)
    : _transfer(std::make_unique<Transfer>(std::move(request), std::move(completion))) {}

HttpExchange::~HttpExchange() = default;

bool HttpExchange::IsDone() const {
    return _transfer->done;
}

uint64_t HttpExchange::BytesReceived() const {
    return _transfer->received;
}

float HttpExchange::Progress() const {
    if (IsDone()) return 1;
    const uint64_t announced = _transfer->announced;
    return announced == 0 ? 0 : static_cast<float>(BytesReceived()) / static_cast<float>(announced);
}

HttpResponse& HttpExchange::Wait() {
    _transfer->Join();
    return _transfer->response;
}

int HttpExchange::RunningCount() {
    return runningCount;
}

}  // namespace corvane
