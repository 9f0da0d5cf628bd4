// The older dialogs for templates placed in scenes, built from their own templates: the buttons of each layout, the
// item they name, and answers that fire once and close the dialog itself.
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/floating_text.h"
#include "client/ui/interface_hooks.h"
#include "client/ui/panel_dialogs.h"
#include "client/ui/panel_message_box.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/engine/graphics/capture.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

// Each test gets a fresh fixture, so `answers` starts empty. Callbacks made by Record append to
// that string, and comparing it shows which answer fired, in what order and how many times.
class OlderDialogsTest : public WidgetTest {
protected:
    OlderDialogsTest() {
        InstallInterfaceHooks();
        PrefabLoader::AllUnLoad();
        kit->ItemName = "Repair kit";
        kit->ImgName = "Icon_Parts";
    }

    // Builds the dialog from the template its own type names in kTemplate, under the test's root.
    // The `->template` is needed because the call depends on Dialog; without it the `<` after Get
    // would be read as less-than.
    template <class Dialog>
    Ref<Dialog> Make() {
        return PrefabLoader::Instantiate(Dialog::kTemplate, root->GetObject())->template Get<Dialog>();
    }
    // The back key as the player presses it: released Escape.
    static void PressBackKey() {
        // The press has a frame to itself before the release is queued. Two frames follow the
        // release, so callers can check that the dialog is gone without another Step.
        Input::QueueKey(Key::Escape, true);
        Step();
        Input::QueueKey(Key::Escape, false);
        Step(2);
    }
    // The answer is copied into the callback, so a temporary string may be passed. The fixture is
    // captured by pointer, so the callback must not run after the test has ended. Callers end each
    // answer with a space to keep repeats apart: two firings would leave "yes yes ".
    Callback<> Record(std::string answer) {
        return Unowned([this, answer] { answers += answer; });
    }

    Shared<Table_ItemConsumable> kit = MakeShared<Table_ItemConsumable>();
    std::string answers;
};

