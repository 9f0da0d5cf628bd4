// The chat server fails at the line the player sends in a friend's room: its echo is held back as a paused server's
// would be, comes garbled, or the link to the chat server is cut there. The line reaches the friend once, the player
// can always leave the room, even when the chat server never answers his leave, a paused server's late answers open
// nothing once he has left, and he can talk again: in the same room once a paused server answers, or, when the link
// was lost, in a new room after the next sign-in. Rounds in the room with the server paused and going on again at
// moments a seed picks hold the same.
#include <chrono>
#include <thread>
#include <vector>

#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "other_pilot.h"
#include "platform/base/random.h"
#include "platform/base/socket.h"
#include "served_client.h"

namespace corvane {
namespace {

// The player, the first pilot that signed in.
constexpr uint64_t kPlayerWid = 1;

// Birch's own link to the chat server, past the gate: what the room carries to him, and the rooms he is offered.
class FriendOnChat {
public:
    FriendOnChat(int port, uint64_t wid) : _socket(TcpSocket::Connect("127.0.0.1", port, std::chrono::seconds(5))) {
        std::string bytes = AssemblePacket(C2CH_LOGIN{.Wid = wid});
        Send(bytes);
    }

    // Every line heard so far, once `count` have come or a few seconds have passed.
    std::vector<std::string> Lines(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (_lines.size() < count && std::chrono::steady_clock::now() < deadline) Read();
        Read();
        return _lines;
    }

    // Returns once the chat server has read everything sent to it before and sent what came of it: Birch leaves a
    // room that is not his, and hears that answer.
    void Settled() {
        Send(AssemblePacket(C2CH_FRIEND_ROOM_LEAVE{.EnterChatRoomIdx = 0}));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const size_t answers = _answers + 1;
        while (_answers < answers && std::chrono::steady_clock::now() < deadline) Read();
        EXPECT_EQ(_answers, answers) << "the chat server never answered";
    }

    // The rooms he has been offered so far.
    const std::vector<uint64_t>& Offers() const { return _offers; }

private:
    void Send(std::string bytes) {
        while (!bytes.empty()) {
            const std::optional<size_t> sent = _socket.Send(bytes);
            if (!sent) break;
            bytes.erase(0, *sent);
        }
    }

    void Read() {
        const std::array waits = {SocketWait{&_socket}};
        WaitForSockets(waits, std::chrono::milliseconds(100));
        const std::optional<size_t> received = _socket.Receive(_buffer.Space());
        if (!received) return;
        _buffer.Filled(*received);
        while (const std::optional<Frame> frame = _buffer.NextFrame()) {
            switch (static_cast<CH2C>(frame->pktId)) {
                case CH2C::CH2C_FRIEND_CHAT_MSG_NTF:
                    _lines.push_back(ParsePacket<CH2C_FRIEND_CHAT_MSG_NTF>(frame->body)->Msg);
                    break;
                case CH2C::CH2C_FRIEND_CREATE_ROOM:
                    _offers.push_back(ParsePacket<CH2C_FRIEND_CREATE_ROOM>(frame->body)->ChatRoomIdx);
                    break;
                case CH2C::CH2C_FRIEND_ROOM_LEAVE: ++_answers; break;
                default: break;
            }
        }
    }

    TcpSocket _socket;
    ReceiveBuffer _buffer;
    std::vector<std::string> _lines;
    std::vector<uint64_t> _offers;
    size_t _answers = 0;
};

// Waits a few seconds of real time at most for what another thread does.
template <class Done>
bool Eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The player opens his friend screen while Birch is on his: a second later their room opens.
constexpr std::string_view kToTheFriends = R"(
tap btnFriend
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
see "Birch"
)";
constexpr std::string_view kTheRoomOpens = R"(
wait Panel_FriendChat(Clone) 30
see "Birch's channel"
)";

constexpr std::string_view kSendTheLine = R"(
tap inputChat
type "Anyone there?"
tap btnChatSend
)";

// The player's leave, never answered: the room closes by itself a few seconds on, with no box.
constexpr std::string_view kTapLeave = "tap Panel_FriendChat(Clone)/Window/body/btnBack";
constexpr std::string_view kLeftUnanswered = R"(
gone Panel_FriendChat(Clone) 30
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
gone Panel_MessageBox(Clone)
)";

// The late answers of a room that has closed: a few seconds on, nothing has opened.
constexpr std::string_view kNothingReopens = R"(
run 3
gone Panel_FriendChat(Clone)
gone Panel_MessageBox(Clone)
gone Panel_Wait(Clone)
)";

