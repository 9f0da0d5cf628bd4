// Boxes that rays hit and that report touching one another. Nothing is pushed or falls: scripts move every object.
#pragma once

#include <vector>

#include "platform/engine/core/listed.h"
#include "platform/engine/physics/ray.h"

namespace corvane {

class Collider : public Listed<Collider> {
public:
    static void Describe(Binder<Collider>& b);

    bool IsTrigger = false;
    // Called on the physics step in which this collider begins to overlap another of its kind, if either is a trigger.
    Callback<void(Ref<Collider>)> TriggerEntered;

    // A flat collider lies in the x-y plane, whatever its depth, and meets only other flat ones.
    virtual bool IsFlat() const = 0;
    virtual Bounds LocalBounds() const = 0;
    // The upright box around it in the world.
    Bounds GetBounds() const;

    // The physics step's work.
    static void ReportContacts();

    void OnDisable() override;

private:
    bool Touches(const Collider& other) const;

    Refs<Collider> _touching;
};

class BoxCollider : public Collider {
public:
    static void Describe(Binder<BoxCollider>& b);

    Vec3 Center{0};
    Vec3 Size{1};

    bool IsFlat() const override { return false; }
    Bounds LocalBounds() const override { return Bounds::Around(Center, glm::abs(Size)); }
};

class BoxCollider2D : public Collider {
public:
    static void Describe(Binder<BoxCollider2D>& b);

    Vec2 Offset{0};
    Vec2 Size{1};

    bool IsFlat() const override { return true; }
    Bounds LocalBounds() const override { return Bounds::Around({Offset, 0}, {glm::abs(Size), 0}); }
};

}  // namespace corvane
