// Squads sent exploring a stage that the player has cleared: at most four at once, one per stage and one per squad.
// Coming home, a squad brings the stage's metal, nutrient and power and the items of its ticket row, each raised by
// its own research.
#include <algorithm>

#include "client/rules/model/exploration_entry.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/rows.h"
#include "server/quest_book.h"
#include "server/rewards.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// The stage key is enough to find the record, since two explorations of one stage are refused at
// the start. The reference points into the account's list, so it must not be used after
// EndExploration has removed the record.
ExplorationInfo& Exploration(const Turn& turn, std::string_view stageKey) {
    const auto found = std::ranges::find_if(turn.account.Explorations, [&](const Shared<ExplorationInfo>& exploration) {
        return exploration->StageKeyString == stageKey;
    });
    Demand(found != turn.account.Explorations.end(), WorldError::NotFound, "no such exploration");
    return **found;
}

// The dispatch screen offers only the stages that the player has won.
bool IsCleared(const Account& account, std::string_view stageKey) {
    return std::ranges::any_of(account.StageClears, [&](const Shared<StageClearInfo>& clear) {
        return clear->StageKeyString == stageKey && clear->ClearCount > 0;
    });
}

// Removes the record by its stage, which frees both the stage and the squad for another
// exploration. It does nothing when no record matches.
void EndExploration(const Turn& turn, std::string_view stageKey) {
    std::erase_if(turn.account.Explorations,
                  [&](const Shared<ExplorationInfo>& exploration) { return exploration->StageKeyString == stageKey; });
}

// The stage's ticket row, each item with its count raised by the finished item-scouting research, as the dispatch
// screen shows them.
void GrantTickets(const Turn& turn, WebGiveRewardInfo& bundle, std::string_view stageKey) {
    const Shared<Table_MapStage> stage = turn.tables.GetTableChapterStage(stageKey);
    const Shared<Table_Reward> tickets = stage ? turn.tables.GetTableReward(stage->TicketReward1) : nullptr;
    // An unknown stage and a stage without a ticket row both end here, with nothing granted.
    if (!tickets) return;
    const float share = FinishedResearchShare(turn, RESEARCH_RESULT::TICKET_SEARCH_UP).value_or(0.0f);
    // Names and counts are parallel lists, and the shorter one sets the end: three names with two
    // counts give two items.
    for (size_t k = 0; k < tickets->ItemIndexString.size() && k < tickets->ItemCount.size(); ++k) {
        const int count = ExplorationEntry::TicketCount(tickets->ItemCount[k], share);
        if (count == 0) continue;
        for (Shared<UpdateItemInfo>& change : turn.Give(tickets->ItemIndexString[k], static_cast<uint32_t>(count))) {
            bundle.ItemRewardList.push_back(std::move(change));
        }
    }
}

}  // namespace

