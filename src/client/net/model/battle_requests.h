// What the client sends to the battle server. Field names are the JSON keys on the wire, misspellings included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/net/model/battle_records.h"
#include "client/net/model/packet_ids.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Defines the client's side of the battle protocol, from the version check and login through the
// orders of each round to reconnecting. Each struct ties its C2S id to the members listed in
// FIELDS. Where FIELDS() is empty, the id is the whole message and its arrival is the signal.
// Several of these tell the server that the client has finished showing something, such as an
// action, a wave change or a cutscene.
struct C2S_GET_BATTLE_SERVER {
    static constexpr C2S kId = C2S::C2S_GET_BATTLE_SERVER;
    FIELDS()
};

// Answered by one of two types, S2C_PACKET_VERSION_SUCCESS or S2C_PACKET_VERSION_FAIL; only the
// latter carries an error code.
struct C2S_PACKET_VERSION {
    static constexpr C2S kId = C2S::C2S_PACKET_VERSION;
    int32_t nPacketVersion = 0;
    int32_t nDataVersion = 0;
    FIELDS(nPacketVersion, nDataVersion)
};

struct C2S_PING_PONG {
    static constexpr C2S kId = C2S::C2S_PING_PONG;
    int32_t sendTick = 0;
    FIELDS(sendTick)
};

struct C2S_BATTLE_LOGIN {
    static constexpr C2S kId = C2S::C2S_BATTLE_LOGIN;
    uint64_t WID = 0;
    std::string InstantKey;
    uint64_t FriendWID = 0;
    int32_t FriendSquadIndex = 0;
    uint8_t IsEternityStage = 0;
    FIELDS(WID, InstantKey, FriendWID, FriendSquadIndex, IsEternityStage)
};

struct C2S_ENTER_STAGE {
    static constexpr C2S kId = C2S::C2S_ENTER_STAGE;
    std::string StageKeyString;
    uint8_t Difficulty = 0;
    // Entering a stage can name several squads, while a change during the battle names a single
    // one.
    std::vector<int32_t> SelectedSquadNoList;
    FIELDS(StageKeyString, Difficulty, SelectedSquadNoList)
};

struct C2S_STAGE_RESOURCE_LOADING_STATE {
    static constexpr C2S kId = C2S::C2S_STAGE_RESOURCE_LOADING_STATE;
    uint8_t ProgressValue = 0;
    FIELDS(ProgressValue)
};

struct C2S_REQUEST_START_TURN_PLAY {
    static constexpr C2S kId = C2S::C2S_REQUEST_START_TURN_PLAY;
    FIELDS()
};

// The round's orders.
struct C2S_SKILL_SELECT_COMPLETE {
    static constexpr C2S kId = C2S::C2S_SKILL_SELECT_COMPLETE;
    // One entry is one creature's order, so three creatures with orders make three entries in a
    // single message. The entries use the battle's Aid, not the PCID.
    Records<SkillSelectInfo> SkillSelectList;
    // The namespace is needed because the member hides the type of the same name.
    Shared<corvane::UserActionInfo> UserActionInfo = MakeShared<corvane::UserActionInfo>();
    FIELDS(SkillSelectList, UserActionInfo)
};

// That creature's action has been shown in full.
struct C2S_SKILL_PLAY_TIME_ENDED {
    static constexpr C2S kId = C2S::C2S_SKILL_PLAY_TIME_ENDED;
    // The Aid of the creature that acted, which S2C_ATTACK_TARGET gives as the AttackerAid of its
    // first entry.
    uint64_t PlayingSkillAid = 0;
    FIELDS(PlayingSkillAid)
};

struct C2S_WAVE_CHANGE_ENDED {
    static constexpr C2S kId = C2S::C2S_WAVE_CHANGE_ENDED;
    FIELDS()
};

struct C2S_ROUND_CHANGE_ENDED {
    static constexpr C2S kId = C2S::C2S_ROUND_CHANGE_ENDED;
    FIELDS()
};

