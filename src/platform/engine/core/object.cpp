/*
 * Builds and rearranges the scene tree and works out where its objects stand in the world. An
 * object is owned by its parent's `_children`, or by the World's `Roots` if it has no parent,
 * while `_parent` is a plain pointer back. Placement is stored relative to the parent; setters
 * only mark the world matrix stale, and the next reader rebuilds it. Waking, activity and
 * destruction are handed to the World, which also holds the tree's version count.
 */
#include "platform/engine/core/object.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/world.h"

namespace corvane {
namespace {

// A divisor of zero would turn a placement into infinity or NaN, which would then spread to
// everything below it.
float DivideOrKeep(float value, float divisor) {
    return divisor == 0 ? value : value / divisor;
}

}  // namespace

Object::Object(std::string name) : _name(std::move(name)) {}

// The whole subtree goes with the object. Its components go before its children, because
// `_components` is declared after `_children`.
Object::~Object() = default;

Ref<Object> Object::Create(std::string name, const Ref<Object>& parent) {
    Object* object = new Object(std::move(name));
    // Must come before Siblings(), which picks the owning list by `_parent`.
    object->_parent = parent.Get();
    object->_scene = World::Get().LoadedScenes.empty() ? 0 : World::Get().LoadedScenes.front().id;
    object->Siblings().emplace_back(object);
    if (parent) {
        object->_layer = parent->_layer;
        object->_active = parent->_active;
    }
    ++World::Get().TreeVersion;
    return object;
}

uint64_t Object::TreeVersion() {
    return World::Get().TreeVersion;
}

std::string Object::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void Object::SetLayer(int layer) {
    _layer = layer;
    ++World::Get().TreeVersion;
}

void Object::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (const auto& child : _children) child->SetLayerRecursively(layer);
}

void Object::SetActive(bool active) {
    // Only a real change reaches the World, so setting the same state again costs little.
    if (std::exchange(_activeSelf, active) != active) World::Get().RefreshActivity(*this);
}

void Object::Destroy() {
    // The flag keeps a repeated call from queueing the object twice.
    if (std::exchange(_doomed, true)) return;
    World::Get().DoomedObjects.emplace_back(this);
    ++World::Get().TreeVersion;
}

void Object::DestroyAfter(float seconds) {
    World::Get().DelayedDestructions.push_back({this, Time::Now() + seconds});
}

void Object::DestroyNow() {
    World::Get().DestroyNow(*this);
}

void Object::DestroyChildren() {
    // Destroy only marks and queues, so `_children` does not change under this loop and ChildCount
    // still includes the doomed.
    for (const auto& child : _children) child->Destroy();
}

void Object::KeepAcrossScenes() {
    Root()->_scene = World::kKeptScene;
}

Ref<Object> Object::Root() {
    return _parent ? _parent->Root() : Ref<Object>(this);
}

std::vector<std::unique_ptr<Object>>& Object::Siblings() const {
    return _parent ? _parent->_children : World::Get().Roots;
}

void Object::SetParent(const Ref<Object>& parent, bool keepWorldPlacement) {
    if (parent == _parent) return;
    Require(!parent || !parent->IsUnder(this), "{} cannot become its own descendant", _name);
    // The world placement has to be read while the old parent is still linked.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();

    // Only a root's scene counts. Copying it before the move keeps an object that becomes a root
    // in the scene it was in.
    _scene = Root()->_scene;
    const auto place = Siblings().begin() + SiblingIndex();
    // Ownership is taken out before the erase, which would otherwise delete this object.
    // Siblings() names the old list until `_parent` changes and the new one after.
    std::unique_ptr<Object> self = std::move(*place);
    Siblings().erase(place);
    _parent = parent.Get();
    Siblings().push_back(std::move(self));
    InvalidateMatrix();

    if (keepWorldPlacement) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 inherited = _parent ? _parent->WorldScale() : Vec3(1);
        // World scale 6 under a parent of scale 2 becomes 3. Writing `_scale` directly is enough,
        // since the matrix is still stale from the call above.
        for (int axis = 0; axis < 3; ++axis) _scale[axis] = DivideOrKeep(scale[axis], inherited[axis]);
    }
    World::Get().RefreshActivity(*this);
    // The list is gathered before the first hook runs and includes components on inactive objects.
    for (Component* component : AllBelow(&Is<Component>, Search::All)) {
        if (component->IsAlive()) Guarded(component, [&] { component->OnParentChanged(); });
    }
}

