/*
 * Keeps one handler table for web replies, one for battle packets and one for chat packets, each
 * mapping an id to a shared list that is not edited once stored. Registering and removing build a
 * new list and swap the pointer, while a trigger holds on to the list it found and calls the
 * handlers whose owner still lives. Each trigger then has the engine run its pending starts before
 * returning.
 */
#include "client/app/event_manager.h"

#include <algorithm>
#include <ranges>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace event_detail {

template <class Message>
void Channel<Message>::Add(uint32_t id, Handler handler) {
    // A first registration makes a null entry here, filled before returning; the other methods
    // rely on that and dereference the lists unchecked.
    std::shared_ptr<const List>& current = _lists[id];
    auto next = std::make_shared<List>();
    if (current) {
        // Owners that died without unregistering are dropped here, so a list never fills with them.
        std::ranges::copy_if(*current, std::back_inserter(*next), [](const Handler& h) { return h.owner.IsAlive(); });
    }
    next->push_back(std::move(handler));
    current = std::move(next);
}

template <class Message>
void Channel<Message>::Remove(uint32_t id, const HandlerKey& key) {
    const auto found = _lists.find(id);
    if (found == _lists.end()) return;
    const List& list = *found->second;
    const auto last = std::ranges::find(list | std::views::reverse, key, &Handler::key);
    if (last == list.rend()) return;
    auto next = std::make_shared<List>(list);
    // The distance from a reverse iterator to rend is the element's index plus one: with three
    // handlers and the match at index 1 it is 2, so element 1 is erased.
    next->erase(next->begin() + (std::distance(last, list.rend()) - 1));
    found->second = std::move(next);
}

template <class Message>
void Channel<Message>::RemoveOwner(const Entity* owner) {
    for (auto& [id, list] : _lists) {
        // Compares addresses without touching the owner, so it also works while the owner is being
        // destroyed.
        const auto owned = [owner](const Handler& h) { return h.key.owner == owner; };
        if (std::ranges::none_of(*list, owned)) continue;
        auto next = std::make_shared<List>();
        std::ranges::remove_copy_if(*list, std::back_inserter(*next), owned);
        list = std::move(next);
    }
}

template <class Message>
void Channel<Message>::Trigger(uint32_t id, const Message& message) const {
    const auto found = _lists.find(id);
    if (found == _lists.end()) return;
    // Copies the pointer because a handler may register or remove during the loop, which replaces
    // the entry's list and can rehash the map; `found` is not used again.
    const std::shared_ptr<const List> list = found->second;
    for (const Handler& handler : *list) {
        // Tested just before each call, so an owner destroyed by an earlier handler of this
        // dispatch is skipped.
        if (!handler.owner.IsAlive()) continue;
        Guarded(handler.key.owner, [&] { handler.call(message); });
    }
}

template <class Message>
size_t Channel<Message>::CountFor(uint32_t id) const {
    const auto found = _lists.find(id);
    if (found == _lists.end()) return 0;
    return std::ranges::count_if(*found->second, [](const Handler& h) { return h.owner.IsAlive(); });
}

// The member bodies are visible only in this file, so a channel of another message type needs its
// own line here to link.
template class Channel<Shared<WebResponseState>>;
template class Channel<std::shared_ptr<void>>;

}  // namespace event_detail

EventManager::WebChannel& EventManager::Web() {
    static WebChannel channel;
    return channel;
}

EventManager::PacketChannel& EventManager::Battle() {
    static PacketChannel channel;
    return channel;
}

EventManager::PacketChannel& EventManager::Chat() {
    static PacketChannel channel;
    return channel;
}

void EventManager::StopListening(const Entity* owner) {
    Web().RemoveOwner(owner);
    BattleStopListening(owner);
    ChatStopListening(owner);
}

void EventManager::BattleStopListening(const Entity* owner) {
    Battle().RemoveOwner(owner);
}

void EventManager::ChatStopListening(const Entity* owner) {
    Chat().RemoveOwner(owner);
}

void EventManager::TriggerWebEvent(W2C id, const Shared<WebResponseState>& reply) {
    Web().Trigger(static_cast<uint32_t>(id), reply);
    // What a reply's listeners made starts before the next reply, as it would after a callback of the frame.
    Engine::RunPendingStarts();
}

void EventManager::TriggerBattleEvent(S2C id, const std::shared_ptr<void>& packet) {
    Battle().Trigger(static_cast<uint32_t>(id), packet);
    Engine::RunPendingStarts();
}

void EventManager::TriggerChatEvent(CH2C id, const std::shared_ptr<void>& packet) {
    Chat().Trigger(static_cast<uint32_t>(id), packet);
    Engine::RunPendingStarts();
}

size_t EventManager::ListenerCount(W2C id) {
    return Web().CountFor(static_cast<uint32_t>(id));
}

size_t EventManager::ListenerCount(S2C id) {
    return Battle().CountFor(static_cast<uint32_t>(id));
}

size_t EventManager::ListenerCount(CH2C id) {
    return Chat().CountFor(static_cast<uint32_t>(id));
}

}  // namespace corvane
