// Pooled instances by template name: ObjectPools for effects, projectiles, creatures and backgrounds of the world,
// ObjectPoolsUI for interface objects of the bundle "mainui". Each keeps one pool per scene and knows, case aside,
// which template names already have their instances in it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/pool.h"

namespace corvane {

class AutoDespawnAfterParticle;

// What both pools share: the engine's pool and the templates that have instances in it.
class TemplatePools {
public:
    explicit TemplatePools(std::string name) : _name(std::move(name)) {}

    // Makes the pool once, its group under `owner`.
    void Init(const Ref<Object>& owner);
    bool IsInit() const { return _pool != nullptr; }
    // None for a name without a pool.
    Shared<Template> Known(std::string_view name) const;
    // Gives the template a pool of `amount` instances made ahead; a template with one already keeps it.
    Shared<Template> Register(std::string_view name, Shared<Template> prefab, int amount);
    Ref<Object> Spawn(const Shared<Template>& prefab, const Ref<Object>& parent);
    bool Despawn(const Ref<Object>& instance);
    void DespawnAll();
    // Shows every idle instance once to the camera, off screen, so that the device has all it needs before they play.
    void WarmUp(const Ref<Object>& owner);

private:
    std::string _name;
    std::unique_ptr<ObjectPool> _pool;
    std::map<std::string, Shared<Template>, std::less<>> _known;  // by name in lower case
};

class ObjectPools : public Component {
public:
    static constexpr std::string_view kPoolName = "ObjectPool";
    // The scene's pools, made on first use.
    static Ref<ObjectPools> Instance();
    static Ref<ObjectPools> GetInstance();

    void Init();
    Shared<Template> PreLoadGameObject(std::string_view name, int amount, Shared<Template> prefab);
    Shared<Template> PreLoadFxEffect(std::string_view name, int amount);
    Shared<Template> PreLoadBulletEffect(std::string_view name, int amount);
    Shared<Template> PreLoadCreatureObject(std::string_view bundle, std::string_view name, int amount);

    Ref<Object> SpawnCreature(std::string_view bundle, std::string_view name, const Ref<Object>& parent);
    // With `resetScale` the effect and every particle system in it end at `scale` times their authored size, however
    // often the instance is reused.
    Ref<Object> SpawnEffect(std::string_view name, const Ref<Object>& parent, Vec3 position, Vec3 eulerAngles,
                            bool resetScale, float scale, bool autoDespawn, bool pool);
    Ref<Object> BulletSpawnEffect(std::vector<Ref<AutoDespawnAfterParticle>>& despawners, std::string_view name,
                                  const Ref<Object>& parent, Vec3 position, Vec3 eulerAngles);
    // Only a name that has a pool already.
    Ref<Object> SpawnGameObject(std::string_view name, const Ref<Object>& parent);
    void DespawnAll() { _pools.DespawnAll(); }
    bool Despawn(const Ref<Object>& instance);
    void OnPreRenderTexture() { _pools.WarmUp(GetObject()); }

private:
    TemplatePools _pools{std::string(kPoolName)};
};

class ObjectPoolsUI : public Component {
public:
    static constexpr std::string_view kPoolName = "ObjectPoolUI";
    static Ref<ObjectPoolsUI> Instance();

    void Init();
    Shared<Template> PreLoadUIObject(std::string_view name, int amount);
    Ref<Object> SpawnUIObject(std::string_view name, const Ref<Object>& parent);
    void DespawnAll() { _pools.DespawnAll(); }
    bool Despawn(const Ref<Object>& instance);

private:
    TemplatePools _pools{std::string(kPoolName)};
};

}  // namespace corvane
