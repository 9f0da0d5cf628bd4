/*
 * Hands out and takes back reusable scene objects by template name. Both components pass their
 * work to a TemplatePools, which pairs the engine's pool with a map from names to templates. A
 * spawn looks its name up, loads and registers the template on a miss (SpawnGameObject alone does
 * not load), and takes an instance from the pool; a despawn gives it back and parks it, inactive,
 * under the pool's group. Instance() finds or makes the component and runs Init, which must come
 * before the first registration or spawn, since both need the pool to exist.
 */
#include "client/resources/object_pools.h"

#include "client/battle/flow/battle_manager.h"
#include "client/resources/resource_manager.h"
#include "client/ui/auto_despawn.h"
#include "client/ui/particle_scaler.h"
#include "platform/base/text.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/particle_system.h"
#include "platform/engine/graphics/render_texture.h"

namespace corvane {

REGISTER_COMPONENT(ObjectPools);
REGISTER_COMPONENT(ObjectPoolsUI);

namespace {

constexpr int kWarmUpSize = 32;
constexpr Vec3 kWarmUpPlace{200, 0, 0};

bool IsBlank(std::string_view name) {
    return Trim(name).empty();
}

template <class T>
Ref<T> SceneInstance(std::string_view name) {
    // Looking before creating keeps repeated calls on one component, and so on one pool and one
    // set of known names.
    if (const Ref<T> found = Object::FindComponent<T>(Search::All)) return found;
    return Object::Create(std::string(name))->template Add<T>();
}

}  // namespace

void TemplatePools::Init(const Ref<Object>& owner) {
    // Instance() calls this every time, so a second call must leave the pool and its instances as
    // they are.
    if (_pool) return;
    const Ref<Object> group = Object::Create(_name, owner);
    group->ResetPlacement();
    _pool = std::make_unique<ObjectPool>(group);
}

Shared<Template> TemplatePools::Known(std::string_view name) const {
    const auto found = _known.find(ToLower(name));
    return found == _known.end() ? nullptr : found->second;
}

// The first template registered under a name wins. After Register("Orc", a, 5), a call
// Register("orc", b, 9) returns a and preloads nothing, so callers must go on with the returned
// template, not the one they passed. A null prefab is turned away before the lookup, even when the
// name is known.
Shared<Template> TemplatePools::Register(std::string_view name, Shared<Template> prefab, int amount) {
    if (!prefab) return nullptr;
    if (Shared<Template> known = Known(name)) return known;
    _pool->Preload(prefab, amount);
    _known.emplace(ToLower(name), prefab);
    return prefab;
}

Ref<Object> TemplatePools::Spawn(const Shared<Template>& prefab, const Ref<Object>& parent) {
    return _pool->Spawn(prefab, parent);
}

bool TemplatePools::Despawn(const Ref<Object>& instance) {
    if (!instance || !_pool) return false;
    if (!_pool->Despawn(instance)) return false;
    // Moved back under the group, the idle instance no longer hangs on the object it was spawned
    // under and does not share that object's fate.
    instance->SetParent(_pool->Group(), true);
    instance->SetActive(false);
    return true;
}

void TemplatePools::DespawnAll() {
    if (_pool) _pool->DespawnAll();
}

void TemplatePools::WarmUp(const Ref<Object>& owner) {
    if (!_pool) return;
    const Ref<Camera> camera = Object::FindComponent<Camera>();
    if (!camera) return;
    const Refs<Object> idle = _pool->IdleInstances();
    // Only active objects are drawn, so the idle ones are switched on for this single render and
    // off again below. Their positions are not put back.
    for (const Ref<Object>& instance : idle) {
        instance->SetActive(true);
        instance->SetPosition(kWarmUpPlace);
    }
    const Shared<RenderTexture> previous = camera->TargetTexture;
    camera->TargetTexture = std::make_shared<RenderTexture>(kWarmUpSize, kWarmUpSize, owner->Name() + " warm-up");
    camera->Render();
    // Without this the scene's camera would go on drawing into the small warm-up texture.
    camera->TargetTexture = previous;
    for (const Ref<Object>& instance : idle) instance->SetActive(false);
}

Ref<ObjectPools> ObjectPools::Instance() {
    const Ref<ObjectPools> pools = SceneInstance<ObjectPools>("ObjectPools");
    pools->Init();
    return pools;
}

// Unlike Instance(), this neither makes the component nor runs Init, so it gives none in a scene
// without pools.
Ref<ObjectPools> ObjectPools::GetInstance() {
    return Object::FindComponent<ObjectPools>(Search::All);
}

void ObjectPools::Init() {
    _pools.Init(GetObject());
}

Shared<Template> ObjectPools::PreLoadGameObject(std::string_view name, int amount, Shared<Template> prefab) {
    return _pools.Register(name, std::move(prefab), amount);
}

Shared<Template> ObjectPools::PreLoadFxEffect(std::string_view name, int amount) {
    return _pools.Register(name, ResourceManager::LoadFrom<Template>(BundleNames::FxEffect, name), amount);
}

Shared<Template> ObjectPools::PreLoadBulletEffect(std::string_view name, int amount) {
    return _pools.Register(name, ResourceManager::LoadFrom<Template>(BundleNames::BulletEffect, name), amount);
}

// The lookup comes first so that a known creature is not loaded again at each spawn. The bundle is
// not part of the key: effects, bullets, creatures and plain objects share one set of names, so a
// name must mean the same template in all of them.
Shared<Template> ObjectPools::PreLoadCreatureObject(std::string_view bundle, std::string_view name, int amount) {
    if (Shared<Template> known = _pools.Known(name)) return known;
    return _pools.Register(name, ResourceManager::LoadModel(bundle, name), amount);
}

Ref<Object> ObjectPools::SpawnCreature(std::string_view bundle, std::string_view name, const Ref<Object>& parent) {
    if (IsBlank(name)) return nullptr;
    const Shared<Template> prefab = PreLoadCreatureObject(bundle, name, 1);
    return prefab ? _pools.Spawn(prefab, parent) : nullptr;
}

Ref<Object> ObjectPools::SpawnEffect(std::string_view name, const Ref<Object>& parent, Vec3 position, Vec3 eulerAngles,
                                     bool resetScale, float scale, bool autoDespawn, bool pool) {
    if (IsBlank(name)) return nullptr;
    Shared<Template> prefab = _pools.Known(name);
    if (!prefab) prefab = PreLoadFxEffect(name, 1);
    if (!prefab) return nullptr;
    const Ref<Object> effect = _pools.Spawn(prefab, parent);
    effect->SetPosition(position);
    effect->SetEulerAngles(eulerAngles);
    // The scale is set outright, so an instance used at 2 and then spawned at 1.5 ends at 1.5, not
    // 3.
    if (resetScale) effect->SetLocalScale(Vec3(scale));
    const Refs<ParticleSystem> systems = effect->GetAllInChildren<ParticleSystem>();
    for (const Ref<ParticleSystem>& system : systems) {
        // Each system is set to the factor itself, not multiplied: nested systems and reused instances would
        // otherwise grow with every spawn.
        if (resetScale) ParticleScaler::ScaleByTransform2(*system, Vec3(scale), false);
        system->Play();
    }
    // An effect without particle systems gets no despawner here and stays until something else
    // despawns it. GetOrAdd keeps a reused instance to one despawner, whose ObjectPool flag is set
    // afresh for each such spawn.
    if (!systems.empty() && autoDespawn) effect->GetOrAdd<AutoDespawnAfterParticle>()->ObjectPool = pool;
    return effect;
}

// Each object that carries a particle system gets its own despawner, not just the root as in
// SpawnEffect. They are appended to the caller's list, which is not cleared: three systems on
// three objects add three entries.
Ref<Object> ObjectPools::BulletSpawnEffect(std::vector<Ref<AutoDespawnAfterParticle>>& despawners,
                                           std::string_view name, const Ref<Object>& parent, Vec3 position,
                                           Vec3 eulerAngles) {
    if (IsBlank(name)) return nullptr;
    Shared<Template> prefab = _pools.Known(name);
    if (!prefab) prefab = PreLoadBulletEffect(name, 1);
    if (!prefab) return nullptr;
    const Ref<Object> effect = _pools.Spawn(prefab, parent);
    effect->SetPosition(position);
    effect->SetEulerAngles(eulerAngles);
    for (const Ref<ParticleSystem>& system : effect->GetAllInChildren<ParticleSystem>()) {
        const Ref<AutoDespawnAfterParticle> despawner = system->GetObject()->GetOrAdd<AutoDespawnAfterParticle>();
        despawner->DoAutoDespawn();
        despawners.push_back(despawner);
        system->Play();
    }
    return effect;
}

// The name must have been registered by an earlier preload, otherwise the result is none. Scale
// and local position are reset because a reused instance may still carry those of its last use.
Ref<Object> ObjectPools::SpawnGameObject(std::string_view name, const Ref<Object>& parent) {
    if (IsBlank(name)) return nullptr;
    const Shared<Template> prefab = _pools.Known(name);
    if (!prefab) return nullptr;
    const Ref<Object> instance = _pools.Spawn(prefab, parent);
    instance->SetLocalScale(Vec3(1));
    instance->SetLocalPosition(Vec3(0));
    return instance;
}

bool ObjectPools::Despawn(const Ref<Object>& instance) {
    // A hit effect that goes back no longer holds up the attack that spawned it.
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->RemoveHitEffect(instance);
    // The battle is told first, and even when the pool then refuses the instance and this returns
    // false.
    return _pools.Despawn(instance);
}

Ref<ObjectPoolsUI> ObjectPoolsUI::Instance() {
    const Ref<ObjectPoolsUI> pools = SceneInstance<ObjectPoolsUI>("ObjectPoolsUI");
    pools->Init();
    return pools;
}

void ObjectPoolsUI::Init() {
    _pools.Init(GetObject());
}

Shared<Template> ObjectPoolsUI::PreLoadUIObject(std::string_view name, int amount) {
    return _pools.Register(name, ResourceManager::LoadUIPrefab(name), amount);
}

// Only the scale is reset here; placing the object under its parent is left to the caller.
Ref<Object> ObjectPoolsUI::SpawnUIObject(std::string_view name, const Ref<Object>& parent) {
    if (IsBlank(name)) return nullptr;
    Shared<Template> prefab = _pools.Known(name);
    if (!prefab) prefab = PreLoadUIObject(name, 1);
    if (!prefab) return nullptr;
    const Ref<Object> instance = _pools.Spawn(prefab, parent);
    instance->SetLocalScale(Vec3(1));
    return instance;
}

bool ObjectPoolsUI::Despawn(const Ref<Object>& instance) {
    return _pools.Despawn(instance);
}

}  // namespace corvane
