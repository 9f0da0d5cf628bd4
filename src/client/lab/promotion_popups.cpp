/*
 * Confirms a promotion, then presents the character before and after it. The confirmation lists
 * the items of its Table_PCPromotion row and runs the stored callback once it has closed itself.
 * For the presentation SetResultPC has to run before Start: it pairs the old record with the
 * store's current one, fills the labels and ties the screen's steps to the animator's events.
 * Start then films both models and plays the sound, and from there the clip's events drive voice,
 * moves, counting numbers and closing. KeyListener's isPlaySequence stays set from Start until
 * CallbackDestroy or OnDestroy clears it.
 */
#include "client/lab/promotion_popups.h"

#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/model_stage.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/squad_views.h"
#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "client/ui/animator_ani.h"
#include "client/ui/number_animations.h"
#include "client/world/world_ui.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(UICharUpGradeMat);
REGISTER_COMPONENT(Panel_CharUpGradeMsg);
REGISTER_COMPONENT(Panel_CharUpGradeResult);

namespace {

constexpr std::string_view kMessageLineTemplate = "UICharUpGradeMsgMat";
// The two models stand far off any scene, where only the screen's own cameras see them.
constexpr float kStageLeft = -24000, kStageRight = -26000;
constexpr int kTextureWidth = 560, kTextureHeight = 700;
// The order is shared by index: _before, _after, the labels in SetResultPC and the first seven
// kinds in OnNumberAnimEvent follow it, so a change here has to be made there too.
constexpr std::array<ACTOR_ATTR_TYPE, 7> kShown{
    ACTOR_ATTR_TYPE::HP,  ACTOR_ATTR_TYPE::ATK,   ACTOR_ATTR_TYPE::DEF,  ACTOR_ATTR_TYPE::TURNSPEED,
    ACTOR_ATTR_TYPE::CRI, ACTOR_ATTR_TYPE::APPLY, ACTOR_ATTR_TYPE::EVADE};

// The number a label shows, as a real: rates in percent.
float ShownNumber(const ClientPcInfo& pc, ACTOR_ATTR_TYPE type) {
    const bool rate = type == ACTOR_ATTR_TYPE::CRI || type == ACTOR_ATTR_TYPE::APPLY || type == ACTOR_ATTR_TYPE::EVADE;
    // Rates are held as fractions, so 0.15 is shown as 15.
    if (rate) return pc.GetfloatAttr(VALUE_TYPE::RATE, type) * 100;
    const float value = pc.GetfloatAttr(VALUE_TYPE::ABS, type);
    // Turn speed keeps its decimals, while the other absolute values lose theirs toward zero:
    // 120.9 gives 120.
    return type == ACTOR_ATTR_TYPE::TURNSPEED ? value : std::trunc(value);
}

// The grade's emblem for the role, or the grade's plain tag where the art has no emblem.
void ShowGradeEmblem(Image& emblem, int role, int grade) {
    emblem.Art = Assets::Find<Sprite>(Common::GetGradeUnitCreateSpriteName(role, grade));
    if (!emblem.Art) {
        // The clamp keeps the name within the tags 2 to 5, so grade 1 uses Grade_Tag_2 and grade 6
        // uses Grade_Tag_5. The size is changed on this path only; an emblem keeps the size the
        // image already has.
        emblem.Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(std::clamp(grade, 2, 5)));
        emblem.SetSize({132, 78});
    }
}

// The costs come back through the three references and lose their sign, so -30 becomes 30. The
// order metal, nutrient, power is relied on by the cost labels and by the index k - 7 in
// OnNumberAnimEvent.
std::array<int32_t, 3> AbsoluteCost(const PCInfo& pc) {
    int32_t metal = 0, nutrient = 0, power = 0;
    Common::GetRequireResource(pc, metal, nutrient, power);
    return {std::abs(metal), std::abs(nutrient), std::abs(power)};
}

}  // namespace

void UICharUpGradeMat::Describe(Binder<UICharUpGradeMat>& b) {
    b.FIELD(_sprIcon).FIELD(_lblCount);
}

void UICharUpGradeMat::ShowItem(const Shared<Table_ItemConsumable>& item) {
    // Without an item the icon and tooltip are left alone, but both callers still write the count.
    if (!item) return;
    WorldUi::SetSprite(_sprIcon, item->ImgName);
    Common::AddTooltip(*_sprIcon->GetObject(), item);
}

void UICharUpGradeMat::SetCharUpGradeMat(const Shared<Table_ItemConsumable>& item, int32_t owned, int32_t needed) {
    ShowItem(item);
    // Only the held amount is coloured, as the colour ends before the slash. Holding exactly
    // enough is not short: 5/5 is white, 4/5 has a red 4.
    _lblCount->SetText((owned < needed ? Common::COLOR_RED : Common::COLOR_WHITE) + Common::ConvertCommaNumber(owned) +
                       Common::COLOR_END + "/" + Common::ConvertCommaNumber(needed));
}

