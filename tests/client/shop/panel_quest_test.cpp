/*
 * Checks the quest screen by playing server replies to it and reading back its rows, labels and
 * flags. The fixture plays the attendance and quest list replies before it opens the screen, so
 * its tests all start from the same six daily orders. They then switch tab or category, give an
 * order another reward, or play the answer to a claim, and read the screen again. Two tests also
 * change state outside the screen, a quest row's reward and the tutorial's index and store, and
 * put it back as their last step. The progress bar's arithmetic is tested without a screen.
 */
#include "client/shop/panel_quest.h"

#include "client/app/tutorial_manager.h"
#include "client/lobby/lobby_fixture.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/panel_quest_complete_reward.h"
#include "client/shop/panel_quest_reward.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "client/title/title_services.h"
#include "client/ui/reuse_grid.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {
namespace {

// A quest of the store: its key, category and status, with a count.
std::string QuestJson(uint64_t uid, std::string_view key, int category, int type, int status, int count = 0) {
    // Doubled braces come out as single ones. The key goes between its quotes unescaped, so it
    // must hold no quote or backslash. QuestJson(2, "Quest_Day_Sortie", 0, 0, 1, 3) ends in
    // "Status":1,"IngCount":3.
    return fmt::format(
        R"({{"UID":{},"QuestCategory":{},"QuestType":{},"QuestKeyString":"{}","Status":{},"IngCount":{}}})", uid,
        category, type, key, status, count);
}

class QuestScreen : public LobbyScene {
protected:
    // The replies go in before the screen exists, so it finds its orders on opening. Status 0 is
    // in progress, 1 complete and 2 received.
    QuestScreen() {
        Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
        // The daily orders: two complete, one in progress, one received, and one whose row the tables lost.
        Reply<W2C_TIMEQUEST_LIST>(
            fmt::format(R"({{"ErrorCode":0,"QuestList":[{},{},{},{},{},{}]}})",
                        QuestJson(1, "Quest_Day_FirstSortie", 0, 0, 0), QuestJson(2, "Quest_Day_Sortie", 0, 0, 1, 3),
                        QuestJson(3, "Quest_Day_Strays", 0, 0, 2, 20), QuestJson(4, "Quest_Day_Repair", 5, 0, 1, 2),
                        QuestJson(5, "Quest_Day_Gone", 5, 0, 1, 1), QuestJson(6, "Quest_Day_Explore", 5, 0, 0, 12)));
        screen =
            ResourceManager::LoadUIPrefab(Panel_Quest::kTemplate)->Instantiate(FirstUIRootObject())->Get<Panel_Quest>();
        Step();
    }
    // The quest keys of the rows, in list order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> keys;
        for (const ReuseCellRecord& record : screen->_grid->GetCellData()) {
            // The cast's result is used unchecked: each record must be an ItemCellQuest that has
            // its table row.
            keys.push_back(std::dynamic_pointer_cast<ItemCellQuest>(record)->tQuest->Key);
        }
        return keys;
    }

    Ref<Panel_Quest> screen;
};

TEST_F(QuestScreen, CompleteOrdersComeFirstAndAnOrderWithoutItsRowIsLeftOut) {
    // The complete orders 2 and 4 come first, then 1 and 6, still in progress. Order 3 is received
    // and hidden for now, and order 5 has no table row.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Quest_Day_Sortie", "Quest_Day_Repair", "Quest_Day_FirstSortie",
                                                "Quest_Day_Explore"}));
    // The total counts the five orders that have a row, the hidden received one included. Only
    // that one counts as done, hence 1 / 5 and a bar at 0.2.
    EXPECT_EQ(screen->_lblQuestState->Text(), "1 / 5");
    EXPECT_FLOAT_EQ(screen->_bar->Value(), 0.2f);
    EXPECT_TRUE(screen->_goRewardGetAll->IsActiveSelf()) << "an order waits for its reward";
    EXPECT_FALSE(screen->_goEmpty->IsActiveSelf());
    EXPECT_TRUE(screen->_goNotice[0]->IsActiveSelf());
    EXPECT_FALSE(screen->_goNotice[4]->IsActiveSelf());
    RunFor(0.5f);
    Shot("quest_screen");

    screen->OnBtnQuestAllView();
    EXPECT_EQ(Rows().front(), "Quest_Day_Strays") << "received orders first, when listed";
    // The category "other" (index 6) counts only its own.
    screen->SwitchMenu(6);
    // Orders 4 and 6 are of category 5, shown under index 6. Order 5 shares the category but has
    // no row. Order 4 is complete, yet the count stays at 0 until its reward is received.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Quest_Day_Repair", "Quest_Day_Explore"}));
    EXPECT_EQ(screen->_lblQuestState->Text(), "0 / 2");
}

TEST_F(QuestScreen, AnEmptyTabShowsAnEmptyBarAndNoClaimAll) {
    // Setting the toggle is what changes the tab. All six orders are of type 0, so the monthly tab
    // has none.
    screen->_Tabs[2]->Get<Toggle>()->Set(true);
    EXPECT_EQ(screen->TabType(), Panel_Quest::TABTYPE::TAB_MONTHLY);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(screen->_lblQuestState->Text(), "0 / 0");
    EXPECT_EQ(screen->_bar->Value(), 0.0f);
    EXPECT_FALSE(screen->_goRewardGetAll->IsActiveSelf());
    EXPECT_TRUE(screen->_goEmpty->IsActiveSelf());
}

