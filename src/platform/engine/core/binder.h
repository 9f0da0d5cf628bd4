// Declares what templates may set and call on a component. Include it in the .cpp only:
//
//     REGISTER_COMPONENT(Panel_Example);
//
//     void Panel_Example::Describe(Binder<Panel_Example>& b) {
//         b.FIELD(_lblName).OPTIONAL(_goBadge).METHOD(OnBtnConfirm);
//     }
//
// Describe is a public static member, may be left out, and lists only the class's own members: those of registered
// bases are inherited. A template must fill a FIELD that is a Ref or a list of them; values and assets keep defaults.
#pragma once

#include <type_traits>

#include "platform/engine/core/component_type.h"

#define CORVANE_MEMBER(member) #member, &std::remove_reference_t < decltype(b)> ::Self::member
#define FIELD(member) Field(CORVANE_MEMBER(member))
#define OPTIONAL(member) Optional(CORVANE_MEMBER(member))
#define METHOD(member) Method(CORVANE_MEMBER(member))

#define CORVANE_JOIN_NOW(a, b) a##b
#define CORVANE_JOIN(a, b) CORVANE_JOIN_NOW(a, b)
#define REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool CORVANE_JOIN(kRegistered, __LINE__) = ::corvane::Binder<Type>::Register()

namespace corvane {
namespace binding {

// Members are kept as members of Component, so that this code exists once for each field type, not for each class.
template <class Value, class Access>
class TypedField final : public FieldInfo {
public:
    explicit TypedField(Access access) : _access(access) {}

    void Set(Component& component, std::string_view text, const BindContext& context) const override {
        Store(component, FieldTraits<Value>::Parse(text, context));
    }
    void Animate([[maybe_unused]] Component& component, [[maybe_unused]] Vec4 value) const override {
        if constexpr (requires { FieldTraits<Value>::FromNumbers(value); }) {
            Store(component, FieldTraits<Value>::FromNumbers(value));
        }
    }

private:
    void Store(Component& component, Value value) const {
        if constexpr (std::is_member_object_pointer_v<Access>) {
            component.*_access = std::move(value);
        } else {
            _access(component, std::move(value));
        }
    }

    Access _access;
};

template <class T>
T Argument(const MethodCall& call) {
    if constexpr (std::is_same_v<T, MethodCall>) {
        return call;
    } else if constexpr (std::is_floating_point_v<T>) {
        return call.real;
    } else if constexpr (NamedEnum<T>) {
        return ParseEnum<T>(call.text).value_or(static_cast<T>(call.integer));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<T>(call.integer);
    } else if constexpr (requires { FieldTraits<T>::On(call.object); }) {
        return FieldTraits<T>::On(call.object);
    } else if constexpr (requires { FieldTraits<T>::Load(call.text, ""); }) {
        return FieldTraits<T>::Load(call.text, "");
    } else {
        return call.text;
    }
}

template <class Class, class Result, class... Args>
class TypedMethod final : public MethodInfo {
public:
    explicit TypedMethod(Result (Class::*method)(Args...)) : _method(method) {}

    void Call(Component& component, [[maybe_unused]] const MethodCall& call) const override {
        Class& self = static_cast<Class&>(component);
        if constexpr (std::is_same_v<Result, Routine>) {
            component.StartRoutine((self.*_method)(Argument<std::remove_cvref_t<Args>>(call)...), name);
        } else {
            (self.*_method)(Argument<std::remove_cvref_t<Args>>(call)...);
        }
    }

private:
    Result (Class::*_method)(Args...);
};

template <class Value>
void AddMember(ComponentType& type, std::string_view name, Value Component::*member, bool required) {
    type.AddField(new TypedField<Value, Value Component::*>(member), name, FieldTraits<Value>::Type(), required);
}

}  // namespace binding

template <class T>
class Binder {
public:
    using Self = T;

    template <class Value, class Class>
    Binder& Field(std::string_view name, Value Class::*member) {
        binding::AddMember(_type, name, static_cast<Value Component::*>(member), true);
        return *this;
    }
    template <class Value, class Class>
    Binder& Optional(std::string_view name, Value Class::*member) {
        binding::AddMember(_type, name, static_cast<Value Component::*>(member), false);
        return *this;
    }
    // An optional field that is written through a setter. Templates call it before OnCreate.
    template <class Class, class Parameter>
    Binder& Property(std::string_view name, void (Class::*setter)(Parameter)) {
        using Plain = std::remove_cvref_t<Parameter>;
        using Value = std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>;
        const auto store = [setter](Component& self, Value value) {
            (static_cast<Class&>(self).*setter)(std::move(value));
        };
        _type.AddField(new binding::TypedField<Value, decltype(store)>(store), name, FieldTraits<Value>::Type(), false);
        return *this;
    }
    // See MethodCall for the parameters it may take. A method that returns a Routine is started.
    template <class Class, class Result, class... Args>
    Binder& Method(std::string_view name, Result (Class::*method)(Args...)) {
        _type.AddMethod(new binding::TypedMethod<Class, Result, Args...>(method), name);
        return *this;
    }

    static bool Register() {
        Component* (*create)() = nullptr;
        if constexpr (requires { new T; }) create = []() -> Component* { return new T; };
        Binder binder(ComponentType::Register(typeid(T), create, FrameHooksOf<T>()));
        if constexpr (requires { T::Describe(binder); }) T::Describe(binder);
        return true;
    }

private:
    explicit Binder(ComponentType& type) : _type(type) {}
    ComponentType& _type;
};

}  // namespace corvane
