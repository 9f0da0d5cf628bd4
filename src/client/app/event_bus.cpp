/*
 * Keeps one ordered list of listeners per event type in a map shared by the whole process.
 * Registering admits a listener once per type, and removal relies on that by erasing only the
 * first match. Both walks find the list for the message's type, then pass one copied entry at a
 * time to a common delivery step.
 */
#include "client/app/event_bus.h"

#include <algorithm>

namespace corvane::CVEventSystem {

std::map<eType, Handler::List>& Handler::Lists() {
    static std::map<eType, List> lists;
    return lists;
}

Handler::List* Handler::Find(eType type) {
    const auto found = Lists().find(type);
    return found == Lists().end() ? nullptr : &found->second;
}

void Handler::Register(Listener* listener, eType type, bool atFront) {
    List& list = Lists()[type];
    const bool present =
        std::ranges::any_of(list, [listener](const Entry& entry) { return entry.listener == listener; });
    if (present) return;
    const auto* entity = dynamic_cast<const Entity*>(listener);
    // A listener that is no Entity has no life to check, so it must remove itself before it is
    // destroyed.
    Entry entry{listener, entity ? entity->GetLife() : LifeHandle(), entity != nullptr};
    if (atFront) {
        list.insert(list.begin(), std::move(entry));
    } else {
        list.push_back(std::move(entry));
    }
}

void Handler::RegListner(Listener* listener, eType type) {
    Register(listener, type, false);
}

void Handler::FirstRegListner(Listener* listener, eType type) {
    Register(listener, type, true);
}

void Handler::RemoveFirst(List& list, const Listener* listener) {
    const auto found =
        std::ranges::find_if(list, [listener](const Entry& entry) { return entry.listener == listener; });
    if (found != list.end()) list.erase(found);
}

void Handler::RemoveListner(Listener* listener) {
    for (auto& [type, list] : Lists()) RemoveFirst(list, listener);
}

void Handler::RemoveListner(Listener* listener, eType type) {
    if (List* list = Find(type)) RemoveFirst(*list, listener);
}

void Handler::Deliver(const Entry& entry, Msg::Base& msg) {
    if (entry.hasLife && !entry.life.IsAlive()) return;
    entry.listener->OnEvent(msg);
}

void Handler::Broadcast(Msg::Base& msg) {
    // The pointer stays good while listeners register for other types, because a std::map does not
    // move its elements and no list is ever taken out of it.
    const List* list = Find(msg.Type);
    if (!list) return;
    for (size_t position = 0; position < list->size(); ++position) {
        // A copy: the listener may change the list, and with it the entry, while it runs.
        const Entry entry = (*list)[position];
        Deliver(entry, msg);
    }
}

void Handler::BroadcastLast(Msg::Base& msg) {
    const List* list = Find(msg.Type);
    if (!list) return;
    for (size_t position = list->size(); position > 0;) {
        --position;
        // Listeners that removed several entries may leave the walk beyond the end: it goes on from the new end.
        if (list->empty()) return;
        // If the last of three listeners removes itself and the second, position 1 is brought back
        // to 0 and the first is still called. On an empty list size() - 1 would wrap, hence the
        // check before it.
        position = std::min(position, list->size() - 1);
        const Entry entry = (*list)[position];
        Deliver(entry, msg);
    }
}

size_t Handler::ListenerCount(eType type) {
    const List* list = Find(type);
    return list ? list->size() : 0;
}

}  // namespace corvane::CVEventSystem
