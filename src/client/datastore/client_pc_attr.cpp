// An owned character's attribute grids, the texts that show them, its combat power and its experience gains.
#include <algorithm>

#include "client/datastore/attr_decimal.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_text.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

// The enum value is the grid index. Other methods here index the grids with a plain 0 for the
// absolute row and 1 for the rate row, so the order of VALUE_TYPE must agree with them.
size_t Row(VALUE_TYPE row) {
    return static_cast<size_t>(row);
}
size_t Column(ACTOR_ATTR_TYPE column) {
    return static_cast<size_t>(column);
}

// Turn speed is left out although it shares the absolute row, because its texts keep two decimals.
bool IsWholeValue(ACTOR_ATTR_TYPE type) {
    return type == ACTOR_ATTR_TYPE::ATK || type == ACTOR_ATTR_TYPE::DEF || type == ACTOR_ATTR_TYPE::HP;
}

// Attack, defence, HP and turn speed live in the absolute row; the others are rates.
VALUE_TYPE RowOf(ACTOR_ATTR_TYPE type) {
    return IsWholeValue(type) || type == ACTOR_ATTR_TYPE::TURNSPEED ? VALUE_TYPE::ABS : VALUE_TYPE::RATE;
}

std::string TwoDecimals(AttrDecimal value) {
    return value.ToText(2);
}
std::string FloatText(float value) {
    return ToString(FormatArg(value));
}
std::string CommaNumber(int64_t value) {
    return Common::ConvertCommaNumber(value);
}

// The grid cell that a core-link bonus kind raises.
std::pair<VALUE_TYPE, ACTOR_ATTR_TYPE> CellOf(CORE_LINK_BONUS kind) {
    // The HP, attack and defence bonuses are ratios, yet they point at the absolute row:
    // GetAttrLinkMsg multiplies that cell by the ratio. A kind not named here falls to the
    // critical rate.
    switch (kind) {
        case CORE_LINK_BONUS::STAT_HP_RATIO: return {VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP};
        case CORE_LINK_BONUS::STAT_ATK_RATIO: return {VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK};
        case CORE_LINK_BONUS::STAT_DEF_RATIO: return {VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF};
        case CORE_LINK_BONUS::STAT_RATING_RATIO: return {VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY};
        case CORE_LINK_BONUS::STAT_AVOID_RATIO: return {VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE};
        case CORE_LINK_BONUS::STAT_SPEED_RATIO: return {VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED};
        default: return {VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI};
    }
}

// The way back from CellOf's column to the bonus kind. The two switches have to stay in step, and
// here too whatever is not named counts as critical.
CORE_LINK_BONUS BonusOf(ACTOR_ATTR_TYPE type) {
    switch (type) {
        case ACTOR_ATTR_TYPE::ATK: return CORE_LINK_BONUS::STAT_ATK_RATIO;
        case ACTOR_ATTR_TYPE::DEF: return CORE_LINK_BONUS::STAT_DEF_RATIO;
        case ACTOR_ATTR_TYPE::HP: return CORE_LINK_BONUS::STAT_HP_RATIO;
        case ACTOR_ATTR_TYPE::EVADE: return CORE_LINK_BONUS::STAT_AVOID_RATIO;
        case ACTOR_ATTR_TYPE::TURNSPEED: return CORE_LINK_BONUS::STAT_SPEED_RATIO;
        case ACTOR_ATTR_TYPE::APPLY: return CORE_LINK_BONUS::STAT_RATING_RATIO;
        default: return CORE_LINK_BONUS::STAT_CRITICAL_RATIO;
    }
}

// A signed difference in parentheses after the new value, coloured by its sign.
std::string WithDifference(const std::string& value, AttrDecimal difference, const std::string& differenceText) {
    if (difference.Sign() == 0) return value;
    const std::string& colour = difference.Sign() > 0 ? Common::COLOR_GREEN : Common::COLOR_RED;
    // Only the plus is added here, because a negative difference text brings its own minus: 120
    // with a gain of 20 reads "120(+20)" and 80 with a loss of 20 reads "80(-20)".
    const std::string_view open = difference.Sign() > 0 ? "(+" : "(";
    return value + colour + std::string(open) + differenceText + ")" + Common::COLOR_END;
}

}  // namespace

