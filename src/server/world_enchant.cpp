// Enchants: equipment by consuming other pieces, a unit's points spent on its stats and reset, and a unit's stat caps
// raised by consuming other units. The reckonings are the workbench's own (client/workbench/model).
#include <algorithm>
#include <set>

#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/workbench/model/equip_enchant.h"
#include "client/workbench/model/max_enchant.h"
#include "client/workbench/model/spent_units.h"
#include "client/workbench/model/unit_enchant.h"
#include "platform/base/numbers.h"
#include "server/quest_book.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Looks the item up by serial number in the account's own list and refuses with NotFound when it
// isn't there. The result shares ownership, so a caller may erase the item from the list and still
// read it.
Shared<ItemInfo> OwnedItem(const Turn& turn, uint64_t itemSn) {
    const auto found =
        std::ranges::find_if(turn.account.Items, [&](const auto& item) { return item->ItemSN == itemSn; });
    Demand(found != turn.account.Items.end(), WorldError::NotFound, "no such item");
    return *found;
}

// Ids named twice in one request are malformed.
template <class Ids>
void DemandDistinct(const Ids& ids) {
    // A set keeps one of each id, so a smaller set means a repeat: 5, 5, 9 gives two against
    // three. An empty list passes, so callers check for that themselves.
    const std::set<uint64_t> distinct(ids.begin(), ids.end());
    Demand(distinct.size() == ids.size(), WorldError::Malformed, "an id named twice");
}

// The equipped copy of a worn piece follows the piece itself.
void MirrorOnWearer(const Turn& turn, const ItemInfo& item) {
    // An EquippedPCID of 0 means nobody wears the piece, so there is no copy to update.
    if (item.EquippedPCID == 0) return;
    const Shared<PCInfo> wearer = turn.account.FindCharacter(item.EquippedPCID);
    if (!wearer) return;
    for (const Shared<PCEquipSlotInfo>& slot : wearer->PCEquipSlotList) {
        // The slot holds its own item record, so the piece is matched by serial number and both
        // enchant fields are copied over.
        if (!slot->EquippedItemInfo || slot->EquippedItemInfo->ItemSN != item.ItemSN) continue;
        slot->EquippedItemInfo->EnchantLevel = item.EnchantLevel;
        slot->EquippedItemInfo->EnchantPoint = item.EnchantPoint;
    }
}

}  // namespace

// Gives no value when the account has no such share; callers here and in the exploration handlers
// then count it as 0.
std::optional<float> FinishedResearchShare(const Turn& turn, RESEARCH_RESULT result) {
    return turn.account.FinishedResearchShare(result);
}

// A unit's own core is in its equipment slots, and an exploring unit is in its squad.
bool MayBeConsumed(const Turn& turn, const PCInfo& pc) {
    const Account& account = turn.account;
    // A unit set as a core appears in a slot as an item whose serial number is the unit's PCId.
    // The type check keeps an ordinary piece with the same number from matching.
    const auto holds = [&](const Shared<PCInfo>& other) {
        return std::ranges::any_of(other->PCEquipSlotList, [&](const Shared<PCEquipSlotInfo>& slot) {
            return slot->EquippedItemInfo &&
                   slot->EquippedItemInfo->ItemType == static_cast<uint8_t>(ITEM_TYPE::PCITEM) &&
                   slot->EquippedItemInfo->ItemSN == pc.PCId;
        });
    };
    // The core search runs over the slots of every character on the account, the unit itself
    // included.
    const UnitStanding standing{.lobbyCharacter = pc.PCId == account.User->MasterPCID,
                                .linkedAsCore = std::ranges::any_of(account.Characters, holds),
                                .inSquad = account.IsInSquad(pc.PCId),
                                .repairing = account.IsRepairing(pc.PCId)};
    return SpentUnits::MayBeConsumed(pc, turn.tables.GetTablePC(pc.Index).get(), standing);
}

// Sets the point budget from the level and lifts each stat cap to at least the default. The budget
// is overwritten rather than added to, so a repeated call at the same level gives the same result.
void GiveEnchantBudget(const GameTables& tables, PCInfo& pc) {
    pc.MaxEnchantCount = UnitEnchant::BudgetForLevel(tables, pc.Level);
    const int32_t cap = UnitEnchant::DefaultCap(tables);
    for (int stat = 0; stat < kEnchantStats; ++stat) {
        const StatCapFields fields = UnitEnchant::CapFields(*pc.PCMaxEnchantAttrInfo, stat);
        // Taking the larger value keeps caps already raised by consuming units: with a default of
        // 10, a cap of 14 stays and a cap of 0 becomes 10. Stats without a cap field are skipped.
        if (fields.level) *fields.level = std::max(*fields.level, cap);
    }
}

