// Every character model that the content build made: it comes up with its named points and its creature animator,
// which knows every essential clip, and plays each of its clips to the end, every event answered, without a fault.
// Each model's picture in its first pose goes to models/ beside the test program, for looking at.
#include <gmock/gmock.h>

#include "client/app/tutorial_manager.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/physics/collider.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

const Path kServed = ExecutableFolder() / "bundles" / "Linux.bundle";

// The built-in bundle and every served one, loaded as the game loads them.
std::vector<Shared<Bundle>> LoadServedBundles() {
    std::vector<Shared<Bundle>> bundles{Assets::BuiltIn()};
    for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
        const std::string name = entry.path().filename().string();
        if (name == "Linux.bundle") continue;
        bundles.push_back(Bundle::FromArchive(name, *ReadFile(entry.path())));
        Assets::Add(bundles.back());
    }
    return bundles;
}

const Path kShots = ExecutableFolder() / "models";

// The middle of each picture side by side: a model's clips at their halfway points, for looking at.
Bitmap Strip(const std::vector<Bitmap>& pictures) {
    constexpr int kWidth = 480;
    Bitmap strip(kWidth * static_cast<int>(pictures.size()), pictures.front().Height());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int left = (pictures[i].Width() - kWidth) / 2;
        for (int y = 0; y < strip.Height(); ++y) {
            for (int x = 0; x < kWidth; ++x)
                strip.At(static_cast<int>(i) * kWidth + x, y) = pictures[i].At(left + x, y);
        }
    }
    return strip;
}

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
        // The repair bays' beds, drones and walls are sets, not figures.
        if (bundle->Name() == "hospital") continue;
        for (const std::string& name : bundle->Names<Template>()) {
            const bool lobby = name.starts_with("2DModel_");
            if (!name.starts_with("Model_") && !lobby) continue;
            // The battle's grade-and-leader badge is a model of the icon bundle, not a figure.
            if (name.starts_with("Model_IconModel_")) continue;
            SCOPED_TRACE(name);
            LogCapture errors;
            const Ref<Object> model = bundle->Load<Template>(name)->Instantiate(nullptr);
            for (const char* point : {"_Breast", "_damage", "_bubble", "head", "weapon_F"}) {
                EXPECT_TRUE(model->FindDescendant(point)) << point;
            }
            if (lobby) {
                EXPECT_TRUE(model->Get<BoxCollider>());
                EXPECT_TRUE(model->FindDescendant("_touch"));
            }
            // Framed on the figure, however tall it is drawn.
            const float size = model->LocalScale().y;
            camera->OrthographicSize = 1.3f * size;
            camera->GetObject()->SetPosition({0, 1.1f * size, -10});
            const Ref<Animator> animator = model->Get<Animator>();
            const Ref<CreatureAnimator> creatureAnimator = model->Get<CreatureAnimator>();
            ASSERT_TRUE(animator && creatureAnimator);
            EXPECT_EQ(creatureAnimator->AnimEssentialCheck(), "");
            Step(2);
            WriteFile(kShots / (name + ".png"), CaptureScreen(Backdrop::Transparent).EncodePng());

            std::vector<Bitmap> poses;
            for (const auto& clip : animator->Clips()->Clips) {
                animator->Play(clip->Name);
                animator->Advance(clip->Length * 0.5f);
                poses.push_back(CaptureScreen(Backdrop::Transparent));
                animator->Advance(clip->Length * 0.5f + 0.05f);
                if (animator->CurrentState() == clip->Name) {
                    EXPECT_GE(animator->NormalizedTime(), 1) << clip->Name;
                }
            }
            WriteFile(kShots / (name + "_clips.png"), Strip(poses).EncodePng());
            EXPECT_THAT(errors.Take(), ::testing::IsEmpty());
            model->DestroyNow();
            ++models;
        }
    }
    EXPECT_GE(models, 30) << "the content build has not run";
}

