/*
 * Checks how a character's or monster's attribute grid is filled from ability rows, level growth,
 * promotion, equipment, cores, link choices and enchantments. A grid holds an absolute row and a
 * rate row, and much of the work is to show which of the two a bonus lands in. Most tests call
 * AttrHandler on the records of one shared fixture, while some call the static steps of ActorAttr
 * directly. Expected values are compared exactly, so many are written as the same float sums that
 * the code has to arrive at.
 */
#include "client/character/model/actor_attr.h"

#include <gtest/gtest.h>

#include "model/rules/rule_tables.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

using testing_rules::CoreSlot;
using testing_rules::RuleTables;

float At(const AttrGrid& grid, VALUE_TYPE row, ACTOR_ATTR_TYPE column) {
    return Cell(grid, row, column);
}

// The handler is built from the fixture's tables, so fixture has to be declared before it. Tests
// may still change the fixture's records afterwards, and the handler sees the change at its next
// update.
class ActorAttrTest : public ::testing::Test {
protected:
    RuleTables fixture;
    AttrHandler handler{fixture.tables};
    AttrGrid grid{};
    Shared<Table_PCPromotionBonus> promotion = MakeShared<Table_PCPromotionBonus>();

    ActorAttrTest() {
        promotion->AttackDmg_Bonus = 20;
        promotion->DefaultHP_Bonus = 100;
        // This bonus is held as text and has to be parsed, unlike the numbers around it.
        promotion->CriRate_Bonus = "0.05";
        promotion->TurnSpeed_Bonus = 1;
    }
};

TEST_F(ActorAttrTest, LevelOneIsTheAbilityRowAndEachLevelAddsOneGrowthStep) {
    handler.UpdateAttrBase(grid, *fixture.ranger, *fixture.ability, 3, 1, nullptr);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 100.0f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF), 40.0f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP), 1000.0f);
    // Attributes that are rates go to the rate row, and their cell in the absolute row stays 0, as
    // the last check here shows for APPLY.
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY), 0.9f);
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::LIGHTNING_RESIST), 0.04f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::APPLY), 0.0f);

    // Level 11: ten steps of 5.5, 2 and 25; turn speed does not grow.
    handler.UpdateAttrBase(grid, *fixture.ranger, *fixture.ability, 3, 11, nullptr);
    // 100 + 55 = 155, 40 + 20 = 60 and 1000 + 250 = 1250. The grid still held the level 1 values,
    // so an update starts afresh instead of adding to what it finds.
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 155.0f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF), 60.0f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP), 1250.0f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED), 12.0f);
}

TEST_F(ActorAttrTest, PromotionCountsOnlyAboveTheStartGrade) {
    // Grade 3 is the ranger's start grade, so the promotion record is passed but adds nothing. At
    // grade 4 the same record gives 100 + 20 attack and 1000 + 100 health.
    handler.UpdateAttrBase(grid, *fixture.ranger, *fixture.ability, 3, 1, promotion);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 100.0f);

    handler.UpdateAttrBase(grid, *fixture.ranger, *fixture.ability, 4, 1, promotion);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 120.0f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::HP), 1100.0f);
    // Written as a sum because 0.1f + 0.05f need not be the same float as 0.15f.
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI), 0.1f + 0.05f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED), 13.0f);
}

// Level 11 at grade 4, the rifle at +3, one grade-5 core of the same role and class, the attack bonus as the full-link
// choice and two stat enchantments:
//   attack  155 + 20 (promotion) + 120 (rifle) + 30 (enchant) = 325, fraction 0.75 × 0.25 + 0.25 = 0.4375,
//           shown 325 × 1.4375 = 467.1875
//   speed   12 + 1 (promotion) + 0.75 × 2 (link, absolute) = 14.5
//   crit    0.1 + 0.05 (promotion) + 0.05 (rifle), a rate: row 0 stays 0
TEST_F(ActorAttrTest, EverythingAddsUpInOrderAndAbsoluteValuesAreScaledLast) {
    const std::vector<EquippedItemMok> items{{fixture.rifle, 3}};
    const Records<PCEquipSlotInfo> slots{CoreSlot(0, testing_rules::kWarden)};
    auto attack = MakeShared<PCEnchantAttrInfo>();
    attack->AttrType = ToNumber(ACTOR_ATTR_TYPE::ATK);
    attack->AttrValue = 30;
    auto evasion = MakeShared<PCEnchantAttrInfo>();
    evasion->AttrType = ToNumber(ACTOR_ATTR_TYPE::EVADE);
    // Evasion is a rate, so this is added to the base 0.05 in the rate row, while the attack
    // enchantment above is added as a plain number.
    evasion->AttrValue = 0.02;
    const Records<PCEnchantAttrInfo> enchants{attack, evasion};

    handler.UpdateAttrPC(grid, *fixture.ranger, *fixture.ability, 4, 11, "LB_Atk", items, slots, enchants, promotion);
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::ATK), 0.4375f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 467.1875f);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED), 14.5f);
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI), 0.1f + 0.05f + 0.05f);
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE), 0.05f + 0.02f);
    // None of the rate attributes may leave anything in the absolute row, whichever source it came
    // from.
    for (const auto rate :
         {ACTOR_ATTR_TYPE::EVADE, ACTOR_ATTR_TYPE::CRI, ACTOR_ATTR_TYPE::APPLY, ACTOR_ATTR_TYPE::FIRE_RESIST,
          ACTOR_ATTR_TYPE::ICE_RESIST, ACTOR_ATTR_TYPE::LIGHTNING_RESIST}) {
        EXPECT_EQ(At(grid, VALUE_TYPE::ABS, rate), 0.0f) << EnumName(rate);
    }

    // This variant leaves out the final scaling, so attack stays at the sum of 325. The rate row
    // is still filled, which the core tests below rely on.
    handler.UpdateAttrPCOnlyABS(grid, *fixture.ranger, *fixture.ability, 4, 11, "LB_Atk", items, slots, enchants,
                                promotion);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 325.0f);

    // Without the full-link choice: 325 × (1 + 0.1875).
    handler.UpdateAttrPC(grid, *fixture.ranger, *fixture.ability, 4, 11, "", items, slots, enchants, promotion);
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 385.9375f);
}

