/*
 * Swaps, tints and fades the pictures of the story scene, and passes captions and still images on
 * as broadcast messages. A node looks the scene up when it runs and ends through Finish_Node,
 * either at once or from a routine or callback when there is something to wait for. The background
 * and foreground images are shared, so the colour, alpha and visibility one node leaves behind are
 * what the next one starts from.
 */
#include "client/story/background_nodes.h"

#include "client/app/event_messages.h"
#include "client/resources/resource_manager.h"
#include "client/story/novel_camera.h"
#include "client/story/scene_dialog_novel.h"
#include "client/story/story_assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(SetBackground);
REGISTER_COMPONENT(SetBackgroundTransparent);
REGISTER_COMPONENT(BgNameNode);
REGISTER_COMPONENT(StaticImageNode);
REGISTER_COMPONENT(DisableBackgroundNode);
REGISTER_COMPONENT(DisableForegroundNode);
REGISTER_COMPONENT(BackGroundEffectNode);
REGISTER_COMPONENT(BackGroundFadeInEffectNode);

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Blends all four channels, with t from 0 to 1. Between kBlack and kWhite a t of 1 gives the
// target exactly, and the colour fades depend on that: their loops end on an equality test.
Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Ref<Scene_DialogNovel> Story() {
    return Scene_DialogNovel::GetClass();
}

// Like Foreground(), gives an empty Ref when there is no scene, so callers test the image or go
// through SetColorOf, which skips an empty one.
Ref<Image> Background() {
    return Story() ? Story()->GetBG() : Ref<Image>();
}

Ref<Image> Foreground() {
    return Story() ? Story()->GetFG() : Ref<Image>();
}

void SetColorOf(const Ref<Image>& image, Color color) {
    if (image) image->SetColor(color);
}

}  // namespace

void SetBackground::Describe(Binder<SetBackground>& b) {
    b.OPTIONAL(_backgroundName).OPTIONAL(_color).OPTIONAL(set_foreground).OPTIONAL(fade_out).OPTIONAL(fade_in);
}

// The flags choose the route: fade_in lights the foreground up from black, fade_out clears the
// foreground off the new picture, both together darken and relight the background itself, and
// neither swaps the picture at once.
void SetBackground::Run_Node() {
    const Ref<Scene_DialogNovel> story = Story();
    if (!story) return Finish_Node();
    if (!set_foreground) story->SetBGActive(true);
    // Drops whatever an earlier BackGroundEffectNode gave the camera to frame.
    if (const Ref<DialogNovelCameraControl> camera = story->NovelCamControl()) camera->ClearTarget();
    if (fade_in && fade_out) {
        StartRoutine(CoFadeOutThenIn(kFadeValue));
    } else if (fade_in) {
        StartRoutine(CoFadeIn(kFadeValue));
    } else if (fade_out) {
        StartRoutine(CoFadeOut(kFadeValue));
    } else {
        story->SetBG(_backgroundName);
        SetColorOf(story->GetBG(), kWhite);
        return Finish_Node();
    }
    // Reached only when a fade was started; the plain swap has already returned with the picture
    // set to white, so _color plays no part there.
    SetColorOf(story->GetBG(), _color);
}

// The picture changes first, then the foreground brightens with its alpha at 1 throughout. A
// duration of 2 makes the step 0.02, so the share reaches 1 after about fifty steps. Without a
// foreground the loop is skipped and the node finishes directly.
Routine SetBackground::CoFadeIn(float duration) {
    Story()->SetBG(_backgroundName);
    const Ref<Image> foreground = Foreground();
    SetColorOf(foreground, kBlack);
    SteppedFade fade(duration);
    while (foreground && foreground->GetColor() != kWhite) {
        SetColorOf(foreground, Mix(kBlack, kWhite, fade.Advance()));
        co_await Seconds(fade.step);
    }
    Finish_Node();
}

