// Friends between pilots: requests and their refusals, which change both accounts or neither, the lists, search and
// recommendations, the stand-ins, the squads that friends lend, and the chat rooms between friends.
#include <algorithm>
#include <thread>

#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "client/tables/model/game_tables.h"
#include "platform/base/binary.h"
#include "platform/base/utf.h"
#include "server/account_store.h"
#include "server/friendships.h"
#include "server/stand_in_friends.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

using namespace std::chrono_literals;

// The server's order and any duplicate are kept, so a test can compare order and count at once
// against a plain vector.
std::vector<uint64_t> WidsOf(const Records<FriendInfo>& list) {
    std::vector<uint64_t> wids;
    for (const Shared<FriendInfo>& entry : list) wids.push_back(entry->WID);
    return wids;
}

// A wid listed twice counts as not held, so EXPECT_TRUE on this proves both that the friend is
// there and that he is there once.
bool Holds(const Records<FriendInfo>& list, uint64_t wid) {
    return std::ranges::count(WidsOf(list), wid) == 1;
}

struct Friends : ::testing::Test {
    // The harness must stay the first member: the pilots are built with it, and members are built
    // in declaration order and destroyed in reverse, so the pilots go before the server they talk
    // to.
    ServerHarness harness;
    Player a{harness, "alder"}, b{harness, "birch"}, c{harness, "cedar"};

    // Each pilot logs in before he takes his nickname. The search tests look for these exact
    // names, and the restart test reads "Birch" back from the list.
    void SetUp() override {
        const std::pair<Player*, const char*> pilots[] = {{&a, "Alder"}, {&b, "Birch"}, {&c, "Cedar"}};
        for (const auto& [player, name] : pilots) {
            player->LogIn();
            ASSERT_EQ(player->Send<C2W_CHANGE_NICKNAME>(name).ErrorCode, 0);
        }
    }

    // Asks for the first page of up to 50, which is also the most friends a pilot can have. In the
    // room tests this is more than a read: it starts the one-second wait after which a chat room
    // is offered.
    static Records<FriendInfo> FriendsOf(Player& player) { return player.Send<C2W_FRIEND_LIST>(1, 0, 50).FriendList; }
    // The room tests also send this for its side effect, since asking for the received requests
    // puts the pilot back on his friend screen.
    static Records<FriendInfo> Received(Player& player) {
        return player.Send<C2W_FRIEND_RECVLIST>(1, 0, 50).FriendRecvList;
    }
    static Records<FriendInfo> Sent(Player& player) { return player.Send<C2W_FRIEND_REQLIST>(1, 0, 50).FriendReqList; }
};

TEST_F(Friends, RequestsJoinAndPartBothPilotsAndRefusalsChangeNothing) {
    const uint64_t standIn = StandInFriendWids().front();
    struct Step {
        const char* what;
        Player* who;
        int request;  // 55 invite, 56 accept, 57 deny, 58 remove, 59 withdraw
        Player* target;
        int32_t code;
    };
    // Turns the table's request number into the typed packet and gives back the error code alone.
    // 59 falls to the default, which also keeps a return on every path.
    const auto send = [&](Player& who, int request, uint64_t target) {
        switch (request) {
            case 55: return who.Send<C2W_FRIEND_INVITE>(target).ErrorCode;
            case 56: return who.Send<C2W_FRIEND_ACCEPT>(target).ErrorCode;
            case 57: return who.Send<C2W_FRIEND_DENY>(target).ErrorCode;
            case 58: return who.Send<C2W_FRIEND_REMOVE>(target).ErrorCode;
            default: return who.Send<C2W_FRIEND_REQ_REMOVE>(target).ErrorCode;
        }
    };
    // The steps form one story and cannot be reordered, since each starts from what the earlier
    // ones left. 103 answers a request that the present state forbids, 101 one that finds nothing
    // to act on: Cedar invites Alder (0) and withdraws (0), so Alder's deny then finds no request
    // (101).
    const Step steps[] = {
        {"oneself", &a, 55, &a, 103},
        {"an invitation", &a, 55, &b, 0},
        {"the same again", &a, 55, &b, 103},
        {"the other way while one is pending", &b, 55, &a, 103},
        {"an accept without a request", &b, 56, &c, 101},
        {"the requester cannot accept his own", &a, 56, &b, 101},
        {"the accept", &b, 56, &a, 0},
        {"friends already", &a, 55, &b, 103},
        {"a second accept", &b, 56, &a, 101},
        {"a removal", &a, 58, &b, 0},
        {"removed both ways", &b, 58, &a, 101},
        {"an invitation to withdraw", &c, 55, &a, 0},
        {"withdrawn", &c, 59, &a, 0},
        {"nothing left to deny", &a, 57, &c, 101},
        {"asked again", &c, 55, &a, 0},
        {"denied", &a, 57, &c, 0},
        {"nothing left to withdraw", &c, 59, &a, 101},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(send(*step.who, step.request, step.target->Wid()), step.code) << step.what;
        // The label's text picks the steps after which the lists are read, so the wording here and
        // in the table must stay the same for these checks to run.
        if (std::string_view(step.what) == "an invitation") {
            EXPECT_TRUE(Holds(Received(b), a.Wid()));
            EXPECT_TRUE(Holds(Sent(a), b.Wid()));
        }
        if (std::string_view(step.what) == "the accept") {
            EXPECT_TRUE(Holds(FriendsOf(a), b.Wid()));
            EXPECT_TRUE(Holds(FriendsOf(b), a.Wid()));
            // An accept has to clear the request from the receiver's list and from the sender's as
            // well as add the friendship on both sides.
            EXPECT_TRUE(Received(b).empty() && Sent(a).empty()) << "the request is gone";
        }
    }
    // The table ends with Alder and Birch parted and Cedar's request denied, so no friendship or
    // request between them may be left.
    EXPECT_FALSE(Holds(FriendsOf(a), b.Wid()));
    EXPECT_FALSE(Holds(FriendsOf(b), a.Wid()));
    EXPECT_TRUE(Received(a).empty() && Sent(c).empty());

    // A stand-in let go comes back among the recommendations and takes an invitation at once.
    EXPECT_EQ(send(a, 55, standIn), 103) << "a stand-in is every pilot's friend";
    EXPECT_EQ(send(a, 58, standIn), 0);
    EXPECT_FALSE(Holds(FriendsOf(a), standIn));
    EXPECT_TRUE(Holds(a.Send<C2W_FRIEND_FINDLIST>(1).FindFriendList, standIn));
    const auto invited = a.Send<C2W_FRIEND_INVITE>(standIn);
    EXPECT_EQ(invited.ErrorCode, 0);
    EXPECT_EQ(invited.InviteInfo->WID, standIn);
    EXPECT_TRUE(Holds(FriendsOf(a), standIn));
    EXPECT_EQ(send(a, 55, 987654), 101) << "nobody";
}