// Works out everything that depends on level, grade, slots and enchants, and stores it in the
// object. The texts and GetPower below read the stored grids and do not refresh them, so this has
// to run after such a change and before they are asked.
void ClientPcInfo::UpdateAttr(bool battle) {
    const DataManager& store = Store();
    const AttrCalculator* attr = store.Attr();
    // The lists are filled from nothing each time; otherwise a second call would count every worn
    // item twice.
    equippedItemList.clear();
    equipClientItemInfo.clear();
    equippedCorePCList.clear();
    coreState = attr ? attr->GetCoreValueState(*this) : std::vector<int32_t>{};
    for (const Shared<PCEquipSlotInfo>& slot : PCEquipSlotList) {
        // Cores are no equipment and are passed over here. The calculator still gets them, through
        // the slot list in its input.
        if (!slot || !slot->EquippedItemInfo || slot->EquippedItemInfo->ItemType == ITEM_TYPE::PCITEM) continue;
        const ItemInfo& item = *slot->EquippedItemInfo;
        // The table row and the enchant level come from the slot itself, so the attributes do not
        // wait for the inventory record looked up below.
        equippedItemList.emplace_back(store.GetTableItemEquip(item.ItemKeyString), item.EnchantLevel);
        // At login the roster comes before the inventory: a worn item without its record yet is no error.
        if (Shared<ClientItemInfo> record = store.GetItem(item.ItemSN))
            equipClientItemInfo.push_back(std::move(record));
    }
    // Without a table row or a calculator the grids keep their former values, and the maximum HP
    // below is taken from those.
    if (_pcTable && attr) {
        // The input holds pointers to this object's lists, so the copies made below share the same
        // items, cores and enchants and differ only in the fields changed on them.
        AttrCalculator::Input input{
            .pcTable = _pcTable,
            .paTable = _pcAbility,
            .grade = Grade,
            .level = Level,
            .bonusCoreKeyString = CoreLinkBonus_KeyString,
            .equippedItemList = &equippedItemList,
            .coreSlotList = &PCEquipSlotList,
            .enchantList = &PCEnchantAttrInfoList,
            .bonusTable = _pcPromotionBonus,
        };
        attr->UpdateAttrPC(attrValue, input);
        AttrCalculator::Input noFullLink = input;
        // With the key emptied this grid leaves the full-link bonus out, which lets
        // GetAttrFullLinkPreView add the bonus of any key to it without counting the present one.
        noFullLink.bonusCoreKeyString = {};
        attr->UpdateAttrPC(attrValueNoFullLinkBouns, noFullLink);
        attr->UpdateAttrBase(attrValueBase, input);
        attr->UpdateAttrBase(attrValueWithOutEnchant, input);
        // The grid that the link ratios multiply: both GetAttrLinkMsg and the full-link preview
        // take their share of attack, defence or HP from it.
        attr->UpdateAttrPCOnlyABS(attrValueOnlyABS, input);
        AttrCalculator::Input next = input;
        // The grade stops at CHARACTER_SS_RANK, so a character already there previews its own
        // grade again. The promotion bonus must be looked up for the same grade, or the grid would
        // mix two of them.
        next.grade = Grade >= Const::CHARACTER_SS_RANK ? Const::CHARACTER_SS_RANK : Grade + 1;
        next.bonusTable = store.GetTablePCPromotionBonus(Index, next.grade);
        attr->UpdateAttrPC(attrValueNextPromotion, next);
    }
    // The floored HP, kept whole: a value above 65535 must not wrap.
    MaxHP = static_cast<int32_t>(AttrDecimal::FromFloat(attrValue[0][Column(ACTOR_ATTR_TYPE::HP)]).Floor().Truncate());
    // In battle the current HP must survive the refresh, and a destroyed character is not healed
    // by it either.
    if (Destroyed == 0 && !battle) HP = MaxHP;
}

void ClientPcInfo::SetMaxStat(const Shared<corvane::PCMaxEnchantAttrInfo>& info, bool updateAttr) {
    PCMaxEnchantAttrInfo = info;
    // With false the info is stored but the grids stay as they are until the next UpdateAttr.
    if (updateAttr) UpdateAttr(false);
}

float ClientPcInfo::GetfloatAttr(VALUE_TYPE row, ACTOR_ATTR_TYPE column) const {
    return attrValue[Row(row)][Column(column)];
}

