/*
 * Feeds hand-made touches to the lobby's two cameras and checks where they turn or slide. For the
 * turning camera a touch goes to the tracker first, and CameraRotation() then reads the tracker's
 * state and moves the rig by one frame; the order matters, since a rotation sees what was tracked
 * before it. The flat camera takes its touch directly in Pan() and reports the end of a drag
 * through the event system.
 */
#include "client/lobby/lobby_cameras.h"

#include "client/app/event_messages.h"
#include "engine_test.h"

namespace corvane {
namespace {

class LobbyCameras : public EngineTest {
protected:
    LobbyCameras() {
        const Ref<Object> rig = Object::Create("CameraRig");
        control = rig->Add<CameraControl>();
        control->MainCamera = rig;
        tracker = Object::Create("Input")->Add<CustomInputController>();
        // The rig is driven frame by frame below, so the engine's own steps leave it alone.
        tracker->SetEnabled(false);
        control->SetEnabled(false);
        control->CameraInit();
    }

    static Touch At(TouchPhase phase, Vec2 position, Vec2 delta = Vec2(0)) { return {phase, position, delta}; }

    // A finger down at the middle, then moved `pixels` to the right each frame for `frames` frames.
    void Drag(float pixels, int frames) {
        // Each call starts a new press at the middle, whatever the last one left, while the rig
        // keeps the angle it has reached.
        tracker->Track(At(TouchPhase::Began, {500, 300}), false);
        control->CameraRotation(kFrame);
        Vec2 at{500, 300};
        for (int i = 0; i < frames; ++i) {
            at.x += pixels;
            tracker->Track(At(TouchPhase::Moved, at, {pixels, 0}), false);
            control->CameraRotation(kFrame);
        }
    }

    Ref<CameraControl> control;
    Ref<CustomInputController> tracker;
};

TEST_F(LobbyCameras, AFingerThatLandsOnTheInterfaceNeverTurnsTheCamera) {
    tracker->Track(At(TouchPhase::Began, {10, 10}), true);
    // This move is no longer over the interface, yet it is dropped too: where the finger landed
    // decides for the whole press.
    tracker->Track(At(TouchPhase::Moved, {400, 10}, {30, 0}), false);
    EXPECT_TRUE(tracker->Touches().empty());
    EXPECT_FALSE(tracker->CheckActiveInputProgess());
}

TEST_F(LobbyCameras, ADragBecomesOneOnlyPastFortyPixels) {
    tracker->Track(At(TouchPhase::Began, {100, 100}), false);
    tracker->Track(At(TouchPhase::Moved, {140, 100}, {40, 0}), false);
    EXPECT_FALSE(tracker->GetTouchInfo(0)->drag);
    // The distance counts from where the finger landed: 40 pixels are not enough, and one more
    // makes 41 although this step itself is tiny.
    tracker->Track(At(TouchPhase::Moved, {141, 100}, {1, 0}), false);
    EXPECT_TRUE(tracker->GetTouchInfo(0)->drag);
    tracker->Track(At(TouchPhase::Ended, {141, 100}), false);
    EXPECT_EQ(tracker->GetTouchInfo(0), nullptr);
}

TEST_F(LobbyCameras, TheTurnWaitsHalfASecondAndIsClampedToItsAngles) {
    // 30 pixels a frame give an input of 1.5, held to 1: the yaw moves by the rotation speed each frame.
    Drag(30, 2);
    // Sixty pixels are already a drag, but two moves are too short a time for the turn to begin.
    EXPECT_FLOAT_EQ(control->Gap().y, 0);
    Drag(30, 40);
    EXPECT_GT(control->Gap().y, 0);
    const float before = control->Gap().y;
    tracker->Track(At(TouchPhase::Moved, {3000, 300}, {30, 0}), false);
    control->CameraRotation(kFrame);
    // A full step, or what is left to the limit if that is less. The jump to 3000 adds nothing, as
    // the delta is still 30.
    EXPECT_FLOAT_EQ(control->Gap().y - before, std::min(3.3000002f, CameraControl::kYawLimit - before));
    Drag(30, 200);
    EXPECT_FLOAT_EQ(control->Gap().y, CameraControl::kYawLimit);
}

TEST_F(LobbyCameras, LettingGoTurnsBackToTheStart) {
    Drag(30, 80);
    // Without a turn to undo, the checks below would pass on a rig that had stood still
    // throughout.
    ASSERT_NE(control->Gap().y, 0);
    tracker->Track(std::nullopt, false);
    for (int i = 0; i < 600; ++i) control->CameraRotation(kFrame);
    EXPECT_NEAR(control->Gap().y, 0, 1e-3f);
    // The dot product of two unit quaternions is 1 when they are the same rotation, so the rig
    // itself has come back, not just the stored angles.
    EXPECT_NEAR(glm::dot(control->GetObject()->Rotation(), kNoRotation), 1, 1e-4f);
}

// Hears the flat camera's report that a drag has ended.
class PanEnds : public CVEventSystem::Listener {
public:
    PanEnds() { CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::Lobby2dCameraInit); }
    // The handler would otherwise go on reporting to a listener that is gone.
    ~PanEnds() override { CVEventSystem::Handler::RemoveListner(this); }
    void OnEvent(CVEventSystem::Msg::Base&) override { ++count; }
    int count = 0;
};

TEST_F(LobbyCameras, TheFlatCameraFollowsADragWithinItsLimitsAndSaysWhenItEnds) {
    const Ref<LobbyPanCamera> pan = Object::Create("Flat")->Add<LobbyPanCamera>();
    pan->SetEnabled(false);
    pan->ReportTouchEnd = true;
    const PanEnds ends;
    pan->Pan(Touch{TouchPhase::Began, {500, 300}}, false, kFrame);
    // A finger moving left pushes the view right, so a negative delta raises the target until the
    // limit holds it. The position stays put: the delta alone drives the pan.
    for (int i = 0; i < 60; ++i) pan->Pan(Touch{TouchPhase::Moved, {500, 300}, {-80, 0}}, false, kFrame);
    EXPECT_FLOAT_EQ(pan->Target().x, pan->Limit.x);
    // The camera follows its target over several frames, so its own position is only checked for
    // having clearly moved.
    EXPECT_GT(pan->GetObject()->LocalPosition().x, 1.0f);
    EXPECT_EQ(ends.count, 0);
    pan->Pan(Touch{TouchPhase::Ended, {500, 300}}, false, kFrame);
    EXPECT_EQ(ends.count, 1);
    // A press that starts on the interface drags nothing and reports nothing.
    pan->Pan(Touch{TouchPhase::Began, {5, 5}}, true, kFrame);
    pan->Pan(Touch{TouchPhase::Moved, {5, 5}, {300, 0}}, true, kFrame);
    pan->Pan(Touch{TouchPhase::Ended, {5, 5}}, true, kFrame);
    EXPECT_FLOAT_EQ(pan->Target().x, pan->Limit.x);
    EXPECT_EQ(ends.count, 1);
}

TEST_F(LobbyCameras, AnglesAreBroughtOnceIntoAHalfTurn) {
    EXPECT_EQ(CameraControl::ClampAngle({350, -190}), Vec2(-10, 170));
    EXPECT_EQ(CameraControl::ClampAngle({10, 180}), Vec2(10, 180));
}

}  // namespace
}  // namespace corvane
