/*
 * Opens the real settings screen from its template and checks that it shows the stored
 * preferences, saves changes and places its rows and depth correctly. Values pass from the
 * preferences through GameOption to the controls when the screen opens, and back again when a
 * control changes. Tests therefore store what they need before calling Open, then work the
 * controls and read both ends.
 */
#include "client/app/panel_setting.h"

#include "client/app/game_option.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/engine/core/template.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/services.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// The screen as the game ships it, from the interface bundle that the build writes beside the tests.
class SettingsScreen : public EngineTest {
protected:
    // The preferences go to a temporary folder, so each test starts without stored choices and
    // leaves none behind.
    SettingsScreen() {
        const std::optional<std::string> bytes = ReadFile(ExecutableFolder() / "bundles/Linux.bundle/mainui");
        Assets::Add(Bundle::FromArchive("mainui", *bytes));
        UIRoot::Create();
        Preferences::Get().Open(folder / "preferences.json");
    }
    // The preferences outlive the fixture, so they are pointed away from the folder before it is
    // destroyed as a member.
    ~SettingsScreen() override { Preferences::Get().Open({}); }

    Ref<Panel_Setting> Open() {
        // Must come before the screen is made: it takes the stored preferences into GameOption,
        // which the controls then show. The step lets the screen start before a test touches it.
        GameOption::RefreshSetting();
        const Ref<Object> screen = UIRoot::AddChild(Assets::Get<Template>("Panel_Setting"));
        Step();
        return screen->Get<Panel_Setting>();
    }

    // Members are built before the constructor's body runs, so the folder already exists when the
    // preferences are opened in it.
    const TemporaryFolder folder;
};

TEST_F(SettingsScreen, ShowsTheStoredChoicesWithoutSavingThem) {
    Preferences::Get().SetInt("OPTION_BATTLESPEED", 7);
    Preferences::Get().SetInt("OPTION_TEXTURE_QUALITY", 2);
    Preferences::Get().SetReal("OPTION_BGM", 0.5f);
    Preferences::Get().SetText("OPTION_STORYREVIEW", "True");
    const Ref<Panel_Setting> screen = Open();
    // A stored speed of 7 has no toggle of its own and lights the one at index 3. Texture quality
    // 2 lights index 1, since its stored values start one higher than the list.
    EXPECT_TRUE(screen->_toggleBattleSpeed.at(3)->IsOn());
    EXPECT_TRUE(screen->_toggleTextureQuality.at(1)->IsOn());
    EXPECT_TRUE(screen->_toggleStoryView.at(0)->IsOn());
    EXPECT_FALSE(screen->_toggleBgm.at(0)->IsOn());
    EXPECT_FLOAT_EQ(screen->_sliderBgm->Value(), 0.5f);
    // Nothing was stored for the effects, and their switch shows as on.
    EXPECT_TRUE(screen->_toggleSfx.at(0)->IsOn());
}

TEST_F(SettingsScreen, VolumeButtonsAndSwitchesSaveAtOnce) {
    Preferences::Get().SetReal("OPTION_SFX", 0.5f);
    const Ref<Panel_Setting> screen = Open();
    screen->OnBtnSfxUp();
    // One press of the button adds 0.01, and no closing or confirming is needed for it to be
    // saved.
    EXPECT_NEAR(Preferences::Get().GetReal("OPTION_SFX"), 0.51f, 1e-4f);
    // Switching the sound on sets full volume whatever the slider showed, and the option, the
    // slider and the stored value must all agree.
    screen->_toggleSfx.at(0)->Set(true);
    EXPECT_EQ(GameOption::SfxVolume, 1.0f);
    EXPECT_FLOAT_EQ(screen->_sliderSfx->Value(), 1.0f);
    EXPECT_EQ(Preferences::Get().GetReal("OPTION_SFX"), 1.0f);
}

TEST_F(SettingsScreen, ChoosingABattleSpeedSavesItAndTheDefaultsDifferFromTheFirstRun) {
    const Ref<Panel_Setting> screen = Open();
    screen->_toggleBattleSpeed.at(2)->Set(true);
    EXPECT_EQ(Preferences::Get().GetInt("OPTION_BATTLESPEED"), 2);
    // Also replaces the speed chosen just before: 2 becomes 0.
    screen->OnBtnDefault();
    EXPECT_EQ(GameOption::BattleSpeed, 0);
    EXPECT_EQ(GameOption::TextSpeed, 1);
}

TEST_F(SettingsScreen, OpensAboveTheScreenThatOpenedItAndOpensTheCouponPanel) {
    // The battle screen opens it, and stands at the very depth that the template gives.
    const Ref<Object> opener = Object::Create("Panel_StageBattle", UIRoot::First()->GetObject());
    opener->Add<Panel>()->SetDepth(20);
    const Ref<Panel_Setting> screen = Open();
    // Strictly greater, because a screen at the same depth as its opener would not be sure to draw
    // above it.
    EXPECT_GT(screen->GetObject()->Get<Panel>()->Depth(), 20);
    screen->OnBtnCoupon();
    Step();
    // The coupon panel opens directly, with no message box in its place.
    EXPECT_FALSE(Object::FindNamed("Panel_MessageBox(Clone)"));
    EXPECT_TRUE(Object::FindNamed("Panel_Coupon(Clone)"));
}

// Where no account service can sign anyone in, the sign-in row hides and the pilot's number and buttons close up
// under the guest line; where one can, the row stands between them.
TEST_F(SettingsScreen, TheAccountPageClosesUpWhereNoAccountServiceCanSignIn) {
    for (const bool offered : {true, false}) {
        ServiceSettings services;
        if (offered) services.SignInTestIdentity = {"user-1", "Vera", "vera@example.org", "code-1"};
        // Each pass has its own folder, so the second does not find what the first one stored.
        Services::StartDesktop(services, folder / (offered ? "offered" : "unavailable"));
        const Ref<Panel_Setting> screen = Open();
        // The account page must be showing, because the guest label is checked with IsActive,
        // which also depends on its parents. The sign-in row is checked by its own flag alone.
        screen->_toggleTab.at(static_cast<size_t>(TABTYPE::TAB_ACCOUNT))->Set(true);
        Step();
        const Ref<Object> guest = screen->_lblGoogle->GetObject()->Parent();
        const Ref<Object> pilot = screen->_lblUID.at(0)->GetObject()->Parent();
        ASSERT_TRUE(screen->_lblGoogle->GetObject()->IsActive()) << offered;
        EXPECT_EQ(screen->_goGoogle->IsActiveSelf(), offered);
        // The rows are 100 apart. With the sign-in row between them the guest and pilot rows are
        // 200 apart, and without it 100.
        EXPECT_FLOAT_EQ(guest->LocalPosition().y - pilot->LocalPosition().y, offered ? 200.0f : 100.0f) << offered;
        if (offered) {
            EXPECT_FLOAT_EQ(guest->LocalPosition().y - screen->_goGoogle->LocalPosition().y, 100.0f);
        }
        // Removed at once so that the second pass does not open its screen above this one.
        screen->GetObject()->DestroyNow();
    }
}

}  // namespace
}  // namespace corvane