// Gives one cell in one of three forms. With returnValue it is the bare floored number, with
// oneValue the value coloured by how it compares with the base grid, and otherwise the value with
// the difference in brackets. Attack 120 over a base of 100 gives "120", a green "120", or "120"
// with a green "(+20)".
std::string ClientPcInfo::GetAttr(VALUE_TYPE row, ACTOR_ATTR_TYPE column, bool returnValue, bool oneValue) const {
    const bool rate = row == VALUE_TYPE::RATE;
    const bool speed = column == ACTOR_ATTR_TYPE::TURNSPEED;
    AttrDecimal current = AttrDecimal::FromFloat(attrValue[Row(row)][Column(column)]);
    AttrDecimal base = AttrDecimal::FromFloat(attrValueBase[Row(row)][Column(column)]);
    if (rate) {
        current = current.Times100();
        base = base.Times100();
    }
    const bool whole = !rate && !speed;
    // Down, not to the nearest: attack 120.9 gives 120 and turn speed 105.678 gives 105.67.
    if (returnValue) return FloatText((whole ? current.Floor() : current.FloorHundredths()).ToFloat());

    // Taken from the exact values and floored afterwards, while rates pass both branches untouched
    // and are only rounded when they become text.
    AttrDecimal difference = current - base;
    if (whole) {
        base = base.Floor();
        difference = difference.Floor();
    } else if (speed) {
        base = base.FloorHundredths();
        difference = difference.FloorHundredths();
    }
    // The percent sign is added here for the one-value form alone. In the bracket form it must
    // follow the bracket, so wrappers such as GetAttrPcCri add it to the finished text.
    const bool percentAttr = !IsWholeValue(column) && !speed;
    // A gain below one whole step floors to zero and counts as no change: attack going from 100.2
    // to 100.9 shows 100 without colour.
    if (difference.Sign() == 0) return TwoDecimals(base) + (oneValue && percentAttr ? "%" : "");

    const std::string currentText = IsWholeValue(column) ? std::to_string(current.Truncate()) : TwoDecimals(current);
    if (oneValue) {
        if (difference.Sign() > 0) {
            return Common::COLOR_GREEN + currentText + (percentAttr ? "%" : "") + Common::COLOR_END;
        }
        // A loss is put together from the floored parts, so that value and difference add up. Base
        // 100.2 and current 95.6 differ by -4.6, which floors to -5, and 100 - 5 shows 95.
        return Common::COLOR_RED + TwoDecimals(base + difference) + (percentAttr ? "%" : "") + Common::COLOR_END;
    }
    if (difference.Sign() > 0) {
        return currentText + Common::COLOR_GREEN + "(+" + TwoDecimals(difference) + ")" + Common::COLOR_END;
    }
    // The bracket already holds the minus, so the difference is negated to a positive number
    // before it is printed.
    return TwoDecimals(base + difference) + Common::COLOR_RED + "(-" + TwoDecimals(-difference) + ")" +
           Common::COLOR_END;
}

std::string ClientPcInfo::GetAttrPcAttack(bool returnValue) const {
    return GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK, returnValue, false);
}
std::string ClientPcInfo::GetAttrPcDef(bool returnValue) const {
    return GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF, returnValue, false);
}
std::string ClientPcInfo::GetAttrPcHp(bool returnValue) const {
    return GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP, returnValue, false);
}
std::string ClientPcInfo::GetAttrTurnSpeed(bool returnValue) const {
    return GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED, returnValue, false);
}
// The sign is added outside GetAttr, so it follows the bare number of returnValue as well as the
// bracket; the two rates below do the same.
std::string ClientPcInfo::GetAttrPcAtkRate(bool returnValue) const {
    return GetAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY, returnValue, false) + "%";
}
std::string ClientPcInfo::GetAttrPcAvoid(bool returnValue) const {
    return GetAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE, returnValue, false) + "%";
}
std::string ClientPcInfo::GetAttrPcCri(bool returnValue) const {
    return GetAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI, returnValue, false) + "%";
}
std::string ClientPcInfo::GetAttrPcAttackOneValue() const {
    return GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK, false, true);
}
std::string ClientPcInfo::GetAttrPcDefOneValue() const {
    return GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF, false, true);
}
std::string ClientPcInfo::GetAttrPcHpOneValue() const {
    return GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP, false, true);
}
std::string ClientPcInfo::GetAttrTurnSpeedOneValue() const {
    return GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED, false, true);
}
// No sign is added for the rates here, because GetAttr has already put it inside the colour.
std::string ClientPcInfo::GetAttrPcAtkRateOneValue() const {
    return GetAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY, false, true);
}
std::string ClientPcInfo::GetAttrPcAvoidOneValue() const {
    return GetAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE, false, true);
}
std::string ClientPcInfo::GetAttrPcCriOneValue() const {
    return GetAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI, false, true);
}

