// Crew and Strays on a stage in the middle of their skills, as a battle shows them: a dash at its blow, counted fire,
// a grab, a charge, a change of form, a beam and an eruption, some behind a barrier or burning, and the effects that
// deal hits of their own at work on them. The pictures go to
// models/ beside the test program, for looking at; the test asks only that every pose was reached without a fault.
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
    float seconds;          // into the clip
    float x;                // on the stage; Strays stand to the right, facing left
    std::string buff = {};  // a buff whose group shows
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

    // Every pose at once on the stage, with an effect on the creature of each `effects` entry, and a picture of it.
    void Shoot(const std::string& stage, const std::vector<Pose>& poses,
               const std::vector<std::pair<std::string, int>>& effects, const std::string& picture) {
        LogCapture errors;
        Assets::FindBundle("battlestage")->Load<Template>(stage)->Instantiate(nullptr);
        std::vector<Ref<Object>> models;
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
            for (const SelfEffect& group : animator->ListSelfEffect()) {
                if (group.index != pose.buff) continue;
                for (const Ref<Object>& effect : group.ListSelfEffect) effect->SetActive(true);
            }
            animator->SetAnimSpeed(0);
            models.push_back(model);
        }
        // Effects a little way into their show, over the poses that stand still meanwhile.
        for (const auto& [effect, on] : effects) {
            const Ref<Object> shown = Assets::FindBundle("fxeffect")->Load<Template>(effect)->Instantiate(nullptr);
            shown->SetPosition(models.at(on)->FindDescendant("_Breast")->Position());
        }
        RunFor(0.45f);
        WriteFile(kShots / picture, CaptureScreen().EncodePng());
        EXPECT_THAT(errors.Take(), ::testing::IsEmpty());
    }
};

TEST_F(BattlePoseTest, TheCrewMidSkillAgainstTheBossesOfBothChapters) {
    using enum eAndroidAnimationType;
    const struct {
        std::string stage;
        std::vector<Pose> poses;
        std::vector<std::pair<std::string, int>> effects;
        std::string picture;
    } scenes[] = {
        {"Ch01Stage01",
         {{"Char_TU_Leader_N", "Model_TU_Leader_N", skill1, 0.76f, -1.2f},
          {"Char_TU_Wingmate_N", "Model_TU_Wingmate_N", skill1, 0.7f, -3.0f},
          {"Char_TU_Guest_N", "Model_TU_Guest_N", skill2, 0.9f, -4.8f, "Buff_Barrier"},
          {"monster", "Model_Harbourmaster_N", skill1, 0.8f, 2.4f, "Buff_Burn"},
          {"monster", "Model_Buzzgull_N", skill2, 0.58f, 4.8f}},
         {{"FX_Feathers", 3}},
         "battle_harbour.png"},
        {"Ch02Stage01",
         {{"Char_Dodo_N", "Model_Dodo_N", skill2, 0.8f, -1.4f},
          {"Char_Shrike_N", "Model_Shrike_N", skill2, 0.7f, -3.2f},
          {"Char_Tern_N", "Model_Tern_N", skill2, 0.6f, -5.0f, "Buff_Barrier"},
          {"monster", "Model_Welder_N", skill1, 0.9f, 1.8f, "Buff_Burn"},
          {"monster", "Model_Forgeheart_N", skill1, 0.6f, 4.4f}},
         {{"FX_Sleet", 3}, {"FX_Eruption", 1}},
         "battle_works.png"},
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.stage);
        Shoot(scene.stage, scene.poses, scene.effects, scene.picture);
        for (const Ref<Object>& root : Object::Roots()) {
            if (!root->Get<Camera>()) root->DestroyNow();
        }
    }
}

}  // namespace
}  // namespace corvane
