// How a mesh is coloured and clipped. None of it needs the mesh to be rebuilt.
#pragma once

#include <optional>

#include "platform/base/named_enum.h"
#include "platform/engine/core/math.h"

namespace corvane {

NAMED_ENUM(BlendMode, uint8_t, Alpha, Additive);

// A rectangle of the world's x-y plane outside which nothing shows. Alpha falls to nothing over `softness` inside its
// edges.
struct SoftClip {
    Rect area;
    Vec2 softness{0};

    bool operator==(const SoftClip&) const = default;
};

struct DrawStyle {
    Color tint;
    BlendMode blend = BlendMode::Alpha;
    // 0 to 1: how much of its colour the texture loses, before the tint.
    float grey = 0;
    // 0 to 1: how far the texture is pushed to white, before the tint.
    float flash = 0;
    std::optional<SoftClip> clip;
};

}  // namespace corvane
