// A call of a component's method by name, from a clip event or a template's action.
#pragma once

#include <string>

#include "platform/engine/core/ref.h"

namespace corvane {

// Each parameter of the method takes the member that suits its type: an integer, bool or enumeration `integer`, a float
// `real`, a string or asset `text`, a Ref `object`; a `const MethodCall&` gets the whole record.
struct MethodCall {
    std::string name;
    float time = 0;  // of a clip event, in seconds from the clip's start
    float real = 0;
    int integer = 0;
    std::string text;
    Ref<Object> object;  // in an action without an object argument: the sender
};

// Calls the method on every component of `receiver` that declares it, and tells whether there was one. Errors are
// logged.
bool CallMethod(const Ref<Object>& receiver, const MethodCall& call);

}  // namespace corvane
