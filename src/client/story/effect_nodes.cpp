/*
 * Plays the story's effects: covering the screen, shaking a camera, playing a sound or an
 * animation. The timed ones share one path: Run_Node sets the effect up, StartWait asks
 * FinishCheck for a length in seconds, and CoWait finishes the node after it. The shakes wait for
 * the shake's own callback instead, and the cover finishes with its loop.
 */
#include "client/story/effect_nodes.h"

#include "client/app/game_sound_manager.h"
#include "client/battle/presentation/camera_shake.h"
#include "client/story/scene_dialog_novel.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(CamEffectNode);
REGISTER_COMPONENT(AddEffecNode);
REGISTER_COMPONENT(ShakeEffectNode);
REGISTER_COMPONENT(PlaySoundEffectNode);
REGISTER_COMPONENT(PlayAnimatorEffectNode);
REGISTER_COMPONENT(TimeEffectNode);
REGISTER_COMPONENT(SetMusicNode);

void CamEffectNode::Describe(Binder<CamEffectNode>& b) {
    b.OPTIONAL(ScreenEffect);
}

void CamEffectNode::Run_Node() {
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    switch (ScreenEffect) {
        case SCREEN_EFFECT::FADE_OUT:
            if (!story || !story->GetFG()) return Finish_Node();
            StartRoutine(CoCover());
            return;
        case SCREEN_EFFECT::CAM_SHAKE: {
            if (!story || !story->CamTrans()) return Finish_Node();
            const Ref<CameraShake> shake = story->CamTrans()->Add<CameraShake>();
            shake->callbackEnd = Bind([this] { ClickChoice(); });
            return;
        }
        default: return;
    }
}

// The foreground covers the screen and stays: only a caption uncovers it.
Routine CamEffectNode::CoCover() {
    const Ref<Image> foreground = Scene_DialogNovel::GetClass()->GetFG();
    foreground->GetObject()->SetActive(true);
    float alpha = 0;
    foreground->SetAlpha(alpha);
    while (foreground && alpha < 1) {
        // kCoverStep is both the alpha added and the seconds waited, so the cover takes about one
        // second whatever its value.
        alpha = std::min(1.0f, alpha + kCoverStep);
        foreground->SetAlpha(alpha);
        co_await Seconds(kCoverStep);
    }
    Finish_Node();
}

void AddEffecNode::Run_Node() {
    StartWait();
}

void AddEffecNode::StartWait() {
    // FinishCheck is asked once, here, so a node has to have its sound or animator ready before it
    // calls StartWait.
    StartRoutine(CoWait(FinishCheck()), "finish check");
}

Routine AddEffecNode::CoWait(float seconds) {
    if (seconds > 0) {
        co_await Seconds(seconds);
    } else {
        // Even a length of zero costs one frame, so the node does not finish inside its own
        // Run_Node.
        co_await NextFrame();
    }
    Finish_Node();
}

void AddEffecNode::Finish_Node() {
    // Several routines may try to end one node; the first gets through and stops the rest.
    if (!IsNodeRunning()) return;
    StopAllRoutines();
    Node::Finish_Node();
}

void ShakeEffectNode::Describe(Binder<ShakeEffectNode>& b) {
    b.OPTIONAL(shake).OPTIONAL(shakeAmount).OPTIONAL(decreaseFactor);
}

void ShakeEffectNode::Run_Node() {
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    Ref<Object> camera = story && story->GetUIMainCam() ? story->GetUIMainCam()->GetObject() : Ref<Object>();
    // The UI camera is preferred and the story camera is the fallback; with neither the node
    // finishes at once.
    if (!camera && story) camera = story->CamTrans();
    if (!camera) return Finish_Node();
    const Ref<CameraShake> shaker = camera->Add<CameraShake>();
    shaker->Shake(shake, shakeAmount, decreaseFactor);
    shaker->callbackEnd = Bind([this] { Finish_Node(); });
}

void PlaySoundEffectNode::Describe(Binder<PlaySoundEffectNode>& b) {
    b.OPTIONAL(_SoundName).OPTIONAL(_endTime).OPTIONAL(looping);
}

void PlaySoundEffectNode::Run_Node() {
    _audioSource = _SoundName.empty() ? Ref<AudioSource>() : GameSoundManager::Instance()->PlaySFX(_SoundName, 1, 0);
    if (_audioSource) _audioSource->Loop = looping;
    StartWait();
}

float PlaySoundEffectNode::FinishCheck() {
    // Zero counts as a set time and ends the wait after one frame. A negative value means the
    // clip's length, so -1 with a three second clip waits three seconds; a looping sound is waited
    // for once.
    if (_endTime >= 0) return _endTime;
    if (_audioSource && _audioSource->Clip && _audioSource->IsPlaying()) return _audioSource->Clip->Length();
    return 0;
}

void PlaySoundEffectNode::OnDestroy() {
    // The sound can outlast the wait, when it loops or _endTime is shorter than the clip, so it is
    // stopped with the node.
    if (_audioSource) _audioSource->Stop();
}

void PlayAnimatorEffectNode::Describe(Binder<PlayAnimatorEffectNode>& b) {
    b.OPTIONAL(_endTime).OPTIONAL(_animator);
}

void PlayAnimatorEffectNode::OnCreate() {
    if (!_animator) _animator = GetObject()->GetInChildren<Animator>(Search::All);
    // Kept inactive until Run_Node, so the animation does not play early.
    if (_animator) _animator->GetObject()->SetActive(false);
}

void PlayAnimatorEffectNode::Run_Node() {
    if (_animator) _animator->GetObject()->SetActive(true);
    StartWait();
}

float PlayAnimatorEffectNode::FinishCheck() {
    // Unlike the sound node, zero here means the animator's own length.
    if (_endTime > 0) return _endTime;
    if (!_animator) return 0;
    return _animator->Length();
}

void TimeEffectNode::Describe(Binder<TimeEffectNode>& b) {
    b.OPTIONAL(_endTime);
}

void SetMusicNode::Describe(Binder<SetMusicNode>& b) {
    b.OPTIONAL(fadeOutPreviousMusic).OPTIONAL(fadeOutTime);
}

}  // namespace corvane