// All checks come before the record is made, so a refused squad leaves the account as it was.
ResultOf<C2W_EXPLORATION_ENTER> Answer(Turn& turn, const C2W_EXPLORATION_ENTER& request) {
    const Shared<Table_MapStage> stage = turn.tables.GetTableChapterStage(request.StageKeyString);
    Demand(stage && stage->Search_Enable != 0, WorldError::NotFound, "the stage cannot be explored");
    Demand(IsCleared(turn.account, request.StageKeyString), WorldError::NotAllowed, "the stage is not cleared yet");
    const SquadInfo& squad = turn.Squad(request.SquadIndex);
    ExplorationEntry::Squad party;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        // A PCId of 0 marks an empty cell.
        if (cell->PCId == 0) continue;
        const Shared<PCInfo> member = turn.account.FindCharacter(cell->PCId);
        // A member that the account no longer holds still counts, at level 0, so the level list
        // has one entry for each filled cell.
        party.levels.push_back(member ? member->Level : 0);
        party.repairing = party.repairing || turn.account.IsRepairing(cell->PCId);
        party.wrecked = party.wrecked || (member && member->HP == 0);
    }
    Demand(!party.levels.empty(), WorldError::NotAllowed, "the squad is empty");
    // The dispatch screen's own checks, by which it refuses before it sends.
    Demand(ExplorationEntry::Check(party, *stage, turn.account.Explorations.size()) == ExplorationEntry::Refusal::None,
           WorldError::NotAllowed, "the squad may not set out");
    // One match on either the stage or the squad refuses. Later requests name only the stage, so a
    // second record for it would be ambiguous.
    Demand(std::ranges::none_of(turn.account.Explorations,
                                [&](const Shared<ExplorationInfo>& exploration) {
                                    return exploration->StageKeyString == request.StageKeyString ||
                                           exploration->SquadIndex == request.SquadIndex;
                                }),
           WorldError::NotAllowed, "the stage or the squad is away already");
    auto exploration = MakeShared<ExplorationInfo>();
    exploration->StageKeyString = request.StageKeyString;
    exploration->SquadIndex = request.SquadIndex;
    exploration->EnterTime = turn.Seconds();
    // A start at 1000 with 3600 needed ends at 4600. A negative need is taken as 0, since the
    // unsigned sum would otherwise wrap to an end before the start.
    exploration->EndTime = exploration->EnterTime + static_cast<uint64_t>(std::max(stage->GetTimeNeeds, 0));
    turn.account.Explorations.push_back(exploration);
    ExplorationEnterResult reply;
    reply.EnterInfo = MakeShared<ExplorationInfo>(*exploration);
    return reply;
}

// Pays out first and removes the record afterwards. The reply's fields are copied at the top
// because the reference is dead once the record is gone.
ResultOf<C2W_EXPLORATION_REWARD> Answer(Turn& turn, const C2W_EXPLORATION_REWARD& request) {
    const ExplorationInfo& exploration = Exploration(turn, request.StageKeyString);
    // The haul is due from the very second of EndTime on.
    Demand(exploration.EndTime <= turn.Seconds(), WorldError::NotYet, "the exploration is under way");
    ExplorationRewardResult reply;
    reply.StageKeyString = exploration.StageKeyString;
    reply.SquadIndex = exploration.SquadIndex;
    // If the stage row is gone, the squad still comes home, only without currency.
    if (const Shared<Table_MapStage> stage = turn.tables.GetTableChapterStage(request.StageKeyString)) {
        // The haul as the dispatch screen showed it, raised by the finished scouting research.
        const float share = FinishedResearchShare(turn, RESEARCH_RESULT::RESOURCE_SEARCH_UP).value_or(0.0f);
        // Each of the three amounts is raised by the same share, and a negative result is granted
        // as 0.
        for (const auto& [type, amount] :
             {std::pair{CURRENCY_TYPE::METAL, stage->GetMetal}, std::pair{CURRENCY_TYPE::NUTRIENT, stage->GetNutrient},
              std::pair{CURRENCY_TYPE::POWER, stage->GetPower}}) {
            GrantCurrency(turn, reply.RewardInfo.get(), static_cast<int>(type),
                          static_cast<uint32_t>(std::max(ExplorationEntry::Haul(amount, share), 0)));
        }
    }
    GrantTickets(turn, *reply.RewardInfo, request.StageKeyString);
    // With the record removed, a second request for the same haul is refused as NotFound. The
    // calls around it use the request's own key, which outlives the record.
    EndExploration(turn, request.StageKeyString);
    AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::EXPLORE_COMPLETE, request.StageKeyString}});
    turn.Settle(reply.RewardInfo);
    return reply;
}

// Brings the squad home with no haul and no quest progress. EndTime isn't checked, so cancelling a
// finished exploration forfeits its reward.
ResultOf<C2W_EXPLORATION_CANCEL> Answer(Turn& turn, const C2W_EXPLORATION_CANCEL& request) {
    const ExplorationInfo& exploration = Exploration(turn, request.StageKeyString);
    ExplorationCancelResult reply;
    reply.StageKeyString = exploration.StageKeyString;
    reply.SquadIndex = static_cast<uint8_t>(exploration.SquadIndex);
    // The reply's fields were read above, since the reference ends with this call.
    EndExploration(turn, request.StageKeyString);
    return reply;
}

}  // namespace corvane