namespace {

// A cell as plain text, with neither colour nor difference: a rate of 0.15 reads "15%", and an
// attack of 1234.9 is cut to 1234 before the commas go in.
std::string CellText(const AttrGrid& grid, ACTOR_ATTR_TYPE type) {
    const float value = grid[Row(RowOf(type))][Column(type)];
    // Asked first because turn speed lies in the absolute row and would otherwise be cut to a
    // whole number at the end.
    if (type == ACTOR_ATTR_TYPE::TURNSPEED) return TwoDecimals(AttrDecimal::FromFloat(value));
    if (RowOf(type) == VALUE_TYPE::RATE) return TwoDecimals(AttrDecimal::FromFloat(value).Times100()) + "%";
    return CommaNumber(AttrDecimal::FromFloat(value).Truncate());
}

}  // namespace

std::string ClientPcInfo::GetAttrCurrent(ACTOR_ATTR_TYPE type) const {
    return CellText(attrValue, type);
}
// Same format as GetAttrCurrent, so the two can stand side by side; the values are those that
// UpdateAttr stored for the next grade.
std::string ClientPcInfo::GetAttrNextPromotion(ACTOR_ATTR_TYPE type) const {
    return CellText(attrValueNextPromotion, type);
}

std::string ClientPcInfo::GetChangeAttr(ACTOR_ATTR_TYPE type) const {
    if (type == ACTOR_ATTR_TYPE::EVADE || type == ACTOR_ATTR_TYPE::CRI || type == ACTOR_ATTR_TYPE::APPLY) {
        return TwoDecimals(AttrDecimal::FromFloat(attrValue[1][Column(type)]).Times100()) + "%";
    }
    // Unlike CellText this gives no commas, and turn speed loses its decimals here: 105.5 becomes
    // "105".
    return std::to_string(static_cast<int64_t>(attrValue[0][Column(type)]));
}

// The strength of one bonus kind from the character's own core link, as a ratio. It is 0 when
// there is no link row, no calculator or no bonus of that kind.
float ClientPcInfo::GetLinkBonusValue(CORE_LINK_BONUS kind) const {
    const DataManager& store = Store();
    const Shared<Table_CoreLink> link = store.GetTableCoreLink(Index);
    if (!link || !store.Attr()) return 0;
    float result = 0;
    for (const std::string& key : link->Link_Bonus) {
        const Shared<Table_CoreLinkBonus> bonus = store.GetTableCoreLinkBonus(key);
        if (!bonus || bonus->CoreLink_Bonus != kind) continue;
        if (const std::optional<float> value = TryParse<float>(bonus->CoreLink_Bonus_Value)) {
            // The total core value counts as a percentage of the full bonus: 0.2 at a core value
            // of 50 gives 0.1. Should the link name the same kind twice, the later key replaces
            // the earlier one.
            result = *value * (static_cast<float>(store.Attr()->GetTotalCoreValue(*this)) / 100.0f);
        }
    }
    return result;
}

std::string ClientPcInfo::GetAttrLinkMsg(std::string_view linkKey) const {
    const DataManager& store = Store();
    const Shared<Table_CoreLinkBonus> bonus = store.GetTableCoreLinkBonus(linkKey);
    if (!bonus) return {};
    const auto kind = static_cast<CORE_LINK_BONUS>(bonus->CoreLink_Bonus);
    const auto [row, column] = CellOf(kind);
    // The key serves only to find the kind. The amount comes from the character's own link, so a
    // key of a kind that this link lacks ends in 0 and an empty text.
    const AttrDecimal value = AttrDecimal::FromFloat(GetLinkBonusValue(kind));
    const AttrDecimal cell = AttrDecimal::FromFloat(attrValueOnlyABS[Row(row)][Column(column)]);
    const bool speed = column == ACTOR_ATTR_TYPE::TURNSPEED;
    // Three scales: speed is used as it is, a rate of 0.05 becomes 5, and for attack, defence and
    // HP a cell of 2000 with a ratio of 0.1 becomes 200.
    const AttrDecimal amount = speed ? value : row == VALUE_TYPE::RATE ? value.Times100() : cell * value;
    if (amount.Sign() <= 0) return {};
    const std::string argument = speed || row == VALUE_TYPE::RATE ? amount.ToText(3) : CommaNumber(amount.Truncate());
    return FormatStoreText(store.Host().Text("992"), argument);
}

