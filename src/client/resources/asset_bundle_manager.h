// The one registry of loaded bundles, by name, and the server's manifest: every bundle with its content hash, size and
// dependencies. Bundles live on the server under the base address and the platform's folder; the manifest is a bundle
// named like that folder.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bundle_manifest.h"
#include "platform/base/shared.h"
#include "platform/engine/assets/assets.h"

namespace corvane {

using BundleEntry = ManifestEntry;

struct LoadedAssetBundle {
    Shared<Bundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

// A load that a routine waits on (`co_await operation`); the registry updates it once a frame.
class AssetBundleLoadOperation {
public:
    virtual ~AssetBundleLoadOperation() = default;
    // True while it wants another update.
    virtual bool Update() = 0;
    virtual bool IsDone() const = 0;
};

// One asset of a bundle, which may still be downloading. Done with no asset when the bundle failed.
class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    AssetBundleLoadAssetOperation(std::string bundleName, std::string assetName)
        : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)) {}

    bool Update() override;
    bool IsDone() const override { return _bundle || !m_DownloadingError.empty(); }
    template <class T>
    Shared<T> GetAsset() const {
        return _bundle ? _bundle->Load<T>(m_AssetName) : nullptr;
    }

    const std::string m_AssetBundleName, m_AssetName;
    std::string m_DownloadingError;

private:
    Shared<Bundle> _bundle;
};

class AssetBundleManager {
public:
    static constexpr std::string_view kPlatformFolder = corvane::kPlatformFolder;
    static constexpr std::string_view kManifestFile = corvane::kManifestFile;

    // `address` + the platform folder + "/", the address being trimmed of white space.
    static void SetSourceAssetBundleURL(std::string_view address);
    static const std::string& BaseDownloadingURL();
    // Reads the manifest from the bytes of the manifest bundle; none when they are no manifest.
    static std::optional<std::vector<BundleEntry>> ReadManifest(std::string_view bytes);
    static void SetManifest(std::vector<BundleEntry> manifest);
    static const std::vector<BundleEntry>* Manifest();

    // Keeps a bundle registered already; puts the bundle among those assets are looked for in.
    static void Register(const std::string& name, Shared<Bundle> bundle);
    static LoadedAssetBundle* GetLoadedAssetBundle(std::string_view name);
    // None while the bundle or one of its dependencies is still on its way, or, with `error` set, when it failed.
    static LoadedAssetBundle* GetLoadedAssetBundle(std::string_view name, std::string& error);
    // Fetches the bundle and its dependencies unless they are loaded or on their way; a loaded one counts one more use.
    static void LoadAssetBundle(const std::string& name);
    static Shared<AssetBundleLoadAssetOperation> LoadAssetAsync(std::string_view bundleName, std::string_view asset);
    // The variant bundle ("name.variant") that stands for `name`, the manifest's first when none is chosen.
    static std::string RemapVariantName(std::string_view name);
    // Finishes downloads and updates the waiting loads; the registry's object calls it once a frame.
    static void Step();
    static const std::map<std::string, LoadedAssetBundle, std::less<>>& LoadedAssetBundles();
    // A manifest's name that could reach outside the cache folder or mean nothing.
    static bool IsSafeBundleName(std::string_view name);
    static void Reset();
};

}  // namespace corvane
