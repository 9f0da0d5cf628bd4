// Friends: lists, search, recommendations and the requests that join or part two pilots. A request that touches two
// accounts changes the links of both in the one transaction of the request, or neither when it is refused.
#include <algorithm>

#include "client/tables/model/const.h"
#include "server/friendships.h"
#include "server/paging.h"
#include "server/stand_in_friends.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

using Link = AccountStore::Link;

constexpr size_t kRecommendations = 10;

uint64_t Me(const Turn& turn) {
    return turn.account.User->WID;
}

Records<FriendInfo> InfosOf(const Turn& turn, const std::vector<uint64_t>& wids) {
    Records<FriendInfo> infos;
    for (const uint64_t wid : wids) {
        if (Shared<FriendInfo> info = FriendInfoOf(turn, wid)) infos.push_back(std::move(info));
    }
    return infos;
}

bool HasRoom(const Turn& turn, uint64_t wid) {
    return FriendWids(turn.store, wid).size() < static_cast<size_t>(Const::FRIEND_MAX);
}

// The other pilot of a request: an account that still signs in, or a stand-in; never the player.
Shared<FriendInfo> Other(const Turn& turn, uint64_t wid) {
    Demand(wid != Me(turn), WorldError::NotAllowed, "the player named himself");
    Shared<FriendInfo> info = FriendInfoOf(turn, wid);
    Demand(info != nullptr, WorldError::NotFound, "no such pilot");
    return info;
}

void Befriend(const Turn& turn, uint64_t other) {
    turn.store.DropLink(Me(turn), other);
    turn.store.DropLink(other, Me(turn));
    turn.store.AddLink(Me(turn), other, Link::Friends, turn.Seconds());
    turn.store.AddLink(other, Me(turn), Link::Friends, turn.Seconds());
}

}  // namespace

// One page holds them all: a later page, after the last friend's WID, holds those after it.
ResultOf<C2W_FRIEND_LIST> Answer(Turn& turn, const C2W_FRIEND_LIST& request) {
    const PageRequest page = PageOf(request, request.LastFriendWid);
    FriendListResult reply;
    reply.IsFirst = request.IsFirst;
    const Records<FriendInfo> friends = InfosOf(turn, FriendWids(turn.store, Me(turn)));
    reply.FriendList = TakePage(friends, page, [](const Shared<FriendInfo>& entry) { return entry->WID; });
    return reply;
}

ResultOf<C2W_FRIEND_RECVLIST> Answer(Turn& turn, const C2W_FRIEND_RECVLIST& request) {
    PageOf(request, request.LastFriendWid);
    FriendRecvListResult reply;
    reply.FriendRecvList = InfosOf(turn, turn.store.AskedBy(Me(turn)));
    reply.FriendRecvList.resize(std::min(reply.FriendRecvList.size(), static_cast<size_t>(request.Offset)));
    return reply;
}

ResultOf<C2W_FRIEND_REQLIST> Answer(Turn& turn, const C2W_FRIEND_REQLIST& request) {
    PageOf(request, request.LastFriendWid);
    FriendReqListResult reply;
    reply.FriendReqList = InfosOf(turn, turn.store.Linked(Me(turn), Link::Asked));
    reply.FriendReqList.resize(std::min(reply.FriendReqList.size(), static_cast<size_t>(request.Offset)));
    return reply;
}

// By WID or by the exact name, ASCII case ignored; the player never finds himself, nor a pilot who left.
ResultOf<C2W_FRIEND_SEARCH> Answer(Turn& turn, const C2W_FRIEND_SEARCH& request) {
    Demand(request.SearchType <= 1, WorldError::Malformed, "no such search");
    FriendSearchResult reply;
    reply.Info = nullptr;
    const std::optional<uint64_t> found = request.SearchType == 0 ? std::optional<uint64_t>(request.TargetWid)
                                                                  : turn.store.FindByName(request.TargetNickName);
    if (found && *found != Me(turn) && !IsStandIn(*found)) reply.Info = FriendInfoOf(turn, *found);
    return reply;
}

// The named pilots nearest the player's level that are neither friends nor asked, then the stand-ins he let go.
ResultOf<C2W_FRIEND_FINDLIST> Answer(Turn& turn, const C2W_FRIEND_FINDLIST& request) {
    FriendFindListResult reply;
    reply.FindFriendList = InfosOf(turn, turn.store.Strangers(Me(turn), request.AccountLevel, kRecommendations));
    for (const uint64_t standIn : turn.store.Linked(Me(turn), Link::DroppedStandIn)) {
        if (Shared<FriendInfo> info = FriendInfoOf(turn, standIn)) reply.FindFriendList.push_back(std::move(info));
    }
    return reply;
}

