/*
 * Downloads bundles by name, checks them against the manifest's hashes and registers them for
 * asset lookup. LoadAssetAsync starts what is needed and queues an operation; Step then turns
 * finished downloads into loaded bundles or error texts and updates the operations that routines
 * wait on. Everything shares one Registry without a lock, so the calls belong on one thread. The
 * base address and the manifest must be set before the first load, because LoadAssetBundle starts
 * nothing without a manifest.
 */
#include "client/resources/asset_bundle_manager.h"

#include <variant>

#include "platform/base/digest.h"
#include "platform/base/error.h"
#include "platform/base/http.h"
#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/zip_archive.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

// Only Reset takes entries out of loaded, and map nodes do not move, so a LoadedAssetBundle
// pointer stays good until then. An error text stays until Register or Reset clears it.
struct Registry {
    std::string baseUrl;
    std::optional<std::vector<BundleEntry>> manifest;
    std::map<std::string, LoadedAssetBundle, std::less<>> loaded;
    std::map<std::string, std::unique_ptr<HttpExchange>, std::less<>> downloads;
    std::map<std::string, std::string, std::less<>> errors;
    std::map<std::string, std::vector<std::string>, std::less<>> dependencies;
    std::vector<Shared<AssetBundleLoadOperation>> operations;
};

Registry& State() {
    // Allocated and not freed, so it can still be reached while other statics are destroyed at
    // exit.
    static auto& state = *new Registry;
    return state;
}

const BundleEntry* InManifest(std::string_view name) {
    const auto& manifest = State().manifest;
    if (!manifest) return nullptr;
    const auto found = std::ranges::find(*manifest, name, &BundleEntry::name);
    // Points into the manifest's vector, so it must not be kept across SetManifest or Reset.
    return found == manifest->end() ? nullptr : &*found;
}

// Starts the download of a bundle the manifest lists; false when it was neither loaded nor on its way.
bool LoadInternal(const std::string& name) {
    Registry& state = State();
    if (LoadedAssetBundle* loaded = AssetBundleManager::GetLoadedAssetBundle(name)) {
        // Registration counts as the first use, and requests made during the download add none:
        // two calls before it finishes and one after give 2.
        ++loaded->m_ReferencedCount;
        return true;
    }
    // A bundle whose download failed is in neither map, so asking for it again starts a new
    // download.
    if (state.downloads.contains(name)) return true;
    state.downloads.emplace(
        name, std::make_unique<HttpExchange>(HttpRequest{
                  .url = state.baseUrl + name, .maxReplySize = 1ull << 30, .stallTimeout = std::chrono::seconds(30)}));
    return false;
}

// What a finished download gives: its bundle, or why there is none.
std::variant<Shared<Bundle>, std::string> Finished(const std::string& name, HttpExchange& exchange) {
    // Step calls this only once the exchange is done, so the wait does not hold up the frame.
    const HttpResponse& response = exchange.Wait();
    if (!response.Ok()) {
        return fmt::format("Failed downloading bundle {} from {}: {}", name, State().baseUrl + name, response.error);
    }
    const BundleEntry* entry = InManifest(name);
    // A name the manifest lacks, a hash that differs and an archive that cannot be opened all end
    // in the same text below.
    if (entry && Sha256Hex(response.body) == entry->hash) {
        try {
            return Bundle::FromArchive(name, response.body);
        } catch (const std::exception&) {
        }
    }
    return fmt::format("{} is not a valid asset bundle.", name);
}

// The registry's object: it survives scene loads and steps the registry once a frame.
class AssetBundleManagerObject : public Component {
public:
    void Update() override { AssetBundleManager::Step(); }
};

void EnsureStepping() {
    static auto& stepper = *new Ref<AssetBundleManagerObject>;
    // Later calls find the stepper in place, so Step runs once a frame however many loads are
    // started.
    if (stepper) return;
    const Ref<Object> object = Object::Create("AssetBundleManager");
    object->KeepAcrossScenes();
    stepper = object->Add<AssetBundleManagerObject>();
}

}  // namespace

REGISTER_COMPONENT(AssetBundleManagerObject);

// False ends the updates, either with the bundle held here or with an error text, and both make
// IsDone true. Null with an empty error means the bundle or a dependency is still on its way.
bool AssetBundleLoadAssetOperation::Update() {
    if (_bundle) return false;
    if (LoadedAssetBundle* loaded = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError)) {
        _bundle = loaded->m_AssetBundle;
        return false;
    }
    return m_DownloadingError.empty();
}

LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(std::string_view name, std::string& error) {
    Registry& state = State();
    if (const auto failed = state.errors.find(name); failed != state.errors.end()) {
        error = failed->second;
        return nullptr;
    }
    LoadedAssetBundle* bundle = GetLoadedAssetBundle(name);
    if (!bundle) return nullptr;
    const auto dependencies = state.dependencies.find(name);
    // Only LoadAssetBundle records dependencies, so a bundle that was registered directly counts
    // as ready by itself.
    if (dependencies == state.dependencies.end()) return bundle;
    for (const std::string& dependency : dependencies->second) {
        // A dependency that failed leaves the bundle usable; one still on its way keeps it waiting.
        if (state.errors.contains(dependency)) return bundle;
        if (!GetLoadedAssetBundle(dependency)) return nullptr;
    }
    return bundle;
}

