// How long the screen fade takes to cover, how its first hold keeps the screen covered, and which way an object's
// fade goes when it starts.
#include <gmock/gmock.h>

#include "client/ui/fades.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

using FadesTest = WidgetTest;

// Drives the screen fade by its speed and hold time and the object fade by its durations, then
// samples the result on either side of the moment it should change. At speed 0.25 the nominal time
// is 1 / 0.25 = 4 seconds, so half is 2: the fade is still incomplete at 1.9 and complete at 2.1.
TEST_F(FadesTest, AFadeOutCoversTheScreenInAboutHalfOfItsNominalTime) {
    const Ref<FadeInOutEx> fade = Object::Create("Fade")->Add<FadeInOutEx>();
    fade->fadeOutTexture = Texture::White();
    fade->fadeSpeed = 0.25f;
    fade->fadeOnStart = false;
    Step();
    fade->fadeOut();
    RunFor(1.9f);
    EXPECT_FALSE(fade->m_bComplete);
    RunFor(0.2f);
    EXPECT_TRUE(fade->m_bComplete);
    EXPECT_FALSE(fade->m_bRunning);
    EXPECT_GT(PixelAt({0, 0}).r, 250);
}

TEST_F(FadesTest, TheFirstHoldKeepsTheScreenCoveredBeforeTheFadeIn) {
    const Ref<FadeInOutEx> fade = Object::Create("Fade")->Add<FadeInOutEx>();
    fade->fadeOutTexture = Texture::White();
    fade->firstDelayMode = true;
    fade->firstDelayTime = 1;
    // The hold is 1 second: at 0.45 the cover is still full, at 1.05 it has begun to clear.
    RunFor(0.45f);
    EXPECT_EQ(fade->alpha, 1);
    RunFor(0.6f);
    EXPECT_LT(fade->alpha, 1);
}

TEST_F(FadesTest, AnObjectAskedToFadeBothWaysOnStartFadesOutAndCallsBackOnce) {
    const Ref<Image> box = MakeBox(MakePanel("Panel_Fx", 1), {0, 0}, {100, 100});
    // Starting at half opacity tells a return to the found value from a fade to 1.
    box->SetAlpha(0.5f);
    const Ref<FadeObjectInOut> fade = box->GetObject()->Add<FadeObjectInOut>();
    fade->fadeInOnStart = true;
    int ends = 0;
    fade->SetFadeOut(Unowned([&ends] { ++ends; }), 0.3f);
    RunFor(0.5f);
    EXPECT_EQ(box->Alpha(), 0);
    EXPECT_EQ(ends, 1);
    fade->FadeIn(0.3f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(box->Alpha(), 0.5f) << "a fade-in stops at the opacity it found";
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace corvane
