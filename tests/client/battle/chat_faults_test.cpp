// The chat server fails at the line the player sends in a friend's room: its echo is held back as a paused server's
// would be, comes garbled, or the link to the chat server is cut there. The line reaches the friend once, the player
// can always leave the room, even when the chat server never answers his leave, and he can talk again: in the same
// room once a paused server answers, or, when the link was lost, in a new room after the next sign-in.
#include <chrono>
#include <thread>
#include <vector>

#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "other_pilot.h"
#include "platform/base/socket.h"
#include "served_client.h"

namespace corvane {
namespace {

// The player, the first pilot that signed in.
constexpr uint64_t kPlayerWid = 1;

// Birch's own link to the chat server, past the gate: what the room carries to him.
class FriendOnChat {
public:
    FriendOnChat(int port, uint64_t wid) : _socket(TcpSocket::Connect("127.0.0.1", port, std::chrono::seconds(5))) {
        std::string bytes = AssemblePacket(C2CH_LOGIN{.Wid = wid});
        while (!bytes.empty()) {
            const std::optional<size_t> sent = _socket.Send(bytes);
            if (!sent) break;
            bytes.erase(0, *sent);
        }
    }

    // Every line heard so far, once `count` have come or a few seconds have passed.
    std::vector<std::string> Lines(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (_lines.size() < count && std::chrono::steady_clock::now() < deadline) Read();
        Read();
        return _lines;
    }

private:
    void Read() {
        const std::array waits = {SocketWait{&_socket}};
        WaitForSockets(waits, std::chrono::milliseconds(100));
        const std::optional<size_t> received = _socket.Receive(_buffer.Space());
        if (!received) return;
        _buffer.Filled(*received);
        while (const std::optional<Frame> frame = _buffer.NextFrame()) {
            if (frame->pktId != static_cast<uint16_t>(CH2C::CH2C_FRIEND_CHAT_MSG_NTF)) continue;
            _lines.push_back(ParsePacket<CH2C_FRIEND_CHAT_MSG_NTF>(frame->body)->Msg);
        }
    }

    TcpSocket _socket;
    ReceiveBuffer _buffer;
    std::vector<std::string> _lines;
};

// The player opens his friend screen while Birch is on his: a second later their room opens.
constexpr std::string_view kIntoTheRoom = R"(
tap btnFriend
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
see "Birch"
wait Panel_FriendChat(Clone) 30
see "Birch's channel"
)";

constexpr std::string_view kSendTheLine = R"(
tap inputChat
type "Anyone there?"
tap btnChatSend
)";

// The player's leave, never answered: the room closes by itself a few seconds on, with no box.
constexpr std::string_view kLeaveUnanswered = R"(
tap Panel_FriendChat(Clone)/Window/body/btnBack
gone Panel_FriendChat(Clone) 30
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
gone Panel_MessageBox(Clone)
)";

struct ChatCase {
    std::string_view name;
    Fault fault;
};

void PrintTo(const ChatCase& fault, std::ostream* out) {
    *out << fault.name;
}

class ChatFaults : public ServedClient, public ::testing::WithParamInterface<ChatCase> {
protected:
    ChatFaults() { _gate.RouteChat(_server.ChatPort(), _chatGate.Port()); }

    // The player and Birch, friends, each on his friend screen with his chat link up, and the room open.
    bool Befriend() {
        if (!Play("include login.journey")) return false;
        _birch = std::make_unique<OtherPilot>(_server.HttpPort(), "Birch");
        EXPECT_EQ(_birch->Send<C2W_FRIEND_INVITE>(kPlayerWid).ErrorCode, 0);
        _birchChat = std::make_unique<FriendOnChat>(_server.ChatPort(), _birch->Wid());
        if (!Play(R"(
include parts/requests_received.journey
see "Birch"
tap btnAccept
gone Panel_Wait(Clone)
back
gone Panel_Friend(Clone)
)"))
            return false;
        return BirchWaits() && Play(kIntoTheRoom);
    }

    // Birch opens his friend list: from then on he is on his friend screen.
    bool BirchWaits() {
        const auto list = _birch->Send<C2W_FRIEND_LIST>(uint8_t{1}, uint64_t{0}, uint8_t{50});
        EXPECT_EQ(list.ErrorCode, 0);
        return list.ErrorCode == 0;
    }

    // The player's own lines shown in the room.
    size_t LinesShown() {
        const std::string tree = _driver->Tree();
        size_t count = 0;
        for (size_t at = tree.find("UIMyChat(Clone)"); at != std::string::npos;
             at = tree.find("UIMyChat(Clone)", at + 1))
            ++count;
        return count;
    }

    ChatGate _chatGate{_server.ChatPort()};
    std::unique_ptr<OtherPilot> _birch;
    std::unique_ptr<FriendOnChat> _birchChat;
};

TEST_P(ChatFaults, TheLineGoesOnceAndThePlayerCanLeaveAndTalkAgain) {
    ASSERT_TRUE(Befriend()) << Failure() << "\n" << _driver->Tree();
    _chatGate.Arm(CH2C::CH2C_FRIEND_CHAT_MSG_NTF, GetParam().fault);
    ASSERT_TRUE(Play(kSendTheLine) && Play("run 3")) << Failure();
    EXPECT_GT(_chatGate.Failed(), 0) << "the gate never failed";
    EXPECT_EQ(LinesShown(), 0u) << "the echo never came, yet the line is shown";
    EXPECT_EQ(_birchChat->Lines(1), std::vector<std::string>{"Anyone there?"});

    switch (GetParam().fault) {
        case Fault::Paused:
            // The late echo shows the line, once, and the room goes on.
            _chatGate.MendLines();
            ASSERT_TRUE(Play(R"(see "Anyone there?" 30)")) << Failure();
            EXPECT_EQ(LinesShown(), 1u);
            ASSERT_TRUE(Play("include parts/leave_chat_room.journey")) << Failure();
            break;
        case Fault::Rubbish:
        case Fault::Gone:
            // The link is lost with the room, cut or ended by the client on a frame it cannot read: the player leaves
            // the room all the same, and the next sign-in links him again.
            ASSERT_TRUE(Play(kLeaveUnanswered)) << Failure() << "\n" << _driver->Tree();
            _chatGate.Mend();
            ASSERT_TRUE(Play("back\ngone Panel_Friend(Clone)") && Play(kSignInAgain)) << Failure();
            break;
        default: FAIL() << "no such case";
    }
    // The way on: a room with Birch again, whose lines come and go.
    if (GetParam().fault == Fault::Paused) {
        ASSERT_TRUE(Play("back\ngone Panel_Friend(Clone)")) << Failure();
    }
    ASSERT_TRUE(BirchWaits());
    ASSERT_TRUE(Play(kIntoTheRoom) && Play(R"(
tap inputChat
type "Back again"
tap btnChatSend
see "Back again" 30
)")) << Failure()
     << "\n"
     << _driver->Tree();
    EXPECT_EQ(_birchChat->Lines(2), (std::vector<std::string>{"Anyone there?", "Back again"}))
        << "each line reaches the friend once";
}

const ChatCase kChatCases[] = {
    {"EchoPaused", Fault::Paused},
    {"EchoRubbish", Fault::Rubbish},
    {"LinkGone", Fault::Gone},
};

std::string ChatCaseName(const ::testing::TestParamInfo<ChatCase>& info) {
    return std::string(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Faults, ChatFaults, ::testing::ValuesIn(kChatCases), ChatCaseName);

}  // namespace
}  // namespace corvane
