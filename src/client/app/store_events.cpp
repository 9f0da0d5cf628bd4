/*
 * Translates one data store event into its message on the client event bus. The event's type picks
 * the message, and just the event fields that message carries are read. A type with a case ends at
 * its broadcast, while one without falls through to a warning.
 */
#include "client/app/store_events.h"

#include "client/app/event_messages.h"
#include "platform/base/log.h"

namespace corvane {

namespace Msg = CVEventSystem::Msg;
using CVEventSystem::Handler;

void BroadcastStoreEvent(const StoreEvent& event) {
    switch (event.type) {
        case StoreEventType::SceneChange:
            return Handler::Broadcast(
                Msg::SceneChange{.sceneName = event.sceneName, .isHistory = event.isHistory, .isAsync = event.isAsync});
        case StoreEventType::CharacterGiftExp:
            // The shared amount becomes unsigned here, as it does for skill experience and favour;
            // the account level and the reward count take it as signed.
            return Handler::Broadcast(
                Msg::CharacterGiftExp{.PcInfo = event.pc, .ChangeExp = static_cast<uint32_t>(event.amount)});
        case StoreEventType::CharacterGiftSkillExp:
            return Handler::Broadcast(
                Msg::CharacterGiftSkillExp{.PcInfo = event.pc, .ChangeExp = static_cast<uint32_t>(event.amount)});
        case StoreEventType::CharacterGiftFavor:
            return Handler::Broadcast(
                Msg::CharacterGiftFavor{.PcInfo = event.pc, .FavorPoint = static_cast<uint32_t>(event.amount)});
        case StoreEventType::ResourceRefresh: return Handler::Broadcast(Msg::ResourceRefresh{});
        case StoreEventType::AccountLevelUp:
            return Handler::Broadcast(Msg::AccountLevelUp{.AccountLevel = static_cast<int32_t>(event.amount)});
        case StoreEventType::BattleCutin:
            return Handler::Broadcast(Msg::BattleCutin{.tBattleCutIn = event.cutIn, .tCurrentSkin = event.currentSkin});
        case StoreEventType::NotiReddot: return Handler::Broadcast(Msg::NotiReddot{});
        case StoreEventType::RewardItemInfo:
            return Handler::Broadcast(
                Msg::RewardItemInfo{.item = event.item, .Amount = static_cast<int32_t>(event.amount)});
    }
    // Reached only by a type that has no case above; the event is dropped with this warning and
    // nothing is broadcast.
    LogWarning("Store event {} has no bus message", static_cast<int>(event.type));
}

}  // namespace corvane
