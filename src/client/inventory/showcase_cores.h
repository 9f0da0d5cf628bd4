// The core candidates of the signed-in account's first character, one view each, as a scene of its own
// ("Showcase_Cores"): no screen of the game lists candidates with this view (the core link lists them in the
// warehouse's core mode), so this is where it is looked at. Nothing of the game loads it.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Showcase_Cores : public Component {
public:
    static void Describe(Binder<Showcase_Cores>& b);

    Ref<Object> _goCells;

    void Start() override;
};

}  // namespace corvane
