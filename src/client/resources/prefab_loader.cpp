/*
 * Finds object templates by name in one process-wide map and loads those it does not hold yet.
 * GetPrefab, GetBundlePrefab and GetPreLoadUI share the find-or-load step and differ in the key
 * and the source they give it. Init and AddPrefab fill the same map ahead of use, and AllUnLoad
 * empties it, remembered misses included. Particles and textures go straight to the built-in
 * bundle.
 */
#include "client/resources/prefab_loader.h"

#include <map>

#include "client/app/built_in_resources.h"
#include "client/resources/resource_manager.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/texture.h"

namespace corvane {
namespace {

// The map is allocated once and never destroyed, so it releases no templates during static
// destruction at exit. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, Shared<Template>, std::less<>>& Cache() {
    static auto& cache = *new std::map<std::string, Shared<Template>, std::less<>>;
    return cache;
}

Shared<Template> Cached(std::string_view key, const auto& load) {
    auto& cache = Cache();
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    Shared<Template> loaded = load();
    // The load may itself fill the cache: GetPreLoadUI("shop") reaches GetBundlePrefab, which
    // stores "shop" first, and this emplace then leaves that entry alone.
    cache.emplace(std::string(key), loaded);
    return loaded;
}

}  // namespace

Shared<Template> PrefabLoader::GetPrefab(std::string_view name) {
    return Cached(name, [name] { return Assets::BuiltIn()->Load<Template>(BuiltInName(name)); });
}

Shared<Template> PrefabLoader::GetBundlePrefab(std::string_view name) {
    return Cached(ToLower(name), [name] { return ResourceManager::LoadFrom<Template>(kInterfaceBundle, name); });
}

Shared<Template> PrefabLoader::GetPreLoadUI(std::string_view name) {
    if (Shared<Template> cached = Cached(name, [name] { return ResourceManager::LoadUIPrefab(name); })) return cached;
    // A miss of the built-in templates is remembered under the same name, and must not hide the interface's own.
    return ResourceManager::LoadUIPrefab(name);
}

void PrefabLoader::AddPrefab(std::string_view name, Shared<Template> prefab) {
    Cache().emplace(std::string(name), std::move(prefab));
}

// True also for a name remembered as a miss, so it does not promise a template.
bool PrefabLoader::IsGetPrefab(std::string_view name) {
    return Cache().contains(name);
}

void PrefabLoader::AllUnLoad() {
    Cache().clear();
}

void PrefabLoader::Init() {
    const Shared<Bundle> builtIn = Assets::BuiltIn();
    for (const std::string& name : builtIn->Names<Template>()) AddPrefab(name, builtIn->Load<Template>(name));
}

Shared<Template> PrefabLoader::GetParticle(std::string_view name) {
    return Assets::BuiltIn()->Load<Template>(BuiltInName(name));
}

Shared<Texture> PrefabLoader::GetTexture(std::string_view name) {
    return Assets::BuiltIn()->Load<Texture>(BuiltInName(name));
}

Ref<Object> PrefabLoader::Instantiate(std::string_view name, const Ref<Object>& parent) {
    const Shared<Template> prefab = GetPrefab(name);
    if (!prefab) {
        LogError("The app has no built-in template {}", name);
        return nullptr;
    }
    return prefab->Instantiate(parent);
}

}  // namespace corvane
