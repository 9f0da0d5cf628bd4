// The engine core's own bookkeeping: who owns the roots, and what is waiting to start, update, load or be freed.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/scenes.h"
#include "platform/engine/core/template.h"

namespace corvane {

class World {
public:
    enum class Hook { PhysicsUpdate, Update, LateUpdate };
    static constexpr int kKeptScene = -1;
    // Holds the copies that Template::Inspect makes; no search sees it.
    static constexpr int kHiddenScene = -2;

    static World& Get();

    // Works out which objects of a tree are active, then wakes, enables and disables their components to match.
    void RefreshActivity(Object& root);
    void Wake(const std::vector<Component*>& components);
    void RunPendingStarts();
    void RunHook(Hook hook);

    void DestroyNow(Object& object);
    void RemoveNow(Component& component);
    void DestroyDoomed();
    void FreeUnpinned();

    Shared<SceneLoad> RequestLoad(std::string_view name, SceneMode mode, bool async);
    Shared<SceneLoad> RequestUnload(std::string_view name);
    // Tells whether any load ended.
    bool AdvanceLoads();
    bool IsLoaded(std::string_view name) const;
    // How many times a scene has replaced the others.
    int SceneChanges() const { return _sceneChanges; }
    // Whether a scene waits to replace those loaded: what they show is on its way out.
    bool IsReplacing() const;

    void Reset();

    struct LoadedScene {
        int id = 0;
        std::string name;
    };
    struct DelayedDestruction {
        Ref<Object> object;
        double due = 0;
    };

    std::vector<std::unique_ptr<Object>> Roots;
    // The active scene is the first.
    std::vector<LoadedScene> LoadedScenes{LoadedScene{}};
    std::deque<Ref<Object>> DoomedObjects;
    std::deque<Ref<Component>> DoomedComponents;
    std::vector<DelayedDestruction> DelayedDestructions;
    uint64_t TreeVersion = 0;

private:
    struct Grave {
        std::unique_ptr<Entity> entity;
        int sceneChanges = 0;
    };
    struct PendingLoad {
        std::string name;
        Shared<Template> scene;  // none for an unload
        SceneMode mode = SceneMode::Additive;
        uint64_t firstFrame = 0;
        Shared<SceneLoad> status;
    };

    void UpdateActiveFlags(Object& object, std::vector<Component*>& changed);
    void Synchronize(Component& component);
    void NotifyDestroyed(Component& component);
    void Bury(std::unique_ptr<Entity> entity);
    void BuryTree(std::unique_ptr<Object> object);
    void Activate(const PendingLoad& load);
    void DestroyRoots(const std::function<bool(int scene)>& inScene);

    std::deque<Ref<Component>> _pendingStarts;
    std::array<Refs<Component>, 3> _hooked;
    std::vector<Grave> _graves;
    std::vector<PendingLoad> _loads;
    int _sceneChanges = 0;
    int _lastSceneId = 0;
};

}  // namespace corvane
