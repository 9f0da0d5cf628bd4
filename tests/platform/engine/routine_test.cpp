/*
 * Checks how routines start, wait, nest, stop, fail and free what they hold. Runner supplies short
 * routines that leave a note in each slice, so the diary shows how far one got before it was
 * ended. Loader nests several routines around a load that the test completes by hand, which
 * exposes frames that are freed twice or not at all. The last tests cover time scaling and timed
 * calls.
 */
#include "probe.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Runner : public Probe {
public:
    // `midway` runs in the second slice, between two waits. Tests use it to stop, destroy or fail
    // the routine from within.
    Routine Do(std::function<void()> midway) {
        Note("first");
        co_await NextFrame();
        midway();
        Note("second");
        co_await NextFrame();
        Note("third");
    }
    Routine Outer(std::function<void()> midway) {
        co_await Do(midway);
        Note("outer");
    }
    Routine After(Wait wait, std::string note) {
        co_await wait;
        Note(note);
    }
};

// Something that finishes on a later frame, as a load does.
struct PendingLoad {
    bool done = false;
    bool IsDone() const { return done; }
};

// A model's load as the screens write it: a routine that waits on a load, run in place by the routines of a view
// and of its owner, each passing its arguments as temporaries.
class Loader : public Probe {
public:
    // The strings are taken by value because callers pass temporaries, which are gone before the
    // wait ends. The routine's frame keeps its own copies.
    Routine LoadInto(std::string bundle, std::string asset, Callback<void(const std::string&)> done) {
        co_await pending;
        done(bundle + "/" + asset);
    }
    // `made` lives in this routine's frame and the callback writes to it by reference. That holds
    // because this routine stays suspended, with its frame alive, until the nested load has
    // finished.
    Routine View(std::string bundle, std::string asset) {
        std::string made;
        Routine load =
            LoadInto(std::move(bundle), std::move(asset), Bind([&made](const std::string& model) { made = model; }));
        co_await load;
        Note(made);
    }
    Routine Formation(Shared<std::string> skin) {
        std::string asset = skin ? *skin : std::string();
        co_await View(std::string("crew"), std::move(asset));
        Note("formed");
    }
    Routine Bay(Shared<std::string> skin) {
        // Held in the frame, so the reference lasts for the whole wait.
        const Ref<Loader> self(this);
        co_await self->Formation(std::move(skin));
    }
    Shared<PendingLoad> pending = MakeShared<PendingLoad>();
};

class Routines : public ProbeTest {
protected:
    // `runner` is built before this body runs, so the step and the read clear away its create,
    // enable and start notes.
    Routines() {
        Step();
        Noted();
    }
    const Ref<Runner> runner = Object::Create("r")->Add<Runner>();
};

