// Reuses instances of templates. Reuse runs OnEnable but not Start; an instance may be destroyed while spawned.
#pragma once

#include <vector>

#include "platform/engine/core/template.h"

namespace corvane {

class ObjectPool {
public:
    // Idle instances are kept, inactive, under `group`.
    explicit ObjectPool(Ref<Object> group) : _group(std::move(group)) {}

    const Ref<Object>& Group() const { return _group; }
    // Makes idle instances, without waking them, until the pool has `amount` of that template.
    void Preload(const Shared<Template>& source, int amount);
    // The instance gets the template's placement relative to `parent`, or to the group when there is none.
    Ref<Object> Spawn(const Shared<Template>& source, const Ref<Object>& parent);
    // False for an object that this pool has not handed out.
    bool Despawn(const Ref<Object>& instance);
    void DespawnAll();
    Refs<Object> IdleInstances() const;
    Refs<Object> SpawnedInstances() const;

private:
    struct Instance {
        Shared<Template> source;
        Ref<Object> object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool spawned = false;
    };

    Instance& Make(const Shared<Template>& source);
    Refs<Object> Instances(bool spawned) const;

    Ref<Object> _group;
    std::vector<Instance> _instances;
};

}  // namespace corvane
