/*
 * Shows the story's messages on the panel's widgets and turns auto and fast mode into presses. The
 * bus delivers a message to OnEvent, which dispatches it to its handler; at a line's end
 * OnTalkFinish opens the touch area and, in either mode, schedules the Press that the derived
 * panel defines. Fast mode changes the global time scale, so leaving it must restore the resting
 * one. The caption's fade and the backlog's watch are named routines, stopped by name before
 * another starts.
 */
#include "client/story/novel_panel.h"

#include "client/resources/resource_manager.h"
#include "client/story/novel_panel_parts.h"
#include "client/story/story_assets.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

namespace {

using namespace CVEventSystem;
using namespace NovelPanelParts;
constexpr std::string_view kCaptionFade = "caption fade";
constexpr std::string_view kHistoryWatch = "history watch";

}  // namespace

void NovelPanel::OnCreate() {
    Panel_Base::OnCreate();
    // The typewriter sits on the line's own label.
    if (!_typewriter) _typewriter = _lblTalk->GetObject()->Get<Typewriter>();
    Listen(this);
}

void NovelPanel::OnDestroy() {
    Handler::RemoveListner(this);
    // The time scale outlives the panel, so one destroyed in fast mode would leave the game
    // running fast.
    if (_fast) Time::SetScale(RestingTimeScale());
    Panel_Base::OnDestroy();
}

void NovelPanel::OnEvent(Msg::Base& msg) {
    Dispatch(*this, msg);
}

void NovelPanel::NovelTalkFinish() {
    Handler::Broadcast(Msg::NovelTalkFinish{});
}

void NovelPanel::OnTalkFinish() {
    if (_typewriter->IsWriting()) _typewriter->Finish();
    SetActive(_goTouch, true);
    if (!_fast && !_bAuto) return;
    // A press still pending from an earlier line end is dropped, so that two ends close together
    // give one press.
    CancelCall(kPressCall);
    CallAfter(kPressCall, kPressDelay, [this] { Press(); });
}

// The node finishes when the caption hands back: at once without a description, else once it has faded.
void NovelPanel::OnBgName(const Msg::NovelBgName& caption) {
    // A fade left over from the previous caption would go on dimming the new description.
    StopRoutine(kCaptionFade);
    _lblBGname->GetObject()->SetActive(!caption.bgName.empty());
    _lblBGname->SetPlainText(caption.bgName);
    if (caption.bgDesc.empty()) {
        _lblBGDesc->GetObject()->SetActive(false);
        if (const Callback<> done = caption.callback) done();
        return;
    }
    _lblBGDesc->GetObject()->SetActive(true);
    _lblBGDesc->SetPlainText(caption.bgDesc);
    _lblBGDesc->SetAlpha(1);
    StartRoutine(FadeCaption(_lblBGDesc, kCaptionFadeSeconds, caption.callback), kCaptionFade);
}

// Only the index moves; no node is run here. An index beyond the list, or a key that names no
// node, leaves the conversation where it was.
void NovelPanel::GoToChoice(const std::vector<std::string>& destinations, size_t index) {
    const Ref<ConversationManager> conversation = Conversation();
    if (!conversation || index >= destinations.size()) return;
    const int node = conversation->IndexOfKey(destinations[index]);
    if (node >= 0) conversation->cur_node = node;
}

int NovelPanel::ChoiceCount() const {
    return _goChoiceBg->IsActiveSelf() ? _wrapperTable->GetObject()->ChildCount() : 0;
}

void NovelPanel::OnStatic(const Msg::NovelStaticFadeInOut& still) {
    ShowStill(*this, still);
}

void NovelPanel::OnBtnNovelAuto() {
    _bAuto = !_bAuto;
    ShowLit();
    if (_goTouch->IsActiveSelf()) Press();
}

void NovelPanel::ToggleFast() {
    SetFast(!_fast);
    _btnSkip->SetInteractable(true);
    // An open touch area means the line has already ended, so no line end is coming to schedule a
    // press.
    if (_fast && _goTouch->IsActiveSelf()) Press();
}

void NovelPanel::SetFast(bool fast) {
    _fast = fast;
    Time::SetScale(fast ? _skipTimeScale : RestingTimeScale());
    ShowLit();
}

void NovelPanel::ShowLit() {
    SetActive(_goAutoLit, _bAuto);
    SetActive(_goFastLit, _fast);
}

bool NovelPanel::IsHistoryOpen() const {
    return _goHistory && _goHistory->IsActiveSelf();
}

void NovelPanel::OnBtnHistory() {
    _goHistory->SetActive(!IsHistoryOpen());
    // Runs on opening and closing alike, so that a watch from an earlier opening never outlives
    // it.
    StopRoutine(kHistoryWatch);
    ShowLit();
    if (!IsHistoryOpen()) return;
    // The rows are laid out before the scroll, since the bottom depends on where they end up.
    _tableHistory->Reposition();
    _scrollViewHistory->ResetPositionBottom();
    StartRoutine(CoWatchHistoryClose(), kHistoryWatch);
}

// A touch on another object than the backlog or its button closes it.
Routine NovelPanel::CoWatchHistoryClose() {
    // The touch that opened it is not one that closes it.
    while (Input::GetTouch()) co_await NextFrame();
    for (;;) {
        co_await NextFrame();
        if (!Input::GetTouch()) continue;
        const Ref<Object> touched = UICamera::Pressed() ? UICamera::Pressed() : UICamera::Selected();
        if (!touched && !EmptyTouchClosesHistory()) continue;
        // The button is spared because its own click toggles the backlog: closed here as well, it
        // would be opened again by that click.
        if (IsUnderOrIs(touched, _goHistory) || IsUnderOrIs(touched, _goBtnHistory)) continue;
        _goHistory->SetActive(false);
        ShowLit();
        OnHistoryClosedByTouch();
        co_return;
    }
}

void NovelPanel::SetBg(const std::string& textureName) {
    if (_texBG) _texBG->Art = StoryAssets::LoadPicture(BundleNames::Texture, textureName);
}

}  // namespace corvane
