// The message box and the wait overlay as screens use them: built from their templates, answered by buttons, the back
// key and their own countdown, above whatever else is open.
#include <gmock/gmock.h>

#include "client/app/event_messages.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/interface_hooks.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/panel_message_dialog.h"
#include "client/ui/panel_wait.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

// Opens boxes, dialogs and wait overlays from their templates under the widget root, then answers
// them by tap, back key, direct call or waiting. Yes and no callbacks append to answers, so a
// missing, wrong or repeated answer shows in the text. The tests also read KeyListener's
// isPlaySequence, the flag that blocks the back key. It is shared by everything on screen, so a
// box or overlay that goes has to leave it right for what remains.
class MessageBoxTest : public WidgetTest {
protected:
    MessageBoxTest() {
        InstallInterfaceHooks();
        PrefabLoader::AllUnLoad();
    }

    // Gives no title, captions or OK callback, so a box opened this way shows the template's
    // defaults and its OK button falls back to the yes answer. The step lets the box run a frame
    // before the caller looks at it. The callbacks capture the fixture, so a box must not answer
    // after the fixture is gone.
    Ref<Panel_MessageBox> Open(MessageType type, std::string message = "Scrap the plating?") {
        const Ref<Object> box = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, root->GetObject());
        const Ref<Panel_MessageBox> panel = box->Get<Panel_MessageBox>();
        panel->SetMessage({.msg = std::move(message),
                           .type = type,
                           .onYes = Unowned([this] { answers += "yes "; }),
                           .onNo = Unowned([this] { answers += "no "; })});
        Step();
        return panel;
    }
    static bool Shown(const Ref<Object>& object) { return object->IsActiveSelf(); }
    // The back key as the player presses it: released Escape.
    void PressBack() {
        Input::QueueKey(Key::Escape, true);
        // Press and release go into separate frames, so the key is seen down before it is seen up.
        // Callers step once more before they check that something has closed.
        Step();
        Input::QueueKey(Key::Escape, false);
        Step();
    }

    std::string answers;
};

