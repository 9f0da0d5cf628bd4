// Core links: characters carried as cores in the even positions of another's equipment, the full-link bonus chosen
// at a total core value of 500, and the skins that permanent cores are shown in.
#include <algorithm>

#include "client/inventory/model/equip_fit.h"
#include "client/rules/model/core_link.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

bool IsCore(const Shared<PCEquipSlotInfo>& slot) {
    return slot && rules::HoldsCore(*slot);
}

Shared<PCEquipSlotInfo> CoreAt(const PCInfo& pc, int position) {
    const auto found = std::ranges::find_if(pc.PCEquipSlotList, [&](const Shared<PCEquipSlotInfo>& slot) {
        return IsCore(slot) && slot->SlotNo == position;
    });
    return found == pc.PCEquipSlotList.end() ? nullptr : *found;
}

const Table_PC& Template(const Turn& turn, const PCInfo& pc) {
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    Demand(row != nullptr, WorldError::ServerFault, "a character without its table row");
    return *row;
}

bool HoldsAnyCore(const PCInfo& pc) {
    return std::ranges::any_of(pc.PCEquipSlotList, IsCore);
}

bool WearsEquipment(const PCInfo& pc) {
    return std::ranges::any_of(pc.PCEquipSlotList,
                               [](const Shared<PCEquipSlotInfo>& slot) { return slot && !IsCore(slot); });
}

// The full-link bonuses that the character's link row offers and the bonus table knows.
bool OffersFullLinkBonus(const Turn& turn, const PCInfo& pc, std::string_view key) {
    const Shared<Table_CoreLink> link = turn.tables.GetTableCoreLink(pc.Index);
    if (!link || key.empty() || !turn.tables.GetTableCoreLinkBonus(key)) return false;
    for (const std::string* offered :
         {&link->FullLink_Bonus_Type1, &link->FullLink_Bonus_Type2, &link->FullLink_Bonus_Type3,
          &link->FullLink_Bonus_Type4, &link->FullLink_Bonus_Type5}) {
        if (*offered == key) return true;
    }
    return false;
}

void SpendReleaseTicket(const Turn& turn) {
    const std::optional<std::string> ticket = turn.HeldConsumable(static_cast<int>(ITEM_SUB_TYPE::UNLOCK_CORE));
    Demand(ticket.has_value(), WorldError::NotEnough, "no release ticket");
    turn.Spend(*ticket, 1);
}

// The position must be a core position of the target's layout, open at its level.
void DemandOpenCorePosition(const Turn& turn, const PCInfo& target, int position) {
    Demand(position >= 0 && position < kEquipSlotPositions && position % 2 == 0, WorldError::Malformed,
           "not a core position");
    const Shared<Table_EquipSlot> layout = turn.tables.GetTablePcEquipSlot(target.Index);
    Demand(layout && layout->SlotTypes()[position] == static_cast<int32_t>(ITEM_TYPE::PCITEM), WorldError::NotFound,
           "the layout has no core at that position");
    Demand(target.Level >= SlotOpenLevel(position), WorldError::NotAllowed, "the position is not open yet");
}

// A core must be free as the core picker lists them: away from squads, repairs and the lobby, carrying nothing.
void DemandFreeCore(const Turn& turn, const PCInfo& core, bool remakingOwnLink) {
    const Account& account = turn.account;
    Demand(!account.IsInSquad(core.PCId) && !account.IsRepairing(core.PCId) && account.User->MasterPCID != core.PCId,
           WorldError::NotAllowed, "the core is busy");
    Demand(remakingOwnLink || !IsLinkedCore(account, core.PCId), WorldError::NotAllowed, "the core is another's core");
    Demand(!HoldsAnyCore(core) && !WearsEquipment(core), WorldError::NotAllowed, "the core carries something");
    const Table_PC& row = Template(turn, core);
    Demand(row.Enchant_Exclusive == 0, WorldError::NotAllowed, "an enchant-only character is no core");
    Demand(row.IsStarterSquad == 0 || core.IsFirstGainPC == 0, WorldError::NotAllowed, "the starter crew is no core");
}

}  // namespace

bool IsLinkedCore(const Account& account, uint64_t pcId) {
    return std::ranges::any_of(account.Characters, [&](const Shared<PCInfo>& holder) {
        return std::ranges::any_of(holder->PCEquipSlotList, [&](const Shared<PCEquipSlotInfo>& slot) {
            return IsCore(slot) && slot->IsPermanentCoreSlot == 0 && slot->EquippedItemInfo->ItemSN == pcId;
        });
    });
}

