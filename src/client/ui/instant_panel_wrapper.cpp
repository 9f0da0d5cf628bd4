/*
 * Looks the holder up anew on each call, by component, then by name, and makes one when both fail.
 */
#include "client/ui/instant_panel_wrapper.h"

#include "client/ui/panel_base.h"
#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(UIInstantPanelWrapper);

Ref<Object> UIInstantPanelWrapper::GetInstantPanel() {
    if (const Ref<UIInstantPanelWrapper> wrapper = Object::FindComponent<UIInstantPanelWrapper>()) {
        return wrapper->GetObject();
    }
    if (const Ref<Object> named = Object::FindNamed(kName)) return named;
    const Ref<Object> made = Object::Create(std::string(kName), FirstUIRootObject());
    // With the component on it, the next call finds this object in the first lookup.
    made->Add<UIInstantPanelWrapper>();
    return made;
}

}  // namespace corvane
