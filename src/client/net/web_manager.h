// The single client of the gate and world servers: one request in flight and the rest queued, replies parsed off the
// main thread and handed to EventManager one a frame, with the popups that their error codes call for.
//
// An exchange that fails in any way (no connection, an error status, an empty, short, oversized or unreadable reply)
// delivers nothing: its request stays in flight until the watchdog of Network re-sends it or Cancel drops it.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/net/web_response_state.h"
#include "platform/base/shared.h"
#include "platform/engine/core/ref.h"

namespace corvane {

class HttpExchange;
template <class T>
class Ring;

struct WebRequestParam {
    // The number of the request, which is also that of its reply.
    uint32_t pktId = 0;
    std::string url;
    // Gives the JSON body carrying that request number; called when the request is sent. Without one it is a GET.
    std::function<std::string(int32_t sequence)> writeBody;
    // Makes the empty wrapper that will read the reply.
    std::function<Shared<WebResponseState>()> makeReply;
};

// A parsed reply on its way to the main thread.
struct ProcessToken {
    Shared<WebResponseState> responseStage;
    uint32_t eventName = 0;
    int32_t errCode = 0;
    int32_t sequence = 0;
    bool isWrongSequence = false;
};

class WebManager {
public:
    static WebManager* Instance();
    // Abandons everything that the one instance has, as at the end of a run.
    static void Release();

    WebManager();
    ~WebManager();

    // Sends the request, or queues it behind the one in flight. It is numbered when it leaves.
    void SendRequest(WebRequestParam request);
    // Delivers one reply; true when more are waiting.
    bool Update();
    // Whether a reply waits to be delivered.
    bool HasReply() const;
    // Sends the next queued request, if none is in flight.
    void OnUpdate();
    // Abandons the current attempt of every request in flight and sends the same bytes again.
    void ReSendPacket();
    // Drops every request and restarts the numbering. Replies already parsed are still delivered.
    void Cancel();
    // The same, and the replies already parsed are never delivered: what a run that ends leaves unanswered.
    void Abandon();

    void SetURL(std::string_view host, std::string_view port);

    // Requests in flight.
    int GetRequsetCount() const;
    // Those sent and not yet answered, and those waiting their turn behind them.
    int GetPendingCount() const { return GetRequsetCount() + static_cast<int>(_requestWaitQ.size()); }
    // The ids of those requests, in the order they were sent.
    std::vector<uint32_t> GetPendingIds() const;
    // Whether an exchange is running, a reply undelivered or a request about to leave the queue.
    bool IsBusy() const;

    int32_t Sequence() const;
    void SetSequence(int32_t sequence);
    // Whether replies must be numbered in step; on from the login.
    bool SequenceStart() const;
    void SetSequenceStart(bool on);

    // The base of every request's address.
    std::string gateServerURL;

    // The exchange threads give up on a peer that stays silent this long; the watchdog re-sends long before.
    static constexpr int kStallSeconds = 60;

private:
    struct InFlight;

    int32_t NextSequence();
    void Send(WebRequestParam request);
    void StartAttempt(InFlight& request);
    // On the exchange's thread.
    void Complete(InFlight& request, std::string_view text);
    bool AcceptSequence(int32_t sequence);
    // Forgets the requests whose reply has been handed over.
    void DropAnswered();
    void RaisePopups(const ProcessToken& token);
    // Quits on confirmation. Without a text it shows the generic one.
    void ShowFatal(std::optional<std::string> text);

    std::vector<std::unique_ptr<InFlight>> _requestList;
    std::deque<WebRequestParam> _requestWaitQ;
    std::unique_ptr<Ring<ProcessToken>> _tokens;
    std::atomic<bool> _closing = false;
    // The fatal popup on screen; a box that has gone counts as none.
    Ref<Object> _go;

    // Guards the numbering, which the thread that completes an exchange also writes.
    mutable std::mutex _sequenceLock;
    int32_t _sequence = 0;
    int32_t _realServerSequence = -1;
    bool _sequenceStart = false;
};

}  // namespace corvane
