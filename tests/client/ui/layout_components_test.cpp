// Children swung out along an arc or stacked, a marquee that keeps its two copies flowing, and polygon charts.
#include <gmock/gmock.h>

#include "client/ui/layout_components.h"
#include "client/ui/texture_polygon.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

// Builds small object trees by hand, runs frames until the layout has moved them, and compares
// local positions or mesh vertices with values worked out from the settings. The fan tests share
// MakeFan, which sets a radius of 100 and a step of 30 degrees, and read positions back by child
// name. The chart tests count vertices at four to a quad.
class LayoutComponentsTest : public WidgetTest {
protected:
    Ref<CurveLayout> MakeFan(int children) {
        const Ref<Object> fan = Object::Create("fan", root->GetObject());
        for (int i = 0; i < children; ++i) Object::Create("slot_" + std::to_string(i), fan);
        // A caption directly under the fan stays where it is.
        Object::Create("caption", fan)->Add<Label>();
        const Ref<CurveLayout> layout = fan->Add<CurveLayout>();
        layout->mCurveRadius = 100;
        layout->mCurveAngle = 30;
        return layout;
    }
    static Vec2 At(const Ref<CurveLayout>& layout, std::string_view name) {
        return Vec2(layout->GetObject()->Find(name)->LocalPosition());
    }
};

TEST_F(LayoutComponentsTest, ContainersEndOnTheirArcSlotsAndLabelsStay) {
    const Ref<CurveLayout> layout = MakeFan(3);
    // The children move to their places over several frames, so the positions are read only after
    // the run.
    RunFor(0.5f);
    const auto near = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < 0.1f; };
    // Slots start at 45 degrees and go on by mCurveAngle: 45, 75 and 105. At radius 100 the middle
    // one is (100 cos 75, 100 sin 75) = (25.9, 96.6).
    EXPECT_TRUE(near(At(layout, "slot_0"), {70.7f, 70.7f}));
    EXPECT_TRUE(near(At(layout, "slot_1"), {25.9f, 96.6f}));
    EXPECT_TRUE(near(At(layout, "slot_2"), {-25.9f, 96.6f}));
    EXPECT_EQ(At(layout, "caption"), Vec2(0));
}

TEST_F(LayoutComponentsTest, InHeightModeContainersStackUpwardsFromTheStartPoint) {
    const Ref<CurveLayout> layout = MakeFan(3);
    layout->isHeightSlider = true;
    layout->height = 50;
    RunFor(0.5f);
    EXPECT_NEAR(At(layout, "slot_0").y, 70.7f, 0.1f);
    // Two steps of 50 above the start point: 70.7 + 2 * 50 = 170.7, while x stays that of the
    // first slot.
    EXPECT_NEAR(At(layout, "slot_2").y, 170.7f, 0.1f);
    EXPECT_NEAR(At(layout, "slot_2").x, 70.7f, 0.1f);
}

TEST_F(LayoutComponentsTest, AMarqueeMovesTheCopyThatLeftBehindTheOther) {
    const Ref<Object> band = Object::Create("notice", MakePanel("Panel_Notice", 1));
    Refs<Object> copies;
    for (const char* name : {"lblNotice(Clone)", "lblNotice(Clone)2"}) {
        const Ref<Object> copy = Object::Create(name, band);
        copy->Add<Label>()->SetSize({200, 40});
        copies.push_back(copy);
    }
    const Ref<LabelFlow> flow = band->Add<LabelFlow>();
    flow->Text = copies;
    flow->ScrollSpeed = 300;
    flow->ChangeText("Maintenance at dawn");
    Step();
    // One frame is too short for a copy to leave, so the order is still the given one.
    EXPECT_EQ(flow->Text[0], copies[0]);
    RunFor(1);
    // Text itself is reordered when a copy goes behind, so its first entry is the copy now in
    // front.
    EXPECT_EQ(flow->Text[0], copies[1]) << "the first copy scrolled out and went behind";
    EXPECT_GT(copies[0]->LocalPosition().x, copies[1]->LocalPosition().x);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(LayoutComponentsTest, APolygonHasOneQuadPerCornerAndOneMoreAndClosesOnItsFirstCorner) {
    const Ref<UITexturePolygon> chart = Object::Create("chart", MakePanel("Panel_Stats", 1))->Add<UITexturePolygon>();
    chart->SetSize({200, 300});
    chart->DrawPolygon(3, {1, 1, 1});
    // Three corners need 3 + 1 = 4 distances; three were given, so the list is replaced. The mesh
    // has 4 quads of 4 vertices, 16 in all.
    EXPECT_EQ(chart->GetMesh().Vertices().size(), 16u) << "a list of the wrong length is replaced";
    chart->DrawPolygon(5, {1, 0.5f, 0.8f, 0.2f, 0.6f, 0.1f});
    EXPECT_EQ(chart->GetMesh().Vertices().size(), 24u);
    // Six distances fit five corners and are kept, except that the last, given as 0.1, takes the
    // first one's value of 1 to close the outline.
    EXPECT_EQ(chart->VerticesDistances.back(), 1);
    EXPECT_EQ(chart->VerticesDistances[2], 0.8f);
    chart->fill = false;
    chart->thickness = 500;
    chart->MarkChanged();
    // The limit is applied while the mesh is built, so the mesh has to be asked for before
    // thickness is read: 200 / 2 = 100.
    chart->GetMesh();
    EXPECT_EQ(chart->thickness, 100) << "a ring is at most half the polygon's size thick";
}

TEST_F(LayoutComponentsTest, AReshapedWidgetTakesThePolygonsVerticesLastFirstAndKeepsItsRectangleWithoutCorners) {
    const Ref<Image> box = MakeBox(MakePanel("Panel_Chart", 1), {0, 0}, {200, 300});
    const Ref<UIWidgetPolygon> polygon = box->GetObject()->Add<UIWidgetPolygon>();
    polygon->sides = 0;
    Step();
    EXPECT_EQ(box->GetMesh().Vertices().size(), 4u) << "no corners: the widget's own rectangle";

    polygon->DrawPolygon(4);
    Step();
    const std::span<const Vertex> vertices = box->GetMesh().Vertices();
    // Four corners make 4 + 1 quads, so 5 * 4 = 20 vertices. The assertion also guards the
    // indexing below.
    ASSERT_EQ(vertices.size(), 20u);
    // Built first is the quad from the centre to corner 0, which lies at (-100, 0); it comes last, reversed.
    EXPECT_EQ(vertices.back().position, Vec3(0));
    EXPECT_NEAR(vertices[vertices.size() - 2].position.x, -100, 1e-4f);
    EXPECT_EQ(vertices.front().position, Vec3(0)) << "the last quad's previous inner point, the centre, comes first";

    polygon->thickness = 500;
    polygon->fill = false;
    Step();
    EXPECT_EQ(polygon->thickness, 100) << "held within half the widget's smaller side every frame";
}

}  // namespace
}  // namespace corvane
