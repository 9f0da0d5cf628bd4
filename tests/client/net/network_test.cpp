/*
 * Runs Network frame by frame against a scripted web server and battle peer, and checks when it
 * retries, asks the player or gives up. Its effects are read from the installed TestShell: Shown
 * gives the open boxes, Confirm answers one, and other calls are kept as notes. Network's timers
 * and sequences move on with the frames, so tests advance them with Step, RunFor or StepUntil.
 * Three things are covered: the watchdog over web requests, the battle connection with its
 * reconnects, and the quieter chat connect.
 */
#include "client/net/network.h"

#include "client/app/event_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/net/model/chat_packets.h"
#include "client/net/web_manager.h"
#include "client/webapi/replies.h"
#include "engine_test.h"
#include "scripted_peer.h"
#include "test_shell.h"

namespace corvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class VersionListener : public Component {
public:
    void OnVersion(const S2C_PACKET_VERSION_SUCCESS&) { ++heard; }
    int heard = 0;
};

class NetworkTest : public EngineTest {
protected:
    NetworkTest() {
        InstallShell(shell);
        // The peer's waits block this thread, which is also the one that runs the frames. Without
        // stepping meanwhile, Network would never make the connect that Accept is waiting for.
        battle.whileWaiting = [] { Step(); };
        // The first frame runs after the shell is installed, so Network has a shell to talk to
        // from its first update.
        Step();
    }
    ~NetworkTest() override {
        // A request still under way is dropped before the shell goes, so it cannot carry over into
        // the next test.
        WebManager::Instance()->Cancel();
        InstallShell(nullptr);
    }

    void StepUntil(const std::function<bool()>& done) {
        EXPECT_TRUE(Eventually(done, [] { Step(); }));
    }

    void RequestVersion() { WebManager::Instance()->SendRequest(VersionRequest(http.Url("/version"))); }

    // Counts notes that match the whole text, which lets a test tell a thing done once from one
    // done twice.
    size_t Count(std::string_view note) const { return std::ranges::count(shell->notes, note); }

    int DeadPort() const { return refusing.Port(); }

    std::shared_ptr<TestShell> shell = std::make_shared<TestShell>();
    const Ref<Network> network = Object::Create("Network")->Add<Network>();
    ScriptedHttp http;
    ScriptedPeer battle;
    RefusingPort refusing;
    LogCapture warnings{LogLevel::Warning};
};

TEST_F(NetworkTest, AnUnansweredRequestBringsTheBoxAfterFifteenRealSeconds) {
    RequestVersion();
    http.Receive();
    // With the time scale at 0 game time stands still, so a box that still appears shows the wait
    // is measured in real time.
    Time::SetScale(0);
    RunFor(14.9f);
    EXPECT_THAT(shell->Shown(), IsEmpty());
    RunFor(0.2f);
    EXPECT_THAT(shell->Shown(), ElementsAre("894"));
    EXPECT_EQ(shell->boxes[0].message.buttonKey, "895");

    // Five confirmations re-send five times; the sixth leads back to the title.
    for (int resend = 1; resend <= Network::kMaxReSends; ++resend) {
        shell->Confirm();
        // The sequence number is still 1, so this is the same request sent again and not a new
        // one.
        EXPECT_EQ(http.Receive().body, R"({"Tag":"","Sequence":1})");
        RunFor(15.1f);
        // One box, not two: Confirm closed the earlier one, and the wait began afresh with the
        // re-send.
        EXPECT_THAT(shell->Shown(), ElementsAre("894"));
    }
    EXPECT_EQ(Count("wait shown"), 5u);
    shell->Confirm();
    EXPECT_THAT(shell->Shown(), ElementsAre("896"));
    shell->Confirm();
    EXPECT_THAT(shell->notes, Contains("title"));
}

TEST_F(NetworkTest, AReplyTakesTheBoxAwayAndNothingIsReSent) {
    shell->scene = NetScene::Title;
    RequestVersion();
    http.Receive();
    // On the title scene the wait is 30 seconds instead of 15: nothing is shown at 29.9, and the
    // box is there at 30.1.
    RunFor(29.9f);
    EXPECT_THAT(shell->Shown(), IsEmpty());
    RunFor(0.2f);
    ASSERT_THAT(shell->Shown(), ElementsAre("894"));
    http.AnswerJson(R"({"ErrorCode":0,"Sequence":1})");
    StepUntil([&] { return WebManager::Instance()->GetRequsetCount() == 0; });
    // The request count may reach zero before Network has looked at it, so one more frame is run
    // for the box to go.
    Step();
    EXPECT_THAT(shell->Shown(), IsEmpty());
}

