// Answers the gate's and the world server's requests: routes a path to its request, checks the token, keeps each
// login's reply numbering and its last reply for re-sends, and runs the handler inside one transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/game_tables.h"
#include "client/webapi/model/account_records.h"
#include "client/webapi/model/account_requests.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "server/account_store.h"
#include "server/battle/battle_keys.h"
#include "server/coupon_codes.h"
#include "server/resource_charge.h"
#include "server/starter_kit.h"

namespace corvane {

// Refuses every login as blocked, for trying the client's box.
struct LoginBlock {
    uint8_t type = 0;    // BLOCK_TYPE
    uint64_t until = 0;  // Unix seconds
};

class ShopCatalogue;

// What the gate tells the client about this server, and how it lets the client in.
struct GateSettings {
    std::string host = "127.0.0.1";  // these five are the server's own
    int httpPort = 0;
    int chatPort = 0;
    int battlePort = 0;
    BattleKeys* battleKeys = nullptr;  // hands out the one-time key that goes with each battle-server address
    int serverCount = 1;               // The list names this server so many times, as worlds "1", "2" and so on.
    int queueTurns = 0;                // A client waits so many polls of the queue before it is let in.
    int32_t packetVersion = 397;       // The protocol version it speaks; another one is told to update.
    std::optional<LoginBlock> block;
    int32_t loginRefusal = 0;            // A guest's login is refused with this code (13 comes with the block instead).
    std::optional<TestStart> testStart;  // Accounts made from then on get the test start instead of the ordinary one.
    bool tutorialDone = false;           // New accounts start past the tutorial, for trying what comes after it.
    const ShopCatalogue* shop = nullptr;             // what the shops sell; none sells nothing
    uint32_t chargeSeconds = kDefaultChargeSeconds;  // resources recharge once every so many seconds of the clock
};

class WorldService {
public:
    WorldService(AccountStore& store, const GameTables& tables, const Clock& clock, Random& random, GateSettings gate,
                 const CouponCodes* coupons = nullptr);

    // The JSON reply to a POST; never throws for anything the client sent.
    std::string Answer(std::string_view path, std::string_view body);

    // The WID that holds the token, for the chat server's login.
    bool IsSignedIn(uint64_t wid) const;
    // A second of the clock after answering a first page of the friend list, while the account is still on the
    // friend screen (its last request one that the screen sends), it is offered a room with each friend who is on his
    // friend screen too: `open` gets the two. Offers are decided in time order, and always before the next request
    // is answered, so that what the account does after that second never changes them. `waiting` is told whenever
    // one is added; SettleRoomOffers then decides those due and says whether others still wait.
    void OnRoomOffers(std::function<void(uint64_t, std::vector<uint64_t>)> open, std::function<void()> waiting);
    bool SettleRoomOffers();
    // The two have left a room they shared: the offers still to come for either of them leave the other out.
    void SpareRoomOffers(uint64_t wid, uint64_t other);
    // Accounts made after this get the test start; those that exist stay as they are.
    void UseTestStart(TestStart start);
    // Accounts made from then on start past the tutorial.
    void StartPastTutorial();

private:
    struct SignedInClient {
        std::string token;
        int32_t lastSequence = 0;
        int id = -1;  // of the last request
        std::string lastBody;
        std::string lastReply;
        bool onFriendScreen = false;
        int32_t loginSequence = 0;  // the login request's number; the client numbers every later request above it
        std::map<int32_t, std::string> answered;  // the replies to the latest requests, by their numbers
    };
    static constexpr size_t kAnsweredKept = 64;

    template <class Request>
    std::string AnswerRequest(std::string_view body);
    template <class Request>
    std::string AnswerAccountRequest(std::string_view body);
    template <class Request>
    ResultOf<Request> Run(const Request& request);

    ResultOf<C2W_GET_SERVER_LIST> Gate(const C2W_GET_SERVER_LIST& request);
    ResultOf<C2W_CHECK_WAITING> Gate(const C2W_CHECK_WAITING& request);
    ResultOf<C2W_CHECK_VERSION> Gate(const C2W_CHECK_VERSION& request);
    ResultOf<C2W_LOGIN> Gate(const C2W_LOGIN& request);
    ResultOf<C2W_GET_BATTLE_SERVER> BattleServer(const C2W_GET_BATTLE_SERVER& request);
    ResultOf<C2W_FRIEND_CHATSERVER_INFO> ChatServer(const C2W_FRIEND_CHATSERVER_INFO& request);

    AccountStore& _store;
    const GameTables& _tables;
    const Clock& _clock;
    Random& _random;
    GateSettings _gate;
    const CouponCodes* _coupons;
    mutable std::mutex _mutex;
    std::map<uint64_t, SignedInClient> _signedIn;
    std::map<uint64_t, int> _queue;  // waiting ticket -> polls left
    uint64_t _lastTicket = 0;
    struct RoomOffer {
        uint64_t wid = 0;
        DateTime due;
        std::vector<uint64_t> spared;  // friends the account left a room with after asking
    };
    void SettleDueRoomOffers();
    std::vector<RoomOffer> _roomOffers;
    std::function<void(uint64_t, std::vector<uint64_t>)> _openRooms;
    std::function<void()> _roomOffersWaiting;
};

}  // namespace corvane
