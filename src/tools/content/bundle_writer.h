// Bundles as the game reads them (zip archives of named files) and the manifest that lists each with its hash, size
// and the bundles it needs.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/base/files.h"

namespace corvane::content {

// The folder of bundles on the bundle server, and the name of the bundle inside it that holds the manifest.
constexpr std::string_view kPlatformFolder = "Desktop.bundle";
constexpr std::string_view kManifestFile = "AssetBundleManifest.json";
constexpr std::string_view kBuiltInBundle = "builtin";

struct BundleContent {
    std::map<std::string, std::string> files;  // file name to bytes
    std::set<std::string> dependencies;
};

struct BundleEntry {
    std::string name;
    std::string hash;  // SHA-256 of the archive, in hexadecimal
    size_t size = 0;
    std::set<std::string> dependencies;
};

// The manifest's JSON: {"bundles":[{"name":..., "hash":..., "size":..., "dependencies":[...]}]}.
std::string WriteManifest(const std::map<std::string, BundleEntry>& entries);
std::map<std::string, BundleEntry> ReadManifest(std::string_view json);

// Writes `builtin` beside the programs as builtin.bundle and the others, with the manifest bundle, into
// bundles/Desktop.bundle/ under `folder`. Returns the manifest.
std::map<std::string, BundleEntry> WriteBundles(const Path& folder,
                                                  const std::map<std::string, BundleContent>& bundles);

}  // namespace corvane::content
