/*
 * Turns the current touch into picks and long presses on world objects. Update first checks for a
 * playing sequence and for interface in the way, then hands the touch by phase to Press, Hold or
 * Lift. These share the remembered object, the start point and the time held, and CancelPick lets
 * the object go, after a pick as well. Press and Lift use the same ray search, so a pick means
 * that it gave the same object at both ends of the touch.
 */
#include "client/app/object_picker.h"

#include <algorithm>

#include "client/app/key_listener.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/ray.h"
#include "platform/widgets/input/ui_camera.h"

namespace corvane {
namespace {

using PickList = std::vector<Ref<PickableObject>>;

Ref<PickableObject> PickableOn(const RaycastHit& hit) {
    return hit.collider ? hit.collider->GetObject()->Get<PickableObject>() : nullptr;
}

// Interface objects that let a pick go on beneath them.
bool LetsPickingThrough(const Object& focus) {
    return focus.Get<PickableObject>() || focus.Name().starts_with("UI_Cha_select_icon_") ||
           focus.Name() == "btnStageSelectCancel";
}

}  // namespace

REGISTER_COMPONENT(PickableObject);
REGISTER_COMPONENT(ObjectPicker);

void PickableObject::Describe(Binder<PickableObject>& b) {
    b.FIELD(OtherPick).FIELD(Depth);
}

void ObjectPicker::Describe(Binder<ObjectPicker>& b) {
    b.OPTIONAL(TargetCamera).FIELD(bCheckUICollision).FIELD(isPlaySequenceCheck).FIELD(longPressTime);
}

// Start widens the mask to all layers whatever it held before, so a narrower one has to be set
// afterwards. With no camera set, the main one serves.
void ObjectPicker::Start() {
    RayCastMask = Physics::kAllLayers;
    if (!TargetCamera) TargetCamera = Camera::Main();
}

bool ObjectPicker::CheckUICollision(Vec2 position) const {
    return bCheckUICollision && (UICamera::HasFocus() || UICamera::IsOverInterface(position));
}

void ObjectPicker::Update() {
    if (isPlaySequenceCheck && KeyListener::Instance()->isPlaySequence) return;
    const std::optional<Touch>& touch = Input::GetTouch();
    if (!touch) return;
    if (CheckUICollision(touch->position)) {
        const Ref<Object> focus = UICamera::ObjectAt(touch->position);
        // Focus alone can make the check true with nothing under the point, so null is possible
        // here and ends the press as a blocking object does.
        if (!focus || !LetsPickingThrough(*focus)) return CancelPick();
    }
    switch (touch->phase) {
        case TouchPhase::Began: return Press(touch->position);
        case TouchPhase::Moved:
        case TouchPhase::Stationary: return Hold(touch->position, touch->byFinger);
        case TouchPhase::Ended: return Lift(touch->position);
        // Whatever ends the tracked touch ends its long press, or the object would keep its tooltip.
        case TouchPhase::Canceled: return CancelPick();
    }
}

void ObjectPicker::Press(Vec2 position) {
    if (const Ref<PickableObject> touched = GetPickableObject(position)) _currentPickedObject = touched;
    _pressTime = 0;
    _startPos = position;
}

void ObjectPicker::Hold(Vec2 position, bool byFinger) {
    _pressTime += Time::RealDelta();
    const Vec2 moved = position - _startPos;
    const float limit = byFinger ? kFingerDragLimit : kMouseDragLimit;
    // Both sides are squared: a finger moved by (30, 20) gives 1300 against 1600 and still holds,
    // while (30, 30) gives 1800 and cancels. The object is then forgotten, so moving back does not
    // revive the press.
    if (glm::dot(moved, moved) > limit * limit) return CancelPick();
    if (_pressTime > longPressTime && _currentPickedObject) _currentPickedObject->LongPressed(true);
}

void ObjectPicker::Lift(Vec2 position) {
    if (!_currentPickedObject) return;
    PickList under;
    // With a list the search returns the same object as without one, so the result can be compared
    // with what Press found.
    const Ref<PickableObject> lifted = GetPickableObject(position, &under);
    const Ref<PickableObject> picked = _currentPickedObject;
    if (lifted == picked) {
        if (picked->OtherPick) picked->SetPickes(std::move(under));
        picked->Picked();
    }
    // Lifted elsewhere it is no pick, but the press is over all the same.
    CancelPick();
}

void ObjectPicker::CancelPick() {
    // The member is emptied before the callback, so code run from there already finds no current
    // pick.
    const Ref<PickableObject> picked = std::exchange(_currentPickedObject, nullptr);
    if (picked) picked->LongPressed(false);
}

Ref<PickableObject> ObjectPicker::GetPickableObject(Vec2 position, PickList* listPick) const {
    if (!TargetCamera) return nullptr;
    const Ray ray = TargetCamera->ScreenPointToRay(position);
    PickList prioritised;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, kRayLength, RayCastMask)) {
        const Ref<PickableObject> pickable = PickableOn(hit);
        if (!pickable || !pickable->IsShownAt(*TargetCamera, position)) continue;
        if (pickable->Depth != -1) {
            prioritised.push_back(pickable);
        } else if (pickable->ActivePick()) {
            if (!listPick) return pickable;
            listPick->push_back(pickable);
        }
    }
    if (listPick && !listPick->empty()) return listPick->front();
    if (!prioritised.empty()) {
        // Of equal depths the first hit wins: 3, 7, 7 gives the first 7.
        return *std::ranges::max_element(prioritised, {}, [](const Ref<PickableObject>& pick) { return pick->Depth; });
    }
    // The 2D pass is reached only when the 3D one gave nothing; it drops the z of the ray.
    for (const RaycastHit& hit : Physics::RaycastAll2D(Vec2(ray.origin), Vec2(ray.direction))) {
        const Ref<PickableObject> pickable = PickableOn(hit);
        if (!pickable || !pickable->ActivePick() || !pickable->IsShownAt(*TargetCamera, position)) continue;
        if (!listPick) return pickable;
        listPick->push_back(pickable);
    }
    return listPick && !listPick->empty() ? listPick->front() : nullptr;
}

}  // namespace corvane
