// The story scene as it plays a cutscene of the tables: the stage, the actors drawn by their place's camera, and
// every cutscene played to its end on auto.
#include "client/app/game_manager.h"
#include "client/served_account.h"
#include "client/story/actor_manager.h"
#include "client/story/panel_dialog_novel.h"
#include "client/story/scene_dialog_novel.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/image.h"

namespace corvane {
namespace {

class StoryScene : public ServedAccount {
protected:
    void Play(const std::string& cutscene) {
        GameManager::Instance()->CutsceneIndex = cutscene;
        GameManager::Instance()->CutsceneName = "Scene_Lodging";
        Scenes::Load(Scene_DialogNovel::kScene);
        RunFor(0.2f);
    }
};

TEST_F(StoryScene, AnActorStandsOnTheStageInItsPlacesPicture) {
    Play("Cut_Ch01_04");
    RunFor(3);
    const Ref<Actor> wren = ActorManager::Get_Actor("Wren");
    ASSERT_TRUE(wren);
    Shot("story_actor");
    const Bitmap& drawn = wren->_texModel->Art->Pixels();
    int opaque = 0;
    for (int y = 0; y < drawn.Height(); y += 8)
        for (int x = 0; x < drawn.Width(); x += 8) opaque += drawn.At(x, y).a > 128;
    EXPECT_GT(opaque, 100) << "the place's camera drew no figure";
}

// Every name that a story row uses is where the story looks for it: actor templates and still images in bundles of
// their own names, faces, backgrounds and effect templates in the story's bundles.
TEST_F(StoryScene, EveryNameTheStoriesUseExists) {
    GameTables tables;
    tables.LoadStore(Assets::Get<TextAsset>(GameTables::kStoreFile)->Text);
    std::vector<std::string> missing;
    const auto expect = [&]<class T>(std::string_view bundle, const std::string& name) {
        if (name.empty()) return;
        const Shared<Bundle> holder = Assets::FindBundle(bundle.empty() ? std::string_view(name) : bundle);
        if (!holder || !holder->Load<T>(name)) missing.push_back(name);
    };
    for (const auto& row : tables.TableManager()._Table_DialogScript) {
        for (const std::string* actor : {&row->Char_ImageName_L, &row->Char_ImageName_R, &row->Char_ImageName_C}) {
            expect.operator()<Template>("", *actor);
        }
        for (const std::string* face :
             {&row->Char_ImageVarName_L, &row->Char_ImageVarName_R, &row->Char_ImageVarName_C}) {
            expect.operator()<Sprite>("novelface", *face);
        }
        if (row->BG_ImageName != "None") expect.operator()<Texture>("novelbgtexture", row->BG_ImageName);
        expect.operator()<Template>("", row->Add_ImageName);
        expect.operator()<Template>("noveladdeffect", row->Add_Effect);
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

// Every cutscene of the tables, played to its end on auto: choices take their first way, the pilot is named already,
// and nothing may log an error on the way.
TEST_F(StoryScene, EveryCutscenePlaysToItsEndOnAuto) {
    Reply<W2C_LOGIN>(R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"Skye","IsChangeNickName":1},)"
                     R"("ServerTime":1000000})");
    GameTables tables;
    tables.LoadStore(Assets::Get<TextAsset>(GameTables::kStoreFile)->Text);
    int played = 0;
    for (const auto& cutscene : tables.TableManager()._Table_CutScene) {
        SCOPED_TRACE(cutscene->Key);
        Play(cutscene->Key);
        const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
        ASSERT_TRUE(story);
        bool ended = false;
        story->Conversation()->destroy_when_finished = true;
        story->Conversation()->callbackFinish = Unowned([&ended] { ended = true; });
        story->DialogPanel()->OnBtnNovelAuto();
        for (int second = 0; second < 240 && !ended; ++second) {
            RunFor(1);
            if (const Ref<UINovelChoice> choice = Object::FindComponent<UINovelChoice>()) choice->OnBtnChoiceSelect();
        }
        EXPECT_TRUE(ended) << "the story did not end";
        ++played;
    }
    EXPECT_GE(played, 14);
}

}  // namespace
}  // namespace corvane
