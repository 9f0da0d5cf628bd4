// The workbench's maker slots: unit making (normal, special and from a robot blueprint), equipment making, and
// collecting a finished making or finishing one at once with a Rush Order. Each making is written to the logs that
// world_making_logs.cpp answers.
#include <algorithm>
#include <optional>

#include "client/tables/model/collection_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/workbench/model/making_rules.h"
#include "platform/base/json.h"
#include "server/quest_book.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Slots 0 and 1 start open and the others locked. The number matters only when a slot is created;
// a slot already in the account keeps its own Open value.
constexpr int kOpenMakers = 2;

}  // namespace

// Brings a list up to MAKING_SLOT entries and returns that same list. Counting starts at the
// current size, so existing slots are untouched and repeated calls change nothing. Each new slot's
// number equals its position, which SlotOf relies on when it looks a slot up by number.
Records<MakerSlot>& Makers(Records<MakerSlot>& slots) {
    for (int slot = static_cast<int>(slots.size()); slot < Const::MAKING_SLOT; ++slot) {
        auto made = MakeShared<MakerSlot>();
        made->SlotNo = static_cast<uint8_t>(slot);
        made->Open = slot < kOpenMakers ? 1 : 0;
        slots.push_back(made);
    }
    return slots;
}

namespace {

// Checks the number before indexing and fills the list first, so an account that never opened the
// workbench still has its slots. The reference leads to the account's own slot, and writing
// through it changes the account.
MakerSlot& SlotOf(Records<MakerSlot>& slots, uint8_t slotNo) {
    Demand(slotNo < Const::MAKING_SLOT, WorldError::Malformed, "no such maker slot");
    return *Makers(slots).at(slotNo);
}

// An empty ResultKey is the mark of an idle slot, which StartMaking ends and ClearSlot restores. A
// making must therefore have a non-empty key, or its slot would still count as free.
MakerSlot& FreeSlot(Records<MakerSlot>& slots, uint8_t slotNo) {
    MakerSlot& slot = SlotOf(slots, slotNo);
    Demand(slot.Open == 1 && slot.ResultKey.empty(), WorldError::NotAllowed, "the slot is locked or busy");
    return slot;
}

// Says only that the slot holds a making, not that it is finished; Collect settles that by time or
// by Rush Order.
MakerSlot& BusySlot(Records<MakerSlot>& slots, uint8_t slotNo) {
    MakerSlot& slot = SlotOf(slots, slotNo);
    Demand(!slot.ResultKey.empty(), WorldError::NotAllowed, "nothing is being made in the slot");
    return slot;
}

// The status is worked out from the slot and the clock at each call, so nothing has to be updated
// when a making ends. The order of the tests matters: an idle slot has an EndTime of 0, so the
// empty key must be caught before the time is compared.
eMakingStatus StatusOf(const MakerSlot& slot, uint64_t now) {
    if (slot.Open == 0) return eMakingStatus::LOCA_MAKING;
    if (slot.ResultKey.empty()) return eMakingStatus::READY_MAKING;
    return MakingRules::IsFinished(slot.EndTime, now) ? eMakingStatus::FINISH_MAKING : eMakingStatus::ING_MAKING;
}

template <class Info>
Shared<Info> InfoOf(const MakerSlot& slot, uint64_t now) {
    auto info = MakeShared<Info>();
    // Fills the making type only where the reply type has such a member, which lets one template
    // serve both the unit and the equipment lists.
    if constexpr (requires { info->MakingType; }) info->MakingType = slot.MakingType;
    info->SlotNo = slot.SlotNo;
    info->Status = static_cast<uint8_t>(StatusOf(slot, now));
    info->StartTime = slot.StartTime;
    info->EndTime = slot.EndTime;
    return info;
}

// Looks for any completed research that gives this result, whichever research it is; the overload
// below asks for one particular research by key. In both, a Status other than 0 counts as
// completed.
bool ResearchDone(const Turn& turn, RESEARCH_RESULT result) {
    return std::ranges::any_of(turn.account.Research, [&](const Shared<ResearchInfo>& research) {
        return research->Status != 0 && research->ResultType == static_cast<uint8_t>(result);
    });
}

bool ResearchDone(const Turn& turn, std::string_view key) {
    return std::ranges::any_of(turn.account.Research, [&](const Shared<ResearchInfo>& research) {
        return research->Status != 0 && research->ResearchKeyString == key;
    });
}

size_t EquipmentHeld(const Turn& turn) {
    return static_cast<size_t>(std::ranges::count_if(turn.account.Items, [](const Shared<ItemInfo>& item) {
        return item->ItemType != static_cast<uint8_t>(ITEM_TYPE::CONSUMABLE) &&
               item->ItemType != static_cast<uint8_t>(ITEM_TYPE::MATERIAL);
    }));
}

// This is asked when a making starts and again when it is delivered, because the storage may fill
// up in between. A making under way reserves no place: with one place left, two slots can both be
// started, but the second unit can be collected only once there is room again. The same holds for
// the equipment check below.
void DemandRoomForUnit(const Turn& turn) {
    Demand(turn.account.Characters.size() < turn.account.MaxHavePCSlot, WorldError::NotAllowed,
           "the character storage is full");
}

void DemandRoomForEquipment(const Turn& turn) {
    Demand(EquipmentHeld(turn) < turn.account.EquipSlots, WorldError::NotAllowed, "the equipment storage is full");
}

// Spends `count` of the consumables of the sub type, and tells the bundle.
void SpendConsumable(const Turn& turn, ITEM_SUB_TYPE subType, uint32_t count, WebGiveRewardInfo& bundle) {
    // The sub type is resolved to the key of one consumable, and the whole count is then spent
    // from that key.
    const std::optional<std::string> key = turn.HeldConsumable(static_cast<int>(subType));
    Demand(key.has_value(), WorldError::NotEnough, "the account lacks the consumable");
    bundle.ItemRewardList.push_back(turn.Spend(*key, count));
}

// A missing tuning row counts as 0, so it adds no steering and stops no making.
double GlobalValue(const Turn& turn, GLOBAL_VALUE_TYPE type) {
    const Shared<Table_GlobalValue> row = turn.tables.GetTableGlobalValue(type);
    return row ? row->Value : 0;
}

// The tuning value that steers a making towards characters of a class or a role; armoured units have no normal one.
double SteerPoint(const Turn& turn, bool special, int actorClass, int role) {
    using G = GLOBAL_VALUE_TYPE;
    // Class and role are added independently: 0.5 for the class and 0.25 for the role make 0.75. A
    // class or role not listed here adds nothing.
    double points = 0;
    if (actorClass == static_cast<int>(ACTOR_CLASS::TROOPER))
        points += GlobalValue(turn, special ? G::CREATEPC_SPECIALPOINT_TROOPER : G::CREATEPC_NORMALPOINT_TROOPER);
    if (actorClass == static_cast<int>(ACTOR_CLASS::MOBILITY))
        points += GlobalValue(turn, special ? G::CREATEPC_SPECIALPOINT_MOBILITY : G::CREATEPC_NORMALPOINT_MOBILITY);
    if (special && actorClass == static_cast<int>(ACTOR_CLASS::ARMORED))
        points += GlobalValue(turn, G::CREATEPC_SPECIALPOINT_ARMORED);
    if (role == static_cast<int>(ROLE_TYPE::NUKER))
        points += GlobalValue(turn, special ? G::CREATEPC_SPECIALPOINT_NUKER : G::CREATEPC_NORMALPOINT_NUKER);
    if (role == static_cast<int>(ROLE_TYPE::TANKER))
        points += GlobalValue(turn, special ? G::CREATEPC_SPECIALPOINT_TANKER : G::CREATEPC_NORMALPOINT_TANKER);
    if (role == static_cast<int>(ROLE_TYPE::SUPPORTER))
        points += GlobalValue(turn, special ? G::CREATEPC_SPECIALPOINT_SUPPORTER : G::CREATEPC_NORMALPOINT_SUPPORTER);
    return points;
}

// Draws one of the candidates by weight; the weights are whole hundredths.
template <class Row>
Shared<Row> DrawWeighted(const Turn& turn, const std::vector<std::pair<Shared<Row>, int64_t>>& candidates) {
    // Negative weights count as 0, here and in the loop below; the two must agree or the pick
    // would not match the total. With weights 300, 0 and 700 the total is 1000: a pick of 299
    // falls below zero at the first row, while 300 passes the first two and lands on the third. A
    // row of weight 0 is thus never drawn. The upper limit on the total is there because Range is
    // given an int.
    int64_t total = 0;
    for (const auto& [row, weight] : candidates) total += std::max<int64_t>(weight, 0);
    Demand(total > 0 && total < INT32_MAX, WorldError::ServerFault, "nothing can be made");
    int64_t pick = turn.random.Range(0, static_cast<int>(total));
    for (const auto& [row, weight] : candidates) {
        pick -= std::max<int64_t>(weight, 0);
        if (pick < 0) return row;
    }
    return candidates.back().first;
}

// A unit making draws one row of the making table by its odds. Every hundred of resources above the least recipe
// (a thousand in special making) adds, for units of grade 3 and above, the class's and the role's steering points to
// that unit's odds; special making draws from grades 4 and 5 only.
Shared<Table_PCMaking> DrawUnit(const Turn& turn, const MakingRules::UnitAmounts& amounts, bool special) {
    const MakingRules::Totals totals = MakingRules::TotalsOf(amounts);
    const MakingRules::Totals least = MakingRules::TotalsOf(MakingRules::LeastAmounts(special));
    // The excess is summed over the three resources, so it does not matter which one was raised.
    // Only full steps count: 250 above the least recipe is 2 steps in normal making, and 2500 is 2
    // steps in special making.
    int32_t extra = 0;
    for (size_t r = 0; r < totals.size(); ++r) extra += totals[r] - least[r];
    const int64_t steps = extra / (special ? 1000 : 100);
    std::vector<std::pair<Shared<Table_PCMaking>, int64_t>> candidates;
    for (const Shared<Table_PCMaking>& row : turn.tables.GetTablePCMaking()) {
        // Rows without a character row are left out, since DeliverUnit needs that row to hand the
        // unit over.
        if (!turn.tables.GetTablePC(row->Key)) continue;
        if (special && row->StartGrade < 4) continue;
        // Table odds and steering points are both scaled by 100 so that they add up in whole
        // numbers. Odds of 5 with 2 steps and 0.75 points give 500 + 2 * 75 = 650. The cast drops
        // anything finer than a hundredth.
        int64_t weight = int64_t{row->PCMakingPercentage} * 100;
        if (row->StartGrade >= 3)
            weight += steps * static_cast<int64_t>(SteerPoint(turn, special, row->ActorClassType, row->RoleType) * 100);
        candidates.emplace_back(row, weight);
    }
    Demand(!candidates.empty(), WorldError::ServerFault, "the making table is empty");
    return DrawWeighted(turn, candidates);
}

// An equipment making draws one row of its table by its odds, the resource that a kind of equipment is made of
// raising that kind's odds: chips metal, special chips nutrient, sub-equipment power.
Shared<Table_EquipMaking> DrawEquipment(const Turn& turn, const MakingRules::Totals& amounts) {
    std::vector<std::pair<Shared<Table_EquipMaking>, int64_t>> candidates;
    for (const Shared<Table_EquipMaking>& row : turn.tables.GetTableEquipMaking()) {
        const Shared<Table_ItemEquip> item = turn.tables.GetTableItemEquip(row->Key);
        if (!item) continue;
        // The item type serves as the index into the three amounts, and the clamp keeps it inside
        // them whatever the table says.
        const auto kind = static_cast<size_t>(std::clamp(item->ItemType, 0, 2));
        // Each resource amount adds to a base factor of 100: 10 gives 103, 330 gives 200 and 990
        // gives 400, so 330 doubles a row's odds. Multiplying before the integer division matters,
        // as 10 / 330 on its own would be 0.
        const int64_t weight = int64_t{row->EquipMakingPercentage} * (100 + amounts[kind] * 100 / 330);
        candidates.emplace_back(row, weight);
    }
    Demand(!candidates.empty(), WorldError::ServerFault, "the equipment making table is empty");
    return DrawWeighted(turn, candidates);
}

// Turns the request's lines into amounts indexed by position. The size is checked before the loop
// indexes the list, and every line must name its own index, so swapped, repeated or null lines are
// refused. The limits on the amounts are not checked here; the caller does that with IsValid.
MakingRules::UnitAmounts RecipeOf(const C2W_PCMAKING_CREATE& request) {
    Demand(request.NeedResInfo.size() == MakingRules::kPositions, WorldError::Malformed, "five positions are needed");
    MakingRules::UnitAmounts amounts{};
    for (int p = 0; p < MakingRules::kPositions; ++p) {
        const Shared<PCMakingResInfo>& line = request.NeedResInfo[static_cast<size_t>(p)];
        Demand(line && line->PositionType == p, WorldError::Malformed, "the positions are out of order");
        Demand(line->CurrencyType == static_cast<uint8_t>(MakingRules::ResourceOf(p)), WorldError::Malformed,
               "a position names another resource");
        amounts[static_cast<size_t>(p)] = line->Count;
    }
    return amounts;
}

// The result is stored at the start, so neither waiting nor a Rush Order changes what comes out. A
// negative duration counts as 0 and the making ends the second it starts. MakingType is not set
// here; the unit handlers set it before calling.
void StartMaking(const Turn& turn, MakerSlot& slot, std::string key, uint8_t grade, int32_t seconds) {
    slot.ResultKey = std::move(key);
    slot.ResultGrade = grade;
    slot.StartTime = turn.Seconds();
    slot.EndTime = slot.StartTime + static_cast<uint64_t>(std::max(seconds, 0));
}

// Makes the slot idle again for FreeSlot. Open and MakingType keep their values.
void ClearSlot(MakerSlot& slot) {
    slot.ResultKey.clear();
    slot.ResultGrade = 0;
    slot.StartTime = slot.EndTime = 0;
}

// The unit of a finished making joins the account; the logs remember the recipe that made it.
void DeliverUnit(Turn& turn, MakerSlot& slot, WebGiveRewardInfo& bundle) {
    // Room is checked before anything is given, so a refusal here leaves the making in its slot to
    // be collected later.
    DemandRoomForUnit(turn);
    const Shared<Table_PC> row = turn.tables.GetTablePC(slot.ResultKey);
    Demand(row != nullptr, WorldError::ServerFault, "the made unit has no row");
    bundle.PCRewardList.push_back(MakeShared<PCInfo>(*turn.GiveCharacter(*row)));
    // One new unit is reported to the quests in three ways: by its key, by its body type and by
    // its starting grade, the numbers written as text, so grade 3 becomes "3".
    AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::CHAR_MAKE, row->Key},
                         {QUEST_OBJECT_TYPE::CHAR_MAKE_TYPE, std::to_string(row->ActorBodyType)},
                         {QUEST_OBJECT_TYPE::CHAR_MAKE_GRADE, std::to_string(row->StartGrade)}});
    ClearSlot(slot);
}