void UICharUpGradeMat::SetCharUpGradeMsgMat(const Shared<Table_ItemConsumable>& item, int32_t needed) {
    ShowItem(item);
    _lblCount->SetText(Common::ConvertCommaNumber(needed));
}

void Panel_CharUpGradeMsg::Describe(Binder<Panel_CharUpGradeMsg>& b) {
    b.FIELD(_tbMat).METHOD(OnBtnOk).METHOD(OnBtnCancel);
}

void Panel_CharUpGradeMsg::SetPromotion(Shared<Table_PCPromotion> row, Callback<> send) {
    // Nothing is drawn here. Start builds the lines from the row, so this has to be called before
    // Start runs.
    _tablePcPromotion = std::move(row);
    _callbackBack = std::move(send);
}

void Panel_CharUpGradeMsg::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    // Without a row the popup stays open with an empty list, and its buttons still work.
    if (!_tablePcPromotion) return;
    const DataManager& store = Common::Store();
    const Table_PCPromotion& row = *_tablePcPromotion;
    for (size_t i = 0; i < row.Req_ConsumableItem.size(); ++i) {
        const Ref<Object> line = WorldUi::Open(kMessageLineTemplate, _tbMat->GetObject());
        if (!line) continue;
        // Items and quantities are matched by index. With three items and two quantities the third
        // line shows 0 instead of reading past the end.
        const int32_t need = i < row.Req_ConsumableItemQty.size() ? row.Req_ConsumableItemQty[i] : 0;
        line->Get<UICharUpGradeMat>()->SetCharUpGradeMsgMat(store.GetTableItemConsumable(row.Req_ConsumableItem[i]),
                                                            need);
    }
    // The table is laid out once, after the last line has been added, so that it takes all of them
    // into account.
    _tbMat->Reposition();
}

// The popup goes first: the request's wait overlay would hold the back key that closes it.
void Panel_CharUpGradeMsg::OnBtnOk() {
    // The callback is moved into a local before the popup closes. It therefore no longer depends
    // on this object when it is called, and a second press finds nothing left to send.
    const Callback<> send = std::exchange(_callbackBack, nullptr);
    OnBack();
    if (send) send();
}

void Panel_CharUpGradeResult::Describe(Binder<Panel_CharUpGradeResult>& b) {
    b.FIELD(_lblPCName).FIELD(_lblRole).FIELD(_sprOldRank).FIELD(_sprRank).FIELD(_animator).OPTIONAL(_everyOneAnimator);
    b.FIELD(_lblHp).FIELD(_lblAtk).FIELD(_lblDef).FIELD(_lblAp).FIELD(_lblCriRate).FIELD(_lblHitRate);
    b.FIELD(_lblAvoidRate).FIELD(_lblMetal).FIELD(_lblNut).FIELD(_lblPower).FIELD(_numAnimList);
    b.FIELD(_txSkillIcon).FIELD(_sprSkillType).FIELD(_lblSkillName).FIELD(_goBtnTouch).FIELD(_texAndroid);
    b.FIELD(_texAndroidNext).OPTIONAL(_goMoveOwner).OPTIONAL(_goMoveTarget).OPTIONAL(_moveTime);
    b.METHOD(OnBtnTouch);
}

void Panel_CharUpGradeResult::OnCreate() {
    // The template may leave this field empty, in which case the component is taken from the
    // animator's own object. SetResultPC still tests it before hooking any event.
    if (!_everyOneAnimator) _everyOneAnimator = _animator->GetObject()->Get<EveryOneAnimator>();
    // Owners and targets pair up by index and the shorter list sets the count: three owners with
    // two targets make two moves.
    for (size_t i = 0; i < _goMoveOwner.size() && i < _goMoveTarget.size(); ++i) {
        _listMoveTransform.push_back({_goMoveOwner[i], _goMoveTarget[i], _moveTime});
    }
}

// True selects the second entry of anim_Trigger and gradeSound. False, which is also the answer
// without a promoted record, selects the first.
bool Panel_CharUpGradeResult::IsToTopGrade() const {
    return _SelectPcInfo && _SelectPcInfo->Grade == Const::CHARACTER_SS_RANK;
}

