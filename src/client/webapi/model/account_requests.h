// Requests that sign in, manage the account and ask for the other servers.
#pragma once

#include <cstdint>
#include <string>

#include "client/webapi/model/base_packet.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Sent to the gate server, like the next one.
struct C2W_GET_SERVER_LIST : BasePacket {
    int32_t Platform = 0;
    std::string ClientVersionCode;
    std::string PatchType;
    int32_t FastWaiting = 0;  // 1 when the player comes back to the title from the game.
    std::string DeviceID;
    FIELDS(Platform, ClientVersionCode, PatchType, FastWaiting, DeviceID, Sequence)
};

struct C2W_CHECK_WAITING : BasePacket {
    std::string DeviceID;
    uint64_t WaitingIndex = 0;
    std::string FrontAccessToken;
    FIELDS(DeviceID, WaitingIndex, FrontAccessToken, Sequence)
};

struct C2W_CHECK_VERSION : BasePacket {
    int32_t PacketVersion = 0;
    int32_t DataVersion = 0;
    std::string DeviceID;
    std::string FrontAccessToken;
    FIELDS(PacketVersion, DataVersion, DeviceID, FrontAccessToken, Sequence)
};

struct C2W_LOGIN : BasePacket {
    std::string ID;
    std::string AuthSerial;
    std::string AuthToken;
    std::string CountryCode;
    uint8_t RuntimePlatform = 0;
    uint8_t Market = 0;  // 1 Google sign-in; 2 device sign-in.
    std::string AuthLocale;
    std::string DeviceName;
    std::string DeviceID;
    std::string FrontAccessToken;
    FIELDS(ID, AuthSerial, AuthToken, CountryCode, RuntimePlatform, Market, AuthLocale, DeviceName, DeviceID,
           FrontAccessToken, Sequence)
};

struct C2W_ACCOUNT_LINK : AccountRequest {
    std::string ID;
    std::string AuthToken;
    uint8_t Market = 0;
    ACCOUNT_FIELDS(ID, AuthToken, Market)
};

// The free first naming.
struct C2W_CHANGE_NICKNAME : AccountRequest {
    std::string NickName;
    ACCOUNT_FIELDS(NickName)
};

struct C2W_CHANGE_NICKNAME_USEITEM : AccountRequest {
    std::string NickName;
    ACCOUNT_FIELDS(NickName)
};

struct C2W_SET_PROFILE_TEXT : AccountRequest {
    std::string ProfileText;
    ACCOUNT_FIELDS(ProfileText)
};

struct C2W_TUTORIAL_UPDATE_SQIDX : AccountRequest {
    uint64_t TutorialSqIndex = 0;  // The next step to run.
    ACCOUNT_FIELDS(TutorialSqIndex)
};

struct C2W_GM_MESSAGE : AccountRequest {
    std::string Msg;
    ACCOUNT_FIELDS(Msg)
};

struct C2W_GET_BATTLE_SERVER : AccountRequest {
    Shared<BattleServerResult> NotConnectedServer;  // The last one assigned; absent before the first.
    ACCOUNT_FIELDS(NotConnectedServer)
};

struct C2W_ACCEPT_TERMS : AccountRequest {};
struct C2W_WITHDRAWAL_ACCOUNT : AccountRequest {};
struct C2W_SERVER_TIME : AccountRequest {};
struct C2W_CURRENCY_INFO : AccountRequest {};
struct C2W_GET_CHATSERVERINFO : AccountRequest {};

}  // namespace corvane
