#include "client/story/panel_dialog_novel.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/panel_nickname.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/story/scene_dialog_novel.h"
#include "client/story/story_assets.h"
#include "client/story/story_builder.h"
#include "client/story/text_nodes.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/account_records.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_DialogNovel);
REGISTER_COMPONENT(UINovelChoice);
REGISTER_COMPONENT(UIDilogNovelHistory);

namespace {

using namespace CVEventSystem;
constexpr std::string_view kPressCall = "press";
constexpr std::string_view kCaptionFade = "caption fade";
constexpr std::string_view kStillFade = "still fade";
constexpr std::string_view kHistoryWatch = "history watch";

// The name that heads the pilot's own lines: the viewer's in viewer mode.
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

}  // namespace

void Panel_DialogNovel::Describe(Binder<Panel_DialogNovel>& b) {
    b.OPTIONAL(_texBG).OPTIONAL(_typewriter).FIELD(_lblTalk).FIELD(_lblSpeakerName).FIELD(_goSpeakerWrapper);
    b.FIELD(_lblBGname).FIELD(_lblBGDesc).FIELD(_wrapperTable).FIELD(_widgetWrapper).FIELD(_goChoiceBg);
    b.FIELD(_goNickName).FIELD(_inputNickName).FIELD(_texStatic).FIELD(_playTween).FIELD(_goTouch);
    b.FIELD(_goBtnSkip).FIELD(_btnSkip).OPTIONAL(_goAutoLit).OPTIONAL(_goFastLit).OPTIONAL(_goHistoryLit);
    b.OPTIONAL(_skipTimeScale).FIELD(_tableHistory).FIELD(_scrollViewHistory).FIELD(_goHistory).FIELD(_goBtnHistory);
    b.METHOD(OnBtnPressed).METHOD(OnBtnNovelAuto).METHOD(OnBtnFast).METHOD(OnBtnSkip).METHOD(OnBtnHistory);
    b.METHOD(OnBtnNicknameOk).METHOD(NovelTalkFinish).METHOD(DialogPlayTweenFinish);
}

void Panel_DialogNovel::OnCreate() {
    Panel_Base::OnCreate();
    // The typewriter sits on the line's own label.
    if (!_typewriter) _typewriter = _lblTalk->GetObject()->Get<Typewriter>();
    for (const eType type : {eType::NovelTalk, eType::NovelTalkFinish, eType::NovelBgName, eType::NovelChocie,
                             eType::NovelStaticFadeInOut}) {
        Handler::RegListner(this, type);
    }
    EventManager::StartListening(this, &Panel_DialogNovel::HandlePakcetChangeNickName);
}

void Panel_DialogNovel::Start() {
    Panel_Base::Start();
    if (const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass()) {
        _texStatic->Art = story->pcRenderTexture[Scene_DialogNovel::kStillImageTexture];
    }
    _widgetWrapperheight = static_cast<int>(_widgetWrapper->Height());
    for (const Ref<Object>& plate : _goSpeakerWrapper) SetActive(plate, false);
    SetActive(_goChoiceBg, false);
    SetActive(_goNickName, false);
    SetActive(_goHistory, false);
    SetActive(_goTouch, false);
    SetActive(_playTween, false);
    _texStatic->SetEnabled(false);
    _lblBGname->GetObject()->SetActive(false);
    _lblBGDesc->GetObject()->SetActive(false);
    // Before the pilot has a name the story cannot be skipped.
    SetActive(_goBtnSkip, IsPilotNamed());
    ShowLit();
}

void Panel_DialogNovel::OnDestroy() {
    Handler::RemoveListner(this);
    EventManager::StopListening(this);
    if (_fast) Time::SetScale(RestingTimeScale());
    Panel_Base::OnDestroy();
}

void Panel_DialogNovel::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::NovelTalk: return OnTalk(static_cast<const Msg::NovelTalk&>(msg));
        case eType::NovelTalkFinish: return OnTalkFinish();
        case eType::NovelBgName: return OnBgName(static_cast<const Msg::NovelBgName&>(msg));
        case eType::NovelChocie: return OnChoice(static_cast<const Msg::NovelChocie&>(msg));
        case eType::NovelStaticFadeInOut: return OnStatic(static_cast<const Msg::NovelStaticFadeInOut&>(msg));
        default: return;
    }
}

void Panel_DialogNovel::OnTalk(const Msg::NovelTalk& talk) {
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
    if (talk.callBack) callbackDialogEnd = talk.callBack;
    SetActive(_goTouch, false);
}

void Panel_DialogNovel::NovelTalkFinish() {
    Handler::Broadcast(Msg::NovelTalkFinish{});
}

