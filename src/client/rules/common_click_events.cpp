#include "client/rules/common.h"
#include "platform/base/error.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/method_call.h"
#include "platform/engine/core/object.h"
#include "platform/widgets/controls/button.h"

namespace corvane {
namespace {

// The argument in the member of the call that a parameter of its type reads.
MethodCall CallWith(std::string_view method, const Common::sParameter& argument) {
    MethodCall call{.name = std::string(method)};
    std::visit(
        [&call]<class Value>(const Value& value) {
            if constexpr (std::is_same_v<Value, int>) call.integer = value;
            if constexpr (std::is_same_v<Value, float>) call.real = value;
            if constexpr (std::is_same_v<Value, std::string>) call.text = value;
            if constexpr (std::is_same_v<Value, Ref<Object>>) call.object = value;
        },
        argument.value);
    return call;
}

}  // namespace

void Common::AddonClickEvent(Component& target, Button& button, std::string_view method, const sParameter& argument) {
    const ComponentType* type = ComponentType::Of(target);
    const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    Require(info != nullptr, "{} has no method {} for a button to call", type ? type->Name : "the target", method);
    button.Click.Add(target.Bind([&target, info, call = CallWith(method, argument)] { info->Call(target, call); }));
}

}  // namespace corvane
