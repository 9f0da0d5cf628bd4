// The crew-story screens on the served tables with story files of the test's own: the list's three kinds of cell
// and its choice of a first cell, the opening conditions, the return from a replay; the chart's completion, its
// grant and completion requests (one a selection at most) and its buttons; every connector case; and the replay
// of a chapter's stage stories.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/rules/common.h"
#include "client/story/panel_each_story.h"
#include "client/story/panel_last_story.h"
#include "client/story/panel_pc_story_list_datail.h"
#include "client/story/story_file_arrows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/replies.h"
#include "client/world_reply.h"
#include "engine_test.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// The screens run on the served bundles beside the test executable, which must be there for the
// fixture to start. Stages, texts and templates come from them; only the story rows are replaced.
const Path kServed = ExecutableFolder() / "bundles" / "Linux.bundle";
// Marks a start condition slot as empty. The condition list must show no row for such a slot.
constexpr int32_t kNone = static_cast<int32_t>(DLG_START_TRIGGER_TYPE::__MAX__);

// Keeps what the store asks the world server, in place of sending it.
class SentStories final : public StoreHost {
public:
    // Keeps the request and its story numbers and drops the rest. Nothing answers by itself: a
    // request stays open until the test plays the reply with PlayWorldReply, so a test can look at
    // the screen in between.
    void SendWorld(C2W id, std::string_view, uint64_t, const std::vector<int32_t>& stories) override {
        sent.push_back({id, stories});
    }
    void HideWaitOverlay() override {}
    // Counts over the whole test, not since the last look. A second request of the same kind is
    // therefore expected as 2, and one that must not be repeated stays at 1.
    size_t Count(C2W id) const {
        return static_cast<size_t>(std::ranges::count(sent, id, &std::pair<C2W, std::vector<int32_t>>::first));
    }
    // In the order of sending, so back() is the latest request.
    std::vector<std::pair<C2W, std::vector<int32_t>>> sent;
};

