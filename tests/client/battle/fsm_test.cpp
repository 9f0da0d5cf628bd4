/*
 * Drives an FSMSystem over a small phase enum and checks the order of its Enter and Exit calls.
 * The recording states append a line to one shared journal for what happens to them, and the tests
 * compare that text with the expected sequence. The journal is a global, so the fixture clears it
 * before registering one state for each of three phases. Two states live on one object and the
 * third on another, which lets a test destroy their owners separately.
 */
#include "client/battle/flow/fsm.h"

#include <string>
#include <vector>

#include "client/app/event_messages.h"
#include "engine_test.h"

namespace corvane {
namespace {

// Unused never gets a state, so it serves as an unknown target and as a free id.
enum class Phase { Idle, Walk, Fight, Unused };

// Each state writes what happened to it into the test's journal.
std::vector<std::string> journal;

class Recording : public FSMState<Phase> {
public:
    // Logs the phase number and the first parameter, or -1 when none was given: "enter 0 1" is
    // Idle entered with 1.
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override {
        journal.push_back("enter " + Name() + " " + std::to_string(ParamOr(param1, -1)));
        (void)param2;
        (void)param3;
        // Hops only after logging, so the journal shows this entry before the exit and entry that
        // the nested change causes.
        if (hopOnEnter) Fsm()->ChangeState(*hopOnEnter);
    }
    void Exit() override {
        journal.push_back("exit " + Name());
        FSMState::Exit();
    }
    std::string Name() const { return std::to_string(static_cast<int>(Id())); }
    std::optional<Phase> hopOnEnter;

protected:
    void HandleEvent(CVEventSystem::Msg::Base&) override { journal.push_back("heard " + Name()); }
};
class Idle : public Recording {};
class Walk : public Recording {
public:
    void Enter(FsmParam param1, FsmParam param2, FsmParam param3) override {
        // Registered before the base Enter, which may hop away: a registration made after that hop
        // would come later than this state's own exit.
        CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::PullBack);
        Recording::Enter(std::move(param1), std::move(param2), std::move(param3));
    }
};
class Fight : public Recording {};

class StateMachineKit : public EngineTest {
protected:
    StateMachineKit() {
        journal.clear();
        idle = fsm->AddState<Idle>(owner, Phase::Idle);
        walk = fsm->AddState<Walk>(owner, Phase::Walk);
        fight = fsm->AddState<Fight>(fighter, Phase::Fight);
    }

    std::shared_ptr<FSMSystem<Phase>> fsm = FSMSystem<Phase>::Create();
    Ref<Object> owner = Object::Create("owner");
    Ref<Object> fighter = Object::Create("fighter");
    Ref<Idle> idle;
    Ref<Walk> walk;
    Ref<Fight> fight;
};

TEST_F(StateMachineKit, ChangesExitTheOldStateThenEnterTheNewWithItsParameters) {
    fsm->ChangeState(Phase::Idle, 1);
    fsm->ChangeState(Phase::Walk, 2);
    // No state has this id, so Walk is neither exited nor replaced.
    fsm->ChangeState(Phase::Unused, 3);
    EXPECT_THAT(journal, testing::ElementsAre("enter 0 1", "exit 0", "enter 1 2"));
    EXPECT_EQ(fsm->GetCurrentStateID(), Phase::Walk);
}

TEST_F(StateMachineKit, TheSameStateIsReenteredOnlyWhenEqualsExitIsOff) {
    fsm->ChangeState(Phase::Idle, 1);
    // Ignored under the default setting, hence no "enter 0 2" in the journal.
    fsm->ChangeState(Phase::Idle, 2);
    fsm->SetEqualsExit(false);
    fsm->ChangeState(Phase::Idle, 3);
    fsm->SetEqualsExit(true);
    EXPECT_THAT(journal, testing::ElementsAre("enter 0 1", "exit 0", "enter 0 3"));
}

TEST_F(StateMachineKit, ADuplicateIdOrAMissingObjectRegistersNothing) {
    EXPECT_FALSE(fsm->AddState<Fight>(owner, Phase::Idle));
    EXPECT_FALSE(fsm->AddState<Fight>(nullptr, Phase::Unused));
    EXPECT_EQ(fsm->GetCountState(), 3);
    EXPECT_EQ(fsm->StateList().at(Phase::Idle), Ref<FSMState<Phase>>(idle.Get()));
}

TEST_F(StateMachineKit, ARemovedCurrentStateStaysCurrentAndIsStillExited) {
    fsm->ChangeState(Phase::Idle);
    fsm->RemoveState(Phase::Idle);
    EXPECT_EQ(fsm->GetCurrentState(), Ref<FSMState<Phase>>(idle.Get()));
    fsm->ChangeState(Phase::Walk);
    // An emptied machine ignores every change, and its current state stays.
    fsm->RemoveAllState();
    fsm->ChangeState(Phase::Fight);
    EXPECT_EQ(fsm->GetCurrentState(), Ref<FSMState<Phase>>(walk.Get()));
    EXPECT_THAT(journal, testing::ElementsAre("enter 0 -1", "exit 0", "enter 1 -1"));
}

TEST_F(StateMachineKit, AChangeFromInsideEnterExitsTheStateBeingEntered) {
    walk->hopOnEnter = Phase::Fight;
    fsm->ChangeState(Phase::Walk);
    EXPECT_THAT(journal, testing::ElementsAre("enter 1 -1", "exit 1", "enter 2 -1"));
    EXPECT_EQ(fsm->GetCurrentStateID(), Phase::Fight);
}

TEST_F(StateMachineKit, DestroyingTheCurrentStatesObjectExitsItOnce) {
    fsm->ChangeState(Phase::Fight);
    fighter->Destroy();
    // With both owners gone, the later change to Idle enters nothing and does not exit Fight
    // again.
    owner->Destroy();
    Step();
    fsm->ChangeState(Phase::Idle);
    EXPECT_THAT(journal, testing::ElementsAre("enter 2 -1", "exit 2"));
}

TEST_F(StateMachineKit, BusRegistrationsEndWhenTheStateIsLeft) {
    fsm->ChangeState(Phase::Walk);
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PullBack{});
    fsm->ChangeState(Phase::Idle);
    // Walk has been left by now, so this second broadcast must add no "heard 1".
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PullBack{});
    EXPECT_THAT(journal, testing::ElementsAre("enter 1 -1", "heard 1", "exit 1", "enter 0 -1"));
}

}  // namespace
}  // namespace corvane
