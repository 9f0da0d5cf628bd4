/*
 * Hands out copies of templates and takes them back switched off, so that a later Spawn of the
 * same template can reuse them. One flat list holds each copy with its source, the placement it
 * was built with and a spawned flag. Spawn takes the first idle match or has Make add one, and
 * Despawn clears the flag again. Entries whose object was destroyed stay listed until Make drops
 * them, so searches have to test the object too.
 */
#include "platform/engine/core/pool.h"

#include <algorithm>

namespace corvane {

ObjectPool::Instance& ObjectPool::Make(const Shared<Template>& source) {
    // Erasing and appending both move elements, so a reference into the list from before this call
    // no longer holds.
    std::erase_if(_instances, [](const Instance& instance) { return !instance.object; });
    const Ref<Object> object = source->InstantiateInactive(_group);
    return _instances.emplace_back(source, object, object->LocalPosition(), object->LocalRotation(),
                                   object->LocalScale());
}

void ObjectPool::Preload(const Shared<Template>& source, int amount) {
    const auto isOfSource = [&](const Instance& instance) { return instance.source == source && instance.object; };
    // Spawned copies count too: with 2 spawned and 1 idle, an amount of 5 makes 2 more.
    for (auto count = std::ranges::count_if(_instances, isOfSource); count < amount; ++count) Make(source);
}

Ref<Object> ObjectPool::Spawn(const Shared<Template>& source, const Ref<Object>& parent) {
    const auto idle = std::ranges::find_if(_instances, [&](const Instance& instance) {
        return instance.source == source && !instance.spawned && instance.object && !instance.object->IsDoomed();
    });
    Instance& chosen = idle != _instances.end() ? *idle : Make(source);
    // Set before any hook runs, so that a Spawn from inside OnEnable cannot pick this copy again.
    chosen.spawned = true;
    // A copy: the instance's hooks may use the pool.
    const Instance instance = chosen;
    instance.object->SetParent(parent ? parent : _group, false);
    instance.object->SetLocalPosition(instance.position);
    instance.object->SetLocalRotation(instance.rotation);
    instance.object->SetLocalScale(instance.scale);
    instance.object->SetActive(true);
    return instance.object;
}

bool ObjectPool::Despawn(const Ref<Object>& object) {
    if (!object) return false;
    const auto found = std::ranges::find(_instances, object, &Instance::object);
    if (found == _instances.end() || !std::exchange(found->spawned, false)) return false;
    // Copied out, because hooks run by SetActive may change the list and leave `found` dangling;
    // they may also destroy the object, hence the second test below.
    const Ref<Object> instance = found->object;
    instance->SetActive(false);
    if (instance && _group) instance->SetParent(_group, false);
    return true;
}

void ObjectPool::DespawnAll() {
    // Walks a snapshot, since Despawn runs hooks; an object they destroyed or returned meanwhile
    // just yields false.
    for (const Ref<Object>& instance : SpawnedInstances()) Despawn(instance);
}

Refs<Object> ObjectPool::IdleInstances() const {
    return Instances(false);
}

Refs<Object> ObjectPool::SpawnedInstances() const {
    return Instances(true);
}

Refs<Object> ObjectPool::Instances(bool spawned) const {
    Refs<Object> objects;
    for (const Instance& instance : _instances) {
        if (instance.object && instance.spawned == spawned) objects.push_back(instance.object);
    }
    return objects;
}

}  // namespace corvane
