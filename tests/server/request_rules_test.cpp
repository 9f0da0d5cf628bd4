// The rules that every world request follows after the login: numbering, re-sends, the token, and refusals that
// change nothing.
#include "platform/base/json_value.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// The members are built in the order they are declared: the harness starts the server, the player
// is bound to it, and the login then sends the first requests. Moving the login above either of
// them would use an object that does not exist yet.
struct SignedIn : ::testing::Test {
    ServerHarness harness;
    Player player{harness, "rules"};
    LoginResult login = player.LogIn();

    // Asks the server rather than the store, so the call itself moves the reply numbers on by one
    // step. A stack that is not in the list counts as 0.
    int32_t GiftsHeld() {
        for (const auto& item : player.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
            if (item->ItemKeyString == kGift) return item->StackCount;
        }
        return 0;
    }
    uint64_t FirstCharacter() { return player.Send<C2W_PC2S_LIST>(1, 0, 20).Result.at(0)->PCId; }
};

TEST_F(SignedIn, EveryReplyCountsOnByThreeErrorsIncludedWhateverTheRequestNumber) {
    auto request = MakeRequest<C2W_SET_PROFILE_TEXT>(player.Token(), player.Wid(), "hello");
    request.Sequence = 900;
    const auto first = ReadReply<C2W_SET_PROFILE_TEXT>(harness.Post("/set_profile_text", WriteRequest(request)));
    // The reply's number continues from the login's reply; the 900 in the request plays no part,
    // nor does the lower 5 that follows.
    EXPECT_EQ(first.Sequence, login.Sequence + 3);
    request.Sequence = 5;
    request.ProfileText = std::string(400, 'x');
    const auto refused = ReadReply<C2W_SET_PROFILE_TEXT>(harness.Post("/set_profile_text", WriteRequest(request)));
    EXPECT_NE(refused.ErrorCode, 0);
    // Two replies after the login make 2 * 3 = 6, so the refusal has taken a number like the
    // accepted request before it.
    EXPECT_EQ(refused.Sequence, login.Sequence + 6);
    const auto unanswered = player.Send<C2W_GM_MESSAGE>("hello");
    EXPECT_EQ(unanswered.ErrorCode, 105);
    EXPECT_EQ(unanswered.Sequence, login.Sequence + 9);
}

TEST_F(SignedIn, ARepeatedBodyGetsTheSameReplyAndActsOnce) {
    const uint64_t pc = FirstCharacter();
    const int32_t before = GiftsHeld();
    auto gift = MakeRequest<C2W_GIFT>(player.Token(), player.Wid(), kGift, 2, pc);
    // The number is part of the body, so fixing it here lets the same text be posted twice.
    gift.Sequence = 40;
    const std::string body = WriteRequest(gift);
    const std::string first = harness.Post("/gift", body);
    // Comparing the whole text also covers the reply's own number, which a freshly made answer
    // would have moved on by three.
    EXPECT_EQ(harness.Post("/gift", body), first);
    EXPECT_EQ(ReadReply<C2W_GIFT>(first).ErrorCode, 0);
    player.Reply<C2W_GIFT>(first);
    // Two gifts left the stack; had the repeat acted as well, four would be gone.
    EXPECT_EQ(GiftsHeld(), before - 2);
    // The same request with another number is a new request.
    gift.Sequence = 41;
    EXPECT_EQ(ReadReply<C2W_GIFT>(harness.Post("/gift", WriteRequest(gift))).ErrorCode, 0);
    EXPECT_EQ(GiftsHeld(), before - 4);
}

// An attempt that the client gave up on may still reach the server after the requests that followed it.
TEST_F(SignedIn, ALateCopyOfAnEarlierRequestGetsItsAnswerAgainAndActsOnce) {
    const uint64_t pc = FirstCharacter();
    const int32_t before = GiftsHeld();
    auto gift = MakeRequest<C2W_GIFT>(player.Token(), player.Wid(), kGift, 1, pc);
    gift.Sequence = 50;
    const std::string copy = WriteRequest(gift);
    const std::string first = harness.Post("/gift", copy);
    ASSERT_EQ(player.Reply<C2W_GIFT>(first).ErrorCode, 0);
    // Another request goes in between, so the copy no longer repeats the latest one and its answer
    // has to be kept for longer than one request.
    const int32_t next = player.Send<C2W_PC2S_LIST>(1, 0, 20).Sequence;
    EXPECT_EQ(harness.Post("/gift", copy), first);
    EXPECT_EQ(player.Send<C2W_SQUAD_LIST>().Sequence, next + 3) << "the copy's answer does not count on";
    EXPECT_EQ(GiftsHeld(), before - 1);
}

