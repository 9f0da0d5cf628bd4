/*
 * Sends requests to the world server one at a time, reads each reply on the exchange's thread and
 * delivers it on the main thread. SendRequest starts an attempt or queues the request; Complete
 * parses the reply and pushes a token into the ring, which Update empties one token a call. The
 * answered flag links the two threads: once it is set, the request no longer counts as in flight
 * and may be erased. The request list and the queue have no lock and belong to the main thread,
 * while the numbering is shared under _sequenceLock. The queue moves only when OnUpdate is called.
 */
#include "client/net/web_manager.h"

#include <algorithm>
#include <array>

#include "client/app/event_manager.h"
#include "client/net/network_shell.h"
#include "client/net/web_config.h"
#include "client/webapi/model/packet_ids.h"
#include "platform/base/http.h"
#include "platform/base/log.h"
#include "platform/base/ring.h"
#include "platform/engine/core/callback.h"

namespace corvane {
namespace {

constexpr size_t kTokenCapacity = 1000;
constexpr int32_t kSequenceStep = 3;
constexpr int32_t kWrongSequenceRow = 8000;

// Refusals that the screens explain themselves.
constexpr std::array kSilentCodes = {3, 6, 7, 23, 24, 26, 27, 32, 1101, 1103, 5830};

std::string NameOf(uint32_t pktId) {
    try {
        return std::string(RequestName(static_cast<C2W>(pktId)));
    } catch (const CheckedError&) {
        // An id that RequestName refuses is logged as its number, such as "#77", so that an
        // unknown id does not turn a log line into a failure.
        return fmt::format("#{}", pktId);
    }
}

bool IsFatalServerCode(int32_t code) {
    return code >= 8000 && code <= 9000;
}

}  // namespace

struct WebManager::InFlight {
    // Stops the attempt while the other members still live, since its completion reads param and
    // sets answered.
    ~InFlight() { exchange.reset(); }

