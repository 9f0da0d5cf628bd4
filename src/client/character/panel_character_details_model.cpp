// The model side of the character details screen: the large portrait drawn by the panel's own camera into a square
// render texture, the small model standing by a practice dummy in the scene, drawn by the scene's small camera, the
// short animations a tap plays, and the browser of the character's skins, whose last wearable choice is sent when
// the player leaves or steps to another member.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/character/panel_character_details.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/webapi/c2w_packet.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Used for both sides of the portrait's render texture, so its picture is always drawn from a
// square.
constexpr int kPortraitSize = 1920;
// The dummy stands a little over two models' widths to the right of the model, facing it.
constexpr Vec3 kDummyPlace{2.6f, 0, 0};
constexpr Vec3 kPortraitFeet{0, -1.35f, 10};
constexpr std::string_view kDummy = "MOB_TrainingDummy_N";
// Compared with a skin row's SkinName when the choice is sent, while kDefaultSkinText is the text
// shown to the player for the first skin.
constexpr std::string_view kDefaultSkinName = "default";
constexpr int kDefaultSkinText = 193;
constexpr int kUnlockedByText = 540;
// Idle passes between two victory poses in coAni.
constexpr int kVictoryLoops = 5;
// The character's loads and its animation are routines of the panel by these names, so that a refresh or a skin
// change stops only them, and a tap only the animation; the dummy's load is left to finish.
constexpr std::string_view kPortraitLoad = "PortraitLoad";
constexpr std::string_view kModelLoad = "ModelLoad";
constexpr std::string_view kAnimation = "Animation";

}  // namespace

// Kept for coSDModel, which hands it to each small model it initialises, so it has to be set
// before the first one is built.
void Panel_CharacterDetails::SetSpritePixelPerfect(const Ref<SpritePixelPerfect>& perfect) {
    _PixelPerfect = perfect;
}

// The parent is stored on every call, but the dummy is created once, by the first call with a real
// parent. Later calls only change where the next small model is built.
void Panel_CharacterDetails::SetModelParent(const Ref<Object>& parent) {
    _goSpriteModelSD = parent;
    if (_targetLobby || !parent) return;
    const Ref<Object> dummy = Object::Create("TargetLobby", parent);
    dummy->SetLocalPosition(kDummyPlace);
    dummy->SetLocalScale(Vec3(1));
    _targetLobby = dummy->Add<Enemy>();
    StartRoutine(_targetLobby->InitEnemyLobby(Common::Tables().GetTableMonster(kDummy), true), "DummyLoad");
}

void Panel_CharacterDetails::GetViewModelAnchor(Ref<Object>& topLeft, Ref<Object>& bottomRight) const {
    topLeft = _viewTopLeft;
    bottomRight = _viewBottomRight;
}

// The texture takes the size of the first view, or 512 by 512 when there are none, and all the
// views share it. The lower bound of 1 matters for a view with no size yet: a width of 0.4 is cut
// to 0 and then raised to 1. The caller receives the same texture so that a camera can draw into
// it.
Shared<RenderTexture> Panel_CharacterDetails::SetRenderTextureSD() {
    const Vec2 size = _texSD.empty() ? Vec2(512, 512) : _texSD.front()->Size();
    _renderTextureSD = std::make_shared<RenderTexture>(std::max(1, static_cast<int>(size.x)),
                                                       std::max(1, static_cast<int>(size.y)), "CharacterDetailsSD");
    for (const Ref<Picture>& view : _texSD) view->Art = _renderTextureSD;
    return _renderTextureSD;
}

void Panel_CharacterDetails::Make2DRenderTexture() {
    _renderTexture = std::make_shared<RenderTexture>(kPortraitSize, kPortraitSize, "CharacterRenderTexture_Left");
    _cameraModel->TargetTexture = _renderTexture;
    _texPc->Art = _renderTexture;
}

// Views and camera let go of the textures before the panel drops its own references. Each widget
// is tested first, so this can run when some of them are already gone.
void Panel_CharacterDetails::ReleaseRenderTextures() {
    for (const Ref<Picture>& view : _texSD) {
        if (view) view->Art = nullptr;
    }
    _renderTextureSD = nullptr;
    if (_cameraModel) _cameraModel->TargetTexture = nullptr;
    if (_texPc) _texPc->Art = nullptr;
    _renderTexture = nullptr;
}

// The pending load is stopped before the model is cleared, so a late result for the previous skin
// cannot land on top of the new one. With no skin chosen, or a skin without a portrait model, the
// view stays empty.
void Panel_CharacterDetails::StartPortraitLoad() {
    StopRoutine(kPortraitLoad);
    StopRoutine(kAnimation);
    if (_model) _model->DestroyNow();
    _model = nullptr;
    if (!_selectSkin || _selectSkin->PC2DModelID.empty()) return;
    StartRoutine(ResourceManager::InstantiateGameObjectAsync(_selectSkin->Skin_Equip_Char, _selectSkin->PC2DModelID,
                                                             _cameraModel->GetObject(),
                                                             Bind(&Panel_CharacterDetails::OnPortraitLoaded)),
                 kPortraitLoad);
}

