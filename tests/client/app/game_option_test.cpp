/*
 * Checks how the game's options are loaded from the preferences store, brought into range and
 * saved back. The options are static fields that RefreshSetting fills and SaveSetting writes out,
 * so they outlive both a test and a reopened store. Each test therefore prepares the store, calls
 * RefreshSetting and only then reads the fields. Reopening the same file stands in for a restart
 * of the program.
 */
#include "client/app/game_option.h"

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/engine/preferences/preferences.h"

namespace corvane {
namespace {

// Each test gets a store of its own in a file, opened again to stand for the next run.
class Options : public testing::Test {
protected:
    Options() { Store().Open(folder / "preferences.json"); }
    // Runs before the folder member is destroyed, so the store has let go of the file by the time
    // its folder is removed.
    ~Options() override { Store().Open({}); }

    static Preferences& Store() { return Preferences::Get(); }
    void Restart() { Store().Open(folder / "preferences.json"); }

    const TemporaryFolder folder;
};

TEST_F(Options, AFreshStoreGivesTheFirstRunDefaults) {
    GameOption::RefreshSetting();
    EXPECT_EQ(GameOption::BattleSpeed, 1);
    EXPECT_EQ(GameOption::TextSpeed, 0);
    EXPECT_EQ(GameOption::BgmVolume, 1.0f);
    EXPECT_EQ(GameOption::SfxVolume, 1.0f);
    EXPECT_EQ(GameOption::VoiceVolume, 1.0f);
    EXPECT_FALSE(GameOption::RestoreAlram);
    EXPECT_TRUE(GameOption::MaxEnchantPcHide);
    EXPECT_TRUE(GameOption::MissionComplete);
    // No weekday has been saved yet, and the end marker of the enumeration says so.
    EXPECT_EQ(GameOption::WeekDay, WEEKDAY::__MAX__);
    EXPECT_EQ(GameOption::TextureQuality, 1);
}

// The battle speed runs from 0 to 3, the text speed from 0 to 2 and the texture quality from 1 to
// 3. A value outside goes to the nearer end, so a speed of 7 loads as 3 and -2 as 0.
TEST_F(Options, IndicesOutsideTheirChoicesAreClampedOnLoad) {
    struct Case {
        OPTION_TYPE name;
        int32_t stored;
        int32_t* option;
        int32_t loaded;
    };
    const Case cases[] = {
        {OPTION_TYPE::OPTION_BATTLESPEED, 7, &GameOption::BattleSpeed, 3},
        {OPTION_TYPE::OPTION_BATTLESPEED, -2, &GameOption::BattleSpeed, 0},
        {OPTION_TYPE::OPTION_TEXTSPEED, 9, &GameOption::TextSpeed, 2},
        {OPTION_TYPE::OPTION_TEXTSPEED, -1, &GameOption::TextSpeed, 0},
        {OPTION_TYPE::OPTION_TEXTURE_QUALITY, 0, &GameOption::TextureQuality, 1},
        {OPTION_TYPE::OPTION_TEXTURE_QUALITY, 5, &GameOption::TextureQuality, 3},
    };
    for (const Case& c : cases) {
        Store().SetInt(EnumName(c.name), c.stored);
        GameOption::RefreshSetting();
        EXPECT_EQ(*c.option, c.loaded) << EnumName(c.name) << " stored as " << c.stored;
    }
}

TEST_F(Options, BooleansReadInAnyCaseAndAnythingElseGivesTheDefault) {
    const std::string_view name = EnumName(OPTION_TYPE::OPTION_STORYREVIEW);
    for (std::string_view text : {"True", "true", "TRUE"}) {
        Store().SetText(name, text);
        GameOption::RefreshSetting();
        EXPECT_TRUE(GameOption::StoryReview) << text;
    }
    // The two options have opposite defaults, which shows that unreadable text gives the option's
    // own default and not simply false.
    Store().SetText(name, "yes");
    Store().SetText(EnumName(OPTION_TYPE::OPTION_CUTINEFFECT), "");
    GameOption::RefreshSetting();
    EXPECT_FALSE(GameOption::StoryReview);
    EXPECT_TRUE(GameOption::CutinEffect);
}

TEST_F(Options, SavedOptionsAreKeptAcrossARestartButRepeatedAutoBattleIsNot) {
    GameOption::RefreshSetting();
    GameOption::BgmVolume = 0.25f;
    GameOption::BattleSpeed = 3;
    GameOption::StoryReview = true;
    GameOption::WeekDay = WEEKDAY::FRIDAY;
    GameOption::BattleRepeatAuto = true;
    GameOption::SaveSetting();
    GameOption::RefreshSetting();
    EXPECT_TRUE(GameOption::BattleRepeatAuto);

    // The field would survive the reopened store, so it is reset by hand as a new process would
    // have it. RefreshSetting then leaves it false although the store says "True".
    GameOption::BattleRepeatAuto = false;
    Restart();
    GameOption::RefreshSetting();
    EXPECT_EQ(GameOption::BgmVolume, 0.25f);
    EXPECT_EQ(GameOption::BattleSpeed, 3);
    EXPECT_TRUE(GameOption::StoryReview);
    EXPECT_EQ(GameOption::WeekDay, WEEKDAY::FRIDAY);
    EXPECT_FALSE(GameOption::BattleRepeatAuto);
    EXPECT_EQ(Store().GetText("OPTION_BATTLEREPEATAUTO"), "True");
}

TEST_F(Options, TheStoredTextureQualityIsAppliedOnLoad) {
    // Static, so that the lambda can write to it without a capture.
    static int32_t applied = 0;
    GameOption::ApplyTextureQuality = [](int32_t quality) { applied = quality; };
    Store().SetInt("OPTION_TEXTURE_QUALITY", 3);
    GameOption::RefreshSetting();
    // Taken off before the check, so that later tests do not call this lambda.
    GameOption::ApplyTextureQuality = nullptr;
    EXPECT_EQ(applied, 3);
}

TEST_F(Options, AnEmptiedStoreGivesTheDefaultsAgain) {
    GameOption::RefreshSetting();
    GameOption::SfxVolume = 0;
    GameOption::SaveSetting();
    // Clears the saved zero, while the field still holds it; the refresh has to put the default
    // back.
    Store().DeleteAll();
    GameOption::RefreshSetting();
    EXPECT_EQ(GameOption::SfxVolume, 1.0f);
}

}  // namespace
}  // namespace corvane
