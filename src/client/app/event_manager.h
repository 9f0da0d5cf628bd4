// The hub through which every server reply reaches the components waiting for it, on three channels: world-server
// replies (by W2C id), battle-server packets (by S2C id) and chat-server packets (by CH2C id). Main thread only.
//
//     EventManager::StartListening(this, &DataManager::OnLogin);            // void OnLogin(W2C_LOGIN& reply)
//     EventManager::BattleStartListening(this, &BattleManager::OnHp);       // void OnHp(const Shared<S2C_HP>& packet)
//     EventManager::StopListening(this);                                    // in OnDestroy: every channel
//
// The id follows from the handler's parameter: a reply wrapper, or a battle or chat server record, taken by reference
// or as a Shared (for a listener that keeps the record). Every listener of one reply sees the same record.
//
// A handler is the pair of its owner and its method; the same pair may be registered twice and is then called twice.
// The handlers of one id run in the order of registration. A dispatch works on the list as it stood when it began:
// a handler added meanwhile first hears the next reply, and one removed meanwhile still hears this one, unless its
// owner has been destroyed. A handler that throws is logged and the others still run.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "client/net/model/packet_ids.h"
#include "client/net/web_response_state.h"
#include "client/webapi/model/packet_ids.h"
#include "platform/base/shared.h"
#include "platform/engine/core/ref.h"

namespace corvane {

namespace event_detail {

template <class Param>
struct Payload {
    using Type = std::remove_cvref_t<Param>;
    static constexpr bool kShared = false;
};
template <class Param>
requires requires {
    typename std::remove_cvref_t<Param>::element_type;
}
struct Payload<Param> {
    using Type = typename std::remove_cvref_t<Param>::element_type;
    static constexpr bool kShared = true;
};

template <class Param>
using PayloadOf = typename Payload<Param>::Type;

template <class Param>
concept WebReply = std::derived_from<PayloadOf<Param>, WebResponseState>;
template <class Param>
concept BattlePacket = std::same_as<std::remove_cv_t<decltype(PayloadOf<Param>::kId)>, S2C>;
template <class Param>
concept ChatPacket = std::same_as<std::remove_cv_t<decltype(PayloadOf<Param>::kId)>, CH2C>;

// The identity of a handler: who owns it and which method it calls.
struct HandlerKey {
    const Entity* owner = nullptr;
    std::type_index methodType = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    bool operator==(const HandlerKey&) const = default;
};

template <class Method>
HandlerKey MakeKey(const Entity* owner, Method method) {
    static_assert(sizeof method <= sizeof(HandlerKey::method), "a method pointer is larger than expected");
    HandlerKey key{owner, typeid(Method), {}};
    std::memcpy(key.method.data(), &method, sizeof method);
    return key;
}

// One channel: handler lists by id. A list is never changed in place, so a dispatch can keep the one it began with.
template <class Message>
class Channel {
public:
    struct Handler {
        HandlerKey key;
        LifeHandle owner;
        std::function<void(const Message&)> call;
    };
    using List = std::vector<Handler>;

    void Add(uint32_t id, Handler handler);
    // The last registration of that pair, if any.
    void Remove(uint32_t id, const HandlerKey& key);
    void RemoveOwner(const Entity* owner);
    void Trigger(uint32_t id, const Message& message) const;
    size_t CountFor(uint32_t id) const;

private:
    std::unordered_map<uint32_t, std::shared_ptr<const List>> _lists;
};

}  // namespace event_detail

class EventManager {
public:
    template <class Owner, class Class, class Param>
    requires std::derived_from<Owner, Class> && std::derived_from<Owner, Entity> && event_detail::WebReply<Param>
    static void StartListening(Owner* owner, void (Class::*method)(Param)) {
        using Reply = event_detail::PayloadOf<Param>;
        Web().Add(Id<Param>(), {event_detail::MakeKey(owner, method), owner->GetLife(),
                                [owner, method](const Shared<WebResponseState>& reply) {
                                    auto typed = std::dynamic_pointer_cast<Reply>(reply);
                                    Require(typed, "a reply reached the handler of another");
                                    Call<Param>(owner, method, Shared<Reply>(std::move(typed)));
                                }});
    }

