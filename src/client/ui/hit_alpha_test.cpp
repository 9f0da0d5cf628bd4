/*
 * Replaces the hit test of the object's own widget with one that reads the alpha of the drawn
 * pixels. Start gathers the widgets and installs the test; HitCheck then takes each touch in world
 * space and asks IsSolidAt about one widget after another until one is solid there.
 */
#include "client/ui/hit_alpha_test.h"

#include <algorithm>

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/mesh.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIHitAlphaTest);

void UIHitAlphaTest::Describe(Binder<UIHitAlphaTest>& b) {
    b.OPTIONAL(threshold);
}

void UIHitAlphaTest::Start() {
    // The floor keeps fully clear pixels from counting as solid, even with a negative setting.
    threshold = std::max(threshold, 0.01f);
    const Ref<Widget> own = GetObject()->Get<Widget>();
    if (!own) return;
    _childs = GetObject()->GetAllInChildren<Widget>();
    std::erase_if(_childs, [](const Ref<Widget>& widget) { return widget.As<Label>() != nullptr; });
    // The widget holds this closure and may outlive the component, so self is tested before any
    // member is used.
    own->HitTest = [this, self = Ref<UIHitAlphaTest>(this), object = GetObject()](Vec2 local) {
        return self && HitCheck(object->ToWorld(Vec3(local, 0)));
    };
}

bool UIHitAlphaTest::HitCheck(Vec3 world) {
    return std::ranges::any_of(
        _childs, [&](const Ref<Widget>& widget) { return widget && IsSolidAt(*widget, world, threshold); });
}

bool UIHitAlphaTest::IsSolidAt(Widget& widget, Vec3 world, float threshold) {
    const Mesh& mesh = widget.GetMesh();
    const Shared<Texture>& texture = mesh.GetTexture();
    if (!texture) return false;
    const Bitmap& pixels = texture->Pixels();
    if (pixels.Width() <= 0 || pixels.Height() <= 0) return false;
    // Each widget has its own transform, so the world point is turned into the space of this one's
    // vertices.
    const Vec2 q = Vec2(widget.GetObject()->ToLocal(world));
    const std::span<const Vertex> vertices = mesh.Vertices();
    for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
        const std::span<const Vertex> quad = vertices.subspan(i, 4);
        const auto [left, right] = std::ranges::minmax(quad, {}, [](const Vertex& v) { return v.position.x; });
        const auto [bottom, top] = std::ranges::minmax(quad, {}, [](const Vertex& v) { return v.position.y; });
        const float width = right.position.x - left.position.x;
        const float height = top.position.y - bottom.position.y;
        // A quad without area has no pixels to read.
        if (width <= 0 || height <= 0) continue;
        // With left at -50, right at 50 and q.x at 25, across is 0.75; for uv from 0.5 to 1, u is
        // 0.875, which is column 56 of 64.
        const float across = (q.x - left.position.x) / width;
        const float up = (q.y - bottom.position.y) / height;
        if (across < 0 || across > 1 || up < 0 || up > 1) continue;
        const float u = Lerp(left.uv.x, right.uv.x, across);
        const float v = Lerp(bottom.uv.y, top.uv.y, up);
        if (u < 0 || u > 1 || v < 0 || v > 1) continue;
        // A u of exactly 1 would give the column after the last, hence the min.
        const int x = std::min(static_cast<int>(u * static_cast<float>(pixels.Width())), pixels.Width() - 1);
        const int y = std::min(static_cast<int>(v * static_cast<float>(pixels.Height())), pixels.Height() - 1);
        if (static_cast<float>(pixels.At(x, y).a) / 255.0f > threshold) return true;
    }
    return false;
}

}  // namespace corvane
