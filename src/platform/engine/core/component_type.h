// What templates and clips know of a component class: its name, fields and methods.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/field_traits.h"
#include "platform/engine/core/method_call.h"

namespace corvane {

class FieldInfo {
public:
    virtual ~FieldInfo() = default;
    virtual void Set(Component& component, std::string_view text, const BindContext& context) const = 0;
    // Does nothing for a field that is not a bool, number, vector or colour.
    virtual void Animate(Component& component, Vec4 value) const = 0;

    std::string_view name;
    FieldType type;
    bool required = false;
};

class MethodInfo {
public:
    virtual ~MethodInfo() = default;
    virtual void Call(Component& component, const MethodCall& call) const = 0;

    std::string_view name;
};

class ComponentType {
public:
    // `create` is null for an abstract class.
    static ComponentType& Register(const std::type_info& id, Component* (*create)(), uint8_t frameHooks);
    static const ComponentType* Find(std::string_view name);
    // The component's own class if that is registered, else its nearest registered base.
    static const ComponentType* Of(const Component& component);
    // Every registered class as JSON, for the content compiler to check templates against.
    static std::string DescribeAll();

    void AddField(FieldInfo* field, std::string_view name, FieldType type, bool required);
    void AddMethod(MethodInfo* method, std::string_view name);
    // These also look in the base classes.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    std::string Name;
    Component* (*Create)() = nullptr;
    uint8_t FrameHooks = 0;

private:
    // This class, then its registered bases, nearest first.
    const std::vector<const ComponentType*>& Lineage() const;

    const std::type_info* _id = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
    std::vector<std::unique_ptr<MethodInfo>> _methods;
    mutable std::vector<const ComponentType*> _lineage;
};

}  // namespace corvane
