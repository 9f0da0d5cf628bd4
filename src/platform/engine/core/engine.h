// The frame loop and game time.
#pragma once

#include <cstdint>

namespace corvane {

// The points of a frame at which other systems join in, in the order in which they come.
enum class Phase {
    Physics,     // after each physics step's PhysicsUpdate
    Input,       // before Update: interface clicks
    Animation,   // after Update, timed calls and routines; before LateUpdate
    BeforeDraw,  // last: after destruction, scene loads and every Start
    Reset,       // not part of a frame: Engine::Reset has destroyed every object
};

// A namespace-scope `const FrameHook` runs its function in that phase for the life of the process; lower orders first.
struct FrameHook {
    FrameHook(Phase phase, void (*run)(), int order = 0);
};

class Engine {
public:
    // Runs one frame that lasts `realSeconds`. Drawing is the caller's next step.
    static void Step(float realSeconds);
    // Runs Start on everything that waits for it. The frame does so after each phase; the network between replies.
    static void RunPendingStarts();
    // Destroys every object and returns time, input and scenes to their first state.
    static void Reset();

    static void RequestQuit();
    static bool IsQuitRequested();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

class Time {
public:
    static constexpr float kPhysicsStep = 0.02f;

    // This frame's length in scaled seconds; inside a physics step, the step's.
    static float Delta();
    static float RealDelta();
    // Seconds since the engine was reset.
    static double Now();
    static double RealNow();
    static uint64_t Frame();
    static float Scale();
    // Counts from the next frame.
    static void SetScale(float scale);
};

}  // namespace corvane