void Panel_CharUpGradeResult::SetResultPC(Shared<ClientPcInfo> before) {
    const DataManager& store = Common::Store();
    _OldPcInfo = std::move(before);
    // The record passed in must not be null and must still hold the old values, while the store
    // must already hold the promoted ones under the same PCId. If both were the same record, the
    // numbers would count from a value to itself.
    _SelectPcInfo = store.GetMyPCClient(_OldPcInfo->PCId);
    _tablePc = _OldPcInfo->PCTable();
    // Leaving here keeps the labels as the template has them. Start tests the same two pointers
    // and closes the screen at once.
    if (!_SelectPcInfo || !_tablePc) return;
    _lblPCName->SetText(_tablePc->Name);
    _lblRole->SetText(Common::GetClassRoleType(_tablePc->ActorClassType, _tablePc->RoleType));
    ShowGradeEmblem(*_sprOldRank, _tablePc->RoleType, _OldPcInfo->Grade);
    ShowGradeEmblem(*_sprRank, _tablePc->RoleType, _SelectPcInfo->Grade);

    if (_everyOneAnimator) {
        _everyOneAnimator->SetCallbackEvent(Bind([this] { OnPlayVoice(); }));
        _everyOneAnimator->SetCallbackMoveEvent(Bind([this](const std::string& owner) { OnPlayMoveTrans(owner); }));
        _everyOneAnimator->SetCallbackDestroyEvent(Bind([this] { CallbackDestroy(); }));
        _everyOneAnimator->SetCallbackNumberEvent(Bind([this] { OnNumberAnimEvent(); }));
        // The clip asks here which branch comes next: SS_Rank for the top grade, Other_Rank for
        // the rest.
        _everyOneAnimator->SetCallbackNextTriggerEvent(
            Bind([this] { _animator->SetTrigger(anim_Trigger[IsToTopGrade() ? 1 : 0]); }));
        // Start hides the touch area and this event brings it back, so the player can't ask for
        // the closing clip before the sequence has ended.
        _everyOneAnimator->SetCallbackAnimEndEvent(Bind([this] { _goBtnTouch->SetActive(true); }));
    }

    for (size_t i = 0; i < kShown.size(); ++i) {
        _before[i] = ShownNumber(*_OldPcInfo, kShown[i]);
        _after[i] = ShownNumber(*_SelectPcInfo, kShown[i]);
    }
    _beforeCost = AbsoluteCost(*_OldPcInfo);
    _afterCost = AbsoluteCost(*_SelectPcInfo);

    // The last skill of the new grade, shown when the promoted character has learnt it.
    Shared<Table_Skill> newSkill;
    for (const Shared<Table_Skill>& skill : store.GetTableSkillOnlyGrade(_tablePc, _SelectPcInfo->Grade)) {
        // A later match replaces an earlier one, which is how the last skill wins. Skills in slots
        // above SKILLSLOTMAX are passed over.
        if (skill && skill->SkillSlotType <= Const::SKILLSLOTMAX) newSkill = skill;
    }
    // With no new skill the predicate fails for each entry, so the search reaches the end and the
    // skill part keeps the template's look.
    const auto owned = std::ranges::find_if(_SelectPcInfo->HaveSkillList, [&](const Shared<SkillInfo>& have) {
        return newSkill && have->SkillKeyString == newSkill->Key;
    });
    if (newSkill && owned != _SelectPcInfo->HaveSkillList.end()) {
        _lblSkillName->SetText(newSkill->SkillName);
        SetSkillIcon(*_txSkillIcon, newSkill->SkillIconIDCircle);
        // The template's look is the dim mark of a grade without a skill.
        _txSkillIcon->SetColor(Color::White());
        // The attribute belongs to the skill's level, so it is looked up with the level the
        // character has. The type icon is switched on only if that row exists.
        if (const Shared<Table_SkillLevel> level = store.GetTableSkillLevel(newSkill->Key, (*owned)->SkillLevel)) {
            WorldUi::SetSprite(_sprSkillType, Common::GetSkillAttrIconName(level->MagicSkillAttrType));
            _sprSkillType->GetObject()->SetActive(true);
        }
    }

    const std::array<Ref<Label>, 7> labels{_lblHp, _lblAtk, _lblDef, _lblAp, _lblCriRate, _lblHitRate, _lblAvoidRate};
    // The labels start on the old values. OnNumberAnimEvent later counts them up from _before to
    // _after.
    for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(_OldPcInfo->GetAttrCurrent(kShown[i]));
    _lblMetal->SetText(std::to_string(_beforeCost[0]));
    _lblNut->SetText(std::to_string(_beforeCost[1]));
    _lblPower->SetText(std::to_string(_beforeCost[2]));
}

// Creates one side of the comparison: a camera at stageX whose film is displayed in `shown`. The
// texture goes out through the reference and the camera's object is returned, because this screen
// keeps both and lets them go in OnDestroy.
Ref<Object> Panel_CharUpGradeResult::MakeModelCamera(std::string_view textureName, float stageX,
                                                     Shared<RenderTexture>& texture, const Ref<Picture>& shown) {
    const Ref<Camera> camera = ModelStage::MakeCamera(textureName, Vec3(stageX, 0, 0));
    texture = ModelStage::Film(camera, shown, textureName, kTextureWidth, kTextureHeight);
    return camera->GetObject();
}

