// What a touchable control shows of its state beyond its own look: while it is disabled, everything drawn on it turns
// grey too, so that a caption or an icon in the interface's "live" colour no longer reads as something to press.
#pragma once

#include "platform/widgets/core/widget.h"

namespace corvane {

class ControlLook {
public:
    // Greys the widgets below `object` that are not grey yet, or gives back the colour of those it greyed. Widgets of
    // other controls below it keep their own looks, and so does `object`'s own.
    void ShowDisabled(const Ref<Object>& object, bool disabled);

private:
    Refs<Widget> _greyed;
};

}  // namespace corvane
