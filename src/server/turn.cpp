/*
 * Looks up, charges and grants on one account for the request handlers. The methods are const yet
 * change the account in place, because Turn holds it by reference. Spend and Give return updates
 * holding copies of the items, so a later change to a stack does not alter what was reported.
 * Settle reads the wallet as it stands, so a handler calls it after its last grant. GiveCharacter
 * adds identity and ownership to what CharacterRecord builds from the tables.
 */
#include "server/turn.h"

#include <algorithm>

#include "client/tables/model/rows.h"
#include "server/quest_book.h"
#include "server/world_error.h"
#include "server/world_handlers.h"

namespace corvane {

// The reference is good only while the account keeps the character, so it must not be used after
// the character is erased.
PCInfo& Turn::Character(uint64_t pcId) const {
    const Shared<PCInfo> pc = account.FindCharacter(pcId);
    Demand(pc != nullptr, WorldError::NotFound, "no such character");
    return *pc;
}

SquadInfo& Turn::Squad(uint32_t squadIndex) const {
    const Shared<SquadInfo> squad = account.FindSquad(squadIndex);
    Demand(squad != nullptr, WorldError::NotFound, "no such squad");
    return *squad;
}

Shared<WebGiveRewardInfo> Turn::Settle(Shared<WebGiveRewardInfo> bundle) const {
    if (!bundle) bundle = MakeShared<WebGiveRewardInfo>();
    const Wallet& money = account.Money;
    bundle->CurrCoin = money.Coin;
    bundle->CurrCash = money.Cash;
    bundle->CurrMetal = money.Metal;
    bundle->CurrNutrient = money.Nutrient;
    bundle->CurrPower = money.Power;
    bundle->CurrTriningTicket = money.TrainingTicket;
    // Both levels get the present value, so the bundle by itself shows no level change.
    bundle->CurrentAccountLevel = bundle->BeforAccountLevel = static_cast<uint32_t>(account.User->AccountLevel);
    bundle->CurrAccountExp = static_cast<uint32_t>(account.User->AccountExp);
    return bundle;
}

void Turn::Pay(uint32_t metal, uint32_t nutrient, uint32_t power) const {
    Wallet& money = account.Money;
    // All three are checked before any is taken, so a refusal leaves the wallet whole.
    Demand(money.Metal >= metal && money.Nutrient >= nutrient && money.Power >= power, WorldError::NotEnough,
           "the account cannot pay");
    money.Metal -= metal;
    money.Nutrient -= nutrient;
    money.Power -= power;
}

Shared<UpdateItemInfo> Turn::Spend(std::string_view itemKey, uint32_t count) const {
    const Shared<ItemInfo> stack = account.FindStack(itemKey);
    // The comparison is in 64 bits, so a count above INT32_MAX is refused here and the narrowing
    // cast below stays exact; a count of 0 is refused too.
    Demand(stack && stack->StackCount >= static_cast<int64_t>(count) && count > 0, WorldError::NotEnough,
           "the account lacks the item");
    stack->StackCount -= static_cast<int32_t>(count);
    auto update = MakeShared<UpdateItemInfo>();
    // Copied after the subtraction: a stack of 3 less 3 is reported with count 0 and type 2, then
    // leaves the account.
    update->Info = MakeShared<ItemInfo>(*stack);
    update->UpdateType = stack->StackCount > 0 ? 1 : 2;
    if (stack->StackCount == 0) std::erase(account.Items, stack);
    return update;
}

// Takes the first match in item order. The key is returned by value, so it stays usable after
// Spend erases the emptied stack.
std::optional<std::string> Turn::HeldConsumable(int subType) const {
    for (const Shared<ItemInfo>& item : account.Items) {
        const Shared<Table_ItemConsumable> row = tables.GetTableItemConsumable(item->ItemKeyString);
        if (row && row->ItemSubType == subType && item->StackCount > 0) return item->ItemKeyString;
    }
    return std::nullopt;
}

Records<UpdateItemInfo> Turn::Give(std::string_view itemKey, uint32_t count) const {
    ITEM_TYPE type = ITEM_TYPE::__MAX__;
    const Shared<ItemRow> row = tables.GetTableItem(itemKey, type);
    Demand(row != nullptr, WorldError::NotFound, "no such item");
    const bool isEquipment = type != ITEM_TYPE::CONSUMABLE && type != ITEM_TYPE::MATERIAL;
    Records<UpdateItemInfo> updates;
    AdvanceQuests(*this, {{QUEST_OBJECT_TYPE::ITEM_ACQUIRED_KEY, std::string(itemKey), count}});
    const auto announce = [&](const Shared<ItemInfo>& item, uint8_t updateType) {
        auto update = MakeShared<UpdateItemInfo>();
        update->UpdateType = updateType;
        update->Info = MakeShared<ItemInfo>(*item);
        updates.push_back(update);
    };
    if (!isEquipment) {
        if (const Shared<ItemInfo> stack = account.FindStack(itemKey)) {
            Demand(stack->StackCount + static_cast<int64_t>(count) <= INT32_MAX, WorldError::NotAllowed, "stack full");
            stack->StackCount += static_cast<int32_t>(count);
            announce(stack, 1);
            return updates;
        }
    }
    // For equipment, a count of 3 makes three items of count 1, each with its own id. Otherwise a
    // single pass makes one stack holding the whole count.
    for (uint32_t made = 0; made < (isEquipment ? count : 1); ++made) {
        auto item = MakeShared<ItemInfo>();
        item->ItemUID = account.NextId();
        item->ItemSN = item->ItemUID;
        item->ItemType = static_cast<uint8_t>(type);
        item->ItemKeyString = std::string(itemKey);
        item->StackCount = isEquipment ? 1 : static_cast<int32_t>(count);
        item->InvenCategory = static_cast<uint8_t>(isEquipment ? INVEN_CATEGORY::EQUIP : INVEN_CATEGORY::ETC);
        item->InvenPos = static_cast<int32_t>(account.Items.size());
        account.Items.push_back(item);
        announce(item, 0);
    }
    return updates;
}

Shared<PCInfo> CharacterRecord(const GameTables& tables, const Table_PC& row, uint8_t grade, uint8_t level) {
    auto pc = MakeShared<PCInfo>();
    pc->Index = row.Key;
    pc->Grade = grade;
    pc->Level = level;
    if (const Shared<Table_PCAbility> ability = tables.GetTablePCAbility(row.Key)) {
        // Clamped before narrowing, since converting a double outside the 16-bit range is
        // undefined: 70000 becomes 65535, and 12.9 is cut to 12.
        const auto stat = [](double value) { return static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0)); };
        pc->MaxHP = pc->HP = static_cast<int32_t>(std::max(1.0, ability->HealthAt(pc->Level)));
        pc->ATK = stat(ability->AttackAt(pc->Level));
        pc->DEF = stat(ability->DefenceAt(pc->Level));
        pc->TURNSPEED = stat(ability->TurnSpeed);
    }
    for (const Shared<Table_Skill>& skill : tables.GetTableSkill(row.SkillGroupIndex, pc->Grade)) {
        if (!skill) continue;
        auto info = MakeShared<SkillInfo>();
        info->SkillKeyString = skill->Key;
        info->SkillLevel = 1;
        pc->HaveSkillList.push_back(info);
    }
    return pc;
}

Shared<PCInfo> Turn::GiveCharacter(const Table_PC& row) const {
    // Clamped to what a uint8_t holds, with 1 as the floor: a start grade of 0 becomes 1, and 300
    // becomes 255 instead of wrapping to 44.
    Shared<PCInfo> pc = CharacterRecord(tables, row, static_cast<uint8_t>(std::clamp(row.StartGrade, 1, 255)),
                                        static_cast<uint8_t>(std::clamp(row.DefaultLevel, 1, 255)));
    pc->PCId = account.NextId();
    pc->CreateTime = Seconds();
    // With this flag set, a character whose row is marked IsStarterSquad is refused as a core by
    // the core link handler.
    pc->IsFirstGainPC = 1;
    // Its enchantment budget and caps from the start, as the reply that hands it over shows them.
    GiveEnchantBudget(tables, *pc);
    account.Characters.push_back(pc);
    account.NoteCollected(row.Key);
    return pc;
}

}  // namespace corvane