TEST_F(MessageBoxTest, EachLayoutShowsItsButtonsAndAnswersTheBackKeyWithItsDefault) {
    struct Case {
        MessageType type;
        bool yes, no, ok, close, warning;
        std::string backKeyAnswer;
        bool closedByBackKey;
    };
    // The flags run in the order yes, no, ok, close, warning. An empty answer with true at the end
    // means that the back key closes the box without calling either callback, as for WARNINGYESNO
    // and YESNOOK. The two waiting layouts have no buttons and ignore the key.
    const std::vector<Case> cases{
        {MessageType::OK, false, false, true, false, false, "yes ", true},
        {MessageType::YESNO, true, true, false, false, false, "no ", true},
        {MessageType::WARNINGYESNO, true, true, false, false, true, "", true},
        {MessageType::YESNOOK, true, true, true, true, false, "", true},
        {MessageType::BATTLEWAIT, false, false, false, false, false, "", false},
        {MessageType::WAIT, false, false, false, false, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // One fixture serves every row, so the answer of the row before has to go first.
        answers.clear();
        const Ref<Panel_MessageBox> box = Open(c.type);
        EXPECT_EQ(Shown(box->btnYes), c.yes);
        EXPECT_EQ(Shown(box->btnNo), c.no);
        EXPECT_EQ(Shown(box->btnOK), c.ok);
        EXPECT_EQ(Shown(box->_goBtnClose), c.close);
        EXPECT_EQ(Shown(box->_goWarning), c.warning);
        // The title stands beside the mark, or where the mark would be when there is none: its inset from the
        // header's left edge.
        const Ref<Widget> mark = box->_goWarning->Get<Widget>();
        // Positions count from the header's centre, so its left edge lies at minus half its width.
        // A header 600 wide would have it at -300, and a title at -280 would have an inset of 20.
        const float headerLeft = -box->lableTitle->GetObject()->Parent()->Get<Widget>()->Width() / 2;
        const float titleInset = box->lableTitle->GetObject()->LocalPosition().x - headerLeft;
        if (c.warning) {
            EXPECT_GT(titleInset, mark->LeftAnchor.offset + mark->Width());
        } else {
            EXPECT_FLOAT_EQ(titleInset, mark->LeftAnchor.offset);
        }
        EXPECT_EQ(box->lableTitle->Text(), "Notice");
        EXPECT_EQ(box->lableYes->Text(), "Yes");

        PressBack();
        Step();
        // A Ref tests false once its object is destroyed, so this reads as whether the box has
        // closed.
        EXPECT_EQ(!box, c.closedByBackKey);
        EXPECT_EQ(answers, c.backKeyAnswer);
        // The waiting layouts are still open here; left alone they would stand among the boxes of
        // the next rows.
        if (box) box->GetObject()->DestroyNow();
        // However the box went, the block must be lifted, or the back key would do nothing in the
        // next row.
        EXPECT_FALSE(KeyListener::GetClass()->isPlaySequence);
    }
}

TEST_F(MessageBoxTest, ABoxClosesItselfWhateverThePopupStackAndTheBlockSay) {
    const Ref<Panel_MessageBox> question = Open(MessageType::YESNO);
    // Opened after the box: the topmost popup, which a box that closed "the top popup" would take instead.
    const Ref<Object> later = Object::Create("Panel_Later", root->GetObject());
    KeyListener::GetClass()->AddPopupObj(later);
    // With the block on, a close that went by way of the back key would be stopped; the button's
    // own close has to get through.
    KeyListener::GetClass()->isPlaySequence = true;

    question->Click_Yes();
    Step();
    EXPECT_FALSE(question);
    EXPECT_TRUE(later);
    EXPECT_EQ(answers, "yes ");

    KeyListener::GetClass()->isPlaySequence = false;
    // The box has left the popup stack by now, so the key reaches the later popup and closes that
    // one.
    PressBack();
    Step();
    EXPECT_FALSE(later);
    EXPECT_EQ(answers, "yes ") << "the box's answer fires once";
}

TEST_F(MessageBoxTest, ATapOnOkAnswersOnceAndAnOkCallbackOfItsOwnWins) {
    const Ref<Panel_MessageBox> notice = Open(MessageType::OK);
    // The button's centre is measured in the root's space, the space in which the tap is given.
    Tap(WidgetBounds(*notice->btnOK, *root->GetObject()).value().Center());
    EXPECT_FALSE(notice);
    EXPECT_EQ(answers, "yes ");

    // The button clicks as it is pressed, with the app's own click.
    const Ref<GameSoundManager> sound = GameSoundManager::GetInstance();
    ASSERT_TRUE(sound);
    const Ref<Object> click = sound->GetObject()->Find("SoundEffect");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Get<AudioSource>()->Clip->Name(), "UI_Click");

    // The first box has already left its yes here, which would hide whether the second one
    // answers.
    answers.clear();
    const Ref<Panel_MessageBox> three = Open(MessageType::YESNOOK);
    three->Click_OK();
    Step();
    EXPECT_EQ(answers, "yes ") << "without an OK callback the OK button answers yes";
}

TEST_F(MessageBoxTest, CaptionsGivenReplaceTheDefaults) {
    const Ref<Object> object = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, root->GetObject());
    const Ref<Panel_MessageBox> box = object->Get<Panel_MessageBox>();
    // Only the yes caption is left out, so one box shows a given caption and a default side by
    // side.
    box->SetMessage({.msg = "Retreat?", .title = "Bridge", .no = "Hold", .type = MessageType::YESNO});
    Step();
    EXPECT_EQ(box->lableTitle->Text(), "Bridge");
    EXPECT_EQ(box->lableNO->Text(), "Hold");
    EXPECT_EQ(box->lableYes->Text(), "Yes") << "a caption not given keeps the template's";
    EXPECT_EQ(box->labelMessage->Text(), "Retreat?");
}

// A player's name in a box stays as typed, tags and all; the game's own coloured text is drawn in its colours.
TEST_F(MessageBoxTest, OnlyTheGamesOwnMessagesReadColourTags) {
    const std::string tagged = "[c][f10916]Attack +0.75%[-][/c]";
    for (const bool markup : {false, true}) {
        const Ref<Object> object = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, root->GetObject());
        const Ref<Panel_MessageBox> box = object->Get<Panel_MessageBox>();
        box->SetMessage({.msg = tagged, .msgMarkup = markup});
        Step();
        // With markup on, the tags are read and dropped from the plain text; with it off they are
        // part of the text and come back whole.
        EXPECT_EQ(box->labelMessage->PlainText(), markup ? "Attack +0.75%" : tagged) << markup;
    }
}

