/*
 * Fills the attribute grid of a character, monster or summon in fixed stages. The grid is cleared,
 * the ability row writes the base values, promotion, equipment, cores and enchantments add to
 * them, and a last pass multiplies the absolute row by one plus the rate row. The base is assigned
 * rather than added, so it has to come before every contribution, and the last pass has to follow
 * them all. The one state shared between calls is the pointer to the game tables, which
 * AttrHandler binds and lets go. A table row that is not found leaves its contribution out instead
 * of stopping the update.
 */
#include "client/character/model/actor_attr.h"

#include <optional>

#include "client/rules/model/table_numbers.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// Equipment and enchantment name their attribute by number; one outside the grid is a fault of the data, which must
// not abandon the update of a whole roster.
bool IsGridColumn(int type, std::string_view source) {
    // AddToAttribute indexes the grid with this number unchecked, so only columns 0 to 15 may
    // pass.
    if (type >= 0 && type < kAttrColumns) return true;
    LogError("{} names attribute {}, which the grid lacks; it is left out", source, type);
    return false;
}

// A contribution goes to the rate row for a rate attribute, else to the absolute row.
void AddToAttribute(AttrGrid& grid, int type, float value) {
    // The number must already be known to lie inside the grid. A value of 120 for ATK lands in the
    // absolute row, while 0.05 for CRI lands in the rate row.
    const int row = ActorAttr::IsRateValue(type) ? 1 : 0;
    grid[row][type] += value;
}

}  // namespace

void ActorAttr::UpdateAttrPC(AttrGrid& grid, const Table_PC& pc, const ActorAbility& ability, int grade, int level,
                             std::string_view fullLinkBonusKey, const std::vector<EquippedItemMok>& items,
                             const Records<PCEquipSlotInfo>& slots, const Records<PCEnchantAttrInfo>& enchants,
                             const Shared<Table_PCPromotionBonus>& promotion) const {
    AddEverything(grid, pc, ability, grade, level, fullLinkBonusKey, items, slots, enchants, promotion);
    // Scaling comes last so that a bonus fraction covers equipment and promotion as well as the
    // base.
    ApplyBonusFractions(grid);
}

// The bonus fractions stay in the rate row beside the unscaled values, so a caller can still read
// the two apart.
void ActorAttr::UpdateAttrPCOnlyABS(AttrGrid& grid, const Table_PC& pc, const ActorAbility& ability, int grade,
                                    int level, std::string_view fullLinkBonusKey,
                                    const std::vector<EquippedItemMok>& items, const Records<PCEquipSlotInfo>& slots,
                                    const Records<PCEnchantAttrInfo>& enchants,
                                    const Shared<Table_PCPromotionBonus>& promotion) const {
    AddEverything(grid, pc, ability, grade, level, fullLinkBonusKey, items, slots, enchants, promotion);
}

// Equipment, cores and enchantments take no part, and this path makes no lookup in the bound
// tables itself. Nothing here writes a fraction for ATK, DEF, HP or TURNSPEED, so the closing pass
// multiplies those four by 1.
void ActorAttr::UpdateAttrBase(AttrGrid& grid, const Table_PC& pc, const ActorAbility& ability, int grade, int level,
                               const Shared<Table_PCPromotionBonus>& promotion) const {
    InitAttrAll(grid);
    SetBase(grid, ability, level);
    AddPromotion(grid, pc, grade, promotion);
    ApplyBonusFractions(grid);
}

void ActorAttr::UpdateAttrMonster(AttrGrid& grid, const Table_MonsterAbility& ability, int, int level) const {
    InitAttrAll(grid);
    SetBase(grid, ability, level);
    ApplyBonusFractions(grid);
}

void ActorAttr::UpdateAttrSummon(AttrGrid& grid, const Table_SummonAbility& ability, int, int level) const {
    InitAttrAll(grid);
    SetBase(grid, ability, level);
    ApplyBonusFractions(grid);
}

// Later steps add to cells, so a grid that the caller uses again would otherwise carry over the
// sums of the last actor.
void ActorAttr::InitAttrAll(AttrGrid& grid) {
    for (auto& row : grid) row.fill(0.0f);
}

