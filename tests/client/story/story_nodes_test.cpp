// Every kind of story node on a small stage, the story scene with no cutscene of its own (the one told over a battle,
// whose owner is called back when its own empty conversation ends), at the normal time scale and at twice it: what
// each does, and when it lets the story go on.
#include "client/app/game_manager.h"
#include "client/served_account.h"
#include "client/story/actor_manager.h"
#include "client/story/actor_nodes.h"
#include "client/story/background_nodes.h"
#include "client/story/effect_nodes.h"
#include "client/story/panel_dialog_novel.h"
#include "client/story/scene_dialog_novel.h"
#include "client/story/text_nodes.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/window_bounds.h"
#include "platform/base/format.h"
#include "platform/engine/core/scenes.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Loads the story scene told over a battle and hangs an empty conversation under it, which each
// test fills with nodes and plays. A test adds nodes as children of the runner, collects and
// starts them, and then either measures the game time until the finish callback sets the shared
// flag or steps through the panel by hand. The test parameter is the time scale, so durations are
// compared in game seconds and hold at both speeds. What a node did is read from the scene, its
// panel and the actor manager.
class Stage : public ServedAccount, public testing::WithParamInterface<float> {
protected:
    // The cutscene index and the owner are set before the scene loads, so that it comes up with no
    // cutscene and nobody to call back. The time scale is set last, which lets the loading frames
    // pass before the parameter applies.
    Stage() {
        GameManager::Instance()->CutsceneIndex = "none";
        Scene_BattleDialogNovel::Own(nullptr);
        Scenes::Load(Scene_BattleDialogNovel::kScene);
        Step(2);
        story = Scene_DialogNovel::GetClass();
        runner = Object::Create("Test conversation", story->GetObject())->Add<ConversationManager>();
        runner->destroy_when_finished = true;
        Step(3);
        Time::SetScale(GetParam());
    }
    // The scale is global and would carry over into the next test. Restoring it here also covers a
    // test that stops at a failed ASSERT or changes the scale itself.
    ~Stage() override { Time::SetScale(1); }

    // Each node gets an object of its own under the runner, where collecting finds it, and nodes
    // play in the order they were added. The key is the name by which a choice reaches its node.
    // Destroying a node's object takes it out of the next run.
    template <class T>
    Ref<T> Add(const std::string& key = "row") {
        const Ref<T> node = Object::Create("node", runner->GetObject())->Add<T>();
        node->key = key;
        return node;
    }
    // Starts the list; the seconds of game time until the conversation has ended, or -1 after `limit`.
    float RunUntilEnd(float limit = 10) {
        // Clears the end of an earlier run, which would otherwise make this one return 0 at once.
        ended = false;
        // An owner is called back once: each run has its own callback.
        runner->callbackFinish = Unowned([this] { ended = true; });
        // Collecting comes before starting, so that nodes added or destroyed since the last run
        // are taken into account.
        runner->CollectNodes();
        runner->Start_Conversation();
        // The flag is read before the first frame, so a list that finishes inside
        // Start_Conversation returns exactly 0. With a limit of 0 the loop plays a single frame
        // and gives up, which tests use to start a list and then work the panel themselves.
        for (float waited = 0; waited <= limit; waited += Time::Delta()) {
            if (ended) return waited;
            Step();
        }
        return -1;
    }
    // Game time is the test's frames times the scale.
    static float Frames(float seconds) { return seconds * GetParam(); }
    // Plays the given game time: at twice the scale, RunGame(1) runs half a second of frames.
    // Frames converts the other way.
    static void RunGame(float seconds) { RunFor(seconds / GetParam()); }

    Ref<Scene_DialogNovel> story;
    Ref<ConversationManager> runner;
    bool ended = false;
};

