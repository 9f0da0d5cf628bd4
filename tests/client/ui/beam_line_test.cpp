// The beam line: how it grows point by point, which texture cell it shows each frame, and how a timed fade clears it
// and tells that the beam has gone, unless the fade takes no time.
#include <gmock/gmock.h>

#include "client/app/event_messages.h"
#include "client/ui/beam_line.h"
#include "engine_test.h"

namespace corvane {
namespace {

class BeamLineTest : public EngineTest, public CVEventSystem::Listener {
protected:
    BeamLineTest() { CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::RazerDelete); }
    ~BeamLineTest() override { CVEventSystem::Handler::RemoveListner(this); }
    void OnEvent(CVEventSystem::Msg::Base& msg) override {
        if (static_cast<CVEventSystem::Msg::RazerDelete&>(msg).Razer == beam->GetObject()) ++gone;
    }

    const std::vector<Vec3>& Points() const { return beam->GetLineRenderer()->Positions; }

    Ref<BeamLine> beam = Object::Create("Razer")->Add<BeamLine>();
    int gone = 0;
};

TEST_F(BeamLineTest, TheLineStartsAtItsFirstPointAndGrowsToTheNextInAboutHalfItsTime) {
    beam->Enqueue({0, 0, 0});
    beam->Enqueue({10, 0, 0});
    Step();
    EXPECT_EQ(Points().size(), 1u);
    Step();
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_GT(Points()[1].x, 0);
    EXPECT_LT(Points()[1].x, 10);
    RunFor(0.05f);
    EXPECT_FLOAT_EQ(Points()[1].x, 10);
}

TEST_F(BeamLineTest, ByDefaultALineEndKeepsAnEvenPaceAlongItsSegment) {
    for (const float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(beam->animationCurve.Evaluate(t), t, 1e-6f);
}

TEST_F(BeamLineTest, ASegmentOfNoTimeJumpsToItsPoint) {
    beam->Enqueue({0, 0, 0});
    beam->Enqueue({0, 5, 0}, 0);
    Step(2);
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_EQ(Points()[1], Vec3(0, 5, 0));
}

TEST_F(BeamLineTest, PointsTooCloseToTheLastAreRefused) {
    beam->MinimumDistance = 0.5f;
    EXPECT_TRUE(beam->Enqueue({0, 0, 0}));
    EXPECT_FALSE(beam->Enqueue({0.3f, 0, 0}));
    EXPECT_TRUE(beam->Enqueue({0.6f, 0, 0}));
}

TEST_F(BeamLineTest, APingPongSheetStepsBackAndForthOneCellAFrame) {
    beam->Columns = 4;
    beam->animationMode = BeamAnimation::PingPong;
    beam->UpdateFromMaterialChange();
    std::vector<int> cells;
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        cells.push_back(static_cast<int>(beam->GetLineRenderer()->TextureOffset.x * 4 + 0.5f));
    }
    EXPECT_THAT(cells, testing::ElementsAre(0, 1, 2, 3, 2, 1, 0, 1));
}

// A fade of no time clears the line at once and tells nobody: the battle forgets such a beam itself.
TEST_F(BeamLineTest, AFadeClearsTheLineAndTellsOnceUnlessItTakesNoTime) {
    beam->Enqueue({0, 0, 0});
    beam->Enqueue({4, 0, 0});
    Step(5);
    beam->ResetAfterSeconds(0.5f);
    EXPECT_FALSE(beam->Enqueue({8, 0, 0}));
    RunFor(0.25f);
    EXPECT_LT(beam->GetLineRenderer()->StartColor.a, 0.75f);
    EXPECT_EQ(gone, 0);
    RunFor(0.4f);
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(Points().empty());

    beam->Enqueue({0, 0, 0});
    Step();
    bool called = false;
    beam->ResetAfterSeconds(0, {}, Unowned([&called] { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_TRUE(Points().empty());
    EXPECT_FALSE(beam->Resetting());
    Step(3);
    EXPECT_EQ(gone, 1);
}

}  // namespace
}  // namespace corvane
