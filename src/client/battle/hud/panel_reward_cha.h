// The presentation of one character won in a wave: the character steps out on a lit plate with its name, grade and
// joining line. It closes at a touch, after ten seconds, or by itself under auto battle, and then tells its opener.
#pragma once

#include <string>
#include <vector>

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class AudioSource;
class Camera;
class Image;
class Label;
class Picture;
class RenderTexture;
struct GiveRewardPCInfo;
struct Table_PC;

// On the screen's animated part: the joining voice and the sounds that its animation asks for.
class RewardChaAnimator : public Component {
public:
    static void Describe(Binder<RewardChaAnimator>& b);

    Shared<Table_PC> TablePC;

    void EventJoinVoice();
    void PlaySound(const std::string& clip);
    void PlaySoundLoop(const std::string& clip);
    const Ref<AudioSource>& AudioFind() const { return _audioFind; }

private:
    Ref<AudioSource> _audioFind;
};

class Panel_RewardCha : public Panel_Base {
public:
    static void Describe(Binder<Panel_RewardCha>& b);
    static constexpr std::string_view kTemplate = "Panel_RewardCha";
    static constexpr float kTouchSeconds = 10;
    static constexpr float kLoopSeconds = 3;

    // Set in the template.
    Ref<Animator> _animator;
    Ref<Picture> _texPcIcon;
    Ref<Label> _lblName;
    Ref<Label> _lblTalk;
    Ref<Image> _sprGrade;
    Ref<RewardChaAnimator> _RewardChaAnimator;
    std::vector<Ref<Object>> _goTouch;

    Shared<Table_PC> _tablePC;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void GetPc(Shared<GiveRewardPCInfo> reward);
    void SetCallBack(Callback<> callback) { _callbackDestroy = std::move(callback); }
    void OnBtnTouch();
    void Remove();
    void InovkeDetroy();
    void GetPcLoop();
    void PlaySound(const std::string& clip);

private:
    Routine Present();
    Routine Close();
    // Finds the character and puts its model in front of the screen's camera; false when there is nothing to show.
    bool ChaGet();
    void MakeModelCamera();

    Ref<Object> _cameraModel;
    Shared<RenderTexture> _pcRenderTexture;
    Ref<AudioSource> _audioFind;
    Callback<> _callbackDestroy;
    Shared<GiveRewardPCInfo> _giveRewardPCInfo;
    bool _closing = false;
};

}  // namespace corvane