TEST_F(Friends, AFullListRefusesOnEitherSideAndAcceptAllTakesWhatFits) {
    // Alder holds the three stand-ins and 46 pilots: one place is left.
    std::vector<std::unique_ptr<Player>> crowd;
    for (int k = 0; k < 46; ++k) {
        crowd.push_back(std::make_unique<Player>(harness, "crowd" + std::to_string(k)));
        crowd.back()->LogIn();
        ASSERT_EQ(crowd.back()->Send<C2W_FRIEND_INVITE>(a.Wid()).ErrorCode, 0);
    }
    EXPECT_EQ(a.Send<C2W_FRIEND_ACCEPT_ALL>().FriendWidList.size(), 46u);
    EXPECT_EQ(FriendsOf(a).size(), 49u);
    // Birch has to ask before Cedar: with one place left, the order of these two lines decides
    // whom the next accept-all takes.
    ASSERT_EQ(b.Send<C2W_FRIEND_INVITE>(a.Wid()).ErrorCode, 0);
    ASSERT_EQ(c.Send<C2W_FRIEND_INVITE>(a.Wid()).ErrorCode, 0);

    const auto all = a.Send<C2W_FRIEND_ACCEPT_ALL>();
    // An accept-all with too little room still takes those who fit and names only them in its
    // reply, here one of two.
    EXPECT_EQ(all.FriendWidList, std::vector<uint64_t>{b.Wid()}) << "the first to ask takes the last place";
    EXPECT_EQ(FriendsOf(a).size(), 50u);
    // Cedar's request outlived the accept-all, and a single accept is refused for the full list.
    // The three checks after it show that neither account was half changed.
    EXPECT_EQ(a.Send<C2W_FRIEND_ACCEPT>(c.Wid()).ErrorCode, 103);
    EXPECT_TRUE(Holds(Received(a), c.Wid())) << "a refused accept leaves the request on both sides";
    EXPECT_TRUE(Holds(Sent(c), a.Wid()));
    EXPECT_FALSE(Holds(FriendsOf(c), a.Wid()));
    // This pilot has places of his own left, so both refusals below come from Alder's full list,
    // once as the one asked and once as the one asking.
    Player late(harness, "late");
    late.LogIn();
    EXPECT_EQ(late.Send<C2W_FRIEND_INVITE>(a.Wid()).ErrorCode, 103) << "the other side is full";
    EXPECT_EQ(a.Send<C2W_FRIEND_INVITE>(late.Wid()).ErrorCode, 103) << "this side is full";
    EXPECT_TRUE(Sent(late).empty());

    // Cedar's is the one request still pending, and the deny must take it off his sent list too,
    // not only off Alder's received one.
    EXPECT_EQ(a.Send<C2W_FRIEND_DENY_ALL>().ErrorCode, 0);
    EXPECT_TRUE(Received(a).empty());
    EXPECT_TRUE(Sent(c).empty());
}

