// The small pieces of the formation stage: the drop cell under each player cell that a dragged member looks for,
// the tappable dummy cell that moves a splash preview, the floating buff label, and the markers that follow a member
// (the leader's mark, the repair state of a destroyed member and the mark of one away exploring).
#pragma once

#include <string>

#include "client/app/object_picker.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class FormationCharacter;
class Image;
class Label;

class UIFormationLineData : public Component {
public:
    static void Describe(Binder<UIFormationLineData>& b);
    int lineSpot = 0;  // the player cell, 0 to 8
    int LineSpot() const { return lineSpot; }
};

class UIFormationMonsterLineData : public PickableObject {
public:
    static void Describe(Binder<UIFormationMonsterLineData>& b);
    int _lineSpot = 1;  // the dummy's slot, 1 to 9
    int LineSpot() const { return _lineSpot; }
    void OnPick() override;
};

// A buff's line over a player cell: its icon and text, stacked by order (each order 62 units above the next).
class UIFormationBuffEffect : public Component {
public:
    static void Describe(Binder<UIFormationBuffEffect>& b);
    static constexpr float kLineHeight = 62;
    // A new label from the template "UIFormationBuffEffect" under the first interface root.
    static Ref<UIFormationBuffEffect> Create();

    Ref<Image> _sprIcon;
    Ref<Label> _lblEffect;

    void SetBuffEffect(const std::string& icon, const std::string& text, const Ref<Object>& target, int order);
    void SelfDestroy();
};

// A marker that stands over a member's named point, following it at every physics step.
class UIFollowCreature : public Component {
public:
    void PhysicsUpdate() override;
    const Ref<FormationCharacter>& Followed() const { return _creature; }

protected:
    Ref<FormationCharacter> _creature;
    std::string _point = "_damage";
};

class UILeader : public UIFollowCreature {
public:
    static void Describe(Binder<UILeader>& b);
    // Shown only for a leader on the stage, and never in the 2D view, whose icons carry the mark.
    void SetLeaderCreature(Ref<FormationCharacter> creature);
};

// Over the chest of a member who is away exploring; the member's figure shows it once it has loaded.
class UIExplorationing : public UIFollowCreature {
public:
    static void Describe(Binder<UIExplorationing>& b);
    UIExplorationing() { _point = "_Breast"; }
    // Shown exactly when there is a member to follow.
    void SetExplorationingCreature(Ref<FormationCharacter> creature);
};

class UINeedRecovery : public UIFollowCreature {
public:
    static void Describe(Binder<UINeedRecovery>& b);

    Ref<Label> _lblState;

    void Start() override;
    void OnDestroy() override;
    void SetNeedRecoveryCreature(Ref<FormationCharacter> creature);

    void HandlePacketUnitRestoreAdd(const W2C_PCRESTORE_ADD& reply);
    void HandlePacketUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply);
    void HandlePacketUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply);

private:
    void ShowState();
    uint64_t MemberId() const;
};

}  // namespace corvane

namespace corvane {

// A drag-and-drop item of the older formation panel: another item dropped on it runs its click list (a tap is the
// button's), the start of a drag its drag-start list; the dragged icon follows the finger and goes back when let go.
class UIFormationDragAndDrop : public Component, public PointerHandler {
public:
    static void Describe(Binder<UIFormationDragAndDrop>& b);

    Action onClick;
    Action onDragStart;

    bool TakesDrags() const override { return IsRunning(); }
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;
    void OnDrop(const Ref<Object>& dragged) override;

private:
    Vec3 _home{0};
};

}  // namespace corvane
