#include "client/title/panel_tutorial_dialog_novel.h"

#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/story/node.h"
#include "client/story/novel_panel_parts.h"
#include "client/story/panel_dialog_novel.h"
#include "client/story/scene_dialog_novel.h"
#include "client/story/setting_tutorial.h"
#include "client/story/story_assets.h"
#include "platform/engine/core/binder.h"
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

REGISTER_COMPONENT(Panel_TutorialDialogNovel);

namespace {

using namespace CVEventSystem;
using namespace NovelPanelParts;
constexpr std::string_view kPressCall = "press";
constexpr std::string_view kDebounce = "debounce";
constexpr std::string_view kCaptionFade = "caption fade";
constexpr std::string_view kHistoryWatch = "history watch";

// Outside fast mode the game runs at the battle's own speed under a battle, else at 1.
float RestingTimeScale() {
    return Hooks().BattleTimeScale ? Hooks().BattleTimeScale() : 1.0f;
}

}  // namespace

void Panel_TutorialDialogNovel::Describe(Binder<Panel_TutorialDialogNovel>& b) {
    b.OPTIONAL(_texBG).OPTIONAL(_typewriter).FIELD(_lblTalk).FIELD(_lblSpeakerName).FIELD(_goSpeakerWrapper);
    b.OPTIONAL(_goBot).FIELD(_lblBGname).FIELD(_lblBGDesc).FIELD(_wrapperTable).FIELD(_widgetWrapper);
    b.FIELD(_goChoiceBg).FIELD(_texStatic).FIELD(_playTween).FIELD(_goTouch).OPTIONAL(_goBtnSkip).FIELD(_btnSkip);
    b.OPTIONAL(_goAutoLit).OPTIONAL(_goFastLit).OPTIONAL(_skipTimeScale).FIELD(_tableHistory);
    b.FIELD(_scrollViewHistory).FIELD(_goHistory).FIELD(_goBtnHistory);
    b.METHOD(OnBtnPressed).METHOD(OnBtnNovelAuto).METHOD(OnBtnSkip).METHOD(OnBtnHistory).METHOD(NovelTalkFinish);
}

void Panel_TutorialDialogNovel::OnCreate() {
    Panel_Base::OnCreate();
    if (!_typewriter) _typewriter = _lblTalk->GetObject()->Get<Typewriter>();
    Listen(this);
}

// The panel's own start: the base's would open it as a popup of the screen below.
void Panel_TutorialDialogNovel::Start() {
    ShowNothingYet(*this);
    _typewriter->CharactersPerSecond = static_cast<float>(SettingTutorial::Instance()->DialogCharPerSecond);
    ShowLit();
}

void Panel_TutorialDialogNovel::OnDestroy() {
    Handler::RemoveListner(this);
    if (_fast) Time::SetScale(RestingTimeScale());
    Panel_Base::OnDestroy();
}

void Panel_TutorialDialogNovel::OnEvent(Msg::Base& msg) {
    Dispatch(*this, msg);
}

void Panel_TutorialDialogNovel::OnTalk(const Msg::NovelTalk& talk) {
    ShowTalk(*this, talk);
    // A line that names a control lights the guide's ring on it as it is shown.
    if (const Callback<> action = talk.callBack) action();
    SetActive(_goTouch, false);
}

void Panel_TutorialDialogNovel::NovelTalkFinish() {
    Handler::Broadcast(Msg::NovelTalkFinish{});
}

void Panel_TutorialDialogNovel::OnTalkFinish() {
    if (_typewriter->IsWriting()) _typewriter->Finish();
    SetActive(_goTouch, true);
    if (!_fast && !_bAuto) return;
    CancelCall(kPressCall);
    CallAfter(kPressCall, kPressDelay, [this] { OnBtnPressed(); });
}

void Panel_TutorialDialogNovel::OnBgName(const Msg::NovelBgName& caption) {
    StopRoutine(kCaptionFade);
    _lblBGname->GetObject()->SetActive(!caption.bgName.empty());
    _lblBGname->SetPlainText(caption.bgName);
    if (caption.bgDesc.empty()) {
        _lblBGDesc->GetObject()->SetActive(false);
        return;
    }
    _lblBGDesc->GetObject()->SetActive(true);
    _lblBGDesc->SetPlainText(caption.bgDesc);
    _lblBGDesc->SetAlpha(1);
    StartRoutine(FadeCaption(_lblBGDesc, kCaptionFadeSeconds, caption.callback), kCaptionFade);
}

