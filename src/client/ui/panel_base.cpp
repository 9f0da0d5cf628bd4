/*
 * Runs a panel from opening to closing and makes its message boxes. Show raises the panel over the
 * open screens, puts a dimmer below it and starts the pop-in; OnBack ends it through KeyListener,
 * at once or after the closing animation. The handle in _goBackground ties these together: Show
 * fills it, SetBackGroundAlpha and BackGroundClose do nothing while it is empty, and OnDestroy
 * removes what it holds. The ShowMessage family differs only in the content fields it fills, and
 * meets in OpenBox.
 */
#include "client/ui/panel_base.h"

#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/panel_wait.h"
#include "client/world/panel_research_tooltip.h"
#include "client/world/panel_resources.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scenes.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Base);

void Panel_Base::Describe(Binder<Panel_Base>& b) {
    // _goBackground and waitMessageDialog are not bound, because they hold objects made while the
    // panel is open.
    b.OPTIONAL(_offAnim).OPTIONAL(showPopupAnimaiton).OPTIONAL(_goShowPopupAnimaiton).OPTIONAL(tweenDuration);
    b.OPTIONAL(_toggleGrade).OPTIONAL(_toggleType).OPTIONAL(_toggleRole).OPTIONAL(_toggleSort).OPTIONAL(_toggleMat);
    b.METHOD(OnBack).METHOD(OnBtnMetal).METHOD(OnBtnNutrient).METHOD(OnBtnPower).METHOD(NoFunc);
}

Ref<Object> FirstUIRootObject() {
    const Ref<UIRoot> root = UIRoot::First();
    return root ? root->GetObject() : nullptr;
}

void RaiseAboveScreens(const Ref<Object>& screen) {
    // Overlays at kOverlayDepth and above are left out, so a screen always opens below them.
    const int next = Panel::NextDepth(FirstUIRootObject(), kOverlayDepth);
    // The extra 1 leaves a depth for the dimmer, which Show puts one below the panel: with `next`
    // at 12 the panel starts at 13 and the dimmer takes 12.
    Panel::RaiseDepths(screen, next + 1);
}

void Panel_Base::Show(bool show, bool autoDestroy, bool background) {
    // The flag changes at once, so it already reads false while the hide tween is still shrinking
    // the panel.
    isShow = show;
    const Ref<Object>& self = GetObject();
    if (!show) {
        // A pop-in still running on this object would go on writing the scale against the hide
        // tween, so it is cancelled first.
        Tween::CancelAll(self);
        Tween hide = Tween::Scale(self, Vec3(0), tweenDuration).SetEase(Ease::InBack).Unscaled();
        // Without autoDestroy the panel stays alive at scale 0 and its dimmer stays too, since the
        // dimmer is removed in OnDestroy.
        if (autoDestroy) hide.OnComplete(Bind(&Panel_Base::HideComplete));
        return;
    }
    // This comes before the depth is read below, because raising the panel changes that depth.
    RaiseAboveScreens(self);
    int dimmerDepth = -1;
    if (const Ref<Panel> own = self->Get<Panel>()) {
        own->RebuildAll();
        // A negative depth counts as 0, so the dimmer never goes below -1: depth 13 gives 12,
        // while 0 and -5 both give -1. A panel object without a Panel of its own also uses -1.
        dimmerDepth = std::max(0, own->Depth()) - 1;
    }
    // A dimmer that is already held, from an earlier Show or from SetGoBackGround, is kept, so
    // repeated calls do not stack them.
    if (background && !_goBackground) {
        // The dimmer is made beside the panel, not under it; as a child it would shrink and grow
        // with the panel's own scale tweens.
        _goBackground = PrefabLoader::Instantiate("UIBackground", self->Parent());
        if (_goBackground) _goBackground->GetOrAdd<Panel>()->SetDepth(dimmerDepth);
    }
    if (showPopupAnimaiton) PopIn();
}

