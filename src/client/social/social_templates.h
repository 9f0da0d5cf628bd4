// The friend screens' templates lie in the interface bundle, which the title's bundle pass has loaded.
#pragma once

#include <string_view>

#include "client/resources/resource_manager.h"
#include "platform/engine/core/template.h"

namespace corvane {

// An instance of the interface template under `parent`; a missing template is a checked error.
inline Ref<Object> MakeFromInterface(std::string_view name, const Ref<Object>& parent) {
    const Shared<Template> made = ResourceManager::LoadUIPrefab(name);
    Require(made, "The interface has no template {}", name);
    return made->Instantiate(parent);
}

}  // namespace corvane
