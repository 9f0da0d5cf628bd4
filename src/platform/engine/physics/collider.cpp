/*
 * Finds which boxes overlap on each physics step and tells listeners about new contacts.
 * ReportContacts compares the running colliders through Touches and keeps the result in each
 * listener's _touching, which the next step uses to tell a new contact from a lasting one.
 */
#include "platform/engine/physics/collider.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/bounds_transform.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

const FrameHook kContacts(Phase::Physics, &Collider::ReportContacts);

}  // namespace

REGISTER_COMPONENT(Collider);
REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(BoxCollider2D);

void Collider::Describe(Binder<Collider>& b) {
    b.Field("trigger", &Collider::IsTrigger);
}

void BoxCollider::Describe(Binder<BoxCollider>& b) {
    b.Field("center", &BoxCollider::Center).Field("size", &BoxCollider::Size);
}

void BoxCollider2D::Describe(Binder<BoxCollider2D>& b) {
    b.Field("offset", &BoxCollider2D::Offset).Field("size", &BoxCollider2D::Size);
}

Bounds Collider::GetBounds() const {
    return Transformed(LocalBounds(), GetObject()->WorldMatrix());
}

// Forgetting the contacts means that a collider enabled again reports those it still overlaps as
// new.
void Collider::OnDisable() {
    Listed::OnDisable();
    _touching.clear();
}

// Compares the upright world boxes, not the turned shapes. Boxes that just meet count: 0 to 1 and
// 1 to 2 share a width of 0. Colliders of one object never touch each other.
bool Collider::Touches(const Collider& other) const {
    if (other.GetObject() == GetObject() || other.IsFlat() != IsFlat() || !(IsTrigger || other.IsTrigger)) return false;
    const Bounds mine = GetBounds();
    const Bounds theirs = other.GetBounds();
    const Vec3 shared = glm::min(mine.max, theirs.max) - glm::max(mine.min, theirs.min);
    return shared.x >= 0 && shared.y >= 0 && (IsFlat() || shared.z >= 0);
}

void Collider::ReportContacts() {
    // Found first and reported afterwards, because a listener may switch colliders on and off.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (Collider* listener : Running()) {
        if (!listener->TriggerEntered) continue;
        // The old list is taken out and a new one filled, so contacts that ended drop away and can
        // be reported again later.
        const Refs<Collider> before = std::exchange(listener->_touching, {});
        for (Collider* other : Running()) {
            if (!listener->Touches(*other)) continue;
            listener->_touching.emplace_back(other);
            if (std::find(before.begin(), before.end(), other) == before.end()) entered.emplace_back(listener, other);
        }
    }
    for (const auto& [listener, other] : entered) {
        // An earlier callback may have destroyed either collider or switched the listener off, so
        // both are checked just before the call.
        if (listener && other && listener->IsRunning())
            Guarded(listener.Get(), [&] { listener->TriggerEntered(other); });
    }
}

}  // namespace corvane
