// The runner's walk over a list of rows, and how a conversation ends: an owned one calls its owner back once and
// decides nothing; the others go where their cutscene was started for.
#include <functional>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/tutorial_manager.h"
#include "client/net/scripted_peer.h"
#include "client/net/web_manager.h"
#include "client/served_account.h"
#include "client/story/node.h"
#include "client/story/text_nodes.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "client/title/title_services.h"

namespace corvane {
namespace {

// A node that notes each run under its key and finishes on the next press.
class StepNode : public Node {
public:
    void Run_Node() override { log->push_back(key); }
    void Button_Pressed() override { Finish_Node(); }
    std::vector<std::string>* log = nullptr;
};

// A row as the builder leaves it: its nodes share its key, and only the last carries its jump.
struct Row {
    std::string key;
    std::string next;
    int nodes = 1;
};

class Walk : public EngineTest {
protected:
    void Build(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            for (int i = 0; i < row.nodes; ++i) {
                const Ref<StepNode> node = Object::Create("step", holder)->Add<StepNode>();
                node->key = row.key;
                node->log = &log;
                if (i == row.nodes - 1) node->NextKey = row.next;
            }
        }
        runner->destroy_when_finished = true;
        runner->callbackFinish = Unowned([this] { ++ends; });
    }
    // Presses until the conversation ends, at most `limit` times.
    void PressThrough(int limit = 20) {
        for (int i = 0; i < limit && runner->active; ++i) runner->Button_Pressed();
    }

    Ref<Object> holder = Object::Create("Conversation");
    Ref<ConversationManager> runner = holder->Add<ConversationManager>();
    std::vector<std::string> log;
    int ends = 0;
};

TEST_F(Walk, JumpsFollowTheRowsNextKeys) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::vector<std::string> played;
        bool loops = false;
    };
    const Case cases[] = {
        {"in order", {{"a", "b"}, {"b", "c"}, {"c", ""}}, {"a", "b", "c"}},
        {"an empty next ends it, rows after it left out", {{"a", ""}, {"b", "c"}, {"c", ""}}, {"a"}},
        {"forward over a row", {{"a", "c"}, {"b", "c"}, {"c", ""}}, {"a", "c"}},
        {"back to an earlier row", {{"a", "b"}, {"b", "c"}, {"c", "b"}}, {"a", "b", "c", "b", "c", "b"}, true},
        {"an unknown key falls through to the next node", {{"a", "nowhere"}, {"b", ""}}, {"a", "b"}},
        {"a key on two rows lands on the first",
         {{"x", "b"}, {"b", "x"}, {"x", ""}},
         {"x", "b", "x", "b", "x", "b"},
         true},
        {"the last row's unknown key ends it", {{"a", "b"}, {"b", "nowhere"}}, {"a", "b"}},
        {"the nodes of a row go on in order", {{"a", "b", 3}, {"b", ""}}, {"a", "a", "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holder->DestroyChildren();
        Step();
        runner->all_nodes.clear();
        log.clear();
        ends = 0;
        Build(c.rows);
        runner->Start_Conversation();
        PressThrough(5);
        EXPECT_EQ(log, c.played);
        // The rows of a loop go round until the presses run out; the others end, once.
        if (c.loops) continue;
        EXPECT_FALSE(runner->active);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(Walk, AnOwnedConversationWithoutNodesEndsAtOnceAndCallsItsOwnerOnce) {
    Build({});
    runner->Start_Conversation();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(runner->finished_conversation);
    // A second end finds no callback.
    runner->Finish_Conversation();
    EXPECT_EQ(ends, 1);
}

TEST_F(Walk, PressesOutsideAConversationAndABackStepAtTheFirstNodeAreIgnored) {
    Build({{"a", "b"}, {"b", ""}});
    runner->Button_Pressed();
    EXPECT_TRUE(log.empty());
    runner->Start_Conversation();
    runner->Go_Back_One_Node();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    runner->Button_Pressed();
    runner->Go_Back_One_Node();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(Walk, AFinishAfterTheNodeWasStoppedGoesNowhere) {
    Build({{"a", "b"}, {"b", "c"}, {"c", ""}});
    runner->Start_Conversation();
    const Ref<Node> first = runner->Get_Current_Node();
    runner->Button_Pressed();
    // The first node's late callback (a caption that faded after the press) must not move the story on.
    first->Finish_Node();
    EXPECT_EQ(runner->cur_node, 1);
    // Nor does any node finish a conversation that was skipped.
    const Ref<Node> second = runner->Get_Current_Node();
    runner->Finish_Conversation();
    second->Finish_Node();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Walk, AChoiceWithDestinationsJumpsAndOneWithoutGoesOnInOrder) {
    Build({{"a", "b", 1}});
    const Ref<NovelChoiceNode> choice = Object::Create("choice", holder)->Add<NovelChoiceNode>();
    choice->key = "a";
    choice->choiceName = {"Left", "Right"};
    choice->choiceDest = {"left", "right"};
    Build({{"skipped", ""}, {"left", ""}, {"right", ""}});
    runner->Start_Conversation();
    runner->Button_Pressed();
    ASSERT_EQ(runner->Get_Current_Node(), choice);
    // As the panel does: the runner's place moves to the chosen row, then the choice finishes.
    runner->cur_node = runner->IndexOfKey("right");
    choice->ClickChoice();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "right"}));

    // Passed over directly, with destinations still set, it goes on to the next node and does not loop.
    log.clear();
    choice->DirectFinish = true;
    runner->Start_Conversation();
    runner->Button_Pressed();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "skipped"}));
}