TEST_F(Routines, RunTheirFirstSliceAtOnceAndNest) {
    const RoutineHandle handle = runner->StartRoutine(runner->Outer([] {}));
    // The first slice has run inside StartRoutine(), through the nested routine, before any
    // Step().
    EXPECT_THAT(Noted(), ElementsAre("r first"));
    Step(2);
    // One step brings "second". The next brings "third" and, in the same frame, the outer
    // routine's own note.
    EXPECT_THAT(Noted(), ElementsAre("r second", "r third", "r outer"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, OneThatEndsItselfRunsOnToItsNextWait) {
    // Each way ends the routine from inside its own second slice, while its code is still on the
    // stack.
    const std::function<void(Runner&)> ways[] = {
        [](Runner& self) { self.StopRoutine("name"); },
        [](Runner& self) { self.StopAllRoutines(); },
        [](Runner& self) { self.GetObject()->SetActive(false); },
        [](Runner& self) { self.GetObject()->DestroyNow(); },
        [](Runner& self) { self.RemoveNow(); },
    };
    for (const auto& end : ways) {
        const Ref<Runner> self = Object::Create("r")->Add<Runner>();
        self->StartRoutine(self->Outer([&] { end(*self); }), "name");
        Step(3);
        const auto noted = Noted();
        // "second" comes after the ending call, so the slice ran on to its next wait. "third" lies
        // behind that wait and must not come.
        EXPECT_THAT(noted, testing::Contains("r second"));
        EXPECT_THAT(noted, testing::Not(testing::Contains("r third")));
    }
}

TEST_F(Routines, AnErrorIsLoggedAndReportedToTheOwnerButDoesNotUnwindTheStarter) {
    // The failure comes in the second slice, so neither "second" nor the outer note follows, and
    // the handler is told instead.
    runner->StartRoutine(runner->Outer([] { Fail("broken"); })).OnFailure(runner->Bind([&] { runner->Note("told"); }));
    Step(3);
    EXPECT_THAT(Noted(), ElementsAre("r first", "r told"));

    Probe::reactions["r first"] = [](Probe&) { Fail("broken at once"); };
    // Here the failure comes in the first slice, inside StartRoutine() itself. It must show in the
    // handle and not be thrown at the caller.
    EXPECT_TRUE(runner->StartRoutine(runner->Do([] {})).HasFailed());
    EXPECT_THAT(errors.Take(), SizeIs(2));
}

// Stopped while the load is on its way, however it is stopped, the nested routines go once each; a new start takes
// the load over.
TEST_F(Routines, OneStoppedWhileItsNestedLoadIsOnItsWayIsFreedOnce) {
    const std::function<void(Loader&)> ways[] = {
        [](Loader& self) { self.StopRoutine("load"); },
        [](Loader& self) { self.StopAllRoutines(); },
        [](Loader& self) { self.GetObject()->SetActive(false); },
    };
    for (const auto& stop : ways) {
        const Ref<Loader> bay = Object::Create("b")->Add<Loader>();
        // Too long for a short-string buffer, so the text is on the heap, where freeing a frame
        // twice would do visible harm.
        const auto skin = MakeShared<std::string>("a skin with a name too long for a short string");
        bay->StartRoutine(bay->Bay(skin), "load");
        Step(2);
        stop(*bay);
        Step(2);
        // Needed for the way that switches the object off, because a routine does not start on an
        // inactive object.
        bay->GetObject()->SetActive(true);
        const RoutineHandle again = bay->StartRoutine(bay->Bay(skin), "load");
        Step(2);
        bay->pending->done = true;
        Step(2);
        EXPECT_FALSE(again.IsRunning());
        // Both routines waited on the same load, but the stopped one must not wake when it
        // completes, so there is one note.
        EXPECT_THAT(Noted("formed"), ElementsAre("b formed"));
        EXPECT_EQ(skin.use_count(), 1) << "every frame that held the skin is gone";
        bay->GetObject()->DestroyNow();
    }
}

TEST_F(Routines, StartingOnAnInactiveObjectIsHarmless) {
    runner->GetObject()->SetActive(false);
    EXPECT_FALSE(runner->StartRoutine(runner->Do([] {})).IsRunning());
    EXPECT_THAT(Noted("first"), IsEmpty());
}

TEST_F(Routines, OneRunByAnotherComponentKeepsItsOwnMemory) {
    const Ref<Runner> subject = Object::Create("s")->Add<Runner>();
    // The routine belongs to `subject` but is run by `runner`, so destroying the subject does not
    // stop it. Its note still uses the subject's name, so that memory must last until the routine
    // ends.
    runner->StartRoutine(subject->After(Seconds(0.1f), "late"));
    subject->GetObject()->DestroyNow();
    RunFor(0.2f);
    EXPECT_THAT(Noted("late"), ElementsAre("s late"));
}

TEST_F(Routines, ScaledWaitsStandStillWithTheTimeScale) {
    Time::SetScale(0);
    runner->StartRoutine(runner->After(Seconds(0.5f), "scaled"));
    runner->StartRoutine(runner->After(PhysicsStep(), "physics"));
    runner->StartRoutine(runner->After(RealSeconds(0.5f), "real"));
    runner->StartRoutine(runner->After(EndOfFrame(), "end"));
    RunFor(1);
    // At scale 0 only the end of the frame and the real-time wait come round.
    EXPECT_THAT(Noted(), ElementsAre("r end", "r real"));
    Time::SetScale(2);
    // A quarter of a second at scale 2 is 0.25 * 2 = 0.5 scaled seconds, just what the scaled wait
    // needs.
    RunFor(0.25f);
    EXPECT_THAT(Noted(), ElementsAre("r physics", "r scaled"));
}

TEST_F(Routines, TimedCallsAreSparedByStopAllAndMayCancelThemselves) {
    runner->CallEvery("tick", 0.1f, 0.1f, [&] {
        // The call cancels itself while it is running. One second has room for more than three
        // calls, so an amount of 3 shows that the cancelling worked.
        if (++runner->amount == 3) runner->CancelCall("tick");
    });
    runner->StopAllRoutines();
    RunFor(1);
    EXPECT_EQ(runner->amount, 3);
    EXPECT_FALSE(runner->HasCall("tick"));
}

}  // namespace
}  // namespace corvane
