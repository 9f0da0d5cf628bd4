// The character details screen: one owned character in full (grade, level, experience, stats, favour, power, sortie
// cost, unspent enchant points, cores and the full-link bonus, skills, the nine slots, lock and exploration) and the
// hub from which the player opens the equipment picker, the core links, the unit enchant, the book page and the
// skill viewer, and steps through the current squad. Beside them, the character's large portrait and its small
// model by a practice dummy, both drawn into render textures, and the browser of its skins
// (panel_character_details_model.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/rules/common.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Animator;
class Button;
class Camera;
class Character;
class Enemy;
class Image;
class Label;
class Picture;
class ProgressBar;
class RenderTexture;
class SpritePixelPerfect;
class Table;
class Toggle;
class UICharacterEquip;
struct ClientPcInfo;
struct SkillInfo;
struct SquadInfo;
struct Table_CharSkin;
struct Table_EquipSlot;
struct Table_Grid;

class Panel_CharacterDetails : public Panel_Base {
public:
    static void Describe(Binder<Panel_CharacterDetails>& b);
    static constexpr std::string_view kTemplate = "Panel_CharacterDetails";

    // Header
    Ref<Image> _sprGrade;
    Ref<Label> _lblLevel, _lblExp, _lblType, _lblName;
    Ref<ProgressBar> _sliderExp;
    Ref<Picture> _texBG;
    // Stats
    Ref<Label> _lblAttack, _lblDef, _lblHitRate, _lblHP, _lblAvoidRate, _lblCriRate, _lblActionPoint, _lblPower;
    Ref<ProgressBar> _sliderHp;
    Ref<Label> _lblCostMetal, _lblCostNutrient, _lblCostPower, _lblUnitEnchant, _lblTotalCoreValue, _lblFullLinkBonus;
    Ref<Object> _goEnchantNotice;
    // Favour
    Ref<Object> _goFavorPoint;
    Ref<Label> _lblCharFavorPoint, _lblCharFavorPointStep;
    Ref<ProgressBar> _barFavor;
    // Skills: the buttons, their icons and level-up marks are parallel lists.
    std::vector<Ref<Object>> _goSkill;
    std::vector<Ref<Picture>> _texSkillIcon;
    std::vector<Ref<Object>> _goSkillLevelup;
    Ref<Image> _sprSkillAttr;
    Ref<Label> _lblSkillName, _lblSkillDesc, _lblSkillCost, _lblSkillDistance, _lblSkillExp;
    std::vector<Ref<Object>> _goSkillDistance;
    std::vector<Ref<Object>> _goSkillSplashRange;
    std::vector<Ref<Object>> _goSkillEffect;
    std::vector<Ref<Label>> _lblSkillEffect;
    Ref<ProgressBar> _sliderSkillExp;
    Ref<Object> _goMaxSkillLv;
    Ref<Object> _goStatPage, _goSkillPage;
    // Slots
    Ref<Table> _itemWrapperTable, _coreWrapperTable;
    // Others
    Ref<Object> _goLock, _goUnLock, _goExploration, _goPcLeft, _goPcRight;
    Ref<Animator> _animPcChangeEffect;
    Ref<Toggle> _toggleView;
    Ref<Object> _panel;
    // The model views and the skins.
    Ref<Camera> _cameraModel;
    Ref<Picture> _texPc;
    std::vector<Ref<Picture>> _texSD;
    Ref<Object> _viewTopLeft, _viewBottomRight;
    Ref<Label> _lblSkinName;
    Ref<Button> _btnSkinLeft, _btnSkinRight;
    Ref<Object> _goNotHaveSkin;
    Ref<Label> _lblNotHaveSkin;

    void Start() override;
    void OnDestroy() override;

    void RefreshPCInfo();
    void RefreshPcLock();
    void OnBtnSkill(int index);
    // A skill's tab of the row shared with the status tab: its page when it turns on.
    void OnSkillTab(int index);
    void OnBtnViewStats();
    void ShowSplash(std::vector<Common::SkillSplashRange>& cells, const Shared<Table_Grid>& grid);
    void OnBtnEquipItem(int slot);
    void OnBtnCoreLink(int slot);
    void OnBtnGoEnchant();
    void OnBtnCharBook();
    void OnBtnNextSkill();
    void OnBtnLeft();
    void OnBtnRight();
    void OnBtnLock();
    void OnBtnUnLock();
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;
    void AnimEnd();

    // Called by the scene, in this order, before the panel starts.
    void SetSpritePixelPerfect(const Ref<SpritePixelPerfect>& perfect);
    void SetModelParent(const Ref<Object>& parent);
    void GetViewModelAnchor(Ref<Object>& topLeft, Ref<Object>& bottomRight) const;
    Shared<RenderTexture> SetRenderTextureSD();

    void OnBtnModelClick();
    void OnBtnSkill1();
    void OnBtnSkill2();
    void OnBtnLeftSkin();
    void OnBtnRigthSkin();
    void ReFreshSkin();
    void SendReqSetSkin();

    // The replies after which the character's record has changed: 17, 18, 114, 115, 15, 16, 118 and 33.
    template <class Reply>
    void HandlePakcetRefresh(const Reply& reply);
    void HandlePakcetSetSkin(const W2C_SET_SKIN& reply);
    void HandlePakcetPcLock(const W2C_PCLOCK_CHANGE_STATE& reply);

private:
    void ShowHeader(const ClientPcInfo& pc);
    void ShowStats(const ClientPcInfo& pc);
    void ShowFavour(const ClientPcInfo& pc);
    void ShowSkills(const ClientPcInfo& pc);
    void ShowSlots(ClientPcInfo& pc);
    void ShowSkinButtons();
    void StepSquad(int direction);
    void SendLock(uint8_t state);
    // The models: the portrait loads over frames, the small model at once, each stopping only its own earlier load.
    void Make2DRenderTexture();
    void ReleaseRenderTextures();
    void StartPortraitLoad();
    void OnPortraitLoaded(const Ref<Object>& model);
    void ShowPortrait(const Ref<Object>& model);
    void BuildSDModel();
    void DestroySDModel();
    void ShowSkinName();
    Routine coAni(int skillType);
    Routine coSDModel(Ref<Character> character, Shared<ClientPcInfo> pc, Shared<Table_CharSkin> skin);
    void ShowSDModel(bool show);
    void HideBoxesAndPlay();

    uint64_t _selectPCID = 0;
    Shared<ClientPcInfo> _SelectPCInfo;
    Shared<SquadInfo> _SquadInfo;
    Shared<SkillInfo> _SelectSkillInfo;
    std::vector<Ref<UICharacterEquip>> _listEquip;
    std::vector<Common::SkillSplashRange> _skillSplashRange;

    int _skinIndex = 0;
    Shared<Table_CharSkin> _selectSkin;
    Shared<Table_CharSkin> _sendPacketSkin;
    int _skillType = 0;
    Shared<RenderTexture> _renderTexture, _renderTextureSD;
    Ref<Object> _model;
    Ref<Object> _goSpriteModelSD;
    Ref<Character> _character;
    Ref<Enemy> _targetLobby;
    Ref<SpritePixelPerfect> _PixelPerfect;
};

}  // namespace corvane
