// Crew and Strays on a stage in the middle of their skills, as a battle shows them: a dash at its blow, counted fire,
// a grab, a charge, a change of form, a beam and an eruption. The pictures go to models/ beside the test program, for
// looking at; the test asks only that every pose was reached without a fault.
#include <gmock/gmock.h>

#include "client/battle/creatures/creature_animator.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"

namespace corvane {
namespace {

const Path kServed = ExecutableFolder() / "bundles" / "Linux.bundle";
const Path kShots = ExecutableFolder() / "models";

struct Pose {
    std::string bundle;
    std::string model;
    eAndroidAnimationType skill;
    float seconds;  // into the clip
    float x;        // on the stage; Strays stand to the right, facing left
};

// Where the squads stand, on the near ground of a stage.
constexpr float kGround = -4.2f;

class BattlePoseTest : public EngineTest {
protected:
    BattlePoseTest() {
        for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
            const std::string name = entry.path().filename().string();
            if (name != "Linux.bundle") Assets::Add(Bundle::FromArchive(name, *ReadFile(entry.path())));
        }
        const Ref<Camera> camera = Object::Create("Camera")->Add<Camera>();
        camera->OrthographicSize = 3.2f;
        camera->GetObject()->SetPosition({0, -2.2f, -10});
        std::filesystem::create_directories(kShots);
    }

    // Every pose at once on the stage, and a picture of it.
    void Shoot(const std::string& stage, const std::vector<Pose>& poses, const std::string& picture) {
        LogCapture errors;
        Assets::FindBundle("stagebg")->Load<Template>(stage)->Instantiate(nullptr);
        for (const Pose& pose : poses) {
            SCOPED_TRACE(pose.model);
            const Ref<Object> model = Assets::FindBundle(pose.bundle)->Load<Template>(pose.model)->Instantiate(nullptr);
            const bool stray = pose.x > 0;
            const float size = model->LocalScale().y;
            model->SetPosition({pose.x, kGround, 0});
            model->SetLocalScale({stray ? -size : size, size, size});
            const Ref<CreatureAnimator> animator = model->Get<CreatureAnimator>();
            ASSERT_TRUE(animator && animator->GetClip(pose.skill));
            animator->PlayAnimation(pose.skill, true);
            animator->Animator()->Advance(0);
            animator->Animator()->Advance(pose.seconds);
            EXPECT_TRUE(animator->IsCurrentPlay(pose.skill));
        }
        Step();
        WriteFile(kShots / picture, CaptureScreen().EncodePng());
        EXPECT_THAT(errors.Take(), ::testing::IsEmpty());
    }
};

TEST_F(BattlePoseTest, TheHarbourCrewMidSkillAgainstTheHarbourmaster) {
    using enum eAndroidAnimationType;
    Shoot("Ch01Stage01",
          {{"Char_TU_Leader_N", "Model_TU_Leader_N", skill1, 0.76f, -1.2f},
           {"Char_TU_Wingmate_N", "Model_TU_Wingmate_N", skill1, 0.7f, -3.0f},
           {"Char_TU_Guest_N", "Model_TU_Guest_N", skill2, 0.9f, -4.8f},
           {"monster", "Model_Harbourmaster_N", skill1, 0.8f, 2.4f},
           {"monster", "Model_Buzzgull_N", skill2, 0.58f, 4.8f}},
          "battle_harbour.png");
}

TEST_F(BattlePoseTest, TheWorksCrewMidSkillAgainstForgeheart) {
    using enum eAndroidAnimationType;
    Shoot("Ch02Stage01",
          {{"Char_Dodo_N", "Model_Dodo_N", skill2, 0.8f, -1.4f},
           {"Char_Shrike_N", "Model_Shrike_N", skill2, 0.7f, -3.2f},
           {"Char_Tern_N", "Model_Tern_N", skill2, 0.6f, -5.0f},
           {"monster", "Model_Welder_N", skill1, 0.9f, 1.8f},
           {"monster", "Model_Forgeheart_N", skill1, 0.6f, 4.4f}},
          "battle_works.png");
}

}  // namespace
}  // namespace corvane
