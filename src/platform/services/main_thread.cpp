/*
 * One mutex guards a shared list of work, which a frame hook takes as a whole and runs after the
 * lock is released.
 */
#include "platform/services/main_thread.h"

#include <mutex>
#include <vector>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> waiting;

    std::vector<std::function<void()>> Take() {
        const std::lock_guard lock(mutex);
        // Emptying the list in one step lets running work call RunOnMainThread without a deadlock;
        // what it adds waits for the next frame.
        return std::exchange(waiting, {});
    }
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

void RunWaiting() {
    for (const std::function<void()>& work : TheQueue().Take()) Guarded(nullptr, work);
}

const FrameHook kRunEachFrame(Phase::Input, &RunWaiting, -100);
const FrameHook kDropOnReset(Phase::Reset, [] { TheQueue().Take(); });

}  // namespace

void RunOnMainThread(std::function<void()> work) {
    const std::lock_guard lock(TheQueue().mutex);
    TheQueue().waiting.push_back(std::move(work));
}

}  // namespace corvane