Routine SetBackground::CoFadeOut(float duration) {
    Story()->SetBG(_backgroundName);
    const Ref<Image> foreground = Foreground();
    // The foreground turns opaque before the first wait, so the new picture comes through only as
    // the alpha falls: 0.98, 0.96 and so on.
    if (foreground) {
        foreground->GetObject()->SetActive(true);
        foreground->SetAlpha(1);
    }
    SteppedFade fade(duration);
    while (foreground && foreground->Alpha() > 0) {
        foreground->SetAlpha(1 - fade.Advance());
        co_await Seconds(fade.step);
    }
    Finish_Node();
}

// Through black: the picture darkens, changes, and lights up again.
Routine SetBackground::CoFadeOutThenIn(float duration) {
    const Ref<Image> background = Background();
    // Each direction works from half the duration: 2 becomes 1, the step 0.01, and the way down
    // takes about a hundred steps.
    SteppedFade fade(duration / 2);
    SetColorOf(background, kWhite);
    while (background && background->GetColor() != kBlack) {
        SetColorOf(background, Mix(kWhite, kBlack, fade.Advance()));
        co_await Seconds(fade.step);
    }
    if (background) {
        background->Art = StoryAssets::LoadPicture(BundleNames::Texture, _backgroundName);
        // When no picture was loaded the image is switched off, but the second half still runs and
        // the node still finishes.
        background->SetEnabled(static_cast<bool>(background->Art));
    }
    SetColorOf(background, kBlack);
    // The same fade serves the way back. With the share left at 1, the first Advance would jump
    // straight to white.
    fade.share = 0;
    while (background && background->GetColor() != kWhite) {
        SetColorOf(background, Mix(kBlack, kWhite, fade.Advance()));
        co_await Seconds(fade.step);
    }
    Finish_Node();
}

void SetBackground::Finish_Node() {
    // Ignores a second finish. When the finish comes before the fade is over, stopping the
    // routines keeps the fade from painting over what the next node sets.
    if (!IsNodeRunning()) return;
    StopAllRoutines();
    Node::Finish_Node();
}

void SetBackgroundTransparent::Describe(Binder<SetBackgroundTransparent>& b) {
    b.OPTIONAL(_texName).OPTIONAL(set_foreground).OPTIONAL(fade_out).OPTIONAL(fade_in).OPTIONAL(wait_for_all_fading);
}

Ref<Image> SetBackgroundTransparent::Target() const {
    return set_foreground ? Foreground() : Background();
}

void SetBackgroundTransparent::Run_Node() {
    const Ref<Scene_DialogNovel> story = Story();
    const Ref<Image> target = Target();
    if (!story || !target) return Finish_Node();
    target->GetObject()->SetActive(true);
    if (fade_in || fade_out) {
        // CoFade takes the out flag before the in flag; both are plain bools, so a swapped pair
        // would compile unnoticed.
        StartRoutine(CoFade(target, SetBackground::kFadeValue, fade_out, fade_in));
        if (!wait_for_all_fading) Finish_Node();
        return;
    }
    // With an empty name the current picture stays, and the node has only made its target active.
    if (!_texName.empty()) {
        if (set_foreground) {
            story->SetFG(_texName);
        } else {
            story->SetBG(_texName);
        }
    }
    Finish_Node();
}

// Fading out alone keeps the old picture and leaves it at alpha 0; _texName is loaded only for the
// way in. With both flags each direction gets half the duration.
Routine SetBackgroundTransparent::CoFade(Ref<Image> target, float duration, bool out, bool in) {
    SteppedFade fade(out && in ? duration / 2 : duration);
    if (out && in) target->SetColor(kWhite);
    if (out) {
        while (target && target->Alpha() > 0) {
            target->SetAlpha(1 - fade.Advance());
            co_await Seconds(fade.step);
        }
        fade.share = 0;
    }
    if (in && target) {
        target->Art = StoryAssets::LoadPicture(BundleNames::Texture, _texName);
        // Has to come before the loop, which would be skipped for a target that is already opaque.
        target->SetAlpha(0);
        while (target && target->Alpha() < 1) {
            target->SetAlpha(fade.Advance());
            co_await Seconds(fade.step);
        }
    }
    Finish_Node();
}

void BgNameNode::Describe(Binder<BgNameNode>& b) {
    b.OPTIONAL(bgName).OPTIONAL(bgDesc);
}

