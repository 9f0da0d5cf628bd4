// Writes one real-valued drawing property (such as "Flash" or "Grey") every frame on the renderers of a creature model
// that draw in one blend mode: the glow of a charged weapon, the heat of a furnace, whatever the asset's clip drives
// through `_change`. The renderers are gathered once, the first time it is enabled below a creature animator.
#pragma once

#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {

class CreatureAnimator;

class CreatureMatrial : public Component {
public:
    static void Describe(Binder<CreatureMatrial>& b);

    std::string _changeName;
    float _change = 0;
    // The renderers driven are the active ones below the model that draw this way.
    BlendMode sharedMaterial = BlendMode::Additive;

    const Refs<Renderer>& Renderers() const { return _listRenderer; }

    void OnEnable() override;
    void Update() override;

private:
    Ref<CreatureAnimator> _creatureAnimator;
    Refs<Renderer> _listRenderer;
};

}  // namespace corvane
