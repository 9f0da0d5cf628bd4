// Bundles and their manifest: what is written comes back whole, and the manifest's hash identifies it.
#include <gmock/gmock.h>

#include "platform/base/digest.h"
#include "platform/base/zip_archive.h"
#include "tools/content/bundle_writer.h"

namespace corvane::content {
namespace {

TEST(BundleWriterTest, ABundleComesBackThroughItsManifestHash) {
    const TemporaryFolder folder;
    std::map<std::string, BundleContent> bundles;
    bundles["builtin"].files = {{"Localization.json", "{\"1\":\"Yes\"}"}};
    bundles["mainui"] = {{{"Panel_Example.template", "<Object/>"}}, {"atlas"}};
    bundles["atlas"].files = {{"ui_0.png", std::string("\x89PNG\0\1", 6)},
                              {"Btn.sprite", "ui_0 0 0 4 4 0.5 0.5 0 0 0 0 100"}};
    WriteBundles(folder.Location(), bundles);

    EXPECT_EQ(ReadZipArchive(*ReadFile(folder / "builtin.bundle")).at("Localization.json"), "{\"1\":\"Yes\"}");
    const Path served = folder / "bundles" / kPlatformFolder;
    const ArchiveFiles manifestBundle = ReadZipArchive(*ReadFile(served / kPlatformFolder));
    const auto manifest = ReadManifest(manifestBundle.at(std::string(kManifestFile)));
    ASSERT_THAT(manifest, testing::SizeIs(2));  // the built-in bundle ships with the program, not from the server

    for (const auto& [name, entry] : manifest) {
        const std::string bytes = *ReadFile(served / name);
        EXPECT_EQ(entry.hash, Sha256Hex(bytes)) << name;
        EXPECT_EQ(entry.size, bytes.size());
        const ArchiveFiles files = ReadZipArchive(bytes);
        EXPECT_EQ(ArchiveFiles(bundles[name].files.begin(), bundles[name].files.end()), files);
    }
    EXPECT_THAT(manifest.at("mainui").dependencies, testing::ElementsAre("atlas"));

    // An altered bundle no longer matches its hash.
    std::string altered = *ReadFile(served / "atlas");
    altered[altered.size() / 2] ^= 1;
    EXPECT_NE(Sha256Hex(altered), manifest.at("atlas").hash);
}

}  // namespace
}  // namespace corvane::content
