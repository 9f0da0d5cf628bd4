// Brings answers of outside services, which may come on any thread, to the game's main thread.
#pragma once

#include <functional>

namespace corvane {

// Runs `work` on the main thread at the next frame's input phase, never inside the call. Safe from any thread.
// Work still waiting when the engine is reset is dropped.
void RunOnMainThread(std::function<void()> work);

}  // namespace corvane
