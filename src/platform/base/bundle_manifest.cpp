/*
 * Turns a map of entries into the manifest's JSON text and back, through a wrapper record whose
 * single field becomes the outer object.
 */
#include "platform/base/bundle_manifest.h"

#include "platform/base/json.h"

namespace corvane {
namespace {

struct Manifest {
    std::vector<ManifestEntry> bundles;
    FIELDS(bundles)
};

}  // namespace

std::string WriteManifest(const std::map<std::string, ManifestEntry>& entries) {
    Manifest manifest;
    for (const auto& [name, entry] : entries) manifest.bundles.push_back(entry);
    return ToJson(manifest);
}

std::map<std::string, ManifestEntry> ReadManifest(std::string_view json) {
    std::map<std::string, ManifestEntry> entries;
    for (ManifestEntry& entry : FromJson<Manifest>(json).bundles) {
        Require(!entry.name.empty() && !entry.hash.empty(), "a bundle of the manifest lacks its name or its hash");
        // The key is a separate copy because the whole entry is moved in the same call. If a name
        // occurs twice, the later entry wins.
        std::string name = entry.name;
        entries.insert_or_assign(std::move(name), std::move(entry));
    }
    return entries;
}

}  // namespace corvane
