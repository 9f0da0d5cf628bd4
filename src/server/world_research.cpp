// The research lab: one research at a time, timed by the server, and the promotion of a character.
#include <algorithm>

#include "client/lab/model/lab_rules.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "server/quest_book.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// The two states of a kept research. Completed entries stay in the account's list, where they
// unlock later researches and bar a repeat.
constexpr uint8_t kRunning = 0;
constexpr uint8_t kCompleted = 1;

bool IsCompleted(const Turn& turn, std::string_view key) {
    return std::ranges::any_of(turn.account.Research, [&](const Shared<ResearchInfo>& research) {
        return research->Status == kCompleted && research->ResearchKeyString == key;
    });
}

// Finds a research by its UID, but just while it is running; a completed one is refused as not
// found. The reference points into the account's own record, so changes made through it are kept,
// and it must not be used once that entry is erased.
ResearchInfo& Running(const Turn& turn, uint64_t uid) {
    const auto found = std::ranges::find_if(turn.account.Research, [&](const Shared<ResearchInfo>& research) {
        return research->UID == uid && research->Status == kRunning;
    });
    Demand(found != turn.account.Research.end(), WorldError::NotFound, "no such research under way");
    return **found;
}

// A negative amount in a table counts as nothing. Without the max, -5 would turn into 4294967291.
uint32_t Owed(int32_t amount) {
    return static_cast<uint32_t>(std::max(amount, 0));
}

// Takes each listed item, refusing at the first one short, and lists how the stacks changed.
void SpendItems(const Turn& turn, const std::vector<std::string>& keys, const std::vector<int32_t>& counts,
                WebGiveRewardInfo& bundle) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // The counts may be shorter than the keys, and a missing count means none. Keys A, B with
        // the single count 2 take two of A and leave B alone.
        const uint32_t count = i < counts.size() ? Owed(counts[i]) : 0;
        if (keys[i].empty() || count == 0) continue;
        // A refusal here can come after earlier items were taken. That does no lasting harm,
        // because WorldService::Run saves the account only when the handler returns normally.
        bundle.ItemRewardList.push_back(turn.Spend(keys[i], count));
    }
}

}  // namespace

// A research that waits for quests starts once each of them is complete and its reward taken, as the lab shows it.
ResultOf<C2W_RESEARCH_BEGIN> Answer(Turn& turn, const C2W_RESEARCH_BEGIN& request) {
    const Shared<Table_Research> row = turn.tables.GetTableResearch(request.ResearchKeyString);
    Demand(row != nullptr, WorldError::NotFound, "no such research");
    // Looks at all kept researches, not just at this key, which is what holds the lab to one at a
    // time.
    Demand(std::ranges::none_of(turn.account.Research,
                                [](const Shared<ResearchInfo>& research) { return research->Status == kRunning; }),
           WorldError::NotAllowed, "a research is under way");
    Demand(!IsCompleted(turn, row->Key), WorldError::NotAllowed, "the research is done");
    Demand(LabRules::IsUnlocked(row->Unlock_Condition, [&](std::string_view key) { return IsCompleted(turn, key); }),
           WorldError::NotAllowed, "the research is locked");
    // Quest progress is brought up to date before the statuses are read, so that the check below
    // does not judge by stale ones.
    AdvanceQuests(turn);
    // A quest the account does not hold gives no status at all, which QuestsMet can tell apart
    // from a status of 0.
    const auto statusOf = [&](std::string_view key) -> std::optional<uint8_t> {
        const auto quest = std::ranges::find(turn.account.Quests, key, [](const auto& kept) { return kept->Key; });
        return quest == turn.account.Quests.end() ? std::nullopt : std::optional<uint8_t>((*quest)->Status);
    };
    Demand(LabRules::QuestsMet(row->Research_ReqQuest, statusOf), WorldError::NotAllowed,
           "the research waits for a quest");
    ResearchBeginResult reply;
    // Payment and items come after all the checks and before the research is added, so a shortfall
    // ends the request with no research begun.
    turn.Pay(Owed(row->MetalCost), Owed(row->NutrientCost), Owed(row->PowerCost));
    SpendItems(turn, row->NeedItemKeyString, row->NeedItemCount, *reply.RewardInfo);
    auto research = MakeShared<ResearchInfo>();
    research->UID = turn.account.NextId();
    research->ResearchKeyString = row->Key;
    research->Status = kRunning;
    research->ResultType = static_cast<uint8_t>(row->Research_Result);
    research->EffectValue = row->Research_ResultTypeValue;
    research->StartTime = turn.Seconds();
    // The end is fixed at the start, in seconds: begun at 1000 with a time of 600, it ends at
    // 1600. A negative time in the table ends it at once.
    research->EndTime = research->StartTime + Owed(row->Research_Time);
    turn.account.Research.push_back(research);
    // The reply carries a copy, so it does not share its record with the account.
    reply.NewInfo = MakeShared<ResearchInfo>(*research);
    turn.Settle(reply.RewardInfo);
    return reply;
}