TEST_F(NetworkTest, TheWatchdogSleepsDuringPlayAndWakesWhenTheStageHasEnded) {
    shell->scene = NetScene::BattlePlaying;
    RequestVersion();
    http.Receive();
    // 40 seconds is longer than both waits, 15 and 30, so the absence of a box means the watchdog
    // rests and is not merely slower here.
    RunFor(40);
    EXPECT_THAT(shell->Shown(), IsEmpty());
    shell->scene = NetScene::BattleEnded;
    RunFor(15.1f);
    EXPECT_THAT(shell->Shown(), ElementsAre("894"));
}

TEST_F(NetworkTest, ABattleServerThatRefusesIsTriedTenTimesThenAnotherIsAskedFor) {
    const double start = Time::Now();
    network->OnConnectedToBattleServer("127.0.0.1", DeadPort(), "key");
    StepUntil([&] { return Count("another server") == 1; });
    // Ten tries have nine pauses between them, and none is needed after the last.
    EXPECT_GE(Time::Now() - start, 9 * Network::kBattleConnectPause);
    EXPECT_EQ(network->Battle().ErrorMessages().size(), 10u);
    EXPECT_THAT(shell->Shown(), IsEmpty());
}

TEST_F(NetworkTest, AConnectSendsTheVersionAndLaterSendsFollowIt) {
    network->OnConnectedToBattleServer("127.0.0.1", battle.Port(), "key");
    battle.Accept();
    EXPECT_EQ(battle.ReadFrame(), AssemblePacket(C2S_PACKET_VERSION{.nPacketVersion = 1, .nDataVersion = 1}));
    StepUntil([&] { return network->Battle().IsConnected(); });
    network->SendBattle(C2S_PING_PONG{.sendTick = -1});
    EXPECT_EQ(battle.ReadFrame(), AssemblePacket(C2S_PING_PONG{.sendTick = -1}));
}

TEST_F(NetworkTest, TheVersionCheckIsAwaitedUntilTheServerAnswersOrTheLinkCloses) {
    network->OnConnectedToBattleServer("127.0.0.1", battle.Port(), "key");
    battle.Accept();
    battle.ReadFrame();
    StepUntil([&] { return network->IsAwaitingBattleVersion(); });
    // A refusal ends the wait just as a success would: what is awaited is an answer of either
    // kind. The second half checks the other way out, a closed link.
    battle.Write(AssemblePacket(S2C_PACKET_VERSION_FAIL{.nErrCode = 1}));
    StepUntil([&] { return !network->IsAwaitingBattleVersion(); });

    network->OnConnectedToBattleServer("127.0.0.1", battle.Port(), "key");
    battle.Accept();
    battle.ReadFrame();
    StepUntil([&] { return network->IsAwaitingBattleVersion(); });
    battle.Close();
    StepUntil([&] { return !network->IsAwaitingBattleVersion(); });
}

TEST_F(NetworkTest, ASendOnALostConnectionAsksOnceAndTheReconnectResumes) {
    network->SendBattle(C2S_CHECK_CONNECTION{.TRID = 10});
    // The second send finds the box already open. One box, and one pair of notes, show that it
    // started nothing anew.
    network->SendBattle(C2S_CHECK_CONNECTION{.TRID = 10});
    ASSERT_THAT(shell->Shown(), ElementsAre("899"));
    EXPECT_EQ(shell->boxes[0].message.kind, NetMessageKind::BATTLEWAIT);
    EXPECT_THAT(shell->notes, ElementsAre("check stopped", "indicators"));
    EXPECT_TRUE(network->IsReconnect);

    // Confirming connects to the address stored in these two fields, so they are set before the
    // box is answered.
    network->BattleServerIP = "127.0.0.1";
    network->BattleServerPort = battle.Port();
    shell->Confirm();
    battle.Accept();
    // A resumed connection opens with the reconnect packet in place of the version packet that a
    // fresh one sends.
    EXPECT_EQ(battle.ReadFrame(), AssemblePacket(C2S_RECONNECT{.Wid = 18'446'744'073'709'551'615u}));
    EXPECT_FALSE(network->IsReconnect);
    EXPECT_THAT(shell->notes, Contains("wait hidden"));
}

