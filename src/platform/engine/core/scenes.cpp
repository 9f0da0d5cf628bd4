/*
 * Queues scene loads and unloads and carries them out when AdvanceLoads runs. Requests go into
 * `_loads` with the first frame they may act in; Activate then replaces, adds or removes root
 * objects for each one that is ready and not held back. The caller shares the request's status,
 * and can hold it through AllowActivation or wait for it to end.
 */
#include "platform/engine/core/scenes.h"

#include <algorithm>

#include "platform/engine/assets/assets.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/world.h"

namespace corvane {

void Scenes::Load(std::string_view name, SceneMode mode) {
    World::Get().RequestLoad(name, mode, false);
}

Shared<SceneLoad> Scenes::LoadAsync(std::string_view name, SceneMode mode) {
    return World::Get().RequestLoad(name, mode, true);
}

Shared<SceneLoad> Scenes::UnloadAsync(std::string_view name) {
    return World::Get().RequestUnload(name);
}

bool Scenes::Exists(std::string_view name) {
    return Assets::Find<Template>(name) != nullptr;
}

bool Scenes::IsLoaded(std::string_view name) {
    return World::Get().IsLoaded(name);
}

const std::string& Scenes::ActiveName() {
    // A replacing load empties the list first, so its scene comes first and additive ones follow.
    // Activate never unloads the last scene, which keeps front() valid once one has been loaded.
    return World::Get().LoadedScenes.front().name;
}

Shared<SceneLoad> World::RequestLoad(std::string_view name, SceneMode mode, bool async) {
    // Requested in frame 10, a plain load is ready in frame 10 and an async one in frame 11.
    const uint64_t firstFrame = Time::Frame() + (async ? 1 : 0);
    _loads.push_back({std::string(name), Assets::Get<Template>(name), mode, firstFrame, MakeShared<SceneLoad>()});
    return _loads.back().status;
}

Shared<SceneLoad> World::RequestUnload(std::string_view name) {
    // A null template marks an unload; Activate tests for that before it looks at the mode.
    _loads.push_back({std::string(name), nullptr, SceneMode::Additive, Time::Frame() + 1, MakeShared<SceneLoad>()});
    return _loads.back().status;
}

bool World::IsLoaded(std::string_view name) const {
    return std::ranges::find(LoadedScenes, name, &LoadedScene::name) != LoadedScenes.end();
}

bool World::IsReplacing() const {
    return std::ranges::any_of(_loads,
                               [](const PendingLoad& load) { return load.scene && load.mode == SceneMode::Replace; });
}

bool World::AdvanceLoads() {
    bool anyEnded = false;
    std::vector<PendingLoad> waiting;
    // The queue is taken out first, so requests made by hooks during Activate land in the emptied
    // `_loads` and wait for the next call.
    for (PendingLoad& load : std::exchange(_loads, {})) {
        const bool ready = Time::Frame() >= load.firstFrame;
        if (ready) load.status->_progress = SceneLoad::kHeldProgress;
        if (!ready || !load.status->AllowActivation) {
            waiting.push_back(std::move(load));
            continue;
        }
        // Requests queued earlier that are still waiting are dropped, while later ones in the
        // queue go ahead.
        if (load.mode == SceneMode::Replace) waiting.clear();
        Guarded(nullptr, [&] { Activate(load); });
        // Set even when Activate had nothing to do, as for a scene that is not loaded, so that
        // waiting routines go on.
        load.status->_progress = 1;
        anyEnded = true;
    }
    // Held requests go ahead of the new ones, which keeps the order of asking.
    _loads.insert(_loads.begin(), waiting.begin(), waiting.end());
    return anyEnded;
}

void World::Activate(const PendingLoad& load) {
    if (!load.scene) {
        const auto scene = std::ranges::find(LoadedScenes, load.name, &LoadedScene::name);
        if (scene == LoadedScenes.end() || LoadedScenes.size() == 1) return;
        const int id = scene->id;
        LoadedScenes.erase(scene);
        DestroyRoots([id](int other) { return other == id; });
        return;
    }
    if (load.mode == SceneMode::Replace) {
        // A second round takes what the destroy hooks of the first brought into being. The copies that templates
        // keep for reading go too (Template::Inspect makes them again when asked): templates stay loaded, and a
        // copy's parts hold what its template names, a model's art, a voice sheet's sounds, for as long as it lives.
        const auto leaving = [](int scene) { return scene >= 0 || scene == kHiddenScene; };
        for (int round = 0; round < 2; ++round) DestroyRoots(leaving);
        LoadedScenes.clear();
        ++_sceneChanges;
    }
    LoadedScenes.push_back({++_lastSceneId, load.name});

    // The template's root is only a temporary holder: its children are detached and become roots,
    // then it is destroyed.
    Object& holder = load.scene->Build(0, nullptr, {});
    std::vector<Component*> waking;
    for (auto& child : std::exchange(holder._children, {})) {
        child->_parent = nullptr;
        child->_scene = _lastSceneId;
        UpdateActiveFlags(*Roots.emplace_back(std::move(child)), waking);
    }
    DestroyNow(holder);
    // Waking comes last, so that hooks find the scene's roots all in place.
    Wake(waking);
}

}  // namespace corvane
