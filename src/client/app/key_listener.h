// Answers the back key and keeps the way back: the popups open in this scene, newest on top, and the names of the
// scenes left. With a popup open the back key closes it; otherwise it goes back one scene, asks whether to leave the
// battle, or in the lobby whether to quit. Screens with a back button call the same operation.
#pragma once

#include <string>
#include <vector>

#include "client/app/singleton.h"

namespace corvane {

class KeyListener : public SingleTon<KeyListener> {
public:
    static constexpr std::string_view kFallbackScene = "Scene_Lobby";

    static Ref<KeyListener> GetClass() { return Instance(); }

    // While set, the back key does nothing and closes no popup: a sequence plays or a request waits.
    bool isPlaySequence = false;

    void Update() override;

    // Every popup screen calls this when it opens; one already there stays where it is.
    void AddPopupObj(const Ref<Object>& popup);
    // Closes the top live popup with its own closing steps.
    void DeletePopupObj();
    // Destroys the top popup at once.
    void DeletePopupObjRight();
    // Takes a popup that closed by its own button off the stack, closing nothing.
    void RemovePopupObj(const Ref<Object>& popup);
    void Clear() { _popups.clear(); }
    void ClearOpenObj() { _popups.clear(); }
    bool HasOpenPopup() const;

    // The scene `name` is being left: its open popups are kept for reopening and its name goes on the history.
    // Leaving for the story scene records nothing.
    void AddSceneObj(const std::string& name);
    // The newest name of the history, or none.
    std::string GetScenePop();
    // Where leaving a battle goes: the newest name of the history, the lobby for the title, lodging or none.
    std::string TakeBattleExitScene();
    const std::vector<std::string>& SceneHistory() const { return _scenes; }

    void Call_BackBtnAction();
    // The way back from a failed battle.
    void Call_BackAction();

private:
    // Takes names off the history up to the first that is not the active scene; none when it runs out.
    std::string TakeBackTarget();
    void AskToLeaveBattle();
    void AskToQuit();
    static void GoBackTo(const std::string& scene);

    std::vector<Ref<Object>> _popups;
    std::vector<std::string> _scenes;
};

}  // namespace corvane
