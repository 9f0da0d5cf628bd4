// The battle camera at rest keeps both grids whole on any window from 4:3 to 21:9: a narrower window than 16:9 sees
// the width that 16:9 sees, a wider one sees more at the sides, and 16:9 itself keeps the scene's own view. A picture
// of each shape goes to kinds/ beside the test program.
#include "battle_on_stage.h"
#include "client/battle/presentation/map_camera_control.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {
namespace {

TEST(BattleFieldOfView, ANarrowerWindowWidensTheViewUntilItSeesTheWidthOf16By9) {
    EXPECT_EQ(FieldOfViewForAspect(35, 16.0f / 9), 35) << "16:9 keeps the scene's view to the bit";
    EXPECT_EQ(FieldOfViewForAspect(35, 1920.0f / 810), 35) << "a wider window keeps its height";
    const float widened = FieldOfViewForAspect(35, 4.0f / 3);
    const float seenAt4By3 = std::tan(glm::radians(widened) / 2) * 4 / 3;
    EXPECT_NEAR(seenAt4By3, std::tan(glm::radians(35.0f) / 2) * 16 / 9, 1e-5f);
}

class BattleFraming : public BattleOnStage {
protected:
    BattleFraming() : BattleOnStage(0) {}

    // Where each cell of both grids falls on the screen, from 0 at the bottom left to 1 at the top right.
    static std::vector<Vec2> Cells() {
        const Ref<StageMapData> map = StageMapData::GetInstance();
        std::vector<Vec2> cells;
        for (const auto* side : {&map->MyLineData(), &map->EnemyLineData()}) {
            for (const Ref<LineData>& cell : *side) cells.push_back(OnScreen(cell->GetObject()->Position()));
        }
        return cells;
    }

    static Vec2 OnScreen(Vec3 world) { return Vec2(Camera::Main()->WorldToViewportPoint(world)); }

    // Where the backdrop's top edge (of the sky's upper mirror) and bottom edge (of the quay's lower one) fall on the
    // screen, each at its own depth.
    static std::pair<float, float> BackdropEdges() {
        const Vec3 eye = Camera::Main()->GetObject()->Position();
        const auto edge = [&](const char* name, bool top) {
            const Bounds box = Object::FindNamed(name)->Get<SpriteRenderer>()->GetBounds();
            return OnScreen({eye.x, top ? box.max.y : box.min.y, box.Center().z}).y;
        };
        return {edge("skyAbove", true), edge("quayBelow", false)};
    }

    static void ExpectBackdropFills() {
        const auto [top, bottom] = BackdropEdges();
        EXPECT_GT(top, 1) << "no empty band above the sky";
        EXPECT_LT(bottom, 0) << "no empty band below the floor";
    }

    static void ExpectWhole(const std::vector<Vec2>& cells, float margin) {
        for (const Vec2 cell : cells) {
            EXPECT_TRUE(cell.x > margin && cell.x < 1 - margin && cell.y > margin && cell.y < 1 - margin)
                << cell.x << " " << cell.y;
        }
    }

    void Resize(int width, int height) {
        Screen::SetSize(width, height);
        RunFor(2);  // the camera glides to its rest for the new shape
        Shoot("framing_" + std::to_string(width) + ".png");
    }
};

TEST_F(BattleFraming, BothGridsStayWholeFrom4By3To21By9) {
    // The battle opens on a 4:3 window, and the window is reshaped while it goes on.
    Screen::SetSize(1024, 768);
    ASSERT_TRUE(ReachTheFirstRound());
    battle->RoundManager()->Fsm()->ChangeState(eFSM_BattleRound_State::RoundEnding);
    Resize(1024, 768);
    const std::vector<Vec2> at4By3 = Cells();
    ExpectWhole(at4By3, 0.05f);
    ExpectBackdropFills();

    Resize(1280, 720);
    EXPECT_NEAR(Camera::Main()->FieldOfView, 35, 0.05f) << "back on 16:9 the view glides to the scene's own";
    const std::vector<Vec2> at16By9 = Cells();
    ExpectWhole(at16By9, 0.05f);
    for (size_t i = 0; i < at16By9.size(); ++i) EXPECT_NEAR(at4By3[i].x, at16By9[i].x, 0.004f) << i;
    ExpectBackdropFills();

    Resize(1920, 810);
    ExpectWhole(Cells(), 0.05f);
    ExpectBackdropFills();
    Resize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace corvane