// Builds what the story screens need before any of them opens: a clock under the test's control,
// the served assets, a store with the test's own story files, a logged-in player with one
// character, and a UI root. Each test then sets the progress with Stories, opens a screen with
// Open and steps frames.
class StoryScreens : public EngineTest {
protected:
    StoryScreens() : scoped(clock), store(DataManager::Create(host)) {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        // The bundles have to be added before the next step, which takes data.bin out of the
        // assets.
        for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
            Assets::Add(Bundle::FromArchive(entry.path().filename().string(), *ReadFile(entry.path())));
        }
        store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        Common::BindStore(*store);
        // Comes after LoadStore, since it clears the story rows loaded there and puts its own in
        // their place.
        AddFiles();
        // Account level 3 leaves the level 99 condition of episode 911 unmet.
        PlayWorldReply<W2C_LOGIN>(R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"Tess",)"
                                  R"("AccountLevel":3},"ServerTime":1000000})");
        // The one character owned is the one named by the first condition of each added episode,
        // so that condition holds throughout.
        PlayWorldReply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                                   R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":2,"Level":5,"HP":5}]})");
        UIRoot::Create();
    }
    // A destructor's body runs before the members are destroyed, so the engine is reset while the
    // clock, the host and the store still exist.
    ~StoryScreens() override { Engine::Reset(); }

    // Files 90 (three episodes on two lines), 91 (two) and 92 (two), in place of the game's own.
    void AddFiles() {
        CorvaneTable& tables = store->Store();
        // Both the client's story map and the table under it are emptied, so no served story can
        // add a cell to the list.
        tables._Table_PCStory_Client.clear();
        tables._TableManager._Table_PCStory = {};
        // Makes an episode with one start condition, owning the character, and an end by reveal.
        // It returns the row it has added, and the calls below set further conditions through that
        // pointer.
        const auto add = [&](int32_t file, int32_t number, int line, int column, std::vector<std::string> next) {
            auto story = MakeShared<Table_PCStory>();
            story->Key = "Story_" + std::to_string(number);
            story->StoryNo = number;
            story->StoryFileCategoryNo = file;
            // The episode's number within its file is the last digit: 902 is episode 2 of file 90.
            // The state labels show this number.
            story->StoryFileNo = number % 10;
            story->DialogPCKeyString = "Char_TU_Leader_N";
            story->StartStoryDialog = "Cut_" + std::to_string(number);
            story->DgStartTriggerType1 = static_cast<int32_t>(DLG_START_TRIGGER_TYPE::EXIST_PC);
            story->DgStartTriggerValue1 = "Char_TU_Leader_N";
            story->DgStartTriggerString1 = "Wren aboard";
            story->DgStartTriggerType2 = story->DgStartTriggerType3 = kNone;
            story->DgEndTriggerType = static_cast<int32_t>(DLG_END_TRIGGER_TYPE::DLG_REVEAL);
            story->StoryFileLinePos = line;
            story->StoryFileRowPos = column;
            story->StoryFile_Next = std::move(next);
            story->StoryName = "Tale " + std::to_string(number);
            story->StoryFileName = "File " + std::to_string(file);
            tables.AddStory(story);
            return story;
        };
        add(90, 901, 1, 1, {"Story_902"});
        // No row has the key Story_999. The chart has to pass over such a successor: the connector
        // count expected for this file has nothing for it.
        const Shared<Table_PCStory> second = add(90, 902, 1, 2, {"Story_903", "Story_999"});
        // 902 opens only once 901 is completed; being under way is not enough.
        second->DgStartTriggerType2 = static_cast<int32_t>(DLG_START_TRIGGER_TYPE::STORYCLEAR);
        second->DgStartTriggerValue2 = "Story_901";
        second->DgStartTriggerString2 = "Finish tale 901";
        const Shared<Table_PCStory> third = add(90, 903, 2, 3, {});
        // The stage to enter and the stage that ends the episode are separate fields. The first
        // lets the chart offer its enter button, the second decides when completion is asked for.
        third->DgStageOpen = "PS01Stage01";
        third->DgEndTriggerType = static_cast<int32_t>(DLG_END_TRIGGER_TYPE::STAGECLEAR);
        third->DgEndTriggerValue = "Ch01Stage01";
        const Shared<Table_PCStory> opening = add(91, 911, 1, 1, {"Story_912"});
        opening->DgStartTriggerType2 = static_cast<int32_t>(DLG_START_TRIGGER_TYPE::PLAYERLEVEL);
        // A level condition keeps its level in the sub value, whereas the story condition of 902
        // uses the plain value.
        opening->DgStartTriggerValueSub2 = "99";
        opening->DgStartTriggerString2 = "Reach level 99";
        add(91, 912, 1, 2, {});
        add(92, 921, 1, 1, {"Story_922"});
        add(92, 922, 1, 2, {});
    }

    // Each argument is the inside of a JSON array: numbers with commas between them, or "" for an
    // empty list. The read flags go with the episodes under way, so "912" with "0" means 912 is
    // under way and unread.
    static void Stories(std::string completed, std::string inProgress, std::string read) {
        PlayWorldReply<W2C_STORY_SUCCESSLIST>(R"({"ErrorCode":0,"SuccessStoryIdxList":[)" + completed + "]}");
        PlayWorldReply<W2C_STORY_INGLIST>(R"({"ErrorCode":0,"IngStoryIdxList":[)" + inProgress + R"(],"ReadYNList":[)" +
                                          read + "]}");
    }

    // Returns before any frame has run, so a test can hand the screen its story with SetStory or
    // SetPcSelectStory ahead of the first Step. The result is null if the template could not be
    // made.
    template <class Screen>
    static Ref<Screen> Open() {
        // As its openers do, the screen goes on the back key's stack.
        const Ref<Object> made = Hooks().AddTemplate(Screen::kTemplate, FirstUIRootObject());
        if (!made) return nullptr;
        KeyListener::Instance()->AddPopupObj(made);
        return made->Get<Screen>();
    }

    static std::vector<std::string> Conditions(const Ref<Table>& table) {
        std::vector<std::string> texts;
        for (const Ref<Object>& row : table->GetObject()->Children()) {
            // A row already marked for destruction can still be among the children; counting it
            // would mix old conditions with the current ones.
            if (!row->IsDoomed()) texts.push_back(row->FindDescendant("lblCondition")->Get<Label>()->Text());
        }
        return texts;
    }

    // Looks at every label in the scene for exactly this text, so the text has to be the whole
    // label. It does not tell which panel shows it.
    static bool BoxSays(const std::string& text) {
        return std::ranges::any_of(Object::FindComponents<Label>(),
                                   [&](const Ref<Label>& label) { return label->Text() == text; });
    }

    // Members are built in the order declared and destroyed in reverse. The clock has to come
    // before the scope that installs it, and the host before the store that is created with it.
    ManualClock clock;
    ScopedClock scoped;
    SentStories host;
    Shared<DataManager> store;
};