void Panel_Base::PopIn() {
    const Ref<Object> target = _goShowPopupAnimaiton ? _goShowPopupAnimaiton : GetObject();
    // The order matters: an older tween left running would overwrite the zero scale set next.
    // OutBack then carries the scale a little past 1 before it settles.
    Tween::CancelAll(target);
    target->SetLocalScale(Vec3(0));
    Tween::Scale(target, Vec3(1), tweenDuration)
        .SetEase(Ease::OutBack)
        .Unscaled()
        .OnStart(Bind(&Panel_Base::ShowStart))
        .OnUpdate(Bind(&Panel_Base::ShowUpdate))
        .OnComplete(Bind(&Panel_Base::ShowComplete));
}

void Panel_Base::HideComplete() {
    GetObject()->Destroy();
}

// An override has to call this one, or the dimmer, being no child of the panel, stays on screen
// after it.
void Panel_Base::OnDestroy() {
    Destroy(_goBackground);
}

Ref<Object> Panel_Base::ShowWaitMessage(bool show, bool hideIndicator) {
    // The held overlay goes before `show` is looked at, so two shows in a row leave one overlay,
    // and clearing the handle keeps a failed load from leaving the old one in it.
    DestroyNow(waitMessageDialog);
    waitMessageDialog = nullptr;
    if (!show) return nullptr;
    const bool onTitle = Scenes::ActiveName() == "Scene_Title";
    waitMessageDialog =
        PrefabLoader::Instantiate(onTitle ? Panel_Wait::kTitleTemplate : Panel_Wait::kTemplate, GetObject());
    if (waitMessageDialog && hideIndicator) {
        if (const Ref<Panel_Wait> wait = waitMessageDialog->Get<Panel_Wait>()) wait->HideIndicator();
    }
    return waitMessageDialog;
}

Ref<Object> Panel_Base::AddResources(bool isExpandMenu) {
    const Ref<Object> bar =
        ResourceManager::LoadObject(ResourceManager::LoadUIPrefab(Panel_Resources::kTemplate), GetObject(), true);
    // When the bar cannot be made the result is null, so callers test it before use.
    if (bar) bar->Get<Panel_Resources>()->SetExpandMenu(isExpandMenu);
    return bar;
}

void Panel_Base::OnBtnResearchTooltip(const Ref<Object>& go, const std::string& title, int rResult, int rResult2) {
    const Ref<Object> opened = Hooks().AddTemplate(Panel_ResearchTooltip::kTemplate, GetObject());
    if (!opened) return;
    // Here 0 stands for no research.
    opened->Get<Panel_ResearchTooltip>()->SetTooltip(Localization::Get(title),
                                                     Panel_ResearchTooltip::ResearchLines(rResult, rResult2, 0), go);
}

Routine Panel_Base::CoRepositionTable(float delay) {
    co_await Seconds(delay);
    // The tables are collected once, after the delay, so ones added later are not laid out. Each
    // is tested in the loop because it may be destroyed between frames.
    const Refs<Table> tables = GetObject()->GetAllInChildren<Table>();
    for (float left = tweenDuration; !tables.empty() && left > 0; left -= Time::Delta()) {
        co_await EndOfFrame();
        for (const Ref<Table>& table : tables) {
            if (table) table->Reposition();
        }
        // Waiting here lets the loop's step subtract the time of the new frame. With a
        // tweenDuration of 0.25 at 60 frames a second that makes about 15 passes.
        co_await NextFrame();
    }
}

void Panel_Base::ShowScene(std::string sceneName) {
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = std::move(sceneName)});
}

void Panel_Base::SetBackGroundAlpha(float alphaValue) {
    if (!_goBackground) return;
    if (const Ref<Image> image = _goBackground->GetInChildren<Image>(Search::All)) {
        // alphaValue runs from 0 to 255, so 153 becomes 0.6. The colour is written whole, which
        // also resets any tint to white.
        image->SetColor(Color{1, 1, 1, alphaValue / 255.0f});
    }
}

