// The store's registrations with the reply hub, in the order it makes them.
#include "client/app/event_manager.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/net/model/chat_packets.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"

namespace corvane {

// Each row gives a channel, a packet id, a handler name and a function that subscribes a store to
// that packet. The function takes the store as its argument and captures nothing, so one table
// serves whichever store calls ListenToReplies. The row macros turn the method name into text with
// #Method, which keeps the name in step with the method when it is renamed through the macro
// argument. They expand inside a member function, so they can also name handlers that are not
// public.
const std::vector<DataManager::Registration>& DataManager::Registrations() {
    using Store = DataManager;
    // Most handlers see only the replies that succeeded; the few marked true look at the error code themselves.
#define WORLD_AS(Wrapper, Method, seesFailures)                                                                \
    Registration {                                                                                             \
        ReplyChannel::World, static_cast<uint16_t>(Wrapper::kId), #Method, [](Store& store) {                  \
            EventManager::StartListening(&store, &Store::OnWorldReply<Wrapper, &Store::Method, seesFailures>); \
        }                                                                                                      \
    }
// The usual form for a world reply. WORLD(W2C_LOGIN, HandlePakcetLogin) becomes a row with the
// World channel, W2C_LOGIN::kId, the text "HandlePakcetLogin" and a listener on
// OnWorldReply<W2C_LOGIN, &DataManager::HandlePakcetLogin, false>. Choose WORLD_AS with true when
// a handler has work to do on failure as well: PacketHandlerAttendanceCheck must clear
// AttendanceType even then, and registered through this macro it would keep the types of the
// previous check.
#define WORLD(Wrapper, Method) WORLD_AS(Wrapper, Method, false)
// The hub gets the handler itself, with no OnWorldReply in between, so no error code is tested on
// the way and the handler checks whatever it needs, as HandlerPakcetQuestUPdateNtf does with its
// quest pointer. Packet supplies only the id column and Method only the name and the listener. The
// macro does not compare the two, so whoever adds a row has to make sure that the method takes the
// packet named beside it.
#define BATTLE(Packet, Method)                                                               \
    Registration {                                                                           \
        ReplyChannel::Battle, static_cast<uint16_t>(Packet::kId), #Method,                   \
            [](Store& store) { EventManager::BattleStartListening(&store, &Store::Method); } \
    }
// Same shape as BATTLE, but subscribed through ChatStartListening. The channel column and the
// subscribing call have to change together, since a row copied from the other macro would
// otherwise state one channel and listen on another. Here too the packet and the method are
// matched by hand.
#define CHAT(Packet, Method)                                                               \
    Registration {                                                                         \
        ReplyChannel::Chat, static_cast<uint16_t>(Packet::kId), #Method,                   \
            [](Store& store) { EventManager::ChatStartListening(&store, &Store::Method); } \
    }
// For a packet the store does not act on. The empty braces leave the listen function unset, and
// ListenToReplies passes over such a row, yet the table still records the channel, id and name.
// The name is given as a string literal because no method has to exist behind it. To start
// handling such a packet, add the method and turn the row into a BATTLE one, passing the bare
// method name without quotes.
#define BATTLE_UNUSED(Packet, Name)                                        \
    Registration {                                                         \
        ReplyChannel::Battle, static_cast<uint16_t>(Packet::kId), Name, {} \
    }
// The chat counterpart of BATTLE_UNUSED. The name is plain text here and nothing keeps it unique:
// the rows for CH2C_FRIEND_CREATE_ROOM_NTF and CH2C_FRIEND_CREATE_ROOM carry the same one. Code
// that looks for a particular row should therefore go by channel and id, not by name.
#define CHAT_UNUSED(Packet, Name)                                        \
    Registration {                                                       \
        ReplyChannel::Chat, static_cast<uint16_t>(Packet::kId), Name, {} \
    }

