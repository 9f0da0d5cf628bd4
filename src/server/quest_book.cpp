/*
 * Keeps an account's quests in step with the quest table, the calendar and the account's deeds.
 * AdvanceQuests does the work in a fixed order: add missing quests, restart those whose period has
 * passed, count deeds or measure holdings, then count the completions themselves. ListQuests runs
 * it before it reads anything and notes on each listed quest what was told. ListChangedQuests
 * compares against those notes, so the two share the Told fields of KeptQuest. Quests whose table
 * row is gone stay in the account but are skipped.
 */
#include "server/quest_book.h"

#include <algorithm>
#include <set>

#include "client/shop/model/quest_kinds.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

constexpr uint8_t kInProgress = static_cast<uint8_t>(QUEST_STATUS_TYPE::ING);
constexpr uint8_t kComplete = static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE);

// 1970-01-01 was a Thursday: three days on, the weeks start on Mondays.
constexpr int64_t kMondayShift = 3;

QUEST_OBJECT_TYPE KindOf(const Table_Quest& row) {
    return static_cast<QUEST_OBJECT_TYPE>(row.QuestObjectType);
}

// An empty sub in the row accepts every deed of its kind; otherwise the names must be equal.
bool Fits(const Table_Quest& row, std::string_view sub) {
    return row.QuestObjectTypeSub.empty() || row.QuestObjectTypeSub == sub;
}

// Gives every row of the table a quest of the account, numbered on from the last one.
void KeepEveryRow(Account& account, const GameTables& tables) {
    // New quests are numbered above the highest UID held: if that is 7, the next one gets 8, and
    // an account without quests starts at 1.
    uint64_t last = 0;
    std::set<std::string, std::less<>> kept;
    for (const Shared<KeptQuest>& quest : account.Quests) {
        last = std::max(last, quest->UID);
        kept.insert(quest->Key);
    }
    for (const Shared<Table_Quest>& row : tables.Store()._TableManager._Table_Quest) {
        if (kept.contains(row->Key)) continue;
        auto quest = MakeShared<KeptQuest>();
        quest->Key = row->Key;
        quest->UID = ++last;
        account.Quests.push_back(quest);
        // Noting the key here too gives a key that stands twice in the table one quest, not two.
        kept.insert(row->Key);
    }
}

// Clears a completed status along with the count, so a daily quest finished yesterday starts at
// zero today. The Told fields stay, which lets ListChangedQuests notice the reset.
void Restart(KeptQuest& quest, int64_t period) {
    quest.Period = period;
    quest.IngCount = 0;
    quest.Status = kInProgress;
}

// Whether every mission of every stage of the chapter has been won.
bool ChapterMissionsWon(const Account& account, const GameTables& tables, std::string_view chapter) {
    // Stays false for a chapter without stages or without missions, which therefore does not count
    // as won.
    bool any = false;
    for (const Shared<Table_MapStage>& stage : tables.Store()._TableManager._Table_MapStage) {
        if (stage->ChapterIndex != chapter) continue;
        const auto clear = std::ranges::find(account.StageClears, stage->Key,
                                             [](const Shared<StageClearInfo>& info) { return info->StageKeyString; });
        for (const std::string* mission :
             {&stage->StageMission1, &stage->StageMission2, &stage->StageMission3, &stage->StageMission4}) {
            // Both an empty text and "0" mark an unused mission column.
            if (mission->empty() || *mission == "0") continue;
            any = true;
            // A stage with at least one mission needs a clear record; a stage without missions
            // gets past this point without one.
            if (clear == account.StageClears.end()) return false;
            const Records<MissionInfo>& won = (*clear)->MissionInfoList;
            if (std::ranges::none_of(won, [&](const Shared<MissionInfo>& info) {
                    return info->MissionKeyString == *mission && info->SuccessYN != 0;
                })) {
                return false;
            }
        }
    }
    return any;
}