TEST_F(MessageBoxTest, TheCountdownBlocksTheBackKeyThenClosesTheBoxAndAnswersOnce) {
    const Ref<Panel_MessageBox> box = Open(MessageType::BATTLEWAIT);
    // This layout sets the block itself, which is why the key press that follows leaves the box
    // open.
    EXPECT_TRUE(KeyListener::GetClass()->isPlaySequence);
    PressBack();
    RunFor(3.5f);
    EXPECT_TRUE(box);
    // After about 3.5 seconds the box is still up with a 2 in its countdown line; three more
    // seconds carry it past the end.
    EXPECT_THAT(box->labelSubMessage->Text(), testing::HasSubstr("2"));
    RunFor(3);
    EXPECT_FALSE(box);
    // Running out counts as a yes, and the block is lifted along with the box.
    EXPECT_EQ(answers, "yes ");
    EXPECT_FALSE(KeyListener::GetClass()->isPlaySequence);
}

TEST_F(MessageBoxTest, DestroyedAfterInitCallbackABoxAnswersNothing) {
    const Ref<Panel_MessageBox> box = Open(MessageType::OK);
    // The order matters: the callbacks are dropped first, so the destruction finds nothing to
    // call. Tests that remove a box without wanting its answer use the same pair of calls.
    box->InitCallback();
    box->GetObject()->DestroyNow();
    EXPECT_EQ(answers, "");
}

TEST_F(MessageBoxTest, TheAmountStaysWithinOneAndTheTotal) {
    const Ref<Object> object = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, root->GetObject());
    const Ref<Panel_MessageBox> box = object->Get<Panel_MessageBox>();
    box->SetMessage("Discard how many?", MessageType::YESNO, nullptr, nullptr);
    // Total and current amount are set before ShowInput, which puts the current one into the
    // field.
    box->TotalAmount = 4;
    box->CurAmount = 1;
    box->ShowInput();
    Step();
    EXPECT_EQ(box->_input->Value(), "1") << "the field shows the amount the opener set";
    box->OnBtnDown();
    EXPECT_EQ(box->GetAmount(), 1);
    // From 1, six steps up would reach 7; the amount stops at the total of 4 and the bar is full
    // at 4 / 4 = 1.
    for (int i = 0; i < 6; ++i) box->OnBtnUp();
    EXPECT_EQ(box->GetAmount(), 4);
    EXPECT_FLOAT_EQ(box->_slider->Value(), 1);
    // The rows build on each other: 0 is raised to 1, 9 is lowered to 4, 2 is taken as it is, and
    // x then leaves the 2 of the row before.
    for (const auto& [typed, amount] :
         std::vector<std::pair<std::string, int>>{{"0", 1}, {"9", 4}, {"2", 2}, {"x", 2}}) {
        box->_input->SetValue(typed, false);
        box->InputChange();
        EXPECT_EQ(box->GetAmount(), amount) << typed;
    }
    EXPECT_EQ(box->_input->Value(), "x") << "text that is no number changes nothing";
}

TEST_F(MessageBoxTest, WithoutAnAmountRangeTheBarStaysEmpty) {
    const Ref<Panel_MessageBox> box = Open(MessageType::OK);
    // Open sets no amounts, so there is no range to take a share of; the bar has to read 0 and not
    // the result of a division by zero.
    EXPECT_FLOAT_EQ(box->_slider->Value(), 0);
}

TEST_F(MessageBoxTest, BoxesOpenAboveTheWaitOverlayAndAboveEachOther) {
    const Ref<Object> wait = PrefabLoader::Instantiate(Panel_Wait::kTemplate, root->GetObject());
    const Ref<Panel_MessageBox> first = Open(MessageType::OK);
    const Ref<Panel_MessageBox> second = Open(MessageType::OK);
    EXPECT_GE(wait->Get<Panel>()->Depth(), kOverlayDepth);
    // The comparisons are strict, so each box needs a depth of its own above what was there when
    // it opened, the overlay included.
    EXPECT_GT(first->_panel->Depth(), wait->Get<Panel>()->Depth());
    EXPECT_GT(second->_panel->Depth(), first->_panel->Depth());
}