void Panel_TutorialDialogNovel::OnChoice(const Msg::NovelChocie& choice) {
    ShowChoices(*this, choice.name, [&](size_t i) { return Bind([this, i, choice] { Choose(i, choice); }); });
}

// The box goes before the choice's callback runs: a callback that offers a choice again must find it shown.
void Panel_TutorialDialogNovel::Choose(size_t index, const Msg::NovelChocie& choice) {
    SetActive(_goChoiceBg, false);
    const Ref<ConversationManager> conversation = Conversation();
    if (index < choice.dest.size()) {
        if (conversation) {
            const int node = conversation->IndexOfKey(choice.dest[index]);
            if (node >= 0) conversation->cur_node = node;
        }
        if (index < choice.endAction.size()) {
            TutorialManager::Instance()->SetDialogEndAction(static_cast<DIALOG_END_ACTION>(choice.endAction[index]));
            // A choice that goes nowhere ends the conversation at once, and its end action decides what follows.
            if (choice.dest[index].empty()) {
                if (conversation) conversation->Finish_Conversation();
                return;
            }
        }
    }
    const Callback<> done = choice.callback;
    done();
}

int Panel_TutorialDialogNovel::ChoiceCount() const {
    return NovelPanelParts::ChoiceCount(*this);
}

void Panel_TutorialDialogNovel::OnStatic(const Msg::NovelStaticFadeInOut& still) {
    ShowStill(*this, still);
}

// A press counts once per debounce of real time. An automatic or fast press that falls inside it is made as soon
// as it ends, so that a short line never stops the dialogue.
void Panel_TutorialDialogNovel::OnBtnPressed() {
    if (_bBtnDelay) {
        if (_bAuto || _fast) _pressAfterDelay = true;
        return;
    }
    _bBtnDelay = true;
    StartRoutine(CoDebounce(), kDebounce);
    CancelCall(kPressCall);
    VNSceneManager::Button_Pressed();
}

Routine Panel_TutorialDialogNovel::CoDebounce() {
    co_await RealSeconds(SettingTutorial::Instance()->DialogTouchSpeed);
    _bBtnDelay = false;
    if (!std::exchange(_pressAfterDelay, false)) co_return;
    if (_bAuto || _fast) OnBtnPressed();
}

void Panel_TutorialDialogNovel::OnBtnNovelAuto() {
    _bAuto = !_bAuto;
    ShowLit();
    if (_goTouch->IsActiveSelf()) OnBtnPressed();
}

void Panel_TutorialDialogNovel::OnBtnSkip() {
    SetFast(!_fast);
    _btnSkip->SetInteractable(true);
    if (_fast && _goTouch->IsActiveSelf()) OnBtnPressed();
}

// Fast mode is a flag of the panel's own: over a battle the time scale is the battle's, which comes back after it.
void Panel_TutorialDialogNovel::SetFast(bool fast) {
    _fast = fast;
    Time::SetScale(fast ? _skipTimeScale : RestingTimeScale());
    ShowLit();
}

void Panel_TutorialDialogNovel::ShowLit() {
    SetActive(_goAutoLit, _bAuto);
    SetActive(_goFastLit, _fast);
}

bool Panel_TutorialDialogNovel::IsHistoryOpen() const {
    return _goHistory && _goHistory->IsActiveSelf();
}

void Panel_TutorialDialogNovel::OnBtnHistory() {
    _goHistory->SetActive(!IsHistoryOpen());
    StopRoutine(kHistoryWatch);
    if (!IsHistoryOpen()) return;
    _tableHistory->Reposition();
    _scrollViewHistory->ResetPositionBottom();
    StartRoutine(CoWatchHistoryClose(), kHistoryWatch);
}

// A touch that selects another object than the backlog and its button closes the backlog.
Routine Panel_TutorialDialogNovel::CoWatchHistoryClose() {
    while (Input::GetTouch()) co_await NextFrame();
    for (;;) {
        co_await NextFrame();
        if (!Input::GetTouch()) continue;
        const Ref<Object> touched = UICamera::Pressed() ? UICamera::Pressed() : UICamera::Selected();
        if (!touched || IsUnderOrIs(touched, _goHistory) || IsUnderOrIs(touched, _goBtnHistory)) continue;
        _goHistory->SetActive(false);
        co_return;
    }
}

void Panel_TutorialDialogNovel::SetBg(const std::string& textureName) {
    if (_texBG) _texBG->Art = StoryAssets::LoadPicture(BundleNames::Texture, textureName);
}

}  // namespace corvane
