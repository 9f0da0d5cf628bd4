// Beside a cut-in's animation: its events slow the game for a marked stretch of the clip, at the chosen battle speed
// and handed to the battle's time scaler, which brings the speed back afterwards; and they tell the battle screen when
// the cut-in is to go.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/component.h"

namespace corvane {

class UICutSceneAnimator : public Component {
public:
    static void Describe(Binder<UICutSceneAnimator>& b);

    // The clip of the animator beside it whose events are read; the one playing when the template names none.
    std::string _clip;

    // The time of the last event of that name in the clip; 0 without one.
    float GetEventTime(std::string_view name) const;

    // Animation events.
    void EventTimeScale(float time);
    void EventTimeScaleEnd() {}
    void EventHide();
};

}  // namespace corvane