// Links a core, or makes the linked core of the position permanent, which consumes the core character.
ResultOf<C2W_SET_CORESLOT> Answer(Turn& turn, const C2W_SET_CORESLOT& request) {
    Demand(request.IsPermanentCore <= 1, WorldError::Malformed, "the link is neither kept nor permanent");
    PCInfo& target = turn.Character(request.TargetPCID);
    const PCInfo& core = turn.Character(request.CorePCID);
    Demand(core.PCId != target.PCId, WorldError::NotAllowed, "a character cannot be its own core");
    const int position = request.TargetCoreSlotNo;
    DemandOpenCorePosition(turn, target, position);
    const bool permanent = request.IsPermanentCore == 1;
    const Shared<PCEquipSlotInfo> held = CoreAt(target, position);
    const bool remaking = held && held->IsPermanentCoreSlot == 0 && held->EquippedItemInfo->ItemSN == core.PCId;
    Demand(!held || (remaking && permanent), WorldError::NotAllowed, "the position is taken");
    DemandFreeCore(turn, core, remaking);

    const Table_PC& targetRow = Template(turn, target);
    const Table_PC& coreRow = Template(turn, core);
    // Core units come in two kinds, one for the highest start grade and one for every other.
    const int misfit = targetRow.StartGrade == Const::CHARACTER_SS_RANK ? 1 : 2;
    Demand(coreRow.Is_CoreUnit != misfit, WorldError::NotAllowed, "a core unit of the other kind");
    const bool coreUnit = coreRow.Is_CoreUnit > 0;
    Demand(!coreUnit || permanent, WorldError::NotAllowed, "a core unit is only taken for good");
    Demand(coreUnit || core.IsLock == 0 || !permanent, WorldError::NotAllowed, "a locked core is only linked");

    CoreSetEquipResult reply;
    reply.TargetPCID = target.PCId;
    reply.TargetCoreSlotNo = request.TargetCoreSlotNo;
    reply.CorePCID = core.PCId;
    reply.IsPermanentCore = request.IsPermanentCore;
    reply.PermanentPCKeyString = core.Index;
    auto slot = MakeShared<PCEquipSlotInfo>();
    slot->SlotNo = request.TargetCoreSlotNo;
    slot->EquippedItemInfo->ItemSN = core.PCId;
    slot->EquippedItemInfo->ItemType = ToNumber(ITEM_TYPE::PCITEM);
    slot->EquippedItemInfo->ItemKeyString = core.Index;
    slot->EquippedItemInfo->EquippedPCID = target.PCId;
    slot->EquippedItemInfo->EquipSlot = request.TargetCoreSlotNo;
    slot->IsPermanentCoreSlot = request.IsPermanentCore;
    slot->PermanentCore_PCKeyString = core.Index;
    slot->PCGrade = core.Grade;
    if (permanent) {
        reply.RemovePCID = core.PCId;
        reply.PCGrade = core.Grade;
        const uint64_t consumed = core.PCId;
        std::erase_if(turn.account.Characters, [&](const Shared<PCInfo>& pc) { return pc->PCId == consumed; });
    }
    std::erase(target.PCEquipSlotList, held);
    target.PCEquipSlotList.push_back(slot);
    return reply;
}

// Takes a core out for a release ticket; the chosen full-link bonus goes with it.
ResultOf<C2W_UNSET_CORESLOT> Answer(Turn& turn, const C2W_UNSET_CORESLOT& request) {
    PCInfo& target = turn.Character(request.TargetPCID);
    const Shared<PCEquipSlotInfo> held = CoreAt(target, request.TargetCoreSlotNo);
    Demand(held && held->EquippedItemInfo->ItemSN == request.CorePCID, WorldError::NotFound,
           "no such core at that position");
    SpendReleaseTicket(turn);
    std::erase(target.PCEquipSlotList, held);
    target.CoreLinkBonus_KeyString.clear();
    CoreUnSetEquipResult reply;
    reply.TargetPCID = target.PCId;
    reply.TargetCoreSlotNo = request.TargetCoreSlotNo;
    reply.CorePCID = request.CorePCID;
    return reply;
}

// The first full-link bonus is free; a change costs a release ticket. Choosing the bonus already held is refused,
// so that no ticket goes for nothing.
ResultOf<C2W_SET_COREBONUS> Answer(Turn& turn, const C2W_SET_COREBONUS& request) {
    PCInfo& target = turn.Character(request.TargetPCID);
    Demand(OffersFullLinkBonus(turn, target, request.ChoiceBunusKeyString), WorldError::NotFound,
           "the character offers no such bonus");
    const float total = rules::TotalCoreValue(Template(turn, target), target.PCEquipSlotList, turn.tables);
    Demand(total == static_cast<float>(Const::MAX_TOTAL_CORE_VALUE), WorldError::NotAllowed, "not fully linked");
    Demand(target.CoreLinkBonus_KeyString != request.ChoiceBunusKeyString, WorldError::NotAllowed,
           "the bonus is chosen already");
    if (!target.CoreLinkBonus_KeyString.empty()) SpendReleaseTicket(turn);
    target.CoreLinkBonus_KeyString = request.ChoiceBunusKeyString;
    CoreSetBonusResult reply;
    reply.TargetPCID = target.PCId;
    reply.ChoiceBunusKeyString = request.ChoiceBunusKeyString;
    return reply;
}

// A permanent core worth 100 may wear the holder's default look or one of the holder's own skins.
ResultOf<C2W_SET_CORESKIN> Answer(Turn& turn, const C2W_SET_CORESKIN& request) {
    PCInfo& target = turn.Character(request.TargetPCID);
    const Shared<PCEquipSlotInfo> held = CoreAt(target, request.TargetCoreSlotNo);
    Demand(held != nullptr, WorldError::NotFound, "no core at that position");
    Demand(held->IsPermanentCoreSlot == 1 && rules::CoreValuePercent(Template(turn, target), *held, turn.tables) == 100,
           WorldError::NotAllowed, "only a permanent core of full value takes a skin");
    Demand(MayWearSkin(turn, target, request.SkinKeyString), WorldError::NotFound, "the holder does not own the skin");
    held->SkinKeyString = request.SkinKeyString;
    held->IsSetSkin = request.SkinKeyString.empty() ? 0 : 1;
    CoreSetSkinResult reply;
    reply.TargetPCID = target.PCId;
    reply.TargetCoreSlotNo = request.TargetCoreSlotNo;
    reply.SetSkinKeyString = request.SkinKeyString;
    return reply;
}

}  // namespace corvane