// A stand-in takes an invitation at once; another pilot finds it among his received requests.
ResultOf<C2W_FRIEND_INVITE> Answer(Turn& turn, const C2W_FRIEND_INVITE& request) {
    const uint64_t other = request.TargetWID;
    FriendInviteResult reply;
    reply.InviteInfo = Other(turn, other);
    Demand(!AreFriends(turn.store, Me(turn), other), WorldError::NotAllowed, "already friends");
    Demand(HasRoom(turn, Me(turn)), WorldError::NotAllowed, "the player's friend list is full");
    if (IsStandIn(other)) {
        turn.store.DropLink(Me(turn), other);
        return reply;
    }
    Demand(!turn.store.HasLink(Me(turn), other, Link::Asked) && !turn.store.HasLink(other, Me(turn), Link::Asked),
           WorldError::NotAllowed, "a request is pending");
    Demand(HasRoom(turn, other), WorldError::NotAllowed, "the other friend list is full");
    turn.store.AddLink(Me(turn), other, Link::Asked, turn.Seconds());
    return reply;
}

ResultOf<C2W_FRIEND_ACCEPT> Answer(Turn& turn, const C2W_FRIEND_ACCEPT& request) {
    const uint64_t other = request.TargetWID;
    FriendAcceptResult reply;
    reply.AcceptFriendInfo = Other(turn, other);
    Demand(turn.store.HasLink(other, Me(turn), Link::Asked), WorldError::NotFound, "no such request");
    Demand(HasRoom(turn, Me(turn)) && HasRoom(turn, other), WorldError::NotAllowed, "a friend list is full");
    Befriend(turn, other);
    return reply;
}

// Takes the requests in the order they came while both sides have room; the rest stay.
ResultOf<C2W_FRIEND_ACCEPT_ALL> Answer(Turn& turn, const C2W_FRIEND_ACCEPT_ALL&) {
    FriendAcceptAllResult reply;
    for (const uint64_t other : turn.store.AskedBy(Me(turn))) {
        if (!HasRoom(turn, Me(turn))) break;
        if (!HasRoom(turn, other)) continue;
        Befriend(turn, other);
        reply.FriendWidList.push_back(other);
    }
    return reply;
}

ResultOf<C2W_FRIEND_DENY> Answer(Turn& turn, const C2W_FRIEND_DENY& request) {
    Demand(turn.store.HasLink(request.TargetWID, Me(turn), Link::Asked), WorldError::NotFound, "no such request");
    turn.store.DropLink(request.TargetWID, Me(turn));
    FriendDenyResult reply;
    reply.RemoveFriendWID = request.TargetWID;
    return reply;
}

ResultOf<C2W_FRIEND_DENY_ALL> Answer(Turn& turn, const C2W_FRIEND_DENY_ALL&) {
    for (const uint64_t other : turn.store.AskedBy(Me(turn))) turn.store.DropLink(other, Me(turn));
    return DefaultResult{};
}

// Parts both ways; a stand-in let go comes back among the recommendations.
ResultOf<C2W_FRIEND_REMOVE> Answer(Turn& turn, const C2W_FRIEND_REMOVE& request) {
    const uint64_t other = request.TargetWID;
    Demand(AreFriends(turn.store, Me(turn), other), WorldError::NotFound, "not a friend");
    if (IsStandIn(other)) {
        turn.store.AddLink(Me(turn), other, Link::DroppedStandIn, turn.Seconds());
    } else {
        turn.store.DropLink(Me(turn), other);
        turn.store.DropLink(other, Me(turn));
    }
    FriendRemoveResult reply;
    reply.RemoveFriendWID = other;
    return reply;
}

ResultOf<C2W_FRIEND_REQ_REMOVE> Answer(Turn& turn, const C2W_FRIEND_REQ_REMOVE& request) {
    Demand(turn.store.HasLink(Me(turn), request.TargetWID, Link::Asked), WorldError::NotFound, "no such request");
    turn.store.DropLink(Me(turn), request.TargetWID);
    FriendReqRemoveResult reply;
    reply.ReqRemoveFriendWID = request.TargetWID;
    return reply;
}

}  // namespace corvane
