/*
 * Drives components through creation, enabling, starting, frame hooks and destruction, and holds
 * what was destroyed until it can be freed. A change of activity first settles the flags of the
 * whole tree and only then runs hooks, through Synchronize. Destruction goes the same way: mark as
 * dying, disable, notify, then move the owner's pointer into a grave. Hooks can re-enter nearly
 * all of this, so state flags are set before the hook they guard and tested again after it.
 */
#include "platform/engine/core/world.h"

#include <algorithm>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scheduler.h"

namespace corvane {
namespace {

// Something pinned that was buried at scene change 3 is kept through change 4 and freed at 5,
// pinned or not.
constexpr int kSceneChangesAPinLasts = 2;
// In the order of World::Hook, whose value is the index here and in _hooked, and the bit in
// _frameHooks.
constexpr std::array kHookMethods{&Component::PhysicsUpdate, &Component::Update, &Component::LateUpdate};

// The item must be among the owners, as the place found is used untested. It outlives its removal
// in the returned pointer.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owners, const T& item) {
    const auto place = std::ranges::find(owners, &item, &std::unique_ptr<T>::get);
    std::unique_ptr<T> taken = std::move(*place);
    owners.erase(place);
    return taken;
}

template <class T>
T PopFront(std::deque<T>& queue) {
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

// Never destroyed: other statics may still hold references when the process ends.
World& World::Get() {
    static World* const world = new World;
    return *world;
}

void World::RefreshActivity(Object& root) {
    ++TreeVersion;
    std::vector<Component*> changed;
    UpdateActiveFlags(root, changed);
    Wake(changed);
}

void World::UpdateActiveFlags(Object& object, std::vector<Component*>& changed) {
    const bool active = object._activeSelf && !object._dying && (!object._parent || object._parent->_active);
    // Children follow their parent's flag, so where it stays the same nothing below can have
    // changed and the walk stops.
    if (active == object._active) return;
    object._active = active;
    for (const auto& component : object._components) {
        changed.push_back(component.get());
        if (!active) component->StopAllRoutines();
    }
    for (const auto& child : object._children) UpdateActiveFlags(*child, changed);
}

void World::Wake(const std::vector<Component*>& components) {
    // Queued before any hook runs, so that the whole tree starts ahead of whatever those hooks create.
    for (Component* component : components) {
        // A component switched off and on again before its start is queued twice; RunPendingStarts
        // skips the second entry by _started.
        if (!component->_started && component->_object->_active) _pendingStarts.emplace_back(component);
    }
    // An earlier hook may destroy a component further on in the list. The plain pointers hold
    // because Bury keeps the memory.
    for (Component* component : components) Synchronize(*component);
}

// Any hook may switch or destroy anything, so each step looks at the state afresh.
void World::Synchronize(Component& component) {
    const auto isActive = [&] { return component.IsAlive() && !component._dying && component._object->_active; };
    if (!component._created && isActive()) {
        component._created = true;
        Guarded(&component, [&] { component.OnCreate(); });
    }
    const bool shouldRun = component._enabled && isActive();
    if (shouldRun == component._running) return;
    // Set before the hook, so that a nested call compares with the new state: a component that
    // disables itself in OnEnable gets its OnDisable from there.
    component._running = shouldRun;
    if (!shouldRun) {
        Guarded(&component, [&] { component.OnDisable(); });
        return;
    }
    for (size_t hook = 0; hook < _hooked.size(); ++hook) {
        // A component switched off and on between two passes still has its old entry, and its
        // listed bit prevents another. With _frameHooks 0b110 and _listedHooks 0b010, only bit 2,
        // LateUpdate, is added.
        if (component._frameHooks & ~component._listedHooks & (1 << hook)) _hooked[hook].emplace_back(&component);
    }
    component._listedHooks = component._frameHooks;
    Guarded(&component, [&] { component.OnEnable(); });
}

void World::RunPendingStarts() {
    while (!_pendingStarts.empty()) {
        Component* component = PopFront(_pendingStarts).Get();
        // One that is not running is dropped, not kept; Wake queues it again when its object next
        // becomes active.
        if (!component || !component->_running || component->_started) continue;
        component->_started = true;
        Guarded(component, [&] { component->Start(); });
    }
}

void World::RunHook(Hook hook) {
    const auto index = static_cast<size_t>(hook);
    Refs<Component>& listed = _hooked[index];
    std::erase_if(listed, [&](const Ref<Component>& component) {
        if (!component) return true;
        // The bit goes together with the entry, or the component would never be listed again.
        if (!component->_running) component->_listedHooks &= ~(1 << index);
        return !component->_running;
    });
    // The count is taken beforehand, so components that a hook enables wait for the next pass.
    // Indices survive the growth of the list, where iterators would not.
    for (size_t i = 0, count = listed.size(); i < count; ++i) {
        Component* component = listed[i].Get();
        if (!component || !component->_running || !component->_started) continue;
        Guarded(component, [&] { (component->*kHookMethods[index])(); });
    }
    RunPendingStarts();
}

void World::NotifyDestroyed(Component& component) {
    if (std::exchange(component._dying, true)) return;
    // With _dying set this can only switch off, so OnDisable comes before OnDestroy. OnDestroy
    // runs only where OnCreate did.
    Synchronize(component);
    if (component._created) Guarded(&component, [&] { component.OnDestroy(); });
}

void World::DestroyNow(Object& object) {
    if (!object.IsAlive() || std::exchange(object._dying, true)) return;
    object._doomed = true;
    RefreshActivity(object);
    // The hooks may rescue a child by moving it elsewhere, add more to the tree, or destroy an ancestor.
    while (object.IsAlive()) {
        const auto remaining =
            object.AllBelow([](const Component& component) { return !component._dying; }, Search::All);
        if (remaining.empty()) break;
        for (Component* component : remaining) {
            // The list was gathered before these hooks ran: by now a component may be buried
            // already, or have been moved out of this tree.
            if (component->IsAlive() && component->_object->IsUnder(&object)) NotifyDestroyed(*component);
        }
    }
    // A hook that destroyed an ancestor has buried this object along with it, and there is nothing
    // left to take out.
    if (object.IsAlive()) BuryTree(TakeOut(object.Siblings(), object));
}

void World::RemoveNow(Component& component) {
    if (!component.IsAlive() || component._dying) return;
    NotifyDestroyed(component);
    // OnDestroy may have destroyed the whole object, and this component with it.
    if (!component.IsAlive()) return;
    component.StopAllRoutines();
    Bury(TakeOut(component._object->_components, component));
}

void World::Bury(std::unique_ptr<Entity> entity) {
    ++TreeVersion;
    entity->GetLife().Get()->alive = false;
    // The stamp lets FreeUnpinned tell how many scene changes a pin has lasted.
    _graves.push_back({std::move(entity), _sceneChanges});
}

void World::BuryTree(std::unique_ptr<Object> object) {
    for (auto& component : std::exchange(object->_components, {})) Bury(std::move(component));
    for (auto& child : std::exchange(object->_children, {})) BuryTree(std::move(child));
    object->_parent = nullptr;
    Bury(std::move(object));
}

void World::DestroyDoomed() {
    std::erase_if(DelayedDestructions, [](const DelayedDestruction& delayed) {
        if (delayed.due <= Time::Now()) Destroy(delayed.object);
        return !delayed.object || delayed.object->IsDoomed();
    });
    // Hooks may doom more while this runs, so both queues are looked at anew after each removal,
    // components first.
    while (!DoomedObjects.empty() || !DoomedComponents.empty()) {
        if (!DoomedComponents.empty()) {
            if (Component* component = PopFront(DoomedComponents).Get()) RemoveNow(*component);
        } else if (Object* object = PopFront(DoomedObjects).Get()) {
            DestroyNow(*object);
        }
    }
}

void World::FreeUnpinned() {
    for (Grave& grave : std::exchange(_graves, {})) {
        const bool pinned = grave.entity->GetLife().Get()->pins > 0;
        if (pinned && _sceneChanges - grave.sceneChanges < kSceneChangesAPinLasts) _graves.push_back(std::move(grave));
    }
}

void World::DestroyRoots(const std::function<bool(int scene)>& inScene) {
    // Gathered first, because destroying a root changes Roots.
    Refs<Object> leaving;
    for (const auto& root : Roots) {
        if (inScene(root->_scene)) leaving.emplace_back(root.get());
    }
    for (const Ref<Object>& root : leaving) corvane::DestroyNow(root);
    DestroyDoomed();
}

void World::Reset() {
    // Destroy hooks may bring new objects into being.
    constexpr int kRounds = 16;
    // The limit ends the loop even if destroy hooks make new roots each time.
    for (int round = 0; round < kRounds && !Roots.empty(); ++round) DestroyRoots([](int) { return true; });
    Scheduler::Get().Clear();
    _graves.clear();
    const uint64_t version = TreeVersion;
    *this = World();
    // The fresh World counts from 0; going on from the old number keeps a version seen before the
    // reset from coming up again.
    TreeVersion = version + 1;
}

}  // namespace corvane
