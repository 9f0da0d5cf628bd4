// Small helpers that the lodging's pieces share: interface objects made on the first interface root, and objects
// forgotten as they are destroyed.
#pragma once

#include <string_view>

#include "client/resources/resource_manager.h"
#include "client/ui/panel_base.h"
#include "platform/engine/core/template.h"

namespace corvane::lodging {

// An interface template of "mainui" on the first interface root; none when the interface lacks it.
inline Ref<Object> OpenOnFirstRoot(std::string_view name) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(name);
    return prefab ? prefab->Instantiate(FirstUIRootObject()) : nullptr;
}

// An instance of the template under the parent, or null.
inline Ref<Object> OpenUnder(std::string_view name, const Ref<Object>& parent) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(name);
    return prefab ? prefab->Instantiate(parent) : nullptr;
}

// The script of a template named after its class, on the first interface root.
template <class Script>
Ref<Script> OpenScript() {
    const Ref<Object> made = OpenOnFirstRoot(Script::kTemplate);
    return made ? made->template Get<Script>() : nullptr;
}

// Destroys the object that carries the component, and forgets it.
template <class T>
void DestroyObjectOf(Ref<T>& component) {
    if (component) component->GetObject()->Destroy();
    component = nullptr;
}

}  // namespace corvane::lodging
