/*
 * Builds particle systems, lines, trails and spring bones from template markup and checks them
 * after simulated time. Each test makes its effect through one helper, advances the engine by
 * steps or seconds, then reads counts, bounds, offsets or pixels of the captured screen. The
 * camera set up by the base fixture maps one world unit to one pixel, so sizes and positions in
 * the markup can be compared with pixels directly.
 */
#include "drawing_test.h"
#include "platform/engine/animation/spring_bone.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/particle_system.h"
#include "platform/engine/graphics/ribbon.h"

namespace corvane {
namespace {

class EffectsTest : public DrawingTest {
protected:
    template <class T>
    static Ref<T> Make(const std::string& element, const Ref<Object>& parent = nullptr) {
        return Template::Parse("<Object name='Effect'>" + element + "</Object>")->Instantiate(parent)->Get<T>();
    }
};

TEST_F(EffectsTest, ParticlesFollowTheirScheduleAndEnd) {
    const auto sparks = Make<ParticleSystem>("<ParticleSystem delay='0.5' rate='10' bursts='0 5|0.9 3' lifetime='2'/>");
    RunFor(0.4f);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    EXPECT_TRUE(sparks->IsPlaying());

    // One long frame loses nothing.
    Engine::Step(0.25f);
    // At 0.65 s, 0.15 s past the delay: the burst of 5 plus one particle at 10 a second.
    EXPECT_EQ(sparks->ParticleCount(), 6);
    RunFor(1.2f);
    // Both bursts give 8 and the rate adds about 10, not 13, as emission ends about a second after
    // the delay.
    EXPECT_NEAR(sparks->ParticleCount(), 18, 1);
    RunFor(2);
    EXPECT_FALSE(sparks->IsPlaying());

    sparks->Loop = true;
    sparks->Play();
    RunFor(5);
    EXPECT_TRUE(sparks->IsPlaying());
    sparks->Loop = false;
    // Covers the rest of the running cycle and the 2 s that its last particles live.
    RunFor(3.1f);
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(EffectsTest, ParticlesRespectSpaceAndScaling) {
    const Ref<Object> carrier = Object::Create("Carrier");
    carrier->SetLocalScale(Vec3(3));
    const auto local =
        Make<ParticleSystem>("<ParticleSystem bursts='0 1' size='12' color='#ff0000' scaling='Local'/>", carrier);
    const auto world =
        Make<ParticleSystem>("<ParticleSystem bursts='0 1' size='4' color='#00ff00' space='World'/>", carrier);
    carrier->SetPosition({-10, 0, 0});
    Step();
    carrier->SetPosition({10, 0, 0});
    // Local scaling ignores the carrier's 3, so 12 stays 12, while the other's 4 becomes 12.
    EXPECT_FLOAT_EQ(local->GetBounds().Size().x, 12);
    EXPECT_FLOAT_EQ(world->GetBounds().Size().x, 12);
    EXPECT_THAT(PixelAt(10, 0), Shows(kRed));
    EXPECT_THAT(PixelAt(-10, 0), Shows(kGreen));

    carrier->SetActive(false);
    EXPECT_EQ(world->ParticleCount(), 0);
}

TEST_F(EffectsTest, ALineShowsOneCellOfItsSheet) {
    // The repeated point makes a segment of no length, which must not break the corner.
    const auto line = Make<LineRenderer>("<LineRenderer points='-10 0|10 0|10 0|10 8' startWidth='4' endWidth='4'/>");
    line->Art = MakeArt({{kRed}, {kRed}, {kGreen}, {kGreen}});
    line->TextureScale = {1, 0.25f};
    EXPECT_THAT(PixelAt(0, 1), Shows(kGreen));
    EXPECT_THAT(PixelAt(0, 2), Shows(Color::Black()));
    // Moves the quarter shown from the bottom row to the top one.
    line->TextureOffset = {0, 0.75f};
    EXPECT_THAT(PixelAt(11, 5), Shows(kRed));
}

TEST_F(EffectsTest, ATrailFollowsItsObjectAndFadesAway) {
    const auto trail = Make<TrailRenderer>("<TrailRenderer seconds='1' startWidth='8'/>");
    for (int x = -10; x <= 10; ++x) {
        trail->GetObject()->SetPosition({x, 0, 0});
        Step();
    }
    EXPECT_GT(PixelAt(8, 0).r, PixelAt(0, 0).r);
    EXPECT_GT(PixelAt(0, 0).r, 50);
    RunFor(1.1f);
    EXPECT_THAT(PixelAt(8, 0), Shows(Color::Black()));
}

TEST_F(EffectsTest, ASpringBoneLagsSettlesAndResets) {
    const Ref<Object> body = Object::Create("Body");
    const auto bone = Make<SpringBone>("<SpringBone/>", body);
    const auto tipLag = [&] { return body->Position().x - bone->GetObject()->ToWorld({bone->Tip, 0}).x; };
    Step();
    body->SetPosition({0.3f, 0, 0});
    Step();
    // One step may close less than a third of the 0.3 moved.
    EXPECT_GT(tipLag(), 0.2f);
    RunFor(2);
    EXPECT_NEAR(tipLag(), 0, 0.01f);

    body->SetPosition({50, 0, 0});
    // Without the reset, the jump would count as motion to lag behind.
    bone->EventReset();
    Step();
    EXPECT_NEAR(tipLag(), 0, 0.01f);
}

}  // namespace
}  // namespace corvane
