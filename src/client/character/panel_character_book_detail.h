// The detail page of one collection entry: the character's large 2D model (its skins and its damaged look, a zoom
// view to pan and pinch), a battle model that plays its animations in turn, the profile with a six-axis chart, a
// voice, and the way through the book by number. An entry not collected shows a black silhouette and no profile.
#pragma once

#include <vector>

#include "client/ui/panel_base.h"

namespace corvane {

class AudioSource;
class Camera;
class Character;
class Image;
class Label;
class ObjectPicker;
class PanAndZoom;
class Picture;
class RenderTexture;
class SpritePixelPerfect;
class UIExtendButton;
class UITexturePolygon;
struct ClientPcInfo;
struct Table_CharCollection;
struct Table_CharSkin;

class Panel_CharacterBookDetail : public Panel_Base {
public:
    static void Describe(Binder<Panel_CharacterBookDetail>& b);
    static constexpr std::string_view kTemplate = "Panel_CharacterBookDetail";
    // The model's picture is taller than the screen, so that the zoom view has the whole figure to move over.
    static constexpr int kModelTextureWidth = 1920, kModelTextureHeight = 1980;
    static constexpr std::string_view kViewPortTemplate = "View UI";
    static constexpr float kRotateStep = 45.0f;

    Ref<Camera> _cameraModel;
    Ref<Picture> _texPc;
    Ref<PanAndZoom> panZoom;
    Ref<ObjectPicker> objectPicker;
    std::vector<Ref<Picture>> _texSD;
    Ref<Label> _lblNo;
    Ref<Label> _lblName;
    Ref<Label> _lblEngName;
    Ref<Label> _lblHeight;
    Ref<Label> _lblWeight;
    Ref<Label> _lblWeapon;
    Ref<Label> _lblWeapon2;
    Ref<Label> _lblDesc;
    Ref<Label> _lblSkinName;
    Ref<Label> _lblType;
    Ref<Label> _lblClass;
    Ref<Image> _sprGrade;
    Ref<Label> _lblAttDisp;
    Ref<Label> _lblAtkRateDisp;
    Ref<Label> _lblDefDisp;
    Ref<Label> _lblAssistDisp;
    Ref<Label> _lblHpDisp;
    Ref<Label> _lblSpeedDisp;
    Ref<UITexturePolygon> _texAbility;
    std::vector<Ref<Object>> _goLock;
    std::vector<Ref<Object>> _goIsHaveView;
    Ref<UIExtendButton> _btnSkinLeft;
    Ref<UIExtendButton> _btnSkinRight;
    Ref<UIExtendButton> _btnVoice;
    Ref<Object> _goBtnBack;
    Ref<Object> _goBtnCharDetailBack;
    Ref<Object> _goNextPc;
    Ref<Object> _goPrePc;
    Ref<Object> _goReturnViewBtn;
    Ref<Object> _goWrapper;
    Ref<Object> _goBtnReturn;
    Ref<Picture> _texCam;
    Ref<Object> _goModeChange;
    Ref<Object> _goFacingCamera;
    Ref<Object> _goScreenShot;

    Panel_CharacterBookDetail();

    void SetBookDetailInfo(Shared<Table_CharCollection> row, Shared<ClientPcInfo> pc, std::string number,
                           int bookNumber, bool isHave, bool fromBook);
    void SetCallbackBack(Callback<> back) { _callbackBack = std::move(back); }

    void OnBtnView();
    void OnBtnViewBack();
    void OnBtnRotatePlus();
    void OnBtnRotateMinus();
    void OnBtnRigthSkin();
    void OnBtnLeftSkin();
    void OnBtnWound();
    void OnBtnVoice();
    void OnBtnModeChange();
    void OnBtnCamRotate();
    void OnBtnCapture();
    void OnBtnPrePc();
    void OnBtnNextPc();
    void OnBtnCharacterDetailBack() {}

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;
    void OnBack() override;

    const Shared<Table_CharCollection>& Row() const { return _tableCharCollection; }
    bool IsWoundShown() const { return IsWoundshow; }

private:
    void InitBook();
    Routine LoadModel2D(std::string modelId);
    void PlaceModel2D(const Ref<Object>& model, const Shared<Table_CharSkin>& skin);
    void RefreshSkinAndWound();
    void ReFreshSkin();
    void MakeBattleModel();
    Routine SetUpBattleModel(bool load);
    Routine coSDAnim();
    Routine VoiceEnd(float seconds);
    void ShowProfile();
    void StepBook(bool forward);
    void SwitchCameraToScreen();

    Shared<Table_CharCollection> _tableCharCollection;
    Shared<ClientPcInfo> _SelectPCInfo;
    std::string _strNo;
    int _bookNumber = 0;
    bool _isHave = false;
    std::vector<Shared<Table_CharSkin>> _listCharSkin;
    int _skinIndex = 0;
    Shared<Table_CharSkin> _selectSkin;
    bool IsWoundshow = false;
    Shared<RenderTexture> _renderTexture;
    Shared<RenderTexture> rt;
    Ref<Object> _model;
    Ref<Object> _goViewPort;
    Ref<Object> _goSpriteModel;
    Ref<Character> _character;
    Ref<SpritePixelPerfect> _Pixelperfect;
    RoutineHandle _coSdAnim;
    Ref<AudioSource> _voiceAudio;
    bool _isCameraPermission = false;
    bool _zoomed = false;
};

}  // namespace corvane