// This choice must agree with the rows that SetBase and AddPromotion write. An attribute listed
// here but based in the absolute row would have its base and its equipment values in different
// cells.
bool ActorAttr::IsRateValue(ACTOR_ATTR_TYPE type) {
    switch (type) {
        case ACTOR_ATTR_TYPE::EVADE:
        case ACTOR_ATTR_TYPE::CRI:
        case ACTOR_ATTR_TYPE::APPLY:
        case ACTOR_ATTR_TYPE::FIRE_RESIST:
        case ACTOR_ATTR_TYPE::ICE_RESIST:
        case ACTOR_ATTR_TYPE::LIGHTNING_RESIST: return true;
        default: return false;
    }
}

// The level is checked before the row is asked for its values, so a level outside the range counts
// as having none.
int ActorAttr::GetEquippedItemAttrValueCount(const Table_ItemEquip& equip, int enchantLevel) {
    if (enchantLevel < 0 || enchantLevel > Const::MAX_ITEM_ENCHANT_LEVEL) return 0;
    return static_cast<int>(equip.AttrValuesAt(enchantLevel).size());
}

// The index must be below the count that GetEquippedItemAttrValueCount gives for the same level; a
// level outside the range gives 0 whatever the index.
double ActorAttr::GetEquippedItemAttrValue(const Table_ItemEquip& equip, int enchantLevel, int index) {
    if (enchantLevel < 0 || enchantLevel > Const::MAX_ITEM_ENCHANT_LEVEL) return 0;
    return equip.AttrValuesAt(enchantLevel).at(index);
}

// Attribute numbers and values are two lists matched by position. The item must have its table row
// in Data.
void ActorAttr::UpdateEquippedItemAttrPC(AttrGrid& grid, const EquippedItemMok& item) {
    const Table_ItemEquip& equip = *item.Data;
    const int level = item.EnchantLevel;
    const std::vector<int32_t>& types = equip.DefaultAttrType;
    // With lists of different length the pairing is unknown, so the whole item adds nothing. A
    // level outside the range has a count of 0 and ends here too when the item names attributes.
    if (std::ssize(types) != GetEquippedItemAttrValueCount(equip, level)) return;
    for (size_t i = 0; i < types.size(); ++i) {
        // A number outside the grid costs only its own value; the item's other attributes still
        // count.
        if (!IsGridColumn(types[i], equip.Key)) continue;
        AddToAttribute(grid, types[i], static_cast<float>(GetEquippedItemAttrValue(equip, level, static_cast<int>(i))));
    }
}

// Serves a single slot and reads the owner's link row on each call. An owner without such a row
// gains nothing from a core.
void ActorAttr::UpdateEquippedCorePC(AttrGrid& grid, const Table_PC& owner, const PCEquipSlotInfo& slot,
                                     std::string_view) const {
    const Shared<Table_CoreLink> link = Tables().GetTableCoreLink(owner.Key);
    if (!link) return;
    AddCore(grid, owner, slot, LinkBonuses(*link));
}

// Adds one bonus by its key, where AddCore adds all the bonuses of a link row for one core.
void ActorAttr::UpdateEquippedCorePC_Sub(AttrGrid& grid, std::string_view bonusKey, const Table_PC& owner,
                                         const Table_PC* core) const {
    const std::optional<LinkBonus> bonus = ReadLinkBonus(bonusKey);
    if (!bonus) return;
    const float share = core ? CoreShare(owner, *core) : 1.0f;
    Cell(grid, bonus->row, bonus->attribute) += share * bonus->value;
}

// Resolves a key to a grid cell and a value before any share is applied. An attack ratio of 0.1,
// for example, goes to the rate row of ATK, and at a full share it later multiplies the absolute
// attack by 1.1 if no other fraction is there.
std::optional<ActorAttr::LinkBonus> ActorAttr::ReadLinkBonus(std::string_view bonusKey) const {
    const Shared<Table_CoreLinkBonus> bonus = Tables().GetTableCoreLinkBonus(bonusKey);
    if (!bonus) return std::nullopt;
    const auto kind = static_cast<CORE_LINK_BONUS>(bonus->CoreLink_Bonus);
    const ACTOR_ATTR_TYPE attribute = Convert_CoreLinkBonusType_To_ActorAttrType(kind);
    // The end marker stands for a bonus without an attribute. It must not get through, because
    // callers use the attribute as a column.
    if (attribute == ACTOR_ATTR_TYPE::__MAX__) return std::nullopt;
    // Turn speed is the one bonus that adds to the absolute value, which its own fraction then scales.
    const VALUE_TYPE row = kind == CORE_LINK_BONUS::STAT_SPEED_RATIO ? VALUE_TYPE::ABS : VALUE_TYPE::RATE;
    return LinkBonus{row, attribute, TableReal(bonus->CoreLink_Bonus_Value)};
}

