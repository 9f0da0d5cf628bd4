/*
 * Gives the running scene one shared controller, through which other code raises the wait overlay,
 * message boxes and panels under a common holder object. A scene change normally arrives as a
 * broadcast event: OnEvent records the scene being left, and CoShowScene loads the next one in the
 * background while the closing animation plays. Popups remembered on the GameManager are opened
 * again one frame after the start. The message methods only fill in a request and pass it to
 * Hooks().
 */
#include "client/app/scene_base.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/tables/model/const.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

using CVEventSystem::eType;

// GetInstantPanel both searches for and creates the holder under this name, so a holder placed in
// a scene beforehand must be called exactly this.
constexpr std::string_view kInstantPanelHolder = "InstantPanelWrapper";
constexpr int32_t kSubMessageFontSize = 40;
constexpr std::string_view kStoryBackdropBundle = "novelbgtexture";
constexpr std::string_view kForegroundBundle = "texture";

// The popups that a scene opens again when the player comes back to it; the rest are dropped.
struct ReopenedPopup {
    // Compared in full with the remembered object name, so the "(Clone)" ending belongs to it;
    // templateName is the same without it.
    std::string_view storedName;
    std::string_view templateName;
    bool pushedOnBackKey;
};

constexpr ReopenedPopup kReopenedPopups[] = {
    {"Panel_SquadSelect(Clone)", "Panel_SquadSelect", true},
    {"Panel_SquadSelectEW(Clone)", "Panel_SquadSelectEW", true},
    {"Panel_GameModeMenu(Clone)", "Panel_GameModeMenu", true},
    {"Panel_DailyTraining(Clone)", "Panel_DailyTraining", true},
    {"Panel_LastStory(Clone)", "Panel_LastStory", false},
    {"Panel_PcWarehouse(Clone)", "Panel_PcWarehouse", true},
};

// A missing bundle or texture gives null, and SetBG and SetFG then clear the picture instead of
// keeping the previous one.
Shared<Sprite> PictureFrom(std::string_view bundleName, std::string_view name) {
    const Shared<Bundle> bundle = Assets::FindBundle(bundleName);
    Shared<Texture> texture = bundle ? bundle->Load<Texture>(name) : nullptr;
    return texture ? Sprite::FromTexture(std::move(texture)) : nullptr;
}

}  // namespace

REGISTER_COMPONENT(SceneBase);

void SceneBase::Describe(Binder<SceneBase>& b) {
    b.OPTIONAL(_offAnim).FIELD(_isTopFx).OPTIONAL(panelInstant).OPTIONAL(_background).OPTIONAL(_foreground);
    b.OPTIONAL(_UIMainCam);
}

void SceneBase::OnCreate() {
    // The scene's controller is the one that its screens and the battle's states reach for their wait overlay and
    // message boxes.
    SetInstance(this);
    CVEventSystem::Handler::RegListner(this, eType::SceneChange);
    // CoShowScene raises the wait overlay and never lowers it, so the flag is still set when the
    // next scene begins. It is cleared here for that reason.
    KeyListener::Instance()->isPlaySequence = false;
    // A scene with this flag set gets no top effect from here.
    if (_isTopFx) return;
    // Under the controller, so that it belongs to this scene and goes with it.
    const Ref<Object> topFx = Object::Create("Top Fx", GetObject());
    topFx->SetLayer(Layers::UI);
    topFx->SetLocalScale(Vec3(23, 13, 1));
    AddShellTemplate("loby_Top_layer_FX", topFx);
}

void SceneBase::Start() {
    StartRoutine(ReopenOverTheScenesScreens(), "ReopenOverTheScenesScreens");
}

Routine SceneBase::ReopenOverTheScenesScreens() {
    // The scene's own screens open as it starts, some of them from their own start; the popups the player left open
    // come back once those stand, above them, as they were.
    co_await NextFrame();
    ReopenStoredPopups();
}

void SceneBase::OnDestroy() {
    MonoSingleton<SceneBase>::OnDestroy();
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
    // The time scale is global, so a speed set during this scene would otherwise carry over into
    // the next.
    Time::SetScale(1);
}

