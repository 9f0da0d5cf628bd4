// The app's own resources, built into it and there before any bundle: one flat set of names, so that a resource path
// such as "BGM/bgm_start" or "Prefabs/Panel_Logo" names its last part.
#pragma once

#include <string_view>

namespace corvane {

constexpr std::string_view BuiltInName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace corvane
