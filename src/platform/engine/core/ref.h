// Ref<T> is how everyone but the owner holds an object or component: false once its target is destroyed, and a checked
// error to use then. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/base/error.h"

namespace corvane {

class Component;
class Object;

// Outlives its entity for as long as anything refers to it.
struct Life {
    int holders = 0;
    int pins = 0;
    bool alive = true;
    bool inMemory = true;
};

class LifeHandle {
public:
    LifeHandle() = default;
    explicit LifeHandle(Life* life) : _life(life) {
        if (_life) ++_life->holders;
    }
    LifeHandle(const LifeHandle& other) : LifeHandle(other._life) {}
    LifeHandle(LifeHandle&& other) noexcept : _life(std::exchange(other._life, nullptr)) {}
    LifeHandle& operator=(LifeHandle other) noexcept {
        std::swap(_life, other._life);
        return *this;
    }
    ~LifeHandle() {
        if (_life && --_life->holders == 0) Free(_life);
    }

    Life* Get() const { return _life; }
    bool IsAlive() const { return _life && _life->alive; }

private:
    static void Free(Life* life);
    Life* _life = nullptr;
};

// What objects and components have in common. The engine frees a destroyed entity only between frames.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    bool IsAlive() const { return _life.IsAlive(); }
    const LifeHandle& GetLife() const { return _life; }
    // Objects and components in memory, for finding leaks.
    static int Count();

protected:
    Entity();

private:
    LifeHandle _life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U* target) : _life(target ? target->GetLife() : LifeHandle()), _target(target) {}
    template <class U>
    requires(!std::same_as<U, T> && std::derived_from<U, T>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Null once the target is destroyed. Do not keep the pointer beyond the current callback.
    T* Get() const { return _life.IsAlive() ? _target : nullptr; }
    explicit operator bool() const { return _life.IsAlive(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!_life.IsAlive()) ThrowAbsent(typeid(T*).name());
        return *_target;
    }

    // None when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    // A destroyed target equals none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    LifeHandle _life;
    T* _target = nullptr;
};

template <class T>
using Refs = std::vector<Ref<T>>;

// Asks the engine to keep a destroyed entity in memory, so that a callback or routine can still run on it. The request
// lapses two scene changes later, which also collects entities that pin each other.
class Pin {
public:
    Pin() = default;
    explicit Pin(const Entity& entity) : _life(entity.GetLife()) { ++_life.Get()->pins; }
    Pin(const Pin& other) : _life(other._life) {
        if (_life.Get()) ++_life.Get()->pins;
    }
    Pin& operator=(Pin other) noexcept {
        std::swap(_life, other._life);
        return *this;
    }
    ~Pin() {
        if (_life.Get()) --_life.Get()->pins;
    }

    bool HasLapsed() const { return _life.Get() && !_life.Get()->inMemory; }
    bool Holds(const Entity& entity) const { return _life.Get() == entity.GetLife().Get(); }

private:
    LifeHandle _life;
};

}  // namespace corvane
