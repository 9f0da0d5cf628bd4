// The friend chat room shows the lines of its own room from its two pilots only, as they were written, and closes on
// the friend's leave of this room alone.
#include "client/lobby/lobby_fixture.h"
#include "client/net/model/chat_packets.h"
#include "client/resources/resource_manager.h"
#include "client/social/panel_friend_chat.h"
#include "client/ui/panel_base.h"
#include "client/webapi/model/friend_records.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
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

}  // namespace
}  // namespace corvane
