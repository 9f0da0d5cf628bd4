// The friend list: the stand-in friends, the same for every account and never changing; nobody borrows their squads,
// so none of them is locked.
#include "server/paging.h"
#include "server/stand_in_friends.h"
#include "server/world_handlers.h"

namespace corvane {

// One page holds them all: a later page, after the last friend's WID, is empty.
ResultOf<C2W_FRIEND_LIST> Answer(Turn& turn, const C2W_FRIEND_LIST& request) {
    const PageRequest page = PageOf(request, request.LastFriendWid);
    FriendListResult reply;
    reply.IsFirst = request.IsFirst;
    const Records<FriendInfo> friends = StandInFriends(turn);
    reply.FriendList = TakePage(friends, page, [](const Shared<FriendInfo>& entry) { return entry->WID; });
    return reply;
}

}  // namespace corvane
