// What travels between the client and the chat server: friend chat rooms and notices.
#pragma once

#include <cstdint>
#include <string>

#include "client/net/model/packet_ids.h"
#include "platform/base/fields.h"

namespace corvane {

// Defines both directions of the chat protocol, with C2CH ids for what the client sends and CH2C
// ids for what it receives. A friend chat runs from login to opening a room by the friend's Wid;
// the reply's ChatRoomIdx then addresses the messages and the leaving. Types ending in NTF carry
// no error code, while the direct replies to login, opening and leaving do.
struct C2CH_LOGIN {
    static constexpr C2CH kId = C2CH::C2CH_LOGIN;
    uint64_t Wid = 0;
    uint8_t IsAfterCreateRoom = 0;  // 1 when logging in to open a room with that friend
    uint64_t FriendWid = 0;
    FIELDS(Wid, IsAfterCreateRoom, FriendWid)
};

struct C2CH_FRIEND_CREATE_ROOM {
    static constexpr C2CH kId = C2CH::C2CH_FRIEND_CREATE_ROOM;
    uint64_t TargetWid = 0;
    FIELDS(TargetWid)
};

struct C2CH_FRIEND_CHAT_MSG {
    static constexpr C2CH kId = C2CH::C2CH_FRIEND_CHAT_MSG;
    uint64_t EnterChatRoomIdx = 0;
    std::string Msg;
    FIELDS(EnterChatRoomIdx, Msg)
};

struct C2CH_FRIEND_ROOM_LEAVE {
    static constexpr C2CH kId = C2CH::C2CH_FRIEND_ROOM_LEAVE;
    uint64_t EnterChatRoomIdx = 0;
    FIELDS(EnterChatRoomIdx)
};

struct CH2C_LOGIN {
    static constexpr CH2C kId = CH2C::CH2C_LOGIN;
    int32_t nErrCode = 0;
    // This and FriendWid mirror the fields of C2CH_LOGIN, so the client can go on to open the room
    // from the reply alone.
    uint8_t IsAfterCreateRoom = 0;
    uint64_t FriendWid = 0;
    FIELDS(nErrCode, IsAfterCreateRoom, FriendWid)
};

struct CH2C_FRIEND_CREATE_ROOM {
    static constexpr CH2C kId = CH2C::CH2C_FRIEND_CREATE_ROOM;
    int32_t nErrCode = 0;
    uint64_t ChatRoomIdx = 0;
    uint64_t FriendWid = 0;
    FIELDS(nErrCode, ChatRoomIdx, FriendWid)
};

// Holds only the room; unlike the direct reply above, it does not say which friend is concerned.
struct CH2C_FRIEND_CREATE_ROOM_NTF {
    static constexpr CH2C kId = CH2C::CH2C_FRIEND_CREATE_ROOM_NTF;
    uint64_t ChatRoomIdx = 0;
    FIELDS(ChatRoomIdx)
};

struct CH2C_FRIEND_CHAT_MSG_NTF {
    static constexpr CH2C kId = CH2C::CH2C_FRIEND_CHAT_MSG_NTF;
    uint64_t EnterChatRoomIdx = 0;
    uint64_t Wid = 0;  // the sender
    std::string Msg;
    FIELDS(EnterChatRoomIdx, Wid, Msg)
};

struct CH2C_PONG {
    static constexpr CH2C kId = CH2C::CH2C_PONG;
    FIELDS()
};

struct CH2C_FRIEND_ROOM_ENTER_NTF {
    static constexpr CH2C kId = CH2C::CH2C_FRIEND_ROOM_ENTER_NTF;
    uint64_t EnterChatRoomIdx = 0;
    uint64_t EnterUserWid = 0;
    FIELDS(EnterChatRoomIdx, EnterUserWid)
};

struct CH2C_FRIEND_ROOM_LEAVE_NTF {
    static constexpr CH2C kId = CH2C::CH2C_FRIEND_ROOM_LEAVE_NTF;
    // The request to leave calls the room EnterChatRoomIdx, but this notice and the reply below
    // use LeaveChatRoomIdx.
    uint64_t LeaveChatRoomIdx = 0;
    uint64_t LeaveWid = 0;
    FIELDS(LeaveChatRoomIdx, LeaveWid)
};

// The answer to the client's own request, hence an error code and no Wid. The notice above names
// the user who left.
struct CH2C_FRIEND_ROOM_LEAVE {
    static constexpr CH2C kId = CH2C::CH2C_FRIEND_ROOM_LEAVE;
    int32_t nErrCode = 0;
    uint64_t LeaveChatRoomIdx = 0;
    FIELDS(nErrCode, LeaveChatRoomIdx)
};

struct CH2C_INSTANT_NOTICE {
    static constexpr CH2C kId = CH2C::CH2C_INSTANT_NOTICE;
    // The default of 0 replaces nothing. Instant and system notices are tracked apart: a type 1
    // here leaves a system notice of type 1 in place.
    uint8_t NoticeType = 0;  // 1 replaces the earlier instant notice of type 1
    std::string Title;
    std::string NoticeMsg;
    FIELDS(NoticeType, Title, NoticeMsg)
};

struct CH2C_SYSTEM_NOTICE {
    static constexpr CH2C kId = CH2C::CH2C_SYSTEM_NOTICE;
    uint8_t NoticeType = 0;  // 1 replaces the earlier system notice of type 1
    std::string Title;
    std::string NoticeMsg;
    FIELDS(NoticeType, Title, NoticeMsg)
};

// Has no kId, so it cannot be matched by packet id like the other types, and its field is
// ErrorCode instead of nErrCode.
struct ChatConnectedCompleteResult {
    int32_t ErrorCode = 0;
    FIELDS(ErrorCode)
};

}  // namespace corvane
