/*
 * Drives the desktop versions of the platform services through the calls a game would make.
 * Sign-in, permission requests and reminders answer through callbacks, so their tests call the
 * service, run a frame with Step(), and then look at what arrived. Reminders also need the clock
 * moved on before that frame. Whatever goes to disk lives in a TemporaryFolder, and the gallery
 * answers at once with the path it wrote, so its tests need no frames and no fixture.
 */
#include "platform/services/services.h"

#include <gmock/gmock.h>

#include "engine_test.h"
#include "platform/base/clock.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/device_id.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using ServicesTest = EngineTest;

TEST_F(ServicesTest, SignInAnswersOnALaterFrameWithTheTestIdentityOrUnavailable) {
    // Both sign-ins below write into this one list, so it holds Unavailable and then SignedIn by
    // the end; the second check reads back() for that reason.
    std::vector<SignInOutcome> outcomes;
    const auto note = [&](SignInOutcome outcome) { outcomes.push_back(outcome); };

    DesktopSignIn none({});
    none.Begin(true, Unowned(note));
    EXPECT_TRUE(outcomes.empty()) << "never inside the call";
    Step();
    EXPECT_THAT(outcomes, testing::ElementsAre(SignInOutcome::Unavailable));
    EXPECT_FALSE(none.User());

    DesktopSignIn tester({.UserId = "tester-1", .Email = "tester@example.org", .ServerAuthCode = "code"});
    tester.Begin(false, Unowned(note));
    Step();
    EXPECT_EQ(outcomes.back(), SignInOutcome::SignedIn);
    // An ASSERT, because the next line reads through the user and must not run without one.
    ASSERT_TRUE(tester.User());
    EXPECT_EQ(tester.User()->Email, "tester@example.org");
    tester.SignOut();
    EXPECT_FALSE(tester.User()) << "signing out forgets the user and the code";
}

