// The app-wide resource service: the bundle pass that checks, downloads and loads every bundle of the server's
// manifest at the title screen, and one load per kind of asset, each reading a fixed bundle of the registry by name.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/error.h"
#include "platform/base/shared.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Template;

class ResourceManager {
public:
    // An asset of a registered bundle; none when the bundle lacks it. A bundle that is not registered is a checked
    // error: the pass registers every bundle of the manifest before any screen loads.
    template <class T>
    static Shared<T> LoadFrom(std::string_view bundleName, std::string_view name) {
        const Shared<Bundle> bundle = Assets::FindBundle(bundleName);
        Require(bundle, "The bundle {} is not loaded", bundleName);
        return bundle->Load<T>(name);
    }

    // Interface templates of "mainui", through the template cache.
    static Shared<Template> LoadUIPrefab(std::string_view name);
    static Shared<Template> LoadUIPrefabBundle(std::string_view name);
    // A template of a bundle named by its caller, in lower case.
    static Shared<Template> LoadModel(std::string_view bundleName, std::string_view name);
    // A character view: its bundle is named after it, in lower case.
    static Ref<Object> LoadCharacter2D(std::string_view name, const Ref<Object>& parent, bool resetScale);
    static Ref<Object> LoadBattleLoading(std::string_view name, const Ref<Object>& parent, bool resetScale);
    static Shared<TextAsset> LoadTextAsset(std::string_view name, std::string_view bundleName);

    // An instance under `parent` at its origin, unrotated; its scale one when asked, else as the attachment left it.
    static Ref<Object> LoadObject(const Shared<Template>& prefab, const Ref<Object>& parent, bool resetScale);
    // The layer of the object and of everything under it.
    static void SetLayer(const Ref<Object>& object, int layer);
};

}  // namespace corvane
