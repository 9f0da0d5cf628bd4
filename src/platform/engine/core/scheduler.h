// Keeps the started routines and timed calls, and runs those that are due.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/component.h"

namespace corvane {

struct RoutineState {
    void Resume();
    void Stop();
    bool IsDue() const;

    Ref<Component> owner;
    std::string name;
    std::optional<Routine> routine;  // none once it has ended
    Routine::Handle innermost;
    Wait::Kind waitsFor = Wait::Kind::Frame;
    uint64_t waitingSinceFrame = 0;
    double deadline = 0;
    std::function<bool()> condition;
    Callback<> onFailure;
    bool executing = false;
    bool stopped = false;
    bool failed = false;
};

struct TimedCall {
    Ref<Component> owner;  // none once it is cancelled or spent
    std::string name;
    double due = 0;
    float interval = 0;  // 0 for a single call
    std::function<void()> call;
};

class Scheduler {
public:
    static Scheduler& Get();

    // Resumes the due routines whose wait is of one of these kinds.
    void Resume(std::initializer_list<Wait::Kind> kinds);
    void RunTimedCalls();
    // Forgets what has ended. Only between frames, when nothing walks the lists.
    void Sweep();
    void Clear();

    std::vector<std::shared_ptr<RoutineState>> Routines;
    std::vector<std::unique_ptr<TimedCall>> Calls;
};

}  // namespace corvane