TEST_P(Stage, EntrancesHoldTheStoryAsLongAsTheirKind) {
    struct Case {
        APPEAR_EFFECT effect;
        bool nowFinish;
        float seconds;
    };
    // For a slide the seconds are an upper bound, for the other entrances the expected time. The
    // last row is the same slide as the first, but with nowFinish the story does not wait for it.
    const Case cases[] = {{APPEAR_EFFECT::POPINFROMLEFT, false, 2},
                          {APPEAR_EFFECT::FADEIN, false, 1.2f},
                          {APPEAR_EFFECT::POPUP, false, 0},
                          {APPEAR_EFFECT::POPINFROMLEFT, true, 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const Ref<EnterActorNode> enter = Add<EnterActorNode>("row" + std::to_string(n));
        // A new name for each case, because the actors of earlier cases are not removed and the
        // lookup below must find this one.
        enter->actor_name = "Wren" + std::to_string(n++);
        enter->actor_prefab_name = "Portrait_TU_Leader_N";
        enter->startPosition = c.effect;
        enter->nowFinish = c.nowFinish;
        const float took = RunUntilEnd();
        // A slide slows as it nears its place and lands within its time.
        if (c.effect == APPEAR_EFFECT::POPINFROMLEFT && !c.nowFinish) {
            EXPECT_GT(took, 0.5f);
            EXPECT_LE(took, c.seconds + 0.05f);
        } else {
            EXPECT_NEAR(took, c.seconds, 0.15f);
        }
        const Ref<Actor> actor = ActorManager::Get_Actor(enter->actor_name);
        ASSERT_TRUE(actor);
        // With nowFinish the story ends before the slide has had time to finish, so the actor's
        // place is checked only where the story waited.
        if (!c.nowFinish) {
            EXPECT_EQ(actor->GetObject()->LocalPosition().x, story->_leftActorPos.x);
        }
        // Without this the next run would collect this entrance again and measure both.
        enter->GetObject()->DestroyNow();
        ended = false;
    }
}

TEST_P(Stage, ExitsRemoveAtOnceOrAfterTheirFade) {
    for (const OFF_EFFECT effect : {OFF_EFFECT::DISAPPEAR, OFF_EFFECT::FADEOUT}) {
        // Created anew in each round, since the exit before it took the actor off the scene.
        const Ref<Actor> actor =
            ActorManager::Instantiate_Actor("Rook", "Portrait_Rook_N", Actor_Positions::RIGHT, nullptr);
        actor->Place_At_Position(Actor_Positions::RIGHT);
        const Ref<ExitActorNode> exit = Add<ExitActorNode>();
        // The exit is told only the place, not the name, so the actor has to stand there first.
        exit->exitPosition = Actor_Positions::RIGHT;
        exit->exitEffect = effect;
        exit->nowFinish = false;
        const float took = RunUntilEnd();
        EXPECT_NEAR(took, effect == OFF_EFFECT::DISAPPEAR ? 0 : 1.05f, 0.12f);
        EXPECT_FALSE(ActorManager::Is_Actor_On_Scene("Rook"));
        exit->GetObject()->DestroyNow();
        ended = false;
    }
}

TEST_P(Stage, TheSpeakerIsLitAndRaisedTheOthersDimmedTheCentreLowest) {
    const Ref<Actor> left = ActorManager::Instantiate_Actor("Wren", "Portrait_TU_Leader_N", Actor_Positions::LEFT, {});
    const Ref<Actor> centre = ActorManager::Instantiate_Actor("Rook", "Portrait_Rook_N", Actor_Positions::CENTER, {});
    for (const auto& [who, place, light] : {std::tuple{"Wren", Actor_Positions::LEFT, SCG_ACTIVATION::ACTIVATION},
                                            std::tuple{"Rook", Actor_Positions::CENTER, SCG_ACTIVATION::NONE}}) {
        const Ref<ActivationActorNode> node = Add<ActivationActorNode>();
        node->actor = who;
        node->actor_pos = place;
        node->activation = light;
    }
    // Neither node holds the story, so the list ends before a frame has passed. The second of game
    // time that follows gives the colours time to reach their final values.
    EXPECT_EQ(RunUntilEnd(), 0);
    RunGame(1);
    EXPECT_EQ(left->_texModel->Depth(), ActivationActorNode::kLitDepth);
    EXPECT_EQ(centre->_texModel->Depth(), ActivationActorNode::kDimCentreDepth);
    EXPECT_EQ(centre->ModelColor(), Actor::kGrey);
    EXPECT_EQ(left->ModelColor(), Actor::kWhite);
}

TEST_P(Stage, ACaptionAlwaysUncoversTheStageAndAFadeOutCoversItUntilThen) {
    // The steps are tied to frames, so the fade takes longer in game time at the higher scale: 100
    // / 60 is about 1.67 seconds at scale 1 and 3.33 at scale 2.
    Add<CamEffectNode>()->ScreenEffect = SCREEN_EFFECT::FADE_OUT;
    // 100 steps, each at least a frame.
    EXPECT_NEAR(RunUntilEnd(), Frames(100 / 60.0f), 0.1f);
    EXPECT_TRUE(story->GetFG()->GetObject()->IsActive());
    EXPECT_EQ(story->GetFG()->Alpha(), 1);
    // The fade is the last node collected. Left in place, it would cover the stage again in the
    // next run.
    runner->all_nodes.back()->GetObject()->DestroyNow();
    ended = false;

    const Ref<BgNameNode> caption = Add<BgNameNode>();
    caption->bgName = "Crane Row";
    // Without a description the caption finishes at once, and the stage is uncovered all the same.
    EXPECT_EQ(RunUntilEnd(), 0);
    EXPECT_EQ(story->GetFG()->Alpha(), 0);
    ended = false;
    // The same node is run again, and the description alone now makes it hold the story for the
    // length of the caption's fade.
    caption->bgDesc = "In the fog the cranes creak";
    EXPECT_NEAR(RunUntilEnd(), Panel_DialogNovel::kCaptionFadeSeconds, 0.1f);
}

TEST_P(Stage, BackgroundsChangeAtOnceAndTheStillImageFollowsItsEffect) {
    const Ref<SetBackground> background = Add<SetBackground>();
    background->SetBGName("NovelBG_Lighthouse");
    const Ref<StaticImageNode> still = Add<StaticImageNode>();
    still->SetTexName("Still_OldKeeper");
    still->appear_effect = APPEAR_EFFECT::POPUP;
    // Both nodes run in one list, and a result of 0 shows that neither holds it for even a frame.
    EXPECT_EQ(RunUntilEnd(), 0);
    EXPECT_TRUE(story->GetBG()->GetObject()->IsActive());
    EXPECT_TRUE(story->GetBG()->Art);
    EXPECT_TRUE(story->StaticImageCamera->Find("Still_OldKeeper"));
    // A still image that pops up shows at once, at full strength.
    EXPECT_TRUE(story->DialogPanel()->_texStatic->IsEnabled());
    EXPECT_EQ(story->DialogPanel()->_texStatic->Alpha(), 1);
}

TEST_P(Stage, EffectTemplatesWaitTheirOwnTime) {
    struct Case {
        const char* what;
        // A function, so that the node is created only when its case comes up; nodes created with
        // the table would all play in one list.
        std::function<void()> add;
        float seconds;
    };
    const Case cases[] = {
        {"a wait", [this] { Add<TimeEffectNode>()->_endTime = 1.5f; }, 1.5f},
        {"a sound of a set length",
         [this] {
             const Ref<PlaySoundEffectNode> sound = Add<PlaySoundEffectNode>();
             sound->_SoundName = "reward";
             sound->_endTime = 2;
         },
         2},
        {"the music, left as it is", [this] { Add<SetMusicNode>(); }, 0},
        {"a fade that never fades in", [this] { Add<BackGroundFadeInEffectNode>(); }, 0},
        {"a shake", [this] { Add<ShakeEffectNode>(); }, 1},
        {"a wait for a flag that nothing sets", [this] { Add<WaitNode>()->waiting_for = Wait_Until::Bool_is_True; },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.add();
        // Four seconds is twice the longest wait in the table, so only the flag that is not set
        // runs into the limit and gives -1.
        const float took = RunUntilEnd(4);
        if (c.seconds < 0) {
            EXPECT_EQ(took, -1);
        } else {
            EXPECT_NEAR(took, c.seconds, 0.1f);
        }
        // The flag case leaves the conversation standing on its node, so the runner is reset
        // before that node is destroyed.
        runner->Reset_Conversation();
        runner->all_nodes.back()->GetObject()->DestroyNow();
        ended = false;
    }
}

TEST_P(Stage, ALineTypesInGameTimeAndATapCompletesItBeforeTheNextMovesOn) {
    Reply<W2C_LOGIN>(R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"[b]{1}&n"},"ServerTime":1})");
    const Ref<DialogueNode> line = Add<DialogueNode>();
    // In the script's line {0} becomes the nickname and &n a line break. The nickname from the
    // login carries the same kinds of marks, and they must not be read a second time once it is
    // filled in.
    line->text = "Well done, Commander {0}.&nOn we go.";
    line->speaker_title = "Wren";
    runner->callbackFinish = Unowned([this] { ended = true; });
    runner->CollectNodes();
    runner->Start_Conversation();
    // No frame has passed yet and the label already holds the full line; the typewriter governs
    // only how much of it shows.
    const Ref<Panel_DialogNovel> panel = story->DialogPanel();
    // The pilot's name shows as it was typed, brackets, braces and all.
    EXPECT_EQ(panel->_lblTalk->Text(), "Well done, Commander [b]{1}&n.\nOn we go.");
    RunGame(0.2f);
    EXPECT_TRUE(panel->_typewriter->IsWriting());
    // The first press only completes the writing and brings up the touch sign. The second one
    // moves on, and as this is the last line, it ends the conversation within the call.
    runner->Button_Pressed();
    EXPECT_FALSE(panel->_typewriter->IsWriting());
    EXPECT_TRUE(panel->_goTouch->IsActiveSelf());
    EXPECT_FALSE(ended);
    runner->Button_Pressed();
    EXPECT_TRUE(ended);
}