void DeliverEquipment(Turn& turn, MakerSlot& slot, WebGiveRewardInfo& bundle) {
    DemandRoomForEquipment(turn);
    const Records<UpdateItemInfo> made = turn.Give(slot.ResultKey, 1);
    // The made equipment goes to the front of the list, ahead of the Rush Order update that
    // Collect may already have put there.
    bundle.ItemRewardList.insert(bundle.ItemRewardList.begin(), made.begin(), made.end());
    AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::ITEM_MAKE, slot.ResultKey}});
    // Clearing comes last because both Give and the quest event above read the key from the slot.
    ClearSlot(slot);
}

// The Rush Order that the client names by its place in the inventory.
void SpendRushOrder(const Turn& turn, int32_t invenPos, WebGiveRewardInfo& bundle) {
    // The position alone is not enough: the item there must also have a consumable row of the
    // FAST_MAKING sub type, so other goods at that position are not spent. The spending itself
    // goes by the item's key.
    const auto found = std::ranges::find_if(turn.account.Items, [&](const Shared<ItemInfo>& item) {
        const Shared<Table_ItemConsumable> row = turn.tables.GetTableItemConsumable(item->ItemKeyString);
        return item->InvenPos == invenPos && row && row->ItemSubType == static_cast<int>(ITEM_SUB_TYPE::FAST_MAKING);
    });
    Demand(found != turn.account.Items.end(), WorldError::NotEnough, "no Rush Order there");
    bundle.ItemRewardList.push_back(turn.Spend((*found)->ItemKeyString, 1));
}

