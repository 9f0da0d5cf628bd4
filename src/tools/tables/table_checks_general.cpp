// The tuning values, texts, rewards, quests, research, attendance, the lobby and item functions.
#include <map>

#include "client/shop/model/quest_kinds.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "tools/tables/check_helpers.h"

namespace corvane {
namespace {

// Codes that screens answer themselves: a text of the table would be shown as well.
constexpr int kCodesHandledByScreens[] = {13, 15, 18, 28, 29, 603, 604};

// The results whose research a screen names when it refuses a feature: one research at most may grant each.
constexpr RESEARCH_RESULT kFeatureResults[] = {
    RESEARCH_RESULT::ADVANCED_CHARMAKING, RESEARCH_RESULT::ROBOT_RESEARCH, RESEARCH_RESULT::DAILY_STAGE,
    RESEARCH_RESULT::INTERMEDIATE_DAILY,  RESEARCH_RESULT::ADVANCED_DAILY, RESEARCH_RESULT::EXPERT_DAILY,
    RESEARCH_RESULT::AUTO_BATTLE,
};

// The loop runs over the numbers below __MAX__ and not over the rows, so a type without a row
// (count 0) is reported as surely as one with two rows. The problem carries an empty key because
// it belongs to the whole table. CheckSkills later reads SKILL_LEVEL_MAX from this table and skips
// its level checks when the value is absent, so this report is then the one that tells of the gap.
void CheckGlobalValues(const CvTableManager& tables, TableProblems& problems) {
    const auto& values = tables._Table_GlobalValue;
    for (int type = 0; type < ToNumber(GLOBAL_VALUE_TYPE::__MAX__); ++type) {
        // The third argument is a projection: the number in Type is compared with type, whatever
        // the row's key is.
        const size_t count = std::ranges::count(values, type, [](const auto& row) { return row->Type; });
        if (count != 1) {
            problems.Add(values, "", "Type", "{} rows of {} ({}), where exactly one is needed", count,
                         EnumName(static_cast<GLOBAL_VALUE_TYPE>(type)), type);
        }
    }
}

// Three rules are kept: a key reads as a number, the text for 8000 exists, and the codes in
// kCodesHandledByScreens have no text. A code that screens start to answer themselves must join
// that list and leave the table in the same change.
void CheckErrorTexts(const CvTableManager& tables, TableProblems& problems) {
    const auto& texts = tables._Table_ServerErrString;
    for (const auto& row : texts) {
        if (!IsDecimalInteger(row->Key)) problems.Add(texts, row->Key, "Key", "must be an error code");
    }
    if (!texts.Contains("8000")) problems.Add(texts, "8000", "Key", "the text of a reply out of sequence is missing");
    for (const int code : kCodesHandledByScreens) {
        // The table is keyed by text, so the code is converted first: 603 is looked up as "603".
        if (texts.Contains(std::to_string(code))) {
            problems.Add(texts, std::to_string(code), "Key", "the screens answer this code themselves");
        }
    }
}

// Covers what hands items or characters to a player: rewards, the start package and the gacha. A
// bad entry is added to problems and the loops go on, so one run lists the faults of all three
// tables.
void CheckRewards(const CvTableManager& tables, TableProblems& problems) {
    const auto& rewards = tables._Table_Reward;
    for (const auto& row : rewards) {
        // Counts and item keys are parallel lists, entry by entry. Three counts beside two keys
        // would leave a count without an item, so the lengths are compared apart from the keys
        // themselves.
        RequireSameLength(problems, rewards, row->Key, "ItemCount", row->ItemCount, "ItemIndexString",
                          row->ItemIndexString);
        RequireItems(problems, tables, rewards, row->Key, "ItemIndexString", row->ItemIndexString);
        RequireKeys(problems, rewards, row->Key, "CharIndexString", row->CharIndexString, tables._Table_PC);
    }
    const auto& package = tables._Table_StartPackage;
    for (const auto& row : package) {
        RequireSameLength(problems, package, row->Key, "DefaultGiveItemIndex", row->DefaultGiveItemIndex,
                          "DefaultGiveItemCount", row->DefaultGiveItemCount);
        // Items are looked up through the whole table set, since an item may be in one of several
        // tables, while a character has to be in _Table_PC alone.
        RequireItems(problems, tables, package, row->Key, "DefaultGiveItemIndex", row->DefaultGiveItemIndex);
        RequireKeys(problems, package, row->Key, "DefaultGivePC", row->DefaultGivePC, tables._Table_PC);
    }
    const auto& gacha = tables._Table_Gacha;
    for (const auto& row : gacha) {
        // Narrower than the item checks above: the key must be a consumable, so the key of an
        // equipment or a material is refused here.
        RequireKey(problems, gacha, row->Key, "GachaRewardItemKeyString", row->GachaRewardItemKeyString,
                   tables._Table_ItemConsumable);
    }
}

// Quests come first, then research, which refers back to quests, to items and to its own table.
// The lookups go to whole tables, so a row may name one that is stored further down.
void CheckQuestsAndResearch(const CvTableManager& tables, TableProblems& problems) {
    const auto& quests = tables._Table_Quest;
    for (const auto& row : quests) {
        // The last argument lists the values that stand for "none". A quest may leave its reward
        // empty, but "0" would have to be a real reward key.
        RequireKey(problems, quests, row->Key, "QuestReward", row->QuestReward, tables._Table_Reward, {""});
        // A kind out of the enumeration's range is the enumeration check's to name.
        const auto kind = static_cast<QUEST_OBJECT_TYPE>(row->QuestObjectType);
        // The range is tested on the raw number, and && stops there, so neither IsCounted nor
        // EnumName is called with a value such as -1 that the enumeration does not have.
        const bool named = row->QuestObjectType >= 0 && row->QuestObjectType < ToNumber(QUEST_OBJECT_TYPE::__MAX__);
        if (named && !QuestKinds::IsCounted(kind)) {
            problems.Add(quests, row->Key, "QuestObjectType", "{} ({}) is a deed that the server never counts",
                         row->QuestObjectType, EnumName(kind));
        }
    }
    const auto& research = tables._Table_Research;
    for (const RESEARCH_RESULT result : kFeatureResults) {
        // Unlike the global values, no row at all is fine here: count 0 or 1 passes and 2 is
        // reported. The problem is put on the table, as neither of the two rows is the wrong one
        // by itself.
        const size_t count =
            std::ranges::count(research, ToNumber(result), [](const auto& row) { return row->Research_Result; });
        if (count > 1) {
            problems.Add(research, "", "Research_Result", "{} research rows grant {}, where one at most may", count,
                         EnumName(result));
        }
    }
    for (const auto& row : research) {
        RequireSameLength(problems, research, row->Key, "NeedItemKeyString", row->NeedItemKeyString, "NeedItemCount",
                          row->NeedItemCount);
        RequireItems(problems, tables, research, row->Key, "NeedItemKeyString", row->NeedItemKeyString);
        // Entries are checked one at a time, and an empty entry means that no quest is required.
        for (const std::string& quest : row->Research_ReqQuest) {
            RequireKey(problems, research, row->Key, "Research_ReqQuest", quest, quests, {""});
        }
        // The conditions are keys of this same table, so renaming a research row means changing
        // the rows that name it too.
        RequireKeys(problems, research, row->Key, "Unlock_Condition", row->Unlock_Condition, research);
    }
}

// The attendance screen shows a month from its first row's day to its last's, and the month of today must be there.
void CheckAttendance(const CvTableManager& tables, DateTime today, TableProblems& problems) {
    const auto& days = tables._Table_LoginReward;
    // Maps year and month to the day of the latest row seen for them. The year belongs to the key,
    // or January of one year would be compared with January of the next.
    std::map<std::pair<int, int>, int> lastDay;
    for (const auto& row : days) {
        RequireKey(problems, days, row->Key, "Login_Reward", row->Login_Reward, tables._Table_Reward);
        RequireRange(problems, days, row->Key, "Login_Reward_Month", row->Login_Reward_Month, 1, 12);
        const auto month = std::pair(row->Login_Reward_Year, row->Login_Reward_Month);
        // try_emplace stores the day only if the month is new, and first tells whether it did. A
        // month's opening row therefore has nothing to be compared with and may start on any day.
        const auto [last, first] = lastDay.try_emplace(month, row->Login_Reward_Day);
        // Days must rise strictly in stored order, but gaps pass: 1, 2, 4 is accepted, while 1, 2,
        // 2 is reported at the second 2.
        if (!first && row->Login_Reward_Day <= last->second) {
            problems.Add(days, row->Key, "Login_Reward_Day", "day {} comes after day {} of its month",
                         row->Login_Reward_Day, last->second);
        }
        // Updated even after a problem, so each row is compared with the one before it in its
        // month: for 1, 5, 2, 3 the 2 is reported, and the 3 is not.
        last->second = row->Login_Reward_Day;
    }
    // Depends on the date passed in, so tables that pass in one month can fail in the next without
    // having been changed.
    if (!lastDay.contains({today.Year(), today.Month()})) {
        problems.Add(days, "", "Login_Reward_Month", "no row is for this month, {}-{:02}", today.Year(), today.Month());
    }
    const auto& eventDays = tables._Table_EventLoginReward;
    for (const auto& row : eventDays) {
        // Event rows get the reward lookup alone; the calendar rules above are not applied to
        // them.
        RequireKey(problems, eventDays, row->Key, "Login_Reward", row->Login_Reward, tables._Table_Reward);
    }
}

// Joins three unrelated checks: the default lobby background, the unused slots of item functions
// and the type of notices.
void CheckLobbyAndFunctions(const CvTableManager& tables, TableProblems& problems) {
    const auto& backgrounds = tables._Table_LobbyBG;
    // A background counts as the default when its flag is exactly 1. Both none and several are
    // reported, with the number found.
    const size_t defaults = std::ranges::count(backgrounds, 1, [](const auto& row) { return row->Is_DefaultBG; });
    if (defaults != 1)
        problems.Add(backgrounds, "", "Is_DefaultBG", "{} default backgrounds, where one is needed", defaults);
    const auto& functions = tables._Table_Function;
    for (const auto& row : functions) {
        int slotNumber = 1;
        for (const FunctionSlot& slot : row->Slots()) {
            // Columns are numbered from 1, and the number advances for used and unused slots
            // alike, so the name matches the slot's place in the row.
            const std::string type = fmt::format("FuncType{}", slotNumber++);
            // 0 gives a character: an unused slot says so with the end value.
            if (slot.Param.empty() && slot.Type != FUNCTION_TYPE::__MAX__) {
                // A slot with a Param passes here whatever its Type is. The message gives the end
                // value as a number, since that is what has to be written in the table.
                problems.Add(functions, row->Key, type, "a slot without a value needs {}",
                             ToNumber(FUNCTION_TYPE::__MAX__));
            }
        }
    }
    const auto& notices = tables._Table_Announce;
    for (const auto& row : notices)
        RequireRange(problems, notices, row->Key, "Announce_Type", row->Announce_Type, 0, 2);
}

}  // namespace

// The steps read constant tables and add to one shared list, so their order decides the order of
// the report and nothing else. The date is a parameter that goes to the attendance check alone,
// which lets a caller check the tables for another day.
void CheckGeneralTables(const CorvaneTable& store, DateTime today, TableProblems& problems) {
    const CvTableManager& tables = store._TableManager;
    CheckGlobalValues(tables, problems);
    CheckErrorTexts(tables, problems);
    CheckRewards(tables, problems);
    CheckQuestsAndResearch(tables, problems);
    CheckAttendance(tables, today, problems);
    CheckLobbyAndFunctions(tables, problems);
}

}  // namespace corvane