TEST_F(Friends, SearchAndRecommendationsFindOthersButNeverOneself) {
    // Type 1 looks up by nickname and type 0 by WID, and the argument that is not used is passed
    // as 0 or an empty text. Another type, such as the 2 below, is answered with 100.
    const auto search = [&](Player& who, uint8_t type, uint64_t wid, std::string name) {
        return who.Send<C2W_FRIEND_SEARCH>(type, wid, std::move(name)).Info;
    };
    // Info is null when nobody is found, so this stops the test before the next line reads through
    // it.
    ASSERT_TRUE(search(a, 1, 0, "bIRCH"));
    EXPECT_EQ(search(a, 1, 0, "bIRCH")->WID, b.Wid()) << "ASCII case is ignored";
    EXPECT_EQ(search(a, 0, c.Wid(), "")->NickName, "Cedar");
    EXPECT_FALSE(search(a, 1, 0, "Alder")) << "oneself";
    EXPECT_FALSE(search(a, 0, a.Wid(), ""));
    EXPECT_FALSE(search(a, 1, 0, "Birch' OR '1'='1")) << "the text is only ever a value";
    // The start of a name is no match: only the whole nickname finds a pilot.
    EXPECT_FALSE(search(a, 1, 0, "Bir"));
    EXPECT_EQ(a.Send<C2W_FRIEND_SEARCH>(2, 0, "Birch").ErrorCode, 100);

    ASSERT_EQ(a.Send<C2W_FRIEND_INVITE>(b.Wid()).ErrorCode, 0);
    const Records<FriendInfo> found = a.Send<C2W_FRIEND_FINDLIST>(1).FindFriendList;
    EXPECT_EQ(WidsOf(found), std::vector<uint64_t>{c.Wid()}) << "neither oneself, nor the asked, nor stand-ins kept";

    // A pilot who withdraws leaves every list.
    ASSERT_EQ(b.Send<C2W_WITHDRAWAL_ACCOUNT>().ErrorCode, 0);
    // The withdrawn pilot had a request pending from Alder, and it must vanish from the list of
    // the one who sent it.
    EXPECT_TRUE(Sent(a).empty());
    EXPECT_FALSE(search(a, 0, b.Wid(), ""));
}

TEST_F(Friends, TheListShowsTheFriendsSquadAndLastContactAndOutlivesARestart) {
    ASSERT_EQ(a.Send<C2W_FRIEND_INVITE>(b.Wid()).ErrorCode, 0);
    ASSERT_EQ(b.Send<C2W_FRIEND_ACCEPT>(a.Wid()).ErrorCode, 0);
    // Two hours lie between the accept and Birch's last request, so the check on LastConnectTime
    // can tell the one from the other.
    harness.clock.Advance(TimeSpan::FromHours(2));
    // Read before the request and with no advance in between, so the time the server notes for
    // Birch can be compared exactly.
    const uint64_t later = static_cast<uint64_t>(harness.clock.UtcNow().UnixSeconds());
    ASSERT_EQ(b.Send<C2W_SET_MASTER_SQUAD>(1, 0).ErrorCode, 0);

    harness.Stop();
    harness.Start();
    // Only Alder logs in after the restart. A login by Birch would be a newer contact than the one
    // the test expects to find.
    a.LogIn();
    const Records<FriendInfo> list = FriendsOf(a);
    ASSERT_EQ(list.size(), 4u);
    const FriendInfo& birch = *list.front();
    EXPECT_EQ(birch.WID, b.Wid()) << "pilots before the stand-ins, ascending";
    EXPECT_EQ(birch.NickName, "Birch");
    EXPECT_EQ(birch.LastConnectTime, later) << "the last request counts as a contact";
    EXPECT_EQ(birch.SquadIndex, 1);
    EXPECT_EQ(birch.SquadInPCList.size(), 2u);
    EXPECT_FALSE(birch.MasterPCKeyString.empty());
    EXPECT_EQ(FriendsOf(a).size(), 4u);
    EXPECT_EQ(a.Send<C2W_FRIEND_LIST>(0, birch.WID, 50).FriendList.size(), 3u) << "a later page starts after it";
    // The stand-ins were last in touch a while before the request: 25 minutes, 3 hours and 2 days.
    const auto now = static_cast<uint64_t>(harness.clock.UtcNow().UnixSeconds());
    std::vector<uint64_t> away;
    // Counting starts at 1 to pass over Birch, whose own contact time was checked above.
    for (size_t k = 1; k < list.size(); ++k) away.push_back(now - list[k]->LastConnectTime);
    EXPECT_EQ(away, (std::vector<uint64_t>{25 * 60, 3 * 3600, 2 * 86400}));
}