struct C2S_BATTLE_LOGOUT {
    static constexpr C2S kId = C2S::C2S_BATTLE_LOGOUT;
    FIELDS()
};

struct C2S_GM_MESSAGE {
    static constexpr C2S kId = C2S::C2S_GM_MESSAGE;
    std::string msg;
    FIELDS(msg)
};

struct C2S_CHANGE_SQUAD {
    static constexpr C2S kId = C2S::C2S_CHANGE_SQUAD;
    // Correcting the spelling would change the key that is sent. The reply, S2C_CHANGE_SQUAD,
    // spells it SquadIndex, so request and reply do not match by name.
    int32_t SquardIndex = 0;
    FIELDS(SquardIndex)
};

struct C2S_CHANGE_GRIDPOS {
    static constexpr C2S kId = C2S::C2S_CHANGE_GRIDPOS;
    int32_t SquardIndex = 0;
    Records<GridPosInfo> ChangeGridPosList;
    FIELDS(SquardIndex, ChangeGridPosList)
};

struct C2S_FAST_PCRESTORE {
    static constexpr C2S kId = C2S::C2S_FAST_PCRESTORE;
    uint64_t PCID = 0;
    std::string PCKeyString;
    FIELDS(PCID, PCKeyString)
};

struct C2S_CHANGE_FRIENDSQUAD {
    static constexpr C2S kId = C2S::C2S_CHANGE_FRIENDSQUAD;
    FIELDS()
};

struct C2S_CUTSCENE_ENDED {
    static constexpr C2S kId = C2S::C2S_CUTSCENE_ENDED;
    std::string CutSceneKeyString;
    FIELDS(CutSceneKeyString)
};

struct C2S_SET_AUTO {
    static constexpr C2S kId = C2S::C2S_SET_AUTO;
    // The reply S2C_SET_AUTO calls its field AutoStatus; the two spellings have to stay different.
    uint8_t AutoStratus = 0;
    FIELDS(AutoStratus)
};

struct C2S_PAUSE {
    static constexpr C2S kId = C2S::C2S_PAUSE;
    uint8_t Status = 0;
    FIELDS(Status)
};

struct C2S_RECONNECT {
    static constexpr C2S kId = C2S::C2S_RECONNECT;
    // Written Wid here but WID in C2S_BATTLE_LOGIN. JSON keys are case-sensitive, so the two are
    // not interchangeable.
    uint64_t Wid = 0;
    FIELDS(Wid)
};

struct C2S_SYNC_START {
    static constexpr C2S kId = C2S::C2S_SYNC_START;
    FIELDS()
};

struct C2S_SYNC_COMPLETE {
    static constexpr C2S kId = C2S::C2S_SYNC_COMPLETE;
    uint8_t IsSkipNewturn = 0;  // 1 when the battle scene is already showing
    FIELDS(IsSkipNewturn)
};

struct C2S_CHECK_CONNECTION {
    static constexpr C2S kId = C2S::C2S_CHECK_CONNECTION;
    uint64_t TRID = 0;
    FIELDS(TRID)
};

struct C2S_STTEST_GET_ACCOUNTINFO {
    static constexpr C2S kId = C2S::C2S_STTEST_GET_ACCOUNTINFO;
    std::string NickName;
    FIELDS(NickName)
};

struct C2S_ETERNITY_STAGE_SQUAD_CHANGE {
    static constexpr C2S kId = C2S::C2S_ETERNITY_STAGE_SQUAD_CHANGE;
    // Should be one of the values in RemainSquadIndexList from the server's message of the same
    // name, since those are the squads that can still fight.
    int32_t SquadIndex = 0;
    FIELDS(SquadIndex)
};

struct C2S_ETERNITY_STAGE_RESTART {
    static constexpr C2S kId = C2S::C2S_ETERNITY_STAGE_RESTART;
    FIELDS()
};

}  // namespace corvane