// Shows the attribute as it would be with the given full-link key. It starts from the grid without
// any full-link bonus, adds that key's bonus, and measures the difference against the base grid.
std::string ClientPcInfo::GetAttrFullLinkPreView(ACTOR_ATTR_TYPE type, std::string_view fullLinkKey) const {
    const DataManager& store = Store();
    const VALUE_TYPE row = RowOf(type);
    const size_t r = Row(row);
    const size_t c = Column(type);
    const AttrDecimal bonus =
        AttrDecimal::FromFloat(store.Attr() ? store.Attr()->GetFullLinkBonusValue(fullLinkKey, BonusOf(type)) : 0);
    const AttrDecimal base = AttrDecimal::FromFloat(attrValueBase[r][c]);
    const AttrDecimal withoutLink = AttrDecimal::FromFloat(attrValueNoFullLinkBouns[r][c]);
    if (type == ACTOR_ATTR_TYPE::TURNSPEED) {
        const AttrDecimal value = withoutLink + bonus;
        const AttrDecimal difference = (value - base).FloorHundredths();
        return WithDifference(TwoDecimals(value), difference, TwoDecimals(difference));
    }
    if (row == VALUE_TYPE::RATE) {
        // Bonus and value are added as ratios before the scaling. With 0.10 without the link, a
        // bonus of 0.05 and a base of 0.08 the text is "15(+7)%", the sign standing for both
        // numbers.
        const AttrDecimal value = (withoutLink + bonus).Times100();
        const AttrDecimal difference = value - base.Times100();
        return WithDifference(TwoDecimals(value), difference, TwoDecimals(difference)) + "%";
    }
    const AttrDecimal onlyAbs = AttrDecimal::FromFloat(attrValueOnlyABS[0][c]);
    // The ratio applies to the absolute-only cell, not to the value it is added to: 1000 without
    // the link, a cell of 800 and a bonus of 0.1 give 1080.
    const AttrDecimal value = withoutLink + onlyAbs * bonus;
    const AttrDecimal difference = value - base;
    return WithDifference(CommaNumber(value.Truncate()), difference, CommaNumber(difference.Truncate()));
}

// Sums an attack part and a defence part from the stored grid, then scales the sum by the skill
// levels.
float ClientPcInfo::GetPower() const {
    const float attack = attrValue[0][Column(ACTOR_ATTR_TYPE::ATK)];
    const float defence = attrValue[0][Column(ACTOR_ATTR_TYPE::DEF)];
    const float hp = attrValue[0][Column(ACTOR_ATTR_TYPE::HP)];
    const float speed = attrValue[0][Column(ACTOR_ATTR_TYPE::TURNSPEED)];
    const float critical = attrValue[1][Column(ACTOR_ATTR_TYPE::CRI)];
    const float accuracy = attrValue[1][Column(ACTOR_ATTR_TYPE::APPLY)];
    const float evasion = attrValue[1][Column(ACTOR_ATTR_TYPE::EVADE)];
    // The rates work as bonuses on 1, so a character with none still has power. Speed 4 and attack
    // 1600 with no critical or accuracy give 1 * 1000 = 1000.
    const float offence = (speed * 0.25f) * ((attack * 0.625f) * (critical + 1.0f) * (accuracy * 0.1f + 1.0f));
    // Defence 400 and HP 2000 without evasion give 300 + 300 = 600.
    const float guard = (defence * 0.75f + hp * 0.15f) * (evasion + 1.0f);
    int32_t skillLevels = 0;
    // The two lists are read side by side, so entry i of both must belong to the same skill; the
    // shorter one ends the loop.
    for (size_t i = 0; i < HaveSkillList.size() && i < listSkillTable.size(); ++i) {
        const int32_t slot = listSkillTable[i]->SkillSlotType;
        // The range test needs the enum to number slots 1 to 5 in one unbroken run.
        if (slot >= ToNumber(SKILL_SLOT_TYPE::SLOT_1) && slot <= ToNumber(SKILL_SLOT_TYPE::SLOT_5)) {
            skillLevels += HaveSkillList[i]->SkillLevel;
        }
    }
    return ((offence + guard) * static_cast<float>(skillLevels / 100 + 1)) * 2.0f;
}

