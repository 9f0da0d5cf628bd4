#include "client/resources/bundle_pass.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/base/error.h"
#include "platform/base/http.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(BundlePass);

namespace {

constexpr float kPollSeconds = 0.5f;

Shared<HttpExchange> Fetch(HttpMethod method, std::string url) {
    return std::make_shared<HttpExchange>(HttpRequest{
        .method = method, .url = std::move(url), .maxReplySize = 1ull << 31, .stallTimeout = std::chrono::seconds(30)});
}

// Passes waiting for bundles checked or kept on a worker.
int gWorkAside = 0;
struct WorkAside {
    WorkAside() { ++gWorkAside; }
    ~WorkAside() { --gWorkAside; }
    WorkAside(const WorkAside&) = delete;
    WorkAside& operator=(const WorkAside&) = delete;
};

// Workers asking the sizes of a download, counted from their start until they have every answer: the routine looks
// for the answers by game time, so a game that runs faster than real time must hold its clock for the worker itself.
std::atomic<int> gAskingAside{0};
// Held by the worker while it asks.
struct AskingAside {
    ~AskingAside() { --gAskingAside; }
};

// Tells a worker that nobody waits for it any more, when the routine that waited goes.
struct LetGoOnLeaving {
    std::shared_ptr<std::atomic<bool>> abandoned;
    ~LetGoOnLeaving() { abandoned->store(true); }
};

template <typename Result>
bool IsReady(const std::future<Result>& work) {
    return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void BundlePass::StartLoadBundles(Ref<ProgressBar> bar, NeedDownloadDelegate needDownload) {
    _bar = std::move(bar);
    _needDownload = std::move(needDownload);
    if (init) {
        LoadTables();
        return;
    }
    StartRoutine(CoLoadAssetBundles(), "CoLoadAssetBundles");
}

void BundlePass::Fail(std::string_view why) {
    LogWarning("The bundle pass failed: {}", why);
    _failed = true;
    _needDownload(true, 0, 0);
}

void BundlePass::ShowProgress(float value, const std::string& caption) {
    if (!_bar) return;
    _bar->GetObject()->SetActive(true);
    _bar->SetValue(value, false);
    if (const Ref<Label> label = _bar->GetObject()->GetInChildren<Label>(Search::All)) label->SetPlainText(caption);
}

std::string BundlePass::AddressOf(const BundleEntry& entry) const {
    // The bundle's place under the server, not the server's own address: a local server picks a new port at every
    // start, and the same bundle from it must still be found in the cache.
    return appVersion + "/" + entry.name;
}

bool BundlePass::IsCached(const BundleEntry& entry) const {
    return _cache->Contains(AddressOf(entry), entry.hash);
}

Routine BundlePass::CoLoadAssetBundles() {
    _running = true;
    _failed = false;
    totalsize = 0;
    _cache.emplace(cacheFolder);
    if (serverUrl.empty()) {
        if (const Shared<TextAsset> text = Assets::BuiltIn()->Load<TextAsset>(kServerUrlResource)) {
            serverUrl = text->Text;
        }
    }
    // The same trimmed address serves the manifest and every bundle.
    const std::string server(Trim(serverUrl));
    if (server.empty()) {
        Fail("there is no bundle server address");
    } else {
        AssetBundleManager::SetSourceAssetBundleURL(server + "/" + appVersion + "/");
        co_await ReadManifest(AssetBundleManager::BaseDownloadingURL());
    }
    const std::vector<BundleEntry>* manifest = AssetBundleManager::Manifest();
    std::vector<const BundleEntry*> cached, missing;
    if (!_failed) {
        try {
            for (const BundleEntry& entry : *manifest) (IsCached(entry) ? cached : missing).push_back(&entry);
        } catch (const CheckedError& fault) {
            Fail(std::string("the manifest cannot be used: ") + fault.what());
        }
    }
    if (!_failed && !missing.empty()) {
        if (beforeAsking) beforeAsking();
        co_await AskSizes(AssetBundleManager::BaseDownloadingURL(), missing);
        _needDownload(false, static_cast<int>(missing.size()), static_cast<double>(totalsize));
        while (!isConfirmDownload) co_await Seconds(kPollSeconds);
        for (size_t i = 0; i < missing.size() && !_failed; ++i) {
            co_await Download(AssetBundleManager::BaseDownloadingURL(), *missing[i], static_cast<int>(i + 1),
                              static_cast<int>(missing.size()));
        }
    }
    if (!_failed) co_await LoadCached(cached);
    if (!_failed) {
        co_await EndOfFrame();
        MergeTextPatch();
        co_await LoadTablesAside();
    }
    if (!_failed) {
        loadComplete = true;
        init = true;
    }
    _bar = nullptr;
    _needDownload = nullptr;
    _running = false;
}

Routine BundlePass::ReadManifest(std::string base) {
    const Shared<HttpExchange> exchange =
        Fetch(HttpMethod::Get, base + std::string(AssetBundleManager::kPlatformFolder));
    while (!exchange->IsDone()) co_await NextFrame();
    const HttpResponse response = exchange->Wait();
    if (!response.Ok()) {
        Fail("the manifest did not arrive: " + response.error);
        co_return;
    }
    std::optional<std::vector<BundleEntry>> manifest = AssetBundleManager::ReadManifest(response.body);
    if (!manifest) {
        Fail("the manifest cannot be read");
        co_return;
    }
    for (const BundleEntry& entry : *manifest) {
        if (AssetBundleManager::IsSafeBundleName(entry.name)) continue;
        Fail("the manifest names a bundle " + entry.name);
        co_return;
    }
    AssetBundleManager::SetManifest(std::move(*manifest));
}

Routine BundlePass::AskSizes(std::string base, std::vector<const BundleEntry*> missing) {
    isConfirmDownload = false;
    std::vector<std::string> addresses;
    for (const BundleEntry* entry : missing) addresses.push_back(base + entry->name);
    // Every query starts a thread of its own, some 0.4 ms apiece: a worker starts them and adds up the answers, so
    // that a new player's hundred bundles do not hold one frame of the title up for 40 ms. A title that goes away
    // meanwhile waits for none of them: the worker sees it, and its queries are aborted as they are let go of.
    const auto abandoned = std::make_shared<std::atomic<bool>>(false);
    ++gAskingAside;
    std::packaged_task<int64_t()> sizes([addresses = std::move(addresses), abandoned] {
        const AskingAside counted;
        std::vector<Shared<HttpExchange>> queries;
        for (const std::string& address : addresses) {
            if (abandoned->load()) return int64_t{0};
            queries.push_back(Fetch(HttpMethod::Head, address));
        }
        const auto answered = [&queries] {
            return std::ranges::all_of(queries, [](const Shared<HttpExchange>& query) { return query->IsDone(); });
        };
        while (!answered()) {
            if (abandoned->load()) return int64_t{0};
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        int64_t total = 0;
        for (const Shared<HttpExchange>& query : queries) {
            // A failed query or one without a readable length counts nothing towards the announced size.
            const HttpResponse& response = query->Wait();
            if (response.Ok()) total += static_cast<int64_t>(response.contentLength.value_or(0));
        }
        return total;
    });
    std::future<int64_t> asking = sizes.get_future();
    std::thread(std::move(sizes)).detach();
    const LetGoOnLeaving letGo{abandoned};
    // The answers are looked for at once and then every half second of game time.
    while (!IsReady(asking)) co_await Seconds(kPollSeconds);
    totalsize += asking.get();
}

bool BundlePass::IsWorkingAside() {
    return gWorkAside > 0 || gAskingAside.load() > 0;
}

Routine BundlePass::Download(std::string base, BundleEntry entry, int index, int count) {
    co_await EndOfFrame();
    const std::string caption = Localization::Get(8) + " (" + std::to_string(index) + "/" + std::to_string(count) + ")";
    const Shared<HttpExchange> exchange = Fetch(HttpMethod::Get, base + entry.name);
    ShowProgress(0, caption);
    while (!exchange->IsDone()) {
        ShowProgress(exchange->Progress(), caption);
        co_await EndOfFrame();
    }
    ShowProgress(1, caption);
    const HttpResponse response = exchange->Wait();
    if (!response.Ok()) {
        Fail("the bundle " + entry.name + " did not arrive: " + response.error);
        co_return;
    }
    // The cache keeps only a bundle that matches the manifest: anything else would be used for good. It is hashed,
    // read whole and kept on a worker, while the bar goes on drawing.
    std::future<Shared<Bundle>> storing = std::async(
        std::launch::async, [&] { return _cache->Store(entry.name, AddressOf(entry), entry.hash, response.body); });
    const WorkAside counted;
    co_await Until([&storing] { return IsReady(storing); });
    try {
        AssetBundleManager::Register(entry.name, storing.get());
    } catch (const std::exception& fault) {
        Fail("the bundle " + entry.name + " did not arrive whole: " + fault.what());
    }
}

Routine BundlePass::LoadCached(std::vector<const BundleEntry*> cached) {
    std::erase_if(cached,
                  [](const BundleEntry* entry) { return AssetBundleManager::GetLoadedAssetBundle(entry->name); });
    std::vector<BundleCache::Wanted> wanted;
    for (const BundleEntry* entry : cached) wanted.push_back({entry->name, AddressOf(*entry), entry->hash});
    std::future<std::vector<BundleCache::Opened>> opening = _cache->OpenAside(std::move(wanted));
    const WorkAside counted;
    co_await Until([&opening] { return IsReady(opening); });
    std::vector<BundleCache::Opened> opened = opening.get();
    // Every damaged entry is forgotten by the cache in this one pass, so the next downloads them all again.
    std::vector<std::string> damaged;
    for (size_t i = 0; i < cached.size(); ++i) {
        const BundleEntry& entry = *cached[i];
        try {
            AssetBundleManager::Register(entry.name,
                                         _cache->Take(entry.name, AddressOf(entry), entry.hash, std::move(opened[i])));
        } catch (const std::exception& fault) {
            LogWarning("{}", fault.what());
            damaged.push_back(entry.name);
        }
    }
    if (!damaged.empty()) {
        Fail("the cached bundles cannot be read: " + Join(damaged, ", "));
        co_return;
    }
    // With nothing left to load from the cache the bar shows a finished load, not a division by nothing.
    ShowProgress(1, Localization::Get(10));
}

void BundlePass::MergeTextPatch() {
    const Shared<Bundle> texts = Assets::FindBundle("textassets");
    if (!texts) return;
    if (const Shared<TextAsset> patch = texts->Load<TextAsset>("LocalizationPatch")) Localization::Merge(patch->Text);
}

// Decoding the tables takes 5 to 10 ms, which would hold up the frame that ends the pass: a worker decodes them
// while the title draws on, and the frame after puts them in place.
Routine BundlePass::LoadTablesAside() {
    TablesReading reading;
    if (!TryTables([&] { reading = TablesReadingOrCheck(); })) co_return;
    std::future<TablesInPlace> decoding = std::async(std::launch::async, std::move(reading));
    const WorkAside counted;
    co_await Until([&decoding] { return IsReady(decoding); });
    TryTables([&] { decoding.get()(); });
}

bool BundlePass::LoadTables() {
    return TryTables([&] { TablesReadingOrCheck()()(); });
}

BundlePass::TablesReading BundlePass::TablesReadingOrCheck() const {
    if (loadTables) return loadTables();
    const Shared<Bundle> texts = Assets::FindBundle("textassets");
    Require(texts && texts->Contains<TextAsset>("data.bin"), "textassets holds no data.bin");
    return [] { return TablesInPlace([] {}); };
}

// A store that is missing or damaged ends the pass as a damaged bundle would, or the title would wait for ever.
bool BundlePass::TryTables(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const CheckedError& fault) {
        Fail(std::string("the game tables cannot be loaded: ") + fault.what());
        return false;
    }
}

}  // namespace corvane
