// The bundle pass that the title screen runs once: it compares every bundle of the server's manifest with the local
// cache by content hash, asks through the delegate whether to download the missing ones (their count and size),
// downloads them one after another with the bar showing the progress, checks and caches each, loads every bundle,
// and at the end merges the text patch and loads the tables. Any failure ends the pass with the delegate's
// (true, 0, 0).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/resources/asset_bundle_manager.h"
#include "platform/base/files.h"
#include "platform/engine/assets/bundle_cache.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class ProgressBar;

// (broken, count, total size in bytes): (false, n, size) asks to download; (true, 0, 0) tells of a failed pass.
using NeedDownloadDelegate = Callback<void(bool broken, int count, double totalsize)>;

class BundlePass : public Component {
public:
    static constexpr std::string_view kServerUrlResource = "AssetBundleServerURL";

    // Where the server lives: the built-in text resource "AssetBundleServerURL" unless set.
    std::string serverUrl;
    std::string appVersion = "1.0.0";
    Path cacheFolder = UserCacheFolder() / "corvane" / "bundles";
    // Puts the game tables in place, on the main thread.
    using TablesInPlace = std::function<void()>;
    // Decodes the game tables on a worker, touching nothing that the game uses, and gives back what puts them in place.
    using TablesReading = std::function<TablesInPlace()>;
    // Loads the game tables from the bundle "textassets": it takes what it needs from the bundle and gives back the
    // reading, which runs on a worker while the title draws on. Any step throws when the tables cannot be read, and
    // then the game keeps the tables it had; the pass ends as a failed one.
    std::function<TablesReading()> loadTables;
    // Called once the pass finds bundles to download, before it asks their sizes and then the player.
    std::function<void()> beforeAsking;

    bool loadComplete = false;
    bool init = false;
    bool isConfirmDownload = false;
    int64_t totalsize = 0;

    void StartLoadBundles(Ref<ProgressBar> bar, NeedDownloadDelegate needDownload);
    bool IsAllBundleLoadedComplete() const { return loadComplete; }
    bool IsRunning() const { return _running; }
    // Whether a pass waits for bundles checked or kept, tables decoded or sizes asked on a worker: a game that runs
    // faster than real time holds its clock for them, as for a download.
    static bool IsWorkingAside();

private:
    Routine CoLoadAssetBundles();
    Routine ReadManifest(std::string base);
    Routine AskSizes(std::string base, std::vector<const BundleEntry*> missing);
    Routine Download(std::string base, BundleEntry entry, int index, int count);
    // Each bundle's hash is checked on a worker, while the title goes on drawing; the bundles are opened once all are.
    Routine LoadCached(std::vector<const BundleEntry*> cached);
    void MergeTextPatch();
    Routine LoadTablesAside();
    // All at once, when the title is shown again in the same run.
    bool LoadTables();
    // Runs a step of the tables' load; a failure ends the pass.
    bool TryTables(const std::function<void()>& step);
    TablesReading TablesReadingOrCheck() const;
    bool IsCached(const BundleEntry& entry) const;
    // What the cache keeps the manifest's bundle under, with its hash.
    std::string AddressOf(const BundleEntry& entry) const;
    void ShowProgress(float value, const std::string& caption);
    void Fail(std::string_view why);

    Ref<ProgressBar> _bar;
    NeedDownloadDelegate _needDownload;
    // Opened on `cacheFolder` when a pass starts.
    std::optional<BundleCache> _cache;
    bool _running = false;
    bool _failed = false;
};

}  // namespace corvane
