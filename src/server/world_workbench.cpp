// Timed work: repairs in the workbench's slots.
#include <algorithm>
#include <array>
#include <optional>

#include "client/rules/model/repair_cost.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "platform/base/numbers.h"
#include "server/quest_book.h"
#include "server/rewards.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Returns the account's own slot and not a copy, so whatever a handler writes through the
// reference changes the account.
PCRestoreSlotInfo& RepairSlot(const Turn& turn, uint8_t slotNo) {
    const auto found = std::ranges::find_if(
        turn.account.RepairSlots, [&](const Shared<PCRestoreSlotInfo>& slot) { return slot->SlotNo == slotNo; });
    Demand(found != turn.account.RepairSlots.end(), WorldError::NotFound, "no such repair slot");
    return **found;
}

PCRestoreSlotInfo& SlotHolding(const Turn& turn, uint8_t slotNo, uint64_t pcId) {
    PCRestoreSlotInfo& slot = RepairSlot(turn, slotNo);
    // A free slot carries PCID 0, so without the second test an id of 0 would match any free slot.
    Demand(slot.PCID == pcId && pcId != 0, WorldError::NotFound, "the slot does not hold the character");
    return slot;
}

// Both ways of ending a repair come through here. It raises HP to the maximum, and PricesOf works
// from HP, so a price has to be taken before this call. PCID 0 is what lets C2W_PCRESTORE_ADD take
// the slot again.
void Finish(PCRestoreSlotInfo& slot, PCInfo& pc) {
    pc.HP = pc.MaxHP;
    pc.Destroyed = 0;
    slot.PCID = 0;
    slot.RegDate = slot.ExpireDate = 0;
}

// The figures that the repair dialogs show the player, for the character as the account holds it.
RepairInputs PricesOf(const Turn& turn, const PCInfo& pc) {
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    Demand(row != nullptr, WorldError::NotFound, "the character has no row");
    const std::optional<float> discount = FinishedResearchShare(turn, RESEARCH_RESULT::REPAIRCOST_DOWN);
    // HP of 0 is not enough to count as critically destroyed: Destroyed must be exactly 1 as well.
    const RepairSubject subject{
        .grade = pc.Grade, .hp = pc.HP, .maxHp = pc.MaxHP, .criticallyDestroyed = pc.HP == 0 && pc.Destroyed == 1};
    return RepairCosts::InputsOf(turn.tables, *row, subject, discount);
}

// A need below zero asks for nothing, as the dialogs count it.
void PayNeeds(const Turn& turn, const std::array<int32_t, 3>& need) {
    // The clamp comes before the cast, since -5 cast straight to uint32_t would ask for
    // 4294967291.
    const auto owed = [](int32_t amount) { return static_cast<uint32_t>(std::max(amount, 0)); };
    turn.Pay(owed(need[0]), owed(need[1]), owed(need[2]));
}

}  // namespace

ResultOf<C2W_PCRESTORE_ADD> Answer(Turn& turn, const C2W_PCRESTORE_ADD& request) {
    PCInfo& pc = turn.Character(request.PCID);
    PCRestoreSlotInfo& slot = RepairSlot(turn, request.TargetSlotNo);
    Demand(slot.SlotState == 1 && slot.PCID == 0, WorldError::NotAllowed, "the slot is locked or taken");
    Demand(pc.Destroyed != 0 || pc.HP < pc.MaxHP, WorldError::NotAllowed, "the character is not damaged");
    Demand(!IsLinkedCore(turn.account, pc.PCId), WorldError::NotAllowed, "a linked core is not repaired");
    Demand(!turn.account.IsRepairing(pc.PCId), WorldError::NotAllowed, "the character is being repaired");
    // The cost is worked out and paid before the slot is written, so a demand that fails on the
    // way leaves the slot free. HP stays as it is until Finish.
    const RepairCost cost = RepairCosts::Repair(PricesOf(turn, pc));
    PayNeeds(turn, cost.need);
    slot.PCID = pc.PCId;
    slot.RegDate = turn.Seconds();
    // Negative seconds count as 0, because the cast would turn them into a huge unsigned number.
    // With RegDate 1000, a cost of 600 seconds expires at 1600, and one of -5 expires at 1000,
    // which C2W_PCRESTORE_CHECKSUCCESS accepts at once.
    slot.ExpireDate = slot.RegDate + static_cast<uint64_t>(std::max(cost.seconds, 0));
    PCRestoreAddResult reply;
    // The reply gets a copy of the slot, so it has to be made after the id and both dates are set.
    reply.RegInfo = MakeShared<PCRestoreSlotInfo>(slot);
    AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::CHAR_REPAIR, pc.Index}});
    turn.Settle(reply.RewardInfo);
    return reply;
}

// A quick-repair item ends the repair at once, for the speed-up's resources besides.
ResultOf<C2W_PCRESTORE_USEITEM> Answer(Turn& turn, const C2W_PCRESTORE_USEITEM& request) {
    PCInfo& pc = turn.Character(request.PCID);
    PCRestoreSlotInfo& slot = SlotHolding(turn, request.TargetSlotNo, pc.PCId);
    PCRestoreUseItemResult reply;
    const std::optional<std::string> kit = turn.HeldConsumable(static_cast<int>(ITEM_SUB_TYPE::PC_RESTORE_FAST));
    // The kit is looked up before the resources are paid, so a player without one is refused
    // before any charge.
    Demand(kit.has_value(), WorldError::NotEnough, "no repair kit");
    PayNeeds(turn, RepairCosts::SpeedUp(PricesOf(turn, pc)));
    reply.RewardInfo->ItemRewardList.push_back(turn.Spend(*kit, 1));
    Finish(slot, pc);
    reply.PCID = pc.PCId;
    reply.SlotNo = request.TargetSlotNo;
    reply.HP = pc.HP;
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_PCRESTORE_CHECKSUCCESS> Answer(Turn& turn, const C2W_PCRESTORE_CHECKSUCCESS& request) {
    PCInfo& pc = turn.Character(request.PCID);
    PCRestoreSlotInfo& slot = SlotHolding(turn, request.SlotNo, pc.PCId);
    // The second of expiry itself counts as done: an ExpireDate of 1600 passes at 1600 and is
    // refused at 1599.
    Demand(slot.ExpireDate <= turn.Seconds(), WorldError::NotYet, "the repair is not done");
    Finish(slot, pc);
    PCRestoreCheckSuccessResult reply;
    reply.SlotNo = request.SlotNo;
    reply.PCID = pc.PCId;
    reply.HP = pc.HP;
    return reply;
}

}  // namespace corvane