// Collects the making in the slot: a finished one, or with a Rush Order one still under way.
template <class Reply>
Reply Collect(Turn& turn, Records<MakerSlot>& makers, uint8_t slotNo,
              void (*deliver)(Turn&, MakerSlot&, WebGiveRewardInfo&),
              std::optional<int32_t> rushOrderAt = std::nullopt) {
    // The maker list and the deliver function must belong together, units with DeliverUnit and
    // equipment with DeliverEquipment. Delivery clears the slot, so collecting the same making
    // twice is refused by BusySlot.
    MakerSlot& slot = BusySlot(makers, slotNo);
    Reply reply;
    // A given position means payment by Rush Order, and the end time is then not looked at.
    // Without one, the making must have reached its EndTime; the exact second is enough.
    if (rushOrderAt) {
        SpendRushOrder(turn, *rushOrderAt, *reply.RewardInfo);
    } else {
        Demand(turn.Seconds() >= slot.EndTime, WorldError::NotYet, "the making is not done");
    }
    deliver(turn, slot, *reply.RewardInfo);
    reply.SlotNo = slotNo;
    turn.Settle(reply.RewardInfo);
    return reply;
}

}  // namespace

ResultOf<C2W_PCMAKING_LIST> Answer(Turn& turn, const C2W_PCMAKING_LIST&) {
    PCMakingListResult reply;
    // Listing also creates any slots the account does not have yet, so this request can change the
    // account. The equipment list below does the same.
    for (const Shared<MakerSlot>& slot : Makers(turn.account.UnitMakers)) {
        reply.IngInfoList.push_back(InfoOf<PCMakingIngInfo>(*slot, turn.Seconds()));
    }
    return reply;
}