TEST_F(Friends, AFriendLendsHisSupportSquadWholeAndAStrangerLendsNothing) {
    ASSERT_EQ(a.Send<C2W_FRIEND_INVITE>(b.Wid()).ErrorCode, 0);
    ASSERT_EQ(b.Send<C2W_FRIEND_ACCEPT>(a.Wid()).ErrorCode, 0);
    // Makes squad 1 the one Birch lends. LendSquad is then asked for 1, which gives the squad, and
    // for 2, which gives nothing.
    ASSERT_EQ(b.Send<C2W_SET_MASTER_SQUAD>(1, 0).ErrorCode, 0);
    ASSERT_EQ(a.Send<C2W_FRIEND_REMOVE>(StandInFriendWids().front()).ErrorCode, 0);
    // Taken while the server still runs, to compare the ids of Birch's own characters with those
    // of the lent ones.
    const Records<PCInfo> held = b.Send<C2W_PC2S_LIST>(1, 0, 20).Result;
    // The server is stopped before the test opens its database itself, so the two never work on
    // the accounts at the same time.
    harness.Stop();

    AccountStore store(harness.options.dataFolder / "accounts.sqlite");
    Account lender = *store.Load(b.Wid());
    // The change is made on a loaded account and reaches the database only with Save. An HP of 1
    // makes it plain whether the lent squad is healed and whether the lender's own is left alone.
    lender.Characters.front()->HP = 1;  // hurt in its own battles
    store.Save(lender);
    const GameTables tables;
    // LendSquad takes the time as an argument, so the test needs no clock and can pass a fixed
    // one.
    constexpr uint64_t kNow = 1'000'000'000;
    const LentSquadOf lent = LendSquad(store, tables, a.Wid(), b.Wid(), 1, kNow);
    ASSERT_EQ(lent.members.size(), 2u);
    EXPECT_EQ(lent.cells, (std::vector<int>{3, 4})) << "on the cells he keeps them";
    for (const Shared<PCInfo>& pc : lent.members) {
        EXPECT_EQ(pc->HP, pc->MaxHP) << "at full health";
        // The lent characters carry ids that none of Birch's own have, so a borrower's battle
        // cannot be mixed up with the lender's characters.
        EXPECT_TRUE(std::ranges::none_of(held, [&](const auto& own) { return own->PCId == pc->PCId; }));
    }
    EXPECT_EQ(store.Load(b.Wid())->Characters.front()->HP, 1) << "the lender keeps his own";
    EXPECT_TRUE(LendSquad(store, tables, a.Wid(), b.Wid(), 2, kNow).members.empty()) << "not his support squad";
    EXPECT_TRUE(LendSquad(store, tables, c.Wid(), b.Wid(), 1, kNow).members.empty()) << "no friend";
    EXPECT_TRUE(LendSquad(store, tables, a.Wid(), StandInFriendWids().front(), 1, kNow).members.empty()) << "let go";
}

// Chat rooms

struct ChatLink {
    // The port is asked of the running server, so a link can be made only while the harness is
    // started, and a restart calls for new links.
    explicit ChatLink(const ServerHarness& harness)
        : socket(TcpSocket::Connect("127.0.0.1", harness.server->ChatPort(), 2000ms)) {}
    template <class Packet>
    void Send(const Packet& packet) {
        SendAll(socket, AssemblePacket(packet));
    }
    // Gives back fewer frames than asked when the time runs out, so an empty result means silence.
    // A check for silence costs its whole wait, which is why those pass a short one.
    ChatFrames Read(size_t count, std::chrono::milliseconds wait = 2000ms) const {
        return ReadFrames(socket, count, wait);
    }
    TcpSocket socket;
};

template <class Packet>
Shared<Packet> As(const std::pair<uint16_t, std::string>& frame) {
    EXPECT_EQ(frame.first, static_cast<uint16_t>(Packet::kId));
    return ParsePacket<Packet>(frame.second);
}

struct Rooms : Friends {
    // As members of the derived fixture the links are destroyed before the harness in the base, so
    // each closes while the server object still exists.
    std::unique_ptr<ChatLink> chatA, chatB, chatC;

