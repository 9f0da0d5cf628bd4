#include "client/title/panel_tutorial_dialog_novel.h"

#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/story/node.h"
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
constexpr std::string_view kPressCall = "press";
constexpr std::string_view kDebounce = "debounce";
constexpr std::string_view kCaptionFade = "caption fade";
constexpr std::string_view kStillFade = "still fade";
constexpr std::string_view kHistoryWatch = "history watch";

// The pilot's own lines are headed by the pilot's name: the stored one in viewer mode.
std::string PilotName() {
    if (!Common::HasStore()) return {};
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    return story && story->View ? Common::Store().NickName : Common::Store().GetUserNickName();
}

Ref<ConversationManager> Conversation() {
    if (const Ref<ConversationManager> running = VNSceneManager::current_conversation) return running;
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    return story ? story->Conversation() : nullptr;
}

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

bool IsUnderOrIs(const Ref<Object>& object, const Ref<Object>& ancestor) {
    return object && ancestor && (object == ancestor || object->IsUnder(ancestor));
}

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
    for (const eType type : {eType::NovelTalk, eType::NovelTalkFinish, eType::NovelBgName, eType::NovelChocie,
                             eType::NovelStaticFadeInOut}) {
        Handler::RegListner(this, type);
    }
}

// The panel's own start: the base's would open it as a popup of the screen below.
void Panel_TutorialDialogNovel::Start() {
    if (const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass()) {
        _texStatic->Art = story->pcRenderTexture[Scene_DialogNovel::kStillImageTexture];
    }
    _widgetWrapperheight = static_cast<int>(_widgetWrapper->Height());
    _typewriter->CharactersPerSecond = static_cast<float>(SettingTutorial::Instance()->DialogCharPerSecond);
    for (const Ref<Object>& plate : _goSpeakerWrapper) SetActive(plate, false);
    SetActive(_goChoiceBg, false);
    SetActive(_goHistory, false);
    SetActive(_goTouch, false);
    SetActive(_playTween, false);
    _texStatic->SetEnabled(false);
    _lblBGname->GetObject()->SetActive(false);
    _lblBGDesc->GetObject()->SetActive(false);
    ShowLit();
}

void Panel_TutorialDialogNovel::OnDestroy() {
    Handler::RemoveListner(this);
    if (_fast) Time::SetScale(RestingTimeScale());
    Panel_Base::OnDestroy();
}

void Panel_TutorialDialogNovel::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::NovelTalk: return OnTalk(static_cast<const Msg::NovelTalk&>(msg));
        case eType::NovelTalkFinish: return OnTalkFinish();
        case eType::NovelBgName: return OnBgName(static_cast<const Msg::NovelBgName&>(msg));
        case eType::NovelChocie: return OnChoice(static_cast<const Msg::NovelChocie&>(msg));
        case eType::NovelStaticFadeInOut: return OnStatic(static_cast<const Msg::NovelStaticFadeInOut&>(msg));
        default: return;
    }
}

void Panel_TutorialDialogNovel::OnTalk(const Msg::NovelTalk& talk) {
    for (const Ref<Object>& plate : _goSpeakerWrapper) SetActive(plate, false);
    const size_t place = static_cast<size_t>(talk.position);
    if (place < _lblSpeakerName.size()) _lblSpeakerName[place]->SetPlainText(talk.speakerName);
    if (!talk.talk.empty()) {
        SetActive(_playTween, true);
        _lblTalk->SetPlainText(talk.talk);
        _typewriter->Restart();
        if (!talk.speakerName.empty() && place < _goSpeakerWrapper.size()) SetActive(_goSpeakerWrapper[place], true);
        AddHistory(talk.speakerName.empty() ? PilotName() : talk.speakerName, talk.talk);
    }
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

void Panel_TutorialDialogNovel::AddHistory(const std::string& speaker, const std::string& talk) {
    const Ref<Object> row = AddShellTemplate(UIDilogNovelHistory::kTemplate, _tableHistory->GetObject());
    if (!row) return;
    if (const Ref<UIDilogNovelHistory> entry = row->Get<UIDilogNovelHistory>()) {
        entry->SetDialogNovelHistory(speaker, talk);
    }
    _tableHistory->Reposition();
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
    StartRoutine(CoFadeCaption(caption.callback), kCaptionFade);
}

Routine Panel_TutorialDialogNovel::CoFadeCaption(Callback<> done) {
    float elapsed = 0;
    while (elapsed < kCaptionFadeSeconds) {
        co_await NextFrame();
        elapsed += Time::Delta();
        _lblBGDesc->SetAlpha(std::max(0.0f, 1 - elapsed / kCaptionFadeSeconds));
    }
    done();
}

void Panel_TutorialDialogNovel::OnChoice(const Msg::NovelChocie& choice) {
    for (const Ref<Object>& row : _wrapperTable->GetObject()->Children()) row->DestroyNow();
    for (size_t i = 0; i < choice.name.size(); ++i) {
        const Ref<Object> row = AddShellTemplate(UINovelChoice::kTemplate, _wrapperTable->GetObject());
        if (!row) continue;
        row->SetName(std::string(UINovelChoice::kTemplate) + "_" + std::to_string(i));
        row->Get<UINovelChoice>()->SetChoiceName(choice.name[i], Bind([this, i, choice] { Choose(i, choice); }));
    }
    _wrapperTable->Reposition();
    const float rows = static_cast<float>(std::max<size_t>(choice.name.size(), 1));
    _widgetWrapper->SetSize({_widgetWrapper->Width(), _widgetWrapperheight + kChoiceRowHeight * (rows - 1)});
    SetActive(_goChoiceBg, true);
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
    return _goChoiceBg->IsActiveSelf() ? _wrapperTable->GetObject()->ChildCount() : 0;
}

void Panel_TutorialDialogNovel::OnStatic(const Msg::NovelStaticFadeInOut& still) {
    if (const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass()) {
        _texStatic->Art = story->pcRenderTexture[Scene_DialogNovel::kStillImageTexture];
    }
    StopRoutine(kStillFade);
    switch (still.fadeInOut) {
        case 0:
            // A still image that pops up shows at once, also after a fade out has hidden the layer.
            _texStatic->SetEnabled(true);
            _texStatic->SetAlpha(1);
            return;
        case 1:
            _texStatic->SetEnabled(true);
            StartRoutine(CoFadeStatic(still.fadeInOutTime, true, nullptr), kStillFade);
            return;
        case 2: StartRoutine(CoFadeStatic(still.fadeInOutTime, false, still.callback), kStillFade); return;
        default: return;
    }
}

Routine Panel_TutorialDialogNovel::CoFadeStatic(float seconds, bool in, Callback<> done) {
    float elapsed = 0;
    _texStatic->SetAlpha(in ? 0 : 1);
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += Time::Delta();
        const float share = std::min(1.0f, elapsed / std::max(seconds, 1e-6f));
        _texStatic->SetAlpha(in ? share : 1 - share);
    }
    _texStatic->SetAlpha(in ? 1 : 0);
    if (in) co_return;
    done();
    _texStatic->SetEnabled(false);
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
