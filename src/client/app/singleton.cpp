/*
 * Cuts a type's readable name after its last "::", so "corvane::GameManager" gives "GameManager";
 * an unscoped name stays whole.
 */
#include "client/app/singleton.h"

namespace corvane::singleton_detail {

std::string ObjectNameOf(const std::type_info& type) {
    std::string name = ReadableTypeName(type.name());
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace corvane::singleton_detail
