/*
 * Draws a character's 2D model through its own camera into a texture, lets the player step through
 * skins and the damaged look, and confirms the choice. SetAideSelectDate stores the character and
 * the OK action and starts coModeLoad, which waits a frame before showing the model. ReFreshSkin
 * is where the changes meet: from _skinIndex and IsWoundshow it sets the model, the name, the grey
 * tint and the OK button. OK runs the stored action at once, or after the server has accepted a
 * new skin.
 */
#include "client/character/panel_aide_select.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/character/character_screens.h"
#include "client/datastore/client_records.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/extend_button.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_AideSelect);

namespace {

// Text numbers for Localization: the first text takes the character's name and the last the name
// of the unlocking item.
constexpr int kChooseText = 357, kDefaultSkinText = 193, kUnlockText = 540;
constexpr Vec3 kModelPlace{0, -1.2f, 10};
constexpr float kCameraSize = 1.3f;

}  // namespace

Panel_AideSelect::Panel_AideSelect() {
    isShow = true;
    tweenDuration = 0.25f;
}

void Panel_AideSelect::Describe(Binder<Panel_AideSelect>& b) {
    b.FIELD(_cameraModel).FIELD(_texPortrait).FIELD(_lblDesc).FIELD(_btnSkinLeft).FIELD(_btnSkinRight);
    b.FIELD(_lblSkinName).FIELD(_goNotHaveSkin).FIELD(_lblNotHaveSkin).FIELD(_btnOk);
    b.METHOD(OnBtnRigthSkin).METHOD(OnBtnLeftSkin).METHOD(OnBtnWound).METHOD(OnBtnAideOk).METHOD(OnBack);
}

// The character must not be null, since its name is read here, and it must be set before Start,
// which stops early without one.
void Panel_AideSelect::SetAideSelectDate(Shared<ClientPcInfo> pc, Callback<> onOk) {
    _SelectPCInfo = std::move(pc);
    _callbackOK = std::move(onOk);
    rt = MakeShared<RenderTexture>(kModelTextureSize, kModelTextureSize, "Lobby character");
    // Camera and picture share one texture, so whatever the camera draws appears in the picture.
    _texPortrait->Art = rt;
    _cameraModel->TargetTexture = rt;
    _lblDesc->SetPlainText(Localization::Format(kChooseText, Common::GetPCName(*_SelectPCInfo)));
    StartRoutine(coModeLoad());
}

void Panel_AideSelect::Start() {
    Show(true, false, false);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    // Opened without a character (nothing chose one), the screen shows nothing to confirm.
    if (!_SelectPCInfo) return;
    const Records<Table_CharSkin>& skins = _SelectPCInfo->ListCharSkin();
    // Sorted as a copy, so the character's own skin list keeps its order.
    _listCharSkin.assign(skins.begin(), skins.end());
    std::ranges::stable_sort(_listCharSkin, {}, [](const Shared<Table_CharSkin>& skin) { return skin->Skin_Idx; });
    _goNotHaveSkin->SetActive(false);
    _selectSkin = _SelectPCInfo->CurrentSkin();
    // A negative index, for a current skin that is not found, becomes the first skin.
    _skinIndex = std::max(0, _SelectPCInfo->CurrentSkinIndex());
    const int last = static_cast<int>(_listCharSkin.size()) - 1;
    // With three skins last is 2: at index 0 only the right button works, at 1 both, at 2 only the
    // left. With one skin or none, both are off.
    _btnSkinLeft->SetEnabled(last > 0 && _skinIndex > 0);
    _btnSkinRight->SetEnabled(last > 0 && _skinIndex < last);
    EventManager::StartListening(this, &Panel_AideSelect::HandlePakcetSetSkin);
}

// The model camera hangs in the interface, whose scale shrinks what stands before it: its view shrinks alike.
void Panel_AideSelect::LateUpdate() {
    // At a world scale of 0.5 the view size becomes 1.3 * 0.5 = 0.65. It is worked out anew on
    // each call, so it follows a changing scale.
    _cameraModel->OrthographicSize = kCameraSize * _cameraModel->GetObject()->WorldScale().y;
}

void Panel_AideSelect::OnDestroy() {
    Panel_Base::OnDestroy();
    // The camera lets go of the texture before this screen drops its own reference.
    if (_cameraModel) _cameraModel->TargetTexture = nullptr;
    rt = nullptr;
    EventManager::StopListening(this);
}

Routine Panel_AideSelect::coModeLoad() {
    if (_model) _model->DestroyNow();
    _model = nullptr;
    co_await NextFrame();
    if (_SelectPCInfo->CurrentSkin()) ShowModel(_SelectPCInfo->CurrentSkin()->PC2DModelID);
    // Kept last, because ReFreshSkin stops the screen's routines, and this is one of them.
    if (_model) ReFreshSkin();
}

