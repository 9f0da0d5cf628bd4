// The base of every screen and popup: it opens above the other panels with an optional dimmer and pop-in, closes by
// the back key, a closing animation or a tap on the dimmer, and opens message boxes and the wait overlay for its
// screen. Every panel calls Show(true, false, background) from its Start, then registers with the popup stack when
// the back key is to close it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/app/shell_hooks.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class IReuseCellData;
class Panel_MessageBox;
class Toggle;
struct MessageBoxContent;
struct CharToggleInfo;
struct ClientPcInfo;
struct Table_ItemConsumable;

// Panels at this depth and above (the wait overlay, the network's boxes) stay on top of every screen.
inline constexpr int kOverlayDepth = 1000;
// Boxes that a scene raises go above every panel below this depth.
inline constexpr int kSceneBoxDepth = 3000;

class Panel_Base : public Component, public BackClosable {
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
    // The character lists' filter and sort switches, in the template: grades 2 to 5, classes, roles, the sort
    // orders by their index, and the material units.
    Refs<Toggle> _toggleGrade, _toggleType, _toggleRole, _toggleSort;
    Ref<Toggle> _toggleMat;

    using CellOrder = std::function<int(const IReuseCellData&, const IReuseCellData&)>;
    // The eleven orders of the character lists, by the index of their sort switch: level, grade, favour, HP,
    // attack, defence, accuracy, evasion, critical, active points and time obtained.
    static const std::vector<CellOrder>& CharSortFunc();

    const Ref<Object>& GoBackGround() const { return _goBackground; }
    void SetGoBackGround(Ref<Object> background) { _goBackground = std::move(background); }

    void Show(bool show, bool autoDestroy, bool background);
    // Opens (replacing the one this panel holds) or removes this panel's wait overlay; returns the one it holds.
    Ref<Object> ShowWaitMessage(bool show, bool hideIndicator);
    void SetBackGroundAlpha(float alphaValue);
    // Asks the scene's controller for another scene, leaving no history.
    void ShowScene(std::string sceneName);
    // A tap on the dimmer goes back, silently.
    void BackGroundClose();

    virtual void ShowStart() {}
    virtual void ShowUpdate(float /*value*/) {}
    virtual void ShowComplete() {}
    virtual void HideComplete();
    // Tells the player, in a box over every screen, that the game does not offer what was tapped (text 225).
    virtual void NoFunc();
    // The back key closes the panel: `closed` destroys it. Overrides do their own steps first, then call this.
    void OnEscBack(Callback<> closed) override;
    virtual void OnBack();
    virtual void AddChild(const Ref<Object>& /*child*/) {}
    // The resource bar "Panel_Resources" of "mainui" under this panel.
    virtual Ref<Object> AddResources(bool isExpandMenu);
    // Where a bonus comes from: the finished research of each of the two RESEARCH_RESULT values (0 for none) with
    // its share, in a tooltip at the button's object. The title is a text key.
    virtual void OnBtnResearchTooltip(const Ref<Object>& go, const std::string& title, int rResult, int rResult2);
    // After `delay` seconds, lays out every table under the panel once a frame for as long as the pop-in lasts.
    Routine CoRepositionTable(float delay);
    virtual void ToogleChange() {}

    // Handlers that a template may bind to a resource counter, each answering as NoFunc does; the game's resource
    // bar binds its counters to the shop instead.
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

    // Every filter switch calls ToogleChange when it changes.
    void OnFilterSetChange();
    void SetToggleInfo(const CharToggleInfo& info);
    CharToggleInfo GetToggleInfo() const;
    // A list shows a character when all four are true; material-only units pass the class and role filters.
    bool IsFilerGrade(const ClientPcInfo& pc) const;
    bool IsFilterActorClass(const ClientPcInfo& pc) const;
    bool IsFilterRoleType(const ClientPcInfo& pc) const;
    bool IsFilterMatType(const ClientPcInfo& pc) const;

    void OnDestroy() override;

protected:
    // A box made from the template under this panel, not yet started.
    Ref<Panel_MessageBox> MakeMessageBox() const;
    // The same, filled, and naming the lacking item when there is one.
    Ref<Panel_MessageBox> OpenBox(MessageBoxContent content, const Table_ItemConsumable* item = nullptr,
                                  int count = 0) const;

private:
    void PopIn();
    Routine CloseWithAnimation();

    Ref<Object> _goBackground;
};

// The first interface root's object, where screens and boxes without an opener go.
Ref<Object> FirstUIRootObject();

// Lifts a screen's panels above every screen already open, staying below the overlays and boxes.
void RaiseAboveScreens(const Ref<Object>& screen);

}  // namespace corvane
