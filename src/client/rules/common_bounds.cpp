#include "client/rules/common.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {
namespace {

template <class Carry>
Bounds Carried(const Bounds& box, Carry carry) {
    const Vec3 centre = carry(box.Center());
    Bounds carried{centre, centre};
    for (const Vec3& corner : Common::GetCorners(box, true)) carried.Encapsulate(carry(corner));
    return carried;
}

}  // namespace

Bounds Common::GetMaxBound(const Object& object) {
    const Vec3 centre = object.Position();
    Bounds box{centre, centre};
    for (const Ref<SpriteRenderer>& sprite : object.GetAllInChildren<SpriteRenderer>(Search::Active)) {
        const Object& owner = *sprite->GetObject();
        if (!sprite->IsEnabled() || owner.Layer() != Layers::Default || !sprite->Art) continue;
        if (owner.WorldScale() == Vec3(0)) continue;
        box.Encapsulate(sprite->GetBounds());
    }
    return box;
}

std::array<Vec3, 8> Common::GetCorners(const Bounds& box, bool includePosition) {
    const Vec3 centre = includePosition ? box.Center() : Vec3(0);
    const Vec3 half = box.Extents();
    std::array<Vec3, 8> corners;
    size_t i = 0;
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 1.0f}) corners[i++] = centre + half * Vec3(x, y, z);
        }
    }
    return corners;
}

Bounds Common::TransformBounds(const Object& transform, const Bounds& box) {
    return Carried(box, [&](Vec3 point) { return transform.ToWorld(point); });
}

Bounds Common::InverseTransformBounds(const Object& transform, const Bounds& box) {
    return Carried(box, [&](Vec3 point) { return transform.ToLocal(point); });
}

}  // namespace corvane