// The old model is destroyed before the new one is looked up, so an unknown id leaves _model null
// and no figure in view.
void Panel_AideSelect::ShowModel(const std::string& modelId) {
    if (_model) _model->DestroyNow();
    _model = nullptr;
    const Shared<Template> figure = Assets::Find<Template>(modelId);
    if (!figure) return;
    _model = ResourceManager::LoadObject(figure, _cameraModel->GetObject(), true);
    _model->SetLocalPosition(kModelPlace);
    ResourceManager::SetLayer(_model, _cameraModel->GetObject()->Layer());
}

void Panel_AideSelect::ReFreshSkin() {
    if (!_SelectPCInfo || _listCharSkin.empty()) return;
    // Keeps the index inside the list: with four skins, 7 becomes 3.
    _skinIndex = std::clamp(_skinIndex, 0, static_cast<int>(_listCharSkin.size()) - 1);
    _selectSkin = _listCharSkin[static_cast<size_t>(_skinIndex)];
    // The first skin in Skin_Idx order gets the default text, whatever its own name is.
    _lblSkinName->SetPlainText(_skinIndex == 0 ? Localization::Get(kDefaultSkinText) : _selectSkin->SkinName);
    // Ends a coModeLoad still waiting for its frame, which would otherwise replace the skin chosen
    // here with the current one.
    StopAllRoutines();
    if (IsWoundshow && !_selectSkin->PC2DModelID_Damage.empty()) {
        ShowModel(_selectSkin->PC2DModelID_Damage);
    } else {
        // A skin without a damaged model switches the damaged look off, and it stays off when the
        // player moves on to a skin that has one.
        IsWoundshow = false;
        ShowModel(_selectSkin->PC2DModelID);
    }
    if (Common::IsEnableEquipSkin(*_SelectPCInfo, *_selectSkin)) {
        // Only a wearable skin is remembered for sending. A grey one leaves the earlier choice in
        // place, with OK disabled.
        _sendPacketSkin = _selectSkin;
        _texPortrait->SetGrey(false);
        _goNotHaveSkin->SetActive(false);
        _btnOk->SetEnabled(true);
        return;
    }
    // A skin the character may not wear is shown in grey, with what unlocks it, and cannot be chosen.
    _texPortrait->SetGrey(true);
    if (const Shared<Table_ItemConsumable> unlock =
            Common::Store().GetTableItemConsumable(_selectSkin->SkinUnlockItem)) {
        _goNotHaveSkin->SetActive(true);
        _lblNotHaveSkin->SetPlainText(Localization::Format(kUnlockText, unlock->ItemName));
    }
    _btnOk->SetEnabled(false);
}

void Panel_AideSelect::OnBtnRigthSkin() {
    _skinIndex =
        character::StepSkin(_skinIndex, static_cast<int>(_listCharSkin.size()), 1, *_btnSkinLeft, *_btnSkinRight);
    ReFreshSkin();
}

void Panel_AideSelect::OnBtnLeftSkin() {
    _skinIndex =
        character::StepSkin(_skinIndex, static_cast<int>(_listCharSkin.size()), -1, *_btnSkinLeft, *_btnSkinRight);
    ReFreshSkin();
}

void Panel_AideSelect::OnBtnWound() {
    if (!_selectSkin || _selectSkin->PC2DModelID_Damage.empty()) return;
    IsWoundshow = !IsWoundshow;
    ReFreshSkin();
}

void Panel_AideSelect::OnBtnAideOk() {
    // Compares the row objects, not their keys. With no wearable skin remembered, or with the one
    // already worn, nothing needs sending and the action runs straight away.
    if (_sendPacketSkin && _sendPacketSkin != _SelectPCInfo->CurrentSkin()) {
        ShowWaitMessage(true, true);
        const DataManager& store = Common::Store();
        // The default look goes out as no key at all.
        const std::string key = _sendPacketSkin->SkinName == "default" ? std::string() : _sendPacketSkin->Key;
        C2WPacket::Send_C2W_SET_SKIN(store.AccessToken, store.WID, _SelectPCInfo->PCId, key);
    } else {
        CallBack();
    }
    // The damaged look is kept as the player left it, whatever the server answers.
    GameOption::MasterWound = IsWoundshow;
    GameOption::SaveSetting();
}

void Panel_AideSelect::CallBack() {
    // The picker's action closes this very screen, so the callback runs from a local copy that
    // does not depend on the member.
    if (const auto ok = _callbackOK) ok();
}

void Panel_AideSelect::HandlePakcetSetSkin(W2C_SET_SKIN& reply) {
    ShowWaitMessage(false, false);
    // On an error the action is not run and the screen stays open for another try.
    if (reply.result->ErrorCode != 0) return;
    CallBack();
}

}  // namespace corvane
