/*
 * Turns asset names into loaded assets or placed objects. The loads pick a bundle and read it
 * through LoadFrom, where an unregistered bundle is a checked error but a missing asset is just
 * none. Those that return an object pass the template on to LoadObject, which accepts none, so a
 * missing template comes out as a missing object. Interface templates take a detour through
 * PrefabLoader's cache, which calls back into LoadFrom on a miss.
 */
#include "client/resources/resource_manager.h"

#include "client/resources/asset_bundle_manager.h"
#include "client/resources/prefab_loader.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/texture.h"

namespace corvane {

// The atlas holds no sprites, only a view of its bundle's name, and reads the bundle on each call.
// The text behind that view must outlive the atlas; LoadAtlas passes constants.
Shared<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    return ResourceManager::LoadFrom<Sprite>(_bundleName, spriteName);
}

Shared<Sprite> ResourceManager::ItemIcon(std::string_view name) {
    constexpr std::string_view kItemIconPrefix = "ItemIcon_";
    // The bundle is tested here because GetSprite would treat an unregistered one as a checked
    // error, while an icon may simply be absent.
    if (!name.starts_with(kItemIconPrefix) || !Assets::FindBundle(BundleNames::Atlas)) return nullptr;
    const Shared<SpriteAtlas> atlas = LoadAtlas(kItemAtlas);
    return atlas ? atlas->GetSprite(name) : nullptr;
}

Shared<SpriteAtlas> ResourceManager::LoadAtlas(std::string_view name) {
    // The characters' atlas is the list icons that the character bundles already carry, rather than a second copy;
    // the items' icons have the bundle "atlas" to themselves.
    if (name == kCharacterAtlas) return std::make_shared<SpriteAtlas>(std::string(name), BundleNames::PcInvenIcon);
    if (name == kItemAtlas) return std::make_shared<SpriteAtlas>(std::string(name), BundleNames::Atlas);
    // Only the name is checked: a known atlas is returned even if its bundle is not registered,
    // and the error then comes with the first GetSprite.
    LogWarning("There is no atlas {}", name);
    return nullptr;
}

Shared<Template> ResourceManager::LoadUIPrefab(std::string_view name) {
    return PrefabLoader::GetBundlePrefab(name);
}

// Reads the bundle directly, neither consulting nor filling the template cache, so a miss
// remembered there has no effect here.
Shared<Template> ResourceManager::LoadUIPrefabBundle(std::string_view name) {
    return LoadFrom<Template>(PrefabLoader::kInterfaceBundle, name);
}

Shared<Template> ResourceManager::LoadModel(std::string_view bundleName, std::string_view name) {
    return LoadFrom<Template>(ToLower(bundleName), name);
}

Ref<Object> ResourceManager::LoadCharacter2D(std::string_view name, const Ref<Object>& parent, bool resetScale) {
    // One name serves twice: in lower case for the bundle, as given for the template inside it.
    return LoadObject(LoadFrom<Template>(ToLower(name), name), parent, resetScale);
}

Ref<Object> ResourceManager::LoadBattleLoading(std::string_view name, const Ref<Object>& parent, bool resetScale) {
    return LoadObject(LoadFrom<Template>(BundleNames::BattleLoading, name), parent, resetScale);
}

Ref<Object> ResourceManager::LoadHospital(std::string_view name, const Ref<Object>& parent, bool resetScale) {
    return LoadObject(LoadFrom<Template>(BundleNames::Hospital, name), parent, resetScale);
}

// The name comes first and the bundle second, the reverse of LoadFrom; both are string views, so
// swapped arguments still compile. An empty name gives none before the bundle is looked up, so
// even an unregistered bundle is no error then.
Shared<TextAsset> ResourceManager::LoadTextAsset(std::string_view name, std::string_view bundleName) {
    if (name.empty()) return nullptr;
    return LoadFrom<TextAsset>(bundleName, name);
}

Ref<Object> ResourceManager::LoadInstance(std::string_view bundleName, std::string_view name, const Ref<Object>& parent,
                                          bool resetScale) {
    return LoadObject(LoadFrom<Template>(bundleName, name), parent, resetScale);
}

