/*
 * Turns the time since an account's last charge into whole charges and adds them to its metal,
 * nutrient and power. The amounts and the cap come from the global value table, and finished
 * research raises each charge.
 */
#include "server/resource_charge.h"

#include "client/lab/model/lab_rules.h"
#include "client/rules/model/resource_charge.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"

namespace corvane {
namespace {

// Tables without the row charge nothing.
double GlobalValue(const GameTables& tables, GLOBAL_VALUE_TYPE type) {
    // The first row of the type counts; later ones are not looked at.
    for (const Shared<Table_GlobalValue>& row : tables.TableManager()._Table_GlobalValue) {
        if (row->Type == static_cast<int32_t>(type)) return row->Value;
    }
    return 0.0;
}

}  // namespace

void ChargeResources(Account& account, const GameTables& tables, uint64_t now, uint32_t interval) {
    if (account.ChargedAt == 0) account.ChargedAt = now;
    // This also covers a clock that stands before the last charge, where the unsigned subtraction
    // below would wrap to a huge number.
    if (interval == 0 || now < account.ChargedAt + interval) return;
    // With an interval of 180 and 500 seconds gone, this gives 2 charges. The charge time moves on
    // by 360, and the remaining 140 seconds count towards the next charge. It moves even when the
    // cap leaves no room for the resources.
    const uint64_t charges = (now - account.ChargedAt) / interval;
    account.ChargedAt += charges * interval;
    const double cap = ResourceCharge::Cap(GlobalValue(tables, GLOBAL_VALUE_TYPE::RESOURCE_CHARGE_MAX_DEFAULT),
                                           GlobalValue(tables, GLOBAL_VALUE_TYPE::RESOURCE_CHARGE_MAX_ACCLEVEL),
                                           account.User->AccountLevel);
    // The refinery research raises each charge, as the resource bar shows it.
    const float bonus = account.FinishedResearchShare(RESEARCH_RESULT::RESOURCE_CHANGE_UP).value_or(0.0f);
    const auto charge = [&](uint32_t& held, GLOBAL_VALUE_TYPE perCharge) {
        held = ResourceCharge::Charged(held, charges, LabRules::Boosted(GlobalValue(tables, perCharge), bonus), cap);
    };
    charge(account.Money.Metal, GLOBAL_VALUE_TYPE::METAL_CHARGE_VALUE);
    charge(account.Money.Nutrient, GLOBAL_VALUE_TYPE::NUTRIENT_CHARGE_VALUE);
    charge(account.Money.Power, GLOBAL_VALUE_TYPE::POWER_CHARGE_VALUE);
}

}  // namespace corvane
