/*
 * Starts a story scene, sets its stage and takes it down again. `SetUpStory` publishes the scene
 * through `DialogNovelInst`, builds the stage, the panel and the conversation, then hands the rows
 * of the cutscene's dialog group to `_builder`, which hangs their nodes under the conversation
 * object. The cutscene comes from `GameManager`'s `CutsceneIndex`, which has to be set before
 * `Start`. `TearDownStory` undoes the global effects: the instance, the key listener's flag and
 * the hidden main UI. The battle scene shares both halves but leaves out the base scene's own
 * create and destroy steps, and passes the conversation's end to its owner.
 */
#include "client/story/scene_dialog_novel.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/story/actor_manager.h"
#include "client/story/novel_camera.h"
#include "client/story/panel_dialog_novel.h"
#include "client/tables/model/story_rows.h"
#include "platform/base/log.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(Scene_DialogNovel);
REGISTER_COMPONENT(Scene_BattleDialogNovel);

namespace {

// The last part of a built-in resource's path names it.
std::string_view BuiltInName(std::string_view path) {
    // For "Texture/StaticRenderTexture" the last slash is at 7, so the name is
    // "StaticRenderTexture"; a path without a slash comes back whole. The result is a view into
    // the caller's text.
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

Ref<Object> Scene_DialogNovel::LastInterfaceRoot() {
    Ref<Object> last;
    for (const Ref<UIRoot>& root : Object::FindComponents<UIRoot>()) last = root->GetObject();
    return last;
}

void Scene_DialogNovel::Describe(Binder<Scene_DialogNovel>& b) {
    b.FIELD(modelParent).FIELD(pcCamera).FIELD(StaticImageCamera).FIELD(actorParent).OPTIONAL(View);
    b.FIELD(offscreen_left).FIELD(offscreen_right).FIELD(offscreen_top).FIELD(offscreen_bottom);
    b.OPTIONAL(_leftActorPos).OPTIONAL(_righActorPos).OPTIONAL(_spriteBG).FIELD(_uiCam).OPTIONAL(_novelCamControl);
    b.OPTIONAL(_conversationParent);
}

void Scene_DialogNovel::OnCreate() {
    SceneBase::OnCreate();
}

void Scene_DialogNovel::Start() {
    GameManager::Instance()->CurrentSceneType = eSceneType::DIALOGNOVE;
    SetUpStory(false);
}

void Scene_DialogNovel::OnDestroy() {
    TearDownStory();
    SceneBase::OnDestroy();
}

bool Scene_DialogNovel::SetUpStory(bool battle) {
    AddShellTemplate("Panel_GameNotice");
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::GameMainUIShow{.show = false});
    // Set before the stage and the panel are made, since what they hold finds the scene through
    // `GetClass`.
    DialogNovelInst = this;
    // The request is good for one scene: it can only turn `View` on, so a value bound in the scene
    // stands, and it is cleared at once so that the next story does not open in the viewer.
    if (OpenInViewer) View = true;
    OpenInViewer = false;
    KeyListener::Instance()->isPlaySequence = true;
    const Ref<VNSceneManager> sceneManager = SetUpStage();

    const Ref<Object> panel = AddShellTemplate(Panel_DialogNovel::kTemplate, LastInterfaceRoot());
    _panelDialogNovel = panel ? panel->Get<Panel_DialogNovel>() : nullptr;

    // Every story has a conversation, an empty one when its cutscene has no row: it ends at once and moves on, so
    // that neither the back key nor a battle waits for ever.
    const Ref<Object> conversationObject = MakeConversation(*sceneManager);

    const Shared<Table_CutScene> cutscene = Common::Store().GetCutScene(GameManager::Instance()->CutsceneIndex);
    if (!cutscene) {
        LogWarning("There is no cutscene {}", GameManager::Instance()->CutsceneIndex);
        return false;
    }
    if (!cutscene->BGMFileName.empty()) {
        GameSoundManager::Instance()->PlayMusic(cutscene->BGMFileName, 1);
    } else if (!battle) {
        GameSoundManager::Instance()->StopMusic();
    }
    const std::string group = cutscene->FileName.empty() ? std::string(kDefaultDialogGroup) : cutscene->FileName;
    // The builder puts this callback into a naming row's node as it builds it, so it has to be set
    // before the rows are read.
    if (_panelDialogNovel)
        _builder.showNameInput = _panelDialogNovel->Bind([panel = _panelDialogNovel] {
            if (panel) panel->OnNickNameInputShow();
        });
    for (const Shared<Table_DialogScript>& row : Common::Store().GetDialogScript(group)) {
        // A row that cannot be built is left out; the rest of the story still plays.
        try {
            CreateNode(conversationObject, *row);
        } catch (const std::exception& failure) {
            LogError("The story row {} was left out: {}", row->Key, failure.what());
        }
    }
    return true;
}

Ref<VNSceneManager> Scene_DialogNovel::SetUpStage() {
    for (size_t i = 0; i < kRenderTextures.size(); ++i) {
        pcRenderTexture[i] = Assets::BuiltIn()->Load<RenderTexture>(BuiltInName(kRenderTextures[i]));
    }
    // Places 0, 1 and 2 are left, right and centre; texture 3 is kept for still images, so a
    // fourth camera in the list gets none.
    for (size_t i = 0; i < pcCamera.size() && i < 3; ++i) {
        if (pcCamera[i]) pcCamera[i]->TargetTexture = pcRenderTexture[i];
    }
    if (StaticImageCamera) {
        if (const Ref<Camera> still = StaticImageCamera->Get<Camera>()) still->TargetTexture = pcRenderTexture[3];
    }
    const Ref<Object> holder = Object::Create("NovelSceneManager", GetObject());
    const Ref<VNSceneManager> sceneManager = holder->Add<VNSceneManager>();
    const Ref<ActorManager> actors = holder->Add<ActorManager>();
    actors->offscreen_left = offscreen_left;
    actors->offscreen_right = offscreen_right;
    actors->offscreen_top = offscreen_top;
    actors->offscreen_bottom = offscreen_bottom;
    actors->_leftDest = _leftActorPos;
    actors->_righDest = _righActorPos;
    StartRoutine(CoCoverScreen(), "cover screen");
    return sceneManager;
}

void Scene_DialogNovel::PutStageAway() {
    for (const Ref<Object>& place : modelParent) {
        if (!place) continue;
        place->DestroyChildren();
        place->SetActive(false);
    }
    // The cameras go off before the textures give up their copies, so none of them draws into a
    // texture already let go.
    for (const Ref<Camera>& camera : pcCamera) {
        if (camera) camera->GetObject()->SetActive(false);
    }
    if (StaticImageCamera) StaticImageCamera->SetActive(false);
    if (_novelCamControl) _novelCamControl->GetObject()->SetActive(false);
    for (const Shared<RenderTexture>& texture : pcRenderTexture) {
        if (texture) texture->LetGoOfCopy();
    }
}

// The story's picture and the foreground that hides the stage keep their shape and grow until no edge of a window
// of another shape (4:3, say) is left bare.
Routine Scene_DialogNovel::CoCoverScreen() {
    std::array<std::pair<Ref<Image>, Vec2>, 2> covers = {{{_background, {}}, {_foreground, {}}}};
    // The given sizes are read once, before any change: scaling from the current size would
    // multiply the growth frame after frame.
    for (auto& [image, given] : covers) {
        if (image) given = image->Size();
    }
    for (;;) {
        for (const auto& [image, given] : covers) {
            const UIRoot* root = image ? UIRoot::Of(*image->GetObject()) : nullptr;
            if (!root || given.x <= 0 || given.y <= 0) continue;
            const Vec2 visible = root->VisibleSize();
            // A 1280 x 720 picture in a visible 1280 x 960 gets max(1, 1, 1.33), so about 1707 x
            // 960: the height is filled and the sides run over. The 1.0 keeps a picture from
            // shrinking in a smaller window.
            const float scale = std::max({1.0f, visible.x / given.x, visible.y / given.y});
            if (given * scale != image->Size()) image->SetSize(given * scale);
        }
        // Measured anew each frame, so a window resized during the story stays covered; the loop
        // ends only when `TearDownStory` stops the routines.
        co_await NextFrame();
    }
}

Ref<Object> Scene_DialogNovel::MakeConversation(VNSceneManager& sceneManager) {
    const Ref<Object> conversationObject =
        Object::Create("Conversation", _conversationParent ? _conversationParent : GetObject());
    _conversation = conversationObject->Add<ConversationManager>();
    sceneManager.starting_conversation = _conversation;
    return conversationObject;
}

Ref<Node> Scene_DialogNovel::CreateNode(const Ref<Object>& conversation, const Table_DialogScript& row) {
    return _builder.CreateNode(conversation, row);
}

void Scene_DialogNovel::TearDownStory() {
    // Another story scene may have taken the place already; clearing it then would leave that one
    // without an instance.
    if (DialogNovelInst.Get() == this) DialogNovelInst = nullptr;
    for (Shared<RenderTexture>& texture : pcRenderTexture) texture = nullptr;
    _panelDialogNovel = nullptr;
    CVEventSystem::Handler::RemoveListner(this);
    StopAllRoutines();
    if (const Ref<KeyListener> keys = KeyListener::GetInstance()) keys->isPlaySequence = false;
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::GameMainUIShow{.show = true});
}

