#include "platform/engine/assets/assets.h"

#include <future>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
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

// A file that its asset reads on another thread, as music is, comes out whole while the bundle's other files are read
// meanwhile, and also once the bundle is gone.
struct ReadApart {
    static constexpr std::string_view kExtension = ".wav";
    static Shared<ReadApart> DecodeFile(Bundle&, std::string_view, BundleFile file) {
        return MakeShared<ReadApart>(file.Size(), std::async(std::launch::async, [file] { return file.Read(); }));
    }
    size_t size;
    std::future<std::string> bytes;
};

struct ReadNow {
    static constexpr std::string_view kExtension = ".json";
    static constexpr bool kReleasedWhenUnused = true;
    static Shared<ReadNow> DecodeFile(Bundle&, std::string_view, BundleFile file) {
        return MakeShared<ReadNow>(file.Read());
    }
    std::string bytes;
};

TEST(Bundles, AFileReadOnAnotherThread) {
    const TemporaryFolder folder;
    ArchiveFiles files = kFiles;
    std::string track(3 << 20, '\0');
    for (size_t i = 0; i < track.size(); ++i) track[i] = static_cast<char>(i * 7 % 251);
    files["theme.wav"] = track;
    WriteFile(folder / "bgm.bundle", WriteZipArchive(files));
    std::vector<Shared<Bundle>> bundles{Bundle::FromArchiveFile("bgm", folder / "bgm.bundle"),
                                        MakeShared<Bundle>("bgm", Bundle::Files(files))};
    for (Shared<Bundle>& bundle : bundles) {
        const Shared<ReadApart> reading = bundle->Load<ReadApart>("theme");
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(bundle->Load<ReadNow>("Localization")->bytes, kFiles.at("Localization.json"));
            bundle->ReleaseUnused();
        }
        bundle = nullptr;
        EXPECT_EQ(reading->size, track.size());
        EXPECT_TRUE(reading->bytes.get() == track);
    }
}

// Bundles and their files are found whatever the case of the name asked for, a name too long for the lookup's own
// room included, and a name that differs only past a shorter one's end is not taken for it.
TEST(Bundles, NamesAreFoundInAnyCase) {
    const std::string longName = "Atlas/" + std::string(200, 'q') + "Icon";
    const auto bundle =
        MakeShared<Bundle>("Atlas_Icons", Bundle::Files{{"ui_Frame.json", "frame"}, {longName + ".json", "long"}});
    Assets::Add(bundle);
    EXPECT_EQ(Assets::FindBundle("atlas_icons"), bundle);
    EXPECT_EQ(Assets::FindBundle("ATLAS_ICONS"), bundle);
    EXPECT_EQ(Assets::FindBundle("atlas_icon"), nullptr);
    EXPECT_EQ(Assets::FindBundle("atlas_iconsx"), nullptr);
    EXPECT_EQ(bundle->Load<TextAsset>("UI_FRAME.JSON")->Text, "frame");
    EXPECT_EQ(bundle->Load<TextAsset>(ToLower(longName) + ".JSON")->Text, "long");
    EXPECT_EQ(bundle->Load<TextAsset>("ui_frame.jso"), nullptr);
    Assets::Remove("Atlas_Icons");
    EXPECT_EQ(Assets::FindBundle("atlas_icons"), nullptr);
}

}  // namespace
}  // namespace corvane