// Keys that resolve to no stat are dropped, so the list may be shorter than the link row or empty,
// and AddCore then changes nothing.
std::vector<ActorAttr::LinkBonus> ActorAttr::LinkBonuses(const Table_CoreLink& link) const {
    std::vector<LinkBonus> bonuses;
    for (const std::string& key : link.Link_Bonus) {
        if (const std::optional<LinkBonus> bonus = ReadLinkBonus(key)) bonuses.push_back(*bonus);
    }
    return bonuses;
}

// The slot must hold an equipped item. Its key is looked up among the character rows, because a
// core is itself a character. With a share of 0.3, a bonus of 0.2 adds 0.06.
void ActorAttr::AddCore(AttrGrid& grid, const Table_PC& owner, const PCEquipSlotInfo& slot,
                        const std::vector<LinkBonus>& bonuses) const {
    const Shared<Table_PC> core = Tables().GetTablePC(slot.EquippedItemInfo->ItemKeyString);
    if (!core) return;
    const float share = CoreShare(owner, *core);
    for (const LinkBonus& bonus : bonuses) Cell(grid, bonus.row, bonus.attribute) += share * bonus.value;
}

// A core of start grade 4 has a base of 2 * 0.05 + 0.1 = 0.2. It gives 0.2 with nothing in common,
// 0.4 with the same role or the same class, and 0.6 with both.
float ActorAttr::CoreShare(const Table_PC& owner, const Table_PC& core) {
    if (core.Key == owner.Key || core.Is_CoreUnit > 0) return 1.0f;
    const int steps = core.StartGrade - 2;
    // Start grades of 2 and below are held at 0.1; without this, grade 1 would fall to 0.05.
    const float base = steps < 1 ? 0.1f : static_cast<float>(steps) * 0.05f + 0.1f;
    float share = base;
    if (owner.RoleType == core.RoleType) share += base;
    if (owner.ActorClassType == core.ActorClassType) share += base;
    // The cap first matters at start grade 7, where a base of 0.35 counted three times makes 1.05.
    return share > 1.0f ? 1.0f : share;
}

// An enchantment that names a column outside the grid is logged and skipped, and the rest of the
// character's enchantments still count.
void ActorAttr::UpdateEnchantAttr(AttrGrid& grid, const PCEnchantAttrInfo& enchant) {
    if (!IsGridColumn(enchant.AttrType, "a stat enchantment")) return;
    AddToAttribute(grid, enchant.AttrType, static_cast<float>(enchant.AttrValue));
}

// AddEverything does not call this, so the totals of UpdateAttrPC hold no buff effects of
// equipment. What a caller adds with it after UpdateAttrPC is no longer scaled by the bonus
// fractions.
void ActorAttr::UpdateEquippedItemBuffAttrPC(AttrGrid& grid, const EquippedItemMok& item) const {
    const int level = item.EnchantLevel;
    if (level > Const::MAX_ITEM_ENCHANT_LEVEL) return;
    const std::string& key = item.Data->BuffIndexAt(level);
    if (key.empty()) return;
    // This goes through the virtual lookup, so a derived calculator decides where buff rows come
    // from.
    const Shared<Table_BuffEffect> buff = GetBuffEffectTable(key);
    if (!buff) return;
    for (const BuffEffectSlot& effect : buff->Effects()) {
        // Numbers at or past the end marker are skipped before the cast; negative ones are turned
        // away in the conversion.
        if (effect.Type >= ToNumber(BUFFEFFECT_TYPE::__MAX__)) continue;
        UpdateEquippedItemBuffAttrPC_Sub(grid, static_cast<BUFFEFFECT_TYPE>(effect.Type), TableReal(effect.Value));
    }
}

