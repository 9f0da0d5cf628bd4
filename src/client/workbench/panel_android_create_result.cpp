/*
 * Presents a newly gained unit or piece of equipment, then moves the mail queue on as the screen
 * closes. Each screen is given its subject through SetResultPC or SetResultItem, which must come
 * before Start, because Start acts on what they found. In the android screen the animation clip
 * drives the rest: its relay calls back for the voice, the gliding pieces, the end of the reveal
 * and the closing. The two unit screens film the model with a camera object of their own, which
 * they must destroy themselves.
 */
#include "client/workbench/panel_android_create_result.h"

#include <algorithm>

#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/resources/model_stage.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/animator_ani.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(Panel_AndroidCreateResult);
REGISTER_COMPONENT(Panel_RobotCreateResult);
REGISTER_COMPONENT(Panel_EquipCreateResult);

namespace {

// The model stands far off, where only the screen's own camera sees it.
constexpr Vec3 kModelStage{-8000, 0, 0};
constexpr int kTextureWidth = 720, kTextureHeight = 900;
// The lowest grade is also the offset into the lists kept by grade: grade 2 uses entry 0 and grade
// 5 entry 3.
constexpr int kLowestGrade = 2, kHighestGrade = 5;

void PlayUiSound(std::string_view clip) {
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(std::string(clip)));
}

// The making badge of the grade for the role, and its glow; the plain tag where the art has none.
void ShowMakingBadge(Image& badge, Image& glow, int role, int grade) {
    const std::string name = Common::GetGradeUnitCreateSpriteName(role, grade);
    badge.Art = Assets::Find<Sprite>(name);
    glow.Art = Assets::Find<Sprite>(name + "_glow");
    if (!badge.Art) badge.Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(grade));
    // The plain tag stands in for the badge only. The glow is judged by its own sprite, so a
    // missing one hides the glow object instead of leaving it empty.
    glow.GetObject()->SetActive(glow.Art != nullptr);
}

// The screen's own camera draws the unit's model into a texture that the screen shows.
Shared<RenderTexture> MakeModelStage(const Ref<Camera>& camera, const Ref<Picture>& shown, std::string_view name) {
    return ModelStage::Film(camera, shown, name, kTextureWidth, kTextureHeight);
}

Ref<Camera> NewStageCamera(std::string_view name) {
    return ModelStage::MakeCamera(name, kModelStage);
}

void LoadModel(const ClientPcInfo& pc, const Ref<Camera>& camera) {
    ModelStage::Place(Common::GetPCCharacter2d(pc), camera->GetObject());
}

}  // namespace

// The relay is optional here because OnCreate takes it from the animator's object when it is
// unset.
void Panel_AndroidCreateResult::Describe(Binder<Panel_AndroidCreateResult>& b) {
    b.FIELD(_texAndroid).FIELD(_lblPCName).FIELD(_lblBotRole).FIELD(_lblTalk).OPTIONAL(_lblEpicRole);
    b.FIELD(_sprRank).FIELD(_sprRankGlow).OPTIONAL(_everyOneAnimator).FIELD(_animator).FIELD(_step2).FIELD(_btnTouch);
    b.OPTIONAL(_moveOwners).OPTIONAL(_moveTargets);
    b.METHOD(OnEndTrigger).METHOD(EffectSkip);
}

int Panel_AndroidCreateResult::Grade() const {
    // The clamp keeps Grade() - kLowestGrade within the four entries of anim_Trigger and
    // gradeSound; a grade of 7 counts as 5 and a missing unit as 2.
    return std::clamp<int>(_cPcInfo ? _cPcInfo->Grade : kLowestGrade, kLowestGrade, kHighestGrade);
}

// The reveal's clip events reach the relay beside its animator.
void Panel_AndroidCreateResult::OnCreate() {
    if (!_everyOneAnimator) _everyOneAnimator = _animator->GetObject()->Get<EveryOneAnimator>();
}

