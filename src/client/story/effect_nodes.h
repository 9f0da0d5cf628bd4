// The story nodes that play screen and sound effects between the lines: the screen effect of a row (a shake of the
// stage, or the screen covered), and the kinds that effect templates carry on their root beside their pictures,
// animators and sounds, each waiting its own time before the story goes on.
#pragma once

#include <string>

#include "client/story/node.h"
#include "client/tables/model/enums.h"

namespace corvane {

class Animator;
class AudioSource;

class CamEffectNode : public Node {
public:
    static void Describe(Binder<CamEffectNode>& b);
    static constexpr float kCoverStep = 0.01f;

    SCREEN_EFFECT ScreenEffect = SCREEN_EFFECT::NONE;

    void Run_Node() override;
    // The end of its shake.
    void ClickChoice() { Finish_Node(); }

private:
    Routine CoCover();
};

// The base of the effect templates' nodes: it waits `FinishCheck` seconds, then finishes.
class AddEffecNode : public Node {
public:
    void Run_Node() override;
    void Finish_Node() override;
    virtual float FinishCheck() { return 0; }

protected:
    void StartWait();

private:
    Routine CoWait(float seconds);
};

class ShakeEffectNode : public AddEffecNode {
public:
    static void Describe(Binder<ShakeEffectNode>& b);

    float shake = 1;
    float shakeAmount = 4.7f;
    float decreaseFactor = 1;

    void Run_Node() override;
};

class PlaySoundEffectNode : public AddEffecNode {
public:
    static void Describe(Binder<PlaySoundEffectNode>& b);

    std::string _SoundName;
    // 0 or more: that long; below 0: as long as the clip.
    float _endTime = 0;
    bool looping = false;
    Ref<AudioSource> _audioSource;

    void Run_Node() override;
    void OnDestroy() override;
    float FinishCheck() override;
};

class PlayAnimatorEffectNode : public AddEffecNode {
public:
    static void Describe(Binder<PlayAnimatorEffectNode>& b);

    // Above 0: that long; else as long as the animation's state.
    float _endTime = 0;
    Ref<Animator> _animator;

    void OnCreate() override;
    void Run_Node() override;
    float FinishCheck() override;
};

class TimeEffectNode : public AddEffecNode {
public:
    static void Describe(Binder<TimeEffectNode>& b);

    float _endTime = 0;
    float EndTime() const { return _endTime; }

    float FinishCheck() override { return _endTime; }
};

// The story's music comes from its cutscene; this kind leaves it as it is.
class SetMusicNode : public Node {
public:
    static void Describe(Binder<SetMusicNode>& b);

    bool fadeOutPreviousMusic = false;
    float fadeOutTime = 1;

    void Run_Node() override { Finish_Node(); }
};

}  // namespace corvane
