// Friends, chat rooms, the notice ticker's list, and mail.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/net/model/chat_packets.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

// Keeps the account's friends, chat rooms, notices and mail in step with server replies and chat
// packets, and answers which lobby dots are lit. Null records are dropped as they enter the friend
// and mail lists, which is why later searches dereference entries without checking. Friend and
// mail counts are compared with the values stored by the host, and a difference raises a dot
// before the new counts are saved. Notices wait in one list that is consumed from the front. The
// IsAlram functions at the end combine stored dots with conditions worked out on the spot.
constexpr uint8_t kShutdownNotice = 1;

}  // namespace

// Friends and chat rooms

void DataManager::PacketHandleFriendList(const W2C_FRIEND_LIST& reply) {
    const Records<FriendInfo>& page = reply.result->FriendList;
    for (const Shared<FriendInfo>& incoming : page) {
        if (!incoming) continue;
        const bool held = std::any_of(_friendList.begin(), _friendList.end(),
                                      [&](const auto& known) { return known->WID == incoming->WID; });
        if (!held) _friendList.push_back(incoming);
    }
    // The senders ask for every friend at once, so each reply is judged.
    const auto count = static_cast<int32_t>(_friendList.size());
    // Compares the number only, in both directions. With 5 stored, a list of 6 or of 4 lights the
    // dot and becomes the new stored count, so the same change is not announced twice.
    if (_host.FriendCount() == count) return;
    SetAlram(REDDOT::FRIEND_CHANGED, true);
    _host.FriendCount() = count;
    _host.SaveReddot();
}

void DataManager::PacketHandleFriendRecvList(const W2C_FRIEND_RECVLIST& reply) {
    // Unlike the friend list, requests are replaced as a whole, so those absent from the reply
    // disappear.
    _friendRecvList.clear();
    for (const Shared<FriendInfo>& request : reply.result->FriendRecvList) {
        if (request) _friendRecvList.push_back(request);
    }
}

namespace {

// Removes at most one entry and does nothing when the WID is absent. Entries must not be null.
void RemoveFirst(Records<FriendInfo>& list, uint64_t wid) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry->WID == wid; });
    if (found != list.end()) list.erase(found);
}

}  // namespace

// Moves a person from the requests to the friends. The stored friend count is not touched here, so
// the next friend list reply notices the difference.
void DataManager::PacketHandleFriendAccept(const W2C_FRIEND_ACCEPT& reply) {
    const Shared<FriendInfo>& accepted = reply.result->AcceptFriendInfo;
    if (!accepted) return;
    _friendList.push_back(accepted);
    RemoveFirst(_friendRecvList, accepted->WID);
}

void DataManager::PacketHandleFriendDeny(const W2C_FRIEND_DENY& reply) {
    RemoveFirst(_friendRecvList, reply.result->RemoveFriendWID);
}

void DataManager::PacketHandleFriendRemove(const W2C_FRIEND_REMOVE& reply) {
    RemoveFirst(_friendList, reply.result->RemoveFriendWID);
}

// Gives the WID of the last entry in list order, or 0 when the list is empty.
uint64_t DataManager::GetLastFriendWID() const {
    return _friendList.empty() ? 0 : _friendList.back()->WID;
}

uint64_t DataManager::GetLastRecvFriendWID() const {
    return _friendRecvList.empty() ? 0 : _friendRecvList.back()->WID;
}

void DataManager::HandlePakcetFriendRoomEnterNtf(const CH2C_FRIEND_ROOM_ENTER_NTF& packet) {
    // An enter notice for a room already left must not bring it back, because the index operator
    // below creates a missing room.
    if (HasLeftRoom(packet.EnterChatRoomIdx)) return;
    _dicChatRoom[packet.EnterChatRoomIdx].push_back(packet.EnterUserWid);
}

