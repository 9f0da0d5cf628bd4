/*
 * Shows the quest notice from the shipped interface bundle and checks its texts, its place at
 * different window shapes and its life span. One quest row lies in the tables; a test may change
 * it, then calls Show, which builds the quest's progress from it, puts the notice under the UI
 * root and runs a frame. From there the notice runs on engine time until it removes itself or the
 * test destroys it.
 */
#include "client/shop/panel_quest_noti.h"

#include <fmt/core.h>

#include "client/datastore/client_records.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/table_store.h"
#include "client/ui/window_bounds.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// The notice as the game ships it, over an empty screen.
class QuestNotice : public EngineTest {
protected:
    QuestNotice() {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        const std::optional<std::string> bytes = ReadFile(ExecutableFolder() / "bundles/Linux.bundle/mainui");
        Assets::Add(Bundle::FromArchive("mainui", *bytes));
        UIRoot::Create();
        row->Key = "Quest_Daily_Sortie";
        row->QuestSortIndex = "12";
        row->QuestTitle = "Three sorties";
        row->QuestDesc = "Send a squad out three times.";
        row->QuestType = ToNumber(QUEST_TYPE::DAY);
        row->QuestCompleteValue = 3;
        // The table shares this row instead of copying it, so a change made to it before Show
        // reaches the notice.
        tables.TableManager()._Table_Quest.Add(row);
    }

    Ref<Panel_QuestNoti> Show(uint32_t count, Callback<> end = nullptr) {
        QuestInfo info;
        info.QuestKeyString = row->Key;
        info.IngCount = count;
        // Local to this call, while the notice lives on for seconds: nothing may refer to it once
        // Show returns.
        const ClientQuestInfo quest(info, tables);
        const Ref<Panel_QuestNoti> notice =
            UIRoot::AddChild(Assets::Get<Template>(Panel_QuestNoti::kTemplate))->Get<Panel_QuestNoti>();
        notice->SetQuestNoti(quest, std::move(end));
        Step();
        return notice;
    }

    Shared<Table_Quest> row = MakeShared<Table_Quest>();
    GameTables tables;
};

TEST_F(QuestNotice, ShowsTheQuestAndHowFarItCame) {
    const Ref<Panel_QuestNoti> notice = Show(2);
    const UIQuestNoti& view = *notice->_questNoti;
    EXPECT_EQ(view._lblQuestNo->Text(), "No.12");
    EXPECT_EQ(view._lblQuestTitle->Text(), "Three sorties");
    EXPECT_EQ(view._lblQuestType->Text(), "Daily mission");
    EXPECT_EQ(view._lblIng->Text(), "2 / 3");
    EXPECT_NEAR(view._barIng->Value(), 2.0f / 3, 1e-6f);
    RunFor(0.5f);
    std::filesystem::create_directories(ExecutableFolder() / "screens");
    WriteFile(ExecutableFolder() / "screens/quest_notice.png", CaptureScreen().EncodePng());
}

// Once dropped in, the notice lies whole in the top left corner at every window shape, and leaves the middle of the
// top free, where a wave's result writes its heading: it once stood over that heading.
TEST_F(QuestNotice, KeepsToTheTopLeftCornerClearOfTheMiddleAtEachShape) {
    for (const auto& [width, height] : kWindowShapes) {
        Screen::SetSize(width, height);
        const Ref<Panel_QuestNoti> notice = Show(1);
        // Gives the entry animation time to finish, since the plate's resting place is what
        // counts.
        RunFor(0.5f);
        const Rect plate = notice->GetObject()->FindDescendant("plate")->Get<Widget>()->ScreenRect();
        const std::string shape = fmt::format("{}x{}", width, height);
        EXPECT_GE(plate.min.x, 0) << shape;
        EXPECT_LE(plate.max.y, static_cast<float>(height)) << shape;
        // Screen y grows upward, so the plate's lower edge is min.y. In a window 1500 by 1000 the
        // plate must lie above 800 and end before x = 500.
        EXPECT_GT(plate.min.y, 0.8f * static_cast<float>(height)) << shape << ": below the top";
        EXPECT_LT(plate.max.x, static_cast<float>(width) / 3) << shape << ": over the middle";
        // The notice would otherwise stay for about two seconds and still be there when the next
        // shape is tried.
        notice->GetObject()->Destroy();
        Step();
    }
    // The screen size outlives this notice, so it is set back for whatever runs next.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(QuestNotice, AQuestThatAsksForNothingShowsAnEmptyBarAndEventsKeepTheirKind) {
    // A goal of 0 makes the share 0 / 0; the bar must show 0 and not the NaN a plain float
    // division would give.
    row->QuestCompleteValue = 0;
    row->QuestType = ToNumber(QUEST_TYPE::EVENT);
    const Ref<Panel_QuestNoti> notice = Show(0);
    EXPECT_EQ(notice->_questNoti->_barIng->Value(), 0.0f);
    EXPECT_EQ(notice->_questNoti->_lblQuestType->Text(), "Mission");
}

TEST_F(QuestNotice, GoesTwoSecondsAfterItsAnimationAndRunsItsEndOnce) {
    int ended = 0;
    const Ref<Panel_QuestNoti> notice = Show(3, Unowned([&ended] { ++ended; }));
    // Gone between 2.3 and 2.6 seconds: with the two seconds of waiting, that leaves roughly 0.3
    // to 0.6 for the animation. A change to its length outside that range breaks this case.
    RunFor(2.3f);
    EXPECT_TRUE(notice);
    EXPECT_EQ(ended, 0);
    RunFor(0.3f);
    EXPECT_FALSE(notice);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace corvane