// What the paused server sent for the room, behind the echo, before it heard the player leave.
enum class Crossing : uint8_t {
    None,         // he stays in the room until the late answers come
    RoomOffered,  // an offer of the room he is in, as after a friend list of his
    FriendAsked,  // nothing yet, but Birch has just opened his friend list, whose offer of a room is still to come
};

struct ChatCase {
    std::string_view name;
    Fault fault;
    Crossing crossing = Crossing::None;
};

void PrintTo(const ChatCase& fault, std::ostream* out) {
    *out << fault.name;
}

// The player, with his chat link through the chat gate, and Birch.
class FriendsOnChat : public ServedClient {
protected:
    FriendsOnChat() { _gate.RouteChat(_server.ChatPort(), _chatGate.Port()); }

    // The player and Birch, friends, with their chat links up; the player is back in the lobby.
    bool Befriend() {
        if (!Play("include login.journey")) return false;
        _birch = std::make_unique<OtherPilot>(_server.HttpPort(), "Birch");
        EXPECT_EQ(_birch->Send<C2W_FRIEND_INVITE>(kPlayerWid).ErrorCode, 0);
        _birchChat = std::make_unique<FriendOnChat>(_server.ChatPort(), _birch->Wid());
        return Play(R"(
include parts/requests_received.journey
see "Birch"
tap btnAccept
gone Panel_Wait(Clone)
back
gone Panel_Friend(Clone)
)");
    }

    bool IntoTheRoom() { return Play(kToTheFriends) && Play(kTheRoomOpens); }

    // Birch opens his friend list: from then on he is on his friend screen.
    bool BirchWaits() {
        const auto list = _birch->Send<C2W_FRIEND_LIST>(uint8_t{1}, uint64_t{0}, uint8_t{50});
        EXPECT_EQ(list.ErrorCode, 0);
        return list.ErrorCode == 0;
    }

