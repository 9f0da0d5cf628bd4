// The overlay that shows a new pilot what to do in the current tutorial step: a guide character with the hint written
// out letter by letter, one ready-made highlight for the control to use, and, for steps that need no particular
// control, a full-screen touch area that moves the tutorial on. The tutorial makes it at the first step of a scene
// and refreshes it at every step.
#pragma once

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Image;
class Label;
class Typewriter;

class Panel_TutorialGuide : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_TutorialGuide>& b);

    Ref<Object> _goGuideUi;
    Ref<Image> _sprPCIcon;
    Ref<Label> _lblPCText;
    // The hint label's own.
    Ref<Typewriter> _typewriter;
    Ref<Object> _goFullTouch;
    // The highlights, by the number a step names.
    Refs<Object> _goLockUi;
    Ref<Object> _goWait;
    // Where the guide box stands: one marker per screen, named after its scene, so that it leaves clear what it
    // speaks of; a screen without one keeps the box where the template puts it.
    Refs<Object> _goGuidePlaces;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void UpdateUi();
    void SetGuideUi();
    void SetFullTouch();
    // Hides every highlight while a step waits for its screen.
    void SetWait(bool wait);
    void OnBtnFullTouch();
    // Shows the highlight of that number alone; a number outside the list hides them all.
    void TutorialGuideUiShow(int index);

private:
    Routine TouchDelay();
    void PlaceGuideBox();

    bool _bBtnDelay = false;
};

}  // namespace corvane
