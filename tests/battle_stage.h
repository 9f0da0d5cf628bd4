// A fight on the harbour stage, for the pictures and the measures of the battle: every bundle that the server hands
// out, the battle camera, the stage and creatures that stand in their models with a chest to fire from and be hit at.
#pragma once

#include <filesystem>
#include <string>

#include "client/battle/flow/battle_manager.h"
#include "client/resources/resource_manager.h"
#include "platform/base/files.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/screen.h"

namespace corvane::battle_stage {

inline void LoadServedBundles() {
    for (const auto& entry : std::filesystem::directory_iterator(ExecutableFolder() / "bundles" / "Linux.bundle")) {
        const std::string name = entry.path().filename().string();
        if (!Assets::FindBundle(name)) Assets::Add(Bundle::FromArchive(name, *ReadFile(entry.path())));
    }
}

// The camera and the stage, at the game's window size.
inline Ref<Camera> SetUp() {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    LoadServedBundles();
    const Ref<Camera> camera = Object::Create("Main Camera")->Add<Camera>();
    camera->IsMain = true;
    camera->OrthographicSize = 5.4f;
    camera->GetObject()->SetPosition({0, 0, -20});
    ResourceManager::LoadObject(ResourceManager::LoadModel("battlestage", "Ch01Stage01"), nullptr, false);
    return camera;
}

// A creature of class T (with an `aid` and a `chest`) in its model, added to the battle's list.
template <class T>
Ref<T> Stand(BattleManager& battle, uint64_t aid, std::string_view bundle, std::string_view model, Vec3 at,
             bool facingLeft) {
    const Ref<T> creature = Object::Create("creature" + std::to_string(aid))->template Add<T>();
    creature->aid = aid;
    creature->GetObject()->SetPosition(at);
    const Ref<Object> body =
        ResourceManager::LoadObject(ResourceManager::LoadModel(bundle, model), creature->GetObject(), false);
    if (facingLeft) body->SetLocalScale({-1, 1, 1});
    creature->chest = Object::Create("chest", creature->GetObject());
    creature->chest->SetLocalPosition({0, 0.9f, 0});
    battle.ListCreature().push_back(creature);
    return creature;
}

}  // namespace corvane::battle_stage
