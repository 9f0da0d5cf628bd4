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
#include "client/story/novel_panel_parts.h"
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
using namespace NovelPanelParts;
constexpr std::string_view kPressCall = "press";
constexpr std::string_view kCaptionFade = "caption fade";
constexpr std::string_view kHistoryWatch = "history watch";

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
    Listen(this);
    EventManager::StartListening(this, &Panel_DialogNovel::HandlePakcetChangeNickName);
}

void Panel_DialogNovel::Start() {
    Panel_Base::Start();
    ShowNothingYet(*this);
    SetActive(_goNickName, false);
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
    Dispatch(*this, msg);
}

void Panel_DialogNovel::OnTalk(const Msg::NovelTalk& talk) {
    ShowTalk(*this, talk);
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
    StartRoutine(FadeCaption(_lblBGDesc, kCaptionFadeSeconds, caption.callback), kCaptionFade);
}

void Panel_DialogNovel::OnChoice(const Msg::NovelChocie& choice) {
    // The naming of the pilot is marked in the tables by a text of its own; the reader sees the caption.
    std::vector<std::string> shown;
    for (const std::string& name : choice.name) {
        shown.push_back(name == StoryBuilder::kNamingChoice ? Localization::Get("story.naming") : name);
    }
    ShowChoices(*this, shown, [&](size_t i) {
        return Bind([this, i, dest = choice.dest, done = choice.callback] { Choose(i, dest, done); });
    });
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
    return NovelPanelParts::ChoiceCount(*this);
}

void Panel_DialogNovel::OnStatic(const Msg::NovelStaticFadeInOut& still) {
    ShowStill(*this, still);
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
    if (ShowFirstNameRefusal(*this, reply.result->ErrorCode)) return;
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