void Panel_DialogNovel::OnTalkFinish() {
    if (_typewriter->IsWriting()) _typewriter->Finish();
    SetActive(_goTouch, true);
    if (_fast || _bAuto) SchedulePress();
}

void Panel_DialogNovel::SchedulePress() {
    CancelCall(kPressCall);
    CallAfter(kPressCall, kPressDelay, [this] { Press(); });
}

void Panel_DialogNovel::DialogPlayTweenFinish() {
    const Callback<> finished = std::move(callbackDialogEnd);
    callbackDialogEnd = nullptr;
    finished();
}

void Panel_DialogNovel::AddHistory(const std::string& speaker, const std::string& talk) {
    const Ref<Object> row = AddShellTemplate(UIDilogNovelHistory::kTemplate, _tableHistory->GetObject());
    if (!row) return;
    if (const Ref<UIDilogNovelHistory> entry = row->Get<UIDilogNovelHistory>()) {
        entry->SetDialogNovelHistory(speaker, talk);
    }
    _tableHistory->Reposition();
}

void Panel_DialogNovel::OnBgName(const Msg::NovelBgName& caption) {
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
    _captionDone = caption.callback;
    StartRoutine(CoFadeCaption(), kCaptionFade);
}

Routine Panel_DialogNovel::CoFadeCaption() {
    float elapsed = 0;
    while (elapsed < kCaptionFadeSeconds) {
        co_await NextFrame();
        elapsed += Time::Delta();
        _lblBGDesc->SetAlpha(std::max(0.0f, 1 - elapsed / kCaptionFadeSeconds));
    }
    const Callback<> done = std::move(_captionDone);
    _captionDone = nullptr;
    done();
}

void Panel_DialogNovel::OnChoice(const Msg::NovelChocie& choice) {
    for (const Ref<Object>& row : _wrapperTable->GetObject()->Children()) row->DestroyNow();
    for (size_t i = 0; i < choice.name.size(); ++i) {
        const Ref<Object> row = AddShellTemplate(UINovelChoice::kTemplate, _wrapperTable->GetObject());
        if (!row) continue;
        row->SetName(std::string(UINovelChoice::kTemplate) + "_" + std::to_string(i));
        // The naming of the pilot is marked in the tables by a text of its own; the reader sees the caption.
        const std::string shown =
            choice.name[i] == StoryBuilder::kNamingChoice ? Localization::Get("story.naming") : choice.name[i];
        row->Get<UINovelChoice>()->SetChoiceName(
            shown, Bind([this, i, dest = choice.dest, done = choice.callback] { Choose(i, dest, done); }));
    }
    _wrapperTable->Reposition();
    const float rows = static_cast<float>(std::max<size_t>(choice.name.size(), 1));
    _widgetWrapper->SetSize({_widgetWrapper->Width(), _widgetWrapperheight + kChoiceRowHeight * (rows - 1)});
    SetActive(_goChoiceBg, true);
}

// The box goes before the choice's callback runs: a callback that offers a choice again must find it shown.
void Panel_DialogNovel::Choose(size_t index, std::vector<std::string> destinations, Callback<> callback) {
    SetActive(_goChoiceBg, false);
    const Ref<ConversationManager> conversation = Conversation();
    if (conversation && index < destinations.size()) {
        const int node = conversation->IndexOfKey(destinations[index]);
        if (node >= 0) conversation->cur_node = node;
    }
    callback();
}

int Panel_DialogNovel::ChoiceCount() const {
    return _goChoiceBg->IsActiveSelf() ? _wrapperTable->GetObject()->ChildCount() : 0;
}

