// The one registry of loaded bundles, by name, and the server's manifest: every bundle with its content hash, size and
// dependencies. Bundles live on the server under the base address and the platform's folder; the manifest is a bundle
// named like that folder.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/shared.h"
#include "platform/engine/assets/assets.h"

namespace corvane {

struct ManifestEntry {
    std::string name;
    std::string hash;
    uint64_t size = 0;
    std::vector<std::string> dependencies;
};

struct LoadedAssetBundle {
    Shared<Bundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

class AssetBundleManager {
public:
    static constexpr std::string_view kPlatformFolder = "Linux.bundle";
    static constexpr std::string_view kManifestFile = "AssetBundleManifest.json";

    // `address` + the platform folder + "/", the address being trimmed of white space.
    static void SetSourceAssetBundleURL(std::string_view address);
    static const std::string& BaseDownloadingURL();
    // Reads the manifest from the bytes of the manifest bundle; none when they are no manifest.
    static std::optional<std::vector<ManifestEntry>> ReadManifest(std::string_view bytes);
    static void SetManifest(std::vector<ManifestEntry> manifest);
    static const std::vector<ManifestEntry>* Manifest();

    // Keeps a bundle registered already; puts the bundle among those assets are looked for in.
    static void Register(const std::string& name, Shared<Bundle> bundle);
    static LoadedAssetBundle* GetLoadedAssetBundle(std::string_view name);
    static const std::map<std::string, LoadedAssetBundle, std::less<>>& LoadedAssetBundles();
    // A manifest's name that could reach outside the cache folder or mean nothing.
    static bool IsSafeBundleName(std::string_view name);
    static void Reset();
};

}  // namespace corvane
