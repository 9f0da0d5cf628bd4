#include "client/character/attr_calculator.h"

#include <gtest/gtest.h>

#include "model/rules/rule_tables.h"

namespace corvane {
namespace {

// The store's input reaches the calculator whole: the Ranger at level 11 with one grade-5 core of its own role and
// class, 155 × (1 + 0.75 × 0.25) = 184.0625; without the core list, 155.
TEST(ActorAttrCalculatorTest, TheStoresInputReachesTheCalculator) {
    testing_rules::RuleTables fixture;
    const AttrHandler handler(fixture.tables);
    const ActorAttrCalculator calculator(handler);
    const Records<PCEquipSlotInfo> cores{testing_rules::CoreSlot(0, testing_rules::kWarden)};
    AttrCalculator::Input input;
    input.pcTable = fixture.ranger;
    input.paTable = fixture.ability;
    input.grade = 3;
    input.level = 11;
    input.coreSlotList = &cores;

    AttrGrid grid{};
    calculator.UpdateAttrPC(grid, input);
    EXPECT_EQ(Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 184.0625f);
    calculator.UpdateAttrPCOnlyABS(grid, input);
    EXPECT_EQ(Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 155.0f);
    input.coreSlotList = nullptr;
    calculator.UpdateAttrPC(grid, input);
    EXPECT_EQ(Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 155.0f);
    calculator.UpdateAttrBase(grid, input);
    EXPECT_EQ(Cell(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY), 0.9f);
}

}  // namespace
}  // namespace corvane
