// Other players: friends, requests, recommendations and search hits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/character_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

struct FriendInfo {
    uint64_t UID = 0;
    uint64_t WID = 0;  // Identifies the player, and is the cursor of the lists.
    std::string NickName;
    std::string MasterPCKeyString;
    std::string LeaderPCKeyString;
    Records<PCSimpleInfo> SquadInPCList;
    uint8_t AccountLevel = 0;
    std::string ProfileText;
    uint64_t LastConnectTime = 0;
    uint64_t LastUseTime = 0;  // When this account last borrowed the squad.
    int32_t SquadIndex = 0;    // The support squad; -1 for none.
    uint32_t BattlePower = 0;
    int32_t EventMedalCount = 0;
    FIELDS(UID, WID, NickName, MasterPCKeyString, LeaderPCKeyString, SquadInPCList, AccountLevel, ProfileText,
           LastConnectTime, LastUseTime, SquadIndex, BattlePower, EventMedalCount)
};

struct FriendListResult {
    int32_t ErrorCode = 0;
    Records<FriendInfo> FriendList;
    uint8_t IsFirst = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, FriendList, IsFirst, Sequence)
};

// Requests that others sent to this account.
struct FriendRecvListResult {
    int32_t ErrorCode = 0;
    Records<FriendInfo> FriendRecvList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, FriendRecvList, Sequence)
};

// Requests that this account sent.
struct FriendReqListResult {
    int32_t ErrorCode = 0;
    Records<FriendInfo> FriendReqList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, FriendReqList, Sequence)
};

// Recommended players.
struct FriendFindListResult {
    int32_t ErrorCode = 0;
    Records<FriendInfo> FindFriendList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, FindFriendList, Sequence)
};

struct FriendSearchResult {
    int32_t ErrorCode = 0;
    Shared<FriendInfo> Info = MakeShared<FriendInfo>();  // Absent when nobody was found.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Info, Sequence)
};

struct FriendInviteResult {
    int32_t ErrorCode = 0;
    Shared<FriendInfo> InviteInfo = MakeShared<FriendInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, InviteInfo, Sequence)
};

struct FriendAcceptResult {
    int32_t ErrorCode = 0;
    Shared<FriendInfo> AcceptFriendInfo = MakeShared<FriendInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, AcceptFriendInfo, Sequence)
};

struct FriendAcceptAllResult {
    int32_t ErrorCode = 0;
    std::vector<uint64_t> FriendWidList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, FriendWidList, Sequence)
};

struct FriendDenyResult {
    int32_t ErrorCode = 0;
    uint64_t RemoveFriendWID = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RemoveFriendWID, Sequence)
};

struct FriendDenyAllResult {
    int32_t ErrorCode = 0;
    std::vector<uint64_t> FriendWidList;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, FriendWidList, Sequence)
};

struct FriendRemoveResult {
    int32_t ErrorCode = 0;
    uint64_t RemoveFriendWID = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, RemoveFriendWID, Sequence)
};

struct FriendReqRemoveResult {
    int32_t ErrorCode = 0;
    uint64_t ReqRemoveFriendWID = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ReqRemoveFriendWID, Sequence)
};

// Where the chat room with a friend is to be opened.
struct FriendChatServerInfoResult {
    int32_t ErrorCode = 0;
    uint64_t FriendWID = 0;
    int32_t ServerID = 0;
    std::string ServerIP;
    int32_t ServerPort = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, FriendWID, ServerID, ServerIP, ServerPort, Sequence)
};

}  // namespace corvane