TEST_F(NetworkTest, ADropAfterTheVersionCheckIsNoticedWithoutASend) {
    network->OnConnectedToBattleServer("127.0.0.1", battle.Port(), "key");
    battle.Accept();
    battle.ReadFrame();
    const Ref<VersionListener> listener = Object::Create("listener")->Add<VersionListener>();
    EventManager::BattleStartListening(listener.Get(), &VersionListener::OnVersion);
    battle.Write(AssemblePacket(S2C_PACKET_VERSION_SUCCESS{}));
    // The close must come after Network has handled the version answer, or this would test a drop
    // during the check instead.
    StepUntil([&] { return listener->heard == 1; });
    battle.Close();
    StepUntil([&] { return !shell->Shown().empty(); });
    EXPECT_THAT(shell->Shown(), ElementsAre("899"));

    // After the logout request the server may close as it likes.
    shell->Confirm();
    battle.Accept();
    // Takes the reconnect packet off the stream, so that the next read returns the logout and not
    // this.
    battle.ReadFrame();
    network->SendBattle(C2S_BATTLE_LOGOUT{});
    battle.ReadFrame();
    battle.Close();
    StepUntil([&] { return !network->Battle().IsConnected(); });
    // A few more frames after the close, in which an unwanted box would have time to appear.
    Step(5);
    EXPECT_THAT(shell->Shown(), IsEmpty());
}

TEST_F(NetworkTest, EachFailedReconnectAsksAgainAndTheEleventhGivesUp) {
    network->BattleServerIP = "127.0.0.1";
    network->BattleServerPort = DeadPort();
    // Without arguments the connect uses the stored address, which here refuses each try.
    network->OnConnectedToBattleServer();
    for (int round = 1; round <= Network::kReconnectRounds; ++round) {
        StepUntil([&] { return !shell->Shown().empty(); });
        ASSERT_THAT(shell->Shown(), ElementsAre("899")) << round;
        // Each confirmation starts the next try. The first connect and one try per round make one
        // failure more than kReconnectRounds, and that last one brings the other box.
        shell->Confirm();
    }
    StepUntil([&] { return !shell->Shown().empty(); });
    ASSERT_THAT(shell->Shown(), ElementsAre("900"));
    shell->Confirm();
    EXPECT_EQ(Count("title"), 1u);
}

TEST_F(NetworkTest, AConnectStopsOnlyItsOwnEarlierSequence) {
    RequestVersion();
    http.Receive();
    network->OnConnectedToBattleServer("127.0.0.1", DeadPort(), "key");
    network->OnConnectedToChatServer("127.0.0.1", DeadPort());
    // The watchdog was running before either connect began. Its box arriving on time shows that
    // starting them did not stop it.
    RunFor(15.1f);
    EXPECT_THAT(shell->Shown(), ElementsAre("894"));
    // The chat connect did not stop the battle connect, which goes on to its tenth try.
    StepUntil([&] { return Count("another server") == 1; });
}

TEST_F(NetworkTest, ANewBattleServerForgetsALostConnection) {
    // Sending without a connection is enough to mark it as lost.
    network->SendBattle(C2S_BATTLE_LOGOUT{});
    ASSERT_TRUE(network->IsReconnect);
    network->OnConnectedToBattleServer("127.0.0.1", battle.Port(), "key");
    EXPECT_FALSE(network->IsReconnect);
    battle.Accept();
    // Naming a server starts afresh, so the version packet goes out and not the reconnect one.
    EXPECT_EQ(battle.ReadFrame(), AssemblePacket(C2S_PACKET_VERSION{.nPacketVersion = 1, .nDataVersion = 1}));
}

TEST_F(NetworkTest, TheChatConnectTriesThreeTimesQuietlyAndCallsBackOnSuccess) {
    network->OnConnectedToChatServer("127.0.0.1", DeadPort(), [this] { shell->notes.emplace_back("chat up"); });
    StepUntil([&] { return network->Chat().ErrorMessages().size() == 3; });
    // Long enough for a fourth try to show itself if there were one.
    RunFor(10);
    EXPECT_EQ(network->Chat().ErrorMessages().size(), 3u);
    EXPECT_THAT(shell->Shown(), IsEmpty());

    ScriptedPeer chat;
    chat.whileWaiting = [] { Step(); };
    network->OnConnectedToChatServer("127.0.0.1", chat.Port(), [this] { shell->notes.emplace_back("chat up"); });
    chat.Accept();
    StepUntil([&] { return Count("chat up") == 1; });
    network->SendChat(C2CH_FRIEND_ROOM_LEAVE{.EnterChatRoomIdx = 4});
    EXPECT_EQ(chat.ReadFrame(), AssemblePacket(C2CH_FRIEND_ROOM_LEAVE{.EnterChatRoomIdx = 4}));
}

}  // namespace
}  // namespace corvane