void Panel_CharUpGradeResult::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    _goBtnTouch->SetActive(false);
    // Without the promoted character there is nothing to present, and the sequence would hold the back key.
    if (!_SelectPcInfo || !_tablePc) return CallbackDestroy();
    KeyListener::Instance()->isPlaySequence = true;
    // Records that this screen raised the flag, so that OnDestroy does not lower it for a screen
    // that closed before getting this far.
    _holdsSequence = true;
    _targetCamera = MakeModelCamera("CharacterRenderTexture_Left", kStageLeft, _pcRenderTexture, _texAndroid);
    _targetCameraNext =
        MakeModelCamera("CharacterRenderTexture_Right", kStageRight, _pcRenderTextureNext, _texAndroidNext);
    // The old look goes to the left camera and the promoted one to the right, matching _texAndroid
    // and _texAndroidNext.
    ModelStage::Place(Common::GetPCCharacter2d(*_OldPcInfo), _targetCamera);
    ModelStage::Place(Common::GetPCCharacter2d(*_SelectPcInfo), _targetCameraNext);
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(std::string(gradeSound[IsToTopGrade() ? 1 : 0])), 1, 0, true);
}

// The cameras can be unset here, since Start may have closed the screen before making them. Once
// _closing is set, CallbackDestroy has already released the back key, and the flag is left alone
// because another sequence may have raised it since.
void Panel_CharUpGradeResult::OnDestroy() {
    if (_targetCamera) _targetCamera->Destroy();
    if (_targetCameraNext) _targetCameraNext->Destroy();
    _pcRenderTexture = _pcRenderTextureNext = nullptr;
    _texAndroid->Art = _texAndroidNext->Art = nullptr;
    _txSkillIcon->Art = nullptr;
    // A screen taken down by its scene rather than by its clip must not leave the back key held.
    if (_holdsSequence && !_closing) KeyListener::Instance()->isPlaySequence = false;
    Panel_Base::OnDestroy();
}

void Panel_CharUpGradeResult::OnEscBack(Callback<> closed) {
    Panel_Base::OnEscBack(std::move(closed));
}

void Panel_CharUpGradeResult::OnBtnTouch() {
    if (_closing) return;
    // Hiding the touch area keeps a second touch from triggering the closing clip again.
    _goBtnTouch->SetActive(false);
    _animator->SetTrigger("close");
}

void Panel_CharUpGradeResult::OnPlayVoice() {
    if (_tablePc) GameSoundManager::Instance()->PlayVoice(_tablePc->Key, "", GlobalDefines::VOICETYPE::JOIN);
}

void Panel_CharUpGradeResult::OnPlayMoveTrans(const std::string& owner) {
    for (const MoveTransform& move : _listMoveTransform) {
        // The event names its object, so each pair whose owner bears that name moves. Pairs with a
        // missing end are skipped.
        if (!move._owenr || !move._target || move._owenr->Name() != owner) continue;
        TweenPosition::Begin(move._owenr, move._time, move._target->LocalPosition());
    }
}

void Panel_CharUpGradeResult::OnNumberAnimEvent() {
    constexpr std::array<NumberLabelType, 10> kinds{
        NumberLabelType::Hp,  NumberLabelType::Atk,  NumberLabelType::Def,   NumberLabelType::Ap,
        NumberLabelType::Cri, NumberLabelType::Hit,  NumberLabelType::Avoid, NumberLabelType::Metal,
        NumberLabelType::Nut, NumberLabelType::Power};
    // _numAnimList has to follow the order of kinds. A shorter list animates only the first
    // entries.
    for (size_t k = 0; k < _numAnimList.size() && k < kinds.size(); ++k) {
        // Indices 0 to 6 are attributes and 7 to 9 are costs, so k = 8 is the nutrient and reads
        // _beforeCost[1].
        const float from = k < 7 ? _before[k] : static_cast<float>(_beforeCost[k - 7]);
        const float to = k < 7 ? _after[k] : static_cast<float>(_afterCost[k - 7]);
        _numAnimList[k]->StartIncreaseNumAnim(from, to, kinds[k], nullptr);
    }
}

void Panel_CharUpGradeResult::CallbackDestroy() {
    // Both Start and the clip's destroy event lead here. The exchange lets only the first call
    // through, so OnBack runs once.
    if (std::exchange(_closing, true)) return;
    KeyListener::Instance()->isPlaySequence = false;
    OnBack();
}

}  // namespace corvane
