// A switch that is on or off, alone or in a group of which at most one is on.
//
//     <Toggle group="3" startsActive="true" reportsInitialState="false" checkmark="#4" change="#0:Panel_Shop.OnTab"/>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/controls/control_look.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Toggle : public Component, public PointerHandler {
public:
    static void Describe(Binder<Toggle>& b);

    // 0 for none. Groups are shared by the whole interface.
    int Group = 0;
    // The state taken at Start, when nothing set one before.
    bool StartsActive = false;
    // Whether taking the starting state runs Change. Lists that are built by it want this; settings never do.
    bool ReportsInitialState = true;
    // Whether a click may turn off the one toggle of its group that is on.
    bool OptionalInGroup = false;
    // Shown while on, and the other while off.
    Ref<Widget> Checkmark;
    Ref<Widget> OffLook;
    // Held with the finger on it, a toggle lights its own widget and both looks by this much: tabs and cells sit on
    // slate, where a darker shade would not show.
    float PressedBright = 0.22f;
    // Whether a touch on a caption of its own (a label on it) reaches it: a check box's words lie beside its box, and a
    // player taps them as often as the box.
    bool CaptionTakesTouches = false;
    // Disabled, it is shaded so and turns grey with everything on it.
    Color DisabledColor{0.5f, 0.5f, 0.5f, 1};
    Action Change;
    // The same, with the new state, for code.
    Callback<void(bool)> Changed;

    // The toggle whose change is being reported, during Change.
    static Toggle* Current() { return _current; }
    // The toggle of a group that is on, or none.
    static Toggle* ActiveOf(int group);

    bool IsOn() const { return _on; }
    // Reports the change unless told not to. Turning one on turns the others of its group off first, and they report
    // before it.
    void Set(bool on, bool notify = true);
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);

    bool TakesTouches() const override { return IsRunning(); }
    void OnHover(bool over) override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnCreate() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show();
    void ShowTouch();
    void HearCaptions();
    void ShowInteractable();
    // Its own widget and the two looks, those that it has.
    Refs<Widget> Looks() const;
    void Report();

    static inline Toggle* _current = nullptr;
    bool _on = false;
    bool _set = false;  // before Start
    bool _interactable = true;
    bool _hovered = false;
    bool _held = false;
    ControlLook _look;
};

}  // namespace corvane
