// Loads and unloads scenes. A scene is a template whose root's children become root objects.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/shared.h"

namespace corvane {

enum class SceneMode { Replace, Additive };

// A load or unload under way; routines can co_await it. One that a replacing load has overtaken never ends.
class SceneLoad {
public:
    static constexpr float kHeldProgress = 0.9f;

    // While false, the load waits at kHeldProgress.
    bool AllowActivation = true;

    float Progress() const { return _progress; }
    bool IsDone() const { return _progress == 1; }

private:
    friend class World;
    float _progress = 0;
};

class Scenes {
public:
    // Happens at the end of this frame, after destruction. An unknown scene is a checked error.
    static void Load(std::string_view name, SceneMode mode = SceneMode::Replace);
    // Never ends in the calling frame.
    static Shared<SceneLoad> LoadAsync(std::string_view name, SceneMode mode = SceneMode::Replace);
    static Shared<SceneLoad> UnloadAsync(std::string_view name);

    static bool Exists(std::string_view name);
    static bool IsLoaded(std::string_view name);
    // The scene last loaded in place of another; new root objects go into it.
    static const std::string& ActiveName();
};

}  // namespace corvane