TEST_P(Stage, AutoOnAFinishedLinePressesAtOnceAndEveryLaterLineHalfASecondAfterItIsWritten) {
    Add<DialogueNode>("one")->text = "One.";
    Add<DialogueNode>("two")->text = "Two.";
    runner->callbackFinish = Unowned([this] { ended = true; });
    runner->CollectNodes();
    runner->Start_Conversation();
    const Ref<Panel_DialogNovel> panel = story->DialogPanel();
    RunGame(1);
    ASSERT_TRUE(panel->_goTouch->IsActiveSelf());
    panel->OnBtnNovelAuto();
    // The index counts from 0, so 1 is the second line, reached inside the button call without a
    // frame in between.
    EXPECT_EQ(runner->cur_node, 1);
    EXPECT_TRUE(panel->_goAutoLit->IsActiveSelf());
    // "Two." is written in about a tenth of a second; the press follows half a second later.
    RunGame(0.4f);
    // 0.4 seconds falls short of the 0.1 + 0.5 = 0.6 needed, and the 0.8 reached after the next
    // run is past it.
    EXPECT_FALSE(ended);
    RunGame(0.4f);
    EXPECT_TRUE(ended);
}

TEST_P(Stage, FastModeRunsTheGameFasterUntilItIsTurnedOff) {
    Add<DialogueNode>()->text = "A long line, written out letter by letter while the reader waits for it to end.";
    // Starts the line and plays one frame, so the text is still being written when the button is
    // pressed.
    RunUntilEnd(0);
    const Ref<Panel_DialogNovel> panel = story->DialogPanel();
    panel->OnBtnFast();
    // The fast scale replaces the current one instead of multiplying it, so the result is the same
    // for both parameters.
    EXPECT_EQ(Time::Scale(), panel->_skipTimeScale);
    EXPECT_TRUE(panel->_goFastLit->IsActiveSelf());
    panel->OnBtnFast();
    // Over a battle the battle's own speed comes back.
    EXPECT_EQ(Time::Scale(), Hooks().BattleTimeScale());
    EXPECT_FALSE(panel->_goFastLit->IsActiveSelf());
}

