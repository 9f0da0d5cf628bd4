#include "server/local_server.h"

#include "server/http_library.h"

#include <thread>

#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "platform/base/zip_archive.h"
#include "server/battle/battle_service.h"
#include "server/battle/stored_battle_accounts.h"
#include "server/bundle_files.h"
#include "server/friendships.h"
#include "server/shop_catalogue.h"

namespace corvane {
namespace {

constexpr char kHost[] = "127.0.0.1";
constexpr char kBundlePrefix[] = "/bundles/";
// No request of the client comes near this.
constexpr size_t kLargestRequest = 1 << 20;

// The table store and the shop catalogue: in a bundle, or as files side by side.
struct FoundTables {
    std::string store;
    std::string catalogue;
};

std::optional<FoundTables> TablesIn(const Path& file) {
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) return std::nullopt;
    if (file.filename() == GameTables::kStoreFile) {
        return FoundTables{*bytes, ReadFile(file.parent_path() / ShopCatalogue::kFile).value_or("")};
    }
    const ArchiveFiles files = ReadZipArchive(*bytes);
    const auto store = files.find(GameTables::kStoreFile);
    if (store == files.end()) return std::nullopt;
    const auto catalogue = files.find(ShopCatalogue::kFile);
    return FoundTables{store->second, catalogue == files.end() ? std::string() : catalogue->second};
}

// The bytes of the table store that the options name or imply, with the catalogue found beside it; empty when there
// is none.
FoundTables FindTables(const ServerOptions& options) {
    std::vector<Path> candidates;
    if (!options.tablesFile.empty()) {
        candidates.push_back(options.tablesFile);
    } else {
        std::error_code error;
        if (!options.bundleFolder.empty()) {
            for (const auto& entry : std::filesystem::directory_iterator(options.bundleFolder, error)) {
                candidates.push_back(entry.path() / GameTables::kBundleName);
            }
        }
        candidates.push_back(options.dataFolder / GameTables::kStoreFile);
    }
    for (const Path& candidate : candidates) {
        if (std::optional<FoundTables> found = TablesIn(candidate)) return std::move(*found);
    }
    if (!options.tablesFile.empty()) Fail("The game tables {} cannot be read", options.tablesFile.string());
    LogWarning("No game tables were found: new accounts start with nothing");
    return {};
}

// The codes of the settings file, then those of the options, which win.
CouponCodes CouponsOf(const ServerOptions& options) {
    CouponCodes coupons;
    if (!options.settingsFile.empty()) coupons.ReadSettings(options.settingsFile);
    for (const std::string& coupon : options.coupons) {
        if (!coupons.Add(coupon)) Fail("The coupon '{}' is not CODE=REWARD", coupon);
    }
    return coupons;
}

// The options' interval, else the settings file's, else the default.
uint32_t ChargeSecondsOf(const ServerOptions& options) {
    if (options.chargeSeconds) return *options.chargeSeconds;
    const std::optional<std::string> text =
        options.settingsFile.empty() ? std::nullopt : ReadFile(options.settingsFile);
    if (!text) return kDefaultChargeSeconds;
    const JsonValue settings = ParseJson(*text);
    const JsonValue* found = settings.Find("ResourceChargeSeconds");
    return found ? static_cast<uint32_t>(found->AsUnsigned(UINT32_MAX)) : kDefaultChargeSeconds;
}

}  // namespace

struct LocalServer::Parts {
    ServerOptions options;
    GameTables tables;
    ShopCatalogue shop;
    CouponCodes coupons;
    AccountStore store;
    BattleKeys battleKeys;
    Random battleRandom;  // the battle thread's own, so that it never races the world server's
    std::unique_ptr<StoredBattleAccounts> battleAccounts;
    std::unique_ptr<BattleService> battle;
    std::unique_ptr<ChatService> chat;
    std::unique_ptr<WorldService> world;
    httplib::Server http;
    int httpPort = 0;
    std::thread thread;

