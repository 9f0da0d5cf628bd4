#include "tools/content/bundle_writer.h"

#include "platform/base/digest.h"
#include "platform/base/zip_archive.h"

namespace corvane::content {

std::map<std::string, ManifestEntry> WriteBundles(const Path& folder,
                                                  const std::map<std::string, BundleContent>& bundles) {
    const Path served = folder / "bundles" / kPlatformFolder;
    // Bundles that the content no longer has must not linger where the server would offer them.
    std::filesystem::remove_all(served);
    std::map<std::string, ManifestEntry> manifest;
    for (const auto& [name, bundle] : bundles) {
        const std::string archive = WriteZipArchive({bundle.files.begin(), bundle.files.end()});
        if (name == kBuiltInBundle) {
            WriteFile(folder / "builtin.bundle", archive);
            continue;
        }
        WriteFile(served / name, archive);
        manifest[name] = {
            name, Sha256Hex(archive), archive.size(), {bundle.dependencies.begin(), bundle.dependencies.end()}};
    }
    WriteFile(served / kPlatformFolder, WriteZipArchive({{std::string(kManifestFile), WriteManifest(manifest)}}));
    return manifest;
}

}  // namespace corvane::content