TEST_F(OlderDialogsTest, ThePlainDialogShowsTheButtonsOfItsLayout) {
    struct Case {
        MessageType type;
        bool yes, no, ok;
    };
    // The cases show one button, two, none and all three. Each button is on in at least one case
    // and off in another, so neither a stuck-on nor a stuck-off button can pass.
    for (const Case& c :
         {Case{MessageType::OK, false, false, true}, Case{MessageType::YESNO, true, true, false},
          Case{MessageType::BATTLEWAIT, false, false, false}, Case{MessageType::WARNINGYESNO, true, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const Ref<Panel_Dialog> dialog = Make<Panel_Dialog>();
        dialog->SetMessage("", c.type, nullptr, nullptr);
        Step();
        EXPECT_EQ(dialog->btnYes->IsActiveSelf(), c.yes);
        EXPECT_EQ(dialog->btnNo->IsActiveSelf(), c.no);
        EXPECT_EQ(dialog->btnOK->IsActiveSelf(), c.ok);
        EXPECT_EQ(dialog->GetMessageType(), c.type);
        EXPECT_FALSE(dialog->labelMessage->PlainText().empty()) << "an empty message keeps the template's";
        // Destroyed without waiting for a Step, so the next layout is checked with no earlier
        // dialog standing.
        dialog->GetObject()->DestroyNow();
    }
}

TEST_F(OlderDialogsTest, AnAnswerClosesTheDialogItselfAndFiresOnce) {
    const Ref<Panel_Dialog> plain = Make<Panel_Dialog>();
    plain->SetMessage("Recall the drones?", MessageType::YESNO, Record("yes "), Record("no "));
    Step();
    // Opened after the dialog: the topmost popup, which must stay.
    const Ref<Object> later = Object::Create("Panel_Later", root->GetObject());
    KeyListener::GetClass()->AddPopupObj(later);
    // Closing must go by the dialog itself and not by whichever popup is on top, or `later` would
    // be the one to go.
    plain->Click_Cancel();
    Step();
    // A Ref tests false once its object is destroyed, so the variable itself tells whether the
    // dialog has gone.
    EXPECT_FALSE(plain);
    EXPECT_TRUE(later);
    EXPECT_EQ(answers, "no ");

    answers.clear();
    const Ref<Panel_LackDialog> lack = Make<Panel_LackDialog>();
    lack->SetMessage("Not enough kits.", "", kit, Record("yes "), Record("no "));
    Step();
    lack->Click_OK();
    Step();
    EXPECT_FALSE(lack);
    EXPECT_EQ(answers, "yes ") << "the going of an answered dialog fires nothing more";
}

// The item's name in its table is what the player reads, not a text key to look up (which warns of a missing text).
TEST_F(OlderDialogsTest, TheLackDialogNamesTheItemAndItsGoingAnswersNo) {
    LogCapture warnings(LogLevel::Warning);
    const Ref<Panel_LackDialog> lack = Make<Panel_LackDialog>();
    // The title is left empty on purpose, to bring out the default "Notice" checked below.
    lack->SetMessage("Not enough kits.", "", kit, Record("yes "), Record("no "));
    Step();
    EXPECT_EQ(lack->lableTitle->PlainText(), "Notice");
    const Refs<UIDialogIcon> rows = lack->_goItems->GetAllInChildren<UIDialogIcon>();
    ASSERT_EQ(rows.size(), 1u);
    // This dialog writes the count bare, "Repair kit 1", while the item dialog puts an x before
    // it, "Repair kit x1".
    EXPECT_EQ(rows[0]->_lblNameCount->PlainText(), "Repair kit 1");
    EXPECT_EQ(warnings.Take(), std::vector<std::string>{});
    Step(30);  // the pop-in has played
    // The picture is for people to look at; no check reads it back.
    WriteFile(ExecutableFolder() / "shots" / "ui" / "lack_dialog.png", CaptureScreen().EncodePng());
    // Destroyed from outside with no button clicked: this must count as a refusal, so the caller
    // is not left waiting for an answer.
    lack->GetObject()->Destroy();
    Step();
    EXPECT_EQ(answers, "no ");

    const Ref<Panel_LackDialog> bare = Make<Panel_LackDialog>();
    // With no item the row holder is hidden, and a title that is given is shown as it stands.
    bare->SetMessage("Nothing named.", "Workshop", nullptr, nullptr, nullptr);
    Step();
    EXPECT_FALSE(bare->_goItems->IsActiveSelf());
    EXPECT_EQ(bare->lableTitle->PlainText(), "Workshop");
}

TEST_F(OlderDialogsTest, TheItemDialogHidesAnEmptySubMessage) {
    LogCapture warnings(LogLevel::Warning);
    const Ref<Panel_MessageItemDialog> dialog = Make<Panel_MessageItemDialog>();
    dialog->SetMessage("Use a kit?", "Repair", "", kit, Record("yes "), Record("no "));
    Step(2);
    EXPECT_FALSE(dialog->labelSubMessage->GetObject()->IsActiveSelf());
    const Refs<UIDialogIcon> rows = dialog->_goItems->GetAllInChildren<UIDialogIcon>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->_lblNameCount->PlainText(), "Repair kit x1");
    EXPECT_EQ(warnings.Take(), std::vector<std::string>{});
    // Here the back key is the only input, so the "no " below can have come only from it.
    PressBackKey();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(answers, "no ");

    const Ref<Panel_MessageItemDialog> noted = Make<Panel_MessageItemDialog>();
    // The other side of the case: a sub-message with text must be visible. Item and callbacks are
    // null, which the dialog has to bear.
    noted->SetMessage("Use a kit?", "Repair", "Two left", nullptr, nullptr, nullptr);
    Step(2);
    EXPECT_TRUE(noted->labelSubMessage->GetObject()->IsActiveSelf());
    EXPECT_EQ(noted->labelSubMessage->PlainText(), "Two left");
    WriteFile(ExecutableFolder() / "shots" / "ui" / "message_item_dialog.png", CaptureScreen().EncodePng());
}

TEST_F(OlderDialogsTest, ShowTextCallsOutOneReusedFloatingText) {
    const Ref<GameManager> game = GameManager::Instance();
    game->ShowText("Signal found", nullptr);
    // The second call must take over the text already on screen; a new one each time would make
    // the count below 2.
    game->ShowText("Signal lost", nullptr);
    ASSERT_EQ(root->GetObject()->GetAllInChildren<UIFloatingText>().size(), 1u);
    EXPECT_EQ(root->GetObject()->GetAllInChildren<UIFloatingText>()[0]->_lblText->PlainText(), "Signal lost");
    game->GetObject()->DestroyNow();
}

}  // namespace
}  // namespace corvane
