// The world server fails at a request of one of the screens where the player makes, buys or claims something: it is
// gone, answers rubbish, or does the request and answers only long after the client stopped waiting. The player gets
// the box that offers to try again, the screen goes on to what the request led to, and the account ends as the same
// play without the fault leaves it: nothing lost and nothing granted twice, the re-sent request included.
#include "client/webapi/model/request_builder.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/http.h"
#include "served_client.h"

namespace corvane {
namespace {

// Another pilot, signed in straight at the server, past the gate that fails the player's requests.
class OtherPilot {
public:
    OtherPilot(int port, std::string_view nickName) : _url(fmt::format("http://127.0.0.1:{}", port)) {
        const std::string device = "other-" + std::string(nickName);
        EXPECT_EQ(Exchange(MakeRequest<C2W_CHECK_VERSION>(397, 1, device, "")).ErrorCode, 0);
        const auto login = Exchange(MakeRequest<C2W_LOGIN>(device, "", "", "KR", 1, 2, "KR", "Desk", device, ""));
        EXPECT_EQ(login.ErrorCode, 0);
        if (!login.Result) return;
        _token = login.Result->AccessToken;
        _wid = login.Result->WID;
        EXPECT_EQ(Send<C2W_CHANGE_NICKNAME>(std::string(nickName)).ErrorCode, 0);
    }

    template <class Request, class... Values>
    ResultOf<Request> Send(Values&&... values) {
        return Exchange(MakeRequest<Request>(_token, _wid, std::forward<Values>(values)...));
    }

private:
    template <class Request>
    ResultOf<Request> Exchange(Request request) {
        request.Sequence = _sequence;
        HttpExchange exchange({.method = HttpMethod::Post,
                               .url = _url + std::string(RequestPath(RequestTraits<Request>::kId)),
                               .body = WriteRequest(request)});
        const HttpResponse& response = exchange.Wait();
        EXPECT_TRUE(response.Ok()) << response.error;
        auto reply = ReadReply<Request>(response.body);
        _sequence = reply.Sequence;
        return reply;
    }

    std::string _url;
    std::string _token;
    uint64_t _wid = 0;
    int32_t _sequence = 0;
};

// The player, the first pilot that signed in.
constexpr uint64_t kPlayerWid = 1;

// A pilot named Birch whom the player can find and ask.
void Birch(int port) {
    OtherPilot birch(port, "Birch");
}

// Birch, who has asked the player to be his friend.
void BirchAsks(int port) {
    OtherPilot birch(port, "Birch");
    EXPECT_EQ(birch.Send<C2W_FRIEND_INVITE>(kPlayerWid).ErrorCode, 0);
}

// A screen's request: the way to it from the lobby, the player's actions that send it, and what they lead to once it
// is answered; and what the server holds before the player goes there, beyond the player's own account.
struct ScreenRequest {
    std::string_view name;
    std::string_view cue;
    std::string_view toTheScreen;
    std::string_view actions;
    std::string_view then;
    void (*others)(int serverPort) = nullptr;
};

constexpr ScreenRequest kMake{"make", "/pcmaking_create", R"(
tap btnWorkShop
wait Panel_Workbench(Clone) 20
tap btnMake
wait Panel_Character_Creator(Clone)
)",
                              "tap btnCreate",
                              R"(
gone Panel_Character_Creator(Clone) 10
see "Assembling"
)"};

constexpr ScreenRequest kResearch{"research", "/research_begin", R"(
tap btnResearch
wait Panel_ResearchLab(Clone)
see "Field Training"
run 0.5
tap btnResearchStart
wait Panel_ResearchMessageBox(Clone)
)",
                                  "tap btnResearchConfirm",
                                  R"(
gone Panel_ResearchMessageBox(Clone)
see "00:2"
)"};

constexpr ScreenRequest kMailClaim{"mail_claim", "/mail_reward", R"(
tap btnMail
wait Panel_Mail(Clone)
gone Panel_Wait(Clone)
tap "Welcome aboard the Corvane"
see "the quartermaster has set aside"
)",
                                   "tap btnReward",
                                   R"(
wait Panel_MailReward(Clone) 20
see "Received"
)"};

constexpr ScreenRequest kGacha{"gacha", "/shop_buy_cash", R"(
tap btnShop
wait Panel_Shop(Clone)
gone Panel_Wait(Clone) 10
tap "Supply Crate"
wait Panel_ShopBuyMsg(Clone)
)",
                               "tap btnBuy",
                               R"(
wait Panel_Open_shopbox(Clone) 20
)"};

constexpr ScreenRequest kCoupon{"coupon", "/use_coupon", R"(
tap btnSetting
wait Panel_Setting(Clone)
tap tab_coupon
tap btnCoupon
wait Panel_Coupon(Clone)
tap inputCoupon
type corvane-welcome
)",
                                "tap btnSendCoupon",
                                R"(
wait Panel_CouponReward(Clone) 20
see "Repair Kit"
)"};

