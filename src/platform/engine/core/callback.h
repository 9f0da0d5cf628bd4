// Stored callbacks that cannot reach freed memory, and Action, the list of them that a template can fill.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/core/ref.h"

namespace corvane {

template <class F>
struct Bound {
    Pin owner;
    F function;
};

// For a function that captures only values, Refs and Shareds. One that captures `this` is made with Component::Bind.
template <class F>
Bound<F> Unowned(F function) {
    return {Pin(), std::move(function)};
}

template <class Signature = void()>
class Callback;

// Still runs after its owner was destroyed (a box may answer a screen that has closed), may be cleared while it runs,
// and does nothing when empty.
template <class Result, class... Args>
class Callback<Result(Args...)> {
    using Function = std::function<Result(Args...)>;

public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F>
    requires std::is_invocable_v<F&, Args...> Callback(Bound<F> bound)
        : _owner(bound.owner), _function(std::make_shared<Function>(std::move(bound.function))) {}
    // Free functions and lambdas that capture nothing need no owner.
    template <class F>
    requires((std::is_empty_v<F> || std::is_pointer_v<F>)&&std::is_invocable_v<F&, Args...>) Callback(F function)
        : Callback(Unowned(function)) {}

    explicit operator bool() const { return _function && !_owner.HasLapsed(); }
    bool IsOwnedBy(const Entity& entity) const { return _owner.Holds(entity); }

    Result operator()(Args... args) const {
        if (!*this) return Result();
        const std::shared_ptr<Function> running = _function;
        return (*running)(std::forward<Args>(args)...);
    }

private:
    Pin _owner;
    std::shared_ptr<Function> _function;
};

// Runs its callbacks in order. An error in one is logged and the rest still run.
class Action {
public:
    void Add(Callback<> callback) { _entries.push_back({std::move(callback), false}); }
    void AddOnce(Callback<> callback) { _entries.push_back({std::move(callback), true}); }
    void Set(Callback<> callback) { _entries = {{std::move(callback), false}}; }
    void Remove(const Entity& owner);
    void Clear() { _entries.clear(); }
    bool IsEmpty() const { return _entries.empty(); }
    void operator()();

private:
    struct Entry {
        Callback<> callback;
        bool once;
    };
    std::vector<Entry> _entries;
};

// Logs the exception being handled, with the path of `where` when there is one.
void LogCurrentError(const Entity* where);

// The edge at which a checked error is logged and the frame goes on. Tells whether `work` ran to its end.
template <class Work>
bool Guarded(const Entity* where, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception&) {
        LogCurrentError(where);
        return false;
    }
}

}  // namespace corvane
