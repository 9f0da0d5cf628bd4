// The core-link marks of a character list cell: the full-link mark once every core is linked at full value, else a
// mark per core position telling whether it is open and empty, holds a full core or a weaker one.
#pragma once

#include <vector>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

struct PCInfo;

// One core position: a mark per state (0 a core below full value, 1 a full core, 2 an open empty position).
class InvenCoreState : public Component {
public:
    static void Describe(Binder<InvenCoreState>& b);
    std::vector<Ref<Object>> _goState;
};

class InvenCoreView : public Component {
public:
    static void Describe(Binder<InvenCoreView>& b);

    Ref<Object> _goFullLink;
    Ref<Object> _goLink;
    std::vector<Ref<InvenCoreState>> _goCore;

    void ShowCoreView(const PCInfo& character);
    void HideCoreView();
};

}  // namespace corvane