// The answer -1 means that no maximum is known, either because the info has not been set or
// because the attribute, such as turn speed, has none. A caller has to test for it before using
// the number.
int32_t ClientPcInfo::GetMaxStatAttr(ACTOR_ATTR_TYPE type) const {
    if (!PCMaxEnchantAttrInfo) return -1;
    const corvane::PCMaxEnchantAttrInfo& max = *PCMaxEnchantAttrInfo;
    switch (type) {
        case ACTOR_ATTR_TYPE::ATK: return max.MaxAtkValue;
        case ACTOR_ATTR_TYPE::DEF: return max.MaxDefValue;
        case ACTOR_ATTR_TYPE::HP: return max.MaxHPValue;
        case ACTOR_ATTR_TYPE::EVADE: return max.MaxEvadeValue;
        case ACTOR_ATTR_TYPE::CRI: return max.MaxCriValue;
        case ACTOR_ATTR_TYPE::APPLY: return max.MaxAccValue;
        default: return -1;
    }
}

// Follows GetMaxStatAttr with the same -1, so an attribute added to one switch belongs in the
// other.
double ClientPcInfo::GetMaxStatExpAttr(ACTOR_ATTR_TYPE type) const {
    if (!PCMaxEnchantAttrInfo) return -1;
    const corvane::PCMaxEnchantAttrInfo& max = *PCMaxEnchantAttrInfo;
    switch (type) {
        case ACTOR_ATTR_TYPE::ATK: return max.MaxAtkExp;
        case ACTOR_ATTR_TYPE::DEF: return max.MaxDefExp;
        case ACTOR_ATTR_TYPE::HP: return max.MaxHPExp;
        case ACTOR_ATTR_TYPE::EVADE: return max.MaxEvadeExp;
        case ACTOR_ATTR_TYPE::CRI: return max.MaxCriExp;
        case ACTOR_ATTR_TYPE::APPLY: return max.MaxAccExp;
        default: return -1;
    }
}

// The experience gained between this record and a later one of the same character. From level 3
// with 40 to level 5 with 10, where the levels need 100 and 150, it is (100 - 40) + 150 + 10 =
// 220.
uint32_t ClientPcInfo::GetChangeExp(const PCInfo& dest) const {
    // The numbers are unsigned, so at equal levels the later record must not hold less than this
    // one.
    if (Level == dest.Level) return dest.CurrentExp - CurrentExp;
    const int startGrade = _pcTable ? _pcTable->StartGrade : 0;
    uint32_t gained = 0;
    for (int level = Level; level < dest.Level; ++level) {
        // Only the starting level is partly filled already; the levels after it count in full.
        const uint32_t held = level == Level ? CurrentExp : 0;
        gained += static_cast<uint32_t>(Store().GetMaxExp(level, startGrade)) - held;
    }
    return gained + dest.CurrentExp;
}

// The same sum as GetChangeExp for a single skill, paired by its key. From level 2 with 30 to
// level 3 with 5, where the step needs 100, it gives 70 + 5 = 75.
uint32_t ClientPcInfo::GetChangeSkillExp(const UpdatePCSkillInfo& dest) const {
    Shared<SkillInfo> before;
    Shared<SkillInfo> after;
    for (const Shared<SkillInfo>& mine : HaveSkillList) {
        for (const Shared<SkillInfo>& theirs : dest.HaveSkillList) {
            if (!mine || !theirs || mine->SkillKeyString != theirs->SkillKeyString) continue;
            // The search does not stop at a match, so with several skills in common the last pair
            // counts; the result fits an update that carries one skill.
            before = mine;
            after = theirs;
        }
    }
    // Both records are set together, so this one check covers them; with no skill in common
    // nothing was gained.
    if (!before) return 0;
    if (before->SkillLevel == after->SkillLevel) return after->SkillExp - before->SkillExp;
    uint32_t gained = 0;
    for (int level = before->SkillLevel; level < after->SkillLevel; ++level) {
        const uint32_t held = level == before->SkillLevel ? before->SkillExp : 0;
        // The lookup takes the present level as text and the next one as a number, and yields what
        // the step between them needs.
        gained += static_cast<uint32_t>(Store().GetSkillExpRequire(std::to_string(level), level + 1)) - held;
    }
    return gained + after->SkillExp;
}

}  // namespace corvane
