// The tutorial's progress on a small table of steps: checks act only on their own group, a waiting step goes on at the
// next start, a skip silences every check, the last step completes the tutorial, the squad editor's gates open only
// on their steps, and the guide's full-screen touch first finishes the hint, then moves on once per debounce.
#include <gtest/gtest.h>

#include <tuple>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "client/title/panel_tutorial_guide.h"
#include "client/title/title_services.h"
#include "client/webapi/replies.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

using Guide = TUTORIAL_GUIDE_TYPE;

// A short form of a tutorial table row. With endAction 2 a step stays where it is on
// CheckEndTutorial and goes on at the next CheckStartTutorial; with fullTouch 1 the guide shows
// its full-screen touch area.
struct Row {
    int32_t index, next;
    Guide group;
    int32_t endAction = 0;
    int32_t fullTouch = 0;
};

// Two steps of the first battle (the second waits for its screen), the step that saves the battle, and two of the
// squad editor, the last of which ends the tutorial.
constexpr Row kSteps[] = {
    {1, 2, Guide::STAGE_BATTLE_1, 0, 1}, {2, 3, Guide::STAGE_BATTLE_1, 2}, {3, 101, Guide::STAGE_BATTLE_1, 1},
    {101, 102, Guide::SQUAD_EDIT},       {102, 2000, Guide::SQUAD_EDIT},
};

// Builds the table, the interface root and the manager for each test, and begins at step 1 with no
// skip. The rows live in the store, so whatever a test adds to them goes when the destructor drops
// it.
class Tutorial : public EngineTest {
protected:
    Tutorial() {
        // The bundle must lie beside the test's executable: the result of ReadFile is dereferenced
        // without a check.
        Assets::Add(Bundle::FromArchive("mainui", *ReadFile(ExecutableFolder() / "bundles/Linux.bundle/mainui")));
        UIRoot::Create();
        for (const Row& step : kSteps) {
            auto row = MakeShared<Table_Tutorial>();
            row->Key = "Tu_" + std::to_string(step.index);
            row->Index = step.index;
            // A next index without a row, such as the 2000 after step 102, is where the tutorial
            // ends.
            row->NextIndex = step.next;
            row->Guide_Type = static_cast<int32_t>(step.group);
            row->End_Action = step.endAction;
            row->FullTouch = step.fullTouch;
            row->GuideUi_Dialog = "Tap a skill,&nthen tap a Stray.";
            TitleServices::Store().TableManager()._Table_Tutorial.Add(row);
        }
        tutorial = TutorialManager::Instance();
        // Skip, completion flag and index are set by hand because the tests change them on the
        // manager, and each test counts on starting from these values.
        tutorial->SetSkip(false);
        tutorial->JustCompleteted = false;
        tutorial->TutorialSqIndex = 1;
    }
    ~Tutorial() override {
        // Moves the tutorial to its end before the rows it would look up are dropped.
        tutorial->TutorialSqIndex = TutorialManager::TUTORIAL_END_INDEX;
        TitleServices::DropStore();
    }

    Ref<TutorialManager> tutorial;
};

TEST_F(Tutorial, ChecksActOnTheirOwnGroupAndAWaitingStepGoesOnAtTheNextStart) {
    EXPECT_FALSE(tutorial->CheckStartTutorial(Guide::SQUAD_EDIT));
    // The list needs only one matching group: step 1 belongs to STAGE_BATTLE_1, so the squad
    // editor's entry does no harm.
    EXPECT_TRUE(tutorial->CheckStartTutorial({Guide::SQUAD_EDIT, Guide::STAGE_BATTLE_1}));
    tutorial->CheckEndTutorial(Guide::SQUAD_EDIT);
    EXPECT_EQ(tutorial->TutorialSqIndex, 1u);
    tutorial->CheckEndTutorial(Guide::STAGE_BATTLE_1);
    EXPECT_EQ(tutorial->TutorialSqIndex, 2u);
    // Step 2 has endAction 2, so ending it again changes nothing, however often it is called.
    tutorial->CheckEndTutorial(Guide::STAGE_BATTLE_1);
    EXPECT_EQ(tutorial->TutorialSqIndex, 2u) << "the step waits for its screen";
    // This start does two things: it moves the waiting step from 2 to 3 and still answers true,
    // since step 3 is in the same group.
    EXPECT_TRUE(tutorial->CheckStartTutorial(Guide::STAGE_BATTLE_1));
    EXPECT_EQ(tutorial->TutorialSqIndex, 3u);
    EXPECT_TRUE(tutorial->IsBattleTutorial());
}

