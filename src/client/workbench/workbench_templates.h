// The workbench's cells and popups come from the interface bundle, not from the templates built into the app.
#pragma once

#include <string_view>

#include "client/resources/prefab_loader.h"
#include "platform/engine/core/template.h"

namespace corvane {

// An instance of the interface template under `parent`; none when the bundles lack it.
inline Ref<Object> MakeFromTemplate(std::string_view name, const Ref<Object>& parent) {
    const Shared<Template> prefab = PrefabLoader::GetPreLoadUI(name);
    return prefab ? prefab->Instantiate(parent) : nullptr;
}

}  // namespace corvane