void Panel_Base::BackGroundClose() {
    // Call this after Show has made the dimmer; an earlier call does nothing, and Show does not
    // make up for it.
    if (!_goBackground) return;
    const Ref<Image> image = _goBackground->GetInChildren<Image>(Search::All);
    if (!image) return;
    const Ref<Button> button = image->GetObject()->GetOrAdd<Button>();
    button->Sound = false;
    button->Click.AddOnce(Bind(&Panel_Base::OnBack));
}

void Panel_Base::OnEscBack(Callback<> closed) {
    closed();
}

void Panel_Base::OnBack() {
    // Both ways end in KeyListener's back action, not in destroying the panel here, so a button or
    // a tap closes it by the same path as the back key.
    if (!_offAnim) {
        KeyListener::GetClass()->Call_BackBtnAction();
        return;
    }
    StartRoutine(CloseWithAnimation(), "CloseWithAnimation");
}

Routine Panel_Base::CloseWithAnimation() {
    // This replaces any wait overlay the panel already held, and that one is not put back
    // afterwards.
    ShowWaitMessage(true, true);
    _offAnim->SetTrigger("off");
    // The animator needs to take up the trigger before Length() is asked; asked at once, it could
    // still answer for the state before "off".
    co_await EndOfFrame();
    co_await Seconds(_offAnim->Length());
    ShowWaitMessage(false, false);
    KeyListener::GetClass()->Call_BackBtnAction();
}

// The box of a function the game does not offer, over every screen.
void Panel_Base::NoFunc() {
    constexpr int kNotAvailableText = 225;
    // The parent is the interface root and not this panel, so the box stays open if the panel
    // closes meanwhile.
    const Ref<Object> box = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, FirstUIRootObject());
    if (!box) return;
    box->Get<Panel_MessageBox>()->SetMessage(Localization::Get(kNotAvailableText), MessageType::OK, nullptr, nullptr);
}

Ref<Panel_MessageBox> Panel_Base::MakeMessageBox() const {
    const Ref<Object> box = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, GetObject());
    // A missing template stops here, which is why the methods below use the box without testing
    // it, unlike NoFunc, which gives up quietly.
    Require(box, "The message box has no template");
    return box->Get<Panel_MessageBox>();
}

Ref<Panel_MessageBox> Panel_Base::OpenBox(MessageBoxContent content, const Table_ItemConsumable* item,
                                          int count) const {
    const Ref<Panel_MessageBox> box = MakeMessageBox();
    box->SetMessage(std::move(content));
    // Without an item, `count` is ignored and the box shows only its texts.
    if (item) box->AddNeedItem(*item, count);
    return box;
}

Ref<Panel_MessageBox> Panel_Base::ShowMessage(std::string message, MessageType type, Callback<> yes, Callback<> no) {
    return OpenBox({.msg = std::move(message), .type = type, .onYes = std::move(yes), .onNo = std::move(no)});
}

Ref<Panel_MessageBox> Panel_Base::ShowMessage(std::string message, std::string title, std::string yes, std::string no,
                                              std::string ok, MessageType type, Callback<> onYes, Callback<> onNo,
                                              Callback<> onOk) {
    // Designated initializers must follow the order in which MessageBoxContent declares its
    // fields, whatever the order of the parameters.
    return OpenBox({.msg = std::move(message),
                    .title = std::move(title),
                    .yes = std::move(yes),
                    .no = std::move(no),
                    .ok = std::move(ok),
                    .type = type,
                    .onYes = std::move(onYes),
                    .onNo = std::move(onNo),
                    .onOk = std::move(onOk)});
}

