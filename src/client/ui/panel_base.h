// The base of every screen and popup: it opens above the other panels with an optional dimmer and pop-in, closes by
// the back key, a closing animation or a tap on the dimmer, and opens message boxes and the wait overlay for its
// screen. Every panel calls Show(true, false, background) from its Start, then registers with the popup stack when
// the back key is to close it.
#pragma once

#include <string>

#include "client/ui/message_type.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class Panel_MessageBox;
struct Table_ItemConsumable;

// Panels at this depth and above (the wait overlay, the network's boxes) stay on top of every screen.
inline constexpr int kOverlayDepth = 1000;
// Boxes that a scene raises go above every panel below this depth.
inline constexpr int kSceneBoxDepth = 3000;

class Panel_Base : public Component {
public:
    static void Describe(Binder<Panel_Base>& b);

    // The closing animator: when set, OnBack plays its "off" state before going back.
    Ref<Animator> _offAnim;
    bool isShow = true;
    bool showPopupAnimaiton = false;
    // What the pop-in scales; the panel's own object when empty.
    Ref<Object> _goShowPopupAnimaiton;
    // Called by panels that go back; the opener sets it.
    Callback<> _callbackBack;
    float tweenDuration = 0.25f;
    Ref<Object> waitMessageDialog;

    const Ref<Object>& GoBackGround() const { return _goBackground; }
    void SetGoBackGround(Ref<Object> background) { _goBackground = std::move(background); }

    void Show(bool show, bool autoDestroy, bool background);
    // Opens (replacing the one this panel holds) or removes this panel's wait overlay; returns the one it holds.
    Ref<Object> ShowWaitMessage(bool show, bool hideIndicator);
    void SetBackGroundAlpha(float alphaValue);
    // A tap on the dimmer goes back, silently.
    void BackGroundClose();

    virtual void ShowStart() {}
    virtual void ShowUpdate(float /*value*/) {}
    virtual void ShowComplete() {}
    virtual void HideComplete();
    // Tells the player that the function is not there yet.
    virtual void NoFunc();
    // The back key closes the panel: `closed` destroys it. Overrides do their own steps first, then call this.
    virtual void OnEscBack(Callback<> closed);
    virtual void OnBack();
    virtual void AddChild(const Ref<Object>& /*child*/) {}
    virtual void ToogleChange() {}

    // Bound in templates to the resource counters of screens whose shops are not there yet.
    void OnBtnMetal() { NoFunc(); }
    void OnBtnNutrient() { NoFunc(); }
    void OnBtnPower() { NoFunc(); }

    // Message boxes under this panel, filled through the box's setters. Texts are shown as given.
    Ref<Panel_MessageBox> ShowMessage(std::string message, MessageType type, Callback<> yes = nullptr,
                                      Callback<> no = nullptr);
    Ref<Panel_MessageBox> ShowMessage(std::string message, std::string title, std::string yes, std::string no,
                                      std::string ok, MessageType type, Callback<> onYes, Callback<> onNo,
                                      Callback<> onOk);
    Ref<Panel_MessageBox> ShowMessageOkChange(std::string message, std::string ok, std::string title, MessageType type,
                                              Callback<> yes, Callback<> no);
    // A yes/no box that names what is lacking with its icon; the warning layout adds the warning mark.
    Ref<Panel_MessageBox> ShowLackMessage(std::string message, std::string title, std::string yes,
                                          const Table_ItemConsumable* item, int count, Callback<> onYes,
                                          Callback<> onNo);
    Ref<Object> ShowWarningMessage(std::string message, std::string title, std::string yes,
                                   const Table_ItemConsumable* item, int count, Callback<> onYes, Callback<> onNo);
    Ref<Object> ShowMessageItemBox(std::string message, std::string title, const Table_ItemConsumable* item, int count,
                                   std::string subMessage, Callback<> onYes, Callback<> onNo);
    Ref<Object> ShowDialog(std::string message, MessageType type, Callback<> yes, Callback<> no);
    Ref<Object> ShowMessageBox(std::string message, std::string title, std::string yes, MessageType type,
                               Callback<> onYes, Callback<> onNo);
    Ref<Object> ShowMessageBoxSubMsg(std::string message, std::string title, std::string yes, std::string subMessage,
                                     MessageType type, Callback<> onYes, Callback<> onNo);
    Ref<Object> ShowMessageBoxSubMsgList(std::string message, std::string title, std::string yes,
                                         const std::vector<std::string>& lines, MessageType type, Callback<> onYes,
                                         Callback<> onNo);

    void OnDestroy() override;

protected:
    // A box made from the template under this panel, not yet started.
    Ref<Panel_MessageBox> MakeMessageBox() const;

private:
    void PopIn();
    Routine CloseWithAnimation();

    Ref<Object> _goBackground;
};

// The first interface root's object, where screens and boxes without an opener go.
Ref<Object> FirstUIRootObject();

}  // namespace corvane
