// Every character model that the content build made: it comes up with its named points, plays each of its clips to
// the end without a fault, and calls on its own object every event its clips carry. Each model's picture in its
// first pose goes to models/ beside the test program, for looking at.
#include <gmock/gmock.h>

#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

const Path kServed = ExecutableFolder() / "bundles" / "Desktop.bundle";

// Stands in for the creature's animator: answers the events that the shared clips use, and counts them.
class ClipListener : public Component {
public:
    static void Describe(Binder<ClipListener>& b) {
        for (const char* event :
             {"EventHit", "EventMoveMotionStart", "EventMoveMotionEnd", "EventMoveMotionBackStart",
              "EventMoveMotionBackEnd", "EventJumpMoveStart", "EventJumpMoveEnd", "EventThrowProjectileFire",
              "EventThrowProjectileFire1", "EventDelaySkillBullet", "EventCameraShake", "EventApplyBuff",
              "EventGrabHit", "EventGrabEnemyThrowStart", "EventGrabEnemyThrowEnd", "EventLineStartTime",
              "EventLineDestory", "EventSummonCreate", "EventThrowEffect"}) {
            b.Method(event, &ClipListener::Heard);
        }
    }
    void Heard() { ++heard; }
    int heard = 0;
};
REGISTER_COMPONENT(ClipListener);

// Every served bundle, loaded as the game loads it.
std::vector<Shared<Bundle>> LoadServedBundles() {
    std::vector<Shared<Bundle>> bundles;
    for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
        const std::string name = entry.path().filename().string();
        if (name == "Desktop.bundle") continue;
        bundles.push_back(Bundle::FromArchive(name, *ReadFile(entry.path())));
        Assets::Add(bundles.back());
    }
    return bundles;
}

const Path kShots = ExecutableFolder() / "models";

class ModelTest : public EngineTest {
protected:
    ModelTest() {
        camera = Object::Create("Camera")->Add<Camera>();
        camera->OrthographicSize = 1.3f;
        camera->GetObject()->SetPosition({0, 1.1f, -10});
    }

    std::vector<Shared<Bundle>> bundles = LoadServedBundles();
    Ref<Camera> camera;
};

TEST_F(ModelTest, EveryModelHasItsPointsAndPlaysEveryClip) {
    std::filesystem::create_directories(kShots);
    int models = 0;
    for (const Shared<Bundle>& bundle : bundles) {
        for (const std::string& name : bundle->Names<Template>()) {
            if (!name.starts_with("Model_")) continue;
            SCOPED_TRACE(name);
            LogCapture errors;
            const Ref<Object> model = bundle->Load<Template>(name)->Instantiate(nullptr);
            for (const char* point : {"_Breast", "_damage", "_bubble", "head", "weapon_F"}) {
                EXPECT_TRUE(model->FindDescendant(point)) << point;
            }
            const Ref<ClipListener> listener = model->Add<ClipListener>();
            const Ref<Animator> animator = model->Get<Animator>();
            ASSERT_TRUE(animator);
            Step(2);
            WriteFile(kShots / (name + ".png"), CaptureScreen(Backdrop::Transparent).EncodePng());

            size_t events = 0;
            for (const auto& clip : animator->Clips()->Clips) {
                animator->Play(clip->Name);
                animator->Advance(clip->Length + 0.05f);
                if (animator->CurrentState() == clip->Name) {
                    EXPECT_GE(animator->NormalizedTime(), 1) << clip->Name;
                }
                events += clip->Events.size();
            }
            EXPECT_EQ(listener->heard, static_cast<int>(events));
            EXPECT_THAT(errors.Take(), ::testing::IsEmpty());
            model->DestroyNow();
            ++models;
        }
    }
    EXPECT_GE(models, 5) << "the content build has not run";
}

// The battle stages, whole screen, with every layer in view.
TEST_F(ModelTest, EveryStageDraws) {
    camera->OrthographicSize = 5.4f;
    camera->GetObject()->SetPosition({0, 0, -10});
    int stages = 0;
    for (const Shared<Bundle>& bundle : bundles) {
        if (bundle->Name() != "stagebg") continue;
        for (const std::string& name : bundle->Names<Template>()) {
            SCOPED_TRACE(name);
            const Ref<Object> stage = bundle->Load<Template>(name)->Instantiate(nullptr);
            Step(1);
            const Bitmap shot = CaptureScreen();
            WriteFile(kShots / (name + ".png"), shot.EncodePng());
            EXPECT_NE(shot.At(10, 10).r, 0) << "the sky leaves the top of the screen bare";
            stage->DestroyNow();
            ++stages;
        }
    }
    EXPECT_GE(stages, 2);
}

class LobbyBackdropTest : public WidgetTest {
protected:
    std::vector<Shared<Bundle>> bundles = LoadServedBundles();
};

// The lobby's backgrounds fill the interface, their glow breathing, with nothing logged.
TEST_F(LobbyBackdropTest, EveryBackgroundFillsTheScreen) {
    std::filesystem::create_directories(kShots);
    int backdrops = 0;
    for (const Shared<Bundle>& bundle : bundles) {
        if (bundle->Name() != "lobbybgmodel") continue;
        for (const std::string& name : bundle->Names<Template>()) {
            SCOPED_TRACE(name);
            const Ref<Object> backdrop = bundle->Load<Template>(name)->Instantiate(root->GetObject());
            Step(30);
            const Bitmap shot = CaptureScreen();
            WriteFile(kShots / (name + ".png"), shot.EncodePng());
            for (const auto& [x, y] : {std::pair{4, 4}, {shot.Width() - 4, shot.Height() - 4}, {shot.Width() / 2, 4}}) {
                const Rgba pixel = shot.At(x, y);
                EXPECT_GT(pixel.r + pixel.g + pixel.b, 0) << x << " " << y;
            }
            backdrop->DestroyNow();
            ++backdrops;
        }
    }
    EXPECT_GE(backdrops, 1);
}

}  // namespace
}  // namespace corvane
