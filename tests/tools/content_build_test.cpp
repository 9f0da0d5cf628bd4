// The whole content build on a small content folder: what goes into which bundle, what each bundle needs, and that
// one build reports every fault it finds.
#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/zip_archive.h"
#include "tools/content/bundle_writer.h"
#include "tools/content/content_build.h"
#include "tools/test_schema.h"

namespace corvane::content {
namespace {

using testing::HasSubstr;

// Sets up a content folder with one valid source of each kind. A test may write further files
// before it calls BuildContent, which reads the folder only then.
class ContentBuildTest : public testing::Test {
protected:
    ContentBuildTest() {
        // Maps each content folder to the bundle that takes it. A folder not named here is a
        // fault, which the stray folder below brings about.
        Write("content/bundles.json",
              R"({"theme": "builtin", "art": "atlas", "ui": "mainui", "sound": "sfx", "fx": "fxeffect"})");
        Write("content/theme/theme.xml", R"(<Theme><Token name="cyan" value="#2fc8f0"/></Theme>)");
        Write("content/art/Btn_Plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"
            data-border="8 8 8 8"><rect width="40" height="20" fill="$cyan"/></svg>)");
        Write("content/ui/texts.json", R"({"example.title": "Example"})");
        // The panel refers to both other sources: the label to a key of texts.json, the image to
        // the sprite drawn by Btn_Plain.svg. The image is what makes mainui depend on atlas.
        Write("content/ui/panel_example.xml", R"(<Panel name="Panel_Example" script="Panel_Example">
  <Label text="@example.title" bind="_lblName"/>
  <Image sprite="Btn_Plain" type="Sliced"/>
</Panel>)");
        Write("content/sound/tick.score", "instrument t wave=noise decay=0.02 sustain=0\npart t: C6/32");
        // The hit at 0.9 s lies within the second that an effect lives, so this clip passes where
        // FX_Late, with its hit at 1.2 s, does not.
        Write("content/fx/FX_Spiral.anim", R"(<Animations default="spiral"><Clip name="spiral" length="1">
  <Event time="0.9" name="EventHit" text="Hit"/>
</Clip></Animations>)");
        // Lies beside the content folder, not in it, and has no entry in bundles.json: its
        // folder's name, textassets, becomes the bundle's name.
        Write("generated/textassets/data.bin", "tables");
        Write("schema.json", kSchema);
    }

    void Write(const std::string& name, std::string_view text) const { WriteFile(folder / name, text); }

    // The values are matched by position: content folder, schema, output folder, then the list of
    // generated folders.
    BuildOptions Options() const {
        return {folder / "content", folder / "schema.json", folder / "bin", {folder / "generated"}};
    }

    // Reads only bundles meant for the server. The builtin bundle lies directly in bin and has to
    // be opened separately; the manifest's bundle carries the platform folder's own name, so it
    // can be read through here.
    ArchiveFiles Served(const std::string& bundle) const {
        return ReadZipArchive(*ReadFile(folder / "bin" / "bundles" / kPlatformFolder / bundle));
    }

    TemporaryFolder folder;
};

TEST_F(ContentBuildTest, EachSourceLandsInItsBundle) {
    const BuildSummary summary = BuildContent(Options());
    EXPECT_EQ(summary.templates, 1);
    EXPECT_EQ(summary.sprites, 1);
    EXPECT_EQ(summary.sounds, 1);

    const ArchiveFiles builtin = ReadZipArchive(*ReadFile(folder / "bin" / "builtin.bundle"));
    // The space after the colon in texts.json is gone, so the texts are written anew and not
    // copied.
    EXPECT_EQ(builtin.at("Localization.json"), R"({"example.title":"Example"})");
    // The label's bind name has become a field of the script that points to the label by its
    // number in the template.
    EXPECT_THAT(Served("mainui").at("Panel_Example.template"), HasSubstr(R"(_lblName="#1")"));
    EXPECT_TRUE(Served("atlas").contains("Btn_Plain.sprite") && Served("atlas").contains("art_0.png"));
    EXPECT_TRUE(Served("sfx").contains("tick.wav"));
    EXPECT_TRUE(Served("fxeffect").contains("FX_Spiral.anim"));
    EXPECT_EQ(Served("textassets").at("data.bin"), "tables");

    // The screen's template needs the atlas that holds its sprite.
    const auto manifest = ReadManifest(Served(std::string(kPlatformFolder)).at(std::string(kManifestFile)));
    // The list must hold atlas and nothing else: the label's text comes from the builtin bundle,
    // yet that is not listed as a dependency.
    EXPECT_THAT(manifest.at("mainui").dependencies, testing::ElementsAre("atlas"));
    EXPECT_THAT(manifest.at("sfx").dependencies, testing::IsEmpty());
}

TEST_F(ContentBuildTest, OneBuildReportsEveryFault) {
    // The image stands on the second line, and the expected message must name that line.
    Write("content/ui/panel_broken.xml", "<Panel name=\"Panel_Broken\">\n  <Image sprite=\"Btn_Gone\"/>\n</Panel>");
    Write("content/sound/bad.score", "tempo fast");
    Write("content/stray/file.txt", "no bundle takes this");
    // An effect's hit after the second it lives would never land.
    Write("content/fx/FX_Late.anim", R"(<Animations default="late"><Clip name="late" length="2">
  <Event time="1.2" name="EventHit" text="Hit"/>
</Clip></Animations>)");
    // The time of 0.5 s is valid, so the unknown event name is this clip's only fault.
    Write("content/fx/FX_Odd.anim", R"(<Animations default="odd"><Clip name="odd" length="1">
  <Event time="0.5" name="EventHitAll"/>
</Clip></Animations>)");
    // Must exist before the build runs: the exception carries only the number of faults, while the
    // text of each goes to the log.
    LogCapture errors;
    EXPECT_THAT([&] { BuildContent(Options()); }, testing::ThrowsMessage<CheckedError>(HasSubstr("5 faults")));
    const std::vector<std::string> lines = errors.Take();
    EXPECT_THAT(lines,
                testing::Contains(HasSubstr("content/ui/panel_broken.xml:2: there is no sprite named Btn_Gone")));
    EXPECT_THAT(lines, testing::Contains(HasSubstr("content/sound/bad.score:1: 'fast' is not a number")));
    EXPECT_THAT(lines, testing::Contains(HasSubstr("no bundle takes the folder stray")));
    EXPECT_THAT(lines,
                testing::Contains(HasSubstr(
                    "content/fx/FX_Late.anim:2: clip late: event EventHit at 1.2 s lands after the effect is gone")));
    EXPECT_THAT(lines, testing::Contains(HasSubstr(
                           "content/fx/FX_Odd.anim:2: clip odd: event EventHitAll is none that the effect animator")));
    // Nothing is written when the content has a fault.
    EXPECT_FALSE(std::filesystem::exists(folder / "bin" / "builtin.bundle"));
}

}  // namespace
}  // namespace corvane::content
