/*
 * Checks that preferences survive a save and a reopening, a damaged file and a process killed
 * while saving. Each test works in its own temporary folder and reads back through a fresh
 * Preferences object, so that what is compared comes from the disk and not from memory. The last
 * test forks a child that saves without pause, kills it and checks that the file left behind is
 * consistent.
 */
#include "platform/engine/preferences/preferences.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

TEST(Preferences, KeepsEachKindByNameInAnOwnerOnlyFile) {
    const TemporaryFolder folder;
    Preferences written;
    written.Open(folder / "prefs/options.json");
    written.SetInt("OPTION_BATTLESPEED", 3);
    written.SetReal("OPTION_BGM", 0.25f);
    written.SetText("OPTION_STORYREVIEW", "True");
    written.SetText("changes kind", "text");
    // A name has one kind at a time: setting a number replaces the text, which then reads as the
    // fallback.
    written.SetInt("changes kind", 7);
    written.Save();
    EXPECT_EQ(fs::status(folder / "prefs/options.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    Preferences read;
    read.Open(folder / "prefs/options.json");
    EXPECT_EQ(read.GetInt("OPTION_BATTLESPEED"), 3);
    EXPECT_EQ(read.GetReal("OPTION_BGM", 1), 0.25f);
    EXPECT_EQ(read.GetText("OPTION_STORYREVIEW"), "True");
    EXPECT_EQ(read.GetInt("changes kind"), 7);
    EXPECT_EQ(read.GetText("changes kind", "none"), "none");
    EXPECT_EQ(read.GetReal("OPTION_BATTLESPEED", -1), -1) << "another kind reads as the fallback";
    EXPECT_EQ(read.GetInt("absent", 8), 8);

    read.Delete("OPTION_BGM");
    EXPECT_FALSE(read.Has("OPTION_BGM"));
    EXPECT_TRUE(read.Has("OPTION_BATTLESPEED"));
    read.DeleteAll();
    read.Save();
    Preferences wiped;
    wiped.Open(folder / "prefs/options.json");
    EXPECT_FALSE(wiped.Has("OPTION_BATTLESPEED"));
    // NaN is refused when it is set, before it can get into a file.
    EXPECT_THROW(wiped.SetReal("OPTION_SFX", NAN), CheckedError);
}

TEST(Preferences, AnUnreadableFileGivesTheDefaultsAndIsKeptAside) {
    // Damage of four sorts: no JSON, JSON cut short, a value of the wrong type, and a number too
    // large for a double.
    const std::string_view damaged[] = {
        "not json at all",
        R"({"Integers":{"OPTION_BATTLESPEED":2},"Texts":{"OPTION_AUTH_DEVICE":"0f3a)",  // cut off by a full disk
        R"({"Integers":{"OPTION_BATTLESPEED":"fast"}})",
        R"({"Reals":{"OPTION_BGM":1e999}})",
    };
    for (const std::string_view text : damaged) {
        SCOPED_TRACE(text);
        const TemporaryFolder folder;
        const Path file = folder / "options.json";
        WriteFile(file, text);
        LogCapture warnings(LogLevel::Warning);

        Preferences preferences;
        preferences.Open(file);
        // The second text does contain a 2 for this name, yet the fallback 1 is read: nothing is
        // salvaged from a damaged file.
        EXPECT_EQ(preferences.GetInt("OPTION_BATTLESPEED", 1), 1);
        EXPECT_FALSE(fs::exists(file));
        // The bytes are kept unchanged under the new name, and the old name becomes free for the
        // next save.
        EXPECT_EQ(ReadFile(folder / "options.json.unreadable"), text);
        const std::vector<std::string> lines = warnings.Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], testing::Not(testing::HasSubstr("0f3a"))) << "values are never logged";

        preferences.SetInt("OPTION_BATTLESPEED", 2);
        preferences.Save();
        Preferences again;
        again.Open(file);
        EXPECT_EQ(again.GetInt("OPTION_BATTLESPEED"), 2);
    }
}

// A child saves over and over, each time a value and a long text that must agree, until it is killed.
TEST(Preferences, AKillDuringASaveLeavesAWholeFile) {
    const TemporaryFolder folder;
    const Path file = folder / "options.json";
    // Different delays let the kill land at different points of a save. The folder is shared by
    // the three turns, so each child goes on from the round that the one before left.
    for (const int delayMicroseconds : {2'000, 15'000, 40'000}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences preferences;
            preferences.Open(file);
            // The loop has no end, so the child never returns into the test framework and only the
            // kill stops it.
            for (int32_t round = preferences.GetInt("round") + 1;; ++round) {
                preferences.SetInt("round", round);
                // The letter follows from the round, for example 27 % 26 = 1 gives 'b'. A file
                // that mixed two saves would show a payload that does not fit its round.
                preferences.SetText("payload", std::string(200'000, static_cast<char>('a' + round % 26)));
                preferences.Save();
            }
        }
        // The first round must be on disk, so that every kill lands amid the saving of a later one.
        for (int tries = 0; tries < 5000 && !fs::exists(file); ++tries) usleep(1000);
        usleep(delayMicroseconds);
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that it cannot be writing while the file is
        // read.
        waitpid(child, nullptr, 0);

        Preferences survivor;
        survivor.Open(file);
        ASSERT_TRUE(fs::exists(file)) << "the file was moved aside as unreadable";
        const int32_t round = survivor.GetInt("round");
        EXPECT_GT(round, 0);
        EXPECT_EQ(survivor.GetText("payload"), std::string(200'000, static_cast<char>('a' + round % 26)));
    }
}

}  // namespace
}  // namespace corvane
