/*
 * Answers the world server's requests, from a path and a JSON body to a JSON reply, one at a time
 * under a single lock. Gate requests need no session, and the login among them creates or loads
 * the account and hands out the token. The other requests must carry that token; they are checked
 * for repeats, then run against the account inside a store transaction. Alongside this it tracks
 * who has the friend screen open and, after a short delay, offers chat rooms between friends who
 * are both there.
 */
#include "server/world_service.h"

#include <algorithm>

#include "client/webapi/model/records.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/digest.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "server/friendships.h"
#include "server/letters.h"
#include "server/sortie_stages.h"
#include "server/starter_kit.h"
#include "server/world_error.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// The client must name exactly this data version in its version check.
constexpr int32_t kDataVersion = 1;
// The one Market value that the login accepts.
constexpr uint8_t kDeviceMarket = 2;
// Until this delay is over, SpareRoomOffers can still take a friend out of the offer.
constexpr TimeSpan kRoomOfferDelay = TimeSpan::FromSeconds(1);

// These requests skip the token check, as they come before a session exists. A type added here
// needs its own Gate overload.
template <class Request>
constexpr bool kIsGateRequest =
    std::is_same_v<Request, C2W_GET_SERVER_LIST> || std::is_same_v<Request, C2W_CHECK_WAITING> ||
    std::is_same_v<Request, C2W_CHECK_VERSION> || std::is_same_v<Request, C2W_LOGIN>;

// Builds a bare error reply without touching any client's state, so neither the numbering nor the
// kept answers move.
template <class Request>
std::string Refused(WorldError code, int32_t sequence) {
    ResultOf<Request> reply{};
    reply.ErrorCode = static_cast<int32_t>(code);
    reply.Sequence = sequence;
    return WriteReply<Request>(reply);
}

// The requests that only the friend screen sends: while the last one is among them, the screen is open.
template <class Request>
bool IsFriendScreenRequest(const Request& request) {
    // The two lists count only when IsFirst is 1, whereas the requests below count in any form.
    if constexpr (std::is_same_v<Request, C2W_FRIEND_LIST> || std::is_same_v<Request, C2W_FRIEND_RECVLIST>) {
        return request.IsFirst == 1;
    } else {
        return std::is_same_v<Request, C2W_FRIEND_REQLIST> || std::is_same_v<Request, C2W_FRIEND_SEARCH> ||
               std::is_same_v<Request, C2W_FRIEND_FINDLIST> || std::is_same_v<Request, C2W_FRIEND_INVITE> ||
               std::is_same_v<Request, C2W_FRIEND_ACCEPT> || std::is_same_v<Request, C2W_FRIEND_DENY> ||
               std::is_same_v<Request, C2W_FRIEND_REMOVE> || std::is_same_v<Request, C2W_FRIEND_REQ_REMOVE> ||
               std::is_same_v<Request, C2W_FRIEND_ACCEPT_ALL> || std::is_same_v<Request, C2W_FRIEND_DENY_ALL>;
    }
}

// The currencies that the client asks for again on its own timer, whatever screen is open, say nothing of the screen.
template <class Request>
constexpr bool kLeavesTheScreenAsItWas = std::is_same_v<Request, C2W_CURRENCY_INFO>;

}  // namespace

WorldService::WorldService(AccountStore& store, const GameTables& tables, const Clock& clock, Random& random,
                           GateSettings gate, const CouponCodes* coupons)
    : _store(store), _tables(tables), _clock(clock), _random(random), _gate(std::move(gate)), _coupons(coupons) {}

std::string WorldService::Answer(std::string_view path, std::string_view body) {
    const std::optional<C2W> id = FindRequest(path);
    // An unknown path has no request type and so no reply type to fill; the error object is
    // written by hand.
    if (!id) return fmt::format(R"({{"ErrorCode":{},"Sequence":0}})", static_cast<int32_t>(WorldError::Malformed));
    // Held for the whole request. The private methods below take no lock of their own and rely on
    // this one.
    std::lock_guard lock(_mutex);
    try {
        // Turns the id found at run time into a request type, so that the rest of the path is
        // chosen at compile time.
        return VisitRequestType(
            *id, [&]<class Request>(std::type_identity<Request>) { return AnswerRequest<Request>(body); });
    } catch (const std::exception& error) {
        // A fault of the server or its tables: the client still gets an object, which it shows as an error.
        LogError("{} failed: {}", RequestName(*id), error.what());
        // Catches what Run lets through. A fault thrown there leaves no kept answer, so the same
        // request runs again when it is repeated.
        return fmt::format(R"({{"ErrorCode":{},"Sequence":0}})", static_cast<int32_t>(WorldError::ServerFault));
    }
}