// The node ends when the message's callback is called, not when the foreground is clear. The
// uncovering starts before the broadcast, so even an immediate callback finds it running and
// Finish_Node can stop it.
void BgNameNode::Run_Node() {
    const Ref<Image> foreground = Foreground();
    if (foreground && foreground->GetObject()->IsActive()) {
        foreground->SetAlpha(1);
        StartRoutine(CoUncover(foreground), "uncover");
    }
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NovelBgName{
        .bgName = bgName, .bgDesc = bgDesc, .callback = Bind([this] { Finish_Node(); })});
}

Routine BgNameNode::CoUncover(Ref<Image> foreground) {
    float elapsed = 0;
    while (foreground && foreground->Alpha() > 0) {
        co_await NextFrame();
        elapsed += Time::Delta();
        // Follows frame time, not fixed steps: after a quarter of a second the alpha is 0.75. The
        // lower bound keeps a long last frame from pushing it below 0.
        foreground->SetAlpha(std::max(0.0f, 1 - elapsed / kForegroundFadeSeconds));
    }
}

// A caption uncovers the stage whatever its length: the screen never stays covered after it.
void BgNameNode::Finish_Node() {
    if (!IsNodeRunning()) return;
    StopAllRoutines();
    if (const Ref<Image> foreground = Foreground()) foreground->SetAlpha(0);
    Node::Finish_Node();
}

void StaticImageNode::Describe(Binder<StaticImageNode>& b) {
    b.OPTIONAL(image_action).OPTIONAL(fade_in_new_image).OPTIONAL(fade_in_time).OPTIONAL(image_to_delete);
    b.OPTIONAL(fade_out_image).OPTIONAL(fade_out_time).OPTIONAL(appear_effect).OPTIONAL(off_effect).OPTIONAL(_texName);
}

void StaticImageNode::Run_Node() {
    // The effect wins over the flag. The flags are changed on the node itself, so they stay off if
    // it runs again.
    if (appear_effect == APPEAR_EFFECT::POPUP) fade_in_new_image = false;
    if (off_effect == OFF_EFFECT::DISAPPEAR) fade_out_image = false;
    if (image_action == StaticImageAction::delete_image) {
        Remove();
    } else {
        Create();
    }
    Finish_Node();
}

void StaticImageNode::Create() {
    const Ref<Scene_DialogNovel> story = Story();
    if (!story || !story->StaticImageCamera) return;
    const Shared<Template> image = StoryAssets::LoadNovelActor(_texName);
    Require(image, "there is no still image {}", _texName);
    const Ref<Object> instance = ResourceManager::LoadObject(image, story->StaticImageCamera, false);
    // Remove() searches by this name, so image_to_delete has to match the _texName the image was
    // created with.
    instance->SetName(_texName);
    instance->SetLayerRecursively(story->StaticImageCamera->Layer());
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NovelStaticFadeInOut{
        .fadeInOut = static_cast<uint8_t>(fade_in_new_image ? 1 : 0), .fadeInOutTime = fade_in_time});
}

void StaticImageNode::Remove() {
    const Ref<Scene_DialogNovel> story = Story();
    if (!story || !story->StaticImageCamera) return;
    Ref<Object> image;
    // The last match wins: of two live images with one name, the later child goes and the earlier
    // stays. Images already being destroyed are passed over.
    for (const Ref<Object>& child : story->StaticImageCamera->Children()) {
        if (child->Name() == image_to_delete && !child->IsDoomed()) image = child;
    }
    if (!image) return;
    if (!fade_out_image) return image->Destroy();
    // The image lives until the callback comes. The callback holds the image and not the node,
    // because the node finishes without waiting for the fade.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NovelStaticFadeInOut{
        .fadeInOut = 2, .fadeInOutTime = fade_out_time, .callback = Unowned([image] {
                                                            if (image) image->Destroy();
                                                        })});
}

void DisableBackgroundNode::Run_Node() {
    if (const Ref<Scene_DialogNovel> story = Story()) story->SetBGActive(false);
    Finish_Node();
}