// The unit shown is the roster's own entry, found by PCId; the record passed in serves only the
// log message in Start. If the entry or its table row is missing, the labels and relay stay
// untouched and _tablePc stays null, which Start takes as the sign to leave.
void Panel_AndroidCreateResult::SetResultPC(const Shared<PCInfo>& pc) {
    _record = pc;
    const DataManager& store = Common::Store();
    _cPcInfo = pc ? store.GetMyPCClient(pc->PCId) : nullptr;
    _tablePc = _cPcInfo ? _cPcInfo->PCTable() : nullptr;
    if (!_tablePc) return;
    for (const Ref<Label>& name : _lblPCName) name->SetText(_tablePc->Name);
    _lblBotRole->SetText(Common::GetClassRoleType(_tablePc->ActorClassType, _tablePc->RoleType));
    _lblTalk->SetText(_tablePc->DialogJoin);
    ShowMakingBadge(*_sprRank, *_sprRankGlow, _tablePc->RoleType, Grade());
    _everyOneAnimator->SetCallbackEvent(Bind([this] { OnPlayVoice(); }));
    _everyOneAnimator->SetCallbackMoveEvent(Bind([this](const std::string& name) { OnPlayMoveTrans(name); }));
    _everyOneAnimator->SetCallbackDestroyEvent(Bind([this] { CallbackDestroy(); }));
    // When the reveal has played out, the screen goes into its loop and accepts a touch, the same
    // state that EffectSkip reaches early.
    _everyOneAnimator->SetCallbackAnimEndEvent(Bind([this] {
        _animator->SetTrigger("loop");
        _btnTouch->SetActive(true);
    }));
}

// A unit the roster does not hold cannot be shown: the screen goes at once and lets the game go on.
void Panel_AndroidCreateResult::Start() {
    Show(true, false, false);
    // Raised before the check for a missing unit, since CallbackDestroy, which that path also
    // takes, is what lowers it again.
    KeyListener::Instance()->isPlaySequence = true;
    _btnTouch->SetActive(false);
    // Owners and targets are paired by position; entries beyond the shorter list are ignored.
    for (size_t i = 0; i < _moveOwners.size() && i < _moveTargets.size(); ++i) {
        _listMoveTransform.push_back({_moveOwners[i], _moveTargets[i]});
    }
    if (!_cPcInfo || !_tablePc) {
        LogWarning("A new unit that the roster does not hold is not shown: {}", _record ? _record->Index : "");
        return CallbackDestroy();
    }
    // The camera comes first because both the texture and the model's placing need it.
    _targetCamera = NewStageCamera("AndroidCreateResultCamera");
    _pcRenderTexture = MakeModelStage(_targetCamera, _texAndroid, "CharacterRenderTexture_Left");
    LoadModel(*_cPcInfo, _targetCamera);
    // Grade 4 gives entry 2, the "S_Rank" trigger with the "generate_S" sound.
    const auto g = static_cast<size_t>(Grade() - kLowestGrade);
    _animator->SetTrigger(anim_Trigger[g]);
    PlayUiSound(gradeSound[g]);
}

// The touch object goes off first, so that a second tap cannot fire the trigger again. The screen
// is not destroyed here: that waits for the relay's destroy event, which calls CallbackDestroy.
void Panel_AndroidCreateResult::OnEndTrigger() {
    _btnTouch->SetActive(false);
    _animator->SetTrigger("tap");
}

// Jumps to the loop and does directly what the clip's events would have done: the pieces are set
// on their targets at once instead of gliding, the voice plays and touch is enabled. Once _step2
// is active there is nothing left to skip.
void Panel_AndroidCreateResult::EffectSkip() {
    if (_step2->IsActive()) return;
    _animator->SetTrigger("loop");
    for (const MoveTransform& move : _listMoveTransform) {
        if (move._owenr && move._target) move._owenr->SetPosition(move._target->Position());
    }
    OnPlayVoice();
    _btnTouch->SetActive(true);
}