TEST_F(MessageBoxTest, TheBattleDialogClosesItselfAndItsGoingAnswersItsLayoutsDefault) {
    // Opens a dialog with the same two answers as the box's helper, so both kinds of window can be
    // checked against the same text.
    const auto open = [this](DialogType type) {
        const Ref<Object> object = PrefabLoader::Instantiate(Panel_MessageDialog::kTemplate, root->GetObject());
        const Ref<Panel_MessageDialog> dialog = object->Get<Panel_MessageDialog>();
        dialog->SetMessage("Pull the squad back?", type, Unowned([this] { answers += "yes "; }),
                           Unowned([this] { answers += "no "; }));
        Step();
        return dialog;
    };
    const Ref<Panel_MessageDialog> question = open(DialogType::YESNO);
    EXPECT_TRUE(question->btnYes->IsActiveSelf());
    EXPECT_FALSE(question->btnOK->IsActiveSelf());
    PressBack();
    Step();
    EXPECT_FALSE(question);
    // The back key gives the question its no. The notice further down answers yes to its OK
    // button.
    EXPECT_EQ(answers, "no ");

    answers.clear();
    const Ref<Panel_MessageDialog> notice = open(DialogType::OK);
    const Ref<Object> later = Object::Create("Panel_Later", root->GetObject());
    // The later popup is now the topmost one, so a dialog that closed whatever is on top would
    // take it instead of itself.
    KeyListener::GetClass()->AddPopupObj(later);
    notice->Click_OK();
    Step();
    EXPECT_FALSE(notice);
    EXPECT_TRUE(later);
    EXPECT_EQ(answers, "yes ");
}

TEST_F(MessageBoxTest, ABoxNamesWhatIsLackingWithItsIconNameAndCount) {
    const Ref<Panel_Base> screen = MakePanel("Panel_Workbench", 3)->Add<Panel_Base>();
    Table_ItemConsumable kit;
    kit.ItemName = "Repair kit";
    kit.ImgName = "Icon_Parts";
    const Ref<Panel_MessageBox> box =
        screen->ShowLackMessage("Not enough repair kits.", "", "", &kit, 3, nullptr, nullptr);
    box->AddNeedItem("Icon_Credits", "12480", "[c][ffbe45]", true, "");
    Step(2);
    const Refs<UIDialogIcon> rows = box->childTable->GetObject()->GetAllInChildren<UIDialogIcon>();
    // The assertion guards rows[0] and rows[1]: one row came with the message, the other from
    // AddNeedItem.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->_lblCount->PlainText(), "12,480") << "the row added last comes first";
    // A row with a name writes name and count together and hides the bare count; a row without a
    // name does the opposite. That is why each row is checked for the label it must not show.
    EXPECT_FALSE(rows[0]->_lblNameCount->GetObject()->IsActiveSelf());
    EXPECT_EQ(rows[1]->_lblNameCount->Text(), "Repair kit x3");
    EXPECT_FALSE(rows[1]->_lblCount->GetObject()->IsActiveSelf());
    // No type was passed, so this is the layout that ShowLackMessage picks by itself.
    EXPECT_EQ(box->GetMessageType(), MessageType::YESNO);
    WriteFile(ExecutableFolder() / "shots" / "ui" / "message_box_lack.png", CaptureScreen().EncodePng());
}