TEST_F(StoryScreens, TheListHoldsFinishedFilesEpisodesUnderWayAndFilesNotBegun) {
    // File 90 is finished and stands as its last episode, 903. File 91 has 911 completed and 912
    // under way, so only 912 gets a cell. File 92 has not begun and stands as 921.
    Stories("901,902,903,911", "912", "0");
    const Ref<Panel_EachStory> list = Open<Panel_EachStory>();
    Step(2);
    std::vector<std::pair<int32_t, bool>> cells;
    for (const Ref<UIPCStoryList>& cell : list->Cells()) cells.emplace_back(cell->StoryNo, cell->Complete);
    EXPECT_EQ(cells, (std::vector<std::pair<int32_t, bool>>{{903, true}, {912, false}, {921, false}}))
        << "a finished file once, a completed middle episode none, a file not begun by its first episode";
    ASSERT_TRUE(list->SelectedCell());
    EXPECT_EQ(list->SelectedCell()->StoryNo, 912) << "the first episode under way";
    EXPECT_EQ(list->_lblStoryTitle->Text(), "Tale 912");
    EXPECT_EQ(Conditions(list->_tableCondition),
              (std::vector<std::string>{Common::COLOR_GREEN + "Wren aboard(" + Localization::Get(325) + ")",
                                        "Reach level 99"}))
        << "the file's opening episode's conditions, met and not, with no row for an empty slot";
    EXPECT_TRUE(list->Cells()[0]->_goClear->IsActiveSelf()) << "a finished file shows its mark";
    // The 2 is the episode's number in its file, from 912.
    EXPECT_EQ(list->Cells()[1]->_lblState->Text(), Localization::Format(324, 2));

    // Asked to show a story that is not under way, the list takes the first file not begun.
    list->GetObject()->DestroyNow();
    const Ref<Panel_EachStory> again = Open<Panel_EachStory>();
    // 901 is completed, not under way. The choice goes to 921, past 912, which is under way and
    // would be chosen had nothing been asked for.
    again->SetPcSelectStory(store->GetTablePcStory(901));
    Step(2);
    ASSERT_TRUE(again->SelectedCell());
    EXPECT_EQ(again->SelectedCell()->StoryNo, 921);
}

TEST_F(StoryScreens, AnEmptyListChoosesNothingAndItsButtonSaysSo) {
    // Emptied after the fixture has filled it and before the screen opens, so the list finds no
    // file at all.
    store->Store()._Table_PCStory_Client.clear();
    const Ref<Panel_EachStory> list = Open<Panel_EachStory>();
    Step(2);
    EXPECT_TRUE(list->Cells().empty());
    EXPECT_EQ(list->_lblStoryTitle->Text(), "");
    EXPECT_TRUE(Conditions(list->_tableCondition).empty());
    list->OnBtnStory();
    Step(2);
    EXPECT_TRUE(BoxSays(Localization::Get(756)));
    // The button has no story to open a chart for, so the message is all that happens and the list
    // stays.
    EXPECT_FALSE(list->GetObject()->IsDoomed());
}