void AssetBundleManager::LoadAssetBundle(const std::string& name) {
    if (!State().manifest || LoadInternal(name)) return;
    // A name that is not in the manifest has already been requested by now; Finished turns it down
    // when the download ends.
    const BundleEntry* entry = InManifest(name);
    if (!entry || entry->dependencies.empty()) return;
    std::vector<std::string> dependencies;
    for (const std::string& dependency : entry->dependencies) dependencies.push_back(RemapVariantName(dependency));
    // Kept under the remapped names, because those are the names the downloads and the loaded
    // bundles are filed under.
    State().dependencies[name] = dependencies;
    // LoadInternal does not look at a dependency's own list, so an entry has to name its indirect
    // dependencies as well.
    for (const std::string& dependency : dependencies) LoadInternal(dependency);
}

Shared<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(std::string_view bundleName,
                                                                         std::string_view asset) {
    EnsureStepping();
    const std::string name = RemapVariantName(bundleName);
    LoadAssetBundle(name);
    auto operation = std::make_shared<AssetBundleLoadAssetOperation>(name, std::string(asset));
    // The registry shares ownership, so the operation is updated even if the caller drops it. When
    // the bundle is loaded already, the operation is still done only after the next Step.
    State().operations.push_back(operation);
    return operation;
}

// Compares only what precedes the first dot. If the manifest lists "ui.hd" before "ui.sd", then
// "ui", "ui.hd" and "ui.sd" all give "ui.hd". Entries without a dot are passed over, so a name
// with no variants comes back unchanged.
std::string AssetBundleManager::RemapVariantName(std::string_view name) {
    const std::string_view base = name.substr(0, name.find('.'));
    if (const auto* manifest = Manifest()) {
        for (const BundleEntry& entry : *manifest) {
            const size_t dot = entry.name.find('.');
            if (dot != std::string::npos && std::string_view(entry.name).substr(0, dot) == base) return entry.name;
        }
    }
    return std::string(name);
}

// Downloads are settled before the operations are updated, so a bundle that arrives in this step
// can complete its waiting loads in the same step.
void AssetBundleManager::Step() {
    Registry& state = State();
    for (auto download = state.downloads.begin(); download != state.downloads.end();) {
        if (!download->second->IsDone()) {
            ++download;
            continue;
        }
        auto outcome = Finished(download->first, *download->second);
        // A bundle registered meanwhile stays; a second failure replaces the first one's text.
        if (auto* bundle = std::get_if<Shared<Bundle>>(&outcome)) {
            Register(download->first, std::move(*bundle));
        } else {
            state.errors[download->first] = std::get<std::string>(outcome);
        }
        // Erased last, since the key and the exchange are used until here; erase gives the next
        // entry to visit.
        download = state.downloads.erase(download);
    }
    std::erase_if(state.operations,
                  [](const Shared<AssetBundleLoadOperation>& operation) { return !operation->Update(); });
}

void AssetBundleManager::SetSourceAssetBundleURL(std::string_view address) {
    // No separator goes between the address and the folder, so the address must bring its own
    // trailing slash.
    State().baseUrl = std::string(Trim(address)) + std::string(kPlatformFolder) + "/";
}

const std::string& AssetBundleManager::BaseDownloadingURL() {
    return State().baseUrl;
}

std::optional<std::vector<BundleEntry>> AssetBundleManager::ReadManifest(std::string_view bytes) {
    try {
        const ArchiveFiles files = ReadZipArchive(bytes);
        const auto file = files.find(std::string(kManifestFile));
        if (file == files.end()) return std::nullopt;
        std::vector<BundleEntry> manifest;
        // The qualifier is needed: inside the class the bare name would find this member instead
        // of the namespace's function.
        for (auto& [name, entry] : corvane::ReadManifest(file->second)) {
            // Finished compares hashes as text, so their case is made uniform here.
            entry.hash = ToLower(entry.hash);
            manifest.push_back(std::move(entry));
        }
        return manifest;
    } catch (const std::exception& fault) {
        LogWarning("The bundle manifest cannot be read: {}", fault.what());
        return std::nullopt;
    }
}

void AssetBundleManager::SetManifest(std::vector<BundleEntry> manifest) {
    State().manifest = std::move(manifest);
}

const std::vector<BundleEntry>* AssetBundleManager::Manifest() {
    return State().manifest ? &*State().manifest : nullptr;
}

void AssetBundleManager::Register(const std::string& name, Shared<Bundle> bundle) {
    // Cleared even when the bundle is loaded already, because GetLoadedAssetBundle looks at the
    // errors first and would go on reporting the failure.
    State().errors.erase(name);
    if (State().loaded.contains(name)) return;
    // Must precede the move below, which leaves the pointer empty.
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
    // Refuses "", "a/b" and "x..y", while a variant name such as "ui.hd" passes.
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

void AssetBundleManager::Reset() {
    // Running downloads are aborted, and the base address and manifest go too, so both must be set
    // again. An unfinished operation that a caller still holds gets no more updates from Step.
    State() = {};
}

}  // namespace corvane