TEST_F(QuestScreen, RewardsThatOverflowTheirStripGlideAlongItAndAHoldStopsThem) {
    auto wide = MakeShared<Table_Reward>();
    wide->Key = "Reward_Wide";
    // Five amounts and two items make seven rewards. One item is in no table, which leaves the six
    // icons expected below.
    wide->CashMax = wide->MetalMax = wide->NutrientMax = wide->PowerMax = wide->AccountExpMax = 10;
    wide->ItemIndexString = {"Consumable_Cocoa", "Consumable_Nowhere"};
    wide->ItemCount = {1, 1};
    store->TableManager()._Table_Reward.Add(wide);
    const Shared<Table_Quest> sortie = store->GetTableQuest("Quest_Day_Sortie");
    // The old reward is kept to be put back at the end, as the row belongs to the store and not to
    // the screen.
    const std::string reward = std::exchange(sortie->QuestReward, wide->Key);
    // Choosing the menu again fills the list anew, so the row picks up the swapped reward.
    screen->SwitchMenu(0);
    Step();
    Ref<UIQuest> row;
    for (const Ref<UIQuest>& each : Object::FindComponents<UIQuest>()) {
        if (each->_lblQuestTitle->Text() == store->GetTableQuest("Quest_Day_Sortie")->QuestTitle) row = each;
    }
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Rewards().size(), 6u) << "the item no table knows has no icon";
    // The strip rests at first and is gliding by 2.2 seconds, so both moments are checked.
    EXPECT_FALSE(row->IsRewardMoving());
    RunFor(2.2f);
    ASSERT_TRUE(row->IsRewardMoving());
    RunFor(3.0f);
    const float x = row->_tbReward->GetObject()->LocalPosition().x;
    EXPECT_LT(x, 0.0f) << "gliding left";
    row->Rewards()[0]->DragStartAction();
    RunFor(1.0f);
    // Exact equality is meant: while an icon is held the strip must not move at all, even over a
    // whole second.
    EXPECT_EQ(row->_tbReward->GetObject()->LocalPosition().x, x) << "held";
    row->Rewards()[0]->DragEndAction();
    RunFor(2.0f);
    EXPECT_NE(row->_tbReward->GetObject()->LocalPosition().x, x);
    sortie->QuestReward = reward;
}

TEST_F(QuestScreen, AClaimEndsTheMissionsLessonAndClosingStartsTheNext) {
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    // The tutorial reads the title's store, which this scene does not use: the screen keeps the scene's.
    DataManager& titleStore = TitleServices::Store();
    // The scene's store is bound after the title's is fetched, and again after that one is dropped
    // at the end, so Common works on the scene's store both times.
    Common::BindStore(*store);
    // The missions' lesson, its claim saved on to the workbench's.
    for (const auto& [index, next, group] : {std::tuple{202, 601, TUTORIAL_GUIDE_TYPE::LOBBY_MISSION},
                                             std::tuple{601, 2000, TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_MAKE}}) {
        auto row = MakeShared<Table_Tutorial>();
        row->Key = "Tu_" + std::to_string(index);
        row->Index = index;
        row->NextIndex = next;
        row->Guide_Type = static_cast<int32_t>(group);
        row->End_Action = static_cast<int32_t>(TUTORIAL_END_ACTION::SAVE);
        // A row is added only where the title's tables have none of that index, so a lesson
        // already there keeps its own.
        if (!titleStore.GetTableTutorial(index)) titleStore.TableManager()._Table_Tutorial.Add(row);
    }
    tutorial->TutorialSqIndex = 202;
    ASSERT_TRUE(tutorial->GetTutorial());
    // The claim names order 2 alone, so the four listed rows become three. Lesson 202 ends with it
    // and hands over to its NextIndex, 601.
    Reply<W2C_QUEST_REWARD>(R"({"ErrorCode":0,"RewardInfo":{"AddCash":20},"RewardQuestIdxList":[2]})");
    Step();
    EXPECT_TRUE(Object::FindComponent<Panel_QuestCompleteReward>());
    EXPECT_EQ(tutorial->TutorialSqIndex, 601u) << "the lesson saved and the workbench's is next";
    EXPECT_EQ(screen->RowCount(), 3u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Quest_Day_Repair", "Quest_Day_FirstSortie", "Quest_Day_Explore"}))
        << "the claimed order has left the list";
    // The tutorial manager is a shared instance: left at 601, it would carry a running lesson out
    // of this test.
    tutorial->TutorialSqIndex = TutorialManager::TUTORIAL_END_INDEX;
    TitleServices::DropStore();
    Common::BindStore(*store);
}

TEST(QuestProgress, TheBarIsEmptyForNoTargetAndTheCountIsNotCapped) {
    EXPECT_FLOAT_EQ(QuestProgressShare(7, 10), 0.7f);
    EXPECT_FLOAT_EQ(QuestProgressShare(12, 10), 1.2f);
    // A target of zero gives exactly 0 instead of a division by zero.
    EXPECT_EQ(QuestProgressShare(3, 0), 0.0f);
    EXPECT_EQ(QuestProgressText(12, 10), "12 / 10");
}

}  // namespace
}  // namespace corvane