TEST_F(StoryScreens, ARepliedStoryOpensItsFilesChartOnceAndTheListGoes) {
    Stories("901", "", "");
    GameManager& game = *GameManager::Instance();
    // The replayed episode only finds the file. With 901 completed, the cell of file 90 stands for
    // 902, and the chart opens on that one.
    game.ReplayPCStory = store->GetTablePcStory(901);
    const Ref<Panel_EachStory> list = Open<Panel_EachStory>();
    Step(2);
    EXPECT_FALSE(game.ReplayPCStory);
    // A Ref to a destroyed object tests false, which is how the test sees that the list has closed
    // itself. Further down the same check the other way round shows that it stayed.
    EXPECT_FALSE(list);
    const Refs<Panel_PcStoryListDatail> charts = Object::FindComponents<Panel_PcStoryListDatail>();
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]->_lblStoryTitle->Text(), "Tale 902") << "opened on the file's cell, the episode under way";

    // A replayed episode that no cell holds leaves the list open, and is forgotten all the same.
    charts[0]->GetObject()->DestroyNow();
    // No file has an episode 555, so no cell can match it.
    game.ReplayPCStory = MakeShared<Table_PCStory>(Table_PCStory{.StoryNo = 555});
    const Ref<Panel_EachStory> stays = Open<Panel_EachStory>();
    Step(2);
    EXPECT_TRUE(stays);
    EXPECT_FALSE(game.ReplayPCStory);
}

TEST_F(StoryScreens, TheChartShowsTheShareCompletedTruncated) {
    // Each page of completed stories adds to those before it.
    for (const auto& [completed, shown] : {std::pair{"", "0%"}, {"901", "33%"}, {"902", "66%"}}) {
        // The second pass has one of three completed, 33.3 shown as 33. The third adds 902 to the
        // 901 sent before, and two of three, 66.7, shows as 66 where rounding would give 67.
        Stories(completed, "", "");
        const Ref<Panel_PcStoryListDatail> chart = Open<Panel_PcStoryListDatail>();
        chart->SetStory(store->GetTablePcStoryList(901), store->GetTablePcStory(903));
        Step(2);
        EXPECT_EQ(chart->_lblCompeletPersent->Text(), shown) << completed;
        chart->GetObject()->DestroyNow();
    }
}

TEST_F(StoryScreens, AnEpisodeWhoseConditionsHoldIsAskedForOnceAndOpensWhenGranted) {
    // Nothing is completed or under way, and the only condition of 901 holds, so selecting it is
    // enough for the chart to ask for it.
    Stories("", "", "");
    const Ref<Panel_PcStoryListDatail> chart = Open<Panel_PcStoryListDatail>();
    chart->SetStory(store->GetTablePcStoryList(901), store->GetTablePcStory(901));
    Step(2);
    ASSERT_EQ(host.Count(C2W::C2W_STORY_GET), 1u);
    EXPECT_EQ(host.sent.back().second, std::vector<int32_t>{901});
    EXPECT_TRUE(chart->waitMessageDialog) << "the wait overlay stands until the reply";
    // Asking does not open the episode. It stays locked, without a start button, until the grant
    // arrives.
    EXPECT_TRUE(chart->StepOf("Story_901")->_goLock->IsActiveSelf());
    EXPECT_FALSE(chart->_goStory->IsActiveSelf());

    // The grant puts 901 under way. Its step loses the lock and shows episode number 1, and the
    // story button appears without a new selection.
    PlayWorldReply<W2C_STORY_GET>(R"({"ErrorCode":0,"StoryIdxList":[901]})");
    Step();
    const Ref<UIPCStoryFileListStep> step = chart->StepOf("Story_901");
    EXPECT_FALSE(step->_goLock->IsActiveSelf());
    EXPECT_EQ(step->_lblState->Text(), Localization::Format(950, 1));
    EXPECT_TRUE(chart->_goStory->IsActiveSelf());
    EXPECT_FALSE(chart->_goEnterDungeon->IsActiveSelf()) << "no stage, and not read";
    EXPECT_EQ(chart->_lblBtnStart.at(0)->Text(), Localization::Get(668));

    // A reply that changes nothing for the selection asks nothing again.
    PlayWorldReply<W2C_STORY_GET>(R"({"ErrorCode":0,"StoryIdxList":[]})");
    Step();
    EXPECT_EQ(host.Count(C2W::C2W_STORY_GET), 1u);

    // The next episode waits for the first to be completed: nothing is asked, no button shows.
    chart->StepOf("Story_902")->OnBtnStoryFile();
    Step();
    EXPECT_EQ(host.Count(C2W::C2W_STORY_GET), 1u);
    EXPECT_FALSE(chart->_goStory->IsActiveSelf());
    EXPECT_FALSE(chart->_goEnterDungeon->IsActiveSelf());
}

