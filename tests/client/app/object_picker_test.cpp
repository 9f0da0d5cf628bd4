/*
 * Presses, moves and releases a pointer over box colliders and checks which object the picker
 * reports, and in what order. Each Touchable writes its callbacks to one shared list, which the
 * tests compare with the expected sequence. A press starts tracking an object, wandering or
 * cancelling ends it without a pick, holding reports on each frame, and a release on the same
 * object picks it.
 */
#include "client/app/object_picker.h"

#include "client/app/key_listener.h"
#include "engine_test.h"
#include "platform/engine/core/input.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/physics/collider.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Global so that components can write to it without knowing the fixture, whose constructor empties
// it for each test.
std::vector<std::string> heard;

class Touchable : public PickableObject {
public:
    void OnPick() override { heard.push_back(GetObject()->Name() + " picked"); }
    // The false call marks the end of a press, not only of a hold, so a quick tap also writes "let
    // go".
    void OnLongPress(bool show) override { heard.push_back(GetObject()->Name() + (show ? " held" : " let go")); }
};

class Picking : public EngineTest {
protected:
    Picking() {
        heard.clear();
        camera = Object::Create("camera")->Add<Camera>();
        camera->IsMain = true;
        picker = camera->GetObject()->Add<ObjectPicker>();
    }

    // The default depth of -1 makes a plain object, which goes ahead of any object with a
    // priority.
    Ref<Touchable> Make(std::string name, Vec3 at, int depth = -1) {
        const Ref<Object> object = Object::Create(std::move(name));
        object->SetPosition(at);
        object->Add<BoxCollider>();
        const Ref<Touchable> touchable = object->Add<Touchable>();
        touchable->Depth = depth;
        return touchable;
    }
    // Worked out from the camera and the object's position, so the tests do not depend on the
    // screen size.
    Vec2 On(const Ref<Touchable>& target) const {
        return Vec2(camera->WorldToScreenPoint(target->GetObject()->Position()));
    }

    // Steps a frame after queueing, so press and release are never handled together.
    static void Press(Vec2 at) {
        Input::QueuePress(at);
        Step();
    }
    static void Release(Vec2 at) {
        Input::QueueRelease(at);
        Step();
    }

    Ref<Camera> camera;
    Ref<ObjectPicker> picker;
};

TEST_F(Picking, ATapOnOneObjectPicksItAndEndsItsPress) {
    const Ref<Touchable> crate = Make("crate", {0, 0, 0});
    Press(On(crate));
    Release(On(crate));
    EXPECT_THAT(heard, ElementsAre("crate picked", "crate let go"));
    EXPECT_FALSE(picker->CurrentPick());
}

TEST_F(Picking, EveryEndOfTheTrackedTouchLetsGoWithoutAPick) {
    const Ref<Touchable> crate = Make("crate", {0, 0, 0});
    const Ref<Touchable> barrel = Make("barrel", {3, 0, 0});
    const Vec2 empty = On(crate) + Vec2(0, 200);
    struct Case {
        std::string_view what;
        std::function<void(Vec2 start)> end;
    };
    const Case cases[] = {
        {"lifted on another object", [&](Vec2) { Release(On(barrel)); }},
        {"lifted on nothing", [&](Vec2) { Release(empty); }},
        {"cancelled",
         [](Vec2) {
             Input::QueueCancel();
             Step();
         }},
        {"dragged away",
         [](Vec2 start) {
             // Five pixels is one more than a mouse press may wander.
             Input::QueueMove(start + Vec2(5, 0));
             Step();
             Input::QueueRelease(start + Vec2(5, 0));
             Step();
         }},
    };
    for (const Case& c : cases) {
        heard.clear();
        Press(On(crate));
        c.end(On(crate));
        EXPECT_THAT(heard, ElementsAre("crate let go")) << c.what;
        EXPECT_FALSE(picker->CurrentPick()) << c.what;
        // A later hold on empty ground long-presses nothing.
        heard.clear();
        Press(empty);
        // Half a second is well past the hold threshold, so a crate that was still tracked would
        // write "crate held" here.
        RunFor(0.5f);
        Release(empty);
        EXPECT_THAT(heard, IsEmpty()) << c.what;
    }
}

TEST_F(Picking, AMousePressMayWanderFourPixelsAndAFingerForty) {
    const Ref<Touchable> crate = Make("crate", {0, 0, 0});
    struct Case {
        bool byFinger;
        float wander;
        bool picked;
    };
    // Each limit is tried at its last allowed value and one pixel beyond: 4 and 5 for the mouse,
    // 40 and 41 for a finger.
    for (const Case& c : {Case{false, 4, true}, Case{false, 5, false}, Case{true, 40, true}, Case{true, 41, false}}) {
        heard.clear();
        Input::QueuePress(On(crate), c.byFinger);
        Step();
        Input::QueueMove(On(crate) + Vec2(0, c.wander));
        Step();
        // Released back on the starting point, so a press that wandered too far is not forgiven
        // for returning.
        Release(On(crate));
        EXPECT_EQ(!heard.empty() && heard.front() == "crate picked", c.picked)
            << (c.byFinger ? "finger " : "mouse ") << c.wander;
    }
}

TEST_F(Picking, AHoldIsReportedOnEveryFrameAfterTheThreshold) {
    const Ref<Touchable> crate = Make("crate", {0, 0, 0});
    Press(On(crate));
    RunFor(0.25f);
    EXPECT_THAT(heard, IsEmpty());
    // Brings the hold to 0.35 seconds. The threshold lies between the two waits, and at least two
    // reports show that it repeats instead of firing once.
    RunFor(0.1f);
    EXPECT_GE(std::ranges::count(heard, "crate held"), 2);
    heard.clear();
    Release(On(crate));
    EXPECT_THAT(heard, ElementsAre("crate picked", "crate let go"));
}

TEST_F(Picking, PriorityOrdersOnlyWhatNoPlainObjectClaims) {
    const Ref<Touchable> zone = Make("zone", {0, 0, 0}, 1);
    // The objects share x and y and differ in z, so one press reaches them all. Depth 2 beats
    // depth 1, and then the plain object wins although it was made last and has the lowest depth.
    Make("special", {0, 0, 1}, 2);
    Press(On(zone));
    Release(On(zone));
    EXPECT_THAT(heard, ElementsAre("special picked", "special let go"));
    heard.clear();
    Make("plain", {0, 0, 2});
    Press(On(zone));
    Release(On(zone));
    EXPECT_THAT(heard, ElementsAre("plain picked", "plain let go"));
}

TEST_F(Picking, NothingIsPickedWhileASequencePlays) {
    const Ref<Touchable> crate = Make("crate", {0, 0, 0});
    // The same flag blocks the back key. The press is not tracked at all, so not even "let go" is
    // heard.
    KeyListener::Instance()->isPlaySequence = true;
    Press(On(crate));
    Release(On(crate));
    EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace corvane
