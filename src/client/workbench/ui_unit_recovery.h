// One repair bay of the workbench's repair tab: locked, open, or holding a character asleep on a hospital bed (an
// android) or in a repair drone (a robot), with the time left and an HP bar that fills as the repair runs. Each bay
// draws its little set with a camera of its own into a picture of its own, the set standing far off the screen,
// 20000 units from its neighbour's; when a repair is confirmed the character gets up and walks out of the picture.
#pragma once

#include <cstdint>

#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Animator;
class Button;
class Camera;
class Character;
class Image;
class Label;
class Picture;
class ProgressBar;
class RenderTexture;
struct ClientPcInfo;
struct PCRestoreSlotInfo;
struct Table_PC;

class UIUnitRecovery : public Component {
public:
    static void Describe(Binder<UIUnitRecovery>& b);
    static constexpr std::string_view kTemplate = "UIUnitRecovery";
    static constexpr int kTextureWidth = 800, kTextureHeight = 512;
    // How far apart the bays' sets stand.
    static constexpr float kSetSpacing = 20000;

    Ref<Object> _goLock, _goEmpty, _goIng, _goInst, _goFinish;
    Ref<Button> _btnFinish;
    Ref<Object> _golblRecoveryFinish;
    Ref<Image> _texPcIcon, _sprGrade;
    Ref<Label> _lblLevel, _lblName, _lblLeftTime;
    Ref<ProgressBar> _hpSlider;
    Ref<Camera> _cam;
    Ref<Picture> _texModel;
    Ref<Object> _transModelWrapper, _transModelParent;
    Ref<Object> _goBed, _goBG;
    Ref<Animator> _animatorBed, _animatorBG;
    // The sleeper, built from the occupant on a later frame.
    Ref<Character> _chr;
    Shared<RenderTexture> rt;
    // The seconds a repaired character takes to walk out of the picture.
    float _chrMoveSpeed = 2.0f;
    bool _isRecoveryFinish = false;
    Callback<void(const Ref<UIUnitRecovery>&)> callback;

    void SetPcRecoveryInfo(int32_t index, Shared<PCRestoreSlotInfo> slot,
                           Callback<void(const Ref<UIUnitRecovery>&)> onTap);
    void Refresh(bool tab);
    void OnBtnRecovery();
    void InvokeRecoveryLeftTime();
    void InitHospitalModel();
    void ResetTriggersBed();
    const Shared<PCRestoreSlotInfo>& PcResotre() const { return _pcRestore; }

    void Start() override { Refresh(true); }
    void OnDestroy() override;

private:
    Routine coLoadModel();
    Routine coRecoveryMove();
    void ShowOccupant();
    void BuildSet();
    void ShowEmptySlot();
    void ClearOccupant();

    Shared<PCRestoreSlotInfo> _pcRestore;
    Shared<ClientPcInfo> _recoveryPcInfo;
    Shared<Table_PC> _tablePC;
};

}  // namespace corvane