TEST_F(StoryScreens, AnEpisodeUnderWayWhoseStageIsClearedIsCompletedAndTheChartRebuilt) {
    // Ch01Stage01 is the stage whose clearing ends 903. The reply is played before the chart
    // opens, so the condition already holds when 903 is selected.
    PlayWorldReply<W2C_STAGECLEAR_LIST>(
        R"({"ErrorCode":0,"Result":[{"StageKeyString":"Ch01Stage01","ClearCount":1}]})");
    Stories("901,902", "903", "1");
    const Ref<Panel_PcStoryListDatail> chart = Open<Panel_PcStoryListDatail>();
    // 903 only names the file whose episodes the chart shows; the episode selected at first is
    // 901.
    chart->SetStory(store->GetTablePcStoryList(903), store->GetTablePcStory(901));
    Step(2);
    EXPECT_EQ(host.Count(C2W::C2W_STORY_COMPLETE), 0u) << "901 is completed already";
    chart->StepOf("Story_903")->OnBtnStoryFile();
    Step();
    ASSERT_EQ(host.Count(C2W::C2W_STORY_COMPLETE), 1u);
    EXPECT_EQ(host.sent.back().second, std::vector<int32_t>{903});
    EXPECT_TRUE(chart->_goEnterDungeon->IsActiveSelf()) << "read, with a stage to enter";
    // The first request has had no reply yet. Selecting the step again lifts the limit of one
    // request a selection, so the count goes from 1 to 2.
    chart->StepOf("Story_903")->OnBtnStoryFile();
    Step();
    EXPECT_EQ(host.Count(C2W::C2W_STORY_COMPLETE), 2u) << "a new selection may ask again";

    PlayWorldReply<W2C_STORY_COMPLETE>(R"({"ErrorCode":0,"StoryIdxList":[903]})");
    Step();
    // All three episodes of the file are completed now, which the reply alone brings about.
    EXPECT_EQ(chart->_lblCompeletPersent->Text(), "100%");
    ASSERT_TRUE(chart->SelectedStep());
    EXPECT_EQ(chart->SelectedStep()->StoryNo, 901) << "the rebuilt chart selects the episode it was opened on";
    // A completed episode has another text on its start button than one still to be played, which
    // shows text 668.
    EXPECT_EQ(chart->_lblBtnStart.at(0)->Text(), Localization::Get(667));
    EXPECT_EQ(chart->Connectors().size(), 4u) << "901 to 902 along the line; 902 down to 903 with its bar and dot";
}