constexpr ScreenRequest kFriendRequest{"friend_request",
                                       "/friend_invite",
                                       R"(
tap btnFriend
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
tap tabFind
gone Panel_Wait(Clone)
tap inputSearch
type Birch
tap btnSearch
gone Panel_Wait(Clone)
see "Birch"
tap btnAddRequest
see "Ask this pilot to be your friend?"
)",
                                       "tap btnYes",
                                       R"(
gone UIFriendListAdd(Clone) 20
gone Panel_Wait(Clone)
gone Panel_MessageBox(Clone)
tap tabSent
gone Panel_Wait(Clone)
see "1 / 50"
see "Birch"
)",
                                       &Birch};

constexpr ScreenRequest kFriendAccept{"friend_accept",
                                      "/friend_accept",
                                      R"(
tap btnFriend
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
tap tabReceived
gone Panel_Wait(Clone)
see "Birch"
)",
                                      "tap btnAccept",
                                      R"(
gone Panel_Wait(Clone) 20
see "Nobody has asked you yet."
gone Panel_MessageBox(Clone)
tap tabFriends
see "4 / 50"
see "Birch"
)",
                                      &BirchAsks};

struct Case {
    const ScreenRequest* request;
    Fault fault;
    // For a paused server: whether its late answer comes while the box is still up, or only after the player tried
    // again and the re-sent request was answered.
    bool lateUnderTheBox = false;
};

void PrintTo(const Case& fault, std::ostream* out) {
    *out << fault.request->name << " " << FaultName(fault.fault) << (fault.lateUnderTheBox ? " late" : "");
}

constexpr std::string_view kLostText = "The station is not answering";

class ScreenClient : public ServedClient {
public:
    void TestBody() override {}
    using ServedClient::Account;
    using ServedClient::Failure;

    // Signs in, opens the screen and sends its request, failing it as the case says; false on the first thing that
    // went wrong.
    bool PlayRequest(const ScreenRequest& request, const Case* faulty) {
        if (!Play("include login.journey")) return false;
        if (request.others) request.others(_server.HttpPort());
        if (!Play(request.toTheScreen)) return false;
        if (!faulty) return Play(request.actions) && Play(request.then);
        _gate.Arm(std::string(request.cue), faulty->fault);
        if (!Play(request.actions) || !Play(fmt::format("see \"{}\" 60", kLostText))) return false;
        EXPECT_GT(_gate.Failed(), 0) << "the gate never failed";
        _gate.Mend();
        if (faulty->lateUnderTheBox) {
            _gate.AnswerLate();
            return Play(fmt::format("gone \"{}\" 10", kLostText)) && Play(request.then);
        }
        if (!Play(R"(tap "Try again")")) return false;
        _gate.AnswerLate();
        return Play(request.then);
    }

    std::string Tree() { return _driver->Tree(); }
};

class ScreenFaults : public ::testing::TestWithParam<Case> {
protected:
    // What each request leaves in an account when nothing fails, played once per request.
    static const std::string& Clean(const ScreenRequest& request) {
        static std::map<std::string_view, std::string> clean;
        if (auto found = clean.find(request.name); found != clean.end()) return found->second;
        ScreenClient road;
        EXPECT_TRUE(road.PlayRequest(request, nullptr)) << road.Failure();
        return clean[request.name] = road.Account().Summary();
    }
};

TEST_P(ScreenFaults, ThePlayerGetsTheBoxAndTheAccountCountsOnce) {
    const Case& fault = GetParam();
    const std::string& clean = Clean(*fault.request);
    ScreenClient client;
    ASSERT_TRUE(client.PlayRequest(*fault.request, &fault)) << client.Failure() << "\n" << client.Tree();
    EXPECT_EQ(client.Account().Summary(), clean);
}

const Case kCases[] = {
    {&kMake, Fault::Gone},
    {&kMake, Fault::Rubbish},
    {&kMake, Fault::Paused},
    {&kMake, Fault::Paused, true},
    {&kResearch, Fault::Gone},
    {&kResearch, Fault::Paused},
    {&kMailClaim, Fault::Gone},
    {&kMailClaim, Fault::Rubbish},
    {&kMailClaim, Fault::Paused},
    {&kMailClaim, Fault::Paused, true},
    {&kGacha, Fault::Gone},
    {&kGacha, Fault::Rubbish},
    {&kGacha, Fault::Paused},
    {&kGacha, Fault::Paused, true},
    {&kCoupon, Fault::Gone},
    {&kCoupon, Fault::Paused},
    {&kCoupon, Fault::Paused, true},
    {&kFriendRequest, Fault::Gone},
    {&kFriendRequest, Fault::Rubbish},
    {&kFriendRequest, Fault::Paused},
    {&kFriendRequest, Fault::Paused, true},
    {&kFriendAccept, Fault::Gone},
    {&kFriendAccept, Fault::Rubbish},
    {&kFriendAccept, Fault::Paused},
    {&kFriendAccept, Fault::Paused, true},
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return fmt::format("{}_{}{}", info.param.request->name, FaultName(info.param.fault),
                       info.param.lateUnderTheBox ? "Late" : "");
}

INSTANTIATE_TEST_SUITE_P(Faults, ScreenFaults, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace corvane