// A picture that its character's bundle does not hold may still be one of the built-in ones.
void Panel_CharacterDetails::OnPortraitLoaded(const Ref<Object>& model) {
    if (model || !_selectSkin) return ShowPortrait(model);
    ShowPortrait(ResourceManager::LoadCharacter2D(_selectSkin->PC2DModelID, _cameraModel->GetObject(), true));
}

// A null model leaves the current portrait as it is; otherwise the old one is destroyed first, so
// two never stand before the camera together.
void Panel_CharacterDetails::ShowPortrait(const Ref<Object>& model) {
    if (!model) return;
    if (_model) _model->DestroyNow();
    model->SetLocalPosition(kPortraitFeet);
    model->SetLocalScale(Vec3(1));
    ResourceManager::SetLayer(model, _cameraModel->GetObject()->Layer());
    _model = model;
}

// Both routines work on the current character, so they are stopped before it is destroyed. The new
// holder exists at once, but its figure appears only as coSDModel proceeds.
void Panel_CharacterDetails::BuildSDModel() {
    StopRoutine(kModelLoad);
    StopRoutine(kAnimation);
    DestroySDModel();
    if (!_goSpriteModelSD || !_SelectPCInfo) return;
    const Ref<Object> holder = Object::Create("CharacterLobby", _goSpriteModelSD);
    holder->SetLocalPosition(Vec3(0));
    holder->SetLocalScale(Vec3(1));
    _character = holder->Add<Character>();
    StartRoutine(coSDModel(_character, _SelectPCInfo, _selectSkin), kModelLoad);
}

// The parameters are taken by value because the routine outlives the call that starts it: it keeps
// its own record and skin even if the panel's selection changes during the load.
Routine Panel_CharacterDetails::coSDModel(Ref<Character> character, Shared<ClientPcInfo> pc,
                                          Shared<Table_CharSkin> skin) {
    co_await character->InitCharacterLobby(std::move(pc), true, _PixelPerfect, std::move(skin));
    // Tested again after the wait, since the character or the dummy may have gone in the meantime.
    if (character && _targetLobby) character->AddTargetLobby(_targetLobby);
}

void Panel_CharacterDetails::DestroySDModel() {
    if (_character) _character->GetObject()->DestroyNow();
    _character = nullptr;
}

void Panel_CharacterDetails::ShowSDModel(bool show) {
    if (_character) _character->GetObject()->SetActive(show);
    if (_targetLobby) _targetLobby->GetObject()->SetActive(show);
}

void Panel_CharacterDetails::ShowSkinName() {
    const bool standard = _skinIndex == 0 || !_selectSkin;
    _lblSkinName->SetText(standard ? Localization::Get(kDefaultSkinText) : _selectSkin->SkinName);
}

// With three skins the last index is 2: at 0 only the right button works, at 1 both, at 2 only the
// left. One skin, none, or no record disables both.
void Panel_CharacterDetails::ShowSkinButtons() {
    const int last = _SelectPCInfo ? static_cast<int>(_SelectPCInfo->ListCharSkin().size()) - 1 : 0;
    _btnSkinLeft->SetInteractable(last > 0 && _skinIndex > 0);
    _btnSkinRight->SetInteractable(last > 0 && _skinIndex < last);
}

void Panel_CharacterDetails::OnBtnRigthSkin() {
    if (!_SelectPCInfo) return;
    const int last = static_cast<int>(_SelectPCInfo->ListCharSkin().size()) - 1;
    // The inner bound covers an empty list, where last is -1 and the index must stay at 0.
    _skinIndex = std::min(_skinIndex + 1, std::max(last, 0));
    ShowSkinButtons();
    ReFreshSkin();
}

void Panel_CharacterDetails::OnBtnLeftSkin() {
    _skinIndex = std::max(_skinIndex - 1, 0);
    ShowSkinButtons();
    ReFreshSkin();
}