void Panel_AndroidCreateResult::OnPlayVoice() {
    if (_tablePc) GameSoundManager::Instance()->PlayVoice(_tablePc->Key, "", GlobalDefines::VOICETYPE::JOIN);
}

// The clip passes the name of an owner object, and each pair whose owner bears that name moves.
// The tween runs on unscaled time, so a changed game speed does not affect it.
void Panel_AndroidCreateResult::OnPlayMoveTrans(const std::string& name) {
    for (const MoveTransform& move : _listMoveTransform) {
        if (!move._owenr || !move._target || move._owenr->Name() != name) continue;
        Tween::Move(move._owenr, move._target->Position(), move._time).Unscaled();
    }
}

void Panel_AndroidCreateResult::CallbackDestroy() {
    // The exchange sets the flag and tests its old value in one step, so a repeated call cannot
    // move the mail queue on twice.
    if (std::exchange(_destroying, true)) return;
    GameManager& app = *GameManager::Instance();
    // Waiting units go before equipment. While another unit follows, isPlaySequence stays raised
    // across the change of screens; it is lowered before equipment is tried, so a value set during
    // that call stands.
    if (!app.SetMailViewPc()) {
        KeyListener::Instance()->isPlaySequence = false;
        app.SetMailViewEquip();
    }
    GetObject()->Destroy();
}

// The back key is blocked while the reveal plays, and the screen is on no back-key stack; an action given all the
// same is run.
void Panel_AndroidCreateResult::OnEscBack(Callback<> closed) {
    if (closed) closed();
}

void Panel_AndroidCreateResult::OnDestroy() {
    Panel_Base::OnDestroy();
    // The camera is missing if Start left early. Otherwise it is detached from the texture before
    // it is destroyed and before the texture is released, so it never draws into a texture that is
    // gone.
    if (_targetCamera) {
        _targetCamera->TargetTexture = nullptr;
        _targetCamera->GetObject()->Destroy();
    }
    _pcRenderTexture = nullptr;
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    // While this guide is running, its skip setting and index are updated before the end check;
    // the start check comes last.
    if (tutorial->IsTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE)) {
        tutorial->SetSkip(false);
        tutorial->SetCharMakeCompleteIndex();
    }
    tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE);
    tutorial->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE);
}

void Panel_RobotCreateResult::Describe(Binder<Panel_RobotCreateResult>& b) {
    b.FIELD(_texAndroid).FIELD(_lblPCName).OPTIONAL(_lblEpicRole).FIELD(_lblBotRole).FIELD(_lblTalk).FIELD(_sprRank);
    b.FIELD(_sprRankGlow).METHOD(OnBack);
}

// There is no reveal clip here, so the model is loaded and the voice played at once. Without a
// roster entry or row it returns before making a camera, and the texts stay as they were.
void Panel_RobotCreateResult::SetResultPC(const Shared<PCInfo>& pc) {
    const Shared<ClientPcInfo> owned = pc ? Common::Store().GetMyPCClient(pc->PCId) : nullptr;
    _tablePc = owned ? owned->PCTable() : nullptr;
    if (!_tablePc) return;
    for (const Ref<Label>& name : _lblPCName) name->SetText(_tablePc->Name);
    _lblBotRole->SetText(std::string(EnumName(static_cast<ROLE_TYPE>(_tablePc->RoleType))));
    _lblTalk->SetText(_tablePc->DialogJoin);
    ShowMakingBadge(*_sprRank, *_sprRankGlow, _tablePc->RoleType, std::clamp<int>(owned->Grade, 2, 5));
    _targetCamera = NewStageCamera("RobotCreateResultCamera");
    LoadModel(*owned, _targetCamera);
    GameSoundManager::Instance()->PlayVoice(_tablePc->Key, "", GlobalDefines::VOICETYPE::JOIN);
}