// Over a battle the battle's controller stays the scene's: its screens, boxes and back key go on as they were.
void Scene_BattleDialogNovel::OnCreate() {}

// While no conversation exists, `ended` waits in the static `_pendingOwner` until `Start` moves it
// over; a second call before then replaces the first. Once the conversation is there, the owner
// goes straight onto it.
void Scene_BattleDialogNovel::Own(Callback<> ended) {
    const Ref<Scene_DialogNovel> story = GetClass();
    const Ref<ConversationManager> conversation = story ? story->Conversation() : nullptr;
    if (!conversation) {
        _pendingOwner = std::move(ended);
        return;
    }
    conversation->destroy_when_finished = true;
    conversation->callbackFinish = std::move(ended);
}

void Scene_BattleDialogNovel::Start() {
    // A missing cutscene needs no case of its own: the empty conversation still exists and calls
    // the owner when it ends.
    SetUpStory(true);
    if (_conversation) {
        _conversation->destroy_when_finished = true;
        _conversation->callbackFinish = std::move(_pendingOwner);
        // Emptied so that a later battle story without an owner cannot call this one's.
        _pendingOwner = nullptr;
    }
    if (GameOption::BattleAuto && _panelDialogNovel) _panelDialogNovel->OnBtnNovelAuto();
}

void Scene_BattleDialogNovel::OnDestroy() {
    // `SceneBase::OnDestroy` is left out just as `SceneBase::OnCreate` was, because the battle's
    // controller remains the scene's.
    TearDownStory();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::GameMainUIShow{.show = true});
}

}  // namespace corvane
