/*
 * Greys the widgets on a disabled control and remembers which ones it changed, so that enabling
 * restores those and no others.
 */
#include "platform/widgets/controls/control_look.h"

#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"

namespace corvane {
namespace {

bool IsControl(const Object& object) {
    return object.Get<Button>() || object.Get<Toggle>();
}

}  // namespace

void ControlLook::ShowDisabled(const Ref<Object>& object, bool disabled) {
    if (!disabled) {
        for (const Ref<Widget>& widget : _greyed) {
            // A remembered widget may have been destroyed since.
            if (widget) widget->Grey = 0;
        }
        _greyed.clear();
        return;
    }
    if (!object) return;
    for (const Ref<Widget>& widget : object->GetAllInChildren<Widget>(Search::All)) {
        const Ref<Object> owner = widget->GetObject();
        // Widgets already grey are not recorded, so disabling twice adds nothing and enabling
        // leaves their grey alone.
        if (owner == object || widget->Grey > 0 || IsControl(*owner)) continue;
        widget->Grey = 1;
        _greyed.push_back(widget);
    }
}

}  // namespace corvane