// The window is as tall as its texts, rows, amount and buttons need: no empty band under a one-line text, nothing
// over anything else, and everything inside the frame.
TEST_F(MessageBoxTest, TheWindowFitsWhatItHolds) {
    Table_ItemConsumable kit;
    kit.ItemName = "Repair kit";
    kit.ImgName = "Icon_Parts";
    // The two switches default to false, so a row names only the extra content it adds to its
    // text.
    struct Case {
        const char* what;
        MessageType type;
        std::string message;
        bool amount = false, rows = false;
    };
    std::string longText;
    // Forty times 24 characters add 960, enough to force the message onto many lines.
    for (int i = 0; i < 40; ++i) longText += "and the hull plates too ";
    const Case cases[] = {
        {"one line", MessageType::YESNO, "Ask this pilot to be your friend?"},
        {"a long text", MessageType::OK, "Scrap the plating and every spare part in the hold? " + longText},
        {"item rows", MessageType::YESNO, "Not enough repair kits.", false, true},
        {"an amount", MessageType::YESNO, "How many Rush Orders go?", true},
        {"no buttons", MessageType::WAIT, "Waiting for the station."},
    };
    // Height of the one-line box, against which the later boxes are measured. That case has to
    // stay first in the list, because the comparison is skipped while this is still 0.
    float oneLine = 0;
    for (const Case& c : cases) {
        const Ref<Object> made = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, root->GetObject());
        const Ref<Panel_MessageBox> box = made->Get<Panel_MessageBox>();
        if (c.amount) box->ShowInput();
        box->SetMessage({.msg = c.message, .type = c.type});
        if (c.rows) box->AddNeedItem(kit, 3);
        // The window takes its size from its contents, so a few frames pass before anything is
        // measured.
        Step(3);
        const Object& window = *box->_window->GetObject();
        const float height = box->_window->Size().y;
        const Rect rows = WidgetBounds(*box->topTable->GetObject(), window).value();
        // Heights count upwards from the window's centre, so the top edge is at height / 2. In a
        // window 400 high the texts must stay at or below 200 - 90 = 110.
        EXPECT_LE(rows.max.y, height / 2 - 90) << c.what << ": the texts start under the title";
        // Lowest edge of the content so far; the amount field moves it down when there is one, and
        // the buttons are then measured from it.
        float bottom = rows.min.y;
        if (c.amount) {
            const Rect amount = WidgetBounds(*box->_goInput, window).value();
            EXPECT_LT(amount.max.y, bottom) << c.what;
            bottom = amount.min.y;
        }
        if (c.type != MessageType::WAIT) {
            const Rect buttons = WidgetBounds(*box->_grid, window).value();
            // The gap to the buttons has to be more than 20 and less than 120. With the content
            // ending at -30, the top of the buttons must lie between -150 and -50.
            EXPECT_LT(buttons.max.y, bottom - 20) << c.what << ": the buttons are clear of what is above them";
            EXPECT_LT(bottom - buttons.max.y, 120) << c.what << ": no empty band above the buttons";
            EXPECT_GT(buttons.min.y, -height / 2) << c.what << ": the buttons are inside the frame";
        } else {
            // Without buttons the text is the lowest thing in the window, so it is what must stay
            // inside the frame.
            EXPECT_GT(bottom, -height / 2) << c.what;
        }
        if (c.type == MessageType::YESNO && !c.rows && !c.amount) oneLine = height;
        // c refers to the array's own element, so comparing addresses leaves out the one-line case
        // itself. The waiting box is left out too, since it has no button row and may be lower.
        if (c.type != MessageType::WAIT && oneLine > 0 && &c != &cases[0]) {
            EXPECT_GT(height, oneLine) << c.what;
        }
        // Callbacks go first, then the box, then the block that a waiting layout may have set, so
        // the next case starts with none of them.
        box->InitCallback();
        made->DestroyNow();
        KeyListener::GetClass()->isPlaySequence = false;
    }
}

// Adds wait overlays to the box fixture, so a test can put an overlay over an open question and
// see whether the back key still reaches it. The overlay is returned as a plain object because the
// tests destroy it themselves.
class WaitOverlayTest : public MessageBoxTest {
protected:
    Ref<Object> Overlay(std::string_view name = Panel_Wait::kTemplate) {
        const Ref<Object> overlay = PrefabLoader::Instantiate(name, root->GetObject());
        Step();
        return overlay;
    }
};

