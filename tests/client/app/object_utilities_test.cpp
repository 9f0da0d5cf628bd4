/*
 * Checks the helper functions one group at a time: child searches, number and text formatting,
 * encodings, record copies, angles, screen shares and opening hours. Only the searches need the
 * engine fixture, because they build object trees; the others compare plain inputs with worked
 * results. Edge cases such as null, missing names, zero limits and values past a full turn stand
 * beside the ordinary ones.
 */
#include "client/app/object_utilities.h"

#include "engine_test.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {
namespace {

class Utilities : public EngineTest {};

TEST_F(Utilities, FindEndPrefersADirectChildToADeeperOneFoundFirst) {
    const Ref<Object> root = Object::Create("root");
    const Ref<Object> branch = Object::Create("branch", root);
    // The branch comes before the direct child, so a depth-first walk meets the deep target first.
    // The tags tell the two apart.
    Object::Create("target", branch)->SetTag("deep");
    Object::Create("target", root)->SetTag("direct");
    EXPECT_EQ(FindChildRecursion::FindEnd(root, "target")->Tag(), "direct");
    // FindEnd leaves out the object it starts from. FindEndContainMy includes it, and returns the
    // first match of the walk without preferring direct children.
    EXPECT_FALSE(FindChildRecursion::FindEnd(root, "root"));
    EXPECT_EQ(FindChildRecursion::FindEndContainMy(root, "root"), root);
    EXPECT_EQ(FindChildRecursion::FindEndContainMy(root, "target")->Tag(), "deep");
}

TEST_F(Utilities, ChildSearchByNameLooksAtTheObjectFirstAndSkipsHiddenBranches) {
    const Ref<Object> root = Object::Create("panel");
    const Ref<Object> hidden = Object::Create("hidden", root);
    Object::Create("lblName", hidden);
    EXPECT_EQ(UtilityEx::FindChildGameObjectByName(root, "panel"), root);
    hidden->SetActive(false);
    // The only match now lies under an inactive branch, so nothing is found until a visible one is
    // added.
    EXPECT_FALSE(UtilityEx::FindChildGameObjectByName(root, "lblName"));
    const Ref<Object> shown = Object::Create("lblName", root);
    EXPECT_EQ(UtilityEx::FindChildGameObjectByName(root, "lblName"), shown);
    EXPECT_EQ(UtilityEx::FindGameObjectByName("lblName"), shown);
    // A missing camera gives the zero vector, and a null object below gives an empty path, so
    // callers get a value in both cases.
    EXPECT_EQ(UtilityEx::GetCameraPosition("no such camera"), Vec3(0));
    EXPECT_EQ(UtilityEx::GetFileTitle(root.Get()), "panel");
    EXPECT_EQ(UtilityEx::GetResourcePath(nullptr), "");
}

TEST(UtilityTexts, FractionsShowTheShortestFormThatReadsTheSame) {
    EXPECT_EQ(UtilityEx::SetCountComma(12500.0), "12,500");
    EXPECT_EQ(UtilityEx::SetCountComma(1.5), "1.5");
    EXPECT_EQ(UtilityEx::DecimalPointForUI(3), "3");
    // One decimal cannot hold 0.25, so two are shown. For 2.1254 even three are not exact, and the
    // text stops at 2.125.
    EXPECT_EQ(UtilityEx::DecimalPointForUI(0.25f), "0.25");
    EXPECT_EQ(UtilityEx::DecimalPointForUI(2.1254f), "2.125");
    // The grouped forms never read like the plain one above a thousand, so the three decimals show.
    EXPECT_EQ(UtilityEx::DecimalPointForUI(1234.5f), "1,234.500");
}

TEST(UtilityTexts, EncodingsAndStamps) {
    // Each Hangul syllable takes three bytes in UTF-8, so the two make six bytes and exactly eight
    // Base64 characters, without padding.
    EXPECT_EQ(UtilityEx::EncodeTo64("항구"), "7ZWt6rWs");
    EXPECT_EQ(UtilityEx::DecodeFrom64("7ZWt6rWs"), "항구");
    EXPECT_FALSE(UtilityEx::DecodeFrom64("not base64!"));
    EXPECT_EQ(UtilityEx::DateTimeToUnixTimestamp(DateTime::FromCalendar(1970, 1, 2)), 86400);
    EXPECT_EQ(UtilityEx::MakeHashVerForAssetBundle("ab12"), "?ver=ab12");
}

NAMED_ENUM(Weather, uint8_t, Clear, Rain, Storm);

TEST(UtilityRecords, EnumerationsCountTheirValues) {
    EXPECT_EQ(UtilityEx::GetEnumFieldCount<Weather>(), 3u);
    // A type without named values counts as 0 instead of failing to compile.
    EXPECT_EQ(UtilityEx::GetEnumFieldCount<int>(), 0u);
}

struct Gear {
    int level = 0;
    FIELDS(level)
};
// Holds the shapes that a deep copy has to follow: plain text, one shared record and a list of
// shared records.
struct Loadout {
    std::string name;
    Shared<Gear> main;
    std::vector<Shared<Gear>> spares;
    FIELDS(name, main, spares)
};

TEST(UtilityRecords, DeepCopySharesNothingWithTheOriginal) {
    auto original = std::make_shared<Loadout>();
    original->name = "Vanguard";
    original->main = std::make_shared<Gear>(Gear{3});
    // The null spare must stay null and keep its place, so that positions in the copy match the
    // original.
    original->spares = {std::make_shared<Gear>(Gear{1}), nullptr};
    const Shared<Loadout> copy = UtilityEx::DeepCopy(original);
    // Changed only after the copy was made: a shared Gear would show 9 in the copy as well.
    original->main->level = 9;
    original->spares[0]->level = 9;
    original->name = "changed";
    EXPECT_EQ(copy->name, "Vanguard");
    EXPECT_EQ(copy->main->level, 3);
    EXPECT_EQ(copy->spares[0]->level, 1);
    EXPECT_FALSE(copy->spares[1]);
    EXPECT_FALSE(UtilityEx::DeepCopy(Shared<Loadout>()));
}

TEST(UtilityTexts, CountsGradesAndClamps) {
    EXPECT_EQ(UtilityEx::SetCountComma(0), "0");
    EXPECT_EQ(UtilityEx::SetCountComma(999), "999");
    EXPECT_EQ(UtilityEx::SetCountComma(1000), "1,000");
    EXPECT_EQ(UtilityEx::SetCountComma(1234567), "1,234,567");
    EXPECT_EQ(UtilityEx::GetItemGradeColorText(4), "[DDB43D]");
    // A grade without a colour of its own falls back to white.
    EXPECT_EQ(UtilityEx::GetItemGradeColorText(9), "[FFFFFF]");
    // A limit of 0 means no limit. Otherwise the suffix comes on top of the limit, so 4 keeps
    // "Harb" and adds three dots.
    EXPECT_EQ(UtilityEx::ClampText("Harbour", 0, "..."), "Harbour");
    EXPECT_EQ(UtilityEx::ClampText("Harbour", 4, "..."), "Harb...");
    // The limit counts characters, not bytes: two syllables are kept, which are six bytes.
    EXPECT_EQ(UtilityEx::ClampText("항구도시", 2, "…"), "항구…");
    EXPECT_EQ(UtilityEx::MakeDateTimeToStringForYearMonthDay(DateTime::FromCalendar(2019, 3, 7)), "2019.3.7");
    EXPECT_EQ(UtilityEx::GetFileTitle("bundles/mainui.bundle"), "mainui");
}

TEST(UtilityAngles, StayWithinAWholeTurn) {
    EXPECT_EQ(UtilityEx::GetDirection(360), 0);
    // Negative angles wrap upwards: -90 + 360 = 270.
    EXPECT_EQ(UtilityEx::GetDirection(-90), 270);
    EXPECT_EQ(UtilityEx::GetDegree(0), 0);
    EXPECT_NEAR(UtilityEx::GetRadian(0, 0, 1, 0), 1.570796f, 1e-5f);
    EXPECT_NEAR(UtilityEx::GetRadian(0, 0, 0, -1), 3.141592f, 1e-5f);
    // Counted one way round the whole circle, so a quarter turn clockwise reads 270 and not 90.
    EXPECT_NEAR(UtilityEx::ContAngle({1, 0, 0}, {0, -1, 0}), 270, 1e-3f);
    // Without a main camera the yaw is 0: a stick pushed up faces a full turn, pushed right a quarter.
    EXPECT_EQ(UtilityEx::GetDirectionAddCamDirection(0), 360);
    EXPECT_EQ(UtilityEx::GetDirectionAddCamDirection(90), 90);
    EXPECT_EQ(UtilityEx::GetDirectionMinusCamDirection(-90), 90);
}

TEST(UtilityAngles, ScreenDimensionsAreSharesOfTheScreenAboutItsCentre) {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // An offset of 0 lands on the centre, 0.5, and a quarter of the height gives 0.5 + 0.25 =
    // 0.75. The full width and height each come out as 0.5.
    const Vec4 shares = UtilityEx::WorldToscreenDimension({0, height / 4, width, height});
    EXPECT_EQ(shares, Vec4(0.5f, 0.75f, 0.5f, 0.5f));
}

TEST(UtilityTimes, OpeningHoursCountToTheNextOpening) {
    const DateTime nine = DateTime::FromCalendar(2031, 4, 9, 9);
    EXPECT_EQ(UtilityEx::RemainOpenTimeSeconds(10, 1, nine), 3600);
    const DateTime eleven = DateTime::FromCalendar(2031, 4, 9, 11);
    // Ten o'clock has passed, so the count runs to ten the next day, 23 hours on.
    EXPECT_EQ(UtilityEx::RemainOpenTimeSeconds(10, 1, eleven), 23 * 3600);
}

}  // namespace
}  // namespace corvane
