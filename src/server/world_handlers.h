// The world requests that the local server answers after the login, one handler each, grouped by topic in the
// world_*.cpp files. A handler refuses by throwing Refusal; whatever it changed is then thrown away with the copy.
#pragma once

#include <optional>

#include "client/tables/model/enums.h"
#include "client/webapi/model/records.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "server/favour.h"
#include "server/turn.h"
#include "server/world_error.h"

// clang-format off
#define ANSWERED_WORLD_REQUESTS(X) \
    /* the login chain and the loading screen (world_chain.cpp) */ \
    X(C2W_PC2S_LIST) X(C2W_CURRENCY_INFO) X(C2W_STAGECLEAR_LIST) X(C2W_SQUAD_LIST) X(C2W_FREESET_LIST) X(C2W_EXPLORATION_INGINFO) \
    X(C2W_INVEN_ITEMLIST) X(C2W_EQUIPMAKING_LIST) X(C2W_PCMAKING_LIST) \
    X(C2W_FRIEND_LIST) /* friends (world_friends.cpp) */ X(C2W_FRIEND_RECVLIST) X(C2W_PCRESTORE_SLOTLIST) X(C2W_TIMEQUEST_LIST) \
    X(C2W_ACHIEVEMENT_COMPLETE_LIST) X(C2W_ACHIEVEMENT_ING_LIST) X(C2W_RESEARCHQUEST_LIST) X(C2W_COLLECTION_LIST) \
    X(C2W_COLLECTION_REWARD_SQLIST) X(C2W_RESEARCH_LIST) X(C2W_SHOP_DATA) X(C2W_EXSHOP_DATA) X(C2W_MAIL_INFO) \
    X(C2W_EXSHOP_BUY_INFO) X(C2W_SHOP_BUY_INFO) X(C2W_ACCEPT_TERMS) X(C2W_TUTORIAL_UPDATE_SQIDX) \
    /* the lobby and the profile (world_lobby.cpp) */ \
    X(C2W_ATTENDANCE_CHECK) X(C2W_ATTENDANCE_LIST) X(C2W_CHANGE_NICKNAME) X(C2W_CHANGE_NICKNAME_USEITEM) \
    X(C2W_SET_MASTER_PC) X(C2W_SET_PROFILE_TEXT) X(C2W_SET_MASTER_SQUAD) X(C2W_PRESET_UPDATE) X(C2W_PRESET_CHANGE) \
    X(C2W_PRESET_INITIALIZE) X(C2W_PRESET_CANCEL) X(C2W_ACCOUNT_LINK) X(C2W_QUEST_UPDATE) X(C2W_RESEARCH_UPDATE) \
    /* the lodging (world_lodging.cpp) and its gifts (world_gifts.cpp) */ \
    X(C2W_GIVE_FAVORPOINT) X(C2W_GIFT) X(C2W_SET_SKIN) \
    /* core links (world_cores.cpp) */ \
    X(C2W_SET_CORESLOT) X(C2W_UNSET_CORESLOT) X(C2W_SET_COREBONUS) X(C2W_SET_CORESKIN) \
    /* the collection book (world_book.cpp) */ \
    X(C2W_COLLECTION_REWARD) \
    /* squads, repairs and explorations (world_squads.cpp, world_workbench.cpp) */ \
    X(C2W_SET_PC_TO_SQUAD) X(C2W_UNSET_PC_TO_SQUAD) X(C2W_SET_LEADER) X(C2W_PCRESTORE_ADD) \
    X(C2W_PCRESTORE_USEITEM) X(C2W_PCRESTORE_CHECKSUCCESS) X(C2W_EXPLORATION_ENTER) X(C2W_EXPLORATION_REWARD) \
    X(C2W_EXPLORATION_CANCEL) \
    /* the workbench's makings and their logs (world_making.cpp) */ \
    X(C2W_PCMAKING_CREATE) X(C2W_PCMAKING_ROBOT_CREATE) X(C2W_PCMAKING_RESULT) X(C2W_PCMAKING_USEITEM) \
    X(C2W_EQUIPMAKING_CREATE) X(C2W_EQUIPMAKING_RESULT) X(C2W_EQUIPMAKING_USEITEM) X(C2W_PCMAKING_LOG) \
    X(C2W_EQUIPMAKING_LOG) \
    /* locks, equipment and thrown consumables (world_items.cpp) */ \
    X(C2W_PCLOCK_CHANGE_STATE) X(C2W_ITEMLOCK_CHANGE_STATE) X(C2W_SET_EQUIPITEM) X(C2W_UNSET_EQUIPITEM) \
    X(C2W_REMOVE_CONSUMABLE_ITEM) \
    /* enchants and disassembly (world_enchant.cpp, world_disassembly.cpp) */ \
    X(C2W_ENCHANT) X(C2W_PC_ENCHANT) X(C2W_PCENCHANT_RESET) X(C2W_PC_MAXENCHANT) X(C2W_DISASSEMBLE_PC) \
    X(C2W_DISASSEMBLE_ITEM) \
    /* the research lab and promotion (world_research.cpp) */ \
    X(C2W_RESEARCH_BEGIN) X(C2W_RESEARCH_CANCEL) X(C2W_RESEARCH_USEITEM) X(C2W_PC_PROMOTION) \
    /* the account itself (world_account.cpp) */ \
    X(C2W_WITHDRAWAL_ACCOUNT) \
    /* the mailbox (world_mail.cpp); its count is in the chain above */ \
    X(C2W_MAIL_LIST) X(C2W_MAIL_REWARD) X(C2W_MAIL_REWARD_ALL) \
    /* the world map (world_stages.cpp) */ \
    X(C2W_SERVER_TIME) X(C2W_ETERNITY_STAGE_CLEAR_INFO) \
    /* crew stories (world_stories.cpp) */ \
    X(C2W_STORY_INGLIST) X(C2W_STORY_SUCCESSLIST) X(C2W_STORY_GET) X(C2W_STORY_READ) X(C2W_STORY_COMPLETE) \
    /* quest claims; the quest lists above are answered in world_quests.cpp too */ \
    X(C2W_QUEST_REWARD) X(C2W_QUEST_REWARD_ALL) \
    /* the cash shop (world_shop.cpp; its catalogue and purchase list are in the login chain above) */ \
    X(C2W_SHOP_CHECK_VER) X(C2W_SHOP_BUY_CASH) \
    /* the exchange shop (world_exchange.cpp; its lists of the login chain, 97 and 99, are answered there too) */ \
    X(C2W_EXSHOP_CHECK_VER) \
    X(C2W_EXSHOP_BUY) \
    /* coupons (world_coupons.cpp) */ \
    X(C2W_USE_COUPON) \
    /* friends and their requests (world_friends.cpp) */ \
    X(C2W_FRIEND_REQLIST) X(C2W_FRIEND_SEARCH) X(C2W_FRIEND_FINDLIST) X(C2W_FRIEND_INVITE) X(C2W_FRIEND_ACCEPT) \
    X(C2W_FRIEND_ACCEPT_ALL) X(C2W_FRIEND_DENY) X(C2W_FRIEND_DENY_ALL) X(C2W_FRIEND_REMOVE) X(C2W_FRIEND_REQ_REMOVE)