void Panel_RobotCreateResult::Start() {
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
    // SetResultPC has normally made the camera and placed the model already; a new one is made
    // only when it found no unit, so that the filming below still has a camera.
    if (!_targetCamera) _targetCamera = NewStageCamera("RobotCreateResultCamera");
    pcRenderTexture = MakeModelStage(_targetCamera, _texAndroid, "CharacterRenderTexture_Left");
}

void Panel_RobotCreateResult::OnEscBack(Callback<> closed) {
    GameManager& app = *GameManager::Instance();
    // Equipment is tried only when no further unit is waiting, and the queue moves on before the
    // closing callback runs.
    if (!app.SetMailViewPc()) app.SetMailViewEquip();
    closed();
}

void Panel_RobotCreateResult::OnDestroy() {
    Panel_Base::OnDestroy();
    if (_targetCamera) {
        // Detached before it is destroyed, in the same order as in the android screen.
        _targetCamera->TargetTexture = nullptr;
        _targetCamera->GetObject()->Destroy();
    }
    pcRenderTexture = nullptr;
}

void Panel_EquipCreateResult::Describe(Binder<Panel_EquipCreateResult>& b) {
    b.FIELD(_sprItemIcon).FIELD(_sprGrade).FIELD(_lblDesc).FIELD(_lblDescDetail).FIELD(_lblItemName);
    b.FIELD(_animator).FIELD(_goRankFrame).METHOD(OnBack);
}

void Panel_EquipCreateResult::Start() {
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
    // A piece without a row is not shown: this screen alone goes, and the mail queue goes on by one piece (closing
    // through the back-key stack would move it on a second time).
    if (!_unknown) return;
    // Taken off the stack it has just joined, so that the back key cannot reach a screen being
    // destroyed. When no further piece follows, the play sequence ends here.
    KeyListener::Instance()->RemovePopupObj(GetObject());
    if (!GameManager::Instance()->SetMailViewEquip()) KeyListener::Instance()->isPlaySequence = false;
    GetObject()->Destroy();
}

void Panel_EquipCreateResult::SetResultItem(const Shared<ItemInfo>& item) {
    const Shared<Table_ItemEquip> row = item ? Common::Store().GetTableItemEquip(item->ItemKeyString) : nullptr;
    // Start reads this flag to decide whether the screen stays, so the item has to be set before
    // Start runs.
    _unknown = row == nullptr;
    if (!row) return;
    // If no icon is found, the image keeps the art it already has.
    if (Shared<Sprite> icon = ResourceManager::ItemIcon(row->ImgName)) _sprItemIcon->Art = std::move(icon);
    _sprGrade->Art = Assets::Find<Sprite>(Common::GetItemGradeSpriteNameCommon(row->ItemType, row->ItemGrade));
    if (!_sprGrade->Art) _sprGrade->Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(row->ItemGrade));
    _sprGrade->GetObject()->SetActive(_sprGrade->Art != nullptr);
    _lblDesc->SetText(Common::GetItemDesc(*item));
    _lblDescDetail->SetText(Common::GetEquipDetailDesc(*item, 0));
    _lblItemName->SetText(row->ItemName);
    const int grade = Common::GetItemGrade(*item);
    _animator->SetTrigger(grade == kHighestGrade ? "SS_Rank" : "Other_Rank");
    PlayUiSound(grade == kHighestGrade ? "equip_S" : "equip_basic");
    for (const Ref<Object>& frame : _goRankFrame) frame->SetActive(false);
    // Grade 2 lights the first frame and grade 5 the fourth. A grade outside the list leaves every
    // frame off, as the loop above has just set them.
    const int index = grade - kLowestGrade;
    if (index >= 0 && index < static_cast<int>(_goRankFrame.size()))
        _goRankFrame[static_cast<size_t>(index)]->SetActive(true);
}

void Panel_EquipCreateResult::OnEscBack(Callback<> closed) {
    // The queue moves on first; the base class then does the closing.
    GameManager::Instance()->SetMailViewEquip();
    Panel_Base::OnEscBack(std::move(closed));
}

}  // namespace corvane