void Panel_DialogNovel::OnStatic(const Msg::NovelStaticFadeInOut& still) {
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

Routine Panel_DialogNovel::CoFadeStatic(float seconds, bool in, Callback<> done) {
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

void Panel_DialogNovel::OnBtnPressed() {
    // The touch that closed the log does not also move the story on.
    if (_swallowPress) return;
    Press();
}

void Panel_DialogNovel::Press() {
    CancelCall(kPressCall);
    VNSceneManager::Button_Pressed();
}

void Panel_DialogNovel::OnBtnNovelAuto() {
    _bAuto = !_bAuto;
    ShowLit();
    if (_goTouch->IsActiveSelf()) Press();
}

void Panel_DialogNovel::OnBtnFast() {
    SetFast(!_fast);
    _btnSkip->SetInteractable(true);
    if (_fast && _goTouch->IsActiveSelf()) Press();
}

float Panel_DialogNovel::RestingTimeScale() const {
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    return dynamic_cast<const Scene_BattleDialogNovel*>(story.Get()) ? Hooks().BattleTimeScale() : 1.0f;
}

// Fast mode has a flag of its own: over a battle the time scale is the battle's, and must come back as it was.
void Panel_DialogNovel::SetFast(bool fast) {
    _fast = fast;
    Time::SetScale(fast ? _skipTimeScale : RestingTimeScale());
    ShowLit();
}

void Panel_DialogNovel::ShowLit() {
    SetActive(_goAutoLit, _bAuto);
    SetActive(_goFastLit, _fast);
    SetActive(_goHistoryLit, IsHistoryOpen());
}

void Panel_DialogNovel::OnBtnSkip() {
    if (!IsPilotNamed()) return;
    if (const Ref<ConversationManager> conversation = Conversation()) conversation->Finish_Conversation();
}

bool Panel_DialogNovel::IsHistoryOpen() const {
    return _goHistory && _goHistory->IsActiveSelf();
}

void Panel_DialogNovel::OnBtnHistory() {
    _goHistory->SetActive(!IsHistoryOpen());
    StopRoutine(kHistoryWatch);
    ShowLit();
    if (!IsHistoryOpen()) return;
    _tableHistory->Reposition();
    _scrollViewHistory->ResetPositionBottom();
    StartRoutine(CoWatchHistoryClose(), kHistoryWatch);
}

// A touch anywhere but on the backlog or its button closes it.
Routine Panel_DialogNovel::CoWatchHistoryClose() {
    // The touch that opened it is not one that closes it.
    while (Input::GetTouch()) co_await NextFrame();
    for (;;) {
        co_await NextFrame();
        if (!Input::GetTouch()) continue;
        const Ref<Object> touched = UICamera::Pressed() ? UICamera::Pressed() : UICamera::Selected();
        if (IsUnderOrIs(touched, _goHistory) || IsUnderOrIs(touched, _goBtnHistory)) continue;
        _goHistory->SetActive(false);
        ShowLit();
        _swallowPress = true;
        while (Input::GetTouch()) co_await NextFrame();
        co_await NextFrame();
        _swallowPress = false;
        co_return;
    }
}

void Panel_DialogNovel::OnNickNameInputShow() {
    SetActive(_goNickName, true);
    _waitingForName = true;
}

void Panel_DialogNovel::OnBtnNicknameOk() {
    if (_inputNickName->Value().empty()) return;
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_CHANGE_NICKNAME(Common::Store().AccessToken, Common::Store().WID, _inputNickName->Value());
}

void Panel_DialogNovel::HandlePakcetChangeNickName(W2C_CHANGE_NICKNAME& reply) {
    if (!_waitingForName) return;
    ShowWaitMessage(false, false);
    if (const int32_t error = reply.result->ErrorCode; error != 0) {
        const int text = NickNameErrorText(error, false);
        if (!text) return;
        KeyListener::Instance()->isPlaySequence = false;
        ShowMessage(Localization::Get(text), MessageType::OK, [] { KeyListener::Instance()->isPlaySequence = true; });
        return;
    }
    _waitingForName = false;
    SetActive(_goNickName, false);
    if (const Shared<UserInfo>& user = Common::Store().GetUserInfo()) user->IsChangeNickName = 1;
    // Only the naming's own node takes this press: a tap or an automatic press never passes the open input.
    if (const Ref<ConversationManager> conversation = Conversation()) {
        const Ref<Node> current = conversation->Get_Current_Node();
        if (const auto naming = dynamic_cast<PerformActionsNode*>(current.Get())) {
            naming->NameAccepted();
        } else {
            conversation->Button_Pressed();
        }
    }
    SetActive(_goBtnSkip, true);
    GameOption::SaveSetting();
}

void Panel_DialogNovel::SetBg(const std::string& textureName) {
    if (_texBG) _texBG->Art = StoryAssets::LoadPicture(BundleNames::Texture, textureName);
}

void UINovelChoice::Describe(Binder<UINovelChoice>& b) {
    b.FIELD(_lblChoice).METHOD(OnBtnChoiceSelect);
}

void UINovelChoice::SetChoiceName(const std::string& text, Callback<> select) {
    _lblChoice->SetPlainText(text);
    callBackSelect = std::move(select);
}

void UINovelChoice::OnBtnChoiceSelect() {
    const Callback<> select = callBackSelect;
    select();
}

void UIDilogNovelHistory::Describe(Binder<UIDilogNovelHistory>& b) {
    b.FIELD(_lblName).FIELD(_lbl);
}

void UIDilogNovelHistory::SetDialogNovelHistory(const std::string& speaker, const std::string& talk) {
    _lblName->SetPlainText(speaker);
    _lbl->SetPlainText(talk);
}

}  // namespace corvane