TEST_P(Stage, AChoiceOfThreeMakesItsBoxTallerAndTheChosenWayIsTaken) {
    const Ref<NovelChoiceNode> choice = Add<NovelChoiceNode>();
    // Names and destinations belong together by index, and a destination is the key of the node to
    // go on with.
    choice->choiceName = {"North", "East", "South"};
    choice->choiceDest = {"north", "east", "south"};
    for (const char* way : {"north", "east", "south"}) Add<DialogueNode>(way)->text = way;
    RunUntilEnd(0);
    const Ref<Panel_DialogNovel> panel = story->DialogPanel();
    EXPECT_EQ(panel->ChoiceCount(), 3);
    // Three choices add two row heights to the box's base height, not three.
    EXPECT_EQ(panel->_widgetWrapper->Height(), panel->_widgetWrapperheight + 2 * Panel_DialogNovel::kChoiceRowHeight);
    const Refs<UINovelChoice> rows = panel->_wrapperTable->GetObject()->GetAllInChildren<UINovelChoice>();
    ASSERT_EQ(rows.size(), 3u);
    // Index 1 is East. The story goes past the "north" line and shows "east" within the same call.
    rows[1]->OnBtnChoiceSelect();
    EXPECT_FALSE(panel->_goChoiceBg->IsActiveSelf());
    EXPECT_EQ(panel->_lblTalk->Text(), "east");
}

