// Bundles and their manifest: what is written comes back whole, and the manifest's hash identifies it.
#include <gmock/gmock.h>

#include "platform/base/digest.h"
#include "platform/base/zip_archive.h"
#include "tools/content/bundle_writer.h"
#include "tools/content/score_synth.h"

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

TEST(ScoreTest, NotesBecomeSoundOfTheirLength) {
    const std::vector<float> samples = SynthesiseScore("chime.score", R"(# two notes and a rest
tempo 120
instrument bell wave=sine attack=0.01 decay=0.2 sustain=0.5 release=0.05 gain=0.5
part bell: C#5/8 r/8 [E5 G5]/4.)");
    // A beat is 0.5 s: an eighth, an eighth of rest and a dotted quarter end at 1.25 s, and the release adds 0.05 s.
    EXPECT_NEAR(static_cast<double>(samples.size()) / kSampleRate, 1.3, 0.01);
    const auto loudest = [&](double from, double to) {
        float peak = 0;
        for (size_t i = static_cast<size_t>(from * kSampleRate); i < static_cast<size_t>(to * kSampleRate); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
        }
        return peak;
    };
    EXPECT_GT(loudest(0.0, 0.25), 0.2f);
    EXPECT_LT(loudest(0.31, 0.5), 0.01f);  // the rest, once the first note's release has passed
    EXPECT_GT(loudest(0.55, 1.0), 0.2f);

    const std::string wav = EncodeWav(samples);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.size(), 44 + samples.size() * 2);
}

TEST(ScoreTest, AnEchoRepeatsTheNoteAndLengthensTheSound) {
    const std::vector<float> samples = SynthesiseScore("echo.score", R"(tempo 120
instrument ping wave=sine attack=0.001 decay=0.05 sustain=0 release=0 gain=0.5 echo=0.2 feedback=0.5
part ping: A5/16)");
    const auto loudest = [&](double from, double to) {
        float peak = 0;
        for (size_t i = static_cast<size_t>(from * kSampleRate); i < static_cast<size_t>(to * kSampleRate); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
        }
        return peak;
    };
    const float first = loudest(0, 0.1);
    EXPECT_LT(loudest(0.1, 0.19), 0.01f);  // silence until the first repeat
    EXPECT_NEAR(loudest(0.2, 0.3), first * 0.5f, 0.02f);
    EXPECT_NEAR(loudest(0.4, 0.5), first * 0.25f, 0.02f);
    EXPECT_GT(samples.size(), static_cast<size_t>(1.2 * kSampleRate));  // long enough for the repeats to die away
}

TEST(ScoreTest, AFaultNamesItsLine) {
    EXPECT_THAT([] { SynthesiseScore("bad.score", "tempo 90\ninstrument a wave=sine\npart a: C5/4 H5/4"); },
                testing::ThrowsMessage<SourceError>(testing::HasSubstr("bad.score:3: 'H5' is not a note")));
    EXPECT_THAT([] { SynthesiseScore("bad.score", "tempo 90\n\npart b: C5"); },
                testing::ThrowsMessage<SourceError>(testing::HasSubstr("bad.score:3: there is no instrument b")));
}

}  // namespace
}  // namespace corvane::content