void DataManager::HandlePakcetFriendRoomLeaveNtf(const CH2C_FRIEND_ROOM_LEAVE_NTF& packet) {
    // The whole room goes, not just the member who left, so IsRoom no longer finds it.
    _dicChatRoom.erase(packet.LeaveChatRoomIdx);
}

void DataManager::HandlePakcetFriendRoomLeave(const CH2C_FRIEND_ROOM_LEAVE& packet) {
    _dicChatRoom.erase(packet.LeaveChatRoomIdx);
}

// Finds a room in which both the target and this account are listed. One of them alone is not
// enough, and 0 means there is no such room.
uint64_t DataManager::IsRoom(uint64_t targetWID) const {
    for (const auto& [room, members] : _dicChatRoom) {
        const bool hasTarget = std::find(members.begin(), members.end(), targetWID) != members.end();
        const bool hasSelf = std::find(members.begin(), members.end(), WID) != members.end();
        if (hasTarget && hasSelf) return room;
    }
    return 0;
}

// Notices: instant ones first, then the system ones.

void DataManager::HandlePakcetInstantNotice(const CH2C_INSTANT_NOTICE& packet) {
    GameNotice notice{
        .NoticeType = packet.NoticeType, .Title = packet.Title, .NoticeMsg = packet.NoticeMsg, .Instant = true};
    if (notice.NoticeType == kShutdownNotice) {
        // A newer instant shutdown notice replaces the older one, so the ticker does not show
        // both. System notices are untouched.
        std::erase_if(_listGameNotice,
                      [](const GameNotice& held) { return held.Instant && held.NoticeType == kShutdownNotice; });
        _listGameNotice.insert(_listGameNotice.begin(), std::move(notice));
        return;
    }
    // Searching backwards gives the last instant notice, and base() points just behind it. With
    // instant A and B followed by system C, the new one goes between B and C. With no instant
    // notice, base() is the beginning, so it goes to the front.
    const auto lastInstant = std::find_if(_listGameNotice.rbegin(), _listGameNotice.rend(),
                                          [](const GameNotice& held) { return held.Instant; });
    _listGameNotice.insert(lastInstant.base(), std::move(notice));
}

void DataManager::HandlePakcetSystemNotice(const CH2C_SYSTEM_NOTICE& packet) {
    GameNotice notice{
        .NoticeType = packet.NoticeType, .Title = packet.Title, .NoticeMsg = packet.NoticeMsg, .Instant = false};
    if (notice.NoticeType != kShutdownNotice) {
        _listGameNotice.push_back(std::move(notice));
        return;
    }
    // Only an earlier system shutdown notice is replaced; an instant one stays.
    std::erase_if(_listGameNotice,
                  [](const GameNotice& held) { return !held.Instant && held.NoticeType == kShutdownNotice; });
    const auto firstSystem = std::find_if(_listGameNotice.begin(), _listGameNotice.end(),
                                          [](const GameNotice& held) { return !held.Instant; });
    _listGameNotice.insert(firstSystem == _listGameNotice.end() ? _listGameNotice.begin() : firstSystem + 1,
                           std::move(notice));
}

// Hands over each notice once, moving it out before its emptied entry is erased. An empty list
// gives nullopt.
std::optional<GameNotice> DataManager::TakeNextNotice() {
    if (_listGameNotice.empty()) return std::nullopt;
    GameNotice first = std::move(_listGameNotice.front());
    _listGameNotice.erase(_listGameNotice.begin());
    return first;
}

// Mail

void DataManager::HandlePakcetMailList(const W2C_MAIL_LIST& reply) {
    // Replies are appended to what is held, not put in its place.
    for (const Shared<MailInfo>& mail : reply.result->MailList) {
        if (mail) _listMailInfo.push_back(mail);
    }
}

namespace {

// Removes the first mail with this index. An index that is not held is ignored.
void RemoveMail(Records<MailInfo>& mails, uint64_t index) {
    const auto found =
        std::find_if(mails.begin(), mails.end(), [&](const auto& mail) { return mail->MailIndex == index; });
    if (found != mails.end()) mails.erase(found);
}

}  // namespace