    // Built on the first call and shared by later ones; the language guarantees that a local
    // static is initialised once, even if several threads arrive together. Row order is the order
    // in which ListenToReplies subscribes, so moving a row changes the registration order as well.
    // World, chat and battle rows may be mixed freely, as the last two show, because each row
    // carries its own channel and its own way to subscribe.
    static const std::vector<Registration> table = {
        WORLD_AS(W2C_GET_SERVER_LIST, HandlePakcetServerList, true),
        WORLD(W2C_LOGIN, HandlePakcetLogin),
        WORLD(W2C_PCLIST, HandlePakcetPcList),
        WORLD(W2C_CURRENCY_INFO, HandlePakcetCurrencyInfo),
        WORLD(W2C_SQUAD_LIST, HandlePakcetSquadList),
        WORLD(W2C_STAGECLEAR_LIST, HandlePakcetStageClearList),
        WORLD(W2C_FREESET_LIST, HandlePakcetFreesetList),
        WORLD_AS(W2C_SET_PC_TO_SQUAD, HandlePakcetSetPcToSquad, true),
        WORLD(W2C_UNSET_PC_TO_SQUAD, HandlePakcetUnsetPcToSquad),
        WORLD(W2C_GET_BATTLE_SERVER, HandlePakcetBattleServer),
        WORLD(W2C_CHANGE_NICKNAME, HandlePakcetChangeNickName),
        WORLD(W2C_CHANGE_NICKNAME_USEITEM, HandlePakcetChangeNickNameUseItem),
        WORLD(W2C_EXPLORATION_INGINFO, HandlePakcetExplorationIngInfo),
        WORLD(W2C_EXPLORATION_ENTER, HandlePakcetExplorationEnter),
        WORLD(W2C_EXPLORATION_REWARD, HandlePakcetExplorationReward),
        WORLD(W2C_EXPLORATION_CANCEL, HandlePakcetExplorationCancel),
        WORLD(W2C_INVEN_ITEMLIST, HandlePakcetInvenItemList),
        WORLD(W2C_SET_EQUIPITEM, HandlePakcetSetEquipItem),
        WORLD(W2C_UNSET_EQUIPITEM, HandlePakcetUnSetEquipItem),
        WORLD(W2C_SET_CORESLOT, HandlePakcetSetCoreSlot),
        WORLD(W2C_UNSET_CORESLOT, HandlePakcetUnSetCoreSlot),
        WORLD(W2C_SET_COREBONUS, HandlePakcetSetCoreBonus),
        WORLD(W2C_SET_CORESKIN, HandlePakcetSetCoreSkin),
        WORLD(W2C_ENCHANT, HandlePakcetEnchant),
        WORLD(W2C_EQUIPMAKING_CREATE, HandlePakcetEquipMakingCreate),
        WORLD(W2C_EQUIPMAKING_LIST, HandlePakcetEquipMakingList),
        WORLD(W2C_EQUIPMAKING_RESULT, HandlePakcetEquipMakingResult),
        WORLD(W2C_EQUIPMAKING_USEITEM, HandlePakcetEquipMakingUseItem),
        WORLD(W2C_PCMAKING_CREATE, HandlePakcetPCMakingCreate),
        WORLD(W2C_PCMAKING_ROBOT_CREATE, HandlePakcetPCMakingRobotCreate),
        WORLD(W2C_PCMAKING_LIST, HandlePakcetPCMakingList),
        WORLD(W2C_PCMAKING_RESULT, HandlePakcetPCMakingResult),
        WORLD(W2C_PCMAKING_USEITEM, HandlePakcetPCMakingUseItem),
        WORLD(W2C_PCENCHANT, HandlePakcetUnitEnchant),
        WORLD(W2C_PCENCHANT_RESET, HandlePakcetUnitEnchantReset),
        WORLD(W2C_PC_MAXENCHANT, HandlePakcetUnitMaxStatEnchant),
        WORLD(W2C_PC_ENCHANT, HandlePakcetUnitStatEnchant),
        WORLD(W2C_PCRESTORE_SLOTLIST, HandlePakcetUnitRestoreSlotList),
        WORLD(W2C_PCRESTORE_OPENSLOT, HandlePakcetUnitRestoreOpenSlot),
        WORLD_AS(W2C_PCRESTORE_CHECKSUCCESS, HandlePakcetUnitRestoreCheckSuccess, true),
        WORLD(W2C_PCRESTORE_USEITEM, HandlePakcetUnitRestoreUseItem),
        WORLD(W2C_PCRESTORE_ADD, HandlePakcetUnitRestoreAdd),
        WORLD(W2C_DISASSEMBLE_PC, HandlePakcetDisassemblePC),
        WORLD(W2C_DISASSEMBLE_ITEM, HandlePakcetDisassembleItem),
        WORLD(W2C_STORY_SUCCESSLIST, HandlePacketStorySuccessList),
        WORLD(W2C_STORY_INGLIST, HandlePacketStoryIngList),
        WORLD(W2C_STORY_GET, HandlePacketStoryGet),
        WORLD_AS(W2C_STORY_COMPLETE, HandlePacketStoryComplete, true),
        WORLD_AS(W2C_STORY_READ, HandlePacketStoryRead, true),
        WORLD(W2C_SET_LEADER, HandlePacketSetLeader),
        WORLD(W2C_SET_PROFILE_TEXT, HandlePacketSetProFileText),
        WORLD(W2C_SET_MASTER_PC, PacketHandlerSetMasterPc),
        WORLD(W2C_SET_MASTER_SQUAD, PacketHandleSetMasterSquad),
        WORLD(W2C_FRIEND_LIST, PacketHandleFriendList),
        WORLD(W2C_FRIEND_RECVLIST, PacketHandleFriendRecvList),
        WORLD(W2C_FRIEND_REMOVE, PacketHandleFriendRemove),
        WORLD(W2C_FRIEND_ACCEPT, PacketHandleFriendAccept),
        WORLD(W2C_FRIEND_DENY, PacketHandleFriendDeny),
        WORLD(W2C_COLLECTION_LIST, HandlePakcetCollectionList),
        WORLD(W2C_COLLECTION_REWARD, HandlePakcetCollectionReward),
        WORLD(W2C_COLLECTION_REWARD_SQLIST, HandlePakcetCollectionRewardSqList),
        WORLD(W2C_TIMEQUEST_LIST, HandlePakcetTimeQuestList),
        WORLD(W2C_RESEARCHQUEST_LIST, HandlePakcetResearchQuestList),
        WORLD(W2C_ACHIEVEMENT_COMPLETE_LIST, HandlePakcetAchievementCompleteList),
        WORLD(W2C_ACHIEVEMENT_ING_LIST, HandlePakcetAchievementIngList),
        // The event quest list stores nothing; the quest screen reads that reply itself.
        Registration{
            ReplyChannel::World, static_cast<uint16_t>(W2C_EVENTQUEST_LIST::kId), "HandlePakcetEventQuestList", {}},
        WORLD(W2C_QUEST_REWARD, HandlePakcetQuestReward),
        WORLD(W2C_QUEST_REWARD_ALL, HandlePakcetQuestRewardAll),
        WORLD(W2C_QUEST_UPDATE, HandlePakcetQuestUpdate),
        WORLD(W2C_SERVER_TIME, HandlePakcetServerTime),
        WORLD(W2C_GIVE_FAVORPOINT, HandlePakcetGiveFavorpoint),
        WORLD(W2C_RESEARCH_BEGIN, HandlePakcetResearchBegin),
        WORLD(W2C_RESEARCH_LIST, HandlePakcetResearchList),
        WORLD(W2C_RESEARCH_CANCEL, HandlePakcetResearchCancel),
        WORLD(W2C_RESEARCH_UPDATE, HandlePakcetResearchUpdate),
        WORLD(W2C_RESEARCH_USEITEM, HandlePakcetResearchUseItem),
        WORLD(W2C_PC_PROMOTION, HandlePakcetPcPromotion),
        WORLD(W2C_GIFT, HandlePakcetGift),
        WORLD(W2C_SET_SKIN, HandlePakcetSetSkin),
        WORLD(W2C_MAIL_LIST, HandlePakcetMailList),
        WORLD(W2C_MAIL_REWARD, HandlePakcetMailReward),
        WORLD(W2C_MAIL_REWARD_ALL, HandlePakcetMailRewardAll),
        WORLD_AS(W2C_ATTENDANCE_CHECK, PacketHandlerAttendanceCheck, true),
        WORLD(W2C_SHOP_DATA, PacketHandlerShopData),
        WORLD(W2C_SHOP_CHECK_VER, PacketHandlerShopCheckVer),
        WORLD(W2C_SHOP_BUY_CASH, PacketHandlerShopBuyCash),
        WORLD(W2C_SHOP_BUY_INFO, HandlePakcetShopBuyInfo),
        WORLD(W2C_USE_COUPON, HandlePakcetUsecoupon),
        WORLD(W2C_PCLOCK_CHANGE_STATE, HandlePakcetPcLockChangeState),
        WORLD(W2C_ITEMLOCK_CHANGE_STATE, HandlePakcetItemLockChangeState),
        WORLD(W2C_REMOVE_CONSUMABLE_ITEM, HandlePakcetRemoveConsumableItem),
        WORLD(W2C_MAIL_INFO, HandlePakcetMailInfo),
        WORLD(W2C_PCMAKING_LOG, HandlePakcetPcMakingLog),
        WORLD(W2C_EQUIPMAKING_LOG, HandlePakcetEquipMakingLog),
        WORLD(W2C_EXSHOP_DATA, HandlePakcetExShopData),
        WORLD(W2C_EXSHOP_BUY_INFO, HandlePakcetExShopBuyInfo),
        WORLD(W2C_EXSHOP_CHECK_VER, HandlePakcetExShopCheckVer),
        WORLD(W2C_EXSHOP_BUY, HandlePakcetExShopBuy),
        WORLD(W2C_PRESET_UPDATE, HandlePakcetPresetUpdate),
        WORLD(W2C_PRESET_CHANGE, HandlePakcetPresetChange),
        WORLD(W2C_PRESET_INITIALIZE, HandlePakcetPresetInitialize),
        WORLD(W2C_PRESET_CANCEL, HandlePakcetPresetCancel),
        CHAT_UNUSED(CH2C_FRIEND_CREATE_ROOM_NTF, "HandlePakcetFriendCreateRoomNtf"),
        CHAT_UNUSED(CH2C_FRIEND_CREATE_ROOM, "HandlePakcetFriendCreateRoomNtf"),
        CHAT(CH2C_FRIEND_ROOM_ENTER_NTF, HandlePakcetFriendRoomEnterNtf),
        CHAT(CH2C_FRIEND_ROOM_LEAVE_NTF, HandlePakcetFriendRoomLeaveNtf),
        CHAT(CH2C_FRIEND_ROOM_LEAVE, HandlePakcetFriendRoomLeave),
        CHAT(CH2C_SYSTEM_NOTICE, HandlePakcetSystemNotice),
        CHAT(CH2C_INSTANT_NOTICE, HandlePakcetInstantNotice),
        BATTLE_UNUSED(S2C_PACKET_VERSION_SUCCESS, "HandlePakcetVersionSuccess"),
        BATTLE_UNUSED(S2C_PACKET_VERSION_FAIL, "HandlePakcetVersionFail"),
        BATTLE_UNUSED(S2C_BATTLE_LOGIN_SUCCESS, "HandlePakcetLoginSuccess"),
        BATTLE_UNUSED(S2C_BATTLE_LOGIN_FAIL, "HandlePakcetLoginFail"),
        BATTLE_UNUSED(S2C_ENTER_STAGE_FAIL, "HandlePakcetStageFail"),
        BATTLE_UNUSED(S2C_LOAD_STAGE_RESOURCE, "HandlePakcetStageResource"),
        BATTLE_UNUSED(S2C_SKILL_SELECT_FAIL, "HandlerPacketSkillSelectFail"),
        BATTLE(S2C_PC_LEVEL, HanderPacketPcLevelNotiy),
        BATTLE(S2C_PCINFO, HandlerPacketPcInfo),
        BATTLE(S2C_CHANGE_WAVE_BEGIN, HandlerPacketChangeWaveBegin),
        BATTLE(S2C_CREATEPC_SUCCESS, HandlerPacketCreatePcSuccess),
        BATTLE(S2C_STAGECLEAR_UPDATE, HandlerPacketStageClearUpdate),
        BATTLE_UNUSED(S2C_GM_MESSAGE, "HandlerPacketGmMessage"),
        BATTLE(S2C_SKILL_LEVELUP, HandlerPakcetSkillLevelUP),
        BATTLE(S2C_HP, HandlerPacketHP),
        BATTLE(S2C_FAST_PCRESTORE, HandlerPakcetFastPcRestore),
        BATTLE(S2C_QUEST_UPDATE_NTF, HandlerPakcetQuestUPdateNtf),
        BATTLE(S2C_BATTLE_LOGOUT, HandlerPacketBattleLogOut),
        BATTLE(S2C_ITEM_UPDATE, HandlerPacketItemUpdate),
        BATTLE(S2C_ACCOUNT_EXP, HandlerPakcetAccountExp),
        BATTLE(S2C_RECONNECT, HandlerPakcetReconnect),
        BATTLE_UNUSED(S2C_SYNC_ACTORINFO_NTF, "HandlerPakcetActorInfoNtf"),
        BATTLE(S2C_SYNC_END_NTF, HandlerPakcetSyncEndNtf),
        WORLD(W2C_ETERNITY_STAGE_CLEAR_INFO, HandlerPakcetEternityStageClearInfo),
        BATTLE(S2C_ETERNITY_STAGE_CLEAR_INFO, HandlerPakcetEternityStageClearInfoBattle),
    };
#undef WORLD_AS
#undef WORLD
#undef BATTLE
#undef CHAT
#undef BATTLE_UNUSED
#undef CHAT_UNUSED
    // Returning a reference is sound because the table is static and outlives the call. It is
    // const, and no row refers to a particular store, so destroying a store leaves the table valid
    // for the next one.
    return table;
}

