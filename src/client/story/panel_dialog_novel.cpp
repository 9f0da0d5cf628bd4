/*
 * Connects the story screen's widgets with the running conversation. A line arrives in OnTalk,
 * which keeps its callback until DialogPlayTweenFinish runs it; a choice becomes rows whose press
 * ends in Choose. Naming the pilot takes three steps: OnNickNameInputShow opens the input and sets
 * _waitingForName, OnBtnNicknameOk sends the name, and the reply handler closes the input and
 * moves the story on. _swallowPress blocks taps for a short while after a touch has closed the
 * log.
 */
#include "client/story/panel_dialog_novel.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/panel_nickname.h"
#include "client/rules/common.h"
#include "client/story/novel_panel_parts.h"
#include "client/story/scene_dialog_novel.h"
#include "client/story/story_builder.h"
#include "client/story/text_nodes.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/account_records.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_DialogNovel);
REGISTER_COMPONENT(UINovelChoice);
REGISTER_COMPONENT(UIDilogNovelHistory);

namespace {

using namespace CVEventSystem;
using namespace NovelPanelParts;
constexpr std::string_view kSwallowTouch = "swallow touch";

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

// The listener registered here holds this panel, so OnDestroy has to remove it before the panel
// goes.
void Panel_DialogNovel::OnCreate() {
    NovelPanel::OnCreate();
    EventManager::StartListening(this, &Panel_DialogNovel::HandlePakcetChangeNickName);
}

void Panel_DialogNovel::Start() {
    Panel_Base::Start();
    // Hides the widgets that both story panels share. The name input and the Skip button belong to
    // this panel and are set separately below.
    ShowNothingYet(*this);
    SetActive(_goNickName, false);
    // Before the pilot has a name the story cannot be skipped.
    SetActive(_goBtnSkip, IsPilotNamed());
    ShowLit();
}

void Panel_DialogNovel::OnDestroy() {
    EventManager::StopListening(this);
    NovelPanel::OnDestroy();
}

void Panel_DialogNovel::OnTalk(const Msg::NovelTalk& talk) {
    ShowTalk(*this, talk);
    // A line without a callback leaves the one already waiting in place.
    if (talk.callBack) callbackDialogEnd = talk.callBack;
    SetActive(_goTouch, false);
}

void Panel_DialogNovel::DialogPlayTweenFinish() {
    // The callback is taken out and the field cleared before the call. If it shows the next line
    // at once, OnTalk can store a new callback that is not wiped afterwards.
    const Callback<> finished = std::move(callbackDialogEnd);
    callbackDialogEnd = nullptr;
    finished();
}

void Panel_DialogNovel::OnChoice(const Msg::NovelChocie& choice) {
    // The naming of the pilot is marked in the tables by a text of its own; the reader sees the caption.
    std::vector<std::string> shown;
    for (const std::string& name : choice.name) {
        shown.push_back(name == StoryBuilder::kNamingChoice ? Localization::Get("story.naming") : name);
    }
    // ShowChoices calls this outer lambda before it returns, so it may borrow `choice` by
    // reference. The inner one runs at a later press, when the message may be gone, and so keeps
    // copies. Row i matches destination i: pressing the second row calls Choose with 1, whatever
    // caption it shows.
    ShowChoices(*this, shown, [&](size_t i) {
        return Bind([this, i, dest = choice.dest, done = choice.callback] { Choose(i, dest, done); });
    });
}

// The box goes before the choice's callback runs: a callback that offers a choice again must find it shown.
void Panel_DialogNovel::Choose(size_t index, std::vector<std::string> destinations, Callback<> callback) {
    SetActive(_goChoiceBg, false);
    GoToChoice(destinations, index);
    callback();
}

void Panel_DialogNovel::OnBtnPressed() {
    // The touch that closed the log does not also move the story on.
    if (_swallowPress) return;
    Press();
}

void Panel_DialogNovel::Press() {
    // Drops a press still pending under this name, so that a tap is not followed by a second press
    // meant for the same line.
    CancelCall(kPressCall);
    VNSceneManager::Button_Pressed();
}

float Panel_DialogNovel::RestingTimeScale() const {
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    // The cast of a null scene gives null too, so without a scene the scale is 1, as in a story
    // outside battle.
    return dynamic_cast<const Scene_BattleDialogNovel*>(story.Get()) ? Hooks().BattleTimeScale() : 1.0f;
}

void Panel_DialogNovel::ShowLit() {
    NovelPanel::ShowLit();
    SetActive(_goHistoryLit, IsHistoryOpen());
}

void Panel_DialogNovel::OnBtnSkip() {
    // Start also hides the button for an unnamed pilot; this check holds however the method is
    // reached.
    if (!IsPilotNamed()) return;
    if (const Ref<ConversationManager> conversation = Conversation()) conversation->Finish_Conversation();
}

void Panel_DialogNovel::OnHistoryClosedByTouch() {
    // Set before the routine starts, so a press raised by the same touch already finds it.
    _swallowPress = true;
    StartRoutine(CoSwallowTouch(), kSwallowTouch);
}

Routine Panel_DialogNovel::CoSwallowTouch() {
    while (Input::GetTouch()) co_await NextFrame();
    // One frame more after the release: a press raised by that release still finds the flag set,
    // whichever of the two is handled first in that frame.
    co_await NextFrame();
    _swallowPress = false;
}

void Panel_DialogNovel::OnNickNameInputShow() {
    SetActive(_goNickName, true);
    // Lets the reply handler act. Without it, a change of name reply is ignored here.
    _waitingForName = true;
}

void Panel_DialogNovel::OnBtnNicknameOk() {
    // An empty name is not sent, and the input stays open. After a sent one, the wait message
    // stays up until the reply handler takes it down.
    if (_inputNickName->Value().empty()) return;
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_CHANGE_NICKNAME(Common::Store().AccessToken, Common::Store().WID, _inputNickName->Value());
}

void Panel_DialogNovel::HandlePakcetChangeNickName(W2C_CHANGE_NICKNAME& reply) {
    if (!_waitingForName) return;
    ShowWaitMessage(false, false);
    // A refusal leaves _waitingForName set and the input open, so the pilot can try another name
    // and its reply is handled as well.
    if (ShowFirstNameRefusal(*this, reply.result->ErrorCode)) return;
    _waitingForName = false;
    SetActive(_goNickName, false);
    if (const Shared<UserInfo>& user = Common::Store().GetUserInfo()) user->IsChangeNickName = 1;
    // Only the naming's own node takes this press: a tap or an automatic press never passes the open input.
    if (const Ref<ConversationManager> conversation = Conversation()) {
        // This reference keeps the node alive while the raw pointer below is used, even if
        // accepting the name moves the conversation to another node.
        const Ref<Node> current = conversation->Get_Current_Node();
        if (const auto naming = dynamic_cast<PerformActionsNode*>(current.Get())) {
            naming->NameAccepted();
        } else {
            conversation->Button_Pressed();
        }
    }
    // Start left the button hidden while the pilot had no name, so it has to be turned on here.
    SetActive(_goBtnSkip, true);
    GameOption::SaveSetting();
}

void UINovelChoice::Describe(Binder<UINovelChoice>& b) {
    b.FIELD(_lblChoice).METHOD(OnBtnChoiceSelect);
}

void UINovelChoice::SetChoiceName(const std::string& text, Callback<> select) {
    _lblChoice->SetPlainText(text);
    callBackSelect = std::move(select);
}

void UINovelChoice::OnBtnChoiceSelect() {
    // Works on a copy, because the press may lead to a new choice, and ShowChoices then destroys
    // the old rows at once, this one and its field included.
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