// Materials leave the account inside the loop, before the payment, so a later refusal comes after
// some are already erased. Whatever catches the Refusal has to drop those changes to keep the rule
// that a refused request changes nothing.
ResultOf<C2W_ENCHANT> Answer(Turn& turn, const C2W_ENCHANT& request) {
    Demand(request.TargetItem != nullptr, WorldError::Malformed, "no target");
    const size_t count = request.NeedItems.size();
    Demand(count > 0 && count <= Const::MAX_ITEM_ENCHANT_MAT_COUNT, WorldError::Malformed, "1 to 17 materials");
    std::vector<uint64_t> ids;
    for (const Shared<ItemInfo>& material : request.NeedItems) ids.push_back(material->ItemSN);
    DemandDistinct(ids);
    const Shared<ItemInfo> target = OwnedItem(turn, request.TargetItem->ItemSN);
    const Shared<Table_ItemEquip> equip = turn.tables.GetTableItemEquip(target->ItemKeyString);
    Demand(equip != nullptr, WorldError::NotAllowed, "only equipment is enchanted");
    Demand(target->EnchantLevel < Const::MAX_ITEM_ENCHANT_LEVEL, WorldError::NotAllowed, "already at the top");

    EnchantResult reply;
    int points = 0;
    for (const uint64_t id : ids) {
        const Shared<ItemInfo> material = OwnedItem(turn, id);
        Demand(id != target->ItemSN, WorldError::NotAllowed, "the target among its own materials");
        // A worn piece must not vanish from under its wearer, whose slot would still hold a copy
        // of it.
        Demand(material->EquippedPCID == 0 && material->IsLock == 0, WorldError::NotAllowed, "worn or locked");
        Demand(turn.tables.GetTableItemEquip(material->ItemKeyString) != nullptr, WorldError::NotAllowed,
               "only equipment is a material");
        points += EquipEnchant::MaterialPoints(turn.tables, material->ItemKeyString);
        auto gone = MakeShared<UpdateItemInfo>();
        gone->UpdateType = 2;
        // The reply carries a copy of the record as it stood when it was consumed.
        gone->Info = MakeShared<ItemInfo>(*material);
        reply.RewardInfo->ItemRewardList.push_back(gone);
        std::erase(turn.account.Items, material);
    }
    const float discount = FinishedResearchShare(turn, RESEARCH_RESULT::ENCHANTCOST_DOWN).value_or(0.0f);
    // The price depends on the level before the enchant, so it is reckoned and paid before the
    // target changes. When Cost gives no value, nothing is paid.
    if (const auto cost = EquipEnchant::Cost(turn.tables, target->EnchantLevel, points, discount)) {
        // A negative amount would turn into a huge unsigned one, -1 becoming 4294967295, so it is
        // held at 0.
        const auto owed = [](int32_t amount) { return static_cast<uint32_t>(std::max(amount, 0)); };
        turn.Pay(owed((*cost)[0]), owed((*cost)[1]), owed((*cost)[2]));
    }
    // Points left from earlier enchants count too: 30 stored and 50 gained are reckoned as 80.
    const EquipEnchantLevel reached = EquipEnchant::Reach(turn.tables, equip, target->EnchantLevel,
                                                          target->EnchantPoint + static_cast<double>(points));
    target->EnchantLevel = static_cast<uint8_t>(reached.reached);
    // At the top there is nothing left to gather toward.
    target->EnchantPoint = reached.reached >= Const::MAX_ITEM_ENCHANT_LEVEL ? 0 : TruncateToInt(reached.pointsInto);
    // Must follow both assignments above, or the wearer's slot would keep the old level or points.
    MirrorOnWearer(turn, *target);
    reply.ItemSN = target->ItemSN;
    reply.EnchantLevel = target->EnchantLevel;
    reply.EnchantPoint = target->EnchantPoint;
    AdvanceQuests(turn);
    turn.Settle(reply.RewardInfo);
    return reply;
}

