// A component that writes down what happens to it, and runs whatever a test attaches to each happening.
#pragma once

#include <map>

#include "engine_test.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/template.h"

namespace corvane {

// Every hook goes through Note(), so the diary holds the calls of all probes in the order they
// happened, each as the object's name, a space and the hook.
class Probe : public Component {
public:
    static void Describe(Binder<Probe>& b) {
        b.OPTIONAL(other).OPTIONAL(many).FIELD(amount).FIELD(action).METHOD(Note).METHOD(Count);
    }

    void OnCreate() override {
        // The name is copied here so that later notes do not need the object, which may be
        // destroyed by then.
        name = GetObject()->Name();
        Note("create");
    }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Count(int step) { amount += step; }
    void Note(const std::string& what) {
        const std::string entry = name + " " + what;
        diary.push_back(entry);
        // The entry is written before its reaction runs, so a reaction that destroys the probe or
        // throws still leaves its trace.
        if (reactions.contains(entry)) reactions[entry](*this);
    }

    // Shared by all probes and not tied to a test, so ProbeTest has to empty both.
    static inline std::vector<std::string> diary;
    static inline std::map<std::string, std::function<void(Probe&)>> reactions;

    std::string name;
    Ref<Probe> other;
    Refs<Object> many;
    float amount = 0;
    Action action;
};

class ProbeTest : public EngineTest {
protected:
    // Reactions go first: Reset() may still run hooks, and a reaction could refer to locals of a
    // finished test. The diary goes last, since those hooks write to it.
    ~ProbeTest() override {
        Probe::reactions.clear();
        Engine::Reset();
        Probe::diary.clear();
    }

    static Ref<Probe> Make(std::string name, const Ref<Object>& parent = nullptr) {
        return Object::Create(std::move(name), parent)->Add<Probe>();
    }
    // What was noted since the last call, keeping only entries that contain `word`.
    static std::vector<std::string> Noted(std::string_view word = {}) {
        // The whole diary is emptied, including the entries that `word` filters out.
        std::vector<std::string> entries = std::exchange(Probe::diary, {});
        std::erase_if(entries, [&](const std::string& entry) { return entry.find(word) == std::string::npos; });
        return entries;
    }
};

}  // namespace corvane
