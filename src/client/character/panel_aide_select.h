// The confirm screen of the lobby-character picker: the crew member's 2D model shown large, its skins to browse and
// its damaged look to switch to. OK first puts on the skin shown when it is another the character may wear, then
// runs the picker's action, which makes the character the lobby character.
#pragma once

#include <vector>

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Camera;
class Label;
class Picture;
class RenderTexture;
class UIExtendButton;
struct ClientPcInfo;
struct Table_CharSkin;

class Panel_AideSelect : public Panel_Base {
public:
    static void Describe(Binder<Panel_AideSelect>& b);
    static constexpr std::string_view kTemplate = "Panel_AideSelect";
    static constexpr int kModelTextureSize = 1920;

    Ref<Camera> _cameraModel;
    Ref<Picture> _texPortrait;
    Ref<Label> _lblDesc;
    Ref<UIExtendButton> _btnSkinLeft;
    Ref<UIExtendButton> _btnSkinRight;
    Ref<Label> _lblSkinName;
    Ref<Object> _goNotHaveSkin;
    Ref<Label> _lblNotHaveSkin;
    Ref<UIExtendButton> _btnOk;

    Panel_AideSelect();

    // Right after the screen is made: the character and the action that makes it the lobby character.
    void SetAideSelectDate(Shared<ClientPcInfo> pc, Callback<> onOk);

    void OnBtnRigthSkin();
    void OnBtnLeftSkin();
    void OnBtnWound();
    void OnBtnAideOk();
    void CallBack();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void HandlePakcetSetSkin(W2C_SET_SKIN& reply);

    const Shared<Table_CharSkin>& SelectedSkin() const { return _selectSkin; }
    bool IsWoundShown() const { return IsWoundshow; }

private:
    Routine coModeLoad();
    void ReFreshSkin();
    void ShowModel(const std::string& modelId);

    Shared<ClientPcInfo> _SelectPCInfo;
    Callback<> _callbackOK;
    std::vector<Shared<Table_CharSkin>> _listCharSkin;
    int _skinIndex = 0;
    Shared<Table_CharSkin> _selectSkin;
    Shared<Table_CharSkin> _sendPacketSkin;
    bool IsWoundshow = false;
    Shared<RenderTexture> rt;
    Ref<Object> _model;
};

}  // namespace corvane