TEST_F(StoryScreens, TheConnectorsStandBetweenTheirStepsFromTheChartsFirstFrame) {
    Stories("901", "902", "1");
    const Ref<Panel_PcStoryListDatail> chart = Open<Panel_PcStoryListDatail>();
    chart->SetStory(store->GetTablePcStoryList(901), store->GetTablePcStory(902));
    // Gathers the corners of all connector pieces in the chart's order, so the same index means
    // the same corner in both samples.
    const auto places = [&] {
        std::vector<Vec3> at;
        for (const Ref<Object>& piece : chart->Connectors()) {
            for (const Vec3& corner : piece->Get<Widget>()->WorldCorners()) at.push_back(corner);
        }
        return at;
    };
    // As the chart is first drawn, before any frame has moved a piece, and after the lines have settled.
    const std::vector<Vec3> first = places();
    Step(3);
    const std::vector<Vec3> settled = places();
    ASSERT_EQ(first.size(), settled.size());
    // With no connectors at all the loop below would compare nothing and the test would pass.
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < first.size(); ++i) {
        // A hundredth of a unit is allowed for rounding. Depth is not compared.
        EXPECT_NEAR(first[i].x, settled[i].x, 0.01f) << "corner " << i;
        EXPECT_NEAR(first[i].y, settled[i].y, 0.01f) << "corner " << i;
    }
}

TEST_F(StoryScreens, StartingACompletedEpisodeReplaysItAndClosingOpensOneList) {
    Stories("901", "", "");
    GameManager& game = *GameManager::Instance();
    const Ref<Panel_PcStoryListDatail> chart = Open<Panel_PcStoryListDatail>();
    chart->SetStory(store->GetTablePcStoryList(901), store->GetTablePcStory(901));
    Step(2);
    chart->OnBtnStoryView();
    Step(2);
    EXPECT_EQ(Object::FindComponents<Panel_EachStory>().size(), 1u) << "the list button opens one list";
    EXPECT_TRUE(Object::FindComponents<Panel_PcStoryListDatail>().empty());
    // The list opened by the button is removed at once, so the check for an empty scene at the end
    // can only find a list opened by the replay.
    for (const Ref<Panel_EachStory>& list : Object::FindComponents<Panel_EachStory>()) list->GetObject()->DestroyNow();

    const Ref<Panel_PcStoryListDatail> replay = Open<Panel_PcStoryListDatail>();
    replay->SetStory(store->GetTablePcStoryList(901), store->GetTablePcStory(901));
    Step(2);
    replay->OnBtnStoryStart();
    Step(2);
    // 901 is completed, so starting it marks it as a replay. This is the field the list reads when
    // it opens next, to go back to the chart.
    EXPECT_EQ(game.ReplayPCStory, store->GetTablePcStory(901));
    EXPECT_EQ(game.CurrentPCStory, store->GetTablePcStory(901));
    // The cutscene is the episode's StartStoryDialog, which AddFiles makes from its number.
    EXPECT_EQ(game.CutsceneIndex, "Cut_901");
    EXPECT_EQ(game.CutsceneName, "Scene_Lodging");
    EXPECT_TRUE(Object::FindComponents<Panel_EachStory>().empty()) << "the lodging reopens the list afterwards";
    // These rows come from this test's store, so the game manager lets go of them before the
    // fixture is taken down.
    game.ReplayPCStory = nullptr;
    game.CurrentPCStory = nullptr;
}