// What the account holds now, for the quests that measure it rather than count; none for a kind that is counted.
std::optional<uint32_t> Measure(const Account& account, const GameTables& tables, const Table_Quest& row) {
    // A returned value replaces the quest's count, even when it is lower than before, while
    // nullopt leaves the count to the deeds. A measured 0 is therefore not the same as no measure.
    const std::string& sub = row.QuestObjectTypeSub;
    switch (KindOf(row)) {
        case QUEST_OBJECT_TYPE::GET_CHAR_DIFF: {
            // The set holds each Index once, so two characters of the same Index count as one.
            std::set<std::string, std::less<>> kinds;
            for (const Shared<PCInfo>& pc : account.Characters) kinds.insert(pc->Index);
            return static_cast<uint32_t>(kinds.size());
        }
        case QUEST_OBJECT_TYPE::CHAR_LEVEL: {
            uint32_t highest = 0;
            for (const Shared<PCInfo>& pc : account.Characters) {
                if (sub.empty() || pc->Index == sub) highest = std::max<uint32_t>(highest, pc->Level);
            }
            return highest;
        }
        case QUEST_OBJECT_TYPE::ACCOUNT_LEVEL: return static_cast<uint32_t>(std::max(0, account.User->AccountLevel));
        case QUEST_OBJECT_TYPE::STAGE_CLEAR_SPC: {
            // A quest of a period counts the clears in it; one that never restarts reads the stage's record.
            if (row.QuestType <= static_cast<int32_t>(QUEST_TYPE::MONTH)) return std::nullopt;
            const auto clear = std::ranges::find(
                account.StageClears, sub, [](const Shared<StageClearInfo>& info) { return info->StageKeyString; });
            return clear == account.StageClears.end() ? 0u : static_cast<uint32_t>(std::max(0, (*clear)->ClearCount));
        }
        // The answer is 1 or 0, so a target of 1 is met once the whole chapter is won.
        case QUEST_OBJECT_TYPE::MISSION_CLEAR_CHAPTER_ALL: return ChapterMissionsWon(account, tables, sub) ? 1u : 0u;
        case QUEST_OBJECT_TYPE::ITEM_ENCHANT: {
            uint32_t highest = 0;
            for (const Shared<ItemInfo>& item : account.Items) {
                if (sub.empty() || item->ItemKeyString == sub)
                    highest = std::max<uint32_t>(highest, item->EnchantLevel);
            }
            return highest;
        }
        default: return std::nullopt;
    }
}

// A negative value becomes 0 rather than a huge unsigned number. A target of 0 is met the first
// time AdvanceQuests looks at the quest.
uint32_t Target(const Table_Quest& row) {
    return static_cast<uint32_t>(std::max(0, row.QuestCompleteValue));
}

// The sum is made in 64 bits and then capped: 4294967290 plus 10 stays at 4294967295, where 32
// bits would wrap to 4.
void AddCapped(uint32_t& count, uint32_t amount) {
    count = static_cast<uint32_t>(std::min<uint64_t>(UINT32_MAX, uint64_t{count} + amount));
}

}  // namespace

int64_t QuestPeriod(QUEST_TYPE type, DateTime now) {
    const int64_t day = now.UnixSeconds() / 86400;
    switch (type) {
        case QUEST_TYPE::DAY: return day;
        // Day 3, a Sunday, gives (3 + 3) / 7 = 0, and day 4, a Monday, gives 7 / 7 = 1.
        case QUEST_TYPE::WEEK: return (day + kMondayShift) / 7;
        // Month 12 of 2023 gives 24287 and month 1 of 2024 gives 24288, so the number also changes
        // across a new year.
        case QUEST_TYPE::MONTH: return int64_t{now.Year()} * 12 + now.Month() - 1;
        // A constant period: once a quest carries 0, the comparison in AdvanceQuests does not
        // restart it.
        default: return 0;
    }
}

