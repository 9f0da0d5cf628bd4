/*
 * Drives NetClient over loopback sockets against a scripted peer and checks which packets reach
 * the event hubs. Bytes from the peer are cut into frames on the client's socket thread, wait in a
 * ring, and go out to listeners when the test thread calls DoProcess; Collector notes them in one
 * list. A close and its error code show up without DoProcess, but packets do not, so a test drains
 * the client before it looks at the list. One client and one peer may serve several connections in
 * a row, each made through Connect.
 */
#include "client/net/net_client.h"

#include "client/app/event_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/net/model/chat_packets.h"
#include "client/net/model/packet_codec.h"
#include "engine_test.h"
#include "platform/engine/core/object.h"
#include "scripted_peer.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// All handlers append to the same list, so a test sees the order across packet types and not just
// within one.
class Collector : public Component {
public:
    void OnHp(const S2C_HP& packet) { heard.push_back(fmt::format("hp {}", packet.HP)); }
    void OnLogout(const S2C_BATTLE_LOGOUT&) { heard.emplace_back("logout"); }
    void OnMessage(const CH2C_FRIEND_CHAT_MSG_NTF& packet) { heard.push_back("msg " + packet.Msg); }
    void OnNotice(const CH2C_SYSTEM_NOTICE& packet) { heard.push_back("notice " + packet.Title); }

    std::vector<std::string> heard;
};

std::string Hp(int32_t hp) {
    return AssemblePacket(S2C_HP{.HP = hp});
}

// Writes a bare header with whatever length and id it is given, so tests can announce lengths that
// AssemblePacket would not produce.
std::string Header(int32_t length, uint16_t id) {
    XBinaryWriter writer;
    writer.Write(HEADER{.len = length, .pktId = id});
    return writer.Bytes();
}

std::string ReadFrame(const TcpSocket& socket) {
    std::string frame(HEADER::SIZE, '\0');
    EXPECT_EQ(recv(socket.Handle(), frame.data(), frame.size(), MSG_WAITALL), HEADER::SIZE);
    // The length counts the header too: a frame of length 10 has 2 bytes of body after its 8 of
    // header. Resizing keeps the header bytes already read, and the body is received behind them.
    frame.resize(XBinaryReader(frame).Read<int32_t>());
    const size_t body = frame.size() - HEADER::SIZE;
    EXPECT_EQ(recv(socket.Handle(), frame.data() + HEADER::SIZE, body, MSG_WAITALL), static_cast<ssize_t>(body));
    return frame;
}

class Connection : public EngineTest {
protected:
    Connection() {
        EventManager::BattleStartListening(collector.Get(), &Collector::OnHp);
        EventManager::BattleStartListening(collector.Get(), &Collector::OnLogout);
        EventManager::ChatStartListening(collector.Get(), &Collector::OnMessage);
        EventManager::ChatStartListening(collector.Get(), &Collector::OnNotice);
    }

    void Connect(NetClient& client) {
        const Shared<ConnectAttempt> attempt = client.Connect("127.0.0.1", peer.Port());
        // The peer accepts on this same thread, so Connect must return before the connection
        // stands. The attempt is then polled until it is done.
        peer.Accept();
        ASSERT_TRUE(Eventually([&] { return attempt->IsDone(); }));
        // An ASSERT in a helper leaves the helper and not the test, so a test goes on after a
        // failed connect, with the failure recorded.
        ASSERT_TRUE(attempt->Succeeded());
    }

    // Drains the client until `count` packets have been heard.
    void Hear(NetClient& client, size_t count) {
        // Returns as soon as enough packets are heard and does not wait for more. Packets from
        // earlier calls count as well unless the list was cleared.
        EXPECT_TRUE(Eventually([&] {
            client.DoProcess();
            return collector->heard.size() >= count;
        })) << collector->heard.size();
    }

    bool ClosesWith(NetClient& client, TCPErrorCode code) {
        // The order matters: the code is read only once the client is down, because before that
        // the reason may not have been set.
        return Eventually([&] { return !client.IsConnected(); }) && client.GetErrorCode() == code;
    }

