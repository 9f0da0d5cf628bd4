/*
 * Checks two functions that need no screen: the letters that tell monsters of one name apart and
 * the cost of a field repair.
 */
#include "client/battle/hud/panel_stage_battle_squad.h"
#include "client/battle/model/field_repair.h"
#include "engine_test.h"

namespace corvane {
namespace {

using testing::ElementsAre;

TEST(SquadScreen, MonstersOfOneKindAreToldApartByLettersAndASingleOneGetsNone) {
    EXPECT_THAT(StageBattleSquadScreen::NameTags({"Drone", "Crab", "Drone", "Drone"}), ElementsAre("A", "", "B", "C"));
}

TEST(SquadScreen, ARepairCostsEachResourceByTheHpMissingTheRateAndTheGradesRatio) {
    EXPECT_EQ(FieldRepairNeed(2, 100, 0.5, 0.8f), 80);
    // 0.7f is slightly less than 0.7, so 2 * 100 * 0.5 * 0.7f falls just short of 70 and the
    // fraction is cut off.
    EXPECT_EQ(FieldRepairNeed(2, 100, 0.5, 0.7f), 69) << "the ratio is read at single precision";
    EXPECT_EQ(FieldRepairNeed(3, 0, 0.5, 0.8f), 0);
}

}  // namespace
}  // namespace corvane