    // The player leaves the room of a paused server, whose late answers then come after the room has closed: they
    // open nothing, and neither of the two is offered a room that he did not ask for after the leave.
    bool LeaveBeforeTheLateAnswers(Crossing crossing) {
        if (crossing == Crossing::RoomOffered) {
            const int held = _chatGate.Failed();
            _server.Chat().OpenRooms(kPlayerWid, {_birch->Wid()});
            // The offer and the room's two members, held back behind the echo.
            EXPECT_TRUE(Eventually([&] { return _chatGate.Failed() >= held + 3; })) << "the room was not offered";
        } else if (!BirchWaits()) {
            return false;
        }
        const size_t birchOffers = _birchChat->Offers().size();
        // Game time stands still between the steps: the server has ended the room before Birch's second is up.
        if (!Play(kTapLeave)) return false;
        EXPECT_TRUE(Eventually([&] { return _server.Chat().RoomCount() == 0; }))
            << "the leave never reached the server";
        if (!Play(kLeftUnanswered)) return false;
        // Birch's second is past: what it decided, if anything, is on its way once the world server answers him and
        // the chat server answers his link.
        EXPECT_EQ(_birch->Send<C2W_CURRENCY_INFO>().ErrorCode, 0);
        _birchChat->Settled();
        EXPECT_EQ(_birchChat->Offers().size(), birchOffers) << "Birch was offered a room with the one who left";
        _chatGate.MendLines();
        return Play(kNothingReopens);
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

class ChatFaults : public FriendsOnChat, public ::testing::WithParamInterface<ChatCase> {};

TEST_P(ChatFaults, TheLineGoesOnceAndThePlayerCanLeaveAndTalkAgain) {
    ASSERT_TRUE(Befriend() && BirchWaits() && IntoTheRoom()) << Failure() << "\n" << _driver->Tree();
    _chatGate.Arm(CH2C::CH2C_FRIEND_CHAT_MSG_NTF, GetParam().fault);
    ASSERT_TRUE(Play(kSendTheLine) && Play("run 3")) << Failure();
    EXPECT_GT(_chatGate.Failed(), 0) << "the gate never failed";
    EXPECT_EQ(LinesShown(), 0u) << "the echo never came, yet the line is shown";
    EXPECT_EQ(_birchChat->Lines(1), std::vector<std::string>{"Anyone there?"});

    switch (GetParam().fault) {
        case Fault::Paused:
            if (GetParam().crossing != Crossing::None) {
                ASSERT_TRUE(LeaveBeforeTheLateAnswers(GetParam().crossing)) << Failure() << "\n" << _driver->Tree();
                break;
            }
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
            ASSERT_TRUE(Play(kTapLeave) && Play(kLeftUnanswered)) << Failure() << "\n" << _driver->Tree();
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
    ASSERT_TRUE(IntoTheRoom() && Play(R"(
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
    {"EchoPausedPastTheLeaveWithTheRoomOffered", Fault::Paused, Crossing::RoomOffered},
    {"EchoPausedPastTheLeaveAsTheFriendAsks", Fault::Paused, Crossing::FriendAsked},
    {"EchoRubbish", Fault::Rubbish},
    {"LinkGone", Fault::Gone},
};

std::string ChatCaseName(const ::testing::TestParamInfo<ChatCase>& info) {
    return std::string(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Faults, ChatFaults, ::testing::ValuesIn(kChatCases), ChatCaseName);

// Rounds of the room: into it, two lines and the leave, with the chat server paused before one of those steps and
// going on before a later one, or only once the room has closed; between the steps game time runs on for as long as
// the seed says. A room whose offer is held back opens once the server goes on.
class ChatShake : public FriendsOnChat, public ::testing::WithParamInterface<uint64_t> {
protected:
    bool Shows(std::string_view name) { return _driver->Tree().find(name) != std::string::npos; }

    // Out of the room, by the OK of the server's word if it comes, or by the room's own wait if it never does.
    bool GetOut() {
        for (int look = 0; look < 60 && Shows("Panel_FriendChat(Clone)"); ++look) {
            if (!Play(Shows("Panel_MessageBox(Clone)") ? "tap \"OK\"\nrun 0.25" : "run 0.25")) return false;
        }
        return !Shows("Panel_FriendChat(Clone)");
    }
};

TEST_P(ChatShake, PausesAtAnyMomentLoseNoLineShowNoneTwiceAndNeverReopenTheRoom) {
    Random random(GetParam());
    ASSERT_TRUE(Befriend()) << Failure() << "\n" << _driver->Tree();
    std::vector<std::string> sent;
    constexpr int kEnter = 0, kLines = 2, kLeave = kEnter + kLines + 1, kClosed = kLeave + 1;
    for (int round = 0; round < 3; ++round) {
        const int pauseAt = random.Range(kEnter, kLeave + 1);
        // The first line needs the room open.
        const int goOnAt = pauseAt == kEnter ? kEnter + 1 : random.Range(pauseAt + 1, kClosed + 2);
        SCOPED_TRACE(fmt::format("round {}: paused before step {}, on again before step {}", round, pauseAt, goOnAt));
        const auto pace = [&] { return fmt::format("run {:.2f}", random.Range(0.0f, 1.5f)); };
        for (int step = kEnter; step <= kClosed; ++step) {
            if (step == goOnAt) _chatGate.MendLines();
            if (step == kEnter + 1) {
                ASSERT_TRUE(Play(kTheRoomOpens)) << Failure() << "\n" << _driver->Tree();
            }
            // Before the leave, every echo that the server was let send is shown, once.
            if (step == kLeave && (step <= pauseAt || step >= goOnAt)) {
                ASSERT_TRUE(Play(fmt::format(R"(see "{}" 30)", sent.back()))) << Failure();
                EXPECT_EQ(LinesShown(), size_t{kLines});
            }
            if (step == pauseAt) _chatGate.Pause();
            if (step == kEnter) {
                if (round > 0) {
                    ASSERT_TRUE(Play("back\ngone Panel_Friend(Clone)")) << Failure();
                }
                ASSERT_TRUE(BirchWaits() && Play(kToTheFriends) && Play(pace())) << Failure();
            } else if (step < kLeave) {
                sent.push_back(fmt::format("Round {} line {}", round, step));
                ASSERT_TRUE(Play(fmt::format("tap inputChat\ntype \"{}\"\ntap btnChatSend\n{}", sent.back(), pace())))
                    << Failure();
            } else if (step == kLeave) {
                ASSERT_TRUE(Play(fmt::format("{}\n{}", kTapLeave, pace()))) << Failure();
            } else {
                ASSERT_TRUE(GetOut()) << Failure() << "\n" << _driver->Tree();
            }
        }
        if (goOnAt > kClosed) _chatGate.MendLines();
        ASSERT_TRUE(Play(kNothingReopens)) << Failure() << "\n" << _driver->Tree();
        EXPECT_EQ(_birchChat->Lines(sent.size()), sent) << "each line reaches the friend once, in order";
    }
}

std::string SeedName(const ::testing::TestParamInfo<uint64_t>& info) {
    return "Seed" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChatShake, ::testing::Range(uint64_t{21}, uint64_t{31}), SeedName);

}  // namespace
}  // namespace corvane
