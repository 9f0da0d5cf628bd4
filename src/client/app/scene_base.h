// The base of every scene's controller: the scene now shown, reached by every screen for message boxes and the wait
// overlay. It switches scenes on the bus's scene-change message, reopens the popups that were open when the player
// last left for another scene, and holds the scene's instant panels and story backdrop.
#pragma once

#include <string>

#include "client/app/event_bus.h"
#include "client/app/shell_hooks.h"
#include "client/app/singleton.h"

namespace corvane {

class Animator;
class Camera;
class Image;

// A screen that tells when it has played out, such as the logo.
class FinishNotifier {
public:
    virtual ~FinishNotifier() = default;
    virtual void SetOnFinished(Callback<> finished) = 0;
};

class SceneBase : public MonoSingleton<SceneBase>, public CVEventSystem::Listener {
public:
    static void Describe(Binder<SceneBase>& b);

    // Set in the scene's content.
    Ref<Animator> _offAnim;
    // False adds the top effect layer, which comes with the interface bundle: the logo and the title, which stand
    // before that bundle, set it; every scene after them has the layer.
    bool _isTopFx = false;
    Ref<Object> panelInstant;
    Ref<Image> _background;
    Ref<Image> _foreground;
    Ref<Camera> _UIMainCam;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // Shows this controller's one wait overlay, replacing an earlier one, or removes it. Unless `notUseSequence`,
    // the back key is blocked while it shows.
    Ref<Object> ShowWaitMessage(bool show, bool hideIndicator = false, bool notUseSequence = false);
    Ref<Object> ShowMessage(std::string message, std::string ok, MessageType type, Callback<> onYesOrOk = nullptr,
                            Callback<> onNoOrCancel = nullptr, bool depthChange = false);
    Ref<Object> ShowMessageBox(std::string message, std::string title, MessageType type, Callback<> onYes = nullptr,
                               Callback<> onNo = nullptr);
    Ref<Object> ShowMessageBoxSubMsg(std::string message, std::string title, std::string subMsg, MessageType type,
                                     Callback<> onYes = nullptr, Callback<> onNo = nullptr);
    // A yes/no box that names the consumable that is missing and how many.
    Ref<Object> ShowLackMessage(std::string message, std::string title, std::string yes,
                                Shared<Table_ItemConsumable> item, int32_t itemCount, Callback<> onYes = nullptr,
                                Callback<> onNo = nullptr);
    // The holder of message boxes and overlays: found or made on first use.
    Ref<Object> GetInstantPanel();
    // Switches to the scene behind a wait overlay, after the closing animation.
    RoutineHandle ShowScene(const std::string& sceneName);
    void ShowSceneMsg(const std::string& sceneName);
    // Loads the scene at once, without the loading scene.
    static void SceneChange(const std::string& sceneName);
    // A panel from the template cache under the instant panels; the last one is remembered.
    Ref<Object> LoadPanel(const std::string& panelName);
    // An OK box whose confirmation goes to the loading scene.
    void ShowGotoLoading(std::string message);

    void SetBG(const std::string& bgName);
    void SetFG(const std::string& fgName);
    void SetBGActive(bool active);
    void SetFGActive(bool active);
    const Ref<Image>& GetBG() const { return _background; }
    const Ref<Image>& GetFG() const { return _foreground; }
    const Ref<Camera>& GetUIMainCam() const { return _UIMainCam; }

protected:
    // Pops the popups stored when the player left a scene, and opens again those that this game reopens.
    void ReopenStoredPopups();

private:
    Routine CoShowScene(std::string sceneName, bool showWaitMessage);
    Routine ReopenOverTheScenesScreens();

    Ref<Object> _waitMessageDialog;
    Ref<Object> _lastPopupPanel;
};

}  // namespace corvane
