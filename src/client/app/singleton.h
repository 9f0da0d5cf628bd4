// The three ways a manager of the client has its one instance: a component that outlives scene loads (SingleTon), a
// component that goes with its scene (MonoSingleton) and a plain object that is never destroyed (NativeSingleton).
//
//     class GameManager : public SingleTon<GameManager> { ... void OnDestroy() override { SingleTon::OnDestroy(); } };
//     GameManager::Instance()->LoadScene("Scene_Lobby", true);   // finds or makes it
//     if (Panel_Wait::GetInstance()) return;                     // never makes one
#pragma once

#include <string>

#include "platform/base/error.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

namespace singleton_detail {

// The name of T without its namespace, for the object that Instance makes.
std::string ObjectNameOf(const std::type_info& type);

template <class T, bool kKeep>
class ComponentSingleton : public Component {
public:
    // The registered instance while it lives; else the first active T in the loaded scenes; else a new object named
    // after T, whose creation runs inside this call.
    static Ref<T> Instance() {
        if (_instance) return _instance;
        _instance = Object::FindComponent<T>();
        if (_instance) return _instance;
        const Ref<Object> object = Object::Create(ObjectNameOf(typeid(T)));
        if constexpr (kKeep) object->KeepAcrossScenes();
        _instance = object->Add<T>();
        return _instance;
    }
    // Registers another instance, as the wait overlay does with each new one.
    static void SetInstance(const Ref<T>& instance) { _instance = instance; }
    // The registered instance or none; makes nothing.
    static Ref<T> GetInstance() { return _instance; }

protected:
    // Forgets the registered instance only when it is this one: an older instance that dies after a newer one took
    // its place must not unregister the newer.
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace singleton_detail

template <class T>
using SingleTon = singleton_detail::ComponentSingleton<T, true>;
template <class T>
using MonoSingleton = singleton_detail::ComponentSingleton<T, false>;

// For a plain object reached only from the main thread.
template <class T>
class NativeSingleton {
public:
    static T& Instance() {
        CreateInstance();
        return *_instance;
    }
    static void CreateInstance() {
        if (!_instance) _instance = new T();
    }
    // Gone, as when the program ends: the next Instance makes it afresh.
    static void Forget() {
        delete _instance;
        _instance = nullptr;
    }

protected:
    NativeSingleton() = default;

private:
    static inline T* _instance = nullptr;
};

}  // namespace corvane
