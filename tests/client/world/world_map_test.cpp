// The world map and its chapter panel on the served tables: a stage on a cell that the first chapter shown left
// empty still gets its exploration block, and the stage details never keep what the stage selected before showed.
#include <gtest/gtest.h>

#include "client/app/game_manager.h"
#include "client/lobby/lobby_fixture.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/model/stage_records.h"
#include "client/world/panel_chapter.h"
#include "client/world/panel_world.h"
#include "client/world/ui_exploration_info.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

class WorldMap : public LobbyScene {
protected:
    // The story map of a pilot who has cleared the first two stages, or the stages named.
    void OpenWorld(const std::vector<std::string>& cleared = {"Ch01Stage01", "Ch01Stage02"}) {
        std::string clears;
        for (const std::string& key : cleared) {
            clears += std::string(clears.empty() ? "" : ",") + R"({"StageKeyString":")" + key +
                      R"(","ClearCount":1,"MissionInfoList":[]})";
        }
        Reply<W2C_STAGECLEAR_LIST>(R"({"ErrorCode":0,"Result":[)" + clears + "]}");
        GameManager& game = *GameManager::Instance();
        game.MapInit();
        game.GameMode = static_cast<int32_t>(GAME_MODE::STORY);
        Scenes::Load("Scene_World");
        Step(3);
        world = Object::FindComponent<Panel_World>();
        chapter = Object::FindComponent<Panel_Chapter>();
        ASSERT_TRUE(world && chapter);
    }
    Table_MapStage& Stage(std::string_view key) { return *store->GetTableChapterStage(key); }
    void Select(std::string_view key) {
        chapter->OnBtnStage(Stage(key).Stage_Pos);
        Step();
    }
    static const Sprite* Art(const Ref<Image>& icon) { return icon->Art.get(); }

    Ref<Panel_World> world;
    Ref<Panel_Chapter> chapter;
};

TEST_F(WorldMap, AStageOnACellThatTheFirstChapterLeftEmptyGetsItsExplorationBlock) {
    constexpr int kFreeCell = 14;  // no stage of the first chapter stands there
    Stage("Ch02Stage02").Stage_Pos = kFreeCell;
    OpenWorld();
    ASSERT_FALSE(chapter->_uiChapterInfo.at(kFreeCell)->_uiChapterStageFind);
    world->OnBtnArea(2);
    Step();
    const Shared<ChapterInfo>& cell = chapter->_uiChapterInfo.at(kFreeCell);
    ASSERT_TRUE(cell->_uiChapterStageFind);
    EXPECT_EQ(cell->_uiChapterStageFind->_stageIndex, "Ch02Stage02");
    // The entry reply finds the block and shows the squad on its way.
    Reply<W2C_EXPLORATION_ENTER>(R"({"ErrorCode":0,"EnterInfo":{"StageKeyString":"Ch02Stage02","SquadIndex":1,)"
                                 R"("EnterTime":1000000,"EndTime":1003600,"Status":0}})");
    Step();
    EXPECT_TRUE(cell->_explorationInfo);
    EXPECT_TRUE(cell->_uiChapterStageFind->_goExploring->IsActiveSelf());
}

TEST_F(WorldMap, TheDetailsOfAStageNeverKeepWhatTheStageBeforeShowed) {
    // The second stage has no lines of its own, a material where the first has a module, no reward view for its
    // special rewards, and a character for its first clear.
    Stage("Ch01Stage01").VictoryDesc2 = "Keep the beacon lit";
    Table_MapStage& bare = Stage("Ch01Stage02");
    bare.VictoryDesc1 = bare.DefeatDesc1 = "0";
    bare.Stage_FirstClear_Reward = "Reward_Ch01Stage06_First";  // a character
    store->GetTableStageRewardView("Ch01Stage02")->Reward_Item = {"Material_Saltglass"};
    OpenWorld();
    Select("Ch01Stage01");
    world->OnBtnShowDetailInfo();
    Step();
    const std::string twoLines = world->_lblWinCondition->Text();
    EXPECT_NE(twoLines.find('\n'), std::string::npos);
    world->OnBtnShowDetailInfo();
    EXPECT_EQ(world->_lblWinCondition->Text(), twoLines) << "a refill does not add the lines again";
    const Sprite* module = Art(world->_sprStageReward.at(0));
    const Sprite* firstClear = Art(world->_sprClearReward);
    ASSERT_TRUE(module && firstClear);

    Select("Ch01Stage02");
    EXPECT_EQ(world->_lblWinCondition->Text(), "") << "the open panel follows the selection";
    EXPECT_EQ(world->_lblLostCondition->Text(), "");
    EXPECT_NE(Art(world->_sprStageReward.at(0)), module) << "a material never keeps the module's picture";
    EXPECT_NE(Art(world->_sprStageReward.at(0)), Assets::Find<Sprite>("Icon_Inventory").get())
        << "a material shows the picture its row names";

    store->GetTableStageRewardView("Ch01Stage02")->Stage_Key = "elsewhere";
    Select("Ch01Stage01");
    Select("Ch01Stage02");
    EXPECT_FALSE(world->_sprStageReward.at(0)->GetObject()->IsActiveSelf()) << "no reward view, no summary";
    EXPECT_NE(Art(world->_sprClearReward), firstClear) << "the special rewards are the selected stage's own";
}

TEST_F(WorldMap, TheMapOpensOnTheFurthestChapterThatTheClearsReach) {
    OpenWorld({"Ch01Stage01", "Ch01Stage02", "Ch01Stage03", "Ch01Stage04", "Ch01Stage05", "Ch01Stage06"});
    EXPECT_EQ(world->_tabType, Panel_World::TABTYPE::Chapter_02N);
    EXPECT_EQ(GameManager::Instance()->MapChapter->Key, "Chapter_02N");
}

}  // namespace
}  // namespace corvane