// A connector follows from the two grid positions alone, so this test needs neither a screen nor a
// store.
TEST(StoryConnectors, EachCaseHasItsPiecesAndMirrors) {
    using P = ConnectorPiece;
    struct Case {
        const char* what;
        int fromLine, fromColumn, toLine, toColumn;
        std::vector<P> pieces;
        bool flipX, flipY;  // of the first piece
        std::string sprite;
    };
    for (const Case& c : {
             // Lines count downwards and columns to the right: from 1, 1 to 2, 3 is one line down
             // and two columns right. A connector has a single arrow unless it changes both line
             // and column.
             Case{"along the line", 1, 1, 1, 2, {P::Arrow}, false, false, ""},
             Case{"back along the line", 1, 3, 1, 1, {P::Arrow}, true, false, ""},
             Case{"one line up", 2, 2, 1, 2, {P::Arrow}, false, true, "UI_Eachstory_arrow2"},
             Case{"two lines up", 3, 2, 1, 2, {P::Arrow}, false, false, "UI_Eachstory_arrow2"},
             Case{"straight down", 1, 2, 2, 2, {P::Arrow}, false, false, "UI_Eachstory_arrow2"},
             Case{"down and right", 1, 1, 2, 3, {P::Arrow, P::Bar, P::Dot}, false, false, "UI_Eachstory_arrow2"},
             Case{"down and left", 1, 3, 2, 1, {P::Arrow, P::Bar, P::Dot}, false, false, "UI_Eachstory_arrow2"},
         }) {
        const std::vector<ConnectorPart> parts = StoryConnector(c.fromLine, c.fromColumn, c.toLine, c.toColumn);
        std::vector<P> pieces;
        for (const ConnectorPart& part : parts) pieces.push_back(part.piece);
        EXPECT_EQ(pieces, c.pieces) << c.what;
        EXPECT_EQ(parts[0].flipX, c.flipX) << c.what;
        EXPECT_EQ(parts[0].flipY, c.flipY) << c.what;
        EXPECT_EQ(parts[0].sprite, c.sprite) << c.what;
        // Three pieces mean a turn. The arrow is the same for both directions, and only the bar is
        // mirrored: not for columns 1 to 3, but for 3 to 1.
        if (parts.size() == 3) {
            EXPECT_EQ(parts[1].flipX, c.toColumn < c.fromColumn) << c.what << ": the bar points to the successor";
            EXPECT_EQ(parts[2].sprite, "UI_Eachstory_circle") << c.what;
            EXPECT_EQ(parts[2].depth, 3) << c.what;
        }
    }
    // Straight down ends on the successor's top; a turn ends level with its middle, where the bar runs.
    EXPECT_EQ(StoryConnector(1, 2, 2, 2)[0].bottom, (ConnectorEdge{ConnectorTarget::To, 1.0f, std::nullopt}));
    EXPECT_EQ(StoryConnector(1, 1, 2, 3)[0].bottom, (ConnectorEdge{ConnectorTarget::To, 0.5f, std::nullopt}));
}