// The first pass over the stats only checks and the second writes, so a refusal leaves the unit
// untouched.
ResultOf<C2W_PC_ENCHANT> Answer(Turn& turn, const C2W_PC_ENCHANT& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(request.PCEnchantInfo != nullptr, WorldError::Malformed, "no points");
    const StatPoints added = UnitEnchant::FromRequest(*request.PCEnchantInfo);
    // A negative entry could offset points elsewhere and slip under the budget, so it is refused
    // before any sum is made.
    Demand(std::ranges::all_of(added, [](int64_t points) { return points >= 0; }), WorldError::Malformed,
           "negative points");
    Demand(std::ranges::any_of(added, [](int64_t points) { return points > 0; }), WorldError::Malformed, "no points");
    int64_t spent = 0;
    for (int stat = 0; stat < kEnchantStats; ++stat) {
        if (!UnitEnchant::TakesPoints(stat)) continue;
        const int64_t level = UnitEnchant::StoredLevel(pc, stat) + added[stat];
        // The budget covers the levels of all point-taking stats, not just those in the request.
        // With 3 and 4 stored and 2 added to the first, the sum is 5 + 4 = 9, and MaxEnchantCount
        // must be at least 9.
        spent += level;
        if (added[stat] == 0) continue;
        Demand(level <= UnitEnchant::CapOf(*pc.PCMaxEnchantAttrInfo, stat), WorldError::NotAllowed, "past the cap");
        // The row's key is the stat's number as text, so stat 2 reads row "2".
        Demand(turn.tables.GetTablePCEnchantStatUpValue(std::to_string(stat)) != nullptr, WorldError::NotAllowed,
               "the stat takes no points");
    }
    // MaxEnchantCount is a total that spending never lowers, so it is compared with the whole sum
    // rather than with the added points.
    Demand(spent <= pc.MaxEnchantCount, WorldError::NotAllowed, "past the budget");
    for (int stat = 0; stat < kEnchantStats; ++stat) {
        if (added[stat] == 0) continue;
        const double step = turn.tables.GetTablePCEnchantStatUpValue(std::to_string(stat))->StatUpValue;
        auto found = std::ranges::find_if(pc.PCEnchantAttrInfoList, [&](const auto& e) { return e->AttrType == stat; });
        // A stat gets its entry with its first points. The push may move the list's storage, so
        // the iterator is taken anew afterwards.
        if (found == pc.PCEnchantAttrInfoList.end()) {
            pc.PCEnchantAttrInfoList.push_back(MakeShared<PCEnchantAttrInfo>());
            pc.PCEnchantAttrInfoList.back()->AttrType = static_cast<uint8_t>(stat);
            found = std::prev(pc.PCEnchantAttrInfoList.end());
        }
        PCEnchantAttrInfo& enchant = **found;
        enchant.EnchantAfterCount += static_cast<uint32_t>(added[stat]);
        enchant.AttrValue += UnitEnchant::Gain(step, added[stat]);
    }
    AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::PC_ENCHANT, pc.Index}});
    PCEnchantResultNew reply;
    reply.Info = MakeShared<PCInfo>(pc);
    return reply;
}

// Trades one reset chip for an empty enchant list. The budget and the raised caps stay as they
// are, so the points can be spent again.
ResultOf<C2W_PCENCHANT_RESET> Answer(Turn& turn, const C2W_PCENCHANT_RESET& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(!pc.PCEnchantAttrInfoList.empty(), WorldError::NotAllowed, "nothing to reset");
    const std::optional<std::string> chip = turn.HeldConsumable(static_cast<int>(ITEM_SUB_TYPE::PC_ENCHANT_INIT));
    Demand(chip.has_value(), WorldError::NotEnough, "no reset chip");
    PCEnchantResetResult reply;
    reply.ItemInfo = turn.Spend(*chip, 1);
    pc.PCEnchantAttrInfoList.clear();
    reply.Info = MakeShared<PCInfo>(pc);
    return reply;
}

// Checks all the materials and sums their points first, then raises the caps, and removes the
// consumed units last.
ResultOf<C2W_PC_MAXENCHANT> Answer(Turn& turn, const C2W_PC_MAXENCHANT& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(!request.NeedPCIDList.empty(), WorldError::Malformed, "no materials");
    // The units stay on the account until the end, so a repeated id would otherwise give its
    // points twice.
    DemandDistinct(request.NeedPCIDList);
    StatShares points{};
    for (const uint64_t id : request.NeedPCIDList) {
        const PCInfo& material = turn.Character(id);
        // Without this the target would be erased along with its materials.
        Demand(id != pc.PCId, WorldError::NotAllowed, "the unit among its own materials");
        Demand(MayBeConsumed(turn, material), WorldError::NotAllowed, "a unit that may not be consumed");
        const Shared<Table_PC> row = turn.tables.GetTablePC(material.Index);
        Demand(row != nullptr, WorldError::NotFound, "the material has no row");
        const StatShares given = MaxEnchant::MaterialPoints(turn.tables, *row, material.Grade);
        for (int stat = 0; stat < kEnchantStats; ++stat) points[stat] += given[stat];
    }
    for (int stat = 0; stat < kEnchantStats; ++stat) {
        const StatCapFields fields = UnitEnchant::CapFields(*pc.PCMaxEnchantAttrInfo, stat);
        // Points for a stat without a cap field are dropped.
        if (!fields.level) continue;
        const double gathered = *fields.gathered + points[stat];
        // Climb takes whole points, but what it spends is subtracted from the unrounded sum, so
        // the fraction is kept. With 2.5 stored and 4.25 given, Climb sees 6 of 6.75; if it spends
        // 5, 1.75 remains.
        const CapClimb climb = MaxEnchant::Climb(turn.tables, *fields.level, static_cast<int64_t>(gathered));
        *fields.level = climb.level;
        *fields.gathered = gathered - static_cast<double>(climb.spent);
    }
    PCMaxEnchantResult reply;
    reply.TargetPCID = pc.PCId;
    reply.MaxEnchantAttrInfo = MakeShared<PCMaxEnchantAttrInfo>(*pc.PCMaxEnchantAttrInfo);
    for (const uint64_t id : request.NeedPCIDList) {
        // Only the list's handles are removed, so the reference to the target unit stays valid.
        std::erase_if(turn.account.Characters, [&](const Shared<PCInfo>& character) { return character->PCId == id; });
        reply.RemovePCIDList.push_back(id);
    }
    return reply;
}

}  // namespace corvane
