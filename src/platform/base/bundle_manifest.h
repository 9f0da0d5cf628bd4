// The manifest of the bundles that the bundle server offers: for each bundle its name, the SHA-256 of its archive, its
// size and the bundles it needs. The content compiler writes it into the manifest bundle; the game reads it there.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"

namespace corvane {

// The folder of bundles on the bundle server, and the name of the bundle inside it that holds the manifest.
constexpr std::string_view kPlatformFolder = "Linux.bundle";
constexpr std::string_view kManifestFile = "AssetBundleManifest.json";

struct ManifestEntry {
    std::string name;
    std::string hash;  // SHA-256 of the archive, in hexadecimal
    uint64_t size = 0;
    std::vector<std::string> dependencies;
    FIELDS(name, hash, size, dependencies)
};

// {"bundles":[{"name":..., "hash":..., "size":..., "dependencies":[...]}]}, in the order of the names.
std::string WriteManifest(const std::map<std::string, ManifestEntry>& entries);
// By name; a checked error, saying where, for a text that is no manifest.
std::map<std::string, ManifestEntry> ReadManifest(std::string_view json);

}  // namespace corvane
