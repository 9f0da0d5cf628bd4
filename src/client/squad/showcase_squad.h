// The squad widgets of the sortie screens side by side, filled from the signed-in account and its friends, as a
// scene of its own ("Showcase_Squad"): every state of each in one picture, with the profile squad cell, which no
// screen places. Nothing of the game loads it.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Showcase_Squad : public Component {
public:
    static void Describe(Binder<Showcase_Squad>& b);

    Ref<Object> _goCells;
    Ref<Object> _goRows;

    void Start() override;

private:
    Ref<Object> Add(std::string_view name, const Ref<Object>& parent, Vec3 at);
};

}  // namespace corvane