ResultOf<C2W_EQUIPMAKING_LIST> Answer(Turn& turn, const C2W_EQUIPMAKING_LIST&) {
    EquipMakingListResult reply;
    for (const Shared<MakerSlot>& slot : Makers(turn.account.EquipMakers)) {
        reply.IngInfoList.push_back(InfoOf<EquipMakingIngInfo>(*slot, turn.Seconds()));
    }
    return reply;
}

ResultOf<C2W_PCMAKING_CREATE> Answer(Turn& turn, const C2W_PCMAKING_CREATE& request) {
    Demand(request.IsSpecialMaking <= 1, WorldError::Malformed, "no such making");
    Demand(request.CreateType == 1, WorldError::Malformed, "androids are made from resources");
    const bool special = request.IsSpecialMaking == 1;
    const MakingRules::UnitAmounts amounts = RecipeOf(request);
    Demand(MakingRules::IsValid(amounts, special), WorldError::Malformed, "an amount is outside its limits");
    // The creator sends its selector's count with a normal making too, where it is not spent.
    Demand(MakingRules::IsValidModuleCount(request.SpecialModuleItemCount), WorldError::Malformed,
           "no such module count");
    // The slot and the storage are checked before anything is paid or spent.
    MakerSlot& slot = FreeSlot(turn.account.UnitMakers, request.MakingSlot);
    DemandRoomForUnit(turn);
    PCMakingCreateResult reply;
    if (special) {
        Demand(ResearchDone(turn, RESEARCH_RESULT::ADVANCED_CHARMAKING), WorldError::NotAllowed,
               "special making waits for its research");
        SpendConsumable(turn, ITEM_SUB_TYPE::ADVANCED_MODULE, static_cast<uint32_t>(request.SpecialModuleItemCount),
                        *reply.RewardInfo);
    }
    // The five positions are folded into three sums, passed to Pay in the order metal, nutrient,
    // power. The log below keeps the five separate amounts instead.
    const MakingRules::Totals totals = MakingRules::TotalsOf(amounts);
    turn.Pay(static_cast<uint32_t>(totals[0]), static_cast<uint32_t>(totals[1]), static_cast<uint32_t>(totals[2]));
    SpendConsumable(turn, ITEM_SUB_TYPE::PC_MAKING_ANDROID, 1, *reply.RewardInfo);
    const Shared<Table_PCMaking> made = DrawUnit(turn, amounts, special);
    slot.MakingType = static_cast<uint8_t>(special ? MAKING_TYPE::SP_PCMAKING : MAKING_TYPE::PCMAKING);
    StartMaking(turn, slot, made->Key, static_cast<uint8_t>(made->StartGrade), made->PCMakingTime);
    PCMakingLogInfo logged;
    logged.WID = turn.account.User->WID;
    logged.PCKeyString = made->Key;
    logged.MetalUsed = amounts[0];
    logged.NutrientHeadUsed = amounts[1];
    logged.NutrientChestUsed = amounts[2];
    logged.NutrientLegUsed = amounts[3];
    logged.PowerUsed = amounts[4];
    // A normal making logs 0 modules even though its request carries a count, because none were
    // spent.
    logged.SpecialItemUsed = special ? request.SpecialModuleItemCount : 0;
    logged.UpdateTime = turn.Seconds();
    // The log entry is written when the making starts and already names the drawn unit, so it
    // exists before the unit is collected.
    turn.store.LogMaking(logged.WID, special ? kSpecialMakingLog : kUnitMakingLog, ToJson(logged), logged.UpdateTime);
    reply.IsSpecialMaking = request.IsSpecialMaking;
    reply.IngInfo = InfoOf<PCMakingIngInfo>(slot, turn.Seconds());
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_PCMAKING_ROBOT_CREATE> Answer(Turn& turn, const C2W_PCMAKING_ROBOT_CREATE& request) {
    const Shared<Table_RobotMaking> blueprint = turn.tables.GetTableRobotMaking(request.PCMakingRobotKeyString);
    // Both the blueprint and the unit it makes must exist before anything is paid; the later use
    // of the robot's row relies on this check.
    Demand(blueprint != nullptr && turn.tables.GetTablePC(blueprint->PCKeyString) != nullptr, WorldError::NotFound,
           "no such blueprint");
    MakerSlot& slot = FreeSlot(turn.account.UnitMakers, request.MakingSlot);
    Demand(ResearchDone(turn, RESEARCH_RESULT::ROBOT_RESEARCH), WorldError::NotAllowed, "robots wait for research");
    // These come on top of the general robot research: each key the blueprint lists must be
    // completed, and an empty list adds no condition.
    for (const std::string& research : blueprint->ReqResearch) {
        Demand(ResearchDone(turn, research), WorldError::NotAllowed, "the blueprint waits for a research");
    }
    DemandRoomForUnit(turn);
    PCMakingRobotCreateResult reply;
    // Negative costs become 0 here, before the casts could turn them into huge amounts.
    turn.Pay(static_cast<uint32_t>(std::max(blueprint->MetalCost, 0)),
             static_cast<uint32_t>(std::max(blueprint->NutrientCost, 0)),
             static_cast<uint32_t>(std::max(blueprint->PowerCost, 0)));
    // Keys and counts are parallel lists, read as far as the shorter one reaches. Entries with a
    // count of zero or less cost nothing.
    for (size_t i = 0; i < blueprint->NeedItemKeyString.size() && i < blueprint->NeedItemCount.size(); ++i) {
        if (blueprint->NeedItemCount[i] <= 0) continue;
        reply.RewardInfo->ItemRewardList.push_back(
            turn.Spend(blueprint->NeedItemKeyString[i], static_cast<uint32_t>(blueprint->NeedItemCount[i])));
    }
    // At least one is spent even when the blueprint asks for 0 or less.
    SpendConsumable(turn, ITEM_SUB_TYPE::PC_MAKING_ROBOT, static_cast<uint32_t>(std::max(blueprint->NeedAICore, 1)),
                    *reply.RewardInfo);
    const Shared<Table_PC> robot = turn.tables.GetTablePC(blueprint->PCKeyString);
    slot.MakingType = static_cast<uint8_t>(MAKING_TYPE::ROBOTMAKING);
    // Nothing is drawn for a robot: the blueprint fixes the unit and the time. This handler writes
    // no making log, unlike the other two that start a making.
    StartMaking(turn, slot, robot->Key, static_cast<uint8_t>(robot->StartGrade), blueprint->PCMakingTime);
    reply.PCMakingRobotKeyString = blueprint->Key;
    reply.IngInfo = InfoOf<PCMakingIngInfo>(slot, turn.Seconds());
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_PCMAKING_RESULT> Answer(Turn& turn, const C2W_PCMAKING_RESULT& request) {
    return Collect<PCMakingResult>(turn, turn.account.UnitMakers, request.MakingSlot, DeliverUnit);
}

ResultOf<C2W_PCMAKING_USEITEM> Answer(Turn& turn, const C2W_PCMAKING_USEITEM& request) {
    Demand(request.InvenCategory == 1, WorldError::Malformed, "Rush Orders are consumables");
    // Passing the position is what selects the Rush Order path in Collect; C2W_PCMAKING_RESULT
    // leaves it out and so has to wait for the end time.
    return Collect<PCMakingUseItemResult>(turn, turn.account.UnitMakers, request.MakingSlot, DeliverUnit,
                                          request.InvenPos);
}

ResultOf<C2W_EQUIPMAKING_CREATE> Answer(Turn& turn, const C2W_EQUIPMAKING_CREATE& request) {
    Demand(MakingRules::IsValidEquip(request.Metal, request.Nutrient, request.Power), WorldError::Malformed,
           "an amount is outside 10 to 990");
    MakerSlot& slot = FreeSlot(turn.account.EquipMakers, request.MakingSlot);
    DemandRoomForEquipment(turn);
    EquipMakingCreateResult reply;
    turn.Pay(request.Metal, request.Nutrient, request.Power);
    SpendConsumable(turn, ITEM_SUB_TYPE::EQUIP_MAKING, 1, *reply.RewardInfo);
    const Shared<Table_EquipMaking> made = DrawEquipment(turn, {request.Metal, request.Nutrient, request.Power});
    // The row is used without a null check because DrawEquipment offers only rows whose key has an
    // equipment row.
    const Shared<Table_ItemEquip> item = turn.tables.GetTableItemEquip(made->Key);
    StartMaking(turn, slot, made->Key, static_cast<uint8_t>(item->ItemGrade), made->EquipMakingTime);
    EquipMakingLogInfo logged;
    logged.WID = turn.account.User->WID;
    logged.ItemKeyString = made->Key;
    logged.MetalUsed = request.Metal;
    logged.NutrientUsed = request.Nutrient;
    logged.PowerUsed = request.Power;
    logged.UpdateTime = turn.Seconds();
    // As with units, the log names the result at the start of the making, not at its collection.
    turn.store.LogMaking(logged.WID, kEquipMakingLog, ToJson(logged), logged.UpdateTime);
    reply.IngInfo = InfoOf<EquipMakingIngInfo>(slot, turn.Seconds());
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_EQUIPMAKING_RESULT> Answer(Turn& turn, const C2W_EQUIPMAKING_RESULT& request) {
    return Collect<EquipMakingResult>(turn, turn.account.EquipMakers, request.MakingSlot, DeliverEquipment);
}

ResultOf<C2W_EQUIPMAKING_USEITEM> Answer(Turn& turn, const C2W_EQUIPMAKING_USEITEM& request) {
    Demand(request.InvenCategory == 1, WorldError::Malformed, "Rush Orders are consumables");
    // Shares Collect with the unit handlers but works on EquipMakers, so the same slot number
    // means a different slot here than in a unit request.
    return Collect<EquipMakingUseItemResult>(turn, turn.account.EquipMakers, request.MakingSlot, DeliverEquipment,
                                             request.InvenPos);
}

}  // namespace corvane
