// The behaviour-tree kit: how composites and decorators tick and reset their children, and the leaves that need no
// battle widget.
#include "client/battle/creatures/behaviour_tree.h"
#include "../battle_fixture.h"
#include "client/battle/creatures/behaviour_leaves.h"
#include "client/battle/flow/line_data.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/random.h"

namespace corvane {
namespace {

using testing::ElementsAre;

// A leaf that answers what it is told, and counts its ticks and resets.
class Scripted : public Leaf {
public:
    explicit Scripted(NodeStatus answer) : answer(answer) {}
    // Read afresh at every tick, so a test can change it between ticks and steer a tree that is
    // already half way through.
    NodeStatus answer;
    int behaved = 0;
    int resets = 0;

protected:
    // The state goes unused, which is what lets the tests tick whole trees with nullptr.
    NodeStatus OnBehave(BehaviourState*) override {
        ++behaved;
        return answer;
    }
    void OnReset(BehaviourState*) override { ++resets; }
};

// From here on the name Leaf means this function and hides the class, so Scripted has to be
// declared above it. The pointer keeps the type Scripted, leaving the answer and the counters
// within the tests' reach.
auto Leaf(NodeStatus answer) {
    return std::make_shared<Scripted>(answer);
}

TEST(BehaviourTree, ASequenceRunsItsChildrenInOrderAndStartsOverOnceItFinishes) {
    const auto first = Leaf(NodeStatus::SUCCESS);
    const auto second = Leaf(NodeStatus::SUCCESS);
    Sequence both("both", {first, second});
    EXPECT_EQ(both.Behave(nullptr), NodeStatus::SUCCESS);
    // Each leaf reset itself when it finished, and again when the sequence did.
    EXPECT_EQ(first->resets, 2);
    EXPECT_EQ(second->resets, 2);

    second->answer = NodeStatus::RUNNING;
    EXPECT_EQ(both.Behave(nullptr), NodeStatus::RUNNING);
    EXPECT_EQ(both.Behave(nullptr), NodeStatus::RUNNING);
    // The finished sequence starts over, so the first RUNNING tick runs both leaves; the next one
    // resumes at the second leaf. The first leaf's count goes 1, 2, 2 and the second's 1, 2, 3.
    EXPECT_EQ(first->behaved, 2);
    EXPECT_EQ(second->behaved, 3);
    second->answer = NodeStatus::FAILURE;
    EXPECT_EQ(both.Behave(nullptr), NodeStatus::FAILURE);
    // The failing tick resumed at the second leaf too, so the first was not ticked again.
    EXPECT_EQ(first->behaved, 2);
}

TEST(BehaviourTree, ASelectorTakesTheFirstChildThatDoesNotFailAndGoesOnFromARunningOne) {
    const auto a = Leaf(NodeStatus::FAILURE);
    const auto b = Leaf(NodeStatus::FAILURE);
    const auto c = Leaf(NodeStatus::RUNNING);
    Selector choice("choice", {a, b, c});
    EXPECT_EQ(choice.Behave(nullptr), NodeStatus::RUNNING);
    EXPECT_EQ(choice.Behave(nullptr), NodeStatus::RUNNING);
    // The first tick passes a and b, which fail, and stops at c; the second goes straight to c.
    // Ticking from the start again would have given a a count of 2.
    EXPECT_EQ(a->behaved, 1);
    EXPECT_EQ(c->behaved, 2);
    c->answer = NodeStatus::FAILURE;
    EXPECT_EQ(choice.Behave(nullptr), NodeStatus::FAILURE);
    // With no child to take, a selector fails.
    EXPECT_EQ(Selector("none", {}).Behave(nullptr), NodeStatus::FAILURE);
}

TEST(BehaviourTree, DecoratorsTurnTheirChildsAnswer) {
    struct Case {
        NodeStatus child;
        NodeStatus repeater, inverter, succeeder;
    };
    // Each row gives the child's answer, then what the repeater, the inverter and the succeeder
    // make of it. A running child shows the difference: the repeater answers SUCCESS, while the
    // other two pass RUNNING on.
    for (const Case& c : {Case{NodeStatus::FAILURE, NodeStatus::SUCCESS, NodeStatus::SUCCESS, NodeStatus::SUCCESS},
                          Case{NodeStatus::SUCCESS, NodeStatus::SUCCESS, NodeStatus::FAILURE, NodeStatus::SUCCESS},
                          Case{NodeStatus::RUNNING, NodeStatus::SUCCESS, NodeStatus::RUNNING, NodeStatus::RUNNING}}) {
        const auto leaf = Leaf(c.child);
        EXPECT_EQ(Repeater(leaf).Behave(nullptr), c.repeater);
        EXPECT_EQ(Inverter(leaf).Behave(nullptr), c.inverter);
        EXPECT_EQ(Succeeder(leaf).Behave(nullptr), c.succeeder);
    }
    // A repeater starts its finished child over after every tick.
    const auto failing = Leaf(NodeStatus::FAILURE);
    Repeater forever(failing);
    forever.Behave(nullptr);
    forever.Behave(nullptr);
    // Two ticks with two resets each: the leaf's own on finishing, then the repeater's.
    EXPECT_EQ(failing->resets, 4);
}

class TimedLeaves : public EngineTest {};

TEST_F(TimedLeaves, ADelayKeepsItsFirstLimitOnlyUntilItsFirstReset) {
    BTDelay delay(2);
    int ticks = 0;
    while (delay.Behave(nullptr) == NodeStatus::RUNNING) {
        Step();
        ++ticks;
    }
    EXPECT_NEAR(ticks * kFrame, 2, 2 * kFrame);
    // Finishing has reset the delay, so the limit is no longer bound to the 2 passed in; the
    // checks hold it only to the range 1 to 10.
    EXPECT_GE(delay.limitTime, 1);
    EXPECT_LE(delay.limitTime, 10);

    // Equal bounds leave 0.5 as the one possible stay, so the last check can be exact even after a
    // reset.
    BTStay stay(0.5f, 0.5f);
    EXPECT_EQ(stay.Behave(nullptr), NodeStatus::RUNNING);
    RunFor(0.6f);
    // The cap of 40 steps ends the loop even if the stay keeps running.
    for (int i = 0; i < 40 && stay.Behave(nullptr) == NodeStatus::RUNNING; ++i) Step();
    EXPECT_FLOAT_EQ(stay.m_fStayCurrentTime, 0.5f);
}

TEST(BehaviourLeaves, AChanceOfNoneSucceedsOnlyOnADrawOfNoneAndOneOfAHundredAlways) {
    // The fixed seed makes the draws repeat from run to run, so the loose bounds below, 1 to 39
    // successes in 1000, cannot pass one time and fail the next.
    Random::Global().Seed(3);
    int successes = 0;
    for (int i = 0; i < 1000; ++i) successes += BTRandomValue(0).Behave(nullptr) == NodeStatus::SUCCESS;
    EXPECT_GT(successes, 0);
    EXPECT_LT(successes, 40);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(BTRandomValue(100).Behave(nullptr), NodeStatus::SUCCESS);
}

class FixedPattern : public BattleFixture {};

// Positions 1 to 9 of a pattern name the enemy cells 0 to 8: the last position is not lost.
TEST_F(FixedPattern, APatternsPositionsNameTheEnemyCellsFromTheFirst) {
    const auto area = MakeShared<Table_Grid>(Table_Grid{.Pos1 = "1",
                                                        .Pos2 = "0",
                                                        .Pos3 = "0",
                                                        .Pos4 = "0",
                                                        .Pos5 = "0",
                                                        .Pos6 = "0",
                                                        .Pos7 = "0",
                                                        .Pos8 = "0",
                                                        .Pos9 = "0.5"});
    BTDistance::MarkFixedPattern(area);
    std::vector<int> slots;
    for (const Ref<LineData>& cell : battle->GridTarget()) slots.push_back(cell->LineSlot());
    // Pos1 and Pos9 are the entries that are not zero, and 0.5 marks a cell just as 1 does.
    // LineSlot counts from 1, so the enemy cells 0 and 8 come out as 1 and 9.
    EXPECT_THAT(slots, ElementsAre(1, 9));
}

}  // namespace
}  // namespace corvane
