// Squads sent exploring a stage that the player has cleared: at most four at once, one per stage and one per squad.
// Coming home, a squad brings the stage's metal, nutrient and power and the items of its ticket row.
#include <algorithm>

#include "client/tables/model/enums.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/rows.h"
#include "server/quest_book.h"
#include "server/rewards.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

constexpr size_t kMostExplorations = 4;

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

void EndExploration(const Turn& turn, std::string_view stageKey) {
    std::erase_if(turn.account.Explorations,
                  [&](const Shared<ExplorationInfo>& exploration) { return exploration->StageKeyString == stageKey; });
}

// The stage's ticket row, each item with its count.
void GrantTickets(const Turn& turn, WebGiveRewardInfo& bundle, std::string_view stageKey) {
    const Shared<Table_MapStage> stage = turn.tables.GetTableChapterStage(stageKey);
    const Shared<Table_Reward> tickets = stage ? turn.tables.GetTableReward(stage->TicketReward1) : nullptr;
    if (!tickets) return;
    for (size_t k = 0; k < tickets->ItemIndexString.size() && k < tickets->ItemCount.size(); ++k) {
        if (tickets->ItemCount[k] <= 0) continue;
        for (Shared<UpdateItemInfo>& change :
             turn.Give(tickets->ItemIndexString[k], static_cast<uint32_t>(tickets->ItemCount[k]))) {
            bundle.ItemRewardList.push_back(std::move(change));
        }
    }
}

}  // namespace

ResultOf<C2W_EXPLORATION_ENTER> Answer(Turn& turn, const C2W_EXPLORATION_ENTER& request) {
    const Shared<Table_MapStage> stage = turn.tables.GetTableChapterStage(request.StageKeyString);
    Demand(stage && stage->Search_Enable != 0, WorldError::NotFound, "the stage cannot be explored");
    Demand(IsCleared(turn.account, request.StageKeyString), WorldError::NotAllowed, "the stage is not cleared yet");
    const SquadInfo& squad = turn.Squad(request.SquadIndex);
    const auto members =
        std::ranges::count_if(squad.SquadSlotList, [](const Shared<SquadSlotInfo>& cell) { return cell->PCId != 0; });
    Demand(members > 0 && members >= stage->RequireSearchNo, WorldError::NotAllowed, "the squad is too small");
    Demand(turn.account.Explorations.size() < kMostExplorations, WorldError::NotAllowed, "four squads are away");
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
    exploration->EndTime = exploration->EnterTime + static_cast<uint64_t>(std::max(stage->GetTimeNeeds, 0));
    turn.account.Explorations.push_back(exploration);
    ExplorationEnterResult reply;
    reply.EnterInfo = MakeShared<ExplorationInfo>(*exploration);
    return reply;
}

ResultOf<C2W_EXPLORATION_REWARD> Answer(Turn& turn, const C2W_EXPLORATION_REWARD& request) {
    const ExplorationInfo& exploration = Exploration(turn, request.StageKeyString);
    Demand(exploration.EndTime <= turn.Seconds(), WorldError::NotYet, "the exploration is under way");
    ExplorationRewardResult reply;
    reply.StageKeyString = exploration.StageKeyString;
    reply.SquadIndex = exploration.SquadIndex;
    if (const Shared<Table_MapStage> stage = turn.tables.GetTableChapterStage(request.StageKeyString)) {
        for (const auto& [type, amount] :
             {std::pair{CURRENCY_TYPE::METAL, stage->GetMetal}, std::pair{CURRENCY_TYPE::NUTRIENT, stage->GetNutrient},
              std::pair{CURRENCY_TYPE::POWER, stage->GetPower}}) {
            GrantCurrency(turn, reply.RewardInfo.get(), static_cast<int>(type),
                          static_cast<uint32_t>(std::max(amount, 0)));
        }
    }
    GrantTickets(turn, *reply.RewardInfo, request.StageKeyString);
    EndExploration(turn, request.StageKeyString);
    AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::EXPLORE_COMPLETE, request.StageKeyString}});
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_EXPLORATION_CANCEL> Answer(Turn& turn, const C2W_EXPLORATION_CANCEL& request) {
    const ExplorationInfo& exploration = Exploration(turn, request.StageKeyString);
    ExplorationCancelResult reply;
    reply.StageKeyString = exploration.StageKeyString;
    reply.SquadIndex = static_cast<uint8_t>(exploration.SquadIndex);
    EndExploration(turn, request.StageKeyString);
    return reply;
}

}  // namespace corvane
