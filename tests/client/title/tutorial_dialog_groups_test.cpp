// Every conversation of the tutorial's script, played in the tutorial's dialogue scene on automatic advance, with
// the first choice taken wherever one is offered, reaches its end with no error logged. Once a dialogue is over, the
// scene left loaded beneath the next screen draws none of its stage and holds none of its pictures on the GPU.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/tutorial_manager.h"
#include "client/served_account.h"
#include "client/story/node.h"
#include "client/story/panel_dialog_novel.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "client/title/panel_tutorial_dialog_novel.h"
#include "client/title/scene_tutorial.h"
#include "client/title/title_services.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

class TutorialGroups : public ServedAccount {
protected:
    // The tutorial reads the title's store, which the screens then read too: it takes the served tables.
    TutorialGroups() { TitleServices::Store().LoadStore(Assets::Get<TextAsset>("data.bin")->Text); }
    ~TutorialGroups() override {
        TutorialManager::Instance()->TutorialSqIndex = TutorialManager::TUTORIAL_END_INDEX;
        TitleServices::DropStore();
    }

    // Plays the group to its end; false when it does not end within the time.
    int spoken = 0;  // lines in the backlog at the end of the last group played

    // Opens the tutorial's dialogue scene on the group's conversation, as its step of the script does.
    static Ref<Scene_DialogNovel> Open(const std::string& group) {
        // The step of the script that opens the conversation, or one of the test's own for a conversation no step
        // names.
        auto& steps = TitleServices::Store().TableManager()._Table_Tutorial;
        Shared<Table_Tutorial> row =
            steps.First([&](const Table_Tutorial& step) { return step.Dialog_Group_Key == group; });
        if (!row) {
            row = MakeShared<Table_Tutorial>();
            row->Key = "Tu_" + group;
            row->Index = 9000 + static_cast<int32_t>(steps.size());
            row->NextIndex = 2000;
            row->Dialog_Group_Key = group;
            steps.Add(row);
        }
        TutorialManager::Instance()->TutorialSqIndex = static_cast<uint64_t>(row->Index);
        Scenes::Load(Scene_Tutorial::kScene, SceneMode::Additive);
        Step(2);
        return Scene_DialogNovel::GetClass();
    }

    bool Play(const std::string& group) {
        const Ref<Scene_DialogNovel> scene = Open(group);
        if (!scene || !scene->Conversation()) return false;
        const Ref<ConversationManager> conversation = scene->Conversation();
        const Ref<Panel_TutorialDialogNovel> panel = Object::FindComponent<Panel_TutorialDialogNovel>();
        if (!panel) return false;
        panel->OnBtnNovelAuto();
        for (int frame = 0; frame < 60 * 120 && !conversation->finished_conversation; ++frame) {
            if (panel->ChoiceCount() > 0) {
                panel->_wrapperTable->GetObject()->Child(0)->Get<UINovelChoice>()->OnBtnChoiceSelect();
            }
            Step();
        }
        const bool ended = conversation->finished_conversation;
        spoken = panel->_tableHistory->GetObject()->ChildCount();
        Scenes::UnloadAsync(Scene_Tutorial::kScene);
        Step(3);
        return ended;
    }
};

TEST_F(TutorialGroups, EveryConversationPlaysToItsEndOnAuto) {
    std::vector<std::string> groups;
    for (const Shared<Table_TutorialDialog>& row : TitleServices::Store().TableManager()._Table_TutorialDialog) {
        if (std::ranges::find(groups, row->Dialog_Group) == groups.end()) groups.push_back(row->Dialog_Group);
    }
    ASSERT_FALSE(groups.empty());
    for (const std::string& group : groups) {
        EXPECT_TRUE(Play(group)) << group;
        EXPECT_GT(spoken, 0) << group << ": its lines were shown";
    }
}

// Over a battle the scene stays loaded, hidden, until the next dialogue: its places' cameras drew their figures into
// render textures that nothing showed, some 6 MB held on the GPU beside the figures' art (3 MB) through the battle.
TEST_F(TutorialGroups, ADialogueOverDrawsNoneOfItsStageAndHoldsNoneOfItsPictures) {
    const Ref<Scene_DialogNovel> scene = Open("TD_Battle2");
    ASSERT_TRUE(scene);
    RunFor(2);  // Kestrel comes in on the right
    CaptureScreen();
    const auto held = [&] {
        return std::ranges::count_if(scene->pcRenderTexture, [](const auto& texture) { return texture->IsOnGpu(); });
    };
    ASSERT_GT(held(), 0) << "the places draw their figures while the dialogue runs";

    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::TutorialDialogStop{});
    Step();
    CaptureScreen();
    EXPECT_EQ(held(), 0);
    for (const Ref<Camera>& camera : scene->GetObject()->GetAllInChildren<Camera>(Search::All)) {
        EXPECT_FALSE(camera->IsRunning()) << camera->GetObject()->Name();
    }
    for (const Ref<Object>& place : scene->modelParent) {
        EXPECT_FALSE(place->IsActive());
        EXPECT_EQ(place->ChildCount(), 0) << "the figures go, and their art with them";
    }
    Scenes::UnloadAsync(Scene_Tutorial::kScene);
    Step(3);
}

}  // namespace
}  // namespace corvane