    WebRequestParam param;
    std::string body;
    bool hasBody = false;
    // Set on the exchange's thread once its reply is on its way to the main thread.
    std::atomic<bool> answered = false;
    // Destroying an attempt aborts it, and waits until its completion can no longer run.
    std::unique_ptr<HttpExchange> exchange;
};

WebManager* WebManager::Instance() {
    static const std::unique_ptr<WebManager> instance = std::make_unique<WebManager>();
    return instance.get();
}

void WebManager::Release() {
    // The instance itself stays, with its gate address, and can send again afterwards.
    Instance()->Abandon();
}

WebManager::WebManager()
    : gateServerURL(fmt::format("{}:{}", WebConfig::GATESERVER_IP, WebConfig::GATESERVER_PORT)),
      _tokens(std::make_unique<Ring<ProcessToken>>(kTokenCapacity)) {}

WebManager::~WebManager() {
    // Raised before the list is cleared: clearing waits for running completions, and those pass
    // this flag to the ring's Push.
    _closing = true;
    _requestList.clear();
}

void WebManager::SendRequest(WebRequestParam request) {
    DropAnswered();
    if (GetRequsetCount() >= WebConfig::MAX_REQUEST) {
        _requestWaitQ.push_back(std::move(request));
        return;
    }
    Send(std::move(request));
}

void WebManager::OnUpdate() {
    DropAnswered();
    if (GetRequsetCount() >= WebConfig::MAX_REQUEST || _requestWaitQ.empty()) return;
    WebRequestParam next = std::move(_requestWaitQ.front());
    _requestWaitQ.pop_front();
    Send(std::move(next));
}

bool WebManager::Update() {
    DropAnswered();
    const std::optional<ProcessToken> token = _tokens->TryPop();
    if (!token) return false;
    // The popups come before the event, so listeners run after any box has been asked for. The
    // event follows even for a refused or out-of-sequence reply.
    Guarded(nullptr, [&] { RaisePopups(*token); });
    EventManager::TriggerWebEvent(static_cast<W2C>(token->eventName), token->responseStage);
    return !_tokens->IsEmpty();
}

bool WebManager::HasReply() const {
    return !_tokens->IsEmpty();
}

// The body was written once, in Send, so a request numbered 12 goes out again as 12. Requests
// whose attempt failed are still unanswered and are sent again too.
void WebManager::ReSendPacket() {
    for (const std::unique_ptr<InFlight>& request : _requestList) {
        if (request->answered) continue;
        request->exchange.reset();
        // The abandoned attempt may have been answered while it was being stopped: then that reply stands.
        if (request->answered) continue;
        StartAttempt(*request);
    }
}

void WebManager::Cancel() {
    _requestList.clear();
    _requestWaitQ.clear();
    // Taken only after the lists are cleared. Destroying an attempt waits for its completion,
    // which may itself need this lock in AcceptSequence, so holding it earlier could block both
    // threads for good. It also keeps a late reply from overwriting the reset numbers.
    const std::scoped_lock lock(_sequenceLock);
    _sequence = 0;
    _realServerSequence = -1;
    _sequenceStart = false;
}

void WebManager::Abandon() {
    Cancel();
    // Once its attempts are gone no thread can hand over a reply, so those already handed over can go too.
    while (_tokens->TryPop()) {
    }
}

void WebManager::SetURL(std::string_view host, std::string_view port) {
    // The host comes without a scheme. Requests already made keep the address in their own url.
    gateServerURL = fmt::format("http://{}:{}", host, port);
}

int WebManager::GetRequsetCount() const {
    return static_cast<int>(
        std::ranges::count_if(_requestList, [](const auto& request) { return !request->answered; }));
}

std::vector<uint32_t> WebManager::GetPendingIds() const {
    std::vector<uint32_t> ids;
    for (const auto& request : _requestList) {
        if (!request->answered) ids.push_back(request->param.pktId);
    }
    for (const WebRequestParam& waiting : _requestWaitQ) ids.push_back(waiting.pktId);
    return ids;
}

bool WebManager::IsBusy() const {
    const bool running = std::ranges::any_of(_requestList, [](const std::unique_ptr<InFlight>& request) {
        // A failed exchange is done but its request is still unanswered. With one such request in
        // flight and two queued the result is false, since nothing moves until a re-send or a
        // cancel.
        return !request->answered && request->exchange && !request->exchange->IsDone();
    });
    return running || !_tokens->IsEmpty() || (!_requestWaitQ.empty() && GetRequsetCount() == 0);
}

int32_t WebManager::Sequence() const {
    const std::scoped_lock lock(_sequenceLock);
    return _sequence;
}

void WebManager::SetSequence(int32_t sequence) {
    const std::scoped_lock lock(_sequenceLock);
    _sequence = sequence;
}

bool WebManager::SequenceStart() const {
    const std::scoped_lock lock(_sequenceLock);
    return _sequenceStart;
}

void WebManager::SetSequenceStart(bool on) {
    const std::scoped_lock lock(_sequenceLock);
    _sequenceStart = on;
}

int32_t WebManager::NextSequence() {
    const std::scoped_lock lock(_sequenceLock);
    // Incremented before use, so the first numbered request after Cancel carries 1.
    return ++_sequence;
}

void WebManager::Send(WebRequestParam request) {
    auto sending = std::make_unique<InFlight>();
    sending->hasBody = static_cast<bool>(request.writeBody);
    // Only a request with a body takes a number; a GET leaves the numbering alone. The body must
    // be written before the request is moved away.
    if (sending->hasBody) sending->body = request.writeBody(NextSequence());
    sending->param = std::move(request);
    StartAttempt(*_requestList.emplace_back(std::move(sending)));
}

void WebManager::StartAttempt(InFlight& request) {
    HttpRequest http{
        .method = request.hasBody ? HttpMethod::Post : HttpMethod::Get,
        .url = request.param.url,
        .body = request.body,
        .maxReplySize = WebConfig::MAX_REPLY_SIZE,
        .stallTimeout = std::chrono::seconds(kStallSeconds),
    };
    // The completion keeps a reference to the request. That holds because the list stores
    // pointers, so its growth does not move the InFlight itself.
    request.exchange = std::make_unique<HttpExchange>(std::move(http), [this, &request](HttpResponse& response) {
        if (!response.Ok() || response.body.empty()) {
            LogWarning("world-server request {} failed: {}", NameOf(request.param.pktId),
                       response.Ok() ? "the reply is empty" : response.error);
            return;
        }
        Complete(request, response.body);
    });
}

void WebManager::Complete(InFlight& request, std::string_view text) {
    const uint32_t id = request.param.pktId;
    ProcessToken token{.eventName = id};
    try {
        token.responseStage = request.param.makeReply();
        token.responseStage->statusCode = WebStatusCode::OK;
        // When this throws, neither the numbering nor answered has changed, so the request can be
        // sent again as if no reply had come.
        token.responseStage->Read(text, token.errCode, token.sequence);
    } catch (const std::exception& error) {
        // The reason names members and positions only, never the values they hold.
        LogWarning("world-server reply {} is unreadable: {}", NameOf(id), error.what());
        return;
    }
    token.isWrongSequence = !AcceptSequence(token.sequence);
    // Before the hand-over, so that the frame which delivers the reply may already send the next request.
    request.answered = true;
    _tokens->Push(token, _closing);
}

// While the check is on, the first reply sets the baseline and each later one must be three
// higher: after 10, 13 passes and 14 is refused. A refused reply leaves the baseline at 10, yet
// _sequence becomes 14, so the next request goes out as 15. With the check off every reply passes
// and the baseline stays as it was.
bool WebManager::AcceptSequence(int32_t sequence) {
    const std::scoped_lock lock(_sequenceLock);
    _sequence = sequence;
    if (!_sequenceStart) return true;
    if (_realServerSequence != -1 && sequence != _realServerSequence + kSequenceStep) return false;
    _realServerSequence = sequence;
    return true;
}

void WebManager::DropAnswered() {
    // A completion may have set answered without having returned yet; erasing its request waits
    // for it.
    std::erase_if(_requestList, [](const std::unique_ptr<InFlight>& request) { return request->answered.load(); });
}

void WebManager::ShowFatal(std::optional<std::string> text) {
    // One fatal box at a time: a further fatal reply adds nothing while the first is up.
    if (_go) return;
    // Shell() is looked up when the button is pressed, so the call reaches the shell installed at
    // that moment.
    NetMessage box{.onConfirm = [] { Shell().QuitApp(); }};
    if (text) {
        box.text = std::move(*text);
    } else {
        box.textKey = "833";
    }
    _go = Shell().ShowMessage(std::move(box));
}

// An out-of-sequence reply is judged by that alone, and its error code is ignored. Otherwise a
// code from 8000 to 9000 is fatal only if the table has a text for it, while code 1 is fatal with
// the generic text. Of the rest, 5830 is in the silent list and raises nothing, whereas 5831 frees
// the input and shows its text if there is one.
void WebManager::RaisePopups(const ProcessToken& token) {
    NetworkShell& shell = Shell();
    const int32_t code = token.errCode;
    if (token.isWrongSequence) {
        LogWarning("world-server reply {} is out of sequence", NameOf(token.eventName));
        ShowFatal(shell.ServerErrorText(kWrongSequenceRow));
        return;
    }
    if (code == 0) return;

    if (IsFatalServerCode(code)) {
        if (const std::optional<std::string> text = shell.ServerErrorText(code)) ShowFatal(*text);
    } else if (code == 1) {
        ShowFatal(std::nullopt);
    } else if (std::ranges::find(kSilentCodes, code) == kSilentCodes.end()) {
        LogWarning("world-server reply {} refused with code {}", NameOf(token.eventName), code);
        shell.ReleaseSequence();
        if (const std::optional<std::string> text = shell.ServerErrorText(code)) {
            shell.ShowMessage({.text = *text});
        }
    }

    // Code 27 is in the silent list, so the branches above raised nothing and this is its only
    // box.
    if (code == 27 && shell.CurrentScene() != NetScene::Title) {
        shell.ShowMessage(
            {.textKey = "19", .buttonKey = "836", .showCommunity = true, .onConfirm = [] { Shell().QuitApp(); }});
    }
}

}  // namespace corvane