void AdvanceQuests(const Turn& turn, std::initializer_list<QuestDeed> deeds) {
    // The table checks let through quests of the listed kinds only: a deed of another kind would count for none.
    for (const QuestDeed& deed : deeds) {
        Require(QuestKinds::IsCounted(deed.kind), "a deed of a kind that no quest may count: {}", EnumName(deed.kind));
    }
    Account& account = turn.account;
    // Comes before the counting, so that a quest added by this call already counts this call's
    // deeds.
    KeepEveryRow(account, turn.tables);
    // Completions of each quest type, for the quests that count them.
    std::vector<std::pair<int32_t, uint32_t>> finished;
    // Acts on quests in progress, so one completion is noted once. Quests that count completions
    // are kept out of the list, so they feed neither themselves nor each other.
    const auto complete = [&](KeptQuest& quest, const Table_Quest& row) {
        if (quest.Status != kInProgress || quest.IngCount < Target(row)) return;
        quest.Status = kComplete;
        if (KindOf(row) != QUEST_OBJECT_TYPE::QUEST_COMPLETE) finished.emplace_back(row.QuestType, 1);
    };
    for (const Shared<KeptQuest>& quest : account.Quests) {
        const Shared<Table_Quest> row = turn.tables.GetTableQuest(quest->Key);
        if (!row) continue;
        const int64_t period = QuestPeriod(static_cast<QUEST_TYPE>(row->QuestType), turn.now);
        // The restart comes before the deeds, so the first deed of a new day counts for that day
        // and not for the old one.
        if (quest->Period != period) Restart(*quest, period);
        // A completed quest is neither counted nor measured again, so its count stays as it was
        // until a restart.
        if (quest->Status != kInProgress) continue;
        for (const QuestDeed& deed : deeds) {
            if (deed.kind == KindOf(*row) && Fits(*row, deed.sub)) AddCapped(quest->IngCount, deed.amount);
        }
        // For a measured kind the holdings win over whatever the deeds have just added.
        if (const std::optional<uint32_t> held = Measure(account, turn.tables, *row)) quest->IngCount = *held;
        complete(*quest, *row);
    }
    // A completion may complete the quest that counts them; that one is not counted again.
    for (size_t next = 0; next < finished.size(); ++next) {
        for (const Shared<KeptQuest>& quest : account.Quests) {
            const Shared<Table_Quest> row = turn.tables.GetTableQuest(quest->Key);
            // The types must match: a daily completion does not count for a weekly quest.
            if (!row || KindOf(*row) != QUEST_OBJECT_TYPE::QUEST_COMPLETE || row->QuestType != finished[next].first ||
                quest->Status != kInProgress) {
                continue;
            }
            AddCapped(quest->IngCount, finished[next].second);
            complete(*quest, *row);
        }
    }
}

// Without a table row the category and type fields keep their defaults; the UID, key, count and
// status come from the account.
Shared<QuestInfo> QuestInfoOf(const GameTables& tables, const KeptQuest& quest) {
    auto info = MakeShared<QuestInfo>();
    info->UID = quest.UID;
    info->QuestKeyString = quest.Key;
    info->IngCount = quest.IngCount;
    info->Status = quest.Status;
    if (const Shared<Table_Quest> row = tables.GetTableQuest(quest.Key)) {
        info->QuestCategory = static_cast<uint8_t>(row->QuestCategory);
        info->QuestType = static_cast<uint8_t>(row->QuestType);
        info->QuestSubType = static_cast<uint8_t>(row->QuestSubType);
        info->QuestObjectType = static_cast<uint8_t>(row->QuestObjectType);
    }
    return info;
}

Records<QuestInfo> ListQuests(const Turn& turn, const std::function<bool(const KeptQuest&, const Table_Quest&)>& test) {
    AdvanceQuests(turn);
    Records<QuestInfo> listed;
    const int32_t login = turn.account.User->LoginCount;
    for (const Shared<KeptQuest>& quest : turn.account.Quests) {
        const Shared<Table_Quest> row = turn.tables.GetTableQuest(quest->Key);
        if (!row || !test(*quest, *row)) continue;
        // The notes are written after the test has run, because the test of ListChangedQuests
        // reads the old ones. Quests that fail the test keep theirs.
        quest->ToldLogin = login;
        quest->ToldCount = quest->IngCount;
        quest->ToldStatus = quest->Status;
        listed.push_back(QuestInfoOf(turn.tables, *quest));
    }
    return listed;
}

// A new login count makes every quest with a table row differ from its note, so the first list of
// a login is complete. A quest told at count 2 is listed again at 3, but a repeated call with no
// change between returns nothing.
Records<QuestInfo> ListChangedQuests(const Turn& turn) {
    const int32_t login = turn.account.User->LoginCount;
    return ListQuests(turn, [login](const KeptQuest& quest, const Table_Quest&) {
        return quest.ToldLogin != login || quest.ToldCount != quest.IngCount || quest.ToldStatus != quest.Status;
    });
}

}  // namespace corvane
