/*
 * Decides what going back means: close the newest open popup, ask before leaving a battle or
 * quitting, or return to an earlier scene. It rests on two stacks with the newest entry last,
 * _popups for boxes and _scenes for scene names. Update filters the key press and passes it to
 * Call_BackBtnAction, while Call_BackAction takes the same steps without asking questions.
 * AddSceneObj records a scene and empties the popup stack, and GoBackTo broadcasts the wish to
 * change scene.
 */
#include "client/app/key_listener.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/shell_hooks.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/scenes.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Kept out of the history, so going back never leads into a story.
constexpr std::string_view kStoryScene = "Scene_DialogNovel";
constexpr int kLeaveBattleQuestion = 104;
constexpr int kQuitQuestion = 109;

// A battle is never left for the title or lodging, nor for nowhere.
std::string BattleExitFor(std::string scene) {
    if (scene.empty() || scene == "Scene_Title" || scene == "Scene_Lodging")
        return std::string(KeyListener::kFallbackScene);
    return scene;
}

// The first component that implements BackClosable wins; null means the popup has no closing
// behaviour of its own.
BackClosable* FindBackClosable(const Object& popup) {
    for (const auto& component : popup.OwnedComponents()) {
        if (auto* closable = dynamic_cast<BackClosable*>(component.get())) return closable;
    }
    return nullptr;
}

// A popup closed earlier in this frame lives on until the frame's end, but the back key is past it already: a reply
// that lands in the frame of the tap that closed a box must close what lies below the box.
bool IsOpen(const Ref<Object>& popup) {
    return popup && !popup->IsDoomed();
}

eSceneType CurrentSceneType() {
    return GameManager::Instance()->CurrentSceneType;
}

}  // namespace

void KeyListener::Update() {
    if (!Input::BackPressed() || isPlaySequence || Hooks().IsWaitOverlayShown() || IsTutorialRunning()) return;
    Call_BackBtnAction();
}

void KeyListener::AddPopupObj(const Ref<Object>& popup) {
    // A popup added twice keeps its first place in the order.
    if (!popup || std::ranges::find(_popups, popup) != _popups.end()) return;
    _popups.push_back(popup);
}

bool KeyListener::HasOpenPopup() const {
    // The list can still hold popups that are closed, so its being non-empty proves nothing.
    return std::ranges::any_of(_popups, [](const Ref<Object>& popup) { return IsOpen(popup); });
}

void KeyListener::DeletePopupObj() {
    if (isPlaySequence) return;
    while (!_popups.empty()) {
        const Ref<Object> popup = _popups.back();
        // Taken off before it is closed, so code run by the closing can change the list. Closed
        // entries are dropped on the way, and the call ends after one open popup.
        _popups.pop_back();
        if (!IsOpen(popup)) continue;
        if (BackClosable* closable = FindBackClosable(*popup)) {
            // The popup handles the key itself and is handed the means to destroy its object when
            // it is ready.
            closable->OnEscBack(Unowned([popup] { Destroy(popup); }));
        } else {
            popup->Destroy();
        }
        return;
    }
}

// Removes the newest entry at once, without consulting BackClosable or waiting for the frame's
// end.
void KeyListener::DeletePopupObjRight() {
    if (isPlaySequence || _popups.empty()) return;
    const Ref<Object> popup = _popups.back();
    _popups.pop_back();
    DestroyNow(popup);
}

void KeyListener::RemovePopupObj(const Ref<Object>& popup) {
    std::erase(_popups, popup);
}

void KeyListener::AddSceneObj(const std::string& name) {
    if (name == kStoryScene) return;
    const Ref<GameManager> game = GameManager::Instance();
    // Hands over the names of the popups still alive, newest first, before the list is cleared.
    for (auto popup = _popups.rbegin(); popup != _popups.rend(); ++popup) {
        if (*popup) game->AddCurrentOpenUI((*popup)->Name());
    }
    _scenes.push_back(name);
    _popups.clear();
}

std::string KeyListener::GetScenePop() {
    if (_scenes.empty()) return {};
    std::string newest = std::move(_scenes.back());
    _scenes.pop_back();
    return newest;
}

std::string KeyListener::TakeBattleExitScene() {
    return BattleExitFor(GetScenePop());
}

// Drops names equal to the active scene, since going there would change nothing. With A, B, B
// stored and B active, both B entries go and A is returned. The target leaves the history too, so
// the next call reaches further back.
std::string KeyListener::TakeBackTarget() {
    const std::string& active = Scenes::ActiveName();
    while (!_scenes.empty()) {
        std::string taken = GetScenePop();
        if (taken != active) return taken;
    }
    return {};
}

void KeyListener::Call_BackBtnAction() {
    if (HasOpenPopup()) return DeletePopupObj();
    const eSceneType type = CurrentSceneType();
    switch (type) {
        case eSceneType::BATTLESTAGE: return AskToLeaveBattle();
        case eSceneType::LOBBY: TakeBackTarget(); return AskToQuit();
        case eSceneType::LOGO:
        case eSceneType::TITLE:
            // Without history, the logo and title stay where they are; the default case goes to
            // kFallbackScene instead.
            if (std::string target = TakeBackTarget(); !target.empty()) GoBackTo(target);
            return;
        default: {
            const std::string target = TakeBackTarget();
            GoBackTo(target.empty() ? std::string(kFallbackScene) : target);
        }
    }
}

// In a battle it leaves straight away, and an empty target becomes the fallback scene through
// BattleExitFor.
void KeyListener::Call_BackAction() {
    if (HasOpenPopup()) return DeletePopupObj();
    std::string target = TakeBackTarget();
    if (CurrentSceneType() == eSceneType::BATTLESTAGE) {
        GameManager::Instance()->BattleLoadeScene(BattleExitFor(std::move(target)), eBattleLoadingType::BattleOutScreen,
                                                  true);
        return;
    }
    GoBackTo(target.empty() ? std::string(kFallbackScene) : target);
}

void KeyListener::AskToLeaveBattle() {
    // With no scene to return to, or while the battle is playing, the key does nothing.
    if (_scenes.empty() || Hooks().IsBattlePlaying()) return;
    const auto yes = [this] {
        // Checked again because the battle may have begun playing while the question was open.
        if (Hooks().IsBattlePlaying()) return Hooks().LogOutOfPlayingBattle();
        // Blocks further back presses and popup closing while the battle is being left.
        isPlaySequence = true;
        Hooks().PullBackTo(TakeBattleExitScene());
    };
    const auto no = [] {
        Hooks().StayInBattle();
        // Staying sets the time scale to the battle's own value again.
        Time::SetScale(Hooks().BattleTimeScale());
    };
    Hooks().AskInBattle(Localization::Get(kLeaveBattleQuestion), Bind(yes), Unowned(no));
}

void KeyListener::AskToQuit() {
    Hooks().ShowMessageBox({.message = Localization::Get(kQuitQuestion),
                            .type = MessageType::YESNO,
                            .onYesOrOk = [] { Engine::RequestQuit(); },
                            .raiseToTop = true});
}

void KeyListener::GoBackTo(const std::string& scene) {
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = scene, .isHistory = true});
}

}  // namespace corvane
