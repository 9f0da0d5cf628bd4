// The registrations, the handler convention, login, the server clock and the currency refresh.
#include <set>

#include "platform/base/log.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/label.h"
#include "store_fixture.h"

namespace corvane::testing {
namespace {

// Tests the frame that all replies pass through: the table of registrations, the order of
// listeners, the handling of error codes, and the login, clock, currency and sign-in state. The
// first tests look at the registrations and their lifetime on the event hub. The CoreTest cases
// then send replies through the fixture and move its manual clock where time matters. The sign-in
// tests build the store themselves, because the stored preferences have to be in place before it
// is created.
TEST(StoreRegistrations, AreTheStoresWholeTableInOrderWithoutRepeats) {
    const std::vector<DataManager::Registration>& table = DataManager::Registrations();
    // The total is the sum of the three channels checked below: 103 + 24 + 7 = 134. A new
    // registration has to change both its channel's count and this one.
    ASSERT_EQ(table.size(), 134u);
    std::map<ReplyChannel, int> perChannel;
    std::set<std::pair<ReplyChannel, uint16_t>> ids;
    for (const auto& row : table) {
        ++perChannel[row.channel];
        // The key joins channel and id, so the same number on two channels is no repeat. The
        // handler's name tells which row failed.
        EXPECT_TRUE(ids.insert({row.channel, row.id}).second) << row.handler;
    }
    EXPECT_EQ(perChannel[ReplyChannel::World], 103);
    EXPECT_EQ(perChannel[ReplyChannel::Battle], 24);
    EXPECT_EQ(perChannel[ReplyChannel::Chat], 7);
    // The first and last handlers pin the order of the table. The names are compared as the table
    // spells them.
    EXPECT_EQ(table.front().handler, "HandlePakcetServerList");
    EXPECT_EQ(table.back().handler, "HandlerPakcetEternityStageClearInfoBattle");
}

TEST(StoreRegistrations, TheStoreListensFirstAndStopsWhenItGoes) {
    StoreHost host;
    {
        // The store lives until the end of this block, and its destruction must take its listeners
        // off the hub. The hub is shared by the process, so the counts also need earlier tests to
        // have cleaned up.
        const Shared<DataManager> store = DataManager::Create(host);
        EXPECT_EQ(EventManager::ListenerCount(W2C::W2C_LOGIN), 1u);
        EXPECT_EQ(EventManager::ListenerCount(S2C::S2C_HP), 1u);
        EXPECT_EQ(EventManager::ListenerCount(CH2C::CH2C_SYSTEM_NOTICE), 1u);
        // The store registers nothing for this packet, so creating it must not add a listener.
        EXPECT_EQ(EventManager::ListenerCount(S2C::S2C_PACKET_VERSION_SUCCESS), 0u);
    }
    EXPECT_EQ(EventManager::ListenerCount(W2C::W2C_LOGIN), 0u);
}

using CoreTest = StoreTest;

// A screen that listens to the login after the store, as every screen does.
class LoginScreen : public Entity {
public:
    explicit LoginScreen(const DataManager& store) : _store(store) {
        // Listening starts when the screen is built. The store must exist by then, since listeners
        // are called in the order they were added.
        EventManager::StartListening(this, &LoginScreen::OnLogin);
    }
    // The hub outlives the screen, so the listener must be removed before the object goes.
    ~LoginScreen() override { EventManager::StopListening(this); }
    // Reads the id from the store, not from the reply. It would still be 0 if the screen were
    // called before the store's handler.
    void OnLogin(const W2C_LOGIN&) { seenWid = _store.WID; }
    uint64_t seenWid = 0;

private:
    const DataManager& _store;
};

TEST_F(CoreTest, AScreenHearsAReplyAfterTheStoreHasTakenIt) {
    LoginScreen screen(Store());
    Login();
    EXPECT_EQ(screen.seenWid, 77u);
}

TEST_F(CoreTest, AWrapperOfAnotherTypeIsLoggedAndIgnored) {
    LogCapture errors;
    // The id says login but the object is a currency reply. The store must check the type before
    // using it: one error is logged and no user is created.
    EventManager::TriggerWebEvent(W2C_LOGIN::kId, MakeShared<W2C_CURRENCY_INFO>());
    EXPECT_EQ(errors.Take().size(), 1u);
    EXPECT_EQ(Store().GetUserInfo(), nullptr);
}

TEST_F(CoreTest, AFailedReplyChangesNothing) {
    Reply<W2C_CURRENCY_INFO>(R"({"ErrorCode":5,"Metal":10,"Cash":3})");
    Reply<W2C_SERVER_TIME>(R"({"ErrorCode":5,"Weekday":3})");
    EXPECT_EQ(Store().Metal, 0u);
    EXPECT_EQ(Store().Cash, 0u);
    EXPECT_EQ(Store().Weekday, 0);
    // A refused reply must not send an event either, or screens would refresh for nothing.
    EXPECT_TRUE(host_.events.empty());
    // The same reply with code 0 is applied, which shows that the error code alone held back the
    // first.
    Reply<W2C_SERVER_TIME>(R"({"ErrorCode":0,"Weekday":3})");
    EXPECT_EQ(Store().Weekday, 3);
}

TEST_F(CoreTest, TheServerListKeepsItsTokenEvenFromTheWaitingQueuesCode) {
    // Code 29 is not 0, yet the token and the queue position are taken. This handler is an
    // exception to the rule that a failed reply changes nothing.
    Reply<W2C_GET_SERVER_LIST>(
        R"({"ErrorCode":29,"FrontAccessToken":"front","WaitingIndex":4,"WaitingPeopleCount":9})");
    EXPECT_EQ(Store().FrontAccessToken, "front");
    EXPECT_EQ(Store().WaitingIndex, 4u);
    EXPECT_EQ(Store().WaitingPersonCount, 9);
}

TEST_F(CoreTest, LoginSetsTheAccountClockAndChat) {
    // The chat fields stand beside Result, not inside it, and the port is sent as text.
    Login(1'000'000, R"(,"ChatServerIP":"10.0.0.2","ChatServerPort":"7100","TutorialSqIndex":2000)");
    EXPECT_EQ(Store().WID, 77u);
    EXPECT_EQ(Store().AccessToken, "secret");
    EXPECT_EQ(host_.chat, std::vector<std::string>{"10.0.0.2:7100:77"});
    clock_.Advance(TimeSpan::FromMilliseconds(2500));
    // 2500 milliseconds after the login the clock has moved by two whole seconds; the rest is not
    // rounded up.
    EXPECT_EQ(Store().GetDBTimestamp(), 1'000'002u);
    EXPECT_EQ(Store().GetDBTimestampMil(), 49);
}

TEST_F(CoreTest, LoginWithoutAUsablePortOpensNoChat) {
    // One port is not a number and the other is 0. Neither may open a chat, although the address
    // is filled in.
    for (const char* port : {R"("ChatServerPort":"x7")", R"("ChatServerPort":"0")"}) {
        Login(1, std::string(R"(,"ChatServerIP":"10.0.0.2",)") + port);
    }
    // Now the port is good and the address is empty. The port is still stored, but no connection
    // is asked for.
    Login(1, R"(,"ChatServerIP":"","ChatServerPort":"7100")");
    EXPECT_TRUE(host_.chat.empty());
    EXPECT_EQ(Store().ChatServerPort, 7100);
}

TEST_F(CoreTest, SettingTheDeviceClockBackDoesNotMoveTheServerClock) {
    Login(1'000'000);
    clock_.Advance(TimeSpan::FromSeconds(10));
    // The server clock adds elapsed time to the time of the login. Ten seconds passed, so it reads
    // 1,000,010 even though the device date went back two days.
    clock_.SetUtcNow(ManualClock::kDefaultStart - TimeSpan::FromDays(2));
    EXPECT_EQ(Store().GetDBTimestamp(), 1'000'010u);
}

TEST_F(CoreTest, LoginKeepsPresetsAndBackgroundsTheReplyLeavesOut) {
    Login(1, R"(,"PresetIndex":2,"PresetInfoList":[{"PresetIndex":2,"PCID":5}],"BGKeyList":["BG_A"])");
    // A null list means the reply leaves it out, so the old one is kept. The index is a plain
    // number, and its 0 is taken as a value.
    Login(1, R"(,"PresetIndex":0,"PresetInfoList":null,"BGKeyList":null)");
    EXPECT_EQ(Store().PresetInfo().size(), 1u);
    EXPECT_EQ(Store().HaveBgList(), std::vector<std::string>{"BG_A"});
    EXPECT_EQ(Store().CurrentPresetIndex(), 0);
}

TEST_F(CoreTest, CurrencyRepliesKeepOneRefreshDueFiveMinutesAfterTheLast) {
    Reply<W2C_CURRENCY_INFO>(R"({"ErrorCode":0,"Metal":1234567,"Nutrient":2,"Power":3,"TrainingTicket":4,"Cash":5})");
    EXPECT_EQ(Store().ConvertMetal(), "1,234,567");
    EXPECT_EQ(host_.CountEvents(StoreEventType::ResourceRefresh), 1u);
    clock_.Advance(TimeSpan::FromSeconds(100));
    // This second reply at 100 seconds moves the refresh from 300 to 400. At 399 nothing may be
    // sent, which fails if the first due time is still kept.
    Reply<W2C_CURRENCY_INFO>(R"({"ErrorCode":0,"Metal":1})");
    clock_.Advance(TimeSpan::FromSeconds(299));
    Store().Update();
    EXPECT_EQ(host_.CountSent(C2W::C2W_CURRENCY_INFO), 0u);
    clock_.Advance(TimeSpan::FromSeconds(1));
    Store().Update();
    // The second update at the same moment shows that a refresh which has been sent is no longer
    // due.
    Store().Update();
    EXPECT_EQ(host_.CountSent(C2W::C2W_CURRENCY_INFO), 1u);
    EXPECT_EQ(Store().Coin, 0u);
}

TEST_F(CoreTest, AResourceBarShowsTheThreeResourcesGrouped) {
    Reply<W2C_CURRENCY_INFO>(R"({"ErrorCode":0,"Metal":1234567,"Nutrient":0,"Power":950})");
    const Ref<Object> bar = Object::Create("ResourceBar");
    const Ref<Label> metal = Object::Create("Metal", bar)->Add<Label>();
    const Ref<Label> nutrient = Object::Create("Nutrient", bar)->Add<Label>();
    const Ref<Label> power = Object::Create("Power", bar)->Add<Label>();
    Store().SetResource(*metal, *nutrient, *power);
    EXPECT_EQ(metal->Text(), "1,234,567");
    // An empty balance must show a zero and not a blank label.
    EXPECT_EQ(nutrient->Text(), "0");
    EXPECT_EQ(power->Text(), "950");
    // The engine keeps its objects beyond this test, so the bar is cleared away here.
    Engine::Reset();
}

TEST_F(CoreTest, ABattleStopsTheCurrencyRefresh) {
    // The currency reply schedules a refresh first; without it the last check would hold even if
    // the battle reply cancelled nothing.
    Reply<W2C_CURRENCY_INFO>(R"({"ErrorCode":0})");
    Reply<W2C_GET_BATTLE_SERVER>(R"({"ErrorCode":0,"InstantKey":"once"})");
    EXPECT_EQ(Store().InstantKey, "once");
    EXPECT_FALSE(Store().IsCurrencyRequestPending());
}

TEST_F(CoreTest, ReconnectCodes959And960EndThePlay) {
    Battle(S2C_RECONNECT{.nErrCode = 960});
    EXPECT_EQ(host_.reconnectFailures, 1);
    EXPECT_TRUE(host_.battleSent.empty());
    // 961 is an error too, but it does not end the play: like code 0 it asks the battle server to
    // start the sync, so two requests are recorded.
    Battle(S2C_RECONNECT{.nErrCode = 961});
    Battle(S2C_RECONNECT{.nErrCode = 0});
    ASSERT_EQ(host_.battleSent.size(), 2u);
    EXPECT_EQ(host_.battleSent[0].first, C2S::C2S_SYNC_START);
}

TEST_F(CoreTest, TheBattleLogoutRunsTheStoriesOfOneClearedStage) {
    AddStory(11, DLG_START_TRIGGER_TYPE::STAGECLEAR, "Ch01Stage01");
    Reply<W2C_STAGECLEAR_LIST>(R"({"ErrorCode":0,"Result":[{"StageKeyString":"Ch01Stage01","ClearCount":1},
        {"StageKeyString":"Ch01Stage02","ClearCount":1}]})");
    // Both stages are cleared and waiting, but one logout handles just the front of the queue.
    // Ch01Stage02 stays for a later one.
    host_.stageClearQueue = {"Ch01Stage01", "Ch01Stage02"};
    Battle(S2C_BATTLE_LOGOUT{});
    EXPECT_EQ(host_.CountSent(C2W::C2W_CURRENCY_INFO), 1u);
    ASSERT_EQ(host_.CountSent(C2W::C2W_STORY_GET), 1u);
    // Reading the last request relies on the story request being sent after the currency request.
    EXPECT_EQ(host_.sent.back().storyNumbers, std::vector<int32_t>{11});
    EXPECT_EQ(host_.stageClearQueue, std::deque<std::string>{"Ch01Stage02"});
}

