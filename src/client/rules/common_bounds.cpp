/*
 * Puts interface elements over points of the world and measures objects as axis-aligned boxes.
 * Placement runs from the world to the screen through the given camera, then through the
 * interface's own camera into the parent's local space; the shorter overloads only choose the
 * camera. Measuring starts from a point at the object's position and grows it over the renderers
 * that pass DrawnOnModel. Moving a box between spaces sends its corners through a point conversion
 * and encloses the results.
 */
#include "client/battle/presentation/map_camera_control.h"
#include "client/rules/common.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/ribbon.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// Drawn as part of the model: enabled, on the default layer and not scaled away.
bool DrawnOnModel(const Renderer& renderer) {
    const Object& owner = *renderer.GetObject();
    return renderer.IsEnabled() && owner.Layer() == Layers::Default && owner.WorldScale() != Vec3(0);
}

template <class Carry>
Bounds Carried(const Bounds& box, Carry carry) {
    const Vec3 centre = carry(box.Center());
    // Starts at the carried centre and not at a default box, so that the origin is not drawn into
    // the result.
    Bounds carried{centre, centre};
    // A rotation can make any corner the outermost, so the minimum and maximum alone would not do.
    // Half extents of (1, 1, 0) turned by 45 degrees about z become about 1.41 on x and y.
    for (const Vec3& corner : Common::GetCorners(box, true)) carried.Encapsulate(carry(corner));
    return carried;
}

}  // namespace

void Common::SetViewPoint(Vec3 world, Object& element, const Camera& camera) {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    const UIRoot* root = UIRoot::Of(element);
    Require(root != nullptr, "{} is no interface element", element.Name());
    const Vec3 onInterface = root->GetCamera()->ScreenToWorldPoint(screen);
    const Ref<Object> parent = element.Parent();
    const Vec3 local = parent ? parent->ToLocal(onInterface) : onInterface;
    // The depth is dropped only after the change to the parent's space, which keeps the element in
    // its parent's plane.
    element.SetLocalPosition({local.x, local.y, 0});
}

void Common::SetViewPoint(Vec3 world, Object& element) {
    const Ref<MapCameraControl> rig = MapCameraControl::GetInstance();
    Require(rig != nullptr, "{} is placed over the battle, but no battle camera is running", element.Name());
    SetViewPoint(world, element, *rig->GetMainCamera());
}

void Common::SetViewPointMainCam(Vec3 world, Object& element) {
    SetViewPoint(world, element, *Camera::Main());
}

// With nothing drawn the result is a box of no size at the object's position.
Bounds Common::GetMaxBound(const Object& object) {
    const Vec3 centre = object.Position();
    Bounds box{centre, centre};
    for (const Ref<SpriteRenderer>& sprite : object.GetAllInChildren<SpriteRenderer>(Search::Active)) {
        if (DrawnOnModel(*sprite) && sprite->Art) box.Encapsulate(sprite->GetBounds());
    }
    return box;
}

Bounds Common::GetMaxBoundMesh(const Object& object) {
    const Vec3 centre = object.Position();
    Bounds box{centre, centre};
    box.Encapsulate(GetMaxBound(object));
    for (const Ref<LineRenderer>& line : object.GetAllInChildren<LineRenderer>(Search::Active)) {
        if (line->GetObject()->IsActiveSelf() && DrawnOnModel(*line)) box.Encapsulate(line->GetBounds());
    }
    return box;
}

std::array<Vec3, 8> Common::GetCorners(const Bounds& box, bool includePosition) {
    // Without the position the corners are offsets around the origin.
    const Vec3 centre = includePosition ? box.Center() : Vec3(0);
    const Vec3 half = box.Extents();
    std::array<Vec3, 8> corners;
    size_t i = 0;
    // z changes fastest: index 0 is (-, -, -), index 1 is (-, -, +) and index 7 is (+, +, +).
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
