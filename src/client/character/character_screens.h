// What the character screens share: their way to the account store, the making of list cells, and the opening of a
// screen from its template under a parent or on the first interface root.
#pragma once

#include <algorithm>
#include <string_view>

#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/ui/extend_button.h"
#include "client/ui/panel_base.h"
#include "client/ui/reuse_grid.h"
#include "platform/base/error.h"

namespace corvane::character {

// The screens clear the store's notice marks, which the rules' view of it does not allow.
inline DataManager& Store() {
    return const_cast<DataManager&>(Common::Store());
}

inline void MakeCells(const Ref<UIReuseGrid>& grid, std::string_view name) {
    const Shared<Template> cell = ResourceManager::LoadUIPrefab(name);
    Require(cell != nullptr, "a cell template of the character screens is missing");
    const Ref<Object> parent = grid->GetObject();
    grid->InitData([cell, parent] { return cell->Instantiate(parent); });
}

// An instance of the template under the parent (the first interface root when none is given), or null.
inline Ref<Object> Open(std::string_view name, const Ref<Object>& parent = nullptr) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(name);
    return prefab ? prefab->Instantiate(parent ? parent : FirstUIRootObject()) : nullptr;
}

template <class Script>
Ref<Script> OpenScript(const Ref<Object>& parent = nullptr) {
    const Ref<Object> made = Open(Script::kTemplate, parent);
    return made ? made->Get<Script>() : nullptr;
}

// One step through a list of `count` skins from `index` (right for +1, left for -1): both arrows come back on, and
// the one that reached its end goes off. Gives the new index.
inline int StepSkin(int index, int count, int step, UIExtendButton& left, UIExtendButton& right) {
    left.SetEnabled(true);
    right.SetEnabled(true);
    const int last = std::max(count - 1, 0);
    index += step;
    if (step > 0 && index >= last) {
        index = last;
        right.SetEnabled(false);
    }
    if (step < 0 && index <= 0) {
        index = 0;
        left.SetEnabled(false);
    }
    return index;
}

}  // namespace corvane::character
