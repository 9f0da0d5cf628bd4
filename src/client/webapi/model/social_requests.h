// Requests about friends and mail.
#pragma once

#include <cstdint>
#include <string>

#include "client/webapi/model/base_packet.h"
#include "platform/base/fields.h"

namespace corvane {

// Carries friend lists, actions on another player, player search and mail. Requests with equal
// fields share a base and differ only in type, so a field changed in a base changes in each
// request derived from it. Paged requests repeat with the last id received as their cursor.
struct FriendPageRequest : AccountRequest {
    uint8_t IsFirst = 0;
    uint64_t LastFriendWid = 0;
    // Being a uint8_t, it limits a page to 255 entries; MakeRequest rejects 256 instead of sending
    // 0.
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, LastFriendWid, Offset)
};

struct C2W_FRIEND_LIST : FriendPageRequest {};
struct C2W_FRIEND_RECVLIST : FriendPageRequest {};
struct C2W_FRIEND_REQLIST : FriendPageRequest {};

struct OtherPlayerRequest : AccountRequest {
    // Spelt WID here but TargetWid in the search request. Both are JSON keys, so the spellings
    // must not be unified.
    uint64_t TargetWID = 0;
    ACCOUNT_FIELDS(TargetWID)
};

struct C2W_FRIEND_INVITE : OtherPlayerRequest {};
struct C2W_FRIEND_ACCEPT : OtherPlayerRequest {};
struct C2W_FRIEND_DENY : OtherPlayerRequest {};
struct C2W_FRIEND_REMOVE : OtherPlayerRequest {};
struct C2W_FRIEND_REQ_REMOVE : OtherPlayerRequest {};
struct C2W_FRIEND_CHATSERVER_INFO : OtherPlayerRequest {};

struct C2W_FRIEND_SEARCH : AccountRequest {
    uint8_t SearchType = 0;  // 0 by account id; 1 by nickname.
    uint64_t TargetWid = 0;
    std::string TargetNickName;  // The typed text in either case.
    ACCOUNT_FIELDS(SearchType, TargetWid, TargetNickName)
};

// Asks for recommended players.
struct C2W_FRIEND_FINDLIST : AccountRequest {
    int32_t AccountLevel = 0;
    ACCOUNT_FIELDS(AccountLevel)
};

struct C2W_MAIL_LIST : AccountRequest {
    uint8_t IsFirst = 0;
    uint8_t MainCategory = 0;  // 0 normal mail; 1 system mail.
    uint64_t LastMailIndex = 0;
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, MainCategory, LastMailIndex, Offset)
};

struct C2W_MAIL_REWARD : AccountRequest {
    uint64_t MailIndex = 0;
    ACCOUNT_FIELDS(MailIndex)
};

struct C2W_MAIL_REWARD_ALL : AccountRequest {
    uint8_t MainCategory = 0;
    // Unlike the mail list's LastMailIndex, this names where to start, not the last entry held.
    uint64_t StartMailIndex = 0;
    uint8_t Offset = 0;  // How many mails to claim.
    ACCOUNT_FIELDS(MainCategory, StartMailIndex, Offset)
};

struct C2W_FRIEND_ACCEPT_ALL : AccountRequest {};
struct C2W_FRIEND_DENY_ALL : AccountRequest {};
struct C2W_MAIL_INFO : AccountRequest {};

}  // namespace corvane
