// Disassembly: units or pieces of equipment, at most a batch at a time, turned into resources and modules by their
// grade's row, the yield research applied to the batch's sum (client/workbench/model/disassembly.h).
#include <algorithm>
#include <map>
#include <set>

#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/workbench/model/disassembly.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Takes only the ids from the records the client sent; the handlers then look up the account's own
// records, so no other field of the request counts.
template <class Records>
std::vector<uint64_t> BatchIds(const Records& records, uint64_t (*idOf)(const typename Records::value_type&)) {
    Demand(!records.empty() && records.size() <= Const::MAX_PC_DISASSEMBLE, WorldError::Malformed, "1 to 17 entries");
    std::vector<uint64_t> ids;
    for (const auto& record : records) {
        Demand(record != nullptr, WorldError::Malformed, "an empty entry");
        ids.push_back(idOf(record));
    }
    // Ids 5, 7, 5 make a set of 2 against a list of 3 and are refused. Let through, the repeated
    // entry would be paid for twice but removed once.
    Demand(std::set<uint64_t>(ids.begin(), ids.end()).size() == ids.size(), WorldError::Malformed,
           "an entry named twice");
    return ids;
}

// Grants the batch's yield: resources into the wallet, modules as items, one update a kind.
void Grant(const Turn& turn, std::span<const DisassemblyEntry> batch, WebGiveRewardInfo& reward) {
    // Without finished research of this kind the bonus is 0. It affects only the resources here;
    // the module counts below come straight from the rows.
    const float bonus = FinishedResearchShare(turn, RESEARCH_RESULT::DISASSEMBLE_UP).value_or(0.0f);
    const DisassemblyYield yield = Disassembly::Batch(batch, bonus);
    // A negative amount becomes 0; cast directly, -5 would credit 4294967291.
    const auto gain = [](int32_t amount) { return static_cast<uint32_t>(std::max(amount, 0)); };
    reward.AddMetal = gain(yield.resources[0]);
    reward.AddNutrient = gain(yield.resources[1]);
    reward.AddPower = gain(yield.resources[2]);
    Wallet& money = turn.account.Money;
    money.Metal += reward.AddMetal;
    money.Nutrient += reward.AddNutrient;
    money.Power += reward.AddPower;
    // Summed by key before giving: two entries yielding 2 and 3 of one module lead to a single
    // Give of 5, so quests advance once for that key.
    std::map<std::string, uint32_t> modules;
    for (const DisassemblyEntry& entry : batch) {
        if (entry.exclusive || !entry.row) continue;
        const Table_Disassemble& row = *entry.row;
        // Keys and counts are parallel lists; stopping at the shorter keeps 3 keys with 2 counts
        // from reading past the end.
        for (size_t i = 0; i < std::min(row.GiveItemKeyString.size(), row.GiveItemCount.size()); ++i) {
            if (Disassembly::ModuleIndex(row.GiveItemKeyString[i]) && row.GiveItemCount[i] > 0)
                modules[row.GiveItemKeyString[i]] += static_cast<uint32_t>(row.GiveItemCount[i]);
        }
    }
    for (const auto& [key, count] : modules) {
        for (const Shared<UpdateItemInfo>& update : turn.Give(key, count)) reward.ItemRewardList.push_back(update);
    }
}

}  // namespace

// Works in two passes: the first checks every unit and gathers its row, the second pays and
// removes. A bad entry thus refuses the batch before anything is granted.
ResultOf<C2W_DISASSEMBLE_PC> Answer(Turn& turn, const C2W_DISASSEMBLE_PC& request) {
    const std::vector<uint64_t> ids = BatchIds(
        request.PCInfoList, +[](const Shared<PCInfo>& pc) { return pc->PCId; });
    std::vector<DisassemblyEntry> batch;
    for (const uint64_t id : ids) {
        const PCInfo& pc = turn.Character(id);
        Demand(MayBeConsumed(turn, pc), WorldError::NotAllowed, "a unit that may not be disassembled");
        const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
        Demand(row != nullptr, WorldError::NotFound, "the unit has no row");
        // The row is picked by the unit's present grade, not its start grade. The entry keeps a
        // bare pointer, so the tables must hold the row until Grant is done.
        batch.push_back({.row = turn.tables.GetTableDisassemble(static_cast<int>(DISASSEMBLE_TYPE::PC), pc.Grade).get(),
                         .exclusive = row->Enchant_Exclusive == 1});
    }
    DisassemblePCResult reply;
    Grant(turn, batch, *reply.RewardInfo);
    for (const uint64_t id : ids) {
        std::erase_if(turn.account.Characters, [&](const Shared<PCInfo>& pc) { return pc->PCId == id; });
        reply.RemovePCIDList.push_back(id);
    }
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_DISASSEMBLE_ITEM> Answer(Turn& turn, const C2W_DISASSEMBLE_ITEM& request) {
    const std::vector<uint64_t> ids = BatchIds(
        request.ItemInfoList, +[](const Shared<ItemInfo>& item) { return item->ItemSN; });
    std::vector<DisassemblyEntry> batch;
    for (const uint64_t id : ids) {
        const auto found =
            std::ranges::find_if(turn.account.Items, [&](const Shared<ItemInfo>& item) { return item->ItemSN == id; });
        Demand(found != turn.account.Items.end(), WorldError::NotFound, "no such item");
        const ItemInfo& item = **found;
        Demand(item.EquippedPCID == 0 && item.IsLock == 0, WorldError::NotAllowed, "worn or locked");
        // This lookup turns away consumables and materials, which have no equipment row.
        const Shared<Table_ItemEquip> row = turn.tables.GetTableItemEquip(item.ItemKeyString);
        Demand(row != nullptr, WorldError::NotAllowed, "only equipment is disassembled");
        // Unlike a unit's, an item's grade comes from its table row, not from the held record.
        batch.push_back(
            {.row = turn.tables.GetTableDisassemble(static_cast<int>(DISASSEMBLE_TYPE::ITEM), row->ItemGrade).get(),
             .exclusive = row->Enchant_Exclusive == 1});
    }
    DisassembleItemResult reply;
    // Grant may append modules to account.Items, which can move its storage, so no iterator into
    // it from the checking loop may be used past here; the batch holds none.
    Grant(turn, batch, *reply.RewardInfo);
    for (const uint64_t id : ids) {
        std::erase_if(turn.account.Items, [&](const Shared<ItemInfo>& item) { return item->ItemSN == id; });
        reply.RemoveItemSNList.push_back(id);
    }
    turn.Settle(reply.RewardInfo);
    return reply;
}

}  // namespace corvane