// Here `ok` comes before `title`, unlike in the other methods, and swapped strings still compile.
// It fills the `yes` caption, so the button it names is the one that runs the `yes` callback.
Ref<Panel_MessageBox> Panel_Base::ShowMessageOkChange(std::string message, std::string ok, std::string title,
                                                      MessageType type, Callback<> yes, Callback<> no) {
    return OpenBox({.msg = std::move(message),
                    .title = std::move(title),
                    .yes = std::move(ok),
                    .type = type,
                    .onYes = std::move(yes),
                    .onNo = std::move(no)});
}

Ref<Panel_MessageBox> Panel_Base::ShowLackMessage(std::string message, std::string title, std::string yes,
                                                  const Table_ItemConsumable* item, int count, Callback<> onYes,
                                                  Callback<> onNo) {
    return OpenBox({.msg = std::move(message),
                    .title = std::move(title),
                    .yes = std::move(yes),
                    .type = MessageType::YESNO,
                    .onYes = std::move(onYes),
                    .onNo = std::move(onNo)},
                   item, count);
}

Ref<Object> Panel_Base::ShowWarningMessage(std::string message, std::string title, std::string yes,
                                           const Table_ItemConsumable* item, int count, Callback<> onYes,
                                           Callback<> onNo) {
    return OpenBox({.msg = std::move(message),
                    .title = std::move(title),
                    .yes = std::move(yes),
                    .type = MessageType::WARNINGYESNO,
                    .onYes = std::move(onYes),
                    .onNo = std::move(onNo)},
                   item, count)
        ->GetObject();
}

Ref<Object> Panel_Base::ShowMessageItemBox(std::string message, std::string title, const Table_ItemConsumable* item,
                                           int count, std::string subMessage, Callback<> onYes, Callback<> onNo) {
    // No `yes` caption is set, so that button keeps the default of MessageBoxContent.
    return OpenBox({.msg = std::move(message),
                    .title = std::move(title),
                    .subMsg = std::move(subMessage),
                    .type = MessageType::YESNO,
                    .onYes = std::move(onYes),
                    .onNo = std::move(onNo)},
                   item, count)
        ->GetObject();
}

Ref<Object> Panel_Base::ShowDialog(std::string message, MessageType type, Callback<> yes, Callback<> no) {
    return ShowMessage(std::move(message), type, std::move(yes), std::move(no))->GetObject();
}

Ref<Object> Panel_Base::ShowMessageBox(std::string message, std::string title, std::string yes, MessageType type,
                                       Callback<> onYes, Callback<> onNo) {
    return ShowMessageBoxSubMsg(std::move(message), std::move(title), std::move(yes), {}, type, std::move(onYes),
                                std::move(onNo));
}

Ref<Object> Panel_Base::ShowMessageBoxSubMsg(std::string message, std::string title, std::string yes,
                                             std::string subMessage, MessageType type, Callback<> onYes,
                                             Callback<> onNo) {
    return OpenBox({.msg = std::move(message),
                    .title = std::move(title),
                    .yes = std::move(yes),
                    .subMsg = std::move(subMessage),
                    .type = type,
                    .onYes = std::move(onYes),
                    .onNo = std::move(onNo)})
        ->GetObject();
}

Ref<Object> Panel_Base::ShowMessageBoxSubMsgList(std::string message, std::string title, std::string yes,
                                                 const std::vector<std::string>& lines, MessageType type,
                                                 Callback<> onYes, Callback<> onNo) {
    std::string joined;
    // The break goes before a line once there is text, so "a", "b" gives "a\nb" with none at the
    // end. Empty lines at the front vanish, while one in the middle stays as a blank line.
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    return OpenBox({.msg = std::move(message),
                    .title = std::move(title),
                    .yes = std::move(yes),
                    .subMsg = std::move(joined),
                    .subMsgFontSize = 40,
                    .subMsgOutline = true,
                    .type = type,
                    .onYes = std::move(onYes),
                    .onNo = std::move(onNo)})
        ->GetObject();
}

}  // namespace corvane
