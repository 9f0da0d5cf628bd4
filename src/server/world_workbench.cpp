// Timed work: repairs in the workbench's slots.
#include <algorithm>
#include <cmath>

#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "server/rewards.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

PCRestoreSlotInfo& RepairSlot(const Turn& turn, uint8_t slotNo) {
    const auto found = std::ranges::find_if(
        turn.account.RepairSlots, [&](const Shared<PCRestoreSlotInfo>& slot) { return slot->SlotNo == slotNo; });
    Demand(found != turn.account.RepairSlots.end(), WorldError::NotFound, "no such repair slot");
    return **found;
}

PCRestoreSlotInfo& SlotHolding(const Turn& turn, uint8_t slotNo, uint64_t pcId) {
    PCRestoreSlotInfo& slot = RepairSlot(turn, slotNo);
    Demand(slot.PCID == pcId && pcId != 0, WorldError::NotFound, "the slot does not hold the character");
    return slot;
}

void Finish(PCRestoreSlotInfo& slot, PCInfo& pc) {
    pc.HP = pc.MaxHP;
    pc.Destroyed = 0;
    slot.PCID = 0;
    slot.RegDate = slot.ExpireDate = 0;
}

// A part of the table's full cost, in proportion to the damage, rounded up.
uint32_t Share(int32_t full, double damage) {
    return static_cast<uint32_t>(std::ceil(std::max(full, 0) * damage));
}

}  // namespace

ResultOf<C2W_PCRESTORE_ADD> Answer(Turn& turn, const C2W_PCRESTORE_ADD& request) {
    PCInfo& pc = turn.Character(request.PCID);
    PCRestoreSlotInfo& slot = RepairSlot(turn, request.TargetSlotNo);
    Demand(slot.SlotState == 1 && slot.PCID == 0, WorldError::NotAllowed, "the slot is locked or taken");
    Demand(pc.Destroyed != 0 || pc.HP < pc.MaxHP, WorldError::NotAllowed, "the character is not damaged");
    Demand(std::ranges::none_of(turn.account.RepairSlots,
                                [&](const Shared<PCRestoreSlotInfo>& other) { return other->PCID == pc.PCId; }),
           WorldError::NotAllowed, "the character is being repaired");
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    Demand(row != nullptr, WorldError::NotFound, "the character has no row");
    const Shared<Table_PCRestore> cost = turn.tables.GetTablePCRestore(static_cast<ROLE_TYPE>(row->RoleType),
                                                                       static_cast<ACTOR_CLASS>(row->ActorClassType));
    const double damage = static_cast<double>(pc.MaxHP - pc.HP) / std::max(pc.MaxHP, 1);
    turn.Pay(Share(cost->MetalCost, damage), Share(cost->NutrientCost, damage), Share(cost->PowerCost, damage));
    slot.PCID = pc.PCId;
    slot.RegDate = turn.Seconds();
    slot.ExpireDate = slot.RegDate + Share(cost->TimeCost, damage);
    PCRestoreAddResult reply;
    reply.RegInfo = MakeShared<PCRestoreSlotInfo>(slot);
    turn.Settle(reply.RewardInfo);
    return reply;
}

// A quick-repair item ends the repair at once.
ResultOf<C2W_PCRESTORE_USEITEM> Answer(Turn& turn, const C2W_PCRESTORE_USEITEM& request) {
    PCInfo& pc = turn.Character(request.PCID);
    PCRestoreSlotInfo& slot = SlotHolding(turn, request.TargetSlotNo, pc.PCId);
    PCRestoreUseItemResult reply;
    const std::optional<std::string> kit = turn.HeldConsumable(static_cast<int>(ITEM_SUB_TYPE::PC_RESTORE_FAST));
    Demand(kit.has_value(), WorldError::NotEnough, "no repair kit");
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
    Demand(slot.ExpireDate <= turn.Seconds(), WorldError::NotYet, "the repair is not done");
    Finish(slot, pc);
    PCRestoreCheckSuccessResult reply;
    reply.SlotNo = request.SlotNo;
    reply.PCID = pc.PCId;
    reply.HP = pc.HP;
    return reply;
}

}  // namespace corvane
