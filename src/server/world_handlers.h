// The world requests that the local server answers after the login, one handler each, grouped by topic in the
// world_*.cpp files. A handler refuses by throwing Refusal; whatever it changed is then thrown away with the copy.
#pragma once

#include "client/webapi/model/records.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "server/turn.h"
#include "server/world_error.h"

// clang-format off
#define ANSWERED_WORLD_REQUESTS(X) \
    /* the login chain and the loading screen (world_chain.cpp) */ \
    X(C2W_PC2S_LIST) X(C2W_CURRENCY_INFO) X(C2W_STAGECLEAR_LIST) X(C2W_SQUAD_LIST) X(C2W_FREESET_LIST) X(C2W_EXPLORATION_INGINFO) \
    X(C2W_INVEN_ITEMLIST) X(C2W_EQUIPMAKING_LIST) X(C2W_PCMAKING_LIST) \
    X(C2W_FRIEND_LIST) /* the stand-in friends (world_friends.cpp) */ X(C2W_FRIEND_RECVLIST) X(C2W_PCRESTORE_SLOTLIST) X(C2W_TIMEQUEST_LIST) \
    X(C2W_ACHIEVEMENT_COMPLETE_LIST) X(C2W_ACHIEVEMENT_ING_LIST) X(C2W_RESEARCHQUEST_LIST) X(C2W_COLLECTION_LIST) \
    X(C2W_COLLECTION_REWARD_SQLIST) X(C2W_RESEARCH_LIST) X(C2W_SHOP_DATA) X(C2W_EXSHOP_DATA) X(C2W_MAIL_INFO) \
    X(C2W_EXSHOP_BUY_INFO) X(C2W_SHOP_BUY_INFO) X(C2W_ACCEPT_TERMS) X(C2W_TUTORIAL_UPDATE_SQIDX) \
    /* the lobby and the profile (world_lobby.cpp) */ \
    X(C2W_ATTENDANCE_CHECK) X(C2W_ATTENDANCE_LIST) X(C2W_CHANGE_NICKNAME) X(C2W_CHANGE_NICKNAME_USEITEM) \
    X(C2W_SET_MASTER_PC) X(C2W_SET_PROFILE_TEXT) X(C2W_SET_MASTER_SQUAD) X(C2W_PRESET_UPDATE) X(C2W_PRESET_CHANGE) \
    X(C2W_PRESET_INITIALIZE) X(C2W_PRESET_CANCEL) X(C2W_ACCOUNT_LINK) X(C2W_QUEST_UPDATE) X(C2W_RESEARCH_UPDATE) \
    /* the lodging (world_lodging.cpp) */ \
    X(C2W_GIVE_FAVORPOINT) X(C2W_GIFT) X(C2W_SET_SKIN) \
    /* squads, repairs and explorations (world_squads.cpp, world_workbench.cpp) */ \
    X(C2W_SET_PC_TO_SQUAD) X(C2W_UNSET_PC_TO_SQUAD) X(C2W_SET_LEADER) X(C2W_PCRESTORE_ADD) \
    X(C2W_PCRESTORE_USEITEM) X(C2W_PCRESTORE_CHECKSUCCESS) X(C2W_EXPLORATION_ENTER) X(C2W_EXPLORATION_REWARD) \
    X(C2W_EXPLORATION_CANCEL) \
    /* the account itself (world_account.cpp) */ \
    X(C2W_WITHDRAWAL_ACCOUNT) \
    /* the world map (world_stages.cpp) */ \
    X(C2W_SERVER_TIME) X(C2W_ETERNITY_STAGE_CLEAR_INFO) \
    /* crew stories (world_stories.cpp) */ \
    X(C2W_STORY_INGLIST) X(C2W_STORY_SUCCESSLIST) X(C2W_STORY_GET) X(C2W_STORY_READ) X(C2W_STORY_COMPLETE)
// clang-format on

namespace corvane {

// A character may take one favour touch a day; robots take none.
bool CanTakeFavourTouch(const Turn& turn, const PCInfo& pc);
bool IsRobot(const Turn& turn, const PCInfo& pc);
// The captains who lend the player a support squad, as his friend list shows them.

#define DECLARE_WORLD_HANDLER(Request) ResultOf<Request> Answer(Turn& turn, const Request& request);
ANSWERED_WORLD_REQUESTS(DECLARE_WORLD_HANDLER)
#undef DECLARE_WORLD_HANDLER

}  // namespace corvane
