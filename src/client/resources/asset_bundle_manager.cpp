#include "client/resources/asset_bundle_manager.h"

#include "platform/base/error.h"
#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/zip_archive.h"

namespace corvane {
namespace {

struct Registry {
    std::string baseUrl;
    std::optional<std::vector<ManifestEntry>> manifest;
    std::map<std::string, LoadedAssetBundle, std::less<>> loaded;
};

Registry& State() {
    static auto& state = *new Registry;
    return state;
}

}  // namespace

void AssetBundleManager::SetSourceAssetBundleURL(std::string_view address) {
    State().baseUrl = std::string(Trim(address)) + std::string(kPlatformFolder) + "/";
}

const std::string& AssetBundleManager::BaseDownloadingURL() {
    return State().baseUrl;
}

std::optional<std::vector<ManifestEntry>> AssetBundleManager::ReadManifest(std::string_view bytes) {
    try {
        const ArchiveFiles files = ReadZipArchive(bytes);
        const auto file = files.find(std::string(kManifestFile));
        if (file == files.end()) return std::nullopt;
        std::vector<ManifestEntry> manifest;
        const JsonValue parsed = ParseJson(file->second);
        const JsonValue* bundles = parsed.Find("bundles");
        if (!bundles) return std::nullopt;
        for (const JsonValue& item : bundles->Items()) {
            ManifestEntry& entry = manifest.emplace_back();
            entry.name = item.Find("name")->AsText();
            entry.hash = ToLower(item.Find("hash")->AsText());
            if (const JsonValue* size = item.Find("size")) entry.size = size->AsUnsigned();
            if (const JsonValue* dependencies = item.Find("dependencies")) {
                for (const JsonValue& name : dependencies->Items()) entry.dependencies.push_back(name.AsText());
            }
        }
        return manifest;
    } catch (const std::exception& fault) {
        LogWarning("The bundle manifest cannot be read: {}", fault.what());
        return std::nullopt;
    }
}

void AssetBundleManager::SetManifest(std::vector<ManifestEntry> manifest) {
    State().manifest = std::move(manifest);
}

const std::vector<ManifestEntry>* AssetBundleManager::Manifest() {
    return State().manifest ? &*State().manifest : nullptr;
}

void AssetBundleManager::Register(const std::string& name, Shared<Bundle> bundle) {
    if (State().loaded.contains(name)) return;
    Assets::Add(bundle);
    State().loaded.emplace(name, LoadedAssetBundle{std::move(bundle)});
}

LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(std::string_view name) {
    const auto found = State().loaded.find(name);
    return found == State().loaded.end() ? nullptr : &found->second;
}

const std::map<std::string, LoadedAssetBundle, std::less<>>& AssetBundleManager::LoadedAssetBundles() {
    return State().loaded;
}

bool AssetBundleManager::IsSafeBundleName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

void AssetBundleManager::Reset() {
    State() = {};
}

}  // namespace corvane