// An effect that maps to no attribute leaves the grid as it was.
void ActorAttr::UpdateEquippedItemBuffAttrPC_Sub(AttrGrid& grid, BUFFEFFECT_TYPE type, float value) {
    const ACTOR_ATTR_TYPE attribute = Convert_BuffEffectType_To_ActorAttrType(type);
    if (attribute == ACTOR_ATTR_TYPE::__MAX__) return;
    AddToAttribute(grid, ToNumber(attribute), value);
}

// Halving the number finds the pair: 0 and 1 give ATK, 6 and 7 give APPLY, and 20 or more gives
// the end marker. The table relies on the order of BUFFEFFECT_TYPE, so a kind inserted among the
// first twenty would shift every attribute after it.
ACTOR_ATTR_TYPE ActorAttr::Convert_BuffEffectType_To_ActorAttrType(BUFFEFFECT_TYPE type) {
    // The value and the ratio kind of one stat come in pairs, in this order.
    static constexpr ACTOR_ATTR_TYPE kByPair[] = {
        ACTOR_ATTR_TYPE::ATK,        ACTOR_ATTR_TYPE::DEF,
        ACTOR_ATTR_TYPE::HP,         ACTOR_ATTR_TYPE::APPLY,
        ACTOR_ATTR_TYPE::CRI,        ACTOR_ATTR_TYPE::EVADE,
        ACTOR_ATTR_TYPE::TURNSPEED,  ACTOR_ATTR_TYPE::FIRE_RESIST,
        ACTOR_ATTR_TYPE::ICE_RESIST, ACTOR_ATTR_TYPE::LIGHTNING_RESIST,
    };
    const int number = ToNumber(type);
    // The test for negative numbers is needed by itself, since -1 / 2 is 0 in C++ and would pass
    // for ATK.
    if (number < 0 || number / 2 >= std::ssize(kByPair)) return ACTOR_ATTR_TYPE::__MAX__;
    return kByPair[number / 2];
}

// Every kind not named here gives the end marker, which ReadLinkBonus takes to mean that the bonus
// is no stat.
ACTOR_ATTR_TYPE ActorAttr::Convert_CoreLinkBonusType_To_ActorAttrType(CORE_LINK_BONUS type) {
    switch (type) {
        case CORE_LINK_BONUS::STAT_HP_RATIO: return ACTOR_ATTR_TYPE::HP;
        case CORE_LINK_BONUS::STAT_ATK_RATIO: return ACTOR_ATTR_TYPE::ATK;
        case CORE_LINK_BONUS::STAT_DEF_RATIO: return ACTOR_ATTR_TYPE::DEF;
        case CORE_LINK_BONUS::STAT_RATING_RATIO: return ACTOR_ATTR_TYPE::APPLY;
        case CORE_LINK_BONUS::STAT_AVOID_RATIO: return ACTOR_ATTR_TYPE::EVADE;
        case CORE_LINK_BONUS::STAT_SPEED_RATIO: return ACTOR_ATTR_TYPE::TURNSPEED;
        case CORE_LINK_BONUS::STAT_CRITICAL_RATIO: return ACTOR_ATTR_TYPE::CRI;
        default: return ACTOR_ATTR_TYPE::__MAX__;
    }
}

// The common part of UpdateAttrPC and UpdateAttrPCOnlyABS. After SetBase each step only adds, so a
// new source of bonuses can go anywhere below it. The lists of slots and enchantments must hold no
// null entries.
void ActorAttr::AddEverything(AttrGrid& grid, const Table_PC& pc, const ActorAbility& ability, int grade, int level,
                              std::string_view fullLinkBonusKey, const std::vector<EquippedItemMok>& items,
                              const Records<PCEquipSlotInfo>& slots, const Records<PCEnchantAttrInfo>& enchants,
                              const Shared<Table_PCPromotionBonus>& promotion) const {
    InitAttrAll(grid);
    SetBase(grid, ability, level);
    AddPromotion(grid, pc, grade, promotion);
    for (const EquippedItemMok& item : items) UpdateEquippedItemAttrPC(grid, item);
    // The holder's link row is read once for all its cores.
    if (const Shared<Table_CoreLink> link = slots.empty() ? nullptr : Tables().GetTableCoreLink(pc.Key)) {
        const std::vector<LinkBonus> bonuses = LinkBonuses(*link);
        for (const Shared<PCEquipSlotInfo>& slot : slots) AddCore(grid, pc, *slot, bonuses);
    }
    // The full-link bonus does not depend on the slots or on the holder's link row. It is passed
    // without a core, so it counts at a share of 1.
    if (!fullLinkBonusKey.empty() && Tables().GetTableCoreLinkBonus(fullLinkBonusKey)) {
        UpdateEquippedCorePC_Sub(grid, fullLinkBonusKey, pc, nullptr);
    }
    for (const Shared<PCEnchantAttrInfo>& enchant : enchants) UpdateEnchantAttr(grid, *enchant);
}