TEST_F(Tutorial, ASkipSilencesEveryCheckButNotTheQueries) {
    tutorial->SetSkip(true);
    EXPECT_FALSE(tutorial->CheckStartTutorial(Guide::STAGE_BATTLE_1));
    tutorial->CheckEndTutorial(Guide::STAGE_BATTLE_1);
    EXPECT_EQ(tutorial->TutorialSqIndex, 1u);
    // IsTutorial ignores the skip, so a caller that must stay quiet during a skip cannot rely on
    // it alone.
    EXPECT_TRUE(tutorial->IsTutorial(Guide::STAGE_BATTLE_1));
}

TEST_F(Tutorial, TheLastStepCompletesTheTutorialAndRunsItsCallbackOnce) {
    int completed = 0;
    tutorial->SetCallBack(Unowned([&] { ++completed; }));
    // Jumps to the last row, whose next index of 2000 has no row, so one ending finishes the
    // tutorial.
    tutorial->TutorialSqIndex = 102;
    ASSERT_TRUE(tutorial->CheckStartTutorial(Guide::SQUAD_EDIT));
    tutorial->CheckEndTutorial(Guide::SQUAD_EDIT);
    EXPECT_FALSE(tutorial->IsTutorial());
    // The callback has run by the time CheckEndTutorial returns; only the guide's removal needs
    // the Step below.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tutorial->JustCompleteted);
    Step();
    EXPECT_FALSE(Object::FindComponent<Panel_TutorialGuide>()) << "the guide goes with the tutorial";
    // Moving on after the end must not complete the tutorial a second time.
    tutorial->NextTutorial();
    EXPECT_EQ(completed, 1);
}

// A won battle passes the rest of its group; a second group of the same battle that the win came before goes too, and
// the tutorial stands at the step after the battle.
TEST_F(Tutorial, AWonBattlePassesEveryGroupItCarries) {
    // The chain runs 50, 51, 60, 101. The first two rows are one group and 60 is another, but all
    // three carry the same Stage_Key, which ties them to one battle.
    for (const auto& [index, next, group] :
         {std::tuple{50, 51, Guide::STAGE_BATTLE_2}, std::tuple{51, 60, Guide::STAGE_BATTLE_2},
          std::tuple{60, 101, Guide::STAGE_BATTLE_3}}) {
        auto row = MakeShared<Table_Tutorial>();
        row->Key = "Tu_" + std::to_string(index);
        row->Index = index;
        row->NextIndex = next;
        row->Guide_Type = static_cast<int32_t>(group);
        row->Stage_Key = "Ch01Stage01";
        TitleServices::Store().TableManager()._Table_Tutorial.Add(row);
    }
    tutorial->TutorialSqIndex = 50;
    // From 50 the win passes 51 and then 60, and stops at 101, which belongs to the squad editor.
    tutorial->BattleOverwriteSave();
    EXPECT_EQ(tutorial->TutorialSqIndex, 101u);
    // Steps 1 to 3 have no Stage_Key here, so the win passes them by their group alone and again
    // stops at 101.
    tutorial->TutorialSqIndex = 1;
    tutorial->BattleOverwriteSave();
    EXPECT_EQ(tutorial->TutorialSqIndex, 101u) << "a battle of its own group alone";
}

TEST_F(Tutorial, TheSquadEditorsGatesOpenOnlyOnTheirSteps) {
    struct Case {
        int32_t step;
        int line;
        bool pick, drag, dragEnd;
    };
    for (const Case c :
         {Case{101, 4, true, false, false}, Case{101, 5, false, false, false}, Case{102, 4, false, true, false},
          Case{102, 3, false, false, true}, Case{1, 4, false, false, false}}) {
        tutorial->TutorialSqIndex = static_cast<uint64_t>(c.step);
        EXPECT_EQ(tutorial->IsSquadEditEnablePick(c.line), c.pick) << c.step << " " << c.line;
        EXPECT_EQ(tutorial->IsSquadEditEnableDrag(c.line), c.drag) << c.step << " " << c.line;
        EXPECT_EQ(tutorial->IsSquadEditEnableDragEnd(c.line), c.dragEnd) << c.step << " " << c.line;
    }
}