// Where a conversation that nobody owns leads, as the scene-change message says.
class Ends : public ServedAccount, public CVEventSystem::Listener {
protected:
    Ends() { CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::SceneChange); }
    ~Ends() override { CVEventSystem::Handler::RemoveListner(this); }
    void OnEvent(CVEventSystem::Msg::Base& msg) override {
        scenes.push_back(static_cast<CVEventSystem::Msg::SceneChange&>(msg).sceneName);
    }
    void End() {
        const Ref<ConversationManager> runner = Object::Create("Conversation")->Add<ConversationManager>();
        runner->Start_Conversation();
    }

    std::vector<std::string> scenes;
};

TEST_F(Ends, AStoryOfTheLodgingGoesBackToIt) {
    GameManager::Instance()->CutsceneIndex = "Cut_PS01_1";
    GameManager::Instance()->CutsceneName = "Scene_Lodging";
    End();
    EXPECT_EQ(scenes, std::vector<std::string>{"Scene_Lodging"});
    EXPECT_EQ(GameManager::Instance()->ReqSceneName, "Scene_Lodging");
}

TEST_F(Ends, AnEventChaptersStoryWithoutAStageGoesToTheMap) {
    const Ref<GameManager> game = GameManager::Instance();
    game->MapEventChapter = std::make_shared<Table_EventChapter>();
    game->MapStage = nullptr;
    game->CutsceneName = "Scene_Lodging";
    End();
    EXPECT_EQ(scenes, std::vector<std::string>{"Scene_World"});
    game->MapEventChapter = nullptr;
}

TEST_F(Ends, ACrewStoryAlreadyCompletedGoesToTheLodgingAndForgetsTheStory) {
    const Ref<GameManager> game = GameManager::Instance();
    Reply<W2C_STORY_COMPLETE>(R"({"ErrorCode":0,"StoryIdxList":[1]})");
    scenes.clear();
    auto story = std::make_shared<Table_PCStory>();
    story->StoryNo = 1;
    story->StartStoryDialog = "Cut_PS01_1";
    game->CurrentPCStory = story;
    game->CutsceneIndex = "Cut_PS01_1";
    game->CutsceneName = "Scene_World";
    End();
    EXPECT_EQ(scenes, std::vector<std::string>{"Scene_Lodging"});
    EXPECT_FALSE(game->CurrentPCStory);

    // A crew story left set from an earlier episode does not claim a stage's story: that goes on as its own.
    scenes.clear();
    game->CurrentPCStory = story;
    game->CutsceneIndex = "Cut_Ch01_04";
    game->CutsceneName = "Scene_Lodging";
    End();
    EXPECT_EQ(scenes, std::vector<std::string>{"Scene_Lodging"});
    EXPECT_TRUE(game->CurrentPCStory);
    game->CurrentPCStory = nullptr;
}