TEST_F(WaitOverlayTest, AnyOverlayBlocksTheBackKeyUntilTheLastOneGoes) {
    const Ref<Panel_MessageBox> box = Open(MessageType::YESNO);
    const Ref<Object> older = Overlay();
    const Ref<Object> newer = Overlay();
    // The overlay created last is the one that GetInstance gives.
    EXPECT_EQ(Panel_Wait::GetInstance(), newer->Get<Panel_Wait>());

    // Removing the older overlay must neither lift the block nor clear the instance, since both
    // now belong to the newer one.
    older->DestroyNow();
    PressBack();
    Step();
    EXPECT_TRUE(box) << "the overlay still shown blocks the back key";
    EXPECT_EQ(Panel_Wait::GetInstance(), newer->Get<Panel_Wait>());

    // With the last overlay gone the same key press reaches the question, which closes with its
    // no.
    newer->DestroyNow();
    PressBack();
    Step();
    EXPECT_FALSE(box);
    EXPECT_EQ(answers, "no ");
}

TEST_F(WaitOverlayTest, AFailedRequestRemovesEveryOverlayButTheTitles) {
    const Ref<Object> plain = Overlay();
    const Ref<Object> title = Overlay(Panel_Wait::kTitleTemplate);
    // Both overlays are up when the message goes out, so the title's stays because of its template
    // and not because it came later.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::DestoryIndicator{});
    Step();
    EXPECT_FALSE(plain);
    EXPECT_TRUE(title);
}

TEST_F(WaitOverlayTest, HidingTheSpinnerKeepsTheTouchBlock) {
    const Ref<Object> overlay = Overlay();
    overlay->Get<Panel_Wait>()->HideIndicator();
    // The button's panel lies below the overlay's depth, so the overlay gets the touch first.
    const Ref<Button> behind = MakeButton(MakePanel("Panel_Behind", 5), {300, 0});
    Tap({300, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(overlay->Get<Panel_Wait>()->_goIndicator->IsActiveSelf());
    overlay->DestroyNow();
    // The same tap now lands, which proves that the overlay stopped the first one and not a wrong
    // position.
    Tap({300, 0});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Pictures of every layout and of the overlay over a backdrop, in shots/ui beside the test programs, to look at.
TEST_F(MessageBoxTest, PicturesOfEveryLayoutAndTheOverlay) {
    const Path folder = ExecutableFolder() / "shots" / "ui";
    // The folder has to exist before the first picture is written; creating it again does no harm.
    std::filesystem::create_directories(folder);
    // Depth 0 keeps the backdrop behind the boxes, and its lighter patch shows how they look over
    // something uneven.
    const Ref<Object> screen = MakePanel("Panel_Screen", 0);
    MakeBox(screen, {0, 0}, {1920, 1080}, Color{0.05f, 0.09f, 0.13f, 1});
    MakeBox(screen, {-520, 300}, {600, 200}, Color{0.2f, 0.45f, 0.55f, 1});
    for (const MessageType type : {MessageType::OK, MessageType::YESNO, MessageType::WARNINGYESNO,
                                   MessageType::BATTLEWAIT, MessageType::YESNOOK, MessageType::WAIT}) {
        const Ref<Panel_MessageBox> box =
            Open(type, "The squad's reactor is running hot. Send the crew home to cool down before the next sortie?");
        // The frames let the box finish appearing before the picture is taken.
        Step(30);
        WriteFile(folder / ("message_box_" + std::to_string(static_cast<int>(type)) + ".png"),
                  CaptureScreen().EncodePng());
        // Each box is taken down without an answer and the block is cleared, so the next picture
        // shows one box only.
        box->InitCallback();
        box->GetObject()->DestroyNow();
        KeyListener::GetClass()->isPlaySequence = false;
    }
    const Ref<Object> wait = PrefabLoader::Instantiate(Panel_Wait::kTemplate, root->GetObject());
    Step(20);
    WriteFile(folder / "wait_overlay.png", CaptureScreen().EncodePng());
    wait->DestroyNow();
    const Ref<Object> dialog = PrefabLoader::Instantiate(Panel_MessageDialog::kTemplate, root->GetObject());
    // Only the look matters here, so the dialog gets no callbacks.
    dialog->Get<Panel_MessageDialog>()->SetMessage("Pull the squad back to the last spot?", DialogType::YESNO, nullptr,
                                                   nullptr);
    Step(30);
    WriteFile(folder / "battle_dialog.png", CaptureScreen().EncodePng());
}

}  // namespace
}  // namespace corvane