Ref<Object> ResourceManager::LoadBattleStagePrefab(std::string_view name, const Ref<Object>& parent, bool resetScale) {
    Shared<Template> stage = LoadFrom<Template>(BundleNames::BattleStage, name);
    if (!stage) stage = LoadFrom<Template>(BundleNames::BattleStage, kDefaultStage);
    return LoadObject(stage, parent, resetScale);
}

Shared<Template> ResourceManager::LoadVoice(std::string_view name, std::string_view skin) {
    if (!skin.empty()) {
        if (Shared<Template> skinVoice = LoadFrom<Template>(BundleNames::Voice, skin)) return skinVoice;
    }
    return LoadFrom<Template>(BundleNames::Voice, name);
}

Shared<AudioClip> ResourceManager::LoadVoiceLobby(std::string_view character, std::string_view clip) {
    // Only the bundle name is lowered: character "Abc" reads "voice_abc", while the clip keeps its
    // case.
    return LoadAudioClip("voice_" + ToLower(character), clip);
}

Shared<Texture> ResourceManager::LoadOptionalTexture(std::string_view bundleName, std::string_view name) {
    if (name.empty()) return nullptr;
    return LoadFrom<Texture>(bundleName, name);
}

Shared<AudioClip> ResourceManager::LoadAudioClip(std::string_view bundleName, std::string_view name) {
    const Shared<Bundle> bundle = Assets::FindBundle(bundleName);
    Require(bundle, "The bundle {} is not loaded", bundleName);
    return AudioClip::FindIn(*bundle, name);
}

std::vector<Shared<Template>> ResourceManager::LoadFxEffectPrefabAll() {
    std::vector<Shared<Template>> all;
    const Shared<Bundle> bundle = Assets::FindBundle(BundleNames::FxEffect);
    Require(bundle, "The bundle {} is not loaded", BundleNames::FxEffect);
    for (const std::string& name : bundle->Names<Template>()) {
        // Names that load to none are skipped, so the list holds no empty entries and may be
        // shorter than the bundle's list of names.
        if (Shared<Template> effect = bundle->Load<Template>(name)) all.push_back(std::move(effect));
    }
    return all;
}

// The strings, parent and callback are taken by value because the routine goes on after the
// caller's arguments may be gone. The callback runs once the wait ends, with none if nothing was
// found.
Routine ResourceManager::InstantiateGameObjectAsync(std::string bundleName, std::string name, Ref<Object> parent,
                                                    Callback<void(const Ref<Object>&)> done) {
    const Shared<AssetBundleLoadAssetOperation> load = AssetBundleManager::LoadAssetAsync(ToLower(bundleName), name);
    // The test holds a Shared: named first, as a capture of one may not be destroyed twice within the await.
    const Until loaded([load] { return load->IsDone(); });
    co_await loaded;
    Shared<Template> prefab = load->GetAsset<Template>();
    // The loader knows a bundle by the name it was asked for; one that the title loaded under its own name (the
    // characters' bundles keep their capitals) is found where every load finds it.
    if (!prefab) {
        // FindBundle with a test, rather than LoadFrom, keeps an unregistered bundle from being a
        // checked error here.
        if (const Shared<Bundle> bundle = Assets::FindBundle(bundleName)) prefab = bundle->Load<Template>(name);
    }
    done(LoadObject(prefab, parent, true));
}

Ref<Object> ResourceManager::LoadObject(const Shared<Template>& prefab, const Ref<Object>& parent, bool resetScale) {
    if (!prefab) return nullptr;
    const Ref<Object> instance = prefab->Instantiate(nullptr);
    if (parent) {
        // Attached before the position, rotation and scale are set, so that those local values are
        // relative to the parent. Without a parent the layer stays the template's own.
        instance->SetParent(parent, true);
        // Under an interface root it draws only on the root's layer, as anything made under it would.
        if ((Camera::kInterfaceLayers >> parent->Layer() & 1) != 0) instance->SetLayerRecursively(parent->Layer());
    }
    instance->SetLocalPosition(Vec3(0));
    instance->SetLocalRotation(kNoRotation);
    if (resetScale) instance->SetLocalScale(Vec3(1));
    return instance;
}

// The object must not be none, which the loads above can return.
void ResourceManager::SetLayer(const Ref<Object>& object, int layer) {
    object->SetLayerRecursively(layer);
}

}  // namespace corvane