TEST_F(ActorAttrTest, EachCoreAppliesEveryLinkBonusAtItsOwnShare) {
    struct Case {
        const char* core;
        // The part of each link bonus that the core passes on, from 0 to 1.
        float share;
    };
    // Grade 5 gives a base of 3 × 0.05 + 0.1 = 0.25; twice more for a shared role and class.
    const Case cases[] = {{testing_rules::kRanger, 1.0f},
                          {testing_rules::kRelay, 1.0f},
                          {testing_rules::kWarden, 0.75f},
                          {testing_rules::kBulwark, 0.25f}};
    for (const Case& c : cases) {
        const Records<PCEquipSlotInfo> slots{CoreSlot(0, c.core)};
        handler.UpdateAttrPCOnlyABS(grid, *fixture.ranger, *fixture.ability, 3, 1, "", {}, slots, {}, nullptr);
        // In full, the link gives 0.25 attack rate and 2 turn speed. At a share of 0.75 that makes
        // 0.1875 and 12 + 1.5 = 13.5.
        EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::ATK), c.share * 0.25f) << c.core;
        EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED), 12.0f + c.share * 2.0f) << c.core;
    }

    // Five cores at 0.75 each: five times 0.1875.
    Records<PCEquipSlotInfo> five;
    for (uint8_t position : {0, 2, 4, 6, 8}) five.push_back(CoreSlot(position, testing_rules::kWarden));
    handler.UpdateAttrPCOnlyABS(grid, *fixture.ranger, *fixture.ability, 3, 1, "", {}, five, {}, nullptr);
    // The cores add up, with no limit reached at five: 5 × 0.1875 = 0.9375.
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::ATK), 0.9375f);
}

TEST_F(ActorAttrTest, CoreSharesFollowTheStartGradeInSinglePrecision) {
    const Shared<Table_PC> gradeTwo =
        testing_rules::Character("CharAxRookie", 2, ROLE_TYPE::TANKER, ACTOR_CLASS::MOBILITY);
    const Shared<Table_PC> gradeThree =
        testing_rules::Character("CharAxScout", 3, ROLE_TYPE::NUKER, ACTOR_CLASS::MOBILITY);
    // Grade 2 is where the steps of 0.05 begin, so only the base of 0.1 is left. Grade 3 adds one
    // step, and the sum is doubled for what the two characters share.
    EXPECT_EQ(ActorAttr::CoreShare(*fixture.ranger, *gradeTwo), 0.1f);
    // The expected value repeats the float operations in order, since a literal 0.3f might differ
    // in its last bit.
    EXPECT_EQ(ActorAttr::CoreShare(*fixture.ranger, *gradeThree), (1.0f * 0.05f + 0.1f) * 2.0f);
}

TEST_F(ActorAttrTest, BonusesThatAreNoStatAndUnknownKeysChangeNothing) {
    // The grid without any bonus, to compare with. Each key below must give exactly this, whether
    // it names a bonus that is no stat or is not in the tables at all.
    AttrGrid plain{};
    handler.UpdateAttrPC(plain, *fixture.ranger, *fixture.ability, 3, 1, "", {}, {}, {}, nullptr);
    for (const char* key : {"LB_Exp", "LB_Cost", "LB_Range", "NoSuchBonus"}) {
        handler.UpdateAttrPC(grid, *fixture.ranger, *fixture.ability, 3, 1, key, {}, {}, {}, nullptr);
        EXPECT_EQ(grid, plain) << key;
    }
    // An ordinary piece of equipment in the slot list is no core.
    handler.UpdateAttrPC(grid, *fixture.ranger, *fixture.ability, 3, 1, "", {},
                         {testing_rules::EquipmentSlot(1, "Equip_Rifle")}, {}, nullptr);
    EXPECT_EQ(grid, plain);
}