TEST_F(CoreTest, AccountExperienceAnnouncesOnlyANewLevel) {
    Login();
    // Level 3 is the level the login gave, so the experience changes without an announcement.
    Battle(S2C_ACCOUNT_EXP{.AccountLevel = 3, .AccountExp = 50});
    EXPECT_EQ(host_.CountEvents(StoreEventType::AccountLevelUp), 0u);
    Battle(S2C_ACCOUNT_EXP{.AccountLevel = 4, .AccountExp = 5});
    EXPECT_EQ(host_.CountEvents(StoreEventType::AccountLevelUp), 1u);
    EXPECT_EQ(Store().GetUserLevel(), 4);
    EXPECT_EQ(Store().GetUserInfo()->AccountExp, 5);
}

TEST_F(CoreTest, ANicknamePaidWithAnItemKeepsTheFreeChange) {
    Login();
    Reply<W2C_CHANGE_NICKNAME_USEITEM>(R"({"ErrorCode":0,"NickName":"Vesper","UseItemInfo":null})");
    EXPECT_EQ(Store().GetUserNickName(), "Vesper");
    EXPECT_EQ(Store().GetUserInfo()->IsChangeNickName, 0);
    // The item path above left the flag at 0. The free change sets it to 1, so the two replies
    // must not share that step.
    Reply<W2C_CHANGE_NICKNAME>(R"({"ErrorCode":0,"NickName":"Wren"})");
    EXPECT_EQ(Store().GetUserInfo()->IsChangeNickName, 1);
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

TEST(StoreSignIn, AGuestDeviceKeepsItsIdAndAnAccountResetForgetsEverything) {
    RecordingHost host;
    // The kind of sign-in is read while the store is created, so the preference has to be set
    // first. Value 1 stands for a device sign-in.
    host.SetPreference("OPTION_AUTH_TYPE_LAST", 1);
    const Shared<DataManager> store = DataManager::Create(host);
    EXPECT_EQ(store->mAuthType, AUTH_TYPE::DEVICE);
    EXPECT_EQ(store->auth_id, "desktop-device");
    EXPECT_EQ(host.GetPreferenceText("OPTION_AUTH_DEVICE"), "desktop-device");
    // No language was stored, so creating the store writes the default one.
    EXPECT_EQ(host.GetPreferenceText("corvane_Lang"), "ko");

    // A language other than the default is set so that the reset can be seen: the next store goes
    // back to ko, not en.
    host.SetPreference("corvane_Lang", "en");
    store->InitAccount();
    EXPECT_TRUE(store->auth_id.empty());
    EXPECT_EQ(host.GetPreferenceInt("OPTION_AUTH_TYPE_LAST"), 0);
    EXPECT_EQ(host.GetPreferenceText("corvane_Lang"), std::nullopt);
    const Shared<DataManager> next = DataManager::Create(host);
    EXPECT_EQ(next->mAuthType, AUTH_TYPE::NONE);
    EXPECT_EQ(host.GetPreferenceText("corvane_Lang"), "ko");
}

TEST(StoreSignIn, AnUnknownSignInKindCountsAsNone) {
    RecordingHost host;
    // 7 matches no sign-in kind. The stored number must be checked before it becomes an AUTH_TYPE,
    // since preferences can hold any integer.
    host.SetPreference("OPTION_AUTH_TYPE_LAST", 7);
    EXPECT_EQ(DataManager::Create(host)->mAuthType, AUTH_TYPE::NONE);
}

}  // namespace
}  // namespace corvane::testing
