/*
 * Runs an Action's stored callbacks, and turns an exception that one of them throws into a log
 * line naming where it came from.
 */
#include "platform/engine/core/callback.h"

#include "platform/base/log.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

std::string Describe(const Entity* entity) {
    if (const auto* object = dynamic_cast<const Object*>(entity)) return object->Path();
    const auto* component = dynamic_cast<const Component*>(entity);
    if (!component) return "callback";
    const std::string type = ReadableTypeName(typeid(*component).name());
    return component->GetObject() ? fmt::format("{} on {}", type, component->GetObject()->Path()) : "destroyed " + type;
}

}  // namespace

void Action::Remove(const Entity& owner) {
    std::erase_if(_entries, [&](const Entry& entry) { return entry.callback.IsOwnedBy(owner); });
}

void Action::operator()() {
    // Callbacks may add, remove or clear entries while they run, so a copy is run. Once-only
    // entries are erased beforehand, so one added again during the run stays for the next.
    const std::vector<Entry> running = _entries;
    std::erase_if(_entries, [](const Entry& entry) { return entry.once; });
    for (const Entry& entry : running) Guarded(nullptr, entry.callback);
}

void LogCurrentError(const Entity* where) {
    try {
        // Rethrown to regain its type; with no exception being handled, this would end the
        // process.
        throw;
    } catch (const std::exception& error) {
        LogError("{}: {}", Describe(where), error.what());
    }
}

}  // namespace corvane