    Parts(ServerOptions given, const Clock& clock, Random& random)
        : options(std::move(given)),
          store(options.dataFolder / "accounts.sqlite", static_cast<uint64_t>(clock.UtcNow().UnixSeconds())),
          battleRandom(random.NextBits()) {
        const FoundTables found = FindTables(options);
        if (!found.store.empty()) tables.LoadStore(found.store);
        if (!found.catalogue.empty()) shop = ShopCatalogue(found.catalogue);
        coupons = CouponsOf(options);
        const uint32_t chargeSeconds = ChargeSecondsOf(options);
        battleAccounts = std::make_unique<StoredBattleAccounts>(store, tables, clock, battleRandom, chargeSeconds);
        battle = std::make_unique<BattleService>(options.battlePort, tables, *battleAccounts, battleKeys, battleRandom);
        httpPort = BindWithLongQueue(http, kHost, options.httpPort);
        if (httpPort <= 0) throw SocketError(fmt::format("The HTTP port {} cannot be opened", options.httpPort));
        ChatHooks hooks;
        hooks.isSignedIn = [this](uint64_t wid) { return world->IsSignedIn(wid); };
        hooks.settleRoomOffers = [this] { return world->SettleRoomOffers(); };
        hooks.areFriends = [this](uint64_t wid, uint64_t other) { return AreFriends(store, wid, other); };
        hooks.roomLeft = [this](uint64_t wid, uint64_t other) { world->SpareRoomOffers(wid, other); };
        chat = std::make_unique<ChatService>(options.chatPort, std::move(hooks), options.greeting);
        GateSettings gate = options.gate;
        gate.host = kHost;
        gate.httpPort = httpPort;
        gate.chatPort = chat->Port();
        gate.battlePort = battle->Port();
        gate.battleKeys = &battleKeys;
        gate.shop = &shop;
        gate.chargeSeconds = chargeSeconds;
        world = std::make_unique<WorldService>(store, tables, clock, random, std::move(gate), &coupons);
        world->OnRoomOffers(
            [this](uint64_t wid, std::vector<uint64_t> friends) { chat->OpenRooms(wid, std::move(friends)); },
            [this] { chat->RoomOffersWaiting(); });
        Route();
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The chat thread asks the world service about logins, so it stops before the service goes.
    ~Parts() {
        http.stop();
        thread.join();
        chat.reset();
        battle.reset();
    }

    // Every answer of the world server is a 200 with a JSON object, whatever went wrong.
    void Route() {
        http.set_payload_max_length(kLargestRequest);
        // The client opens a connection for each exchange. The server closes it as it answers, so that the minute's
        // wait that the closing side keeps falls on the server's one port: closed by the client, each exchange held
        // one of loopback's spare ports for that minute, and a busy machine ran out of them.
        http.set_keep_alive_max_count(1);
        http.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            response.set_content(world->Answer(request.path, request.body), "application/json");
        });
        http.Get(R"(/bundles/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string_view address = std::string_view(request.path).substr(sizeof(kBundlePrefix) - 1);
            const std::optional<Path> file =
                options.bundleFolder.empty() ? std::nullopt : FindBundleFile(options.bundleFolder, address);
            std::optional<std::string> bytes = file ? ReadFile(*file) : std::nullopt;
            if (!bytes) {
                response.status = 404;
                return;
            }
            response.set_content(std::move(*bytes), "application/octet-stream");
        });
    }
};

LocalServer::LocalServer(ServerOptions options, const Clock& clock, Random& random)
    : _parts(std::make_unique<Parts>(std::move(options), clock, random)) {}

LocalServer::~LocalServer() = default;

int LocalServer::HttpPort() const {
    return _parts->httpPort;
}

int LocalServer::BattlePort() const {
    return _parts->battle->Port();
}

BattleKeys& LocalServer::BattleLogins() {
    return _parts->battleKeys;
}

BattleService& LocalServer::Battles() {
    return *_parts->battle;
}

const BattleService& LocalServer::Battles() const {
    return *_parts->battle;
}

int LocalServer::ChatPort() const {
    return _parts->chat->Port();
}

ChatService& LocalServer::Chat() {
    return *_parts->chat;
}

void LocalServer::StartPastTutorial() {
    _parts->world->StartPastTutorial();
}

void LocalServer::UseTestStart(TestStart start) {
    _parts->world->UseTestStart(start);
}

}  // namespace corvane
