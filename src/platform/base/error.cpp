/*
 * Formats and throws the checked errors that the header's templates raise, and makes type names
 * readable for their messages.
 */
#include "platform/base/error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace corvane {

void ThrowChecked(fmt::string_view format, fmt::format_args args) {
    throw CheckedError(fmt::vformat(format, args));
}

void ThrowAbsent(const char* mangledType) {
    Fail("used a {} that is absent or destroyed", ReadableTypeName(mangledType));
}

std::string ReadableTypeName(const char* mangledType) {
    // The demangled name is allocated with malloc, so free must release it. It is null on failure,
    // and the mangled name then serves instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledType, nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string name = demangled ? demangled.get() : mangledType;
    // The search ends at the first '<' so that scopes inside template arguments are not mistaken
    // for the type's own: "a::Box<b::Item>" becomes "Box<b::Item>".
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace corvane
