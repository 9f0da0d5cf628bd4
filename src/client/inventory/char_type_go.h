// The class marks of one member place in a squad list: one object per actor class, of which the member's is shown.
#pragma once

#include <vector>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class CharTypeGo : public Component {
public:
    static void Describe(Binder<CharTypeGo>& b);

    std::vector<Ref<Object>> _goType;

    // Hides every mark, then shows the one of that class; a class without a mark shows none.
    void ShowClass(int actorClassType);
    void HideAll();
};

}  // namespace corvane
