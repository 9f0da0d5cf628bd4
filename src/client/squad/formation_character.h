// What stands on the cells of the formation stage and turns touches into squad edits. FormationCharacter holds the
// model of a member or of a practice dummy (the full model, or the flat icon model of the 2D view) and plays the
// skill preview; FormationCharacterPick selects a member on a tap and opens its menu, and moves it onto another cell
// when it is dragged; FormationAddCharacter is the add marker of an empty cell, FormationMoveCharacter a move marker
// of the move mode, FormationIconCharacter the script of the icon model. Every edit is a request to the world
// server: the squad panel rebuilds the stage from the reply.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/object_picker.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/method_call.h"

namespace corvane {

class Animator;
class BoxCollider;
class Camera;
class FormationCharacterPick;
class SpriteRenderer;
class UIExplorationing;
class UISquadInfoCreatureSelect;
struct ClientPcInfo;
struct Table_Skill;

// The animations of a member that the editor asks for, by the states of its model.
enum class eFormationAnim { idle01, skill1, skill2, hit, victory };

class FormationCharacter : public Component {
public:
    static void Describe(Binder<FormationCharacter>& b);

    bool IsModelLoad = false;

    void Start() override;

    // A member: its model in the current view, scaled to one when `resetScale`.
    void LoadModel(Shared<ClientPcInfo> pcInfo, Shared<ClientPcInfo> selectedPcInfo, bool resetScale);
    // A member's full figure, whatever the 2D option says, as the older formation panel shows it.
    void LoadFullModel(Shared<ClientPcInfo> pcInfo);
    // A practice dummy of the bundle "monster", facing the squad.
    void LoadModel(std::string_view modelId, bool resetScale);
    // The member again, in the view that the 2D option now asks for.
    void ChangeModel();

    int FormationLineSpot() const { return _lineSpot; }
    void SetFormationLineSpot(int cell);
    int Coll() const { return _coll; }
    const Shared<ClientPcInfo>& ClientPc() const { return _clientPcInfo; }
    const Ref<Animator>& GetAnimator() const { return _animator; }
    const Ref<Object>& Model() const { return _model; }
    const Ref<FormationCharacterPick>& GetFormationCharacterPick() const { return _formationCharacterPick; }
    void SetFormationCharacterPick(Ref<FormationCharacterPick> pick) { _formationCharacterPick = std::move(pick); }
    // The mark of a member away exploring: shown once the figure stands, at once when it already does.
    void SetExplorationing(Ref<UIExplorationing> marker);
    // A named point of the model (such as "_damage" or "_Breast"); the object's own position without a model.
    Vec3 GetSpecialPos(std::string_view point) const;

    // The skill preview: the member plays the skill's animation on the targets, which flinch at each hit, and the
    // stage is told when it is over. In the 2D view the full model stands in for the icon while it plays.
    Routine PlaySkill(eFormationAnim animation, std::vector<Ref<FormationCharacter>> targets,
                      Shared<Table_Skill> skill);
    Routine EndSkill();
    bool PlayAnimation(eFormationAnim animation);
    bool IsPlaying(eFormationAnim animation) const;
    bool HasAnimationEvent(eFormationAnim animation, std::string_view event) const;

    // Clip events of the model during a preview.
    void OnClipEvent(const MethodCall& call);
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    // How lit the figure is drawn: 1, down to 0 (shaded toward the stage's tint) while another member is chosen.
    float Lit() const { return _lit; }
    // Whether one of the figure's parts is drawn at this point of the screen; a figure still loading counts as
    // shown all over its touch box.
    bool IsShownAt(const Camera& camera, Vec2 position) const;

private:
    Routine CoLoad(bool flat);
    Routine CoLoadMember(Shared<ClientPcInfo> selected);
    Ref<Object> InstantiateModel(bool flat);
    void FitTouchBox();
    void FaceTargets();
    Routine CoDash(Vec3 to, float seconds);
    void SetTint(float lit);
    Routine CoFade(float to, float seconds);

    int _lineSpot = 0;
    int _coll = 0;
    Shared<ClientPcInfo> _clientPcInfo;
    std::string _modelId;
    bool _resetScale = true;
    Ref<Animator> _animator;
    Ref<Object> _model;
    Ref<FormationCharacterPick> _formationCharacterPick;
    Ref<UIExplorationing> _goExplorationing;
    std::vector<Ref<FormationCharacter>> _previewTargets;
    Vec3 _home{0};
    bool _previewing = false;
    float _lit = 1;
};

class FormationCharacterPick : public PickableObject {
public:
    static void Describe(Binder<FormationCharacterPick>& b);

    using PickCallback = Callback<void(uint64_t)>;
    // Takes the target cell; true when the edit was sent, and the model then stays where it was dropped.
    using Action = Callback<bool(int)>;
    // The object being dragged, shared by all picks.
    static inline Ref<Object> DraggedInstance;

    int Slot = 0;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetFormationCharacter(Ref<FormationCharacter> character) { _formationCharacter = std::move(character); }
    void SetCallback(PickCallback pick, Action change);
    const Shared<ClientPcInfo>& GetClientPc() const;
    uint64_t GetPCID() const;
    void Pick() { OnPick(); }

    void OnPick() override;
    void OnLongPress(bool show) override { _isDrag = show; }
    bool ActivePick() const override { return IsEnabled(); }
    bool IsShownAt(const Camera& camera, Vec2 position) const override;
    void OnBeginDrag(Vec2 pointer);
    void OnDrag(Vec2 pointer);
    void OnEndDrag();

private:
    // The two gates of every touch: no preview playing, and the tutorial step allowing this cell.
    bool IsTouchAllowed() const;
    // A drag also needs the squad-editing lesson, when it runs, to allow this member's cell.
    bool IsDragAllowed() const;
    // Whether a touch there reaches this member, as a tap would: not one standing in front of it, nor a marker.
    bool IsUnderPointer(Vec2 pointer) const;
    void ReturnHome();
    void OnMenu(int choice);

    Ref<FormationCharacter> _formationCharacter;
    PickCallback callbackPick;
    Action callbackChange;
    bool _isDrag = false;
    Ref<UISquadInfoCreatureSelect> _uiSelect;
    Vec3 _startPosition{0};
    Vec3 _offsetToMouse{0};
    float _zDistanceToCamera = 0;
    bool _pressed = false;
    bool _dragging = false;
    Vec2 _pressPoint{0};
};

class FormationAddCharacter : public PickableObject {
public:
    static void Describe(Binder<FormationAddCharacter>& b);

    int lineSpot = 0;

    int LineSpot() const { return lineSpot; }
    void OnPick() override;
    bool ActivePick() const override { return IsEnabled(); }
};

class FormationMoveCharacter : public PickableObject {
public:
    static void Describe(Binder<FormationMoveCharacter>& b);

    int lineSpot = 0;

    int LineSpot() const { return lineSpot; }
    void OnPick() override;
};

// The flat icon model of the 2D view: the member's icon in its grade's frame, with the leader's mark.
class FormationIconCharacter : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<FormationIconCharacter>& b);

    Ref<SpriteRenderer> _sprIcon;
    std::vector<Ref<Object>> _goGrade;
    std::vector<Ref<Object>> _goLeader;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void SetPcInfo(Shared<ClientPcInfo> pcInfo) { _pcInfo = std::move(pcInfo); }
    void RefreshInfo();

private:
    Shared<ClientPcInfo> _pcInfo;
};

}  // namespace corvane
