/*
 * Makes the listener's five actions and its drag switch settable by name from layouts, while the
 * other callbacks are left for code to fill.
 */
#include "platform/widgets/input/event_listener.h"

#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(EventListener);

void EventListener::Describe(Binder<EventListener>& b) {
    b.Field("click", &EventListener::Click).Field("doubleClick", &EventListener::DoubleClick);
    b.Field("hold", &EventListener::Hold).Field("dragStart", &EventListener::DragStart);
    b.Field("dragEnd", &EventListener::DragEnd).Field("takesDrags", &EventListener::TakesDragsItself);
}

// Must not be null; a second call finds the same listener.
Ref<EventListener> EventListener::On(const Ref<Object>& object) {
    return object->GetOrAdd<EventListener>();
}

}  // namespace corvane