    void SetUp() override {
        Friends::SetUp();
        // Alder and Birch become friends and Cedar stays a stranger. Birch's accept is also his
        // last request here, so he starts each test on his friend screen.
        ASSERT_EQ(a.Send<C2W_FRIEND_INVITE>(b.Wid()).ErrorCode, 0);
        ASSERT_EQ(b.Send<C2W_FRIEND_ACCEPT>(a.Wid()).ErrorCode, 0);
        chatA = Connect(a);
        chatB = Connect(b);
        chatC = Connect(c);
    }
    std::unique_ptr<ChatLink> Connect(Player& player) {
        auto link = std::make_unique<ChatLink>(harness);
        link->Send(C2CH_LOGIN{player.Wid(), 0, 0});
        // The login's answer is read here, so the first frame a test reads afterwards belongs to
        // what the test did. With no answer at all, at(0) throws and the test fails.
        EXPECT_EQ(As<CH2C_LOGIN>(link->Read(1).at(0))->nErrCode, 0);
        return link;
    }
    // Alder opens his friend list while Birch is on his friend screen; a second later both are offered the room.
    uint64_t OpenRoom() {
        FriendsOf(a);
        // This waits in real time while the harness clock stands still, so an offer that came now
        // would have ignored the clock.
        const ChatFrames early = chatA->Read(1, 150ms);
        EXPECT_TRUE(early.empty()) << "not before a second has passed";
        harness.clock.Advance(TimeSpan::FromSeconds(1));
        const ChatFrames toA = chatA->Read(3), toB = chatB->Read(3);
        EXPECT_EQ(toA.size(), 3u);
        EXPECT_EQ(toB.size(), 3u);
        // The EXPECTs above let the function run on, so this guards the indexing that follows.
        if (toA.size() < 3 || toB.size() < 3) return 0;
        const auto room = As<CH2C_FRIEND_CREATE_ROOM>(toA[0]);
        EXPECT_EQ(room->FriendWid, b.Wid());
        EXPECT_EQ(As<CH2C_FRIEND_CREATE_ROOM>(toB[0])->FriendWid, a.Wid());
        EXPECT_EQ(As<CH2C_FRIEND_ROOM_ENTER_NTF>(toB[2])->EnterUserWid, b.Wid());
        return room->ChatRoomIdx;
    }
};

TEST_F(Rooms, ARoomIsOfferedOnlyToFriendsBothOnTheirFriendScreens) {
    b.Send<C2W_SQUAD_LIST>();  // Birch has left his friend screen
    FriendsOf(a);
    // Two seconds are more than the offer needs, so the silence that follows is owed to Birch's
    // screen and not to the time.
    harness.clock.Advance(TimeSpan::FromSeconds(2));
    EXPECT_TRUE(chatA->Read(1, 300ms).empty());
    EXPECT_TRUE(chatB->Read(1, 100ms).empty());

    Received(b);  // back on it
    const uint64_t room = OpenRoom();
    ASSERT_NE(room, 0u);
    EXPECT_TRUE(chatC->Read(1, 100ms).empty()) << "a stranger is offered nothing";
    // The room they share is offered again to the one who opened his list anew, and only to him.
    FriendsOf(a);
    harness.clock.Advance(TimeSpan::FromSeconds(1));
    const ChatFrames again = chatA->Read(3);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(As<CH2C_FRIEND_CREATE_ROOM>(again[0])->ChatRoomIdx, room);
    EXPECT_TRUE(chatB->Read(1, 150ms).empty());
    EXPECT_EQ(harness.server->Chat().RoomCount(), 1u);

    // An offer whose second has passed is decided before the next request, whatever that request does.
    chatA->Send(C2CH_FRIEND_ROOM_LEAVE{room});
    // Alder's answer and Birch's notice are read off here, so the counts of three below are made
    // up of the new offer alone.
    ASSERT_EQ(chatA->Read(1).size(), 1u);
    ASSERT_EQ(chatB->Read(1).size(), 1u);
    FriendsOf(a);
    harness.clock.Advance(TimeSpan::FromSeconds(1));
    // This request takes Birch off his friend screen, yet he still gets the offer: it fell due
    // before, while he was on it.
    b.Send<C2W_SQUAD_LIST>();
    EXPECT_EQ(chatA->Read(3).size(), 3u);
    EXPECT_EQ(chatB->Read(3).size(), 3u);
}

// The client asks for its currencies again on a timer, whatever screen is open: that leaves the friend screen open.
TEST_F(Rooms, ACurrencyRefreshLeavesBothOnTheirFriendScreens) {
    // The refresh is tried at both points that matter: before the list is opened for Birch, and
    // during the wait for Alder.
    b.Send<C2W_CURRENCY_INFO>();
    FriendsOf(a);
    a.Send<C2W_CURRENCY_INFO>();
    harness.clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(chatA->Read(3).size(), 3u);
    EXPECT_EQ(chatB->Read(3).size(), 3u);
}

