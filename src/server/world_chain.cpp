// The lists that the login chain asks for, in the chain's order (the stories' are in world_stories.cpp, the friends'
// in world_friends.cpp).
#include <algorithm>
#include <set>

#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "server/paging.h"
#include "server/starter_kit.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Maker slots open on a new account; the rest are listed as locked.

template <class Result>
Result Empty() {
    return Result{};
}

}  // namespace

ResultOf<C2W_PC2S_LIST> Answer(Turn& turn, const C2W_PC2S_LIST& request) {
    PCListResult reply;
    reply.MaxHavePCSlot = turn.account.MaxHavePCSlot;
    reply.Result = TakePage(turn.account.Characters, PageOf(request, request.LastRecvPCID),
                            [](const Shared<PCInfo>& pc) { return pc->PCId; });
    // The client adds each page's list to the last, so a page names only its own characters.
    for (const Shared<PCInfo>& pc : reply.Result) {
        if (CanTakeFavourTouch(turn, *pc) && !IsRobot(turn, *pc)) reply.FavorPCList.push_back(pc->PCId);
    }
    return reply;
}

ResultOf<C2W_CURRENCY_INFO> Answer(Turn& turn, const C2W_CURRENCY_INFO&) {
    const Wallet& money = turn.account.Money;
    CurrencyResult reply;
    reply.Metal = money.Metal;
    reply.Nutrient = money.Nutrient;
    reply.Power = money.Power;
    reply.TrainingTicket = money.TrainingTicket;
    reply.Cash = money.Cash;
    return reply;
}

ResultOf<C2W_STAGECLEAR_LIST> Answer(Turn& turn, const C2W_STAGECLEAR_LIST& request) {
    StageClearListResult reply;
    reply.Result = TakePage(turn.account.StageClears, PageOf(request, request.LastRecvStageClearUID),
                            [](const Shared<StageClearInfo>& clear) { return clear->UID; });
    return reply;
}

ResultOf<C2W_SQUAD_LIST> Answer(Turn& turn, const C2W_SQUAD_LIST&) {
    // In number order from 1, which the client's tabs take for the squads' places.
    MySquadInfoResult reply;
    reply.Result = turn.account.Squads;
    std::ranges::sort(reply.Result, {}, [](const Shared<SquadInfo>& squad) { return squad->SquadIndex; });
    return reply;
}

// The store keeps the free sets as they come and no screen reads them, so an account holds none.
ResultOf<C2W_FREESET_LIST> Answer(Turn&, const C2W_FREESET_LIST&) {
    return Empty<MyFreeSetInfoResult>();
}

ResultOf<C2W_EXPLORATION_INGINFO> Answer(Turn& turn, const C2W_EXPLORATION_INGINFO&) {
    ExplorationListResult reply;
    for (const Shared<ExplorationInfo>& exploration : turn.account.Explorations) {
        if (exploration->EndTime <= turn.Seconds()) exploration->Status = 1;
    }
    reply.ExplorationList = turn.account.Explorations;
    return reply;
}

ResultOf<C2W_INVEN_ITEMLIST> Answer(Turn& turn, const C2W_INVEN_ITEMLIST& request) {
    InvenItemListResult reply;
    const PageRequest page = PageOf(request, request.LastRecvItemUID);
    if (page.first) {
        for (const auto& [category, count] : {std::pair{INVEN_CATEGORY::EQUIP, turn.account.EquipSlots},
                                              std::pair{INVEN_CATEGORY::ETC, turn.account.EtcSlots}}) {
            auto slots = MakeShared<InvenMaxSlotInfo>();
            slots->InvenCategory = static_cast<uint8_t>(category);
            slots->Count = count;
            reply.SlotInfo.push_back(slots);
        }
    }
    reply.Result = TakePage(turn.account.Items, page, [](const Shared<ItemInfo>& item) { return item->ItemUID; });
    return reply;
}

ResultOf<C2W_PCRESTORE_SLOTLIST> Answer(Turn& turn, const C2W_PCRESTORE_SLOTLIST&) {
    PCRestoreSlotListResult reply;
    reply.SlotList = turn.account.RepairSlots;
    return reply;
}

// The book lists every kind of character the account has ever held, numbered in the order first met.
ResultOf<C2W_COLLECTION_LIST> Answer(Turn& turn, const C2W_COLLECTION_LIST& request) {
    turn.account.CollectHeld();
    std::vector<std::pair<uint64_t, std::string>> book;
    for (const std::string& key : turn.account.Collection) book.emplace_back(book.size() + 1, key);
    CollectionListResult reply;
    for (const auto& [uid, key] :
         TakePage(book, PageOf(request, request.LastCollectionUID), [](const auto& entry) { return entry.first; })) {
        reply.UIDList.push_back(uid);
        reply.CollectPCKeyString.push_back(key);
    }
    return reply;
}

ResultOf<C2W_COLLECTION_REWARD_SQLIST> Answer(Turn& turn, const C2W_COLLECTION_REWARD_SQLIST&) {
    CollectionRewardSqlistResult reply;
    reply.SqIdxList = turn.account.RewardedTroops;
    return reply;
}

ResultOf<C2W_RESEARCH_LIST> Answer(Turn& turn, const C2W_RESEARCH_LIST&) {
    ResearchListResult reply;
    reply.ResearchList = turn.account.Research;
    return reply;
}

ResultOf<C2W_ACCEPT_TERMS> Answer(Turn& turn, const C2W_ACCEPT_TERMS&) {
    turn.account.User->AcceptTerms = 1;
    return {};
}

// The tutorial's progress is the end or a row of the tutorial's table; a finished tutorial stays finished.
ResultOf<C2W_TUTORIAL_UPDATE_SQIDX> Answer(Turn& turn, const C2W_TUTORIAL_UPDATE_SQIDX& request) {
    const uint64_t step = request.TutorialSqIndex;
    Demand(step == kTutorialDone ||
               (step <= static_cast<uint64_t>(INT32_MAX) && turn.tables.GetTableTutorial(static_cast<int>(step))),
           WorldError::Malformed, "not a step of the tutorial");
    if (turn.account.TutorialSqIndex != kTutorialDone) turn.account.TutorialSqIndex = step;
    return {};
}

}  // namespace corvane