bool WorldService::IsSignedIn(uint64_t wid) const {
    std::lock_guard lock(_mutex);
    return _signedIn.contains(wid);
}

// Both callbacks are called with the lock held. The second runs as soon as an offer is queued, the
// first when a due offer finds friends to open rooms with.
void WorldService::OnRoomOffers(std::function<void(uint64_t, std::vector<uint64_t>)> open,
                                std::function<void()> waiting) {
    std::lock_guard lock(_mutex);
    _openRooms = std::move(open);
    _roomOffersWaiting = std::move(waiting);
}

bool WorldService::SettleRoomOffers() {
    std::lock_guard lock(_mutex);
    SettleDueRoomOffers();
    // True while offers are still waiting, which tells the caller to come back.
    return !_roomOffers.empty();
}

// Works in both directions, so neither account's offer will include the other. It touches offers
// already queued, not ones made later.
void WorldService::SpareRoomOffers(uint64_t wid, uint64_t other) {
    std::lock_guard lock(_mutex);
    for (RoomOffer& offer : _roomOffers) {
        if (offer.wid == wid) offer.spared.push_back(other);
        if (offer.wid == other) offer.spared.push_back(wid);
    }
}

void WorldService::SettleDueRoomOffers() {
    const DateTime now = _clock.UtcNow();
    // Each offer is queued with the same delay, so the front one is due first and the loop can
    // stop at the first that is not.
    while (!_roomOffers.empty() && _roomOffers.front().due <= now) {
        const RoomOffer offer = std::move(_roomOffers.front());
        const uint64_t wid = offer.wid;
        // Removed before it is judged: an offer whose asker has left the friend screen is dropped,
        // not tried again.
        _roomOffers.erase(_roomOffers.begin());
        const auto asker = _signedIn.find(wid);
        if (asker == _signedIn.end() || !asker->second.onFriendScreen || !_openRooms) continue;
        std::vector<uint64_t> friends;
        // Takes signed-in accounts that have the friend screen open too and were not spared. The
        // friendship lookup in the store comes last, after the cheaper tests.
        for (const auto& [other, client] : _signedIn) {
            if (other == wid || !client.onFriendScreen || std::ranges::find(offer.spared, other) != offer.spared.end())
                continue;
            if (AreFriends(_store, wid, other)) friends.push_back(other);
        }
        if (!friends.empty()) _openRooms(wid, std::move(friends));
    }
}

// Affects accounts created from now on, since the flag is read only when a login fills a new
// account.
void WorldService::StartPastTutorial() {
    std::lock_guard lock(_mutex);
    _gate.tutorialDone = true;
}

// Like the tutorial flag, this reaches new accounts only, and it takes precedence over that flag
// at login.
void WorldService::UseTestStart(TestStart start) {
    std::lock_guard lock(_mutex);
    _gate.testStart = start;
}

template <class Request>
std::string WorldService::AnswerRequest(std::string_view body) {
    if constexpr (kIsGateRequest<Request>) {
        Request request;
        try {
            request = ReadRequest<Request>(body);
        } catch (const JsonError&) {
            // The body could not be read, so there is no number to send back.
            return Refused<Request>(WorldError::Malformed, 0);
        }
        auto reply = Gate(request);
        // Fills in the request's own number where the handler set none. The login sets it itself
        // when it succeeds.
        if (reply.Sequence == 0) reply.Sequence = request.Sequence;
        return WriteReply<Request>(reply);
    } else {
        return AnswerAccountRequest<Request>(body);
    }
}