TEST_F(Rooms, LinesGoToBothMembersUnderTheLinksOwnLogin) {
    const uint64_t room = OpenRoom();
    ASSERT_NE(room, 0u);
    struct Case {
        const char* what;
        ChatLink* from;
        std::string frame;
        bool heard;
    };
    const auto line = [](uint64_t index, std::string text) {
        return AssemblePacket(C2CH_FRIEND_CHAT_MSG{index, std::move(text)});
    };
    // The body of a proper line with one UTF-16 space put before it, framed anew so that the
    // header fits. The explicit length of 2 is needed, as the space's second byte is zero and
    // would end a plain literal.
    const std::string padded = AssembleFrame(2, std::string("\x20\x00", 2) + line(room, "padded").substr(HEADER::SIZE));
    const Case cases[] = {
        {"a line", chatA.get(), line(room, "Morning, Birch"), true},
        {"an empty line", chatB.get(), line(room, ""), true},
        {"a stranger's line", chatC.get(), line(room, "Let me in"), false},
        {"another room", chatA.get(), line(room + 5, "Lost"), false},
        {"not the record's own text", chatA.get(), padded, false},
        {"a body of no record", chatA.get(), AssembleFrame(2, "garbage"), false},
        {"an unknown kind", chatA.get(), AssembleFrame(9, EncodeUtf16Le("{}")), false},
    };
    // Here c is the case and hides the fixture's pilot of that name. All cases share the same
    // links, so a refused frame must be dropped without closing the link: Alder's bad frames come
    // one after another and his link is needed again below.
    for (const Case& c : cases) {
        SendAll(c.from->socket, c.frame);
        const ChatFrames toA = chatA->Read(1, c.heard ? 2000ms : 150ms), toB = chatB->Read(1, c.heard ? 2000ms : 50ms);
        // An exact count on both sides shows that a refused line reaches nobody, not even its
        // sender.
        ASSERT_EQ(toA.size(), c.heard ? 1u : 0u) << c.what;
        ASSERT_EQ(toB.size(), c.heard ? 1u : 0u) << c.what;
        if (!c.heard) continue;
        const auto heard = As<CH2C_FRIEND_CHAT_MSG_NTF>(toB[0]);
        // The packet sent holds only the room and the text, so the name on a heard line can come
        // only from the login of the link it arrived on.
        EXPECT_EQ(heard->Wid, c.from == chatA.get() ? a.Wid() : b.Wid()) << c.what;
        EXPECT_EQ(heard->EnterChatRoomIdx, room);
        EXPECT_EQ(As<CH2C_FRIEND_CHAT_MSG_NTF>(toA[0])->Msg, heard->Msg) << "the sender hears his own line";
    }
    // A header that names an impossible length ends the link, and the room with it.
    std::string broken = line(room, "x");
    // Both bytes are set alike, so they read 0x7f7f = 32639 whichever byte comes first.
    broken[0] = '\x7f';
    broken[1] = '\x7f';
    SendAll(chatA->socket, broken);
    const ChatFrames toB = chatB->Read(1);
    ASSERT_EQ(toB.size(), 1u);
    EXPECT_EQ(As<CH2C_FRIEND_ROOM_LEAVE_NTF>(toB[0])->LeaveWid, a.Wid());
}

// A burst of lines both ways at once, each at the chat input's limit of 200 characters and made of what JSON escapes
// and what UTF-16 doubles: every line reaches both pilots whole, each pilot's lines in the order he sent them, and
// both hear the one same order.
TEST_F(Rooms, ABurstOfLinesBothWaysArrivesWholeAndInOrder) {
    const uint64_t room = OpenRoom();
    ASSERT_NE(room, 0u);
    constexpr size_t kLimit = 200, kEach = 500;
    const auto lineOf = [](char who, size_t n) {
        static constexpr std::string_view kFill[] = {"\"", "\\", "☀", "👍", "é", "x", "[ff0000]"};
        std::string line = fmt::format("{}{:04} ", who, n);
        // Length is counted in code points, so an emoji counts as one. The last filler may
        // overshoot by several characters, which the cut in the next line takes off.
        for (size_t at = n; ToUtf32(line).size() < kLimit; ++at) line += kFill[at % std::size(kFill)];
        return std::string(ToUtf8(ToUtf32(line).substr(0, kLimit)));
    };
    // The heaviest lines the input lets through still fit in one frame.
    for (const char* unit : {"\"", "\\", "👍", "\x01"}) {
        std::string heavy;
        for (size_t at = 0; at < kLimit; ++at) heavy += unit;
        EXPECT_LE(AssemblePacket(C2CH_FRIEND_CHAT_MSG{room, heavy}).size(), 16384u) << unit;
    }
    // Nothing is read while the lines go out, so the server has to hold the lines that neither
    // pilot is taking yet, up to 1000 for each.
    const auto burst = [&](ChatLink& link, char who) {
        for (size_t n = 0; n < kEach; ++n) link.Send(C2CH_FRIEND_CHAT_MSG{room, lineOf(who, n)});
    };
    // Each link is used by one thread only, and the join comes before the first read of either.
    std::thread birch([&] { burst(*chatB, 'B'); });
    burst(*chatA, 'A');
    birch.join();

    std::vector<std::pair<uint64_t, std::string>> heard[2];
    ChatLink* links[] = {chatA.get(), chatB.get()};
    for (int side = 0; side < 2; ++side) {
        const ChatFrames frames = links[side]->Read(2 * kEach, 20000ms);
        ASSERT_EQ(frames.size(), 2 * kEach) << "side " << side;
        // One counter per sender, since the two streams may mix in any way. A lost, doubled or
        // swapped line breaks the comparison at once, and 1000 matching frames can only be 500
        // from each.
        size_t next[2] = {0, 0};
        for (const auto& frame : frames) {
            const auto line = As<CH2C_FRIEND_CHAT_MSG_NTF>(frame);
            ASSERT_EQ(line->EnterChatRoomIdx, room);
            const int from = line->Wid == a.Wid() ? 0 : 1;
            ASSERT_EQ(line->Msg, lineOf(from == 0 ? 'A' : 'B', next[from])) << "side " << side;
            ++next[from];
            heard[side].emplace_back(line->Wid, line->Msg);
        }
    }
    // Compared inside EXPECT_TRUE, so a mismatch does not print the thousand long lines of both
    // sides.
    EXPECT_TRUE(heard[0] == heard[1]) << "both pilots hear the lines in one order";
}

