// What refilling a roster's attribute grids costs: every owned character has six, refilled at each login.
#include <benchmark/benchmark.h>

#include "client/character/model/actor_attr.h"
#include "model/rules/rule_tables.h"

namespace corvane {
namespace {

// A thousand characters, each with four pieces of equipment, five cores and two stat enchantments.
void BM_RefillRosterGrids(benchmark::State& state) {
    testing_rules::RuleTables fixture;
    const AttrHandler handler(fixture.tables);
    const std::vector<EquippedItemMok> items(4, EquippedItemMok(fixture.rifle, 3));
    Records<PCEquipSlotInfo> cores;
    for (uint8_t position : {0, 2, 4, 6, 8}) cores.push_back(testing_rules::CoreSlot(position, testing_rules::kWarden));
    // The list below holds this one object twice, so its 30 stands for both enchantments.
    auto enchant = MakeShared<PCEnchantAttrInfo>();
    enchant->AttrValue = 30;
    const Records<PCEnchantAttrInfo> enchants{enchant, enchant};
    // Made once and refilled for every character, so the loop measures refilling and not the
    // building of new grids.
    std::vector<AttrGrid> grids(6);
    for (auto _ : state) {
        for (int character = 0; character < 1000; ++character) {
            // One pass makes 6000 refills. A reported 12 ms would mean 12 microseconds a
            // character, or 2 a grid on average.
            handler.UpdateAttrPC(grids[0], *fixture.ranger, *fixture.ability, 4, 50, "LB_Atk", items, cores, enchants,
                                 nullptr);
            // Differs from the first grid only in the empty string in place of "LB_Atk".
            handler.UpdateAttrPC(grids[1], *fixture.ranger, *fixture.ability, 4, 50, "", items, cores, enchants,
                                 nullptr);
            handler.UpdateAttrBase(grids[2], *fixture.ranger, *fixture.ability, 4, 50, nullptr);
            handler.UpdateAttrBase(grids[3], *fixture.ranger, *fixture.ability, 4, 50, nullptr);
            handler.UpdateAttrPCOnlyABS(grids[4], *fixture.ranger, *fixture.ability, 4, 50, "LB_Atk", items, cores,
                                        enchants, nullptr);
            // The first grid's arguments again, with 5 in place of 4.
            handler.UpdateAttrPC(grids[5], *fixture.ranger, *fixture.ability, 5, 50, "LB_Atk", items, cores, enchants,
                                 nullptr);
        }
        // Makes the grids count as used, so the compiler cannot drop the refills as work without
        // effect.
        benchmark::DoNotOptimize(grids);
    }
}
BENCHMARK(BM_RefillRosterGrids)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
