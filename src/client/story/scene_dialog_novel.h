// The story scene: it turns one cutscene into a running conversation, and holds the stage on which the actors, the
// nodes and the dialog panel draw (the render textures and cameras of the three places and of still images, the
// parents of actors and models, the off-screen points, the background sprite and the story camera). Everything on
// the stage reaches it through `GetClass`. `Scene_BattleDialogNovel` is the same story told over a running battle.
#pragma once

#include <array>
#include <string>

#include "client/app/scene_base.h"
#include "client/story/actor.h"
#include "client/story/node.h"
#include "client/story/story_builder.h"

namespace corvane {

class Camera;
class DialogNovelCameraControl;
class Panel_DialogNovel;
class RenderTexture;
class SpriteRenderer;

class Scene_DialogNovel : public SceneBase {
public:
    static void Describe(Binder<Scene_DialogNovel>& b);

    static constexpr std::string_view kScene = "Scene_DialogNovel";
    // The dialog group of a cutscene that names none.
    static constexpr std::string_view kDefaultDialogGroup = "DG_Ch01Stage01_1";
    // Render textures of the left, right and centre places and of still images.
    static constexpr std::array<std::string_view, 4> kRenderTextures = {
        "Texture/CharacterRenderTexture_NovelLeft", "Texture/CharacterRenderTexture_NovelRight",
        "Texture/CharacterRenderTexture_NovelCenter", "Texture/StaticRenderTexture"};
    static constexpr int kStillImageTexture = 3;

    static inline Ref<Scene_DialogNovel> DialogNovelInst;
    // The next story scene opens in viewer mode: the story viewer plays it.
    static inline bool OpenInViewer = false;
    static Ref<Scene_DialogNovel> GetClass() { return DialogNovelInst; }

    std::array<Shared<RenderTexture>, 4> pcRenderTexture;
    std::vector<Ref<Object>> modelParent;
    std::vector<Ref<Camera>> pcCamera;
    Ref<Object> StaticImageCamera;
    Ref<Object> actorParent;
    bool View = false;
    Ref<Object> offscreen_left;
    Ref<Object> offscreen_right;
    Ref<Object> offscreen_top;
    Ref<Object> offscreen_bottom;
    Vec2 _leftActorPos{-480, 0};
    Vec2 _righActorPos{480, 0};
    Ref<SpriteRenderer> _spriteBG;
    Ref<Object> _uiCam;
    Ref<DialogNovelCameraControl> _novelCamControl;
    Ref<Object> _conversationParent;

    const Ref<SpriteRenderer>& SpriteBG() const { return _spriteBG; }
    const Ref<Object>& CamTrans() const { return _uiCam; }
    const Ref<DialogNovelCameraControl>& NovelCamControl() const { return _novelCamControl; }
    const Ref<Panel_DialogNovel>& DialogPanel() const { return _panelDialogNovel; }
    const Ref<ConversationManager>& Conversation() const { return _conversation; }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // The nodes of one row, under the conversation object.
    Ref<Node> CreateNode(const Ref<Object>& conversation, const Table_DialogScript& row);

protected:
    // What both kinds of story scene do as they start; false when the cutscene has no row.
    bool SetUpStory(bool battle);
    // The stage of every story scene, the tutorial's too: the places' render textures on their cameras, and the
    // scene and actor managers on the stage's off-screen points and side places.
    Ref<VNSceneManager> SetUpStage();
    // For a story that is over while its scene stays loaded, hidden (the tutorial's, until its next dialogue loads it
    // again): the places' figures go, with their art, and the still images out of sight; the places' cameras and the
    // story camera stop drawing (into render textures that nothing shows now, and beneath a screen that clears over
    // it), and the render textures give back their copies on the GPU.
    void PutStageAway();
    Routine CoCoverScreen();
    // The scene's conversation, which the scene manager starts.
    Ref<Object> MakeConversation(VNSceneManager& sceneManager);
    // Where a story's panel goes: in front of every screen loaded.
    static Ref<Object> LastInterfaceRoot();
    void TearDownStory();

    Ref<Panel_DialogNovel> _panelDialogNovel;
    Ref<ConversationManager> _conversation;
    StoryBuilder _builder;
};

// The story played over a battle: the battle stays the scene, keeps its music when the story has none, and goes on
// when the story's owner is called back.
class Scene_BattleDialogNovel : public Scene_DialogNovel {
public:
    static constexpr std::string_view kScene = "Scene_BattleDialogNovel";

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // The battle owns the story told over it: when the conversation ends, `ended` is called and the scene decides
    // nothing. Called as the scene loads, before its conversation exists.
    static void Own(Callback<> ended);

private:
    static inline Callback<> _pendingOwner;
};

}  // namespace corvane