TEST_F(StoryScreens, TheReplayOpensOnTheReplayedStageOrElseTheChaptersFirstClearedStage) {
    // The reply names stage 2 before stage 1, so the choice at the end of the test can only come
    // out as stage 1 if it follows the table and not the order of the reply.
    PlayWorldReply<W2C_STAGECLEAR_LIST>(R"({"ErrorCode":0,"Result":[{"StageKeyString":"Ch01Stage02","ClearCount":1},)"
                                        R"({"StageKeyString":"Ch01Stage01","ClearCount":1}]})");
    GameManager& game = *GameManager::Instance();
    game.GameMode = 0;
    game.MapStage = store->GetTableChapterStage("Ch01Stage02");
    // front() must not be called on an empty list, and the served tables may hold no event
    // chapter. If there is one, it must not draw the replay away from chapter 1.
    game.MapEventChapter = store->GetTableEventChapterApplyEvent().empty()
                               ? nullptr
                               : store->GetTableEventChapterApplyEvent().front();  // left from an event visit
    const Ref<Panel_LastStory> replay = Open<Panel_LastStory>();
    Step(2);
    ASSERT_TRUE(replay->Chapter());
    EXPECT_EQ(replay->Chapter()->Chapter_IDX, 1);
    ASSERT_TRUE(replay->SelectedStage());
    EXPECT_EQ(replay->SelectedStage()->Key, "Ch01Stage02") << "the stage replayed or sortied into last";
    EXPECT_EQ(replay->_lblStageName->Text(), replay->SelectedStage()->StageName);
    EXPECT_FALSE(replay->_goChapterLock.at(0)->IsActiveSelf());

    // A stage not cleared names the stage to clear.
    const auto locked = std::ranges::find_if(replay->Slots(), [](const Panel_LastStory::MapStage& slot) {
        return slot.Stage() && slot.Stage()->Key == "Ch01Stage03";
    });
    // Stops the test here if no slot holds the stage, since the iterator is dereferenced from the
    // next line on.
    ASSERT_NE(locked, replay->Slots().end());
    EXPECT_TRUE(locked->IsLocked());
    // An open node shows its stage's number; a locked one its lock alone.
    const auto number = [](const Panel_LastStory::MapStage& slot) { return slot.Slot()->FindDescendant("number"); };
    const auto cleared = std::ranges::find_if(replay->Slots(), [](const Panel_LastStory::MapStage& slot) {
        return slot.Stage() && slot.Stage()->Key == "Ch01Stage02";
    });
    ASSERT_NE(cleared, replay->Slots().end());
    EXPECT_TRUE(number(*cleared)->IsActive());
    EXPECT_EQ(number(*cleared)->Get<Label>()->Text(), cleared->Stage()->StageIdxString);
    EXPECT_FALSE(cleared->Stage()->StageIdxString.empty());
    EXPECT_FALSE(number(*locked)->IsActive());
    // The button takes the slot's place in Slots(), which is the distance from the start.
    replay->OnBtnStageSlot(static_cast<int>(locked - replay->Slots().begin()));
    Step(2);
    EXPECT_TRUE(BoxSays(Localization::Format(32, locked->Stage()->StageName)));
    // Pressing a locked stage shows the message and nothing else; the selection stays on stage 2.
    EXPECT_EQ(replay->SelectedStage()->Key, "Ch01Stage02");

    // The opening plays in the story scene and comes back to the lodging.
    replay->OnBtnOpening();
    EXPECT_EQ(game.CutsceneIndex, replay->SelectedStage()->StartCutsceneIndex);
    EXPECT_EQ(game.CutsceneName, "Scene_Lodging");
    EXPECT_EQ(game.MapStage, replay->SelectedStage());

    // Chapter 2 shows, every stage locked, and nothing to play: no stage of chapter 1 is left named beside it.
    replay->OnBtnChapter(2);
    Step();
    ASSERT_TRUE(replay->Chapter());
    EXPECT_EQ(replay->Chapter()->Chapter_IDX, 2);
    EXPECT_FALSE(replay->SelectedStage());
    EXPECT_EQ(replay->_lblStageName->Text(), "");
    EXPECT_EQ(replay->_lblDesc->Text(), Localization::Get("story.replay.noneCleared"));
    EXPECT_FALSE(replay->_btnOp->IsInteractable());
    EXPECT_FALSE(replay->_btnEn->IsInteractable());
    for (const Panel_LastStory::MapStage& slot : replay->Slots()) {
        // Slots without a stage and slots hidden in this chapter say nothing about locking and are
        // passed over.
        if (slot.Stage() && slot.Slot()->IsActiveSelf()) {
            EXPECT_TRUE(slot.IsLocked()) << slot.Stage()->Key;
        }
    }
    // The index still holds the opening played above. It is cleared so that anything the ending
    // button wrote would show, and put back afterwards.
    const std::string before = game.CutsceneIndex;
    game.CutsceneIndex.clear();
    replay->OnBtnEndging();
    EXPECT_EQ(game.CutsceneIndex, "");
    game.CutsceneIndex = before;

    // Without a stage of its own to come back to, a chapter chooses its first cleared stage in table order.
    game.MapStage = nullptr;
    replay->OnBtnChapter(1);
    Step();
    ASSERT_TRUE(replay->SelectedStage());
    EXPECT_EQ(replay->SelectedStage()->Key, "Ch01Stage01");
    game.MapStage = nullptr;
    game.MapEventChapter = nullptr;
}

}  // namespace
}  // namespace corvane
