// The way into the game (servers, queue, login) and the account's own state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/webapi/model/item_records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Answers every request that returns no data.
struct DefaultResult {
    int32_t ErrorCode = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Sequence)
};

// One world server as the gate lists it. Its ports are texts.
struct ServerInfo {
    std::string GateServerVersion;
    std::string ServerName;
    std::string LoginServerIP;  // Used from the version check to the end of the login chain.
    std::string LoginServerPort;
    std::string GateServerIP;  // Used from then on.
    std::string GateServerPort;
    std::string RankServerIP;
    std::string RankServerPort;
    std::string ChatServerIP;
    std::string ChatServerPort;
    std::string OrderedNumber;
    std::string IsVisible;
    FIELDS(GateServerVersion, ServerName, LoginServerIP, LoginServerPort, GateServerIP, GateServerPort, RankServerIP,
           RankServerPort, ChatServerIP, ChatServerPort, OrderedNumber, IsVisible)
};

struct ServerListResult {
    int32_t ErrorCode = 0;  // 29: wait in the queue.
    Records<ServerInfo> Result;
    uint64_t WaitingIndex = 0;
    int32_t WaitingPeopleCount = 0;
    std::string FrontAccessToken;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Result, WaitingIndex, WaitingPeopleCount, FrontAccessToken, Sequence)
};

struct CheckWaitingResult {
    int32_t ErrorCode = 0;  // 29: still waiting.
    uint64_t WaitingIndex = 0;
    int32_t WaitingPeopleCount = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, WaitingIndex, WaitingPeopleCount, Sequence)
};

// The account.
struct UserInfo {
    uint64_t WID = 0;
    std::string NickName;
    int32_t AccountLevel = 0;
    int32_t AccountExp = 0;
    int32_t LoginCount = 0;
    uint64_t CreateTime = 0;
    uint64_t LastLoginTime = 0;
    std::string AccessToken;
    uint64_t MasterPCID = 0;       // The character shown in the lobby.
    uint8_t IsChangeNickName = 0;  // 1 once the player has chosen a name.
    std::string ProfileText;
    int32_t MasterSquadIndex = 0;  // The squad that friends may borrow.
    uint64_t LastGiveCurrencyTime = 0;
    uint8_t AcceptTerms = 0;
    FIELDS(WID, NickName, AccountLevel, AccountExp, LoginCount, CreateTime, LastLoginTime, AccessToken, MasterPCID,
           IsChangeNickName, ProfileText, MasterSquadIndex, LastGiveCurrencyTime, AcceptTerms)
};

// A saved look of the lobby.
struct PresetInfo {
    uint8_t PresetIndex = 0;  // Counted from 1.
    std::string PresetName;
    uint64_t PCID = 0;  // 0 marks an empty preset.
    std::string BGKeyString;
    FIELDS(PresetIndex, PresetName, PCID, BGKeyString)
};

struct LoginResult {
    int32_t ErrorCode = 0;  // 13: blocked, see BlockType and BlockEndTime.
    Shared<UserInfo> Result = MakeShared<UserInfo>();
    std::string ChatServerIP;  // Empty for no chat.
    std::string ChatServerPort;
    uint64_t ServerTime = 0;  // Unix seconds, like every time in these records.
    uint8_t IsMasterPCGiveToFavorPoint = 0;
    uint64_t TutorialSqIndex = 0;
    uint8_t BlockType = 0;
    uint64_t BlockEndTime = 0;
    uint8_t PresetIndex = 0;  // 0 when no preset is active.
    // These two are absent when the reply says null; the client then keeps the lists it has.
    std::optional<Records<PresetInfo>> PresetInfoList = Records<PresetInfo>{};
    std::optional<std::vector<std::string>> BGKeyList = std::vector<std::string>{};
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Result, ChatServerIP, ChatServerPort, ServerTime, IsMasterPCGiveToFavorPoint, TutorialSqIndex,
           BlockType, BlockEndTime, PresetIndex, PresetInfoList, BGKeyList, Sequence)
};

struct ServerTimeResult {
    int32_t ErrorCode = 0;
    uint64_t ServerTime = 0;
    uint8_t Weekday = 0;  // 0 Sunday to 6 Saturday.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ServerTime, Weekday, Sequence)
};

// Totals, not changes.
struct CurrencyResult {
    int32_t ErrorCode = 0;
    uint32_t Metal = 0;
    uint32_t Nutrient = 0;
    uint32_t Power = 0;
    uint32_t TrainingTicket = 0;
    uint32_t Cash = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Metal, Nutrient, Power, TrainingTicket, Cash, Sequence)
};

struct BattleServerResult {
    int32_t ErrorCode = 0;
    std::string ServerIP;
    int32_t ServerPort = 0;
    std::string InstantKey;  // Good for one battle-server login.
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ServerIP, ServerPort, InstantKey, Sequence)
};

struct GetChatServerInfoResult {
    int32_t ErrorCode = 0;
    int32_t ServerID = 0;
    std::string ServerIP;
    int32_t ServerPort = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ServerID, ServerIP, ServerPort, Sequence)
};

struct ChangeNickNameResult {
    int32_t ErrorCode = 0;
    std::string NickName;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, NickName, Sequence)
};

struct ChangeNicknameUseItemResult {
    int32_t ErrorCode = 0;
    std::string NickName;
    Shared<UpdateItemInfo> UseItemInfo = MakeShared<UpdateItemInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, NickName, UseItemInfo, Sequence)
};

struct SetProfileTextResult {
    int32_t ErrorCode = 0;
    std::string ProfileText;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, ProfileText, Sequence)
};

struct SetMasterPCResult {
    int32_t ErrorCode = 0;
    uint64_t MasterPCID = 0;
    uint8_t PresetIndex = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, MasterPCID, PresetIndex, Sequence)
};

struct WithdrawalResult {
    int32_t ErrorCode = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, Sequence)
};

struct PresetUpdateResult {
    int32_t ErrorCode = 0;
    Shared<corvane::PresetInfo> PresetInfo = MakeShared<corvane::PresetInfo>();
    int32_t Sequence = 0;
    FIELDS(ErrorCode, PresetInfo, Sequence)
};

struct PresetChangeResult {
    int32_t ErrorCode = 0;
    uint8_t PresetIndex = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, PresetIndex, Sequence)
};

struct PresetInitializeResult {
    int32_t ErrorCode = 0;
    uint8_t PresetIndex = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, PresetIndex, Sequence)
};

struct PresetCancelResult {
    int32_t ErrorCode = 0;
    uint8_t PresetIndex = 0;
    int32_t Sequence = 0;
    FIELDS(ErrorCode, PresetIndex, Sequence)
};

// A cached part of the account.
struct RCacheInfo {
    int32_t RCacheType = 0;  // RCACHE_TYPE
    uint8_t IsVaild = 0;
    std::string Data;
    FIELDS(RCacheType, IsVaild, Data)
};

}  // namespace corvane
