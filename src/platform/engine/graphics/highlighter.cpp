/*
 * Draws each sprite's mesh again in a flat colour, shifted in a ring of directions, so that what
 * sticks out past the sprite reads as its outline. Draw gathers the sprites and their matrices
 * anew on each call, so parts that move or fade take their outline along.
 */
#include "platform/engine/graphics/highlighter.h"

#include <limits>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {
namespace {

// The outline is the figure's silhouette, repeated in this many directions behind it.
constexpr int kCopies = 8;

}  // namespace

REGISTER_COMPONENT(Highlighter);

void Highlighter::Describe(Binder<Highlighter>& b) {
    b.Field("width", &Highlighter::Width);
}

Highlighter::Highlighter() {
    SortingOrder = std::numeric_limits<int>::min();
}

void Highlighter::FlashingOn(Color from, Color to, float frequency) {
    _flashing = true;
    _from = from;
    _to = to;
    _frequency = frequency;
}

void Highlighter::Draw(DrawList& list) {
    if (!_flashing) return;
    // Starts at `_from` when the cosine is 1: at a frequency of 2, `_to` is reached at 0.25 s and
    // `_from` again at 0.5 s.
    const Color color =
        Lerp(_from, _to, 0.5f - 0.5f * static_cast<float>(std::cos(2 * kPi * _frequency * Time::Now())));
    for (const Ref<SpriteRenderer>& part : GetObject()->GetAllInChildren<SpriteRenderer>()) {
        if (!part->IsEnabled() || part->Blend == BlendMode::Additive) continue;
        const DrawStyle silhouette{.tint = color.WithAlpha(color.a * part->Tint.a * part->Shade.a), .flash = 1};
        for (int copy = 0; copy < kCopies; ++copy) {
            const float angle = 2 * kPi * copy / kCopies;
            Mat4 placement = part->GetObject()->WorldMatrix();
            // Shifting the translation column keeps Width in world units, whatever the part's
            // scale or rotation.
            placement[3] += Vec4(std::cos(angle), std::sin(angle), 0, 0) * Width;
            list.Add(part->GetMesh(), placement, silhouette);
        }
    }
}

}  // namespace corvane
