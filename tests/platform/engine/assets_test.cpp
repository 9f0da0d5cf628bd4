#include "platform/engine/assets/assets.h"

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/zip_archive.h"

namespace corvane {
namespace {

using testing::HasSubstr;

// A bundle as the content compiler writes one: a text that is packed and a picture that is stored as it stands.
const ArchiveFiles kFiles = {{"Localization.json", std::string(300, 'a') + "{\"1\":\"Yes\"}"},
                             {"ui_0.png", std::string("\x89PNG\r\n\x1a\n-pixels-", 17)}};

// Every way a download can end early is a load error that names the bundle, and a byte changed anywhere on the way
// is one too, or leaves every file as it was: never a bundle with other content.
TEST(Bundles, ATruncatedOrAlteredArchiveIsALoadErrorThatNamesTheBundle) {
    const std::string whole = WriteZipArchive(kFiles);
    const auto load = [](std::string_view bytes) -> std::string {
        try {
            const Shared<Bundle> bundle = Bundle::FromArchive("mainui", bytes);
            std::string content;
            for (const auto& [name, bytes] : kFiles) {
                const Shared<TextAsset> file = bundle->Load<TextAsset>(name);
                content += file && file->Text == bytes ? "" : name + " differs ";
            }
            return content;
        } catch (const CheckedError& error) {
            return error.what();
        }
    };
    EXPECT_EQ(load(whole), "");
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_THAT(load(whole.substr(0, length)), HasSubstr("The bundle mainui cannot be read")) << length;
    for (size_t at = 0; at < whole.size(); ++at) {
        std::string altered = whole;
        altered[at] ^= 0x20;
        const std::string outcome = load(altered);
        EXPECT_THAT(outcome, testing::AnyOf("", HasSubstr("The bundle mainui cannot be read"))) << at;
    }
}

// A bundle kept on disk reads a file when it is decoded, also once the cache has removed the archive; a file damaged
// on disk is an error of that decoding, which names the bundle, and leaves the others readable.
TEST(Bundles, OneKeptOnDiskReadsItsFilesWhenTheyAreDecoded) {
    const TemporaryFolder folder;
    std::string bytes = WriteZipArchive(kFiles);
    const size_t picture = bytes.find("-pixels-");
    ASSERT_NE(picture, std::string::npos);
    bytes[picture] = '+';
    WriteFile(folder / "mainui.bundle", bytes);

    const Shared<Bundle> bundle = Bundle::FromArchiveFile("mainui", folder / "mainui.bundle");
    std::filesystem::remove(folder / "mainui.bundle");
    EXPECT_THAT(bundle->Names<TextAsset>(), testing::ElementsAre("Localization.json", "ui_0.png"));
    EXPECT_EQ(bundle->Load<TextAsset>("Localization.json")->Text, kFiles.at("Localization.json"));
    try {
        bundle->Load<TextAsset>("ui_0.png");
        ADD_FAILURE() << "a damaged file was read";
    } catch (const CheckedError& error) {
        EXPECT_THAT(error.what(), HasSubstr("The bundle mainui cannot be read"));
    }
    EXPECT_THROW(Bundle::FromArchiveFile("gone", folder / "mainui.bundle"), CheckedError);
}

}  // namespace
}  // namespace corvane
