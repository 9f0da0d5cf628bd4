// The rows of tuning values, texts, lobby backgrounds and notices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

// One tuning value; there is exactly one row of each type.
struct Table_GlobalValue {
    std::string Key;
    std::string Desc;
    int32_t Type = 0;  // GLOBAL_VALUE_TYPE
    double Value = 0;
    std::vector<std::string> ValueStr;
    FIELDS(Key, Desc, Type, Value, ValueStr)
};

// A text that the store builder puts in place of its key.
struct Table_Localization {
    std::string Key;
    std::string Korea;
    std::string English;
    FIELDS(Key, Korea, English)
};

// The message for a world-server error; the key is the code.
struct Table_ServerErrString {
    std::string Key;
    std::string Pos;
    std::string Msg;
    std::string Info;
    FIELDS(Key, Pos, Msg, Info)
};

// A word that players may not use.
struct Table_Forbidden {
    std::string Key;
    int32_t Profile_Allowed = 0;
    FIELDS(Key, Profile_Allowed)
};

// A lobby background.
struct Table_LobbyBG {
    std::string Key;
    std::string BG_Name;
    std::string BG_Desc;
    std::string BG_UnlockItem;
    std::string BG_Prefab;
    std::string BG_BGM;  // empty for the default music
    int32_t Adjutant_Num = 0;
    int32_t Is_DefaultBG = 0;
    int32_t is_3D = 0;
    std::string BG_Texture;
    std::string BG_Icon;
    std::string BG_MiniIcon;
    FIELDS(Key, BG_Name, BG_Desc, BG_UnlockItem, BG_Prefab, BG_BGM, Adjutant_Num, Is_DefaultBG, is_3D, BG_Texture,
           BG_Icon, BG_MiniIcon)
};

// A character's lobby lines: four sets by favour, and two for the special touch. Voices run parallel to lines.
struct Table_LobbyScript {
    std::string Key;
    std::string CharName;
    std::vector<std::string> LobbyScript1;
    std::vector<std::string> LobbyScript1FaceName;
    std::vector<std::string> LobbyScript1VoiceName;
    std::vector<std::string> LobbyScript2;
    std::vector<std::string> LobbyScript2FaceName;
    std::vector<std::string> LobbyScript2VoiceName;
    std::vector<std::string> LobbyScript3;
    std::vector<std::string> LobbyScript3FaceName;
    std::vector<std::string> LobbyScript3VoiceName;
    std::vector<std::string> LobbyScript4;
    std::vector<std::string> LobbyScript4FaceName;
    std::vector<std::string> LobbyScript4VoiceName;
    std::string ReqFavorValueLobbyScript1;
    std::string ReqFavorValueLobbyScript2;
    std::string ReqFavorValueLobbyScript3;
    std::string ReqFavorValueLobbyScript4;
    std::vector<std::string> LobbyScriptSp1;
    std::vector<std::string> LobbyScriptSp1FaceName;
    std::vector<std::string> LobbyScriptSp1VoiceName;
    std::vector<std::string> LobbyScriptSp2;
    std::vector<std::string> LobbyScriptSp2FaceName;
    std::vector<std::string> LobbyScriptSp2VoiceName;
    FIELDS(Key, CharName, LobbyScript1, LobbyScript1FaceName, LobbyScript1VoiceName, LobbyScript2, LobbyScript2FaceName,
           LobbyScript2VoiceName, LobbyScript3, LobbyScript3FaceName, LobbyScript3VoiceName, LobbyScript4,
           LobbyScript4FaceName, LobbyScript4VoiceName, ReqFavorValueLobbyScript1, ReqFavorValueLobbyScript2,
           ReqFavorValueLobbyScript3, ReqFavorValueLobbyScript4, LobbyScriptSp1, LobbyScriptSp1FaceName,
           LobbyScriptSp1VoiceName, LobbyScriptSp2, LobbyScriptSp2FaceName, LobbyScriptSp2VoiceName)
};

// A built-in notice.
struct Table_Announce {
    std::string Key;
    int32_t Announce_Index = 0;
    int32_t Announce_Type = 0;
    std::string Announce_Title;
    std::string Announce_Desc;
    int32_t Announce_Show = 0;
    FIELDS(Key, Announce_Index, Announce_Type, Announce_Title, Announce_Desc, Announce_Show)
};

// A condition under which something opens.
struct Table_UnlockCondition {
    std::string Key;
    int32_t CondType = 0;  // UNLOCK_CONDITION
    std::string IsAndOrType;
    std::string Param1;
    std::string Param2;
    std::string Param3;
    std::string Param4;
    std::string Param5;
    FIELDS(Key, CondType, IsAndOrType, Param1, Param2, Param3, Param4, Param5)
};

}  // namespace corvane
