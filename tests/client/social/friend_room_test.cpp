// The friend chat room shows the lines of its own room from its two pilots only, as they were written, and closes on
// the friend's leave of this room alone.
#include "client/lobby/lobby_fixture.h"
#include "client/net/model/chat_packets.h"
#include "client/resources/resource_manager.h"
#include "client/social/panel_friend.h"
#include "client/social/panel_friend_chat.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_wait.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

constexpr uint64_t kRoom = 5, kFriend = 88, kMe = 77;

class FriendRoom : public LobbyScene {
protected:
    FriendRoom() {
        auto birch = MakeShared<FriendInfo>();
        birch->WID = kFriend;
        birch->NickName = "Birch";
        birch->MasterPCKeyString = "Char_Nobody";  // no row: his lines come without a face
        room = ResourceManager::LoadUIPrefab(Panel_FriendChat::kTemplate)
                   ->Instantiate(FirstUIRootObject())
                   ->Get<Panel_FriendChat>();
        room->SetChatRoomInfo(birch, kRoom);
        Step();
    }

    template <class Packet>
    void Chat(Packet packet) {
        EventManager::TriggerChatEvent(MakeShared<Packet>(std::move(packet)));
        Step();
    }

    Refs<UIChatLine> Lines() const { return room->_table->GetObject()->GetAllInChildren<UIChatLine>(); }

    Ref<Panel_FriendChat> room;
};

TEST_F(FriendRoom, OnlyThisRoomsLinesFromItsTwoPilotsAreShownAsWritten) {
    EXPECT_EQ(room->_lblTitle->Text(), "Birch's channel");
    struct Case {
        const char* what;
        uint64_t roomIndex, sender;
        const char* line;
        bool shown;
    };
    const Case cases[] = {
        {"the friend's line, markup and all", kRoom, kFriend, "[ff0000]Hi[-] there", true},
        {"the player's own", kRoom, kMe, "Morning", true},
        {"an empty line", kRoom, kFriend, "", true},
        {"another room's", kRoom + 1, kFriend, "Lost", false},
        {"a stranger's", kRoom, 99, "Let me in", false},
    };
    size_t expected = 0;
    for (const Case& c : cases) {
        Chat(CH2C_FRIEND_CHAT_MSG_NTF{c.roomIndex, c.sender, c.line});
        if (c.shown) ++expected;
        const Refs<UIChatLine> lines = Lines();
        ASSERT_EQ(lines.size(), expected) << c.what;
        if (!c.shown) continue;
        EXPECT_EQ(lines.back()->_lblContent->Text(), c.line) << c.what;
        EXPECT_EQ(lines.back()->_lblName->Text(), c.sender == kMe ? "Kestrel" : "Birch") << c.what;
        EXPECT_EQ(static_cast<bool>(lines.back()->GetObject()->Get<UIMyChat>()), c.sender == kMe) << c.what;
    }
    EXPECT_FALSE(Lines().front()->_texIcon->GetObject()->IsActiveSelf()) << "a friend without a known face";
}

// A line's bubble is as wide as the line, up to the row, where a long line wraps; each side keeps to its own edge.
TEST_F(FriendRoom, ABubbleIsAsWideAsItsLine) {
    const std::string longLine =
        "A long line that goes on and on about the weather over the northern reaches, the ice on the wings and the "
        "fuel that is left";
    Chat(CH2C_FRIEND_CHAT_MSG_NTF{kRoom, kMe, "ok"});
    Chat(CH2C_FRIEND_CHAT_MSG_NTF{kRoom, kMe, longLine});
    Chat(CH2C_FRIEND_CHAT_MSG_NTF{kRoom, kFriend, "ok"});
    Chat(CH2C_FRIEND_CHAT_MSG_NTF{kRoom, kFriend, longLine});
    const Refs<UIChatLine> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    const auto edges = [](const Ref<UIChatLine>& line) {
        const Ref<Label>& label = line->_lblContent;
        return WidgetBounds(*label->GetObject(), *line->GetObject()).value();
    };
    for (const size_t mine : {0u, 2u}) {
        const Rect shortOne = edges(lines[mine]), longOne = edges(lines[mine + 1]);
        EXPECT_LT(shortOne.Size().x, longOne.Size().x / 4) << mine;
        EXPECT_GT(lines[mine + 1]->_lblContent->Layout().lineCount, 1) << mine;
        EXPECT_LE(lines[mine + 1]->_lblContent->Layout().size.x, longOne.Size().x) << mine;
        if (mine == 0) {
            EXPECT_NEAR(shortOne.max.x, longOne.max.x, 0.5f) << "the player's own keep to the right";
        } else {
            EXPECT_NEAR(shortOne.min.x, longOne.min.x, 0.5f) << "the friend's keep to the left";
        }
    }
}