void DataManager::HandlePakcetMailReward(const W2C_MAIL_REWARD& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, false);
    const std::vector<uint64_t>& claimed = reply.result->RewardMailIndexList;
    // A single claim removes the first listed index only, and an empty list removes nothing.
    // HandlePakcetMailRewardAll goes through them all.
    if (!claimed.empty()) RemoveMail(_listMailInfo, claimed.front());
}

void DataManager::HandlePakcetMailRewardAll(const W2C_MAIL_REWARD_ALL& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, false);
    for (uint64_t index : reply.result->RewardMailIndexList) RemoveMail(_listMailInfo, index);
}

void DataManager::HandlePakcetMailInfo(const W2C_MAIL_INFO& reply) {
    const MailInfoResult& counts = *reply.result;
    // Both sides are widened to 64 bits so that a difference in sign or width cannot distort the
    // comparison. It must run before the stored counts are overwritten below.
    if (int64_t{counts.SystemMailCount} > int64_t{_host.SystemMailCount()}) SetAlram(REDDOT::MAIL_SYSTEM, true);
    if (int64_t{counts.NormalMailCount} > int64_t{_host.NormalMailCount()}) SetAlram(REDDOT::MAIL_NORMAL, true);
    // The counts are stored even when they fall. After a drop from 5 to 3 no dot is raised, but a
    // later 4 counts as new mail.
    _host.SystemMailCount() = static_cast<int32_t>(counts.SystemMailCount);
    _host.NormalMailCount() = static_cast<int32_t>(counts.NormalMailCount);
    _host.SaveReddot();
}

// The lobby's dots

bool DataManager::IsAlramWorld() const {
    return IsAlram(REDDOT::WORLD_AI_SIMULATOR) || IsAlram(REDDOT::WORLD_1) || IsAlram(REDDOT::WORLD_2);
}

bool DataManager::IsAlramSquad() const {
    return IsAlramSquad(&Common::IsRedDotSquad);
}

// The rule for a single squad is passed in, and one squad that meets it is enough. The overload
// without arguments supplies Common::IsRedDotSquad.
bool DataManager::IsAlramSquad(const std::function<bool(const SquadInfo&)>& isRedDotSquad) const {
    return std::any_of(_mySquadInfo.begin(), _mySquadInfo.end(),
                       [&](const auto& squad) { return isRedDotSquad(*squad); });
}

bool DataManager::IsAlramWorkShot() const {
    return IsAlram(REDDOT::PC_MAKING_DONE) || IsAlram(REDDOT::EQUIP_MAKING_DONE);
}
bool DataManager::IsAlramBase() const {
    return IsAlram(REDDOT::PC_STORY_NEW) || IsAlram(REDDOT::GIFT_ITEM_NEW);
}
bool DataManager::IsAlramFriend() const {
    return IsAlram(REDDOT::FRIEND_CHANGED);
}
bool DataManager::IsAlramMail() const {
    return IsAlram(REDDOT::MAIL_NORMAL) || IsAlram(REDDOT::MAIL_SYSTEM);
}
bool DataManager::IsAlramQuest() const {
    return IsReddotQuestCompelte();
}
bool DataManager::IsAlramShop() const {
    return IsAlram(REDDOT::SHOP_NEW);
}
bool DataManager::IsAlramCollectionBook() const {
    // Either cause lights the dot: heroes still waiting in the list, or a collection reward.
    return !_listReddotCollectionHero.empty() || IsAlram(REDDOT::COLLECTION_REWARD);
}
bool DataManager::IsAlramRecovery() const {
    // Worked out from the current characters instead of a stored dot, so there is nothing to
    // clear.
    return !GetPCNeedRecovery().empty();
}

}  // namespace corvane
