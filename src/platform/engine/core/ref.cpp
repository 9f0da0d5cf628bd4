/*
 * Counts the entities in memory and marks an entity's Life when it goes, so that remaining
 * references can tell.
 */
#include "platform/engine/core/ref.h"

namespace corvane {
namespace {
int entityCount = 0;
}

void LifeHandle::Free(Life* life) {
    delete life;
}

Entity::Entity() : _life(new Life) {
    ++entityCount;
}

Entity::~Entity() {
    _life.Get()->alive = false;
    _life.Get()->inMemory = false;
    --entityCount;
}

int Entity::Count() {
    return entityCount;
}

}  // namespace corvane
