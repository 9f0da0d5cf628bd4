#include "client/title/panel_tutorial_dialog_novel.h"

#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/story/node.h"
#include "client/story/novel_panel_parts.h"
#include "client/story/panel_dialog_novel.h"
#include "client/story/scene_dialog_novel.h"
#include "client/story/setting_tutorial.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(Panel_TutorialDialogNovel);

namespace {

using namespace CVEventSystem;
using namespace NovelPanelParts;
constexpr std::string_view kDebounce = "debounce";

}  // namespace

void Panel_TutorialDialogNovel::Describe(Binder<Panel_TutorialDialogNovel>& b) {
    b.OPTIONAL(_texBG).OPTIONAL(_typewriter).FIELD(_lblTalk).FIELD(_lblSpeakerName).FIELD(_goSpeakerWrapper);
    b.OPTIONAL(_goBot).FIELD(_lblBGname).FIELD(_lblBGDesc).FIELD(_wrapperTable).FIELD(_widgetWrapper);
    b.FIELD(_goChoiceBg).FIELD(_texStatic).FIELD(_playTween).FIELD(_goTouch).OPTIONAL(_goBtnSkip).FIELD(_btnSkip);
    b.OPTIONAL(_goAutoLit).OPTIONAL(_goFastLit).OPTIONAL(_skipTimeScale).FIELD(_tableHistory);
    b.FIELD(_scrollViewHistory).FIELD(_goHistory).FIELD(_goBtnHistory);
    b.METHOD(OnBtnPressed).METHOD(OnBtnNovelAuto).METHOD(OnBtnSkip).METHOD(OnBtnHistory).METHOD(NovelTalkFinish);
}

// The panel's own start: the base's would open it as a popup of the screen below.
void Panel_TutorialDialogNovel::Start() {
    ShowNothingYet(*this);
    _typewriter->CharactersPerSecond = static_cast<float>(SettingTutorial::Instance()->DialogCharPerSecond);
    ShowLit();
}

void Panel_TutorialDialogNovel::OnTalk(const Msg::NovelTalk& talk) {
    ShowTalk(*this, talk);
    // A line that names a control lights the guide's ring on it as it is shown.
    if (const Callback<> action = talk.callBack) action();
    SetActive(_goTouch, false);
}

void Panel_TutorialDialogNovel::OnChoice(const Msg::NovelChocie& choice) {
    ShowChoices(*this, choice.name, [&](size_t i) { return Bind([this, i, choice] { Choose(i, choice); }); });
}

// The box goes before the choice's callback runs: a callback that offers a choice again must find it shown.
void Panel_TutorialDialogNovel::Choose(size_t index, const Msg::NovelChocie& choice) {
    SetActive(_goChoiceBg, false);
    GoToChoice(choice.dest, index);
    if (index < choice.dest.size() && index < choice.endAction.size()) {
        TutorialManager::Instance()->SetDialogEndAction(static_cast<DIALOG_END_ACTION>(choice.endAction[index]));
        // A choice that goes nowhere ends the conversation at once, and its end action decides what follows.
        if (choice.dest[index].empty()) {
            if (const Ref<ConversationManager> conversation = Conversation()) conversation->Finish_Conversation();
            return;
        }
    }
    const Callback<> done = choice.callback;
    done();
}

// An automatic or fast press that falls inside the debounce is made as soon as it ends, so that a short line never
// stops the dialogue.
void Panel_TutorialDialogNovel::Press() {
    if (_bBtnDelay) {
        if (_bAuto || IsFast()) _pressAfterDelay = true;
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
    if (_bAuto || IsFast()) Press();
}

// Outside fast mode the game runs at the battle's own speed under a battle, else at 1.
float Panel_TutorialDialogNovel::RestingTimeScale() const {
    return Hooks().BattleTimeScale ? Hooks().BattleTimeScale() : 1.0f;
}

}  // namespace corvane