    const Ref<Collector> collector = Object::Create("collector")->Add<Collector>();
    // Declared before the client, so it is destroyed after it: the client goes down while its peer
    // still exists.
    ScriptedPeer peer;
    NetClient battle{TYPE_SERVER::BATTLESERVER};
    LogCapture warnings{LogLevel::Warning};
};

TEST_F(Connection, FramesInAnyPiecesReachTheHubInOrder) {
    Connect(battle);
    const std::string stream = Hp(1) + Hp(2) + AssemblePacket(S2C_BATTLE_LOGOUT{}) + Hp(3);
    // Glued, then cut at a byte inside a length, inside a header and inside a body.
    peer.Write(stream.substr(0, 2));
    peer.Write(stream.substr(2, 30));
    peer.Write(stream.substr(32, 7));
    peer.Write(stream.substr(39));
    Hear(battle, 4);
    EXPECT_THAT(collector->heard, ElementsAre("hp 1", "hp 2", "logout", "hp 3"));
    EXPECT_TRUE(battle.IsConnected());
}

TEST_F(Connection, ASentFrameAwaitsAnAnswerUntilOneComesOrThePatienceRunsOut) {
    constexpr std::chrono::milliseconds kLong{60'000};
    Connect(battle);
    // The time limit cannot be what makes this false, as a minute has not passed; it is the lack
    // of a sent frame.
    EXPECT_FALSE(battle.AwaitsAnswer(kLong)) << "nothing sent yet";
    battle.Send(AssemblePacket(C2S_PING_PONG{.sendTick = 1}));
    EXPECT_TRUE(battle.AwaitsAnswer(kLong));
    EXPECT_FALSE(battle.AwaitsAnswer(std::chrono::milliseconds(0))) << "patience spent";
    peer.ReadFrame();
    // Any frame counts as the answer: the ping is followed by an HP packet, not by a pong.
    peer.Write(Hp(1));
    Hear(battle, 1);
    EXPECT_FALSE(battle.AwaitsAnswer(kLong));
}

TEST_F(Connection, TheSameIdMeansAnotherRecordOnTheChatConnection) {
    NetClient chat(TYPE_SERVER::CHATSERVER);
    Connect(chat);
    // The largest frame the protocol allows, then the smallest.
    const std::string largest = AssemblePacket(CH2C_FRIEND_CHAT_MSG_NTF{.Msg = std::string(8178, 'x')});
    ASSERT_EQ(largest.size(), HEADER::MAX_PACKET_SIZE);
    peer.Write(largest + AssemblePacket(CH2C_PONG{}) + AssemblePacket(CH2C_SYSTEM_NOTICE{.Title = "up"}));
    // Three frames arrive but two entries are expected, because Collector has no handler for the
    // pong between them.
    Hear(chat, 2);
    EXPECT_THAT(collector->heard, ElementsAre("msg " + std::string(8178, 'x'), "notice up"));
}

TEST_F(Connection, AnUnknownIdIsSkippedAndTheConnectionKept) {
    Connect(battle);
    // A well-formed frame: the length of 10 covers the header and the two bytes behind it. That
    // length lets the client step over a record it does not know and find the next frame.
    peer.Write(Header(10, 53) + "??" + Hp(4));
    Hear(battle, 1);
    EXPECT_THAT(collector->heard, ElementsAre("hp 4"));
    EXPECT_TRUE(battle.IsConnected());
    EXPECT_THAT(battle.ErrorMessages(), ElementsAre(HasSubstr("53")));
}

TEST_F(Connection, ImpossibleLengthsCloseTheConnection) {
    // 7 is less than the 8 bytes of the header itself, and 16'385 is too long for a frame. Neither
    // can be stepped over to reach the next one, so the HP packet behind it must not be heard.
    for (const int32_t length : {7, 16'385}) {
        Connect(battle);
        peer.Write(Header(length, 19) + Hp(5));
        EXPECT_TRUE(ClosesWith(battle, TCPErrorCode::PacketHeaderLengthError)) << length;
        EXPECT_TRUE(peer.SeesClose());
    }
    battle.DoProcess();
    EXPECT_TRUE(collector->heard.empty());
}

TEST_F(Connection, ARecordThatDoesNotFillItsFrameExactlyIsNeverDelivered) {
    const std::string hp = Hp(6);
    const std::string body = hp.substr(HEADER::SIZE);
    // The lengths here are true to the bytes sent, so the frames are cut correctly; it is the
    // record inside that ends 2 bytes early or late. The short one is 8 of header plus body - 2,
    // which gives body + 6, and the long one is 8 + body + 2.
    const std::string shortBody = Header(static_cast<int32_t>(body.size()) + 6, 19) + body.substr(0, body.size() - 2);
    const std::string longBody = Header(static_cast<int32_t>(body.size()) + 10, 19) + body + "??";
    for (const std::string& bad : {shortBody, longBody}) {
        Connect(battle);
        // A whole frame before it still arrives; the frames after it are not cut any more.
        peer.Write(Hp(1) + bad + Hp(2));
        EXPECT_TRUE(ClosesWith(battle, TCPErrorCode::PacketDataLengthError));
        // Called after the close: packets received before the bad one stay in the ring and can
        // still be drained.
        Hear(battle, 1);
        EXPECT_THAT(collector->heard, ElementsAre("hp 1"));
        collector->heard.clear();
    }
}

TEST_F(Connection, APeerThatClosesIsNoticedAndSendingAfterwardsIsHarmless) {
    Connect(battle);
    peer.Close();
    EXPECT_TRUE(ClosesWith(battle, TCPErrorCode::ServerSideDisconnect));
    // With the connection down, Send reports false instead of queueing the frame for later.
    EXPECT_FALSE(battle.Send(AssemblePacket(C2S_BATTLE_LOGOUT{})));

    // Writing into a connection that the peer has just dropped raises no signal.
    Connect(battle);
    for (int i = 0; i < 50; ++i) battle.Send(AssemblePacket(C2S_PING_PONG{.sendTick = i}));
    peer.Close();
    EXPECT_TRUE(Eventually([&] {
        // The client may need several sends, or none, to learn of the close, so the test keeps
        // sending until it does.
        battle.Send(AssemblePacket(C2S_PING_PONG{}));
        return !battle.IsConnected();
    }));
}

TEST_F(Connection, ARefusedConnectFailsAndTellsWhy) {
    const RefusingPort refusing;
    const int port = refusing.Port();
    const Shared<ConnectAttempt> attempt = battle.Connect("127.0.0.1", port);
    ASSERT_TRUE(Eventually([&] { return attempt->IsDone(); }));
    EXPECT_FALSE(attempt->Succeeded());
    EXPECT_FALSE(battle.IsConnected());
    // A single report, so one refused connect is not tried again by the client itself. Retrying is
    // left to its caller.
    EXPECT_THAT(battle.ErrorMessages(), ElementsAre(HasSubstr(fmt::format("127.0.0.1:{} failed", port))));
}

TEST_F(Connection, AReconnectStartsCleanOnANewSocket) {
    Connect(battle);
    // Half a frame on the old connection, and a frame queued while it is down.
    peer.Write(Hp(7).substr(0, 10));
    peer.Close();
    EXPECT_TRUE(ClosesWith(battle, TCPErrorCode::ServerSideDisconnect));
    EXPECT_FALSE(battle.Send(AssemblePacket(C2S_PING_PONG{.sendTick = 1})));

    Connect(battle);
    EXPECT_EQ(battle.GetErrorCode(), TCPErrorCode::None);
    battle.Send(AssemblePacket(C2S_PING_PONG{.sendTick = 2}));
    // The first frame on the new socket is tick 2, so tick 1, refused while the link was down, was
    // not kept.
    EXPECT_EQ(peer.ReadFrame(), AssemblePacket(C2S_PING_PONG{.sendTick = 2}));
    peer.Write(Hp(8));
    Hear(battle, 1);
    EXPECT_THAT(collector->heard, ElementsAre("hp 8"));

    battle.Disconnect();
    EXPECT_TRUE(peer.SeesClose());
    // A close asked for by this side is no error, so the code stays None.
    EXPECT_EQ(battle.GetErrorCode(), TCPErrorCode::None);
}

TEST_F(Connection, AFrameQueuedWhileTheConnectIsUnderWayNeverLeaves) {
    CrowdedPort port;
    const Shared<ConnectAttempt> attempt = battle.Connect("127.0.0.1", port.Port());
    // True here means the frame was accepted while connecting, not that it will be delivered.
    EXPECT_TRUE(battle.Send(AssemblePacket(C2S_PING_PONG{.sendTick = 1})));
    EXPECT_TRUE(battle.IsConnecting());
    port.MakeRoom();
    const TcpSocket server = port.Accept();
    ASSERT_TRUE(Eventually([&] { return attempt->IsDone(); }));
    ASSERT_TRUE(attempt->Succeeded());
    // What the caller sends on hearing of the connect is the first frame the server sees.
    const std::string greeting = AssemblePacket(C2S_PACKET_VERSION{.nPacketVersion = 1, .nDataVersion = 1});
    battle.Send(greeting);
    EXPECT_EQ(ReadFrame(server), greeting);
}

TEST_F(Connection, ConnectingElsewhereClosesTheConnectionInUse) {
    NetClient chat(TYPE_SERVER::CHATSERVER);
    Connect(chat);
    ScriptedPeer other;
    const Shared<ConnectAttempt> attempt = chat.Connect("127.0.0.1", other.Port());
    // The old peer sees the close before the new one has been told to accept, so the old link goes
    // down when Connect is called.
    EXPECT_TRUE(peer.SeesClose());
    other.Accept();
    ASSERT_TRUE(Eventually([&] { return attempt->Succeeded(); }));
}

TEST_F(Connection, FramesTheSocketTakesInPartLeaveWholeAndInOrder) {
    Connect(battle);
    // Far more than the socket buffers hold while the peer is not reading.
    constexpr int kFrames = 600;
    C2CH_FRIEND_CHAT_MSG message{.Msg = std::string(8000, 'x')};
    for (int i = 0; i < kFrames; ++i) {
        message.EnterChatRoomIdx = i;
        // This thread also plays the peer and reads nothing until the loop is over, so Send must
        // return without waiting for the socket. A blocking send would stop the test here.
        battle.Send(AssemblePacket(message));
    }
    for (int i = 0; i < kFrames; ++i) {
        // The index is the one thing that differs between the frames, so a lost, doubled or
        // swapped frame shows up as a mismatch.
        message.EnterChatRoomIdx = i;
        ASSERT_EQ(peer.ReadFrame(), AssemblePacket(message)) << i;
    }
}

TEST_F(Connection, StoppingEndsTheThreadEvenWhileTheMainThreadIsBehind) {
    Connect(battle);
    std::string flood;
    for (int i = 0; i < 1100; ++i) flood += Hp(i);
    peer.Write(flood);
    // The hand-over ring holds 1024: the socket thread now waits for a main thread that never drains.
    EXPECT_TRUE(Eventually([&] { return battle.PendingRecords() >= 1000; }));
    // Disconnect has to wake a socket thread that is waiting for space in the ring. Otherwise,
    // ending that thread would wait for a drain that this thread can no longer do.
    battle.Disconnect();
    EXPECT_FALSE(battle.IsConnected());
    battle.DoProcess();
    EXPECT_LE(collector->heard.size(), 1100u);
    ASSERT_FALSE(collector->heard.empty());
    EXPECT_EQ(collector->heard.front(), "hp 0");
}

TEST_F(Connection, KeepsOnlyTheLatestReports) {
    Connect(battle);
    std::string unknown;
    // Each of these is a header alone, length 8 with no body. The ids run from 100 to 199, so the
    // last report has to name 199.
    for (int i = 0; i < 100; ++i) unknown += Header(8, static_cast<uint16_t>(100 + i));
    peer.Write(unknown + Hp(9));
    // The HP packet was sent last, so hearing it means the unknown frames before it have been
    // dealt with.
    Hear(battle, 1);
    const std::vector<std::string> reports = battle.ErrorMessages();
    ASSERT_EQ(reports.size(), NetClient::kKeptErrors);
    EXPECT_THAT(reports.back(), HasSubstr("199"));
}

}  // namespace
}  // namespace corvane