// Shows the skin at _skinIndex in both views. Without a small model or a record it changes
// nothing.
void Panel_CharacterDetails::ReFreshSkin() {
    if (!_character || !_SelectPCInfo) return;
    const Records<Table_CharSkin>& skins = _SelectPCInfo->ListCharSkin();
    if (_skinIndex < 0 || _skinIndex >= static_cast<int>(skins.size())) return;
    _selectSkin = skins[_skinIndex];
    ShowSkinName();
    // The portrait is loaded directly below, so an unfinished load from StartPortraitLoad must not
    // arrive later and replace it.
    StopRoutine(kPortraitLoad);
    if (_model) _model->DestroyNow();
    _model = nullptr;
    ShowPortrait(ResourceManager::LoadCharacter2D(_selectSkin->PC2DModelID, _cameraModel->GetObject(), true));
    BuildSDModel();
    // Only a wearable skin becomes the pending choice. Browsing from a wearable skin to a locked
    // one greys the portrait but leaves the wearable one waiting to be sent.
    if (Common::IsEnableEquipSkin(*_SelectPCInfo, *_selectSkin)) {
        _sendPacketSkin = _selectSkin;
        _texPc->SetGrey(false);
        _goNotHaveSkin->SetActive(false);
        return;
    }
    _texPc->SetGrey(true);
    const Shared<Table_ItemConsumable> item = Common::Tables().GetTableItemConsumable(_selectSkin->SkinUnlockItem);
    // The unlock notice appears only if the skin names an item found in the table; otherwise the
    // grey portrait is the only sign.
    _goNotHaveSkin->SetActive(item != nullptr);
    if (item) _lblNotHaveSkin->SetText(Format(Localization::Get(kUnlockedByText), item->ItemName));
}

// Sends the last wearable skin browsed, once, unless it is the one worn already.
void Panel_CharacterDetails::SendReqSetSkin() {
    // Emptied before the checks, so a choice that is not sent cannot linger until a later call.
    // The request reads _selectPCID, so this has to run before the panel moves to another member.
    const Shared<Table_CharSkin> skin = std::exchange(_sendPacketSkin, nullptr);
    if (!skin || !_SelectPCInfo || skin == _SelectPCInfo->CurrentSkin()) return;
    ShowWaitMessage(true, true);
    const DataManager& store = Common::Store();
    const std::string key = skin->SkinName == kDefaultSkinName ? std::string() : skin->Key;
    C2WPacket::Send_C2W_SET_SKIN(store.AccessToken, store.WID, _selectPCID, key);
}

// Taps are ignored until the small model has its animator. The running animation is stopped first,
// because coAni loops and two copies would fight over the model. _skillType keeps its value, so a
// tap after a skill button repeats that skill.
void Panel_CharacterDetails::OnBtnModelClick() {
    if (!_character || !_character->Animator()) return;
    StopRoutine(kAnimation);
    StartRoutine(coAni(_skillType), kAnimation);
}

void Panel_CharacterDetails::OnBtnSkill1() {
    // Set before the call below, which ends in OnBtnModelClick and reads it there.
    _skillType = static_cast<int>(eAndroidAnimationType::skill1);
    HideBoxesAndPlay();
}

void Panel_CharacterDetails::OnBtnSkill2() {
    _skillType = static_cast<int>(eAndroidAnimationType::skill2);
    HideBoxesAndPlay();
}

// The figures step back in front of the boxes; a skill button tells the scene that none covers them.
void Panel_CharacterDetails::HideBoxesAndPlay() {
    CVEventSystem::Msg::ShowMessageBox shown;
    shown.show = false;
    CVEventSystem::Handler::Broadcast(shown);
    OnBtnModelClick();
}

// Plays the chosen skill once, if there is one, then alternates victory and idle until the routine
// is stopped or the character is gone. The character is tested again after waits, as it may be
// destroyed during them.
Routine Panel_CharacterDetails::coAni(int skillType) {
    if (!_character) co_return;
    while (_character && !_character->Animator()) co_await NextFrame();
    const auto skill = static_cast<eAndroidAnimationType>(skillType);
    if (skill != eAndroidAnimationType::NONE && _character) {
        _character->GetObject()->SetLocalPosition(Vec3(0));
        _character->PlayAnimation(eAndroidAnimationType::idle01, true);
        co_await EndOfFrame();
        if (!_character) co_return;
        _character->ReadySkill = skill;
        _character->PlayAnimation(skill, true);
        co_await Seconds(_character->Animator()->GetAnimLength(skill));
        if (!_character) co_return;
        _character->PlayAnimation(eAndroidAnimationType::idle01, true);
        co_await EndOfFrame();
    }
    // One round is a victory followed by five idles: with an idle of 2 seconds, victories are
    // about 10 seconds apart.
    while (_character) {
        _character->PlayAnimation(eAndroidAnimationType::victory, true);
        co_await Seconds(_character->Animator()->GetAnimLength(eAndroidAnimationType::victory));
        for (int i = 0; i < kVictoryLoops && _character; ++i) {
            _character->PlayAnimation(eAndroidAnimationType::idle01, true);
            co_await Seconds(_character->Animator()->GetAnimLength(eAndroidAnimationType::idle01));
        }
        // Gives up a frame in every round, so the loop still yields if the animation lengths come
        // back as zero.
        co_await NextFrame();
    }
}

}  // namespace corvane
