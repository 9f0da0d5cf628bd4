/*
 * Checks how client settings are put together and what a client host sets up and keeps. Settings
 * come from defaults beside the program with the user's own file laid over them, and the fixture
 * gives each test an empty configuration folder for the latter. The last test takes a headless
 * host through a step, a restart and another step, and compares what was saved before with what is
 * read after.
 */
#include "client/app/client_host.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "engine_test.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/services.h"

namespace corvane {
namespace {

// Points the user's configuration folder at a temporary one, so a settings file on the machine
// that runs the tests cannot change what Read returns.
class ClientHostTest : public EngineTest {
protected:
    ClientHostTest() { setenv("XDG_CONFIG_HOME", home.Location().c_str(), 1); }
    ~ClientHostTest() override { unsetenv("XDG_CONFIG_HOME"); }

    TemporaryFolder home;
};

TEST_F(ClientHostTest, SettingsTakeTheDefaultsBesideTheProgramAndTheUsersOwnOverThem) {
    const ClientSettings defaults = ClientSettings::Read();
    EXPECT_FALSE(defaults.Gate.empty());
    EXPECT_EQ(defaults.Services.AttributionDeveloperKey.size(), 22u) << "the key is a setting of the build";

    WriteFile(home / "corvane" / kSettingsFileName, R"({"Gate": "10.0.0.2:9000"})");
    const ClientSettings mine = ClientSettings::Read();
    EXPECT_EQ(mine.Gate, "10.0.0.2:9000");
    EXPECT_EQ(mine.Bundles, defaults.Bundles);

    // A number where text belongs: the gate falls back to its default and a single warning is
    // logged.
    WriteFile(home / "corvane" / kSettingsFileName, R"({"Gate": 9000})");
    LogCapture warnings(LogLevel::Warning);
    EXPECT_EQ(ClientSettings::Read().Gate, defaults.Gate);
    EXPECT_THAT(warnings.Take(), testing::ElementsAre(testing::HasSubstr("passed over")));
}

TEST(ClientSettings, BundlesServedBesideTheGateFollowItToAnother) {
    ClientSettings settings{.Gate = "127.0.0.1:7780", .Bundles = "http://127.0.0.1:7780/bundles/"};
    // The bundle address contains the old gate's host and port, so that part changes while the
    // scheme and path stay.
    settings.PointAtGate("127.0.0.1:40111");
    EXPECT_EQ(settings.Gate, "127.0.0.1:40111");
    EXPECT_EQ(settings.Bundles, "http://127.0.0.1:40111/bundles/");

    settings.Bundles = "https://cdn.example/bundles/";
    settings.PointAtGate("10.0.0.2:9000");
    EXPECT_EQ(settings.Bundles, "https://cdn.example/bundles/") << "bundles from elsewhere stay where they are";
}

TEST_F(ClientHostTest, StartsAnEmptyDarkSceneAndKeepsItsFilesUnderTheDataFolder) {
    Assets::SetBuiltIn(MakeShared<Bundle>("builtin", Bundle::Files{}));
    const TemporaryFolder data;
    ClientSettings settings;
    settings.Data = data.Location().string();
    ClientHost host(settings, Display::Headless);
    host.Step(1.0f / 60);
    ASSERT_TRUE(Camera::Main());
    EXPECT_EQ(Camera::Main()->BackgroundColor, Color::FromBytes(0x12, 0x18, 0x20));
    EXPECT_EQ(ClientHost::Settings().Data, settings.Data);

    Preferences::Get().SetInt("OPTION_BATTLESPEED", 2);
    // Taken before the restart: the same id afterwards means it was kept rather than made anew.
    const std::string device = Services::DeviceId();
    host.Restart();
    host.Step(1.0f / 60);
    EXPECT_EQ(Preferences::Get().GetInt("OPTION_BATTLESPEED"), 2) << "a restart reads what was saved";
    EXPECT_EQ(Services::DeviceId(), device);
    EXPECT_TRUE(std::filesystem::exists(data / "preferences.json"));
    // The restart reads the built-in bundle as a new run would, and so starts at its first scene.
    EXPECT_TRUE(Object::FindNamed(ClientHost::kFirstScene));
}

}  // namespace
}  // namespace corvane
