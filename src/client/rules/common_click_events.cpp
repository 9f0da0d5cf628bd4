/*
 * Connects buttons to component methods that are looked up by name at run time, and attaches
 * tooltips. Both click functions lead to AddCall, which finds the method, packs the arguments into
 * one MethodCall and adds a handler that replays it on a click.
 */
#include "client/rules/common.h"
#include "platform/base/error.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/method_call.h"
#include "platform/engine/core/object.h"
#include "platform/widgets/controls/button.h"

namespace corvane {
namespace {

// Each argument in the member of the call that a parameter of its type reads: a method takes at most one of each.
MethodCall CallWith(std::string_view method, const std::vector<Common::sParameter>& arguments) {
    MethodCall call{.name = std::string(method)};
    // A later argument of the same type overwrites the earlier one: the integers 1 and 2 leave 2.
    for (const Common::sParameter& argument : arguments)
        std::visit(
            [&call]<class Value>(const Value& value) {
                // The tests are made at compile time because the members differ in type and an
                // assignment to the wrong one need not compile.
                if constexpr (std::is_same_v<Value, int>) call.integer = value;
                if constexpr (std::is_same_v<Value, float>) call.real = value;
                if constexpr (std::is_same_v<Value, std::string>) call.text = value;
                if constexpr (std::is_same_v<Value, Ref<Object>>) call.object = value;
            },
            argument.value);
    return call;
}

void AddCall(Component& target, Button& button, std::string_view method, const std::vector<Common::sParameter>& args) {
    const ComponentType* type = ComponentType::Of(target);
    // The lookup is made while wiring, so a wrong method name is reported here and not at the
    // first click.
    const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    Require(info != nullptr, "{} has no method {} for a button to call", type ? type->Name : "the target", method);
    // The arguments are copied into the call now, and later changes to the list have no effect.
    // The target and the method info are captured without ownership and must still exist when the
    // handler runs.
    button.Click.Add(target.Bind([&target, info, call = CallWith(method, args)] { info->Call(target, call); }));
}

}  // namespace

void Common::AddonClickEvent(Component& target, Button& button, std::string_view method, const sParameter& argument) {
    AddCall(target, button, method, {argument});
}

void Common::AddonClickEvents(Component& target, Button& button, std::string_view method,
                              const std::vector<sParameter>& arguments) {
    AddCall(target, button, method, arguments);
}

Ref<TooltipFunc> Common::AddTooltip(Object& object, TooltipTarget target) {
    const Ref<TooltipFunc> tooltip = object.GetOrAdd<TooltipFunc>();
    tooltip->SetTargetObj(std::move(target));
    return tooltip;
}

}  // namespace corvane