// Works through the remembered names from the back, so with A and B stored, B opens first and A
// after it. The list is the GameManager's own and ends up empty, whether or not a popup could be
// opened.
void SceneBase::ReopenStoredPopups() {
    const Ref<GameManager> game = GameManager::Instance();
    std::vector<std::string>& stored = game->GetCurrentOpenUI();
    while (!stored.empty()) {
        // Taken out before pop_back destroys the element, and removed before the checks, so that a
        // skipped popup is not tried again on the next scene.
        const std::string name = std::move(stored.back());
        stored.pop_back();
        const auto* reopened = std::ranges::find(kReopenedPopups, name, &ReopenedPopup::storedName);
        if (reopened == std::end(kReopenedPopups)) continue;
        // The hook can refuse a popup that is on the list; its name is already gone by then.
        if (!Hooks().MayReopenPopup(reopened->templateName)) continue;
        const Ref<Object> popup = AddShellTemplate(reopened->templateName);
        if (!popup) continue;
        Hooks().PrepareReopenedPopup(reopened->templateName, popup);
        if (reopened->pushedOnBackKey) KeyListener::Instance()->AddPopupObj(popup);
    }
}

void SceneBase::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type != eType::SceneChange) return;
    const auto& change = static_cast<const CVEventSystem::Msg::SceneChange&>(msg);
    if (change.sceneName.empty()) return;
    // Going back through the history must not add the scene being left, or the back key would
    // swing between two scenes. This comes before the load, while the active name is still the old
    // one.
    if (!change.isHistory) KeyListener::Instance()->AddSceneObj(Scenes::ActiveName());
    ShowScene(change.sceneName);
    GameManager::Instance()->CurrentSceneName = change.sceneName;
}

// Calls are not counted: each one first removes the present overlay, so there is at most one, and
// a single hide ends any number of shows. Hiding returns null.
Ref<Object> SceneBase::ShowWaitMessage(bool show, bool hideIndicator, bool notUseSequence) {
    Destroy(_waitMessageDialog);
    _waitMessageDialog = nullptr;
    // With notUseSequence the key listener's flag stays as it is; otherwise it follows the
    // overlay, on and off.
    if (!notUseSequence) KeyListener::Instance()->isPlaySequence = show;
    if (!show) return nullptr;
    _waitMessageDialog = AddShellTemplate("Panel_Wait", GetInstantPanel());
    if (_waitMessageDialog && hideIndicator) Hooks().HideWaitIndicator(_waitMessageDialog);
    return _waitMessageDialog;
}

Ref<Object> SceneBase::ShowMessage(std::string message, std::string ok, MessageType type, Callback<> onYesOrOk,
                                   Callback<> onNoOrCancel, bool depthChange) {
    return Hooks().ShowMessageBox({.message = std::move(message),
                                   .yes = std::move(ok),
                                   .type = type,
                                   .onYesOrOk = std::move(onYesOrOk),
                                   .onNoOrCancel = std::move(onNoOrCancel),
                                   .raiseToTop = depthChange,
                                   .parent = GetInstantPanel()});
}

// The titled form: it takes no button text, whereas ShowMessage takes button text and no title.
Ref<Object> SceneBase::ShowMessageBox(std::string message, std::string title, MessageType type, Callback<> onYes,
                                      Callback<> onNo) {
    return Hooks().ShowMessageBox({.message = std::move(message),
                                   .title = std::move(title),
                                   .type = type,
                                   .onYesOrOk = std::move(onYes),
                                   .onNoOrCancel = std::move(onNo),
                                   .parent = GetInstantPanel()});
}

Ref<Object> SceneBase::ShowMessageBoxSubMsg(std::string message, std::string title, std::string subMsg,
                                            MessageType type, Callback<> onYes, Callback<> onNo) {
    return Hooks().ShowMessageBox({.message = std::move(message),
                                   .title = std::move(title),
                                   .type = type,
                                   .onYesOrOk = std::move(onYes),
                                   .onNoOrCancel = std::move(onNo),
                                   .subMsg = std::move(subMsg),
                                   .subMsgFontSize = kSubMessageFontSize,
                                   .parent = GetInstantPanel()});
}

