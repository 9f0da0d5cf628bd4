// The account's quests as the server counts them: every row of the quest table is a quest of every account, restarted
// with the server's day, week (from Monday) or month, counted from what the account does and measured from what it
// holds. Every handler that does something a quest may count calls the one step, AdvanceQuests.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "client/tables/model/enums.h"
#include "client/webapi/model/quest_records.h"
#include "server/turn.h"

namespace corvane {

// One thing the account did that quests of its kind count: `sub` is what a quest's QuestObjectTypeSub must name
// (an empty sub of the quest counts any).
struct QuestDeed {
    QUEST_OBJECT_TYPE kind = QUEST_OBJECT_TYPE::__MAX__;
    std::string sub;
    uint32_t amount = 1;
};

// The period a quest of the type counts for at the moment: days since the epoch, Monday weeks, months, else 0.
int64_t QuestPeriod(QUEST_TYPE type, DateTime now);

// Brings every quest to the tables and the current period, counts the deeds into each quest in progress that they
// fit, measures what the account holds (kinds of crew, levels, a chapter's missions, enchant levels), and makes a
// quest complete from its target on; a completion counts for the quests that count its type's completions.
void AdvanceQuests(const Turn& turn, std::initializer_list<QuestDeed> deeds = {});

// The quest as the client sees it.
Shared<QuestInfo> QuestInfoOf(const GameTables& tables, const KeptQuest& quest);

// The quests that pass the test, in the order first met, after an AdvanceQuests; each is noted as told to this login.
Records<QuestInfo> ListQuests(const Turn& turn, const std::function<bool(const KeptQuest&, const Table_Quest&)>& test);

// Every quest whose count or status changed since the last list to this login, and those it has not had yet.
Records<QuestInfo> ListChangedQuests(const Turn& turn);

}  // namespace corvane
