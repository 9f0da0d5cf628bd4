// Requests about cleared stages, the endless war, character stories and explorations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/base_packet.h"
#include "platform/base/fields.h"

namespace corvane {

// Asks for pages of cleared stages and stories, moves stories along and runs explorations. A first
// page has IsFirst 1 and cursor 0; a later one repeats the request with the last id received.
// Explorations are entered with a stage and a squad, then collected or cancelled by the stage
// alone.
struct C2W_STAGECLEAR_LIST : AccountRequest {
    uint8_t IsFirst = 0;
    uint64_t LastRecvStageClearUID = 0;
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, LastRecvStageClearUID, Offset)
};

struct C2W_STORY_INGLIST : AccountRequest {
    uint8_t IsFirst = 0;
    // Stories page by a signed 32-bit number, cleared stages by a 64-bit UID.
    int32_t LastStoryIndex = 0;
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, LastStoryIndex, Offset)
};

struct C2W_STORY_SUCCESSLIST : AccountRequest {
    uint8_t IsFirst = 0;
    int32_t LastStoryIndex = 0;
    uint8_t Offset = 0;
    ACCOUNT_FIELDS(IsFirst, LastStoryIndex, Offset)
};

// Opens stories, named by their StoryNo.
struct C2W_STORY_GET : AccountRequest {
    std::vector<int32_t> StoryIndexList;
    ACCOUNT_FIELDS(StoryIndexList)
};

struct C2W_STORY_READ : AccountRequest {
    // A single story, where opening and completing take a list.
    int32_t ReadStoryIndex = 0;
    ACCOUNT_FIELDS(ReadStoryIndex)
};

struct C2W_STORY_COMPLETE : AccountRequest {
    std::vector<int32_t> StoryIndexList;
    ACCOUNT_FIELDS(StoryIndexList)
};

struct C2W_EXPLORATION_ENTER : AccountRequest {
    std::string StageKeyString;
    // MakeRequest refuses an index above 255, although ExplorationInfo reports it as a uint32_t.
    uint8_t SquadIndex = 0;
    ACCOUNT_FIELDS(StageKeyString, SquadIndex)
};

struct C2W_EXPLORATION_REWARD : AccountRequest {
    // Enough by itself, since the stage's key identifies the exploration.
    std::string StageKeyString;
    ACCOUNT_FIELDS(StageKeyString)
};

struct C2W_EXPLORATION_CANCEL : AccountRequest {
    std::string StageKeyString;
    ACCOUNT_FIELDS(StageKeyString)
};

struct C2W_EXPLORATION_INGINFO : AccountRequest {};
struct C2W_ETERNITY_STAGE_CLEAR_INFO : AccountRequest {};

}  // namespace corvane