// Subscribes this store to each row that has a listener. Nothing here remembers an earlier call,
// so a second one would go through the whole table again. The listeners are given the store's
// plain address and do not share ownership, which is why the destructor has to end the
// subscriptions.
void DataManager::ListenToReplies() {
    for (const Registration& row : Registrations()) {
        // Rows made by the unused macros, and the event quest list written out by hand, have an
        // empty listen function. Calling one without this test would fail at run time.
        if (row.listen) row.listen(*this);
    }
}

// Undoes what ListenToReplies set up. When the last shared owner lets go, weak pointers to the
// store have already expired by the time this body runs, so a PresetBackground callback called
// from here on returns nullopt instead of reaching a store that is being torn down.
DataManager::~DataManager() {
    // Done in the destructor body because the members are still alive here and are destroyed only
    // after it ends. The hub was given a bare pointer, and a reply delivered once the members are
    // gone would be written into freed memory. A new kind of subscription that is tied to this
    // object should be ended here too, before anything it uses is released.
    EventManager::StopListening(this);
    // The rules let go of a store that goes while bound, so that what asks them later is told that none is bound
    // rather than reading the freed account. The calculator is left to the owner: a store held until the program
    // ends goes after the calculator itself.
    Common::ForgetStore(*this);
}

}  // namespace corvane