// Two pilots ask each other at the same moment, and the server is stopped and started between their requests while
// each sends its last request again, as a client does whose answer was lost: one request stands, one friendship is
// made, and after each restart the two are friends once and can talk again.
TEST_F(Rooms, BefriendingAndTalkingOutliveRestartsAndResentRequests) {
    // The fixture made them friends, and an invitation between friends would be refused.
    ASSERT_EQ(a.Send<C2W_FRIEND_REMOVE>(b.Wid()).ErrorCode, 0);
    // Each thread writes its own element, and the join comes before either is read. The -1 cannot
    // be taken for a success if a call gives no code.
    int32_t codes[2] = {-1, -1};
    std::thread birch([&] { codes[1] = b.Send<C2W_FRIEND_INVITE>(a.Wid()).ErrorCode; });
    codes[0] = a.Send<C2W_FRIEND_INVITE>(b.Wid()).ErrorCode;
    birch.join();
    // Exactly one invitation may win. The other arrives while the first is pending and is refused,
    // whichever way round they came.
    ASSERT_EQ((codes[0] == 0) + (codes[1] == 0), 1) << codes[0] << " " << codes[1];
    // Either pilot can win the race, so the rest of the test speaks of asker and asked instead of
    // Alder and Birch.
    Player& asker = codes[0] == 0 ? a : b;
    Player& asked = codes[0] == 0 ? b : a;

    // The links are dropped first because they belong to the server about to stop. Cedar is not
    // logged in again, as the test has no more use for him.
    const auto restart = [&] {
        chatA.reset();
        chatB.reset();
        chatC.reset();
        harness.Stop();
        harness.Start();
        a.LogIn();
        b.LogIn();
    };
    restart();
    EXPECT_EQ(asker.Send<C2W_FRIEND_INVITE>(asked.Wid()).ErrorCode, 103) << "sent again: still the one request";
    // Whole lists are compared, so a second copy of the request made by the resend would show.
    EXPECT_EQ(WidsOf(Sent(asker)), std::vector<uint64_t>{asked.Wid()});
    EXPECT_EQ(WidsOf(Received(asked)), std::vector<uint64_t>{asker.Wid()});
    ASSERT_EQ(asked.Send<C2W_FRIEND_ACCEPT>(asker.Wid()).ErrorCode, 0);
    restart();
    EXPECT_EQ(asked.Send<C2W_FRIEND_ACCEPT>(asker.Wid()).ErrorCode, 101) << "accepted again: nothing more";
    for (Player* pilot : {&a, &b}) {
        const uint64_t mate = pilot == &a ? b.Wid() : a.Wid();
        EXPECT_TRUE(Holds(FriendsOf(*pilot), mate));
        EXPECT_TRUE(Received(*pilot).empty() && Sent(*pilot).empty());
    }
    restart();  // and with it the rooms that those friend lists would offer

    for (int round = 0; round < 2; ++round) {
        chatA = Connect(a);
        chatB = Connect(b);
        // The restart and the new login left Birch off his friend screen, and OpenRoom needs him
        // on it.
        Received(b);
        const uint64_t room = OpenRoom();
        ASSERT_NE(room, 0u) << "round " << round;
        // The round's number in the text shows that the line heard belongs to this round.
        chatA->Send(C2CH_FRIEND_CHAT_MSG{room, fmt::format("round {}", round)});
        const ChatFrames toB = chatB->Read(1);
        ASSERT_EQ(toB.size(), 1u) << "round " << round;
        EXPECT_EQ(As<CH2C_FRIEND_CHAT_MSG_NTF>(toB[0])->Msg, fmt::format("round {}", round));
        restart();
    }
}

