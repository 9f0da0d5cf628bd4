// The bundle pass against a bundle server on this machine: what is cached and whole is not fetched again, one changed
// bundle downloads alone, and a damaged, missing or unreachable bundle ends the pass in the failure callback.
#include "server/http_library.h"

#include <gmock/gmock.h>
#include <thread>

#include "client/net/scripted_peer.h"
#include "client/resources/bundle_pass.h"
#include "engine_test.h"
#include "platform/base/digest.h"
#include "platform/base/json_value.h"
#include "platform/base/zip_archive.h"

namespace corvane {
namespace {

// Serves bundles over HTTP from a thread of its own while the test changes them from another, so
// `_mutex` guards both maps and the list of downloads. What is listed and what is served are kept
// apart, which lets a test make them disagree.
class BundleServer {
public:
    BundleServer() {
        // The captured group is the bundle's name. The library sends HEAD requests to Get handlers
        // too, so the method tells a download from a mere inquiry.
        _server.Get(R"(/1\.0\.0/Linux\.bundle/(.+))",
                    [this](const httplib::Request& request, httplib::Response& reply) {
                        Serve(request.matches[1], request.method == "GET", reply);
                    });
        _port = BindWithLongQueue(_server, "127.0.0.1");
        // The port is bound before the thread starts, so its number is known by then. The
        // constructor then waits for the loop to run, because a stop() that came earlier would not
        // end it and the join would hang.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BundleServer() {
        // The loop returns only after stop(), so joining first would wait forever.
        _server.stop();
        _thread.join();
    }
    // The space and the line break around the address are deliberate: a pass has to trim them
    // before it can use it.
    std::string Url() const { return " http://127.0.0.1:" + std::to_string(_port) + "\n"; }

    // A bundle as the server lists it; `listed` is what the manifest says of it, its real bytes unless told otherwise.
    void Put(const std::string& name, const std::string& text, std::optional<std::string> listedHash = {}) {
        // The text is packed into a real archive, so a changed text changes the bytes and with
        // them the default hash.
        const std::string bytes = WriteZipArchive({{"note.txt", text}});
        const std::scoped_lock lock(_mutex);
        _bundles[name] = bytes;
        _hashes[name] = listedHash.value_or(Sha256Hex(bytes));
    }
    // Removes the bytes but keeps the hash, so the manifest goes on listing a bundle whose request
    // ends in a 404.
    void Drop(const std::string& name) {
        const std::scoped_lock lock(_mutex);
        _bundles.erase(name);
    }
    std::vector<BundleEntry> Manifest() {
        const std::scoped_lock lock(_mutex);
        std::vector<BundleEntry> manifest;
        for (const auto& [name, hash] : _hashes) manifest.push_back({.name = name, .hash = hash});
        return manifest;
    }
    // The bare address with the version folder, for tests that set the manager's source
    // themselves; the platform folder that the route expects is not part of it.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port) + "/1.0.0/"; }
    // Hands over the list and empties it, so each call reports the downloads since the previous
    // one.
    std::vector<std::string> Fetched() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_fetched, {});
    }

private:
    void Serve(const std::string& name, bool download, httplib::Response& reply) {
        const std::scoped_lock lock(_mutex);
        // A request for the platform folder's own name gets the manifest, built afresh from the
        // current hashes. It returns before the download is noted, so Fetched() does not show it.
        if (name == AssetBundleManager::kPlatformFolder) {
            std::string list;
            for (const auto& [bundle, hash] : _hashes) {
                // Every size is listed as 0, so the size above 0 that a test expects in the
                // question cannot come from this list.
                list += (list.empty() ? "" : ",") + std::string(R"({"name":")") + bundle + R"(","hash":")" + hash +
                        R"(","size":0,"dependencies":[]})";
            }
            reply.set_content(WriteZipArchive({{"AssetBundleManifest.json", R"({"bundles":[)" + list + "]}"}}),
                              "application/zip");
            return;
        }
        const auto found = _bundles.find(name);
        if (found == _bundles.end()) {
            reply.status = 404;
            return;
        }
        // Notes GET requests for bundles that exist; a HEAD request gets the same reply but does
        // not count as a download.
        if (download) _fetched.push_back(name);
        reply.set_content(found->second, "application/zip");
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::map<std::string, std::string> _bundles, _hashes;
    std::vector<std::string> _fetched;
};

