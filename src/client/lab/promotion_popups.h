// Promotion's popups: the confirmation that lists what the promotion uses up, a material line of the tab and of the
// confirmation, and the presentation of the promoted crew member before and after, side by side.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/panel_base.h"

namespace corvane {

class Animator;
class Camera;
class EveryOneAnimator;
class Image;
class IncreaseNumAnim;
class Label;
class Picture;
class RenderTexture;
class Table;
struct ClientPcInfo;
struct Table_ItemConsumable;
struct Table_PC;
struct Table_PCPromotion;

class UICharUpGradeMat : public Component {
public:
    static void Describe(Binder<UICharUpGradeMat>& b);

    Ref<Image> _sprIcon;
    Ref<Label> _lblCount;

    // A line of the tab: what is held against what is needed, red when short.
    void SetCharUpGradeMat(const Shared<Table_ItemConsumable>& item, int32_t owned, int32_t needed);
    // A line of the confirmation: what will be used up.
    void SetCharUpGradeMsgMat(const Shared<Table_ItemConsumable>& item, int32_t needed);

private:
    void ShowItem(const Shared<Table_ItemConsumable>& item);
};

class Panel_CharUpGradeMsg : public Panel_Base {
public:
    static void Describe(Binder<Panel_CharUpGradeMsg>& b);
    static constexpr std::string_view kTemplate = "Panel_CharUpGradeMsg";

    Ref<Table> _tbMat;

    void Start() override;
    void SetPromotion(Shared<Table_PCPromotion> row, Callback<> send);
    void OnBtnOk();
    void OnBtnCancel() { OnBack(); }

private:
    Shared<Table_PCPromotion> _tablePcPromotion;
};

class Panel_CharUpGradeResult : public Panel_Base {
public:
    static void Describe(Binder<Panel_CharUpGradeResult>& b);
    static constexpr std::string_view kTemplate = "Panel_CharUpGradeResult";

    // A part of the scene that a move event sends to another's place.
    struct MoveTransform {
        Ref<Object> _owenr;
        Ref<Object> _target;
        float _time = 0;
    };

    Ref<Label> _lblPCName, _lblRole;
    Ref<Image> _sprOldRank, _sprRank;
    Ref<Animator> _animator;
    Ref<EveryOneAnimator> _everyOneAnimator;
    Ref<Label> _lblHp, _lblAtk, _lblDef, _lblAp, _lblCriRate, _lblHitRate, _lblAvoidRate;
    Ref<Label> _lblMetal, _lblNut, _lblPower;
    std::vector<Ref<IncreaseNumAnim>> _numAnimList;
    Ref<Image> _txSkillIcon, _sprSkillType;
    Ref<Label> _lblSkillName;
    Ref<Object> _goBtnTouch;
    Ref<Picture> _texAndroid, _texAndroidNext;
    // The template's moves: owners and their targets in pairs, all in the same time.
    std::vector<Ref<Object>> _goMoveOwner, _goMoveTarget;
    float _moveTime = 0.4f;

    static constexpr std::array<std::string_view, 2> anim_Trigger{"Other_Rank", "SS_Rank"};
    static constexpr std::array<std::string_view, 2> gradeSound{"Rank_UP", "Rank_UP_SS"};

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;
    void SetResultPC(Shared<ClientPcInfo> before);
    // The touch after the sequence: the closing clip, whose end closes the screen.
    void OnBtnTouch();

    void OnPlayVoice();
    void OnPlayMoveTrans(const std::string& owner);
    void OnNumberAnimEvent();
    void CallbackDestroy();

    bool IsToTopGrade() const;

private:
    Ref<Object> MakeModelCamera(std::string_view textureName, float stageX, Shared<RenderTexture>& texture,
                                const Ref<Picture>& shown);

    Shared<ClientPcInfo> _OldPcInfo, _SelectPcInfo;
    Shared<Table_PC> _tablePc;
    std::array<float, 7> _before{}, _after{};
    std::array<int32_t, 3> _beforeCost{}, _afterCost{};
    std::vector<MoveTransform> _listMoveTransform;
    Shared<RenderTexture> _pcRenderTexture, _pcRenderTextureNext;
    Ref<Object> _targetCamera, _targetCameraNext;
    bool _closing = false;
    bool _holdsSequence = false;
};

}  // namespace corvane