TEST_F(Tutorial, TheGuidesTouchFinishesTheHintThenMovesOnOncePerDebounce) {
    ASSERT_TRUE(tutorial->CheckStartTutorial(Guide::STAGE_BATTLE_1));
    // The guide is looked up after a frame has run, so that the start above has taken effect on
    // the screen.
    Step();
    const Ref<Panel_TutorialGuide> guide = Object::FindComponent<Panel_TutorialGuide>();
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->_goFullTouch->IsActiveSelf());
    // The table writes a line break as &n, and the label must show a real one.
    EXPECT_EQ(guide->_lblPCText->Text(), "Tap a skill,\nthen tap a Stray.");
    // The hint must still be writing itself out here, or the first touch would move the tutorial
    // on instead of finishing the text.
    ASSERT_TRUE(guide->_typewriter->IsWriting());
    guide->OnBtnFullTouch();
    EXPECT_FALSE(guide->_typewriter->IsWriting());
    EXPECT_EQ(tutorial->TutorialSqIndex, 1u) << "the first touch only shows the whole hint";
    // Comes right after the first touch and still counts: finishing the hint does not start the
    // debounce, only moving on does.
    guide->OnBtnFullTouch();
    EXPECT_EQ(tutorial->TutorialSqIndex, 2u);
    EXPECT_FALSE(guide->_goFullTouch->IsActiveSelf()) << "the next step waits for its own control";
    // Finishes the new hint by hand. Otherwise the next touch would be spent on the text, and the
    // index would stay at 2 without the debounce being tested.
    guide->_typewriter->Finish();
    guide->OnBtnFullTouch();
    EXPECT_EQ(tutorial->TutorialSqIndex, 2u) << "a second touch within the debounce is ignored";
    // Lets the debounce run out. The handler is then called directly although the touch area is
    // hidden, and it moves step 2 on, which CheckEndTutorial would have held.
    RunFor(1.1f);
    guide->OnBtnFullTouch();
    EXPECT_EQ(tutorial->TutorialSqIndex, 3u);
}

TEST_F(Tutorial, ASavesReplyGivesTheScreenBackEvenWhenItIsARefusal) {
    const Ref<SceneBase> scene = SceneBase::Instance();
    // One reply reports success and one an error code; both must unlock the screen.
    for (const std::string_view reply : {R"({"ErrorCode":0})", R"({"ErrorCode":101})"}) {
        scene->ShowWaitMessage(true);
        // Makes sure the wait really locked the input; without this the check after the reply
        // could pass with nothing having been unlocked.
        ASSERT_TRUE(KeyListener::Instance()->isPlaySequence);
        auto wrapper = MakeShared<W2C_TUTORIAL_UPDATE_SQIDX>();
        int32_t error = 0, sequence = 0;
        // The error and sequence are read but not used: the event is sent in both cases, as the
        // handler has to release the screen whatever the reply says.
        wrapper->Read(reply, error, sequence);
        EventManager::TriggerWebEvent(W2C_TUTORIAL_UPDATE_SQIDX::kId, wrapper);
        EXPECT_FALSE(KeyListener::Instance()->isPlaySequence) << reply;
    }
}

TEST_F(Tutorial, TheLobbyStartsTheFirstOfItsGroupsThatHasRowsLeft) {
    // Missions, the workbench's making and completion, research, then the world, as the lobby meets them.
    const std::pair<int32_t, Guide> lobby[] = {{201, Guide::LOBBY_MISSION},   {202, Guide::LOBBY_MISSION},
                                               {601, Guide::LOBBY_CHAR_MAKE}, {603, Guide::LOBBY_CHAR_COMPLETE},
                                               {701, Guide::LOBBY_RESEARCH},  {801, Guide::LOBBY_WORLD}};
    for (size_t i = 0; i < std::size(lobby); ++i) {
        auto row = MakeShared<Table_Tutorial>();
        row->Key = "Tu_" + std::to_string(lobby[i].first);
        row->Index = lobby[i].first;
        // Links each row to the one after it, giving 201, 202, 601, 603, 701, 801, and sends the
        // last to 2000, which has no row.
        row->NextIndex = i + 1 < std::size(lobby) ? lobby[i + 1].first : 2000;
        row->Guide_Type = static_cast<int32_t>(lobby[i].second);
        TitleServices::Store().TableManager()._Table_Tutorial.Add(row);
    }
    // Every group's screen is aboard, so none is passed over: the missions come first, and after them the workbench.
    tutorial->TutorialSqIndex = 201;
    // The index stands on a mission row and missions are in the list, so the start succeeds
    // without moving the index.
    EXPECT_TRUE(tutorial->CheckStartTutorial(
        {Guide::LOBBY_MISSION, Guide::LOBBY_CHAR_MAKE, Guide::LOBBY_RESEARCH, Guide::LOBBY_WORLD}));
    EXPECT_EQ(tutorial->TutorialSqIndex, 201u);
    tutorial->TutorialSqIndex = 601;
    // The missions are listed first but their rows are behind the index, so the match is the
    // second entry. The start must stay on 601 and neither go back to 201 nor jump ahead to the
    // world's 801.
    EXPECT_TRUE(tutorial->CheckStartTutorial({Guide::LOBBY_MISSION, Guide::LOBBY_CHAR_MAKE, Guide::LOBBY_WORLD}));
    EXPECT_EQ(tutorial->TutorialSqIndex, 601u);
}

}  // namespace
}  // namespace corvane
