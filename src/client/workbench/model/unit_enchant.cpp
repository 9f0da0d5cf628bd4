/*
 * Turns tuning values, stored enchant levels and newly added points into budgets, gains and caps.
 * AllowsPlus brings the parts together: TakesPoints rules out the stat, CapOf bounds its next
 * level, and Remaining confirms that a point is left. The functions keep no state of their own,
 * but CapFields hands out pointers into the caller's record, so writing through them changes the
 * unit.
 */
#include "client/workbench/model/unit_enchant.h"

#include <algorithm>

#include "client/rules/model/decimal_number.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/records.h"
#include "platform/base/numbers.h"

namespace corvane::UnitEnchant {
namespace {

// Tables without the tuning value give nothing: no points to spend and no cap.
int TuningValue(const GameTables& tables, GLOBAL_VALUE_TYPE type) {
    const Shared<Table_GlobalValue> row = tables.TableManager()._Table_GlobalValue.AtMostOne(
        [&](const Table_GlobalValue& value) { return value.Type == static_cast<int32_t>(type); });
    return row ? TruncateToInt(row->Value) : 0;
}

}  // namespace

bool TakesPoints(int stat) {
    return stat >= 0 && stat < kEnchantStats && stat != 4;
}

double Gain(double statUpValue, int64_t points) {
    return (DecimalNumber::FromDouble(statUpValue) * DecimalNumber::FromInteger(points)).ToDouble();
}

uint16_t BudgetForLevel(const GameTables& tables, int level) {
    const int perLevel = TuningValue(tables, GLOBAL_VALUE_TYPE::ENCHANT_GIVE_POINT);
    // A negative level counts as 0, and the clamp keeps the result within uint16_t: 3 points per
    // level at level 30 give 90.
    return static_cast<uint16_t>(std::clamp(perLevel * std::max(level, 0), 0, 65535));
}

int32_t DefaultCap(const GameTables& tables) {
    return TuningValue(tables, GLOBAL_VALUE_TYPE::MAX_ENCHANT_DEFAULT_VALUE);
}

StatCapFields CapFields(PCMaxEnchantAttrInfo& caps, int stat) {
    switch (stat) {
        case 0: return {&caps.MaxAtkValue, &caps.MaxAtkExp};
        case 1: return {&caps.MaxDefValue, &caps.MaxDefExp};
        case 2: return {&caps.MaxHPValue, &caps.MaxHPExp};
        case 3: return {&caps.MaxEvadeValue, &caps.MaxEvadeExp};
        case 5: return {&caps.MaxCriValue, &caps.MaxCriExp};
        case 6: return {&caps.MaxAccValue, &caps.MaxAccExp};
        default: return {};
    }
}

int32_t CapOf(const PCMaxEnchantAttrInfo& caps, int stat) {
    // The cast only lets a const record share CapFields' switch; the pointer is read here and
    // never written through.
    const StatCapFields fields = CapFields(const_cast<PCMaxEnchantAttrInfo&>(caps), stat);
    return fields.level ? *fields.level : -1;
}

int64_t StoredLevel(const PCInfo& pc, int stat) {
    for (const Shared<PCEnchantAttrInfo>& enchant : pc.PCEnchantAttrInfoList) {
        // The first record of the stat wins; a later one of the same type is not added to it.
        if (enchant && enchant->AttrType == stat) return enchant->EnchantAfterCount;
    }
    return 0;
}

int64_t Remaining(const PCInfo& pc, const StatPoints& added) {
    int64_t left = pc.MaxEnchantCount;
    for (int stat = 0; stat < kEnchantStats; ++stat) {
        // An amount in the slot of a stat that takes no points is left out. With a budget of 10, 3
        // stored and 2 added on one stat, 5 remain.
        if (TakesPoints(stat)) left -= StoredLevel(pc, stat) + added[stat];
    }
    return std::max<int64_t>(left, 0);
}

bool AllowsPlus(const PCInfo& pc, const StatPoints& added, int stat) {
    if (!TakesPoints(stat) || !pc.PCMaxEnchantAttrInfo) return false;
    const int64_t level = StoredLevel(pc, stat) + added[stat] + 1;
    // The step is tested as if already taken: with a cap of 10, 9 stored and 1 added, it asks for
    // 11 and is refused. A cap of -1 refuses too.
    return level <= CapOf(*pc.PCMaxEnchantAttrInfo, stat) && Remaining(pc, added) > 0;
}

StatPoints FromRequest(const PCEnchantInfo& info) {
    // The fixed 0 fills slot 4, so that critical and accuracy land on 5 and 6.
    return {info.AtkValue, info.DefValue, info.HPValue, info.EvadeValue, 0, info.CriValue, info.AccValue};
}

std::array<int64_t, 3> Digits(int64_t remaining) {
    // 1234 gives 12, 3 and 4.
    return {remaining / 100, (remaining % 100) / 10, remaining % 10};
}

}  // namespace corvane::UnitEnchant
