// Finds the file that a bundle address names, and never one outside the bundle folder.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/files.h"

namespace corvane {

// The address is version + "/" + folder + "/" + name, as the client builds it after the bundle base. One server
// serves one build, so the version picks nothing: the file is folder/name under the bundle folder. None for a path
// with an empty, "." or ".." part, a backslash or a NUL, or one that resolves (links included) outside the folder.
std::optional<Path> FindBundleFile(const Path& bundleFolder, std::string_view address);

}  // namespace corvane