template <class Request>
std::string WorldService::AnswerAccountRequest(std::string_view body) {
    // The account's pair is read on its own first, so that a request that is otherwise unreadable is still answered
    // in its login's numbering.
    AccountRequest account;
    try {
        // Any body is read as this type here, because just the WID, AccessToken and Sequence are
        // wanted from it.
        account = ReadRequest<C2W_ACCEPT_TERMS>(body);
    } catch (const JsonError&) {
        return Refused<Request>(WorldError::Malformed, 0);
    }
    const auto found = _signedIn.find(account.WID);
    // An empty token is refused even if it would match. A later login replaces the token, so an
    // older session of the same account ends up here and has to sign in again.
    if (found == _signedIn.end() || found->second.token != account.AccessToken || account.AccessToken.empty()) {
        LogWarning("A world request came with a token that does not belong to its account");
        return Refused<Request>(WorldError::SignInAgain, account.Sequence);
    }
    SignedInClient& client = found->second;
    // Runs before this request changes the client's screen flag, so due offers are judged by the
    // screens as they were until now.
    SettleDueRoomOffers();
    const int id = static_cast<int>(RequestTraits<Request>::kId);
    // The same request with the very same body as the last one gets the last reply again, without
    // running twice. This also covers requests whose number is not above the login's.
    if (client.id == id && client.lastBody == body) return client.lastReply;
    // A request with the number of one already answered is a copy of it that comes late, from an attempt the client
    // gave up on: it gets that answer again, nothing is done twice and the numbering does not move.
    const bool numbered = account.Sequence > client.loginSequence;
    // After a login numbered 10, an answer to request 11 can be found here, but one to request 10
    // or 0 is never kept.
    if (const auto kept = client.answered.find(account.Sequence); numbered && kept != client.answered.end())
        return kept->second;

    ResultOf<Request> reply{};
    // Stays false if the body cannot be read, so an unreadable request counts as having left the
    // friend screen.
    bool friendScreen = false;
    try {
        const Request request = ReadRequest<Request>(body);
        friendScreen = IsFriendScreenRequest(request);
        reply = Run(request);
    } catch (const JsonError&) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::Malformed);
    }
    // Set after Run, whether the request succeeded or not; all but the currency request either
    // confirm the friend screen or clear it.
    if (!kLeavesTheScreenAsItWas<Request>) client.onFriendScreen = friendScreen;
    if constexpr (std::is_same_v<Request, C2W_FRIEND_LIST>) {
        // A room offer follows only a first friend list that was answered without error.
        if (friendScreen && reply.ErrorCode == 0) {
            _roomOffers.push_back({account.WID, _clock.UtcNow() + kRoomOfferDelay});
            if (_roomOffersWaiting) _roomOffersWaiting();
        }
    }
    // Replies are numbered in steps of three from the login's number: 10 is followed by 13 and 16.
    // Repeats return earlier and so do not advance it.
    client.lastSequence += 3;
    reply.Sequence = client.lastSequence;
    client.id = id;
    client.lastBody = body;
    client.lastReply = WriteReply<Request>(reply);
    if (numbered) {
        // Refusals are kept as well, so a late copy of a refused request gets the same refusal
        // even if it would succeed by now.
        client.answered[account.Sequence] = client.lastReply;
        // Holds the memory used per client to kAnsweredKept replies.
        if (client.answered.size() > kAnsweredKept) client.answered.erase(client.answered.begin());
    }
    return client.lastReply;
}

