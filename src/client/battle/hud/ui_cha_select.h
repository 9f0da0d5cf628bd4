// The tap target of a battle marker, a grid slot or a turn-bar entry: what it stands for (a creature or a slot),
// whether it offers an attack or skill target, and the action its sender gave it.
#pragma once

#include "platform/engine/core/callback.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;
class LineData;
class Widget;

class UIChaSelect : public Component {
public:
    static void Describe(Binder<UIChaSelect>& b);

    // Set in the template: the area that takes the tap.
    Ref<Widget> _collider;

    Ref<Creature> SelectCreature;
    Ref<LineData> SelectLineData;
    bool IsAttackeSelect = false;
    Callback<> EventSelect;

    // Switches the area that takes the tap.
    void SetColliderOn(bool on);
    // Bound to the marker's button.
    void OnBtnCreatureSelect();
};

}  // namespace corvane
