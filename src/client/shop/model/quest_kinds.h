// The kinds of deed that the world server counts or measures for a quest. A quest of any other kind would be listed
// and never move, so the table checks refuse it, and the server takes no deed of a kind that is not here.
#pragma once

#include <algorithm>
#include <array>

#include "client/tables/model/enums.h"

namespace corvane::QuestKinds {

inline constexpr std::array kCounted{QUEST_OBJECT_TYPE::STAGE_CLEAR_TYPE,
                                     QUEST_OBJECT_TYPE::STAGE_CLEAR_SPC,
                                     QUEST_OBJECT_TYPE::MISSION_CLEAR_CHAPTER_ALL,
                                     QUEST_OBJECT_TYPE::KILL_MONSTER,
                                     QUEST_OBJECT_TYPE::GET_CHAR_DIFF,
                                     QUEST_OBJECT_TYPE::SKILL_LEVEL,
                                     QUEST_OBJECT_TYPE::CHAR_LEVEL,
                                     QUEST_OBJECT_TYPE::PC_ENCHANT,
                                     QUEST_OBJECT_TYPE::PC_PROMOTION,
                                     QUEST_OBJECT_TYPE::ITEM_ENCHANT,
                                     QUEST_OBJECT_TYPE::CHAR_MAKE,
                                     QUEST_OBJECT_TYPE::CHAR_MAKE_TYPE,
                                     QUEST_OBJECT_TYPE::CHAR_MAKE_GRADE,
                                     QUEST_OBJECT_TYPE::ITEM_MAKE,
                                     QUEST_OBJECT_TYPE::ACCOUNT_LEVEL,
                                     QUEST_OBJECT_TYPE::EXPLORE_COMPLETE,
                                     QUEST_OBJECT_TYPE::CHAR_REPAIR,
                                     QUEST_OBJECT_TYPE::QUEST_COMPLETE,
                                     QUEST_OBJECT_TYPE::ITEM_ACQUIRED_KEY};

constexpr bool IsCounted(QUEST_OBJECT_TYPE kind) {
    return std::ranges::find(kCounted, kind) != kCounted.end();
}

}  // namespace corvane::QuestKinds