// Assigns its ten cells, so anything added to them earlier would be lost. Only attack, defence and
// health follow the level; the rates and the turn speed are the same at every level.
void ActorAttr::SetBase(AttrGrid& grid, const ActorAbility& ability, int level) {
    Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK) = static_cast<float>(ability.AttackAt(level));
    Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF) = static_cast<float>(ability.DefenceAt(level));
    Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP) = static_cast<float>(ability.HealthAt(level));
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY) = TableReal(ability.ApplyRate);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE) = TableReal(ability.EvadeRate);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI) = TableReal(ability.CriRate);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::FIRE_RESIST) = TableReal(ability.FireResist);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::ICE_RESIST) = TableReal(ability.IceResist);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::LIGHTNING_RESIST) = TableReal(ability.EletronicResist);
    Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED) = static_cast<float>(ability.TurnSpeed);
}

// The bonus row is added once, however many grades the character has risen.
void ActorAttr::AddPromotion(AttrGrid& grid, const Table_PC& pc, int grade,
                             const Shared<Table_PCPromotionBonus>& promotion) {
    // A character still at its start grade gets nothing: with a start grade of 3, grade 3 adds no
    // bonus and grade 4 does.
    if (!promotion || pc.StartGrade >= grade) return;
    const Table_PCPromotionBonus& bonus = *promotion;
    Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK) += static_cast<float>(bonus.AttackDmg_Bonus);
    Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF) += static_cast<float>(bonus.DefenseDmg_Bonus);
    Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP) += static_cast<float>(bonus.DefaultHP_Bonus);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY) += TableReal(bonus.ApplyRate_Bonus);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE) += TableReal(bonus.EvadeRate_Bonus);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI) += TableReal(bonus.CriRate_Bonus);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::FIRE_RESIST) += TableReal(bonus.FireResist_Bonus);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::ICE_RESIST) += TableReal(bonus.IceResist_Bonus);
    Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::LIGHTNING_RESIST) += TableReal(bonus.EletronicResist_Bonus);
    Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED) += static_cast<float>(bonus.TurnSpeed_Bonus);
}

// Every table lookup of the calculator passes through here, so an unbound calculator fails with a
// clear message instead of following a null pointer.
const GameTables& ActorAttr::Tables() const {
    Require(_tables != nullptr, "the attribute calculator is used before the game tables are bound to it");
    return *_tables;
}

// An absolute attack of 200 with a fraction of 0.1 becomes 220. The fractions remain in the rate
// row, so a second pass over the same grid would scale again and give 242.
void ActorAttr::ApplyBonusFractions(AttrGrid& grid) {
    for (int i = 0; i < kAttrColumns; ++i) grid[0][i] = grid[0][i] * (grid[1][i] + 1.0f);
}

Shared<Table_BuffEffect> AttrHandler::GetBuffEffectTable(std::string_view key) const {
    return Tables().GetTableBuffEffect(key);
}

// The shared calculator starts with no tables. The language constructs the static once even when
// threads arrive together, but Bind and Forget change its pointer without a lock, so neither may
// run while another thread calculates.
AttrHandler& AttrHandler::Mutable() {
    static AttrHandler handler;
    return handler;
}

// Hands out the shared calculator as const, which leaves Bind and Forget as the ways to change its
// tables.
const AttrHandler& AttrHandler::Instance() {
    return Mutable();
}

// Only the address is kept, so the tables must stay alive until Forget is called or others are
// bound. A new binding replaces the old one.
void AttrHandler::Bind(const GameTables& tables) {
    Mutable().BindTables(tables);
}

// If new tables were bound before the old ones go, this call for the old ones leaves the new
// binding in place.
void AttrHandler::Forget(const GameTables& tables) {
    Mutable().ForgetTables(tables);
}

}  // namespace corvane
