// The battle server's messages about the connection, the login and the entry into a stage.
#pragma once

#include <cstdint>
#include <string>

#include "client/net/model/battle_records.h"
#include "client/net/model/packet_ids.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Defines the server's answers from the version check to the running stage, and the messages that
// bring a returning client up to date. Version check, login and stage entry each have one type for
// success and another for failure, so the packet id alone tells the outcome. Later answers, such
// as those to a pause or a reconnect, use a single type, and there nErrCode has to be read.
struct S2C_PACKET_VERSION_SUCCESS {
    static constexpr S2C kId = S2C::S2C_PACKET_VERSION_SUCCESS;
    FIELDS()
};

struct S2C_PACKET_VERSION_FAIL {
    static constexpr S2C kId = S2C::S2C_PACKET_VERSION_FAIL;
    int32_t nErrCode = 0;
    FIELDS(nErrCode)
};

struct S2C_PING_PONG {
    static constexpr S2C kId = S2C::S2C_PING_PONG;
    // Has the same name and type as the field in C2S_PING_PONG, so the client's own tick can come
    // back to it unchanged.
    int32_t sendTick = 0;
    FIELDS(sendTick)
};

struct S2C_BATTLE_LOGIN_SUCCESS {
    static constexpr S2C kId = S2C::S2C_BATTLE_LOGIN_SUCCESS;
    FIELDS()
};

struct S2C_BATTLE_LOGIN_FAIL {
    static constexpr S2C kId = S2C::S2C_BATTLE_LOGIN_FAIL;
    int32_t nErrCode = 0;
    FIELDS(nErrCode)
};

struct S2C_ENTER_STAGE_FAIL {
    static constexpr S2C kId = S2C::S2C_ENTER_STAGE_FAIL;
    int32_t nErrCode = 0;
    FIELDS(nErrCode)
};

// Carries the account's resources after the entry cost.
struct S2C_ENTER_STAGE_SUCCESS {
    static constexpr S2C kId = S2C::S2C_ENTER_STAGE_SUCCESS;
    // Full 32-bit amounts, unlike the 16-bit ones in S2C_FAST_PCRESTORE.
    uint32_t CurrMetal = 0;
    uint32_t CurrNutrient = 0;
    uint32_t CurrPower = 0;
    FIELDS(CurrMetal, CurrNutrient, CurrPower)
};

struct S2C_LOAD_STAGE_RESOURCE {
    static constexpr S2C kId = S2C::S2C_LOAD_STAGE_RESOURCE;
    std::string StageKeyString;
    Records<PCEnterInfo> PCEnterInfoList;
    // Pick out the monsters of a wave by WaveStep: with steps 0, 0 and 1, two stand in the first
    // wave and the third waits for the second. Placing the whole list at once would mix the waves.
    Records<MonsterEnterInfo> MonsterEnterInfoList;  // of all waves
    FIELDS(StageKeyString, PCEnterInfoList, MonsterEnterInfoList)
};

// Brings the friend's characters as PCInfo records. Their Aid, cell and team are not in this
// message but in PCEnterInfo, where IsFriend marks them.
struct S2C_LOAD_STAGE_FRIENDINFO {
    static constexpr S2C kId = S2C::S2C_LOAD_STAGE_FRIENDINFO;
    Records<PCInfo> FriendPCInfoList;
    uint64_t FriendWid = 0;
    FIELDS(FriendPCInfoList, FriendWid)
};

struct S2C_STAGE_RESOURCE_LOADING_STATE {
    static constexpr S2C kId = S2C::S2C_STAGE_RESOURCE_LOADING_STATE;
    uint8_t ProgressValue = 0;
    FIELDS(ProgressValue)
};

struct S2C_PCENTER_INFO {
    static constexpr S2C kId = S2C::S2C_PCENTER_INFO;
    Records<PCEnterInfo> PCEnterInfoList;
    FIELDS(PCEnterInfoList)
};

struct S2C_MONSTERENTER_INFO {
    static constexpr S2C kId = S2C::S2C_MONSTERENTER_INFO;
    Records<MonsterEnterInfo> MonsterEnterInfoList;
    FIELDS(MonsterEnterInfoList)
};

struct S2C_GM_MESSAGE {
    static constexpr S2C kId = S2C::S2C_GM_MESSAGE;
    int32_t nErrCode = 0;
    FIELDS(nErrCode)
};

struct S2C_BATTLE_LOGOUT {
    static constexpr S2C kId = S2C::S2C_BATTLE_LOGOUT;
    FIELDS()
};

struct S2C_PAUSE {
    static constexpr S2C kId = S2C::S2C_PAUSE;
    int32_t nErrCode = 0;
    uint8_t Status = 0;
    FIELDS(nErrCode, Status)
};

struct S2C_RECONNECT {
    static constexpr S2C kId = S2C::S2C_RECONNECT;
    int32_t nErrCode = 0;  // 959 and 960: the battle cannot be resumed
    FIELDS(nErrCode)
};

struct S2C_SYNC_END_NTF {
    static constexpr S2C kId = S2C::S2C_SYNC_END_NTF;
    FIELDS()
};

// Joins the lists of S2C_LOAD_STAGE_RESOURCE and S2C_LOAD_STAGE_FRIENDINFO in one message, but
// without the StageKeyString, so the client has to know the stage by other means.
struct S2C_SYNC_ACTORINFO_NTF {
    static constexpr S2C kId = S2C::S2C_SYNC_ACTORINFO_NTF;
    Records<PCEnterInfo> PCEnterInfoList;
    Records<MonsterEnterInfo> MonsterEnterInfoList;
    Records<PCInfo> FriendPCInfoList;
    uint64_t FriendWid = 0;
    FIELDS(PCEnterInfoList, MonsterEnterInfoList, FriendPCInfoList, FriendWid)
};

struct S2C_CHECK_CONNECTION {
    static constexpr S2C kId = S2C::S2C_CHECK_CONNECTION;
    // Matches the TRID in C2S_CHECK_CONNECTION, which lets a check be paired with its answer.
    uint64_t TRID = 0;
    FIELDS(TRID)
};

struct S2C_STTEST_GET_ACCOUNTINFO {
    static constexpr S2C kId = S2C::S2C_STTEST_GET_ACCOUNTINFO;
    // The request gives a nickname and the answer holds just the id, with no error code beside it.
    uint64_t WID = 0;
    FIELDS(WID)
};

}  // namespace corvane
