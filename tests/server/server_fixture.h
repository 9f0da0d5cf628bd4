// A local server on loopback with a small table store of its own, and a player that speaks to it as the client does:
// numbered POSTs with the account's pair, replies read with the client's own codecs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/records.h"
#include "client/webapi/model/request_builder.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/http.h"
#include "platform/base/random.h"
#include "platform/base/socket.h"
#include "server/local_server.h"

namespace corvane::test {

inline constexpr char kGift[] = "Item_Gift_Bolt";
inline constexpr char kOutfit[] = "Item_Gift_Outfit";  // unlocks a skin of the second kind
inline constexpr char kRenameTicket[] = "Item_Rename";
inline constexpr char kRepairKit[] = "Item_QuickFix";
inline constexpr char kBackground[] = "BG_Hangar";
inline constexpr char kStage[] = "Stage_1_1";
// Every kind has the slots: cores at the even positions, kind 0 at 1 and 7, kind 1 at 3, kind 2 at 5.
inline constexpr char kChip[] = "Equip_Fixture_Chip";            // equipment kind 0, for anyone
inline constexpr char kOs[] = "Equip_Fixture_OS";                // equipment kind 1, for anyone
inline constexpr char kMedicChip[] = "Equip_Fixture_Medic";      // kind 0, for the Medic only
inline constexpr char kStrikerChip[] = "Equip_Fixture_Striker";  // kind 0, for role 1, which nobody has
inline constexpr char kModule[] = "Item_Module";
inline constexpr char kNotes[] = "Item_Notes";  // finishes a research at once
inline constexpr char kDrill[] = "Research_Drill";
inline constexpr char kDrillTwo[] = "Research_DrillTwo";

// A start package of `characters` characters of three kinds (the third a robot), the first two in squad 1.
Shared<CorvaneTable> MakeFixtureStore(int characters = 3);
// Sets a tuning value of the tables' global list.
void AddGlobalValue(CvTableManager& tables, GLOBAL_VALUE_TYPE type, double value);
// Adds a row to a table of the store.
template <class Row>
void AddRow(DataTable<Row>& table, Row row) {
    table.Add(MakeShared<Row>(std::move(row)));
}

struct ServerHarness {
    explicit ServerHarness(int characters = 3);

    void Start();
    void Stop() { server.reset(); }
    std::string Url(std::string_view path) const;
    // The reply's body; a status other than 200 fails the test.
    std::string Post(std::string_view path, std::string_view body) const;

    TemporaryFolder folder;
    ManualClock clock;
    Random random{7};
    ServerOptions options;
    std::unique_ptr<LocalServer> server;
};

// Walks the login road as the title does and then sends requests as the screens do.
class Player {
public:
    Player(const ServerHarness& harness, std::string deviceId) : _harness(harness), _deviceId(std::move(deviceId)) {}

    // Version check and login; fails the test unless both succeed.
    LoginResult LogIn();

    template <class Request, class... Values>
    ResultOf<Request> Send(Values&&... values) {
        return Exchange<Request>(MakeRequest<Request>(_token, _wid, std::forward<Values>(values)...));
    }

    // Sends the record as it stands but for its number.
    template <class Request>
    ResultOf<Request> Exchange(Request request) {
        request.Sequence = ++_sequence;
        return Reply<Request>(_harness.Post(RequestPath(RequestTraits<Request>::kId), WriteRequest(request)));
    }

    template <class Request>
    ResultOf<Request> Reply(const std::string& body) {
        auto reply = ReadReply<Request>(body);
        _sequence = reply.Sequence;
        return reply;
    }

    std::string& Token() { return _token; }
    uint64_t Wid() const { return _wid; }

private:
    const ServerHarness& _harness;
    std::string _deviceId;
    std::string _token;
    uint64_t _wid = 0;
    int32_t _sequence = 0;
};

// Records a won stage in the account, as a battle would, for the requests that need one (an exploration).
void GiveClear(const ServerHarness& harness, uint64_t wid, std::string_view stageKey = kStage);

// Chat frames as the client sees them: reads until `count` have come or `wait` has passed; sends every byte.
using ChatFrames = std::vector<std::pair<uint16_t, std::string>>;
ChatFrames ReadFrames(const TcpSocket& socket, size_t count,
                      std::chrono::milliseconds wait = std::chrono::milliseconds(2000));
void SendAll(const TcpSocket& socket, std::string bytes);

}  // namespace corvane::test
