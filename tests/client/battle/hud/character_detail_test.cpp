/*
 * Checks the color that Panel_BattleCharacterDetail::GetAttrStatColor picks for an attribute by
 * comparing its current value with its base, where ATK is filled in the ABS cells and EVADE and
 * CRI in the RATE cells.
 */
#include "client/battle/hud/panel_battle_character_detail.h"
#include "engine_test.h"

namespace corvane {
namespace {

TEST(CharacterDetail, AnAttributeAboveItsBaseIsGreenBelowItRedAndEqualWhite) {
    AttrGrid value{}, base{};
    Cell(value, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK) = 1200;
    Cell(base, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK) = 1100;
    Cell(value, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE) = 0.1f;
    Cell(base, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE) = 0.125f;
    // Both cells get the same float literal, so the comparison is exact and the third color is
    // reached.
    Cell(value, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI) = 0.1f;
    Cell(base, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI) = 0.1f;
    EXPECT_EQ(Panel_BattleCharacterDetail::GetAttrStatColor(value, base, ACTOR_ATTR_TYPE::ATK), Common::COLOR_GREEN);
    EXPECT_EQ(Panel_BattleCharacterDetail::GetAttrStatColor(value, base, ACTOR_ATTR_TYPE::EVADE), Common::COLOR_RED);
    EXPECT_EQ(Panel_BattleCharacterDetail::GetAttrStatColor(value, base, ACTOR_ATTR_TYPE::CRI), Common::COLOR_NORMAL);
}

}  // namespace
}  // namespace corvane
