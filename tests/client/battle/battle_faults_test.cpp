// The battle server fails at one of its packets in a battle on auto: it falls silent as if paused, sends a packet that
// cannot be read, or the line is cut. Each time the player gets the box of the lost link, the client reaches the server
// again, the battle goes on to its clear, and the account is rewarded once.
#include "served_client.h"

namespace corvane {
namespace {

struct BattleCase {
    std::string_view name;
    S2C cue;
    Fault fault;
};

void PrintTo(const BattleCase& fault, std::ostream* out) {
    *out << fault.name;
}

// The box of the lost link counts down and reaches the server again by itself.
constexpr std::string_view kLinkLost = R"(see "The link to the battle server was lost" 150)";
constexpr std::string_view kBackIn = R"(
gone "The link to the battle server was lost" 30
wait Panel_MissionComplete(Clone) 300
run 3
tap "Return"
wait Scene_World 30
gone Panel_Wait(Clone) 20
)";

class BattleFaults : public ServedClient, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleFaults, ThePlayerGetsTheBoxTheBattleGoesOnAndTheClearCountsOnce) {
    ASSERT_TRUE(Play(kIntoAutoBattle)) << Failure();
    const Stored before = Account();
    _battleGate.Arm(GetParam().cue, GetParam().fault);
    ASSERT_TRUE(Play(kLinkLost)) << Failure() << "\n" << _driver->Tree();
    EXPECT_GT(_battleGate.Failed(), 0);
    _battleGate.Mend();
    ASSERT_TRUE(Play(kBackIn)) << Failure() << "\n" << _driver->Tree();
    const Stored after = Account();
    EXPECT_EQ(after.clears, before.clears + 1);
    EXPECT_EQ(after.characters, before.characters);
}

const BattleCase kBattleCases[] = {
    {"NewTurnPaused", S2C::S2C_START_NEW_TURN, Fault::Paused},
    {"NewTurnRubbish", S2C::S2C_START_NEW_TURN, Fault::Rubbish},
    {"AttackGone", S2C::S2C_ATTACK_TARGET, Fault::Gone},
    {"HpRubbish", S2C::S2C_HP, Fault::Rubbish},
    {"RoundChangePaused", S2C::S2C_CHANGE_ROUND, Fault::Paused},
    {"StageClearGone", S2C::S2C_STAGE_CLEAR, Fault::Gone},
    {"StageClearPaused", S2C::S2C_STAGE_CLEAR, Fault::Paused},
};

std::string BattleCaseName(const ::testing::TestParamInfo<BattleCase>& info) {
    return std::string(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Faults, BattleFaults, ::testing::ValuesIn(kBattleCases), BattleCaseName);

}  // namespace
}  // namespace corvane