TEST_F(FriendRoom, TheFriendsLeaveOfThisRoomClosesItAndNoOtherDoes) {
    Chat(CH2C_FRIEND_ROOM_LEAVE_NTF{kRoom + 1, kFriend});
    Chat(CH2C_FRIEND_ROOM_LEAVE{0, kRoom + 1});
    EXPECT_FALSE(BoxSays("left the channel"));
    Chat(CH2C_FRIEND_ROOM_LEAVE_NTF{kRoom, kFriend});
    ASSERT_TRUE(BoxSays("Your friend has left the channel."));
    Object::FindComponent<Panel_MessageBox>()->Click_OK();
    Step(2);
    EXPECT_FALSE(room);
}

// The chat server gone, or silent until long after: a line sent shows nowhere and the input is ready for the next;
// the back button's leave, never answered, lifts its wait overlay after a few seconds and closes the room, and the
// answer that comes after that opens no box.
TEST_F(FriendRoom, ASilentChatServerNeverKeepsThePlayerWaiting) {
    room->_inputChat->SetValue("Anyone there?");
    room->OnBtnChatSend();
    Step();
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(room->_inputChat->Value().empty());
    room->OnBack();
    Step();
    const Ref<Panel_Wait> overlay = Panel_Wait::GetInstance();
    EXPECT_TRUE(overlay);
    EXPECT_TRUE(room) << "the room waits for the server's word";
    RunFor(6);
    EXPECT_FALSE(overlay);
    EXPECT_FALSE(room);
    Chat(CH2C_FRIEND_ROOM_LEAVE{0, kRoom});
    EXPECT_FALSE(BoxSays("left the channel"));
}

// A burst of lines that the chat link hands over in one frame: each is a row, in the order they came, laid out one
// below the other, and the table is laid out once for them all (once a line, the frame took seconds).
TEST_F(FriendRoom, ABurstOfLinesInOneFrameIsShownWholeAndInOrder) {
    constexpr int kLines = 1000;
    Step();
    int layouts = 0;
    room->_table->Repositioned = Unowned([&layouts] { ++layouts; });
    for (int n = 0; n < kLines; ++n) {
        EventManager::TriggerChatEvent(MakeShared<CH2C_FRIEND_CHAT_MSG_NTF>(
            CH2C_FRIEND_CHAT_MSG_NTF{kRoom, n % 3 == 0 ? kMe : kFriend, fmt::format("line {}", n)}));
    }
    Step(2);
    EXPECT_LE(layouts, 2);
    const Refs<UIChatLine> lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
    for (int n = 0; n < kLines; ++n) {
        ASSERT_EQ(lines[n]->_lblContent->Text(), fmt::format("line {}", n));
        if (n > 0) {
            ASSERT_LT(lines[n]->GetObject()->LocalPosition().y, lines[n - 1]->GetObject()->LocalPosition().y) << n;
        }
    }
}

// The friend screen opens a room for each room that the chat server offers with a friend, once: the server offers the
// room it keeps again after each friend list, and that offer opens no second popup; an offer with a pilot who is no
// friend, or one that failed, opens none.
TEST_F(LobbyScene, TheFriendScreenOpensEachOfferedRoomOnce) {
    ResourceManager::LoadUIPrefab(Panel_Friend::kTemplate)->Instantiate(FirstUIRootObject());
    Step();
    Reply<W2C_FRIEND_LIST>(
        R"({"ErrorCode":0,"IsFirst":1,"FriendList":[{"WID":88,"NickName":"Birch","MasterPCKeyString":"Char_Nobody"}]})");
    Step();
    const CH2C_FRIEND_CREATE_ROOM offers[] = {
        {0, kRoom, kFriend}, {0, kRoom, kFriend}, {0, kRoom + 1, 99}, {1, kRoom + 2, kFriend}};
    for (const CH2C_FRIEND_CREATE_ROOM& offer : offers) {
        EventManager::TriggerChatEvent(MakeShared<CH2C_FRIEND_CREATE_ROOM>(offer));
        Step();
    }
    const Refs<Panel_FriendChat> rooms = Object::FindComponents<Panel_FriendChat>();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]->RoomIndex(), kRoom);
}

}  // namespace
}  // namespace corvane
