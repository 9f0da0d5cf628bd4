#include "client/app/object_utilities.h"

#include "engine_test.h"

namespace corvane {
namespace {

class Utilities : public EngineTest {};

TEST_F(Utilities, FindEndPrefersADirectChildToADeeperOneFoundFirst) {
    const Ref<Object> root = Object::Create("root");
    const Ref<Object> branch = Object::Create("branch", root);
    Object::Create("target", branch)->SetTag("deep");
    Object::Create("target", root)->SetTag("direct");
    EXPECT_EQ(FindChildRecursion::FindEnd(root, "target")->Tag(), "direct");
    EXPECT_FALSE(FindChildRecursion::FindEnd(root, "root"));
    EXPECT_EQ(FindChildRecursion::FindEndContainMy(root, "root"), root);
    EXPECT_EQ(FindChildRecursion::FindEndContainMy(root, "target")->Tag(), "deep");
}

TEST(UtilityTexts, CountsGradesAndClamps) {
    EXPECT_EQ(UtilityEx::SetCountComma(0), "0");
    EXPECT_EQ(UtilityEx::SetCountComma(999), "999");
    EXPECT_EQ(UtilityEx::SetCountComma(1000), "1,000");
    EXPECT_EQ(UtilityEx::SetCountComma(1234567), "1,234,567");
    EXPECT_EQ(UtilityEx::GetItemGradeColorText(4), "[DDB43D]");
    EXPECT_EQ(UtilityEx::GetItemGradeColorText(9), "[FFFFFF]");
    EXPECT_EQ(UtilityEx::ClampText("Harbour", 0, "..."), "Harbour");
    EXPECT_EQ(UtilityEx::ClampText("Harbour", 4, "..."), "Harb...");
    EXPECT_EQ(UtilityEx::ClampText("항구도시", 2, "…"), "항구…");
    EXPECT_EQ(UtilityEx::MakeDateTimeToStringForYearMonthDay(DateTime::FromCalendar(2019, 3, 7)), "2019.3.7");
    EXPECT_EQ(UtilityEx::GetFileTitle("bundles/mainui.bundle"), "mainui");
}

TEST(UtilityAngles, StayWithinAWholeTurn) {
    EXPECT_EQ(UtilityEx::GetDirection(360), 0);
    EXPECT_EQ(UtilityEx::GetDirection(-90), 270);
    EXPECT_EQ(UtilityEx::GetDegree(0), 0);
    EXPECT_NEAR(UtilityEx::GetRadian(0, 0, 1, 0), 1.570796f, 1e-5f);
    EXPECT_NEAR(UtilityEx::GetRadian(0, 0, 0, -1), 3.141592f, 1e-5f);
    EXPECT_NEAR(UtilityEx::ContAngle({1, 0, 0}, {0, -1, 0}), 270, 1e-3f);
}

TEST(UtilityTimes, OpeningHoursCountToTheNextOpening) {
    const DateTime nine = DateTime::FromCalendar(2031, 4, 9, 9);
    EXPECT_EQ(UtilityEx::RemainOpenTimeSeconds(10, 1, nine), 3600);
    const DateTime eleven = DateTime::FromCalendar(2031, 4, 9, 11);
    EXPECT_EQ(UtilityEx::RemainOpenTimeSeconds(10, 1, eleven), 23 * 3600);
}

}  // namespace
}  // namespace corvane