// The server address requests are answered without loading the account. A request with a matching
// corvane::Answer overload runs in a transaction, and one without gets NotAnswered.
template <class Request>
ResultOf<Request> WorldService::Run(const Request& request) {
    ResultOf<Request> refused{};
    if constexpr (std::is_same_v<Request, C2W_GET_BATTLE_SERVER>) {
        return BattleServer(request);
    } else if constexpr (std::is_same_v<Request, C2W_FRIEND_CHATSERVER_INFO>) {
        return ChatServer(request);
    } else if constexpr (requires(Turn & turn) { corvane::Answer(turn, request); }) {
        try {
            // Save and Commit are reached only when the handler returns. A Refusal thrown midway
            // skips both, so handlers may change the account before their last check.
            AccountStore::Transaction transaction(_store);
            std::optional<Account> account = _store.Load(request.WID);
            if (!account) throw Refusal(WorldError::SignInAgain, "the account is gone");
            // Charges are brought up to now before the handler runs, so that it spends from the
            // current amounts.
            ChargeResources(*account, _tables, static_cast<uint64_t>(_clock.UtcNow().UnixSeconds()),
                            _gate.chargeSeconds);
            // Enchant points follow the level that battles raised, and accounts older than the caps gain them.
            for (const Shared<PCInfo>& pc : account->Characters) GiveEnchantBudget(_tables, *pc);
            // The turn refers to the loaded account, so what the handler changes through it is
            // what Save writes.
            Turn turn{*account, _store, _tables, _clock.UtcNow(), _random, _gate.shop, _coupons};
            account->LastSeen = turn.Seconds();
            ResultOf<Request> reply = corvane::Answer(turn, request);
            _store.Save(*account);
            transaction.Commit();
            return reply;
        } catch (const Refusal& refusal) {
            // A refusal is an expected outcome and is logged as information, while a CheckedError
            // is logged as an error and hidden behind ServerFault.
            LogInfo("Refused {}: {}", RequestName(RequestTraits<Request>::kId), refusal.Reason());
            refused.ErrorCode = static_cast<int32_t>(refusal.Code());
        } catch (const CheckedError& error) {
            LogError("{} failed: {}", RequestName(RequestTraits<Request>::kId), error.what());
            refused.ErrorCode = static_cast<int32_t>(WorldError::ServerFault);
        }
    } else {
        refused.ErrorCode = static_cast<int32_t>(WorldError::NotAnswered);
    }
    return refused;
}

// There is one battle server, so the address that failed last is simply handed out again, with a new key.
ResultOf<C2W_GET_BATTLE_SERVER> WorldService::BattleServer(const C2W_GET_BATTLE_SERVER& request) {
    BattleServerResult reply;
    // Without a key issuer no battle server can be offered, and the request is answered as one
    // this server does not know.
    if (!_gate.battleKeys) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::NotAnswered);
        return reply;
    }
    reply.ServerIP = _gate.host;
    reply.ServerPort = _gate.battlePort;
    reply.InstantKey = _gate.battleKeys->Issue(request.WID);
    return reply;
}

// There is one chat server, this one, and it opens rooms only between friends.
ResultOf<C2W_FRIEND_CHATSERVER_INFO> WorldService::ChatServer(const C2W_FRIEND_CHATSERVER_INFO& request) {
    FriendChatServerInfoResult reply;
    if (IsStandIn(request.TargetWID) || !AreFriends(_store, request.WID, request.TargetWID)) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::NotFound);
        return reply;
    }
    reply.FriendWID = request.TargetWID;
    reply.ServerID = 1;
    reply.ServerIP = _gate.host;
    reply.ServerPort = _gate.chatPort;
    return reply;
}

ResultOf<C2W_GET_SERVER_LIST> WorldService::Gate(const C2W_GET_SERVER_LIST&) {
    ServerListResult reply;
    // The worlds, numbered from 1, all lead to the same host and ports; they differ in name and
    // order alone.
    for (int world = 1; world <= _gate.serverCount; ++world) {
        auto server = MakeShared<ServerInfo>();
        server->ServerName = std::to_string(world);
        server->LoginServerIP = server->GateServerIP = server->ChatServerIP = _gate.host;
        server->LoginServerPort = server->GateServerPort = std::to_string(_gate.httpPort);
        server->ChatServerPort = std::to_string(_gate.chatPort);
        server->OrderedNumber = std::to_string(world);
        server->IsVisible = "1";
        reply.Result.push_back(server);
    }
    // With a queue the list is still filled in, but it comes with the Waiting error and a new
    // ticket for C2W_CHECK_WAITING.
    if (_gate.queueTurns > 0) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::Waiting);
        reply.WaitingIndex = ++_lastTicket;
        reply.WaitingPeopleCount = _gate.queueTurns;
        _queue[reply.WaitingIndex] = _gate.queueTurns;
    }
    return reply;
}