Ref<Object> SceneBase::ShowLackMessage(std::string message, std::string title, std::string yes,
                                       Shared<Table_ItemConsumable> item, int32_t itemCount, Callback<> onYes,
                                       Callback<> onNo) {
    return Hooks().ShowMessageBox({.message = std::move(message),
                                   .title = std::move(title),
                                   .yes = std::move(yes),
                                   .type = MessageType::YESNO,
                                   .onYesOrOk = std::move(onYes),
                                   .onNoOrCancel = std::move(onNo),
                                   .lackingItem = std::move(item),
                                   .lackingCount = itemCount,
                                   .parent = GetInstantPanel()});
}

// Loads at once, without the overlay, the closing animation, the history entry or the update of
// CurrentSceneName that a SceneChange event brings.
void SceneBase::SceneChange(const std::string& sceneName) {
    Scenes::Load(sceneName);
}

// Only the latest panel is remembered; opening another does not close the one before.
Ref<Object> SceneBase::LoadPanel(const std::string& panelName) {
    _lastPopupPanel = AddShellTemplate(panelName, GetInstantPanel());
    return _lastPopupPanel;
}

void SceneBase::ShowGotoLoading(std::string message) {
    // The scene is left only when the message is confirmed. The callback captures nothing, so it
    // does not rely on this controller.
    ShowMessage(std::move(message), {}, MessageType::OK, [] { Scenes::Load(GameManager::kLoadingScene); });
}

// Tries the kept reference, then a search by name, and only then creates the holder, so repeated
// calls share one. Without a UI root it is created with no parent.
Ref<Object> SceneBase::GetInstantPanel() {
    if (panelInstant) return panelInstant;
    panelInstant = Object::FindNamed(kInstantPanelHolder);
    if (panelInstant) return panelInstant;
    const Ref<UIRoot> root = UIRoot::First();
    panelInstant = Object::Create(std::string(kInstantPanelHolder), root ? root->GetObject() : nullptr);
    return panelInstant;
}

RoutineHandle SceneBase::ShowScene(const std::string& sceneName) {
    if (sceneName.empty()) return nullptr;
    return StartRoutine(CoShowScene(sceneName, true));
}

// Goes through the event instead of calling ShowScene, so that OnEvent also keeps the history and
// the current scene name.
void SceneBase::ShowSceneMsg(const std::string& sceneName) {
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = sceneName});
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
Routine SceneBase::CoShowScene(std::string sceneName, bool showWaitMessage) {
    if (showWaitMessage) ShowWaitMessage(true);
    const Shared<SceneLoad> load = Scenes::LoadAsync(sceneName);
    // Held back before the first wait, or a quick load could replace this scene in the middle of
    // its closing animation.
    load->AllowActivation = false;
    GameManager::Instance()->asyncSceneChange = load;
    // Without an animator, or during the tutorial, there is no fade to wait for and activation is
    // allowed straight away.
    if (_offAnim && !IsTutorialRunning()) {
        _offAnim->SetTrigger("off");
        co_await Seconds(Const::FADE_TIME);
    }
    // Reached on both paths; a load that never got this permission would stay held back.
    load->AllowActivation = true;
    co_await load;
}

// "None" and "#N/A" both mean no backdrop and only disable the image. Any other name enables it
// again, which matters after an earlier "None".
void SceneBase::SetBG(const std::string& bgName) {
    if (!_background) return;
    const bool none = bgName == "None" || bgName == "#N/A";
    _background->SetEnabled(!none);
    if (!none) _background->Art = PictureFrom(kStoryBackdropBundle, bgName);
}

void SceneBase::SetFG(const std::string& fgName) {
    if (_foreground) _foreground->Art = PictureFrom(kForegroundBundle, fgName);
}

// Switches the whole object, while SetBG enables or disables just the image on it. The two are
// independent, so the backdrop shows only when both are on.
void SceneBase::SetBGActive(bool active) {
    if (_background) _background->GetObject()->SetActive(active);
}

void SceneBase::SetFGActive(bool active) {
    if (_foreground) _foreground->GetObject()->SetActive(active);
}

}  // namespace corvane
