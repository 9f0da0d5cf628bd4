#include "platform/engine/core/engine.h"

#include <algorithm>

#include "platform/engine/assets/assets.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/memory.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/core/world.h"

namespace corvane {
namespace {

constexpr int kMostPhysicsStepsAFrame = 16;
// What a closed screen showed is let go this long after, at the latest: not at once, since screens are often opened
// again soon, and each pass over the bundles costs up to a millisecond.
constexpr double kUnusedArtKeptSeconds = 5;

struct FrameState {
    uint64_t frame = 0;
    double now = 0;
    double realNow = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    float physicsDebt = 0;
    int targetFrameRate = 60;
    bool quitRequested = false;
    double lastRelease = 0;
    uint64_t treeAtRelease = 0;
} state;

struct RegisteredHook {
    Phase phase;
    void (*run)();
    int order;
};

std::vector<RegisteredHook>& Hooks() {
    static std::vector<RegisteredHook> hooks;
    return hooks;
}

void RunPhase(Phase phase) {
    for (const RegisteredHook& hook : Hooks()) {
        if (hook.phase != phase) continue;
        Guarded(nullptr, hook.run);
        Engine::RunPendingStarts();
    }
}

void ResumeRoutines(std::initializer_list<Wait::Kind> kinds) {
    Scheduler::Get().Resume(kinds);
    Engine::RunPendingStarts();
}

void RunPhysicsSteps() {
    const float frameDelta = std::exchange(state.delta, Time::kPhysicsStep);
    state.physicsDebt = std::min(state.physicsDebt + frameDelta, kMostPhysicsStepsAFrame * Time::kPhysicsStep);
    for (; state.physicsDebt >= Time::kPhysicsStep; state.physicsDebt -= Time::kPhysicsStep) {
        World::Get().RunHook(World::Hook::PhysicsUpdate);
        RunPhase(Phase::Physics);
        ResumeRoutines({Wait::Kind::PhysicsStep});
    }
    state.delta = frameDelta;
}

// The art of a scene left behind goes as soon as its objects are freed, what the new one shows being held; that of
// screens closed within a scene a few seconds later.
void ReleaseUnusedArt(const World& world, bool sceneLoaded) {
    const bool treeChanged = world.TreeVersion != state.treeAtRelease;
    if (!sceneLoaded && !(treeChanged && state.realNow - state.lastRelease >= kUnusedArtKeptSeconds)) return;
    state.lastRelease = state.realNow;
    state.treeAtRelease = world.TreeVersion;
    Assets::ReleaseUnused();
    ReturnFreedMemory();
}

void EndFrame(World& world) {
    ResumeRoutines({Wait::Kind::EndOfFrame});
    world.DestroyDoomed();
    const bool loaded = world.AdvanceLoads();
    if (loaded) Scheduler::Get().Resume({Wait::Kind::Condition});
    do {
        world.DestroyDoomed();
        world.RunPendingStarts();
    } while (!world.DoomedObjects.empty());
    RunPhase(Phase::BeforeDraw);
    Scheduler::Get().Sweep();
    world.FreeUnpinned();
    ReleaseUnusedArt(world, loaded);
}

}  // namespace

FrameHook::FrameHook(Phase phase, void (*run)(), int order) {
    Hooks().insert(std::ranges::upper_bound(Hooks(), order, {}, &RegisteredHook::order), {phase, run, order});
}

void Engine::Step(float realSeconds) {
    ++state.frame;
    state.realDelta = realSeconds;
    state.delta = realSeconds * state.scale;
    state.realNow += state.realDelta;
    state.now += state.delta;
    Input::BeginFrame();

    World& world = World::Get();
    world.RunPendingStarts();
    RunPhysicsSteps();
    RunPhase(Phase::Input);
    world.RunHook(World::Hook::Update);
    Scheduler::Get().RunTimedCalls();
    ResumeRoutines({Wait::Kind::Frame, Wait::Kind::Seconds, Wait::Kind::RealSeconds, Wait::Kind::Condition});
    RunPhase(Phase::Animation);
    world.RunHook(World::Hook::LateUpdate);
    EndFrame(world);
}

void Engine::RunPendingStarts() {
    World::Get().RunPendingStarts();
}

void Engine::Reset() {
    World::Get().Reset();
    RunPhase(Phase::Reset);
    Input::Reset();
    // The frame number goes on, so that nothing cached for a frame is taken for current.
    state = {.frame = state.frame};
}

void Engine::RequestQuit() {
    state.quitRequested = true;
}

bool Engine::IsQuitRequested() {
    return state.quitRequested;
}

int Engine::TargetFrameRate() {
    return state.targetFrameRate;
}

void Engine::SetTargetFrameRate(int framesPerSecond) {
    state.targetFrameRate = framesPerSecond;
}

float Time::Delta() {
    return state.delta;
}

float Time::RealDelta() {
    return state.realDelta;
}

double Time::Now() {
    return state.now;
}

double Time::RealNow() {
    return state.realNow;
}

uint64_t Time::Frame() {
    return state.frame;
}

float Time::Scale() {
    return state.scale;
}

void Time::SetScale(float scale) {
    state.scale = std::max(scale, 0.0f);
}

}  // namespace corvane
