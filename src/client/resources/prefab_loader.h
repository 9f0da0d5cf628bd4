// The one shared cache from a name to an object template. It serves the templates built into the app ("Prefabs/" +
// name, looked up by their exact name) and the interface templates of the bundle "mainui" (kept under their name in
// lower case). A name whose load failed is remembered as none until the cache is emptied.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Template;
class Texture;

class PrefabLoader {
public:
    static constexpr std::string_view kBuiltInFolder = "Prefabs/";
    static constexpr std::string_view kInterfaceBundle = "mainui";

    // A built-in template by its exact name.
    static Shared<Template> GetPrefab(std::string_view name);
    // An interface template of "mainui", cached under its name in lower case.
    static Shared<Template> GetBundlePrefab(std::string_view name);
    // An interface template through the resource service, cached under its exact name as well.
    static Shared<Template> GetPreLoadUI(std::string_view name);
    static Shared<Template> GetUIBundle(std::string_view name) { return GetPreLoadUI(name); }
    // Never replaces what is there.
    static void AddPrefab(std::string_view name, Shared<Template> prefab);
    static bool IsGetPrefab(std::string_view name);
    static void AllUnLoad();
    // Caches every built-in template under its own name.
    static void Init();
    // Built-in effects and pictures ("Particles/" and "Texture/" + name), not cached.
    static Shared<Template> GetParticle(std::string_view name);
    static Shared<Texture> GetTexture(std::string_view name);

    // An instance of the built-in template under `parent`; none, with the fault logged, when there is no such template.
    static Ref<Object> Instantiate(std::string_view name, const Ref<Object>& parent);
};

}  // namespace corvane