// A cancelled research gives nothing back.
ResultOf<C2W_RESEARCH_CANCEL> Answer(Turn& turn, const C2W_RESEARCH_CANCEL& request) {
    const ResearchInfo& research = Running(turn, request.ResearchUID);
    // Copied out first, because erasing the entry can destroy the record that the reference points
    // to.
    const uint64_t uid = research.UID;
    std::erase_if(turn.account.Research, [&](const Shared<ResearchInfo>& held) { return held->UID == uid; });
    ResearchCancelResult reply;
    reply.UID = uid;
    return reply;
}

// A set of research notes finishes the research under way at once.
ResultOf<C2W_RESEARCH_USEITEM> Answer(Turn& turn, const C2W_RESEARCH_USEITEM& request) {
    // The research is looked up before any notes are spent, so a wrong UID costs the player
    // nothing.
    ResearchInfo& research = Running(turn, request.ResearchUID);
    const std::optional<std::string> notes = turn.HeldConsumable(static_cast<int>(ITEM_SUB_TYPE::INS_RESEARCH));
    Demand(notes.has_value(), WorldError::NotEnough, "no research notes");
    ResearchUseItemResult reply;
    reply.RewardInfo->ItemRewardList.push_back(turn.Spend(*notes, 1));
    research.Status = kCompleted;
    // The planned end is overwritten with the present moment, however much time was left.
    research.EndTime = turn.Seconds();
    reply.SuccessInfo = MakeShared<ResearchInfo>(research);
    turn.Settle(reply.RewardInfo);
    return reply;
}

// The level, grade and favour are the account's, whatever the request says; the promoted character keeps its
// skills and learns those of its new grade.
ResultOf<C2W_PC_PROMOTION> Answer(Turn& turn, const C2W_PC_PROMOTION& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    const Shared<Table_PC> pcRow = turn.tables.GetTablePC(pc.Index);
    Demand(pcRow != nullptr, WorldError::NotFound, "the character has no row");
    const Shared<Table_PCPromotion> row = turn.tables.GetTablePCPromotion(pc.Index, pc.Grade);
    // The row is looked up by the present grade and must lead to a higher one. The limit of 255
    // guards the cast to uint8_t further down, where 256 would become grade 0.
    Demand(row != nullptr && row->PromotionGrade > pc.Grade && row->PromotionGrade <= 255, WorldError::NotAllowed,
           "the character cannot be promoted further");
    const auto held = [&](std::string_view key) -> int64_t {
        const Shared<ItemInfo> stack = turn.account.FindStack(key);
        return stack ? stack->StackCount : 0;
    };
    // Nothing has been spent yet at this point. Missing materials are answered with NotEnough, and
    // a short level or favour with NotAllowed, so the client can tell them apart.
    switch (LabRules::CheckPromotion(*row, pc.Level, pc.FavorPoint, held)) {
        case LabRules::PromotionShortfall::None: break;
        case LabRules::PromotionShortfall::Items: throw Refusal(WorldError::NotEnough, "the materials are short");
        default: throw Refusal(WorldError::NotAllowed, "the level or favour is short");
    }
    PCPromotionResult reply;
    SpendItems(turn, row->Req_ConsumableItem, row->Req_ConsumableItemQty, *reply.UpdateItemInfo);
    // A fresh record at the new grade and the old level supplies the new stats; the kept character
    // takes them over one by one and so retains everything else.
    const Shared<PCInfo> fresh =
        CharacterRecord(turn.tables, *pcRow, static_cast<uint8_t>(row->PromotionGrade), pc.Level);
    pc.Grade = fresh->Grade;
    // The damage it carries stays: a wreck stays one, and a hurt character gains what its new maximum adds.
    if (pc.HP > 0) pc.HP = std::clamp(pc.HP + fresh->MaxHP - pc.MaxHP, 1, std::max(fresh->MaxHP, 1));
    // Must follow the HP line, which still needs the old maximum. With 40 of 100 HP and a new
    // maximum of 130, the character ends at 70.
    pc.MaxHP = fresh->MaxHP;
    pc.ATK = fresh->ATK;
    pc.DEF = fresh->DEF;
    pc.TURNSPEED = fresh->TURNSPEED;
    // Skills are matched by key. One the character already has is left untouched, so its state is
    // not reset by the fresh record.
    for (const Shared<SkillInfo>& skill : fresh->HaveSkillList) {
        const bool known = std::ranges::any_of(pc.HaveSkillList, [&](const Shared<SkillInfo>& have) {
            return have->SkillKeyString == skill->SkillKeyString;
        });
        if (!known) pc.HaveSkillList.push_back(skill);
    }
    reply.PromotionPCInfo = MakeShared<PCInfo>(pc);
    // Reported after the grade has changed, so quests are counted against the promoted character.
    AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::PC_PROMOTION, pc.Index}});
    turn.Settle(reply.UpdateItemInfo);
    return reply;
}

}  // namespace corvane