bool Object::IsUnder(const Ref<Object>& ancestor) const {
    return ancestor == this || (_parent && _parent->IsUnder(ancestor));
}

Ref<Object> Object::Child(int index) const {
    Require(index >= 0 && index < ChildCount(), "{} has no child {}", _name, index);
    return _children[index].get();
}

Refs<Object> Object::Children() const {
    Refs<Object> children;
    for (const auto& child : _children) children.emplace_back(child.get());
    return children;
}

int Object::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this, &std::unique_ptr<Object>::get) - Siblings().begin());
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Rotating shifts the objects in between by one place and keeps their order: in A B C D,
    // moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    ++World::Get().TreeVersion;
}

void Object::Attach(std::unique_ptr<Component> component, uint8_t frameHooks) {
    // The owner is set before Add wakes the component, so its first hooks can already reach the
    // object.
    component->_object = this;
    component->_frameHooks = frameHooks;
    _components.push_back(std::move(component));
    ++World::Get().TreeVersion;
}

void Object::Wake(Component& component) {
    World::Get().Wake({&component});
}

void Object::SetLocalPosition(Vec3 position) {
    // An unchanged value leaves the matrix and its version alone, so whatever compares versions
    // sees no change.
    if (std::exchange(_position, position) != position) InvalidateMatrix();
}

void Object::SetLocalRotation(Quat rotation) {
    if (std::exchange(_rotation, rotation) != rotation) InvalidateMatrix();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(_scale, scale) != scale) InvalidateMatrix();
}

void Object::ResetPlacement() {
    SetLocalPosition(Vec3(0));
    SetLocalRotation(kNoRotation);
    SetLocalScale(Vec3(1));
}

Quat Object::Rotation() const {
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

Vec3 Object::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->ToLocal(position) : position);
}

void Object::SetRotation(Quat rotation) {
    // The conjugate undoes the parent's rotation only while that is a unit quaternion.
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

// Level by level in place of an inverse matrix, so that a scale of zero (a pop-in's first frame) stays finite.
Vec3 Object::ToLocal(Vec3 worldPoint) const {
    // Undoes RefreshMatrix in reverse: position, rotation, then scale. With position 10 and scale
    // 2, world x 14 becomes 2.
    Vec3 point = glm::conjugate(_rotation) * ((_parent ? _parent->ToLocal(worldPoint) : worldPoint) - _position);
    for (int axis = 0; axis < 3; ++axis) point[axis] = DivideOrKeep(point[axis], _scale[axis]);
    return point;
}

void Object::InvalidateMatrix() {
    // A stale object has only stale descendants, because refreshing a child refreshes its
    // ancestors first. That is why the walk may stop here; a matrix refreshed without its parent's
    // would break it.
    if (std::exchange(_matrixStale, true)) return;
    for (const auto& child : _children) child->InvalidateMatrix();
}

void Object::RefreshMatrix() const {
    Mat4 local = _rotation == kNoRotation ? Mat4(1) : glm::mat4_cast(_rotation);
    // Scaling the columns applies the scale before the rotation.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= _scale[axis];
    local[3] = Vec4(_position, 1);
    _matrix = _parent ? _parent->WorldMatrix() * local : local;
    _matrixStale = false;
    // Counts rebuilds, not changes: several moves between two reads raise it once.
    ++_matrixVersion;
}

void Destroy(const Ref<Object>& object) {
    if (object) object->Destroy();
}

void DestroyNow(const Ref<Object>& object) {
    if (object) object->DestroyNow();
}

}  // namespace corvane
