#include "client/resources/resource_manager.h"

#include "client/resources/prefab_loader.h"
#include "platform/base/text.h"
#include "platform/engine/core/template.h"

namespace corvane {

Shared<Template> ResourceManager::LoadUIPrefab(std::string_view name) {
    return PrefabLoader::GetBundlePrefab(name);
}

Shared<Template> ResourceManager::LoadUIPrefabBundle(std::string_view name) {
    return LoadFrom<Template>(PrefabLoader::kInterfaceBundle, name);
}

Shared<Template> ResourceManager::LoadModel(std::string_view bundleName, std::string_view name) {
    return LoadFrom<Template>(ToLower(bundleName), name);
}

Ref<Object> ResourceManager::LoadCharacter2D(std::string_view name, const Ref<Object>& parent, bool resetScale) {
    return LoadObject(LoadFrom<Template>(ToLower(name), name), parent, resetScale);
}

Ref<Object> ResourceManager::LoadBattleLoading(std::string_view name, const Ref<Object>& parent, bool resetScale) {
    return LoadObject(LoadFrom<Template>("battleloading", name), parent, resetScale);
}

Shared<TextAsset> ResourceManager::LoadTextAsset(std::string_view name, std::string_view bundleName) {
    if (name.empty()) return nullptr;
    return LoadFrom<TextAsset>(bundleName, name);
}

Ref<Object> ResourceManager::LoadObject(const Shared<Template>& prefab, const Ref<Object>& parent, bool resetScale) {
    if (!prefab) return nullptr;
    const Ref<Object> instance = prefab->Instantiate(nullptr);
    if (parent) instance->SetParent(parent, true);
    instance->SetLocalPosition(Vec3(0));
    instance->SetLocalRotation(kNoRotation);
    if (resetScale) instance->SetLocalScale(Vec3(1));
    return instance;
}

void ResourceManager::SetLayer(const Ref<Object>& object, int layer) {
    object->SetLayerRecursively(layer);
}

}  // namespace corvane