TEST_F(ActorAttrTest, EquipmentAddsItsLevelsValuesOnlyWhenTheListsAgree) {
    AttrGrid plain{};
    // Called straight on an empty grid, so the cells hold the item's own values and nothing of the
    // character.
    ActorAttr::UpdateEquippedItemAttrPC(grid, {fixture.rifle, 0});
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 100.0f);
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI), 0.03f);

    for (const uint8_t level : {4, 5, 11}) {  // three values for two attributes; none at all; past the top
        AttrGrid untouched{};
        ActorAttr::UpdateEquippedItemAttrPC(untouched, {fixture.rifle, level});
        // A level whose list does not fit is refused as a whole: even the values that do have an
        // attribute are not added.
        EXPECT_EQ(untouched, plain) << int{level};
    }
    EXPECT_EQ(ActorAttr::GetEquippedItemAttrValueCount(*fixture.rifle, 11), 0);
    // Index 1 is the second attribute, the critical rate. The comparison is with a double, so a
    // value rounded to float on the way would fail.
    EXPECT_EQ(ActorAttr::GetEquippedItemAttrValue(*fixture.rifle, 3, 1), 0.05);
}

TEST_F(ActorAttrTest, AttributesOutsideTheGridAreSkippedAndLogged) {
    // Three bad inputs are set up: an enchantment with an attribute number past the grid, an
    // equipment attribute of -1, and a critical rate that is no number.
    auto stray = MakeShared<PCEnchantAttrInfo>();
    stray->AttrType = 16;
    stray->AttrValue = 50;
    fixture.rifle->Lv1_DefaultAttrValue = {5, 9};
    fixture.rifle->DefaultAttrType = {ToNumber(ACTOR_ATTR_TYPE::DEF), -1};
    fixture.ability->CriRate = "lots";
    LogCapture log;
    handler.UpdateAttrPC(grid, *fixture.ranger, *fixture.ability, 3, 1, "", {{fixture.rifle, 1}}, {}, {stray}, nullptr);
    // The good half of the rifle's list still counts, 40 + 5 = 45, while the 9 that belongs to
    // attribute -1 is dropped.
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF), 45.0f);
    // Text that cannot be read as a number counts as 0 and does not stop the update.
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI), 0.0f);
    // One entry for each of the three bad inputs.
    EXPECT_EQ(log.Take().size(), 3u);
}

TEST_F(ActorAttrTest, MonstersGrowByLevelAloneAndAreScaled) {
    Table_MonsterAbility monster;
    // Copies only the part that monsters share with characters; the monster's own fields keep
    // their defaults.
    static_cast<ActorAbility&>(monster) = *fixture.ability;
    handler.UpdateAttrMonster(grid, monster, 5, 3);
    // The last argument is the level: level 3 is two steps of 5.5 above the 100 of level 1. The 5
    // before it does not change the attack.
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 111.0f);
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE), 0.05f);
}

// The buff of the rifle at +3: the attack ratio goes to the absolute attack (attack is no rate attribute), the
// critical value to the critical rate, and the shield is no stat.
TEST_F(ActorAttrTest, AnEquipmentBuffAddsEachStatEffectToItsAttribute) {
    fixture.AddRifleBuff();
    ActorAttr::InitAttrAll(grid);
    handler.UpdateEquippedItemBuffAttrPC(grid, {fixture.rifle, 3});
    EXPECT_EQ(At(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 0.5f);
    EXPECT_EQ(At(grid, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI), 0.25f);
    // The sum over the whole grid shows that nothing else was written: 0.5 + 0.25 is all there is,
    // so the shield left no trace in any cell.
    float sum = 0;
    for (const auto& row : grid) {
        for (const float cell : row) sum += cell;
    }
    EXPECT_EQ(sum, 0.75f);

    AttrGrid none{};
    handler.UpdateEquippedItemBuffAttrPC(none, {fixture.rifle, 2});  // no buff at +2
    EXPECT_EQ(none, AttrGrid{});
}

TEST(AttrHandlerTest, TheSharedInstanceReadsTheBoundTables) {
    RuleTables fixture;
    fixture.AddRifleBuff();
    // The shared instance takes its tables from Bind, so this comes before the first use of
    // Instance here.
    AttrHandler::Bind(fixture.tables);
    EXPECT_TRUE(AttrHandler::Instance().GetBuffEffectTable("Buff_Rifle"));
    EXPECT_EQ(&AttrHandler::Instance(), &AttrHandler::Instance());
}

}  // namespace
}  // namespace corvane