// Every way a conversation that nobody owns can end, from the same start: where it leads (the scene-change message,
// or the scene asked for where the story hands over to a loading screen) and what it asks the world server.
TEST_F(Ends, EachKindOfStoryEndsWhereItsOwnRuleLeads) {
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    // An episode that its own cutscene ends, and one that a stage's clear ends.
    const auto crewStory = [](int32_t number, std::string cutscene, DLG_END_TRIGGER_TYPE end, std::string value) {
        auto story = std::make_shared<Table_PCStory>();
        story->StoryNo = number;
        story->StartStoryDialog = std::move(cutscene);
        story->DgEndTriggerType = static_cast<int32_t>(end);
        story->DgEndTriggerValue = std::move(value);
        return story;
    };
    const auto id = [](C2W request) { return static_cast<uint32_t>(request); };
    // A server that takes the requests and never answers keeps them all in view.
    ScriptedHttp silent;
    WebManager::Instance()->gateServerURL = silent.Url("");
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<std::string> scenes;
        std::vector<uint32_t> requests;
        std::string asked = {};
    };
    const Case cases[] = {
        {"a crew story played for the first time, which this cutscene ends, is completed",
         [&] {
             game->CurrentPCStory = crewStory(1, "Cut_PS01_1", DLG_END_TRIGGER_TYPE::DLG_REVEAL, "Cut_PS01_1");
             game->CutsceneIndex = "Cut_PS01_1";
         },
         {},
         {id(C2W::C2W_STORY_COMPLETE)}},
        {"a crew story played for the first time, which a stage ends, is read",
         [&] {
             game->CurrentPCStory = crewStory(2, "Cut_PS01_2", DLG_END_TRIGGER_TYPE::STAGECLEAR, "PS01Stage01");
             game->CutsceneIndex = "Cut_PS01_2";
         },
         {},
         {id(C2W::C2W_STORY_READ)}},
        {"the squad lesson opens the formation", [&] { tutorial->TutorialSqIndex = 100; }, {"Scene_Formation2"}, {}},
        {"the third tutorial battle's story without a stage asks for a battle server",
         [&] { tutorial->TutorialSqIndex = 31; },
         {},
         {id(C2W::C2W_GET_BATTLE_SERVER)}},
        {"an event chapter's story without a stage goes to the map and completes the story it ends",
         [&] {
             Reply<W2C_STORY_INGLIST>(R"({"ErrorCode":0,"IngStoryIdxList":[1],"ReadYNList":[1]})");
             game->MapEventChapter = std::make_shared<Table_EventChapter>();
             game->CutsceneIndex = "Cut_PS01_1";
         },
         {"Scene_World"},
         {id(C2W::C2W_STORY_COMPLETE)}},
        {"an event chapter's story that ends no story asks nothing",
         [&] { game->MapEventChapter = std::make_shared<Table_EventChapter>(); },
         {"Scene_World"},
         {}},
        {"a stage's opening goes on into the battle",
         [&] { game->CutsceneName = "Scene_StageBattle"; },
         {},
         {},
         "Scene_StageBattle"},
        {"a story of the lodging goes back to it",
         [&] { game->CutsceneName = "Scene_Lodging"; },
         {"Scene_Lodging"},
         {},
         "Scene_Lodging"},
        {"any other story goes to the scene it was started for",
         [&] { game->CutsceneName = "Scene_World"; },
         {},
         {},
         "Scene_World"},
    };
    // The lesson's first step and the third battle's, in the tutorial's own store.
    for (const auto& [index, group] :
         {std::pair{100, TUTORIAL_GUIDE_TYPE::SQUAD_EDIT}, std::pair{31, TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_3}}) {
        auto row = std::make_shared<Table_Tutorial>();
        row->Index = index;
        row->NextIndex = index + 1;
        row->Key = "Tu_" + std::to_string(index);
        row->Guide_Type = static_cast<int32_t>(group);
        TitleServices::Store().TableManager()._Table_Tutorial.Add(row);
    }
    // Making the tutorial's store took the screens' binding: the stories are the served account's.
    Common::BindStore(*store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WebManager::Instance()->Cancel();
        scenes.clear();
        tutorial->TutorialSqIndex = TutorialManager::TUTORIAL_END_INDEX;
        game->CurrentPCStory = nullptr;
        game->MapStage = nullptr;
        game->MapEventChapter = nullptr;
        game->CutsceneIndex = "Cut_Ch01_04";
        game->CutsceneName = "Scene_World";
        game->ReqSceneName.clear();
        c.set();
        End();
        Step();
        EXPECT_EQ(scenes, c.scenes);
        EXPECT_EQ(WebManager::Instance()->GetPendingIds(), c.requests);
        if (!c.asked.empty()) {
            EXPECT_EQ(game->ReqSceneName, c.asked);
        }
    }
    WebManager::Instance()->Cancel();
    WebManager::Instance()->gateServerURL.clear();
    tutorial->TutorialSqIndex = TutorialManager::TUTORIAL_END_INDEX;
    game->CurrentPCStory = nullptr;
    game->MapEventChapter = nullptr;
    TitleServices::DropStore();
}

}  // namespace
}  // namespace corvane
