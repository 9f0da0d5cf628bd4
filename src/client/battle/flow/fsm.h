// The small state machine behind every stateful battle actor: the squad's spot machine, the round machine and each
// creature's own. A machine is keyed by an enumeration of state ids; each state is a component on its owner's object,
// made by the machine, and also a listener of the client event bus while it is current.
//
//     _fsm->AddState<StageBattleSpot_Move>(GetObject(), eBATTLESPOTSTATE::STATEMOVE);
//     _fsm->ChangeState(eBATTLESPOTSTATE::STATEMOVE, FsmParam{}, FsmParam{true});
//
// A change calls the old state's Exit and then the new state's Enter with up to three untyped parameters (numbers and
// flags boxed, records and texts as they are). The current state is set before Enter runs, so a change made from inside
// Enter exits the state that is being entered. Owners hold the machine by a shared pointer: a routine still running
// after its owner has gone may still ask it to change.
#pragma once

#include <any>
#include <map>
#include <memory>

#include "client/app/event_bus.h"
#include "platform/base/error.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

using FsmParam = std::any;

template <class T>
class FSMSystem;

template <class T>
class FSMState : public Component, public CVEventSystem::Listener {
public:
    // The bus delivers here; states override the handler below.
    void OnEvent(CVEventSystem::Msg::Base& msg) override { HandleEvent(msg); }

    virtual void Enter(FsmParam param1, FsmParam param2, FsmParam param3) {
        (void)param1;
        (void)param2;
        (void)param3;
    }
    // Whatever the state registered on the bus while it was current ends with it.
    virtual void Exit() { CVEventSystem::Handler::RemoveListner(this); }

    void Init(std::shared_ptr<FSMSystem<T>> fsm, T id) {
        _fsm = std::move(fsm);
        _id = id;
    }
    T Id() const { return _id; }
    const std::shared_ptr<FSMSystem<T>>& Fsm() const { return _fsm; }

protected:
    virtual void HandleEvent(CVEventSystem::Msg::Base& msg) { (void)msg; }

    // A state destroyed while it is current leaves it as a change would.
    void OnDestroy() override {
        if (_fsm && _fsm->GetCurrentState().Get() == this) Exit();
    }

private:
    T _id{};
    std::shared_ptr<FSMSystem<T>> _fsm;
};

template <class T>
class FSMSystem : public std::enable_shared_from_this<FSMSystem<T>> {
public:
    static std::shared_ptr<FSMSystem> Create() { return std::shared_ptr<FSMSystem>(new FSMSystem()); }

    // Nothing when the id is taken or the object is gone; callers need not check.
    template <class S>
    requires std::derived_from<S, FSMState<T>> Ref<S> AddState(const Ref<Object>& gameObj, T id) {
        if (_stateList.contains(id) || !gameObj) return nullptr;
        const Ref<S> state = gameObj->Add<S>();
        if (!state) return nullptr;
        _stateList.emplace(id, Ref<FSMState<T>>(state.Get()));
        state->Init(this->shared_from_this(), id);
        return state;
    }

    // Neither removal exits anything, and the current state stays current.
    void RemoveState(T id) { _stateList.erase(id); }
    void RemoveAllState() { _stateList.clear(); }

    int GetCountState() const { return static_cast<int>(_stateList.size()); }
    const std::map<T, Ref<FSMState<T>>>& StateList() const { return _stateList; }
    const Ref<FSMState<T>>& GetCurrentState() const { return _currentState; }
    // Asked only once a state has been entered.
    T GetCurrentStateID() const {
        Require(_entered, "the state machine has entered no state yet");
        return _currentId;
    }
    bool HasEntered() const { return _entered; }

    void ChangeState(T id, FsmParam param1 = {}, FsmParam param2 = {}, FsmParam param3 = {}) {
        const auto found = _stateList.find(id);
        if (found == _stateList.end()) return;
        const Ref<FSMState<T>> next = found->second;
        if (_equalsExit && _entered && next == _currentState && next) return;
        if (const Ref<FSMState<T>> previous = _currentState; previous) previous->Exit();
        _currentState = next;
        _currentId = id;
        _entered = true;
        if (next) next->Enter(std::move(param1), std::move(param2), std::move(param3));
    }

    bool EqualsExit() const { return _equalsExit; }
    void SetEqualsExit(bool equalsExit) { _equalsExit = equalsExit; }

private:
    FSMSystem() = default;

    std::map<T, Ref<FSMState<T>>> _stateList;
    Ref<FSMState<T>> _currentState;
    T _currentId{};
    bool _entered = false;
    bool _equalsExit = true;
};

// Reads a boxed parameter, or the fallback when the position is empty or holds another type.
template <class V>
V ParamOr(const FsmParam& param, V fallback) {
    if (const V* value = std::any_cast<V>(&param)) return *value;
    return fallback;
}

}  // namespace corvane
