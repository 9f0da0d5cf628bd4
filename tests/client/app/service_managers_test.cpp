/*
 * Drives the sign-in manager and the notification manager against desktop services started inside
 * a temporary folder. Each test calls StartWith first, and the user id given there decides the
 * outcome: with an id the sign-in succeeds, with an empty one it answers false. The answer reaches
 * the callback during a later Step, not inside the call. The topic test changes a static option
 * and expects the subscriptions to follow it.
 */
#include "client/app/service_managers.h"

#include "client/app/game_option.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/services/push.h"
#include "platform/services/services.h"

namespace corvane {
namespace {

class ServiceManagers : public EngineTest {
protected:
    // An empty id is what makes the sign-in fail, even though the name, mail and code are still
    // filled in.
    void StartWith(std::string userId) {
        ServiceSettings settings;
        settings.SignInTestIdentity = {std::move(userId), "Vera", "vera@example.org", "code-1"};
        settings.AttributionDeveloperKey = "key";
        settings.AttributionAppId = "app";
        settings.AttributionCallbackObject = "callbacks";
        Services::StartDesktop(settings, folder / "data");
    }

    const TemporaryFolder folder;
};

TEST_F(ServiceManagers, TheUserIsKnownOnlyBetweenASignInAndASignOut) {
    StartWith("G-1234");
    const Ref<GPGManager> google = GPGManager::Instance();
    EXPECT_EQ(GPGManager::GetUserId(), "");
    EXPECT_EQ(google->GetEmail(), "");
    std::optional<bool> answer;
    google->AccountGoogleBindBtn(Unowned([&answer](bool signedIn) { answer = signedIn; }));
    // The callback has not run yet, so code that starts a sign-in cannot use the answer on return.
    EXPECT_FALSE(answer);
    Step();
    EXPECT_EQ(answer, true);
    EXPECT_EQ(GPGManager::GetUserId(), "G-1234");
    EXPECT_EQ(google->GetServerAuthCode(), "code-1");
    // Unlike the sign-in, signing out clears the account's data within the call, so no Step
    // follows.
    google->SignOut();
    EXPECT_EQ(google->GetServerAuthCode(), "");
    EXPECT_EQ(google->GetDisplayName(), "");
}

TEST_F(ServiceManagers, AFailedSignInAnswersFalseWithNoUser) {
    StartWith("");
    std::optional<bool> answer;
    GPGManager::Instance()->AccountGoolgeLogin(Unowned([&answer](bool signedIn) { answer = signedIn; }));
    Step();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(GPGManager::GetUserId(), "");
}

TEST_F(ServiceManagers, TheNoticeAlarmSubscribesAndUnsubscribesEveryTopic) {
    StartWith("");
    // Set before the manager is made: the first check expects the topics to be subscribed without
    // any call of ChangeScribe.
    GameOption::NoticeAlram = true;
    const Ref<NotificationManager> notices = NotificationManager::Instance();
    Step();
    for (std::string_view topic : NotificationManager::kTopics) EXPECT_TRUE(Services::GetPush().IsSubscribed(topic));
    GameOption::NoticeAlram = false;
    notices->ChangeScribe();
    for (std::string_view topic : NotificationManager::kTopics) EXPECT_FALSE(Services::GetPush().IsSubscribed(topic));
    GameOption::NoticeAlram = true;
    notices->ChangeScribe();
    for (std::string_view topic : NotificationManager::kTopics) EXPECT_TRUE(Services::GetPush().IsSubscribed(topic));
}

}  // namespace
}  // namespace corvane
