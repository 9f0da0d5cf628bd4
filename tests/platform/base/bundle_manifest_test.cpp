/*
 * Writes two bundle entries to manifest text and reads them back by name, then checks that text
 * which is no manifest raises CheckedError and does not come back as an empty or partial map.
 */
#include "platform/base/bundle_manifest.h"

#include <gmock/gmock.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

TEST(BundleManifest, ComesBackByNameAndRefusesWhatIsNoManifest) {
    const std::map<std::string, ManifestEntry> written = {
        {"atlas", {"atlas", "9f86d0", 4096, {}}},
        {"mainui", {"mainui", "60303a", 81920, {"atlas", "sfx"}}},
    };
    const std::map<std::string, ManifestEntry> read = ReadManifest(WriteManifest(written));
    ASSERT_THAT(read, testing::SizeIs(2));
    EXPECT_EQ(read.at("mainui").hash, "60303a");
    EXPECT_EQ(read.at("mainui").size, 81920u);
    EXPECT_THAT(read.at("mainui").dependencies, testing::ElementsAre("atlas", "sfx"));

    // In turn: no text, bundles that are no list, an entry with only a name, and a negative size.
    for (const char* text : {"", "{\"bundles\": 3}", "{\"bundles\": [{\"name\": \"atlas\"}]}",
                             "{\"bundles\": [{\"name\": \"atlas\", \"hash\": \"9f\", \"size\": -1}]}"}) {
        EXPECT_THROW(ReadManifest(text), CheckedError) << text;
    }
}

}  // namespace
}  // namespace corvane
