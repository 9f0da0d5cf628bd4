// Writes the bundles as the game reads them (zip archives of named files), and the manifest that lists each with its
// hash, size and the bundles it needs.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/base/bundle_manifest.h"
#include "platform/base/files.h"

namespace corvane::content {

// The bundle that ships beside the programs instead of coming from the bundle server.
constexpr std::string_view kBuiltInBundle = "builtin";

struct BundleContent {
    std::map<std::string, std::string> files;  // file name to bytes
    std::set<std::string> dependencies;
};

// Writes `builtin` beside the programs as builtin.bundle and the others, with the manifest bundle, into
// bundles/Linux.bundle/ under `folder`. Returns the manifest.
std::map<std::string, ManifestEntry> WriteBundles(const Path& folder,
                                                  const std::map<std::string, BundleContent>& bundles);

}  // namespace corvane::content