TEST_F(Rooms, ALeaveADropOrASecondLoginEndsTheRoom) {
    uint64_t room = OpenRoom();
    ASSERT_NE(room, 0u);
    // A refused leave must not touch the room: Alder's own leave of the same room succeeds right
    // after.
    chatC->Send(C2CH_FRIEND_ROOM_LEAVE{room});
    EXPECT_EQ(As<CH2C_FRIEND_ROOM_LEAVE>(chatC->Read(1).at(0))->nErrCode, 1) << "not his room";
    chatA->Send(C2CH_FRIEND_ROOM_LEAVE{room});
    const auto left = As<CH2C_FRIEND_ROOM_LEAVE>(chatA->Read(1).at(0));
    EXPECT_EQ(left->nErrCode, 0);
    EXPECT_EQ(left->LeaveChatRoomIdx, room);
    const auto told = As<CH2C_FRIEND_ROOM_LEAVE_NTF>(chatB->Read(1).at(0));
    EXPECT_EQ(told->LeaveChatRoomIdx, room);
    EXPECT_EQ(told->LeaveWid, a.Wid());
    // Birch never left, yet the room is gone: one member leaving ends it for both.
    EXPECT_EQ(harness.server->Chat().RoomCount(), 0u);

    Received(b);
    room = OpenRoom();
    ASSERT_NE(room, 0u);
    // Destroying the link closes its socket. No leave is sent, so the server has to tell Alder
    // from the closed connection alone.
    chatB.reset();  // Birch's link drops
    EXPECT_EQ(As<CH2C_FRIEND_ROOM_LEAVE_NTF>(chatA->Read(1).at(0))->LeaveWid, b.Wid());

    chatB = Connect(b);
    Received(b);
    room = OpenRoom();
    ASSERT_NE(room, 0u);
    const std::unique_ptr<ChatLink> second = Connect(a);  // one link per pilot: the first one goes
    EXPECT_EQ(As<CH2C_FRIEND_ROOM_LEAVE_NTF>(chatB->Read(1).at(0))->LeaveWid, a.Wid());
    EXPECT_TRUE(chatA->Read(1, 300ms).empty());
    // Silence alone would not prove a closed link, so a direct receive must fail as well.
    char probe = 0;
    EXPECT_FALSE(chatA->socket.Receive(std::span(&probe, 1))) << "the older link is closed";

    // Asking for a room outright works with a connected friend, and with nobody else.
    second->Send(C2CH_FRIEND_CREATE_ROOM{c.Wid()});
    EXPECT_EQ(As<CH2C_FRIEND_CREATE_ROOM>(second->Read(1).at(0))->nErrCode, 1);
    second->Send(C2CH_FRIEND_CREATE_ROOM{b.Wid()});
    EXPECT_EQ(As<CH2C_FRIEND_CREATE_ROOM>(second->Read(3).at(0))->nErrCode, 0);
    EXPECT_EQ(As<CH2C_FRIEND_CREATE_ROOM>(chatB->Read(3).at(0))->FriendWid, a.Wid());
    const auto address = a.Send<C2W_FRIEND_CHATSERVER_INFO>(b.Wid());
    EXPECT_EQ(address.ServerPort, harness.server->ChatPort());
    // The address of the chat server is given only for a friend, and a stranger's WID is answered
    // with 101.
    EXPECT_EQ(a.Send<C2W_FRIEND_CHATSERVER_INFO>(c.Wid()).ErrorCode, 101);
}

// Lists opened before a leave still had their offers to come, of the room that the leave then ended: those bring the
// two together no more, whoever asked, while a list opened after the leave offers them a new room.
TEST_F(Rooms, OffersAskedForBeforeALeaveOpenNoRoom) {
    const uint64_t room = OpenRoom();
    ASSERT_NE(room, 0u);
    // Both lists are opened while the room still stands, so two offers are waiting when the leave
    // ends it.
    FriendsOf(a);
    FriendsOf(b);
    chatA->Send(C2CH_FRIEND_ROOM_LEAVE{room});
    ASSERT_EQ(As<CH2C_FRIEND_ROOM_LEAVE>(chatA->Read(1).at(0))->nErrCode, 0);
    ASSERT_EQ(chatB->Read(1).size(), 1u);
    // Their second is past; the currencies decide what was due, and a leave of no room shows that the chat server
    // has sent whatever came of it: its answer and any offer go out together.
    const auto settled = [&] {
        harness.clock.Advance(TimeSpan::FromSeconds(1));
        // The request makes the server decide the offers that are due, without moving Alder off
        // his friend screen.
        a.Send<C2W_CURRENCY_INFO>();
        chatA->Send(C2CH_FRIEND_ROOM_LEAVE{0});
        chatB->Send(C2CH_FRIEND_ROOM_LEAVE{0});
        return std::pair(chatA->Read(4, 300ms).size(), chatB->Read(4, 300ms).size());
    };
    EXPECT_EQ(settled(), std::pair(size_t{1}, size_t{1}));
    EXPECT_EQ(harness.server->Chat().RoomCount(), 0u);

    // Birch alone opens his list anew, which is enough: Alder has not left his friend screen
    // since.
    FriendsOf(b);
    EXPECT_EQ(settled(), std::pair(size_t{4}, size_t{4}));
    EXPECT_EQ(harness.server->Chat().RoomCount(), 1u);
}

}  // namespace
}  // namespace corvane::test