TEST_F(SignedIn, AWrongTokenIsRefusedAndChangesNothing) {
    for (const std::string token : {"", "0123456789abcdef0123456789abcdef"}) {
        auto request = MakeRequest<C2W_SET_PROFILE_TEXT>(token, player.Wid(), "forged");
        const auto reply = ReadReply<C2W_SET_PROFILE_TEXT>(harness.Post("/set_profile_text", WriteRequest(request)));
        EXPECT_EQ(reply.ErrorCode, 1);
    }
    // The token is the right one here but belongs to another account, so it must be checked
    // together with the account's number.
    auto otherAccount = MakeRequest<C2W_SET_PROFILE_TEXT>(player.Token(), player.Wid() + 1, "forged");
    EXPECT_EQ(ReadReply<C2W_SET_PROFILE_TEXT>(harness.Post("/set_profile_text", WriteRequest(otherAccount))).ErrorCode,
              1);
    // The restart makes the new login read the account from the store, where a refused write that
    // was kept after all would show.
    harness.Stop();
    harness.Start();
    Player again(harness, "rules");
    EXPECT_EQ(again.LogIn().Result->ProfileText, "");
}

TEST_F(SignedIn, MalformedRequestsAreRefusedAndChangeNothing) {
    // Carries the valid token and account, so the bodies built on it fail for their own bad field
    // with 100 and not for the token with 1.
    const std::string account = fmt::format(R"("AccessToken":"{}","WID":{})", player.Token(), player.Wid());
    const struct {
        const char* path;
        std::string body;
    } cases[] = {
        {"/gift", "not json"},
        {"/gift", "[1,2]"},
        {"/gift", "{" + account + R"(,"GiveItemKeyString":"Item_Gift_Bolt","GiveItemCount":-1,"TargetPCID":1})"},
        {"/gift", "{" + account + R"(,"GiveItemKeyString":"Item_Gift_Bolt","GiveItemCount":0,"TargetPCID":1})"},
        {"/gift", "{" + account + R"(,"GiveItemKeyString":7,"GiveItemCount":1,"TargetPCID":1})"},
        {"/pclist", "{" + account + R"(,"IsFirst":1,"LastRecvPCID":0,"Offset":300})"},
        {"/set_pc_to_squad", "{" + account + R"(,"TargetPCID":1,"TargetSquadIndex":1,"TargetSlotNo":9})"},
        {"/no_such_request", "{" + account + "}"},
    };
    const int32_t before = GiftsHeld();
    for (const auto& [path, body] : cases) {
        const auto reply = ParseJson(harness.Post(path, body));
        EXPECT_EQ(reply.Find("ErrorCode")->AsSigned(), 100) << path << " " << body;
    }
    EXPECT_EQ(GiftsHeld(), before);
    // The start deck has nine places, index 0 to 8. The last must still be empty, which shows that
    // slot number 9 was neither clamped nor counted from one.
    EXPECT_EQ(player.Send<C2W_SQUAD_LIST>().Result[0]->SquadSlotList[8]->PCId, 0u);
}

TEST_F(SignedIn, AnUnaffordableRequestIsRefusedAndChangesNothing) {
    const uint64_t pc = FirstCharacter();
    const int32_t before = GiftsHeld();
    // The count is well formed and only one more than is held, so the refusal is 102, for lack of
    // items, and not 100.
    const auto gift = player.Send<C2W_GIFT>(kGift, before + 1, pc);
    EXPECT_EQ(gift.ErrorCode, 102);
    EXPECT_EQ(GiftsHeld(), before);
    EXPECT_EQ(player.Send<C2W_PC2S_LIST>(1, 0, 20).Result.at(0)->FavorPoint, 0u);
}

}  // namespace
}  // namespace corvane::test
