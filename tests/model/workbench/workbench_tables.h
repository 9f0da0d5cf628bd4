// A small set of tables for the workbench's reckonings: enchant requirements and costs by grade and level, unit
// enchant steps and caps, max-enchant offers, shares and level needs, and disassembly yields.
#pragma once

#include <string>

#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"

namespace corvane::testing_workbench {

struct WorkbenchTables {
    Shared<CorvaneTable> store = MakeShared<CorvaneTable>();
    GameTables tables;
    CvTableManager& rows = store->_TableManager;
    Shared<Table_ItemEquip> chip = MakeShared<Table_ItemEquip>();

    WorkbenchTables() {
        tables.InstallStore(store);
        // Grade 3: levels 4, 5 and 6 need 100, 150 and 200; every level 10 points a step before that.
        auto grade3 = MakeShared<Table_Enchant>();
        grade3->Key = "3";
        grade3->RequireUpgrade01 = 10;
        grade3->RequireUpgrade02 = 10;
        grade3->RequireUpgrade03 = 10;
        grade3->RequireUpgrade04 = 100;
        grade3->RequireUpgrade05 = 150;
        grade3->RequireUpgrade06 = 200;
        grade3->RequireUpgrade07 = 250;
        grade3->RequireUpgrade08 = 300;
        grade3->RequireUpgrade09 = 350;
        grade3->RequireUpgrade10 = 400;
        grade3->OfferUpgradeValue = 25;
        rows._Table_Enchant.Add(grade3);
        chip->Key = "Equip_Chip";
        chip->ItemGrade = 3;
        chip->EnchantUpgRate = 1.0;
        rows._Table_ItemEquip.Add(chip);
        for (int level = 0; level <= 8; ++level) {  // no cost row for level 9
            auto cost = MakeShared<Table_EnchantCost>();
            cost->Key = std::to_string(level);
            cost->EquipUpMetalRatio = 3;
            cost->EquipUpNutrientRatio = 2;
            cost->EquipUpPowerRatio = 1;
            rows._Table_EnchantCost.Add(cost);
        }
        Global(GLOBAL_VALUE_TYPE::ENCHANT_GIVE_POINT, 10);
        Global(GLOBAL_VALUE_TYPE::MAX_ENCHANT_DEFAULT_VALUE, 10);
        // Caps 11, 12 and 13 need 50, 60 and 70; there is no row above 13.
        for (const auto& [level, need] : {std::pair{11, 50}, {12, 60}, {13, 70}}) {
            auto row = MakeShared<Table_PCEnchant_ReqReinforValue>();
            row->Key = std::to_string(level);
            row->NeedPoint = need;
            rows._Table_PCEnchant_ReqReinforValue.Add(row);
        }
        auto offer = MakeShared<Table_PCEnchant_ReinforValue>();
        offer->Key = "2";
        offer->GiveReinforceValue = 40;
        rows._Table_PCEnchant_ReinforValue.Add(offer);
        auto shares = MakeShared<Table_PCEnchant_Proportion>();
        shares->Key = "Shares_00";
        shares->ATKPercentage = 0.5;
        shares->DEFPercentage = 0.25;
        shares->HPPercentage = 0.25;
        rows._Table_PCEnchant_Proportion.Add(shares);
    }

    void Global(GLOBAL_VALUE_TYPE type, double value) {
        auto row = MakeShared<Table_GlobalValue>();
        row->Key = "GV_" + std::to_string(static_cast<int>(type));
        row->Type = static_cast<int32_t>(type);
        row->Value = value;
        rows._Table_GlobalValue.Add(row);
    }
};

}  // namespace corvane::testing_workbench