ResultOf<C2W_CHECK_WAITING> WorldService::Gate(const C2W_CHECK_WAITING& request) {
    CheckWaitingResult reply;
    const auto ticket = _queue.find(request.WaitingIndex);
    if (ticket == _queue.end()) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::NotFound);
        return reply;
    }
    reply.WaitingIndex = request.WaitingIndex;
    // Each check moves the ticket one turn on, whatever time has passed. With three turns, the
    // first two checks answer Waiting with 2 and 1, and the third removes the ticket and lets the
    // client in.
    if (--ticket->second > 0) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::Waiting);
        reply.WaitingPeopleCount = ticket->second;
    } else {
        _queue.erase(ticket);
    }
    return reply;
}

ResultOf<C2W_CHECK_VERSION> WorldService::Gate(const C2W_CHECK_VERSION& request) {
    DefaultResult reply;
    // Both versions must match exactly; a newer client is turned away just like an older one.
    if (request.PacketVersion != _gate.packetVersion || request.DataVersion != kDataVersion) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::OutOfDate);
    }
    return reply;
}

// Guests sign in with their device's id, which is the account's only credential; nothing else can sign in here.
ResultOf<C2W_LOGIN> WorldService::Gate(const C2W_LOGIN& request) {
    LoginResult reply;
    // This and the two refusals after it come before the store is used, so a refused login creates
    // no account.
    if (request.Market != kDeviceMarket || request.ID.empty()) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::SignInRefused);
        return reply;
    }
    if (_gate.loginRefusal != 0) {
        reply.ErrorCode = _gate.loginRefusal;
        return reply;
    }
    if (_gate.block) {
        reply.ErrorCode = static_cast<int32_t>(WorldError::Blocked);
        reply.BlockType = _gate.block->type;
        reply.BlockEndTime = _gate.block->until;
        return reply;
    }
    const DateTime now = _clock.UtcNow();
    // One transaction spans the lookup, a possible creation and the final save, so a new account
    // is not committed half set up.
    AccountStore::Transaction transaction(_store);
    std::optional<Account> account;
    if (const std::optional<uint64_t> wid = _store.FindGuest(request.ID)) account = _store.Load(*wid);
    // Noted now, because account is filled either way further down and could no longer tell.
    const bool newAccount = !account;
    if (!account) {
        account.emplace();
        const Turn turn{*account, _store, _tables, now, _random};
        if (_gate.testStart) {
            FillTestStart(turn, *_gate.testStart);
        } else {
            FillStarterKit(turn, _gate.tutorialDone);
        }
        // The new account is entered in the store before the letters and the war settlement below
        // work with it.
        _store.CreateGuest(request.ID, *account);
    }
    // A new account starts its charges from now.
    ChargeResources(*account, _tables, static_cast<uint64_t>(now.UnixSeconds()), _gate.chargeSeconds);
    PostSignInLetters(Turn{*account, _store, _tables, now, _random}, newAccount);
    // The endless war pays a climb whose period is over as the pilot signs in, before the client lists its items.
    SettleEndedPeriod(Turn{*account, _store, _tables, now, _random});
    reply.IsMasterPCGiveToFavorPoint = GiveLoginFavour(Turn{*account, _store, _tables, now, _random}) ? 1 : 0;
    UserInfo& user = *account->User;
    // Quests remember the login at which their state was told and compare it with this count, so
    // raising it marks what was told earlier as belonging to a past login.
    user.LoginCount += 1;
    user.LastLoginTime = static_cast<uint64_t>(now.UnixSeconds());
    // Each login gets a new token, which ends the account's previous session once the entry below
    // is replaced.
    user.AccessToken = RandomId();
    _store.Save(*account);
    transaction.Commit();

    // Written after the commit, so a failed login leaves the old session alone. The whole entry is
    // replaced: kept answers and the screen flag start empty, and the numbering starts at the
    // login's own number.
    _signedIn[user.WID] =
        SignedInClient{.token = user.AccessToken, .lastSequence = request.Sequence, .loginSequence = request.Sequence};
    reply.Result = MakeShared<UserInfo>(user);
    reply.ChatServerIP = _gate.host;
    reply.ChatServerPort = std::to_string(_gate.chatPort);
    reply.ServerTime = user.LastLoginTime;
    reply.TutorialSqIndex = account->TutorialSqIndex;
    reply.PresetIndex = account->PresetIndex;
    reply.PresetInfoList = account->Presets;
    reply.BGKeyList = account->Backgrounds;
    reply.Sequence = request.Sequence;
    return reply;
}

}  // namespace corvane