    template <class Owner, class Class, class Param>
    requires std::derived_from<Owner, Class> && std::derived_from<Owner, Entity> && event_detail::BattlePacket<Param>
    static void BattleStartListening(Owner* owner, void (Class::*method)(Param)) {
        Battle().Add(Id<Param>(),
                     {event_detail::MakeKey(owner, method), owner->GetLife(), Untyped<Param>(owner, method)});
    }

    template <class Owner, class Class, class Param>
    requires std::derived_from<Owner, Class> && std::derived_from<Owner, Entity> && event_detail::ChatPacket<Param>
    static void ChatStartListening(Owner* owner, void (Class::*method)(Param)) {
        Chat().Add(Id<Param>(),
                   {event_detail::MakeKey(owner, method), owner->GetLife(), Untyped<Param>(owner, method)});
    }

    // Each removes the last registration of that owner and method, if there is one.
    template <class Owner, class Class, class Param>
    requires event_detail::WebReply<Param>
    static void StopListening(Owner* owner, void (Class::*method)(Param)) {
        Web().Remove(Id<Param>(), event_detail::MakeKey(owner, method));
    }
    template <class Owner, class Class, class Param>
    requires event_detail::BattlePacket<Param>
    static void BattleStopListening(Owner* owner, void (Class::*method)(Param)) {
        Battle().Remove(Id<Param>(), event_detail::MakeKey(owner, method));
    }
    template <class Owner, class Class, class Param>
    requires event_detail::ChatPacket<Param>
    static void ChatStopListening(Owner* owner, void (Class::*method)(Param)) {
        Chat().Remove(Id<Param>(), event_detail::MakeKey(owner, method));
    }

    // Every registration of the owner on all three channels, or on one. Removing what is not there changes nothing.
    static void StopListening(const Entity* owner);
    static void BattleStopListening(const Entity* owner);
    static void ChatStopListening(const Entity* owner);

    // Deliver one reply to its listeners. The record must be the one that the id names.
    static void TriggerWebEvent(W2C id, const Shared<WebResponseState>& reply);
    static void TriggerBattleEvent(S2C id, const std::shared_ptr<void>& packet);
    static void TriggerChatEvent(CH2C id, const std::shared_ptr<void>& packet);
    template <class Packet>
    static void TriggerBattleEvent(const Shared<Packet>& packet) {
        TriggerBattleEvent(Packet::kId, packet);
    }
    template <class Packet>
    static void TriggerChatEvent(const Shared<Packet>& packet) {
        TriggerChatEvent(Packet::kId, packet);
    }

    // Registrations for that id, for tests and diagnostics.
    static size_t ListenerCount(W2C id);
    static size_t ListenerCount(S2C id);
    static size_t ListenerCount(CH2C id);

private:
    using WebChannel = event_detail::Channel<Shared<WebResponseState>>;
    using PacketChannel = event_detail::Channel<std::shared_ptr<void>>;

    static WebChannel& Web();
    static PacketChannel& Battle();
    static PacketChannel& Chat();

    template <class Param>
    static uint32_t Id() {
        return static_cast<uint32_t>(event_detail::PayloadOf<Param>::kId);
    }

    template <class Param, class Owner, class Method, class Record>
    static void Call(Owner* owner, Method method, const Shared<Record>& record) {
        if constexpr (event_detail::Payload<Param>::kShared) {
            (owner->*method)(record);
        } else {
            (owner->*method)(*record);
        }
    }

    template <class Param, class Owner, class Method>
    static std::function<void(const std::shared_ptr<void>&)> Untyped(Owner* owner, Method method) {
        using Packet = event_detail::PayloadOf<Param>;
        return [owner, method](const std::shared_ptr<void>& packet) {
            Call<Param>(owner, method, Shared<Packet>(std::static_pointer_cast<Packet>(packet)));
        };
    }
};

}  // namespace corvane
