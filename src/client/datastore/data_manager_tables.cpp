// Loading the game tables from the bundle that carries them.
#include "client/datastore/data_manager.h"
#include "client/tables/model/table_store.h"
#include "platform/engine/assets/assets.h"

namespace corvane {
namespace {

// The asset of "textassets". A bundle that is not loaded, or lacks the asset, fails before anything is read.
Shared<TextAsset> TableAsset(std::string_view name) {
    const Shared<Bundle> bundle = Assets::FindBundle(GameTables::kBundleName);
    Require(bundle, "the bundle {} is not loaded", GameTables::kBundleName);
    Shared<TextAsset> asset = bundle->Load<TextAsset>(name);
    Require(asset, "the bundle {} has no {}", GameTables::kBundleName, name);
    return asset;
}

}  // namespace

void DataManager::LoadTable(bool novel) {
    const Shared<TextAsset> asset = TableAsset(kStoreFile);
    if (novel) {
        LoadJsonFileNovel(*asset);
    } else {
        LoadJsonFile(*asset);
    }
}

std::function<std::function<void()>()> DataManager::ReadTable() {
    return [asset = TableAsset(kStoreFile), this] {
        const Shared<CorvaneTable> decoded = CorvaneTable::Decode(asset->Text);
        return std::function<void()>([decoded, this] { InstallStore(decoded); });
    };
}

void DataManager::LoadJsonFile(const TextAsset& asset) {
    LoadStore(asset.Text);
}

// The story viewer may open before the title screen has loaded anything; the tables it gets are the same.
void DataManager::LoadJsonFileNovel(const TextAsset& asset) {
    LoadJsonFile(asset);
}

std::string DataManager::ReadSideFile() const {
    return TableAsset(kSideFile)->Text;
}

}  // namespace corvane