// The battle stages and lodging rooms, whole screen, with every layer in view.
TEST_F(ModelTest, EveryStageAndRoomDraws) {
    camera->OrthographicSize = 5.4f;
    camera->GetObject()->SetPosition({0, 0, -10});
    int stages = 0;
    for (const Shared<Bundle>& bundle : bundles) {
        if (bundle->Name() != "battlestage" && bundle->Name() != "lodging") continue;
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
    EXPECT_GE(stages, 7);
}

// Every model and icon that the tables name for a character, skin, form, Stray or summon is in a bundle.
TEST_F(ModelTest, EveryModelAndIconTheTablesNameExists) {
    GameTables tables;
    tables.LoadStore(Assets::Get<TextAsset>(GameTables::kStoreFile)->Text);
    std::vector<std::string> missing;
    const auto expect = [&]<class T>(const std::string& name) {
        if (!name.empty() && !Assets::Find<T>(name)) missing.push_back(name);
    };
    const auto expectCrew = [&](const auto& row) {
        expect.operator()<Template>(row.PCModelID);
        expect.operator()<Template>(row.PCModelID_CH);
        expect.operator()<Template>(row.PC2DModelID);
        expect.operator()<Sprite>(row.PCInvenIconID);
        expect.operator()<Sprite>(row.PCTbarIconID);
        expect.operator()<Sprite>(row.PCTbarIconID_CH);
    };
    int rows = 0;
    for (const auto& pc : tables.GetTablePC()) {
        expectCrew(*pc);
        for (const auto& skin : tables.GetTableSkin(pc->Key)) expectCrew(*skin);
        ++rows;
    }
    for (const auto& monster : tables.TableManager()._Table_Monster) {
        expect.operator()<Template>(monster->MonsterModelID);
        expect.operator()<Sprite>(monster->MonsterTbarIconID);
        ++rows;
    }
    for (const auto& summon : tables.TableManager()._Table_Summon) {
        expect.operator()<Template>(summon->SummonModelID);
        expect.operator()<Sprite>(summon->SummonTbarIconID);
        ++rows;
    }
    EXPECT_GE(rows, 20);
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

// Every item that the tables hold shows its own icon from the item atlas, never the stand-in crate.
TEST_F(ModelTest, EveryItemHasItsIconInTheItemAtlas) {
    GameTables tables;
    tables.LoadStore(Assets::Get<TextAsset>(GameTables::kStoreFile)->Text);
    const Shared<SpriteAtlas> atlas = ResourceManager::LoadAtlas(ResourceManager::kItemAtlas);
    ASSERT_TRUE(atlas);
    std::vector<std::string> missing;
    int items = 0;
    const auto expect = [&](const auto& table) {
        for (const auto& row : table) {
            ++items;
            if (!atlas->GetSprite(row->ImgName)) missing.push_back(row->Key + " " + row->ImgName);
        }
    };
    expect(tables.TableManager()._Table_ItemConsumable);
    expect(tables.TableManager()._Table_ItemEquip);
    expect(tables.TableManager()._Table_ItemMaterial);
    EXPECT_GE(items, 30);
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

// The squad-editing lesson holds every step at which the editor opens a gate, and it is followed by the battle
// that its confirm enters.
TEST_F(ModelTest, TheSquadLessonHoldsEveryGatedStepAndLeadsIntoABattle) {
    GameTables tables;
    tables.LoadStore(Assets::Get<TextAsset>(GameTables::kStoreFile)->Text);
    const auto rowOf = [&](int32_t index) -> Shared<Table_Tutorial> {
        for (const auto& row : tables.TableManager()._Table_Tutorial) {
            if (row->Index == index) return row;
        }
        return nullptr;
    };
    for (const int32_t step : {TutorialManager::SQUAD_EDIT_SELECT_1, TutorialManager::SQUAD_EDIT_MOVE_1,
                               TutorialManager::SQUAD_EDIT_SELECT_2, TutorialManager::SQUAD_EDIT_MOVE_2,
                               TutorialManager::SQUAD_EDIT_ADD, TutorialManager::SQUAD_EDIT_SELECT_3}) {
        const Shared<Table_Tutorial> row = rowOf(step);
        ASSERT_TRUE(row) << step;
        EXPECT_EQ(row->Guide_Type, static_cast<int32_t>(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT)) << step;
        EXPECT_EQ(row->FullTouch, 0) << step << ": a touch anywhere would pass over the gated action";
    }
    Shared<Table_Tutorial> last;
    for (const auto& row : tables.TableManager()._Table_Tutorial) {
        if (row->Guide_Type == static_cast<int32_t>(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT)) last = row;
    }
    ASSERT_TRUE(last);
    const Shared<Table_Tutorial> battle = rowOf(last->NextIndex);
    ASSERT_TRUE(battle);
    EXPECT_TRUE(tables.GetTableChapterStage(battle->Stage_Key)) << "the lesson's confirm has no battle to enter";
    const Shared<Table_Tutorial> workbench = rowOf(static_cast<int32_t>(TutorialManager::WORKBENCH_CHAR_COMPLETE));
    ASSERT_TRUE(workbench);
    EXPECT_EQ(workbench->Guide_Type, static_cast<int32_t>(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE));
}

class LobbyBackdropTest : public WidgetTest {
protected:
    std::vector<Shared<Bundle>> bundles = LoadServedBundles();
};

// The title's key art and the lobby's backgrounds fill the interface as they move, with nothing logged.
TEST_F(LobbyBackdropTest, EveryBackgroundFillsTheScreen) {
    std::filesystem::create_directories(kShots);
    int backdrops = 0;
    for (const Shared<Bundle>& bundle : bundles) {
        for (const std::string& name : bundle->Names<Template>()) {
            if (bundle->Name() != "lobbybgmodel" && name != "Title_KeyArt") continue;
            // A background in depth stands in the world, before the lobby's own camera; the lobby's tests look at it.
            if (name.ends_with("_Depth")) continue;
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
