// The touch overlay over the two 3 by 3 grids. Each player slot has a button that plans a move there (or, between
// waves, swaps a character's slot); every highlight, target marker and planned-move or planned-summon marker on the
// grids is made and removed here, only in answer to the battle's bus messages; and each marker's tap runs the action
// that the message's sender supplied.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class Button;
class Creature;
class LineData;
class Picture;
class UIChaSelect;

// A planned move of a character, or a planned summon, on a player slot: the portrait of who will stand there.
class UICreatureMove : public Component {
public:
    static void Describe(Binder<UICreatureMove>& b);

    Ref<Picture> _texIcon;
    Ref<Animator> _animator;

    void OnCreate() override;
    void SetCreatureMoveTex(std::string_view name);
    // Plays "off" and goes when it ends.
    void Remove();
};

// One highlight of one slot: a queue of animator triggers, each after its delay. Added anew for each highlight and
// removed when the highlight ends; the slot's animator then rests in its "off" look.
class CorvaneAnimator : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<CorvaneAnimator>& b);

    int Slot = 0;
    bool isDestory = false;

    void SetCorvaneTrigger(int slot, std::string_view trigger, float delay, bool destroy);
    void AddTrigger(std::string_view trigger, float delay);
    void PlayHitAni();
    void InvokeDestroy();

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    Routine PlayTriggers();
    // Stops, plays "UI_Grid_off" and leaves; the bus keeps the listener until the frame ends.
    void EndHighlight();
    void SetTrigger(std::string_view trigger);

    std::deque<std::string> _quTriggerName;
    std::deque<float> _qudelay;
    Ref<Animator> _animator;
    Ref<Button> _btnSelect;
    int _hits = 0;
};

class Panel_CreatureTouch : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_CreatureTouch>& b);
    static constexpr int kSlots = 9;

    // Set in the template: nine slot objects per side, in slot order.
    std::vector<Ref<Object>> _listEnemyGird;
    std::vector<Ref<Object>> _listPcGird;

    std::vector<Ref<Object>> _listTouchUI;
    std::vector<Ref<Creature>> _listTouchChr;
    std::vector<Ref<LineData>> _listTouchLine;
    std::vector<Ref<Button>> _listPcGirdButton;
    std::vector<Ref<UICreatureMove>> _arrayPCMove;
    std::vector<Ref<UICreatureMove>> _arraySummon;
    // Per player slot: a tap there refuses the move being chosen, because a summon holds the slot.
    std::vector<bool> _summonHeld;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnPosition(int index);

private:
    void OnCreatureTouch(const CVEventSystem::Msg::CreatureTouch& touch);
    // Plain selection marks of characters stay; attack offers and slot markers go.
    void RemoveOffers();
    void AddCreatureMarker(const CVEventSystem::Msg::CreatureTouch& touch);
    void AddSlotMarker(const CVEventSystem::Msg::CreatureTouch& touch);
    void DropMarker(size_t index);
    void OnGridOn(const CVEventSystem::Msg::CreatureGridOn& on);
    void ClearPickers();
    // Lights the listed player slots and lets only them take taps. For a move, a slot left dark because a summon
    // holds it takes taps too, to say why the move cannot go there.
    void LightPlayerSlots(const std::vector<int32_t>& positions, bool forMove);
    bool IsHeldBySummon(int position) const;
    void PlannedMarker(std::vector<Ref<UICreatureMove>>& markers, int32_t slot, bool create, std::string_view icon);
    void ViewOn(eCreatureType side);
    Ref<CorvaneAnimator> Highlight(const Ref<Object>& slot, int position, float delay);
    void SetAcceptsTaps(size_t position, bool accepts);
    void SetNoSlotAcceptsTaps();
    // Keeps the slot objects over the cells of the spot where the battle stands.
    void FollowTheGrids();
};

}  // namespace corvane