// The buttons keep to the screen's top right corner at every window shape, the skip button shown or not (it shows only
// once the pilot has a name): a hidden one leaves no gap at the edge.
TEST_P(Stage, TheButtonsKeepToTheTopRightCornerAtEveryShape) {
    const Ref<Panel_DialogNovel> panel = story->DialogPanel();
    const Ref<Object> log = panel->GetObject()->FindDescendant("btnLog");
    ASSERT_TRUE(log);
    for (const bool named : {false, true}) {
        panel->_goBtnSkip->SetActive(named);
        for (const auto& [width, height] : kWindowShapes) {
            Screen::SetSize(width, height);
            // The layout needs frames to follow the new size and the shown or hidden button before
            // positions are read.
            Step(2);
            const Rect rect = log->Get<Widget>()->ScreenRect();
            // Pixels per interface unit: a window 1920 pixels wide that shows 1280 units gives
            // 1.5, so a margin of 48 pixels counts as 32.
            const float unit = static_cast<float>(width) / UIRoot::Of(*log)->VisibleSize().x;
            EXPECT_NEAR((width - rect.max.x) / unit, 32, 1) << width << "x" << height << (named ? ", named" : "");
            // Screen y grows upwards, so the gap to the top edge is the height less the
            // rectangle's upper bound.
            EXPECT_NEAR((height - rect.max.y) / unit, 32, 1) << width << "x" << height << (named ? ", named" : "");
        }
    }
    // The window size outlasts the test, so later ones would otherwise start with the last shape
    // of the list.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The still image stands clear of the name plates below it and of the buttons above it at every window shape.
TEST_P(Stage, TheStillImageStandsClearOfTheNamePlatesAndTheButtons) {
    const Ref<Panel_DialogNovel> panel = story->DialogPanel();
    std::vector<Ref<Widget>> around;
    for (const char* name : {"namePlate1", "namePlate2", "namePlate3", "btnAuto", "btnFast", "btnLog", "btnSkip"}) {
        const Ref<Object> found = panel->GetObject()->FindDescendant(name);
        ASSERT_TRUE(found) << name;
        // An object without a widget of its own is measured by its child "plate", the part that is
        // drawn.
        const Ref<Object> drawn = found->Get<Widget>() ? found : found->FindDescendant("plate");
        ASSERT_TRUE(drawn) << name;
        around.push_back(drawn->Get<Widget>());
    }
    for (const auto& [width, height] : kWindowShapes) {
        Screen::SetSize(width, height);
        Step(2);
        // Read again for each shape, since the image moves with the layout just as the things
        // around it do.
        const Rect still = panel->_texStatic->ScreenRect();
        for (const Ref<Widget>& widget : around) {
            EXPECT_TRUE(still.Intersection(widget->ScreenRect()).IsEmpty())
                << widget->GetObject()->Parent()->Name() << "/" << widget->GetObject()->Name() << " at " << width << "x"
                << height;
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_P(Stage, OnlyTheAcceptedNameMovesTheStoryPastTheNameInput) {
    Reply<W2C_LOGIN>(R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"Guest"},"ServerTime":1})");
    const Ref<PerformActionsNode> naming = Add<PerformActionsNode>();
    const Ref<Panel_DialogNovel> panel = story->DialogPanel();
    naming->Actions = Unowned([] { Scene_DialogNovel::GetClass()->DialogPanel()->OnNickNameInputShow(); });
    // Starts the list and plays one frame: the action opens the input, which from then on holds
    // the story.
    RunUntilEnd(0);
    ASSERT_TRUE(panel->_goNickName->IsActiveSelf());
    // A tap, or auto, does not pass the open input.
    runner->Button_Pressed();
    EXPECT_FALSE(ended);
    struct Case {
        int error;
        const char* shown;
    };
    // Pairs a refused name's error code with the key of the text shown for it; an empty key means
    // that no message box may appear.
    for (const Case& c : {Case{24, "757"}, Case{25, ""}, Case{26, "758"}, Case{7, "108"}}) {
        SCOPED_TRACE(c.error);
        // Doubled braces stand for single ones in the format, so code 24 gives {"ErrorCode":24}.
        Reply<W2C_CHANGE_NICKNAME>(Format(R"({{"ErrorCode":{0}}})", c.error));
        Step();
        EXPECT_TRUE(panel->_goNickName->IsActiveSelf());
        EXPECT_FALSE(ended);
        const std::string text = *c.shown ? Localization::Get(c.shown) : std::string();
        const Ref<Panel_MessageBox> box = Object::FindComponent<Panel_MessageBox>();
        EXPECT_EQ(static_cast<bool>(box), !text.empty());
        // A box left open would be found again in the next case, and code 25, right after 24,
        // expects none.
        if (box) box->GetObject()->DestroyNow();
    }
    // The accepted name closes the input and ends the story while the reply is handled, with no
    // frame in between.
    Reply<W2C_CHANGE_NICKNAME>(R"({"ErrorCode":0,"NickName":"Skye"})");
    EXPECT_FALSE(panel->_goNickName->IsActiveSelf());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(IsPilotNamed());
    EXPECT_TRUE(panel->_goBtnSkip->IsActiveSelf());
}

// The suffix tells the two runs of each test apart by their scale.
INSTANTIATE_TEST_SUITE_P(TimeScales, Stage, testing::Values(1.0f, 2.0f),
                         [](const testing::TestParamInfo<float>& info) { return info.param == 1 ? "x1" : "x2"; });

}  // namespace
}  // namespace corvane
