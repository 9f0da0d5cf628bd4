// The tutorial's dialogue panel over a conversation of plain steps: a press counts once per debounce of real time,
// an automatic press that falls inside the debounce is made when it ends, a line's action runs as it is shown, the
// choice box grows with its choices and goes before its choice is answered, and a choice that goes nowhere with an
// end action ends the conversation at once. A place's caption hands back to its node.
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/served_account.h"
#include "client/story/node.h"
#include "client/story/panel_dialog_novel.h"
#include "client/story/setting_tutorial.h"
#include "client/title/panel_tutorial_dialog_novel.h"
#include "client/title/scene_tutorial.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

using namespace CVEventSystem;

// A step that notes its run and finishes on the next press.
class PlainStep : public Node {
public:
    void Run_Node() override { ++(*runs); }
    void Button_Pressed() override { Finish_Node(); }
    int* runs = nullptr;
};

class TutorialDialog : public ServedAccount {
protected:
    TutorialDialog() {
        UIRoot::Create();
        for (int i = 0; i < 6; ++i) Object::Create("step", holder)->Add<PlainStep>()->runs = &runs;
        runner->destroy_when_finished = true;
        runner->callbackFinish = Unowned([this] { ++ends; });
        panel = Hooks().AddTemplate(Panel_TutorialDialogNovel::kTemplate, nullptr)->Get<Panel_TutorialDialogNovel>();
        EngineTest::Step();
        runner->Start_Conversation();
    }
    // A line is written out and the panel hears of its end, as the typewriter tells it.
    static void LineDone() { Handler::Broadcast(Msg::NovelTalkFinish{}); }

    Ref<Object> holder = Object::Create("Conversation");
    Ref<ConversationManager> runner = holder->Add<ConversationManager>();
    Ref<Panel_TutorialDialogNovel> panel;
    int runs = 0;
    int ends = 0;
};

TEST_F(TutorialDialog, TwoPressesWithinTheDebounceCountOnce) {
    const float debounce = SettingTutorial::Instance()->DialogTouchSpeed;
    ASSERT_EQ(runs, 1);
    panel->OnBtnPressed();
    panel->OnBtnPressed();
    EXPECT_EQ(runs, 2);
    RunFor(debounce * 0.5f);
    panel->OnBtnPressed();
    EXPECT_EQ(runs, 2) << "still within the debounce";
    RunFor(debounce * 0.6f);
    panel->OnBtnPressed();
    EXPECT_EQ(runs, 3);
}

TEST_F(TutorialDialog, AnAutomaticPressInsideTheDebounceIsMadeWhenItEnds) {
    const float debounce = SettingTutorial::Instance()->DialogTouchSpeed;
    panel->OnBtnPressed();  // a tap, which starts the debounce
    ASSERT_EQ(runs, 2);
    panel->OnBtnNovelAuto();
    LineDone();  // a short line: its automatic press comes half a second later, inside the debounce
    RunFor(Panel_TutorialDialogNovel::kPressDelay + 0.1f);
    EXPECT_EQ(runs, 2);
    RunFor(debounce - Panel_TutorialDialogNovel::kPressDelay);
    EXPECT_EQ(runs, 3) << "the press is not lost";

    // Auto turned on while a line is complete presses at once, the debounce allowing.
    panel->OnBtnNovelAuto();
    RunFor(debounce + 0.1f);
    LineDone();
    panel->OnBtnNovelAuto();
    EXPECT_EQ(runs, 4);
}

TEST_F(TutorialDialog, ALinesActionRunsAsItIsShownAndItsSpeakerIsLogged) {
    int lit = 0;
    Handler::Broadcast(Msg::NovelTalk{.talk = "Tap the [b]bar[/b].",
                                      .speakerName = "Wren",
                                      .position = Actor_Positions::RIGHT,
                                      .callBack = Unowned([&] { ++lit; })});
    EXPECT_EQ(lit, 1);
    EXPECT_TRUE(panel->_goSpeakerWrapper.at(1)->IsActiveSelf());
    EXPECT_FALSE(panel->_goSpeakerWrapper.at(0)->IsActiveSelf());
    EXPECT_EQ(panel->_lblTalk->Text(), "Tap the [b]bar[/b].") << "shown as written, not read as markup";
    EXPECT_EQ(panel->_tableHistory->GetObject()->ChildCount(), 1);
    EXPECT_FALSE(panel->_goTouch->IsActiveSelf());
}

TEST_F(TutorialDialog, ChoicesGrowTheBoxAndOneThatGoesNowhereEndsTheDialogueWithItsAction) {
    int answered = 0;
    const auto offer = [&](std::vector<std::string> names, std::vector<std::string> dest, std::vector<int32_t> ends) {
        Handler::Broadcast(Msg::NovelChocie{
            .name = std::move(names), .dest = std::move(dest), .endAction = std::move(ends), .callback = Unowned([&] {
                                                                                                 ++answered;
                                                                                             })});
        EngineTest::Step();
    };
    offer({"One"}, {"x"}, {});
    const float one = panel->_widgetWrapper->Height();
    offer({"One", "Two", "Three"}, {"x", "y", ""}, {0, 0, 1});
    EXPECT_FLOAT_EQ(panel->_widgetWrapper->Height() - one, 200);
    EXPECT_EQ(panel->ChoiceCount(), 3);

    // The first goes to a row that names no node: the box is gone before the answer, which may offer it again.
    const Ref<Object> first = panel->_wrapperTable->GetObject()->Child(0);
    first->Get<UINovelChoice>()->OnBtnChoiceSelect();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(panel->_goChoiceBg->IsActiveSelf());
    EXPECT_EQ(ends, 0);

    offer({"One", "Two", "Three"}, {"x", "y", ""}, {0, 0, 1});
    panel->_wrapperTable->GetObject()->Child(2)->Get<UINovelChoice>()->OnBtnChoiceSelect();
    EXPECT_EQ(ends, 1) << "the skip ends the dialogue at once";
    EXPECT_EQ(answered, 1);
}

// A caption hands back to its node: at once without a description, else once the description has faded.
TEST_F(TutorialDialog, APlacesCaptionHandsBackAtOnceWithoutADescriptionAndAfterItsFadeWithOne) {
    int handed = 0;
    Handler::Broadcast(Msg::NovelBgName{.bgName = "Dock 4", .bgDesc = "", .callback = Unowned([&] { ++handed; })});
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(panel->_lblBGname->GetObject()->IsActiveSelf());
    EXPECT_FALSE(panel->_lblBGDesc->GetObject()->IsActiveSelf());

    Handler::Broadcast(
        Msg::NovelBgName{.bgName = "Dock 4", .bgDesc = "Night shift", .callback = Unowned([&] { ++handed; })});
    EXPECT_EQ(handed, 1);
    RunFor(Panel_TutorialDialogNovel::kCaptionFadeSeconds + 0.1f);
    EXPECT_EQ(handed, 2);
}

TEST(TutorialTalk, OnlyTheGuideActionLightsARing) {
    EXPECT_FALSE(Scene_Tutorial::GetTalkAction(0, 2));
    EXPECT_FALSE(Scene_Tutorial::GetTalkAction(2, 2));
    ASSERT_TRUE(Scene_Tutorial::GetTalkAction(1, 2));
}

}  // namespace
}  // namespace corvane
