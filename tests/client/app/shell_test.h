// A fixture for the app shell: a bundle of small scenes and templates, hooks that record what the shell asks of the
// screens and the battle, and a listener for scene changes.
#pragma once

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "engine_test.h"
#include "platform/engine/core/scenes.h"

namespace corvane {

class ShellTest : public EngineTest, public CVEventSystem::Listener {
protected:
    ShellTest();
    ~ShellTest() override;

    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // Loads a scene of the bundle and runs the frame that makes it active.
    static void Enter(std::string_view scene);
    static Ref<KeyListener> Keys() { return KeyListener::Instance(); }
    static Ref<GameManager> Game() { return GameManager::Instance(); }
    static Ref<Object> Popup(std::string name);

    std::vector<CVEventSystem::Msg::SceneChange> changes;
    std::vector<std::string> asked;

private:
    ShellHooks _saved;
};

}  // namespace corvane