void DisableForegroundNode::Run_Node() {
    if (const Ref<Scene_DialogNovel> story = Story()) story->SetFGActive(false);
    Finish_Node();
}

void BackGroundEffectNode::Describe(Binder<BackGroundEffectNode>& b) {
    b.OPTIONAL(_target).OPTIONAL(_spriteBG).OPTIONAL(_isZoom).OPTIONAL(_dampTime);
}

void BackGroundEffectNode::Run_Node() {
    // Started before the scene is looked up, so the node ends even without a story. Otherwise this
    // wait and CoUntilFramed run side by side, and the first to finish stops the other.
    StartWait();
    const Ref<Scene_DialogNovel> story = Story();
    if (!story) return;
    if (const Ref<DialogNovelCameraControl> camera = story->NovelCamControl()) {
        camera->ClearTarget();
        for (const Ref<Object>& target : _target) camera->AddTarget(target, _isZoom, _dampTime);
    }
    if (story->SpriteBG()) story->SpriteBG()->Art = _spriteBG;
    StartRoutine(CoUntilFramed(), "framed");
}

Routine BackGroundEffectNode::CoUntilFramed() {
    for (;;) {
        const Ref<Scene_DialogNovel> story = Story();
        // A lost scene or camera also ends the loop, which would otherwise have nothing left to
        // wait for.
        if (!story || !story->NovelCamControl() || story->NovelCamControl()->GetDesiredPosition()) break;
        co_await NextFrame();
    }
    Finish_Node();
}

void BackGroundFadeInEffectNode::Describe(Binder<BackGroundFadeInEffectNode>& b) {
    b.OPTIONAL(sprite).OPTIONAL(fade_out).OPTIONAL(fade_in).OPTIONAL(fadeTime);
}

void BackGroundFadeInEffectNode::OnCreate() {
    // Transparent from creation, so the picture does not show before the node runs.
    if (sprite) sprite->Shade = Color{1, 1, 1, 0};
}

void BackGroundFadeInEffectNode::Run_Node() {
    if (fade_in && fade_out) return void(StartRoutine(CoFadeOutThenIn()));
    if (fade_in) return void(StartRoutine(CoFadeIn()));
    // Without a fade in there is nothing to wait for.
    Finish_Node();
}

Routine BackGroundFadeInEffectNode::CoFadeIn() {
    float elapsed = 0;
    if (sprite) sprite->Shade = Color{1, 1, 1, 0};
    for (;;) {
        co_await NextFrame();
        // The cap makes the last alpha exactly 1: with a fadeTime of 2, half a second gives 0.25.
        // A fadeTime of 0 shows the picture in full after one frame.
        elapsed = std::min(fadeTime, elapsed + Time::Delta());
        const float alpha = fadeTime > 0 ? elapsed / fadeTime : 1;
        if (sprite) sprite->Shade = Color{1, 1, 1, alpha};
        if (alpha >= 1) break;
    }
    co_await NextFrame();
    Finish_Node();
}

// Darkens and relights the same picture; nothing is swapped at black.
Routine BackGroundFadeInEffectNode::CoFadeOutThenIn() {
    SteppedFade fade(fadeTime / 2);
    if (sprite) sprite->Shade = kWhite;
    while (sprite && sprite->Shade != kBlack) {
        sprite->Shade = Mix(kWhite, kBlack, fade.Advance());
        co_await Seconds(fade.step);
    }
    fade.share = 0;
    while (sprite && sprite->Shade != kWhite) {
        sprite->Shade = Mix(kBlack, kWhite, fade.Advance());
        co_await Seconds(fade.step);
    }
    Finish_Node();
}

void BackGroundFadeInEffectNode::Finish_Node() {
    if (!IsNodeRunning()) return;
    StopAllRoutines();
    // Ending early jumps to the fully lit picture, and the routines are stopped first so that no
    // fade overwrites it. This also shows the picture when only fade_out is set, since OnCreate
    // left it transparent.
    if (sprite) sprite->Shade = kWhite;
    Node::Finish_Node();
}

}  // namespace corvane
