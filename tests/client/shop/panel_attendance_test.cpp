/*
 * Fills the attendance calendar over the lobby scene and checks which days are marked, when the
 * reward popup opens, and how a reward row becomes a picture, an amount and a tooltip. Data
 * reaches the calendar through one of two setters or through a reply played while it is open.
 * Marks and popups are counted over the whole scene, so a case keeps a single calendar open.
 */
#include "client/shop/panel_attendance.h"

#include "client/lobby/lobby_fixture.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/const.h"
#include "client/tables/model/reward_rows.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

class Attendance : public LobbyScene {
protected:
    Attendance() { Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})"); }

    static Ref<Panel_Attendance> Open() {
        return ResourceManager::LoadUIPrefab("Panel_Attendance")
            ->Instantiate(FirstUIRootObject())
            ->Get<Panel_Attendance>();
    }
    // The sum adds a bool for each day, 1 where the reward mark is on. It searches the scene, so
    // days of a second calendar would be counted too.
    static size_t Received() {
        size_t count = 0;
        for (const Ref<UIAttendance>& day : Object::FindComponents<UIAttendance>())
            count += day->_goReward->IsActiveSelf();
        return count;
    }
};

TEST_F(Attendance, TheFirstShowingOfADayOpensItsRewardAndALaterBuildDoesNot) {
    const Ref<Panel_Attendance> calendar = Open();
    calendar->SetFirstAttendace(AttendanceInfo{.Type = 0, .RewardYear = 2027, .RewardMonth = 2, .RewardDayCount = 3});
    Step();
    // 2027 is not a leap year, so February has 28 days, which is also the 2.28 in the date line.
    EXPECT_EQ(Object::FindComponents<UIAttendance>().size(), 28u);
    EXPECT_EQ(Received(), 3u);
    EXPECT_EQ(calendar->_lblGetDay->Text(), "Day 3");
    EXPECT_EQ(calendar->_lblLimitDay->Text(), "2027.2.1 - 2.28 log in each day to collect");
    const Refs<Panel_AttendanceResult> popups = Object::FindComponents<Panel_AttendanceResult>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->_lblDailyMsg->Text(), "Day 3 of this month: here is your reward.");
    // The tab asks again; its answer rebuilds the days without a second popup.
    Reply<W2C_ATTENDANCE_LIST>(
        R"({"ErrorCode":0,"AttendanceType":0,"RewardYear":2027,"RewardMonth":2,"RewardDayCount":4})");
    Step(2);
    EXPECT_EQ(Received(), 4u);
    EXPECT_EQ(Object::FindComponents<Panel_AttendanceResult>().size(), 1u);
    // Removed at once, not at the end of a frame, so that the popup does not cover the calendar in
    // the picture.
    popups.front()->GetObject()->DestroyNow();
    RunFor(0.3f);
    Shot("attendance");
}

TEST_F(Attendance, AMonthNotYetBegunShowsNoMarks) {
    const Ref<Panel_Attendance> calendar = Open();
    // RewardDayCount is left at its default, which gives "Day 0" and no marks. This setter opens
    // no popup, unlike SetFirstAttendace.
    calendar->SetAttendace(AttendanceListResult{.AttendanceType = 0, .RewardYear = 2027, .RewardMonth = 3});
    Step();
    EXPECT_EQ(Received(), 0u);
    EXPECT_EQ(calendar->_lblGetDay->Text(), "Day 0");
    EXPECT_TRUE(Object::FindComponents<Panel_AttendanceResult>().empty());
}

TEST_F(Attendance, ADaysRewardShowsItsAmountAndExperienceKeepsTheTemplates) {
    const Shared<Table_Reward> metal = MakeShared<Table_Reward>(Table_Reward{.MetalMax = 130});
    EXPECT_EQ(AttendanceRewardOf(*metal)->amount, "X 130");
    EXPECT_EQ(AttendanceRewardOf(*metal)->sprite, Const::METAL_RESOURCE_NAME);
    const Shared<Table_Reward> cash = MakeShared<Table_Reward>(Table_Reward{.CashMax = 20, .MetalMax = 5});
    // A row with cash gives an empty result even though it also holds 5 metal, so a caller has to
    // test the result before using it.
    EXPECT_FALSE(AttendanceRewardOf(*cash));
    // An item or a character is described when pressed: the item's own card, the character's.
    const Shared<Table_Reward> kit =
        MakeShared<Table_Reward>(Table_Reward{.ItemCount = {2}, .ItemIndexString = {"Consumable_RepairKit"}});
    // The amount and the key come from two parallel lists, read at the same place: 2 of the repair
    // kit.
    EXPECT_EQ(AttendanceRewardOf(*kit)->amount, "X 2");
    EXPECT_TRUE(std::holds_alternative<Shared<Table_ItemConsumable>>(AttendanceRewardOf(*kit)->tooltip));
    const Shared<Table_Reward> rook = MakeShared<Table_Reward>(Table_Reward{.CharIndexString = {"Char_Rook_N"}});
    EXPECT_TRUE(std::holds_alternative<Shared<Table_PC>>(AttendanceRewardOf(*rook)->tooltip));
}

}  // namespace
}  // namespace corvane
