/*
 * Keeps a process-wide registry of component classes and answers lookups of their fields and
 * methods. Register creates an entry, AddField and AddMethod fill it, and the finders then search
 * the class and its registered bases, nearest first. That line of bases is read from the C++
 * runtime's type records and cached at the first lookup, so a class's bases must be registered
 * before anything is looked up in it. CallMethod uses the same lookups to send a call by name to
 * the components of an object.
 */
#include "platform/engine/core/component_type.h"

#include <cxxabi.h>

#include <map>
#include <typeindex>
#include <unordered_map>

#include "platform/base/text.h"

namespace corvane {
namespace {

// `byId` points into the nodes of `byName`. A std::map never moves its nodes, so these pointers,
// and the reference Register returns, stay valid as more classes are added.
struct Registry {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byId;
};

// Built at the first call, so Register works from the initialisers of globals in other files, in
// whatever order those run.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// A class and all its bases, nearest first. The compiler's own records are read so that no registration has to repeat,
// and perhaps misstate, what the class already declares.
void CollectAncestry(const std::type_info& id, std::vector<const std::type_info*>& ancestry) {
    // The walk goes depth first: for D with bases B and C, where B derives from A, the order is D,
    // B, A, C.
    ancestry.push_back(&id);
    // A class without bases matches neither record type, which ends the recursion. The first is
    // used for a single public, non-virtual base at offset zero, the second for all other
    // inheritance.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&id)) {
        CollectAncestry(*single->__base_type, ancestry);
    } else if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&id)) {
        const abi::__base_class_type_info* bases = multiple->__base_info;
        for (unsigned i = 0; i < multiple->__base_count; ++i) CollectAncestry(*bases[i].__base_type, ancestry);
    }
}

std::vector<const ComponentType*> RegisteredAncestry(const std::type_info& id) {
    std::vector<const std::type_info*> ancestry;
    CollectAncestry(id, ancestry);
    std::vector<const ComponentType*> registered;
    for (const std::type_info* ancestor : ancestry) {
        // An unregistered class is skipped on its own; registered bases above it are still found.
        const auto found = TheRegistry().byId.find(*ancestor);
        if (found != TheRegistry().byId.end()) registered.push_back(found->second);
    }
    return registered;
}

std::string Quoted(std::string_view name) {
    return fmt::format("\"{}\"", name);
}

// `required` is reported only for object and component references; for other kinds it comes out
// false whatever the field says.
std::string DescribeField(const FieldInfo& field) {
    const FieldType& type = field.type;
    const bool isReference = type.kind == FieldKind::Object || type.kind == FieldKind::Component;
    std::vector<std::string> enumerators;
    if (type.enumerators) {
        for (const Enumerator& enumerator : *type.enumerators) enumerators.push_back(Quoted(enumerator.name));
    }
    // The type id is that of a pointer to the component, so its readable name carries a star that
    // has to go.
    const std::string component = type.component ? Replace(ReadableTypeName(type.component->name()), "*", "") : "";
    return fmt::format(
        R"({{"name":"{}","kind":"{}","list":{},"required":{},"component":"{}","extension":"{}","enumerators":[{}]}})",
        field.name, EnumName(type.kind), type.isList, field.required && isReference, component, type.assetExtension,
        Join(enumerators, ","));
}

}  // namespace

// A second class with the same readable name fails here instead of replacing the first.
ComponentType& ComponentType::Register(const std::type_info& id, Component* (*create)(), uint8_t frameHooks) {
    const std::string name = ReadableTypeName(id.name());
    const auto [entry, isNew] = TheRegistry().byName.try_emplace(name);
    Require(isNew, "two components are named {}", name);
    ComponentType& type = entry->second;
    type.Name = name;
    type.Create = create;
    type.FrameHooks = frameHooks;
    type._id = &id;
    TheRegistry().byId[id] = &type;
    return type;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto found = TheRegistry().byName.find(name);
    return found == TheRegistry().byName.end() ? nullptr : &found->second;
}

const ComponentType* ComponentType::Of(const Component& component) {
    // Only a class that is not itself registered pays for the walk over its bases, and it does so
    // at each call, since that result is not cached.
    const auto found = TheRegistry().byId.find(typeid(component));
    if (found != TheRegistry().byId.end()) return found->second;
    const auto bases = RegisteredAncestry(typeid(component));
    return bases.empty() ? nullptr : bases.front();
}

// Takes ownership of `field`. The name is kept as a view, so its characters must live as long as
// the registry, as those of a literal do.
void ComponentType::AddField(FieldInfo* field, std::string_view name, FieldType type, bool required) {
    field->name = name;
    field->type = type;
    field->required = required;
    _fields.emplace_back(field);
}

void ComponentType::AddMethod(MethodInfo* method, std::string_view name) {
    method->name = name;
    _methods.emplace_back(method);
}

const std::vector<const ComponentType*>& ComponentType::Lineage() const {
    // The class itself is registered, so a finished lineage has at least one entry and an empty
    // one means that it was not worked out yet.
    if (_lineage.empty()) _lineage = RegisteredAncestry(*_id);
    return _lineage;
}

// The nearest class wins, so a field hides one of the same name in a base.
const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const ComponentType* type : Lineage()) {
        for (const auto& field : type->_fields) {
            if (field->name == name) return field.get();
        }
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
    for (const ComponentType* type : Lineage()) {
        for (const auto& method : type->_methods) {
            if (method->name == name) return method.get();
        }
    }
    return nullptr;
}

std::string ComponentType::DescribeAll() {
    std::vector<std::string> components;
    for (const auto& [name, type] : TheRegistry().byName) {
        std::vector<const std::type_info*> ancestry;
        CollectAncestry(*type._id, ancestry);
        std::vector<std::string> bases, fields, methods;
        // Entry 0 is the class itself. Unregistered bases are named here too, while fields and
        // methods come from registered ones only.
        for (size_t i = 1; i < ancestry.size(); ++i) bases.push_back(Quoted(ReadableTypeName(ancestry[i]->name())));
        for (const ComponentType* level : type.Lineage()) {
            for (const auto& field : level->_fields) {
                // FindField returns the nearest field of that name, so one hidden by a derived
                // class fails this comparison and is left out.
                if (type.FindField(field->name) == field.get()) fields.push_back(DescribeField(*field));
            }
            for (const auto& method : level->_methods) methods.push_back(Quoted(method->name));
        }
        components.push_back(fmt::format(R"({{"name":"{}","bases":[{}],"abstract":{},"fields":[{}],"methods":[{}]}})",
                                         name, Join(bases, ","), !type.Create, Join(fields, ","), Join(methods, ",")));
    }
    return fmt::format("{{\"components\":[\n{}\n]}}\n", Join(components, ",\n"));
}

// Calls the method on every component that has it, not just the first. True means that one was
// found, whatever came of the call.
bool CallMethod(const Ref<Object>& receiver, const MethodCall& call) {
    if (!receiver) return false;
    bool called = false;
    for (const Ref<Component>& component : receiver->GetAll<Component>()) {
        // A method called earlier in this loop may have destroyed this component, hence the null
        // check at each turn.
        Component* alive = component.Get();
        const ComponentType* type = alive ? ComponentType::Of(*alive) : nullptr;
        const MethodInfo* method = type ? type->FindMethod(call.name) : nullptr;
        if (!method) continue;
        called = true;
        Guarded(alive, [&] { method->Call(*alive, call); });
    }
    return called;
}

}  // namespace corvane