// A load of the tables whose reading, on the worker, runs `read`, and whose putting in place does nothing.
std::function<BundlePass::TablesReading()> TablesThat(std::function<void()> read) {
    // Three nested steps: the outer call takes the tables, the function it returns reads them, and
    // the one that returns puts them in place. `read` is captured by value at each level, so it
    // outlives this call and can run in more than one pass.
    return [read] {
        return BundlePass::TablesReading([read] {
            read();
            return BundlePass::TablesInPlace([] {});
        });
    };
}

class BundlePassTest : public EngineTest {
protected:
    BundlePassTest() {
        // Clears what an earlier process with the same id may have left behind; the first pass of
        // a test must find no cache.
        std::filesystem::remove_all(cache);
        server.Put("textassets", "tables");
        server.Put("mainui", "screens");
    }
    ~BundlePassTest() override { std::filesystem::remove_all(cache); }

    // Runs one pass as a fresh start of the client would, consenting to any download.
    void RunPass(std::string url = {}) {
        // Resets the state kept in statics but neither the cache folder nor the server, so a
        // second call sees what a restarted client would.
        AssetBundleManager::Reset();
        Assets::Reset();
        asks.clear();
        pass = Object::Create("ResourceManager")->Add<BundlePass>();
        // Just an empty string stands for the test's own server; a blank such as " " is handed to
        // the pass as it is.
        pass->serverUrl = url.empty() ? server.Url() : url;
        pass->cacheFolder = cache;
        pass->loadTables = loadTables;
        readiedAhead = 0;
        pass->beforeAsking = [this] {
            // Counted here and checked against `asks`, which shows that this hook runs ahead of
            // the question.
            ++readiedAhead;
            EXPECT_TRUE(asks.empty()) << "before the player is asked";
        };
        pass->StartLoadBundles(nullptr, AskDelegate());
        // The frame limit turns a pass that hangs into a failure. With 2 ms of sleep in each, 2000
        // frames allow at least four seconds.
        for (int frame = 0; frame < 2000 && pass->IsRunning(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(pass->IsRunning());
    }
    NeedDownloadDelegate AskDelegate() {
        return Unowned([this](bool broken, int count, double size) {
            asks.push_back({broken, count, size});
            // Consent is given inside the callback, and for a real question only. A pass that
            // asks, downloads and then fails therefore leaves two entries, the question first and
            // the broken one second.
            if (!broken) pass->isConfirmDownload = true;
        });
    }
    struct Ask {
        bool broken;
        int count;
        double size;
    };
    int CachedEntries() const {
        // Iterating over a folder that does not exist would throw, so a missing cache counts as
        // empty.
        if (!std::filesystem::exists(cache)) return 0;
        const auto files = std::filesystem::directory_iterator(cache);
        return static_cast<int>(std::distance(std::filesystem::begin(files), std::filesystem::end(files)));
    }
    // True for a pass that failed without asking to download anything: its single callback is the
    // broken one. Failures after a download leave two entries and are checked one by one in the
    // tests.
    bool Failed() const { return asks.size() == 1 && asks[0].broken && !pass->IsAllBundleLoadedComplete(); }

    // The process id in the name keeps test processes that run side by side out of each other's
    // cache.
    const Path cache = std::filesystem::temp_directory_path() / ("corvane_bundle_cache_" + std::to_string(getpid()));
    BundleServer server;
    Ref<BundlePass> pass;
    std::function<BundlePass::TablesReading()> loadTables = TablesThat([] {});
    std::vector<Ask> asks;
    // How often the pass let the title ready what its question shows.
    int readiedAhead = 0;
};

TEST_F(BundlePassTest, AnEmptyCacheAsksOnceThenARestartAsksNothingAndOneChangedBundleDownloadsAlone) {
    RunPass();
    ASSERT_EQ(asks.size(), 1);
    EXPECT_FALSE(asks[0].broken);
    EXPECT_EQ(asks[0].count, 2);
    EXPECT_GT(asks[0].size, 0);
    EXPECT_TRUE(pass->IsAllBundleLoadedComplete());
    EXPECT_TRUE(Assets::FindBundle("mainui"));
    // The order of the two downloads is left open.
    EXPECT_THAT(server.Fetched(), testing::UnorderedElementsAre("textassets", "mainui"));
    EXPECT_EQ(readiedAhead, 1);

    RunPass();
    EXPECT_TRUE(asks.empty());
    EXPECT_EQ(readiedAhead, 0) << "nothing to download, nothing to show";
    EXPECT_TRUE(pass->IsAllBundleLoadedComplete());
    EXPECT_THAT(server.Fetched(), testing::IsEmpty());

    // The same server under another name (as a local server on another port would be) serves the same bundles.
    std::string renamed = server.Url();
    renamed.replace(renamed.find("127.0.0.1"), 9, "localhost");
    RunPass(renamed);
    EXPECT_TRUE(asks.empty());
    EXPECT_THAT(server.Fetched(), testing::IsEmpty());

    // The new text gives mainui a new hash while textassets keeps its own, so the pass should ask
    // for one bundle and not two.
    server.Put("mainui", "screens, redrawn");
    RunPass();
    ASSERT_EQ(asks.size(), 1);
    EXPECT_EQ(asks[0].count, 1);
    EXPECT_THAT(server.Fetched(), testing::ElementsAre("mainui"));
    EXPECT_TRUE(pass->IsAllBundleLoadedComplete());
}

TEST_F(BundlePassTest, ADamagedBundleIsNeitherCachedNorLoaded) {
    // Has the length and the digits of a SHA-256 in hex but does not match the bytes served.
    server.Put("mainui", "screens", std::string(64, 'a'));
    RunPass();
    ASSERT_EQ(asks.size(), 2);
    EXPECT_TRUE(asks[1].broken);
    EXPECT_FALSE(pass->IsAllBundleLoadedComplete());
    // The folder may not exist, and iterating over it would then throw. Otherwise no file may
    // carry the listed hash in its name; the intact bundle may well be there.
    if (std::filesystem::exists(cache)) {
        for (const auto& entry : std::filesystem::directory_iterator(cache))
            EXPECT_EQ(entry.path().filename().string().find(std::string(64, 'a')), std::string::npos);
    }
    EXPECT_FALSE(Assets::FindBundle("mainui"));
}

TEST_F(BundlePassTest, ABundleDamagedInTheCacheFailsThePassAndIsDownloadedAgainNextTime) {
    RunPass();
    ASSERT_EQ(CachedEntries(), 2);
    // Overwrites the contents but keeps the names, so the next pass still finds the entries and
    // has to notice that they are damaged.
    for (const auto& entry : std::filesystem::directory_iterator(cache)) WriteFile(entry.path(), "scribbled over");
    RunPass();
    EXPECT_TRUE(Failed());
    // The question returns in this third pass, which shows that the failed one did not leave the
    // damaged files to be found again.
    RunPass();
    ASSERT_EQ(asks.size(), 1);
    EXPECT_FALSE(asks[0].broken);
    EXPECT_TRUE(pass->IsAllBundleLoadedComplete());
}

TEST_F(BundlePassTest, TablesThatCannotBeReadFailThePassAlsoWhenTheTitleIsShownAgain) {
    const auto damaged = TablesThat([] { Fail("the table store is cut short"); });
    loadTables = damaged;
    RunPass();
    // The first entry is the download question of an empty cache; the tables are read after that,
    // so their failure comes second.
    ASSERT_EQ(asks.size(), 2);
    EXPECT_TRUE(asks[1].broken);
    EXPECT_FALSE(pass->IsAllBundleLoadedComplete());

    loadTables = TablesThat([] {});
    RunPass();
    ASSERT_TRUE(pass->IsAllBundleLoadedComplete());
    // Back at the title in the same run, the pass only reads the tables again.
    asks.clear();
    // Set on the existing pass and not through RunPass, whose resets would throw away the loaded
    // bundles that this case depends on.
    pass->loadTables = damaged;
    pass->StartLoadBundles(nullptr, AskDelegate());
    // No frame has run since StartLoadBundles, so the failure has to be reported within that call.
    ASSERT_EQ(asks.size(), 1);
    EXPECT_TRUE(asks[0].broken);
}

// Decoding the tables would hold up the frame that ends the pass: only taking them from the bundle and putting them in
// place is left to the main thread.
TEST_F(BundlePassTest, TheTablesAreDecodedOnAWorkerAndPutInPlaceOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    // A default id stands for no thread, so `taken` and `placed` can equal `main` only if their
    // steps ran. The worker's write can be read without a lock because the pass has ended by then.
    std::thread::id taken, decoded, placed;
    loadTables = [&] {
        taken = std::this_thread::get_id();
        return BundlePass::TablesReading([&] {
            decoded = std::this_thread::get_id();
            return BundlePass::TablesInPlace([&] { placed = std::this_thread::get_id(); });
        });
    };
    RunPass();
    ASSERT_TRUE(pass->IsAllBundleLoadedComplete());
    EXPECT_EQ(taken, main);
    EXPECT_NE(decoded, main);
    EXPECT_EQ(placed, main);
}

TEST_F(BundlePassTest, AMissingBundleEndsInTheFailureCallback) {
    // The manifest still lists the bundle, so the pass asks first and fails when the download is
    // answered with a 404.
    server.Drop("mainui");
    RunPass();
    ASSERT_EQ(asks.size(), 2);
    EXPECT_TRUE(asks[1].broken);
    EXPECT_FALSE(pass->IsAllBundleLoadedComplete());
}

TEST_F(BundlePassTest, AnUnreachableServerOrNoAddressEndsInTheFailureCallback) {
    const RefusingPort refusing;
    RunPass("http://127.0.0.1:" + std::to_string(refusing.Port()));
    EXPECT_TRUE(Failed());
    // A single space is not empty, so RunPass does not put the server's address in its place, and
    // nothing is left of it once trimmed.
    RunPass(" ");
    EXPECT_TRUE(Failed());
}

TEST_F(BundlePassTest, AManifestThatNamesAPathOutsideTheCacheIsRefused) {
    // Joined to the cache folder, this name would lead to its parent. The whole manifest is
    // refused before the question, so the two good bundles are not fetched either.
    server.Put("..", "escape");
    RunPass();
    EXPECT_TRUE(Failed());
    EXPECT_THAT(server.Fetched(), testing::IsEmpty());
}

// Tests the manager directly, without a pass: the manifest is handed over in code and Step() moves
// the loads along. The manager's state is static, so it is reset both before and after each test.
class BundleRegistryTest : public BundlePassTest {
protected:
    BundleRegistryTest() {
        AssetBundleManager::Reset();
        AssetBundleManager::SetSourceAssetBundleURL(server.Base());
    }
    ~BundleRegistryTest() override { AssetBundleManager::Reset(); }

    // Waits, frame by frame, for the load to be done.
    void Await(const Shared<AssetBundleLoadAssetOperation>& load) {
        for (int frame = 0; frame < 2000 && !load->IsDone(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(load->IsDone());
    }
};

TEST_F(BundleRegistryTest, ALoadOfABundleNotYetThereFetchesItOnceAndFindsTheAsset) {
    AssetBundleManager::SetManifest(server.Manifest());
    const auto first = AssetBundleManager::LoadAssetAsync("mainui", "note.txt");
    // Asked for before any frame has run, so both loads wait for the same bundle, and the list
    // below must show a single download.
    const auto second = AssetBundleManager::LoadAssetAsync("mainui", "note.txt");
    Await(first);
    Await(second);
    ASSERT_TRUE(first->GetAsset<TextAsset>());
    EXPECT_EQ(first->GetAsset<TextAsset>()->Text, "screens");
    EXPECT_THAT(server.Fetched(), testing::ElementsAre("mainui"));
}

TEST_F(BundleRegistryTest, ABundleRegisteredDirectlyCountsAnotherUseAndIsNotFetched) {
    AssetBundleManager::SetManifest(server.Manifest());
    // This bundle exists only in memory, and the server's version has no a.txt. Registering counts
    // as one use and the load as another, which makes the 2 below.
    AssetBundleManager::Register("mainui", std::make_shared<Bundle>("mainui", Bundle::Files{{"a.txt", "a"}}));
    const auto load = AssetBundleManager::LoadAssetAsync("mainui", "a.txt");
    Await(load);
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("mainui")->m_ReferencedCount, 2);
    EXPECT_THAT(server.Fetched(), testing::IsEmpty());
}

TEST_F(BundleRegistryTest, ADamagedDownloadEndsTheLoadWithoutAnAssetAndKeepsItsReason) {
    // The listed hash does not match the bytes, so the download itself succeeds and the check
    // afterwards turns it down. The load still ends, with the reason kept in its error text.
    server.Put("textassets", "tables", std::string(64, 'b'));
    AssetBundleManager::SetManifest(server.Manifest());
    const auto load = AssetBundleManager::LoadAssetAsync("textassets", "note.txt");
    Await(load);
    EXPECT_FALSE(load->GetAsset<TextAsset>());
    EXPECT_EQ(load->m_DownloadingError, "textassets is not a valid asset bundle.");
    EXPECT_FALSE(Assets::FindBundle("textassets"));
}

TEST_F(BundleRegistryTest, ANameStandsForTheFirstOfItsVariantsInTheManifest) {
    // "hero" is matched up to the dot: "hero.hd" comes before "hero.sd" and wins, while "heroine"
    // merely begins with the same letters and stands for itself.
    AssetBundleManager::SetManifest({{.name = "hero.hd"}, {.name = "hero.sd"}, {.name = "heroine"}});
    EXPECT_EQ(AssetBundleManager::RemapVariantName("hero"), "hero.hd");
    EXPECT_EQ(AssetBundleManager::RemapVariantName("heroine"), "heroine");
}

}  // namespace
}  // namespace corvane