// clang-format on

namespace corvane {

// A character may take one favour touch a day; robots take none.
bool CanTakeFavourTouch(const Turn& turn, const PCInfo& pc);
bool IsRobot(const Turn& turn, const PCInfo& pc);
// The character's own default look (an empty key or the default row's), or a skin it owns.
bool MayWearSkin(const Turn& turn, const PCInfo& pc, std::string_view skinKey);
// A character linked as another's core stays in the roster, but may not join a squad or enter a repair.
bool IsLinkedCore(const Account& account, uint64_t pcId);
// The day's first log-in gives the lobby character the favour of its reaction row, up to the cap; robots take none.
// Says whether favour was added.
bool GiveLoginFavour(const Turn& turn);
// The share of the account's finished research of that kind, if it has one.
std::optional<float> FinishedResearchShare(const Turn& turn, RESEARCH_RESULT result);
// Whether the unit may be consumed as material or disassembled: not locked, repairing, in a squad (which covers
// exploring), the lobby's character, a core or holding one, a core unit, equipped, or a starter still in its squad.
bool MayBeConsumed(const Turn& turn, const PCInfo& pc);
// A unit's enchant points by its level, and every stat cap at least the starting one.
void GiveEnchantBudget(const GameTables& tables, PCInfo& pc);
// The eight maker slots of a kind, the first two open: an account stored before the workbench gets them here.
Records<MakerSlot>& Makers(Records<MakerSlot>& slots);
// The kinds of making that the workbench's logs keep apart in the account store.
inline constexpr uint8_t kUnitMakingLog = 0, kSpecialMakingLog = 1, kEquipMakingLog = 2;

#define DECLARE_WORLD_HANDLER(Request) ResultOf<Request> Answer(Turn& turn, const Request& request);
ANSWERED_WORLD_REQUESTS(DECLARE_WORLD_HANDLER)
#undef DECLARE_WORLD_HANDLER

}  // namespace corvane