TEST_F(ServicesTest, TheDeviceIdOutlivesAWipeOfThePreferences) {
    const TemporaryFolder folder;
    Preferences preferences;
    preferences.Open(folder / "preferences.json");
    Services::StartDesktop({}, folder.Location());
    const std::string id = Services::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(fs::status(folder / "device-id").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // DeleteAll() followed by Save() carries the wipe to the file, and the second StartDesktop()
    // looks the id up again in the same folder. An id kept among the preferences would be lost
    // here and a new one made.
    preferences.DeleteAll();
    preferences.Save();
    Services::StartDesktop({}, folder.Location());
    EXPECT_EQ(Services::DeviceId(), id);

    // The old id may live nowhere but in this file: once other text lies over it, the answer has
    // to differ from the id read before.
    WriteFile(folder / "device-id", "../../not an id");
    EXPECT_NE(ReadOrMakeDeviceId(folder / "device-id"), id);
    errors.Take();
}

TEST_F(ServicesTest, RemindersShowWhenDueOnTheClock) {
    ManualClock clock;
    // Set before anything is scheduled, so that delays count from the manual clock and only
    // Advance() moves them.
    const ScopedClock useClock(clock);
    DesktopNotifications notifications;
    std::vector<int> shown;
    notifications.OnShown = Unowned([&](const LocalNotification& notification) { shown.push_back(notification.Id); });

    notifications.Schedule(3, 60, "Repair done", "ready");
    notifications.Schedule(1003, 30, "Exploration back", "home");
    // The same id again replaces the first reminder, so 3 is now due at 90 seconds and no longer
    // at 60.
    notifications.Schedule(3, 90, "Repair done", "moved later");
    notifications.Schedule(4, 10, "Cancelled", "");
    notifications.Cancel(4);
    // 61 seconds is past the 30 of 1003, and also past the 60 that 3 had at first and the 10 of
    // the cancelled 4. Either of those, had it stayed scheduled, would show up in the list.
    clock.Advance(TimeSpan::FromSeconds(61));
    Step();
    EXPECT_THAT(shown, testing::ElementsAre(1003));
    EXPECT_TRUE(notifications.IsScheduled(3));
    // 61 + 30 = 91 seconds, just past the 90 that 3 was moved to. Once shown it is no longer
    // scheduled.
    clock.Advance(TimeSpan::FromSeconds(30));
    Step();
    EXPECT_THAT(shown, testing::ElementsAre(1003, 3));
    EXPECT_FALSE(notifications.IsScheduled(3));
}

TEST_F(ServicesTest, PushTopicsAttributionAndPermissions) {
    DesktopPush push;
    push.Subscribe("/topics/corvane_event");
    // A topic that was never subscribed to can be dropped, and the other subscription stays.
    push.Unsubscribe("/topics/corvane_normal");
    EXPECT_TRUE(push.IsSubscribed("/topics/corvane_event"));
    push.Unsubscribe("/topics/corvane_event");
    EXPECT_FALSE(push.IsSubscribed("/topics/corvane_event"));

    DesktopAttribution attribution;
    attribution.Start({.AttributionDeveloperKey = "key", .AttributionAppId = "app"});
    EXPECT_TRUE(attribution.IsStarted());
    // Starting again without the developer key turns the started state off, though the first start
    // had succeeded.
    attribution.Start({.AttributionAppId = "app"});
    EXPECT_FALSE(attribution.IsStarted()) << "a phone would refuse to start without its key";
    // The event is recorded even while not started, as its name followed by key=value.
    attribution.TrackEvent("Supply Crate", "af_quantity", "1");
    EXPECT_EQ(attribution.LastEvent(), "Supply Crate af_quantity=1");
    errors.Take();

    const TemporaryFolder folder;
    // A plain file stands where a folder would be needed, so no picture folder can be made beneath
    // it and saving is not granted. Notifications do not depend on the folder and still are.
    WriteFile(folder / "not a folder", "");
    bool granted = true;
    DesktopPermissions(folder / "Pictures/Corvane").Request(Permission::SavePictures, Unowned([&](bool answer) {
                                                                granted = answer;
                                                            }));
    Step();
    EXPECT_TRUE(granted);
    EXPECT_FALSE(DesktopPermissions(folder / "not a folder/Corvane").IsGranted(Permission::SavePictures));
    EXPECT_TRUE(DesktopPermissions(folder / "not a folder/Corvane").IsGranted(Permission::ShowNotifications));
}

TEST(Gallery, NamesCannotLeaveTheFolderAndNeverOverwrite) {
    // Leading dots go, and each separator or other character that is not allowed turns into one
    // underscore: "../../etc/passwd" loses its first two dots and gives "_.._etc_passwd". Hangul
    // counts by character and not by byte, so "붉은 매" gives "__ _". A title of blanks alone falls
    // back to "picture". The last title needs its length spelled out, or it would end at the null.
    const std::pair<std::string_view, std::string_view> names[] = {
        {"Corvane 2030/01/07 12_00_00", "Corvane 2030_01_07 12_00_00"},
        {"..\\..\\boot.ini", "_.._boot.ini"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"   ", "picture"},
        {"붉은 매", "__ _"},
        {std::string_view("a\0b", 3), "a_b"},
    };
    for (const auto& [title, name] : names) EXPECT_EQ(SafeFileName(title), name) << title;
    EXPECT_EQ(SafeFileName(std::string(300, 'x')).size(), 80u);

    const TemporaryFolder folder;
    DesktopGallery gallery(folder / "Pictures/Corvane");
    const Bitmap picture(4, 3, {10, 20, 30, 255});
    // The second picture of the same title gets " (2)" before the extension. A title that climbs
    // out of the folder is cleaned first, which leaves "_Corvane Ace", a new name that needs no
    // number.
    EXPECT_EQ(gallery.Save(picture, "Corvane Ace"), folder / "Pictures/Corvane/Corvane Ace.png");
    EXPECT_EQ(gallery.Save(picture, "Corvane Ace"), folder / "Pictures/Corvane/Corvane Ace (2).png");
    EXPECT_EQ(gallery.Save(picture, "../Corvane Ace"), folder / "Pictures/Corvane/_Corvane Ace.png");
    EXPECT_EQ(Bitmap::Decode(*ReadFile(folder / "Pictures/Corvane/Corvane Ace (2).png")).At(3, 2), picture.At(3, 2));
}

TEST(Gallery, NumberedPicturesTakeTheLowestFreeNumberInTheirAlbum) {
    const TemporaryFolder folder;
    DesktopGallery gallery(folder / "Pictures");
    const Bitmap picture(2, 2, {10, 20, 30, 255});
    const Path album = folder / "Pictures/CORVANE";
    EXPECT_EQ(gallery.SaveNumbered(picture, "CORVANE", "Corvane {}"), album / "Corvane 1.png");
    EXPECT_EQ(gallery.SaveNumbered(picture, "CORVANE", "Corvane {}"), album / "Corvane 2.png");
    // A name the player took out of the album is used again; one put there by hand is passed over.
    std::filesystem::remove(album / "Corvane 1.png");
    // An empty file is enough to take the number: the name counts, not what it holds.
    WriteFile(album / "Corvane 3.png", "");
    EXPECT_EQ(gallery.SaveNumbered(picture, "CORVANE", "Corvane {}"), album / "Corvane 1.png");
    // 1, 2 and 3 are all taken by now, so the next free number is 4.
    EXPECT_EQ(gallery.SaveNumbered(picture, "CORVANE", "Corvane {}"), album / "Corvane 4.png");
    // The album's name is cleaned in the same way as a title, so it stays a folder inside the
    // gallery's own.
    EXPECT_EQ(gallery.SaveNumbered(picture, "../CORVANE", "Corvane {}").parent_path(), folder / "Pictures/_CORVANE");
}

}  // namespace
}  // namespace corvane
