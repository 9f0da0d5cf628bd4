// The reveal of a newly gained unit: its grade's reveal with the unit's model, name, class and role, join line and
// voice, then the next unit or piece waiting in the mail, or back to the game. A plainer robot screen shows the same
// without the reveal. The equipment result presents one newly made or received piece of equipment.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Animator;
class Camera;
class EveryOneAnimator;
class Image;
class Label;
class Picture;
class RenderTexture;
struct ClientPcInfo;
struct ItemInfo;
struct PCInfo;
struct Table_PC;

class Panel_AndroidCreateResult : public Panel_Base {
public:
    static void Describe(Binder<Panel_AndroidCreateResult>& b);
    static constexpr std::string_view kTemplate = "Panel_AndroidCreateResult";
    static constexpr std::array<const char*, 4> anim_Trigger{"B_Rank", "A_Rank", "S_Rank", "SS_Rank"};
    static constexpr std::array<const char*, 4> gradeSound{"generate_A", "generate_B", "generate_S", "generate_SS"};

    // A piece of the reveal that glides to its place when the clip names it.
    struct MoveTransform {
        Ref<Object> _owenr;
        Ref<Object> _target;
        float _time = 0.3f;
    };

    Ref<Camera> _targetCamera;
    Ref<Picture> _texAndroid;
    Refs<Label> _lblPCName;
    Ref<Label> _lblBotRole, _lblTalk, _lblEpicRole;
    Ref<Image> _sprRank, _sprRankGlow;
    Ref<EveryOneAnimator> _everyOneAnimator;
    Ref<Animator> _animator;
    Ref<Object> _step2;
    Ref<Object> _btnTouch;
    // The move list, as owner and target pairs.
    Refs<Object> _moveOwners, _moveTargets;

    void SetResultPC(const Shared<PCInfo>& pc);
    void OnEndTrigger();
    void EffectSkip();
    void OnPlayVoice();
    void OnPlayMoveTrans(const std::string& name);
    void CallbackDestroy();
    const Shared<ClientPcInfo>& Shown() const { return _cPcInfo; }
    int Grade() const;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;

private:
    std::vector<MoveTransform> _listMoveTransform;
    Shared<RenderTexture> _pcRenderTexture;
    Shared<Table_PC> _tablePc;
    Shared<ClientPcInfo> _cPcInfo;
    Shared<PCInfo> _record;
    bool _destroying = false;
};

class Panel_RobotCreateResult : public Panel_Base {
public:
    static void Describe(Binder<Panel_RobotCreateResult>& b);
    static constexpr std::string_view kTemplate = "Panel_RobotCreateResult";

    Ref<Camera> _targetCamera;
    Ref<Picture> _texAndroid;
    Refs<Label> _lblPCName;
    Ref<Label> _lblEpicRole, _lblBotRole, _lblTalk;
    Ref<Image> _sprRank, _sprRankGlow;

    void SetResultPC(const Shared<PCInfo>& pc);
    void Start() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;

private:
    Shared<RenderTexture> pcRenderTexture;
    Shared<Table_PC> _tablePc;
};

class Panel_EquipCreateResult : public Panel_Base {
public:
    static void Describe(Binder<Panel_EquipCreateResult>& b);
    static constexpr std::string_view kTemplate = "Panel_EquipCreateResult";

    Ref<Image> _sprItemIcon, _sprGrade;
    Ref<Label> _lblDesc, _lblDescDetail, _lblItemName;
    Ref<Animator> _animator;
    Refs<Object> _goRankFrame;

    void SetResultItem(const Shared<ItemInfo>& item);
    void Start() override;
    void OnEscBack(Callback<> closed) override;

private:
    bool _unknown = false;
};

}  // namespace corvane
