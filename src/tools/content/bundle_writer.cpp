/*
 * Turns the content's bundles into zip archives on disk and records in a manifest what a client
 * needs to fetch and verify them. WriteBundles clears the served folder, writes the archives,
 * collects their entries and writes the manifest last, as an archive of its own. WriteManifest and
 * ReadManifest are the two directions of one JSON form, so a member added to one has to be added
 * to the other.
 */
#include "tools/content/bundle_writer.h"

#include "platform/base/digest.h"
#include "platform/base/json_value.h"
#include "platform/base/json_writer.h"
#include "platform/base/zip_archive.h"

namespace corvane::content {

std::string WriteManifest(const std::map<std::string, BundleEntry>& entries) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("bundles");
    writer.BeginArray();
    // The map is walked in key order, so equal entries come out in the same order each time.
    for (const auto& [name, entry] : entries) {
        writer.BeginObject();
        writer.Key("name");
        writer.Text(entry.name);
        writer.Key("hash");
        writer.Text(entry.hash);
        writer.Key("size");
        writer.Unsigned(entry.size);
        writer.Key("dependencies");
        writer.BeginArray();
        for (const std::string& dependency : entry.dependencies) writer.Text(dependency);
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return writer.Take();
}

std::map<std::string, BundleEntry> ReadManifest(std::string_view json) {
    std::map<std::string, BundleEntry> entries;
    const JsonValue manifest = ParseJson(json);
    const JsonValue* bundles = manifest.Find("bundles");
    Require(bundles, "a manifest lists its bundles under \"bundles\"");
    for (const JsonValue& bundle : bundles->Items()) {
        // Each member is required, so a missing one is reported by its name. The reference points
        // into the parsed manifest, which outlives the loop.
        const auto member = [&](std::string_view name) -> const JsonValue& {
            const JsonValue* found = bundle.Find(name);
            Require(found, "a bundle of the manifest lacks \"{}\"", name);
            return *found;
        };
        BundleEntry entry{member("name").AsText(), member("hash").AsText(), member("size").AsUnsigned()};
        for (const JsonValue& dependency : member("dependencies").Items())
            entry.dependencies.insert(dependency.AsText());
        // The key is copied out first, because the entry that holds the name is moved in the same
        // call.
        std::string name = entry.name;
        // When a name is listed twice, emplace keeps the first entry and drops the later one.
        entries.emplace(std::move(name), std::move(entry));
    }
    return entries;
}

std::map<std::string, BundleEntry> WriteBundles(const Path& folder,
                                                  const std::map<std::string, BundleContent>& bundles) {
    const Path served = folder / "bundles" / kPlatformFolder;
    // Bundles that the content no longer has must not linger where the server would offer them.
    std::filesystem::remove_all(served);
    std::map<std::string, BundleEntry> manifest;
    for (const auto& [name, bundle] : bundles) {
        const std::string archive = WriteZipArchive({bundle.files.begin(), bundle.files.end()});
        // The built-in bundle goes beside the served folder and gets no manifest entry.
        if (name == kBuiltInBundle) {
            WriteFile(folder / "builtin.bundle", archive);
            continue;
        }
        WriteFile(served / name, archive);
        // Hash and size are those of the zip archive as written, not of the files inside it.
        manifest[name] = {name, Sha256Hex(archive), archive.size(), bundle.dependencies};
    }
    WriteFile(served / kPlatformFolder, WriteZipArchive({{std::string(kManifestFile), WriteManifest(manifest)}}));
    return manifest;
}

}  // namespace corvane::content
