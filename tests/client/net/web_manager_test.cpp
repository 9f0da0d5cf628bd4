/*
 * Drives a WebManager against an HTTP server on the loopback, with the test playing both sides: it
 * queues a request, takes it at the server, answers with bytes of its choice and then runs frames.
 * Replies reach the listener through EventManager, while boxes and other effects land in the test
 * shell. A reply is parsed without the test's frames but delivered by them, so a test can stop
 * between the two steps. Each answer needs a received request before it, because the server
 * handles one connection at a time.
 */
#include "client/net/web_manager.h"
#include "client/net/web_config.h"

#include <random>

#include "client/app/event_manager.h"
#include "client/webapi/replies.h"
#include "engine_test.h"
#include "scripted_peer.h"
#include "test_shell.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Listener : public Component {
public:
    // Keeps code and sequence as one string, so code 0 with sequence 40 is heard as "0/40".
    void OnVersion(W2C_CHECK_VERSION& reply) {
        heard.push_back(fmt::format("{}/{}", reply.result->ErrorCode, reply.result->Sequence));
    }
    std::vector<std::string> heard;
};

std::string Reply(int32_t code, int32_t sequence) {
    return fmt::format(R"({{"ErrorCode":{},"Sequence":{}}})", code, sequence);
}

class WorldClient : public EngineTest {
protected:
    WorldClient() {
        InstallShell(shell);
        EventManager::StartListening(listener.Get(), &Listener::OnVersion);
    }
    // Takes the shell out again so that the next test does not start with this one's.
    ~WorldClient() override { InstallShell(nullptr); }

    void Request(std::string tag = "") { web.SendRequest(VersionRequest(http.Url("/version"), std::move(tag))); }

    // One frame of the network object's update.
    void Frame() {
        // OnUpdate runs just in those frames in which Update returns false.
        if (!web.Update()) web.OnUpdate();
    }
    // `count` is the total in `heard`, not the number of new replies, so a test that loops passes
    // the current size plus one.
    void FrameUntilHeard(size_t count) {
        EXPECT_TRUE(Eventually([&] {
            Frame();
            return listener->heard.size() >= count;
        }));
    }
    // Lets frames pass until the exchange has ended and its reply, if any, has been delivered.
    void FrameWhenSettled() {
        // For exchanges that may deliver nothing, where waiting for the listener would run into
        // the deadline. A frame runs before the first look at IsBusy, so at least one always
        // passes.
        EXPECT_TRUE(Eventually([&] {
            Frame();
            return !web.IsBusy();
        }));
    }

    // Answers one request with `json` and returns the request number its body carried.
    std::string Exchange(std::string_view answer) {
        // `answer` is the complete HTTP response, status line and headers included, and what comes
        // back is the request's whole body.
        const ScriptedHttp::Request request = http.Receive();
        http.Answer(answer);
        return request.body;
    }

    std::shared_ptr<TestShell> shell = std::make_shared<TestShell>();
    const Ref<Listener> listener = Object::Create("listener")->Add<Listener>();
    ScriptedHttp http;
    // Declared after the server, so it is destroyed first, while the server's sockets still exist.
    WebManager web;
    LogCapture warnings{LogLevel::Warning};
};

TEST_F(WorldClient, SendsOneRequestAtATimeAndNumbersEachAsItLeaves) {
    Request("a");
    Request("b");
    EXPECT_EQ(web.GetRequsetCount(), 1);

    const ScriptedHttp::Request first = http.Receive();
    EXPECT_THAT(first.head, HasSubstr("POST /version HTTP/1.1"));
    EXPECT_THAT(first.head, testing::Not(HasSubstr("Content-Type")));
    EXPECT_THAT(first.head, HasSubstr(fmt::format("Content-Length: {}", first.body.size())));
    EXPECT_EQ(first.body, R"({"Tag":"a","Sequence":1})");
    // The reply's number becomes the client's; the waiting request leaves in the frame that delivers it.
    http.AnswerJson(Reply(0, 40));
    FrameUntilHeard(1);
    EXPECT_EQ(web.GetRequsetCount(), 1);
    // This request was made before the first reply came, yet it carries 41, one past that reply's
    // 40, and not 2: the number is taken on departure.
    EXPECT_EQ(Exchange(ScriptedHttp::Response(Reply(0, 43))), R"({"Tag":"b","Sequence":41})");
    FrameUntilHeard(2);
    EXPECT_THAT(listener->heard, ElementsAre("0/40", "0/43"));
    EXPECT_EQ(web.GetRequsetCount(), 0);
    EXPECT_EQ(web.Sequence(), 43);
}

TEST_F(WorldClient, RepliesOutOfStepAreFatalButStillDelivered) {
    web.SetSequenceStart(true);
    // 17 to 20 is the accepted step of 3. Each reply is delivered before the next request is made,
    // so nothing but the numbers is out of step.
    for (const int32_t sequence : {17, 20, 21, 24}) {
        Request();
        Exchange(ScriptedHttp::Response(Reply(0, sequence)));
        FrameUntilHeard(listener->heard.size() + 1);
    }
    EXPECT_THAT(listener->heard, ElementsAre("0/17", "0/20", "0/21", "0/24"));
    // 21 broke the step of 3 from 20; 24 then follows 20 by 4 and is wrong as well, but one fatal box is enough.
    EXPECT_THAT(shell->Shown(), ElementsAre("833"));
    shell->Confirm();
    EXPECT_THAT(shell->notes, ElementsAre("quit"));

    // With a row for code 8000 the box shows that text in place of "833". The earlier box has been
    // confirmed, so a new one can appear, and 30 is 3 past neither 20 nor 24.
    shell->errorRows[8000] = "out of step";
    Request();
    Exchange(ScriptedHttp::Response(Reply(0, 30)));
    FrameUntilHeard(5);
    EXPECT_THAT(shell->Shown(), ElementsAre("out of step"));
}

TEST_F(WorldClient, AFailedExchangeDeliversNothingAndWaitsForTheReSend) {
    // Each entry fails at a different point: status, empty body, length, JSON syntax or the type
    // and range of a field. The last code is 2^32, which cut to 32 bits would read as 0, the code
    // of a good reply.
    const std::string failures[] = {
        ScriptedHttp::Response(Reply(0, 1), "500 Internal Server Error"),
        ScriptedHttp::Response(""),
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"ErrorCode\":0",  // shorter than it says
        "HTTP/1.1 200 OK\r\nContent-Length: 999999999\r\n\r\n{}",          // longer than any reply may be
        ScriptedHttp::Response("<html>busy</html>"),
        ScriptedHttp::Response(R"({"ErrorCode":"none","Sequence":1})"),
        ScriptedHttp::Response(R"({"ErrorCode":4294967296,"Sequence":1})"),
    };
    Request("again");
    for (const std::string& failure : failures) {
        SCOPED_TRACE(failure.substr(0, 40));
        // Every round finds one attempt under way, from Request() at first and from the previous
        // round's re-send later. The body stays the same because a re-send keeps its number, 1,
        // and takes no new one.
        EXPECT_EQ(Exchange(failure), R"({"Tag":"again","Sequence":1})");
        FrameWhenSettled();
        EXPECT_THAT(listener->heard, IsEmpty());
        EXPECT_EQ(web.GetRequsetCount(), 1);
        EXPECT_EQ(web.Sequence(), 1);
        web.ReSendPacket();
    }
    // Answers the re-send made at the end of the last round.
    EXPECT_EQ(Exchange(ScriptedHttp::Response(Reply(0, 5))), R"({"Tag":"again","Sequence":1})");
    FrameUntilHeard(1);
    EXPECT_THAT(listener->heard, ElementsAre("0/5"));
    // Nothing of what the peer said reaches the log.
    for (const std::string& line : warnings.Take()) EXPECT_THAT(line, testing::Not(HasSubstr("busy")));
}

TEST_F(WorldClient, AReSendAbandonsTheAttemptStillRunning) {
    Request();
    const ScriptedHttp::Request first = http.Receive();
    web.ReSendPacket();
    // Looks at the first connection, which has had no answer, so it must come before Exchange
    // accepts the next one and replaces the socket.
    EXPECT_TRUE(http.SeesClose());
    EXPECT_EQ(Exchange(ScriptedHttp::Response(Reply(0, 9))), first.body);
    FrameUntilHeard(1);
    // Lets the exchange finish after the first delivery, so that a second one from the abandoned
    // attempt would show up below.
    FrameWhenSettled();
    EXPECT_THAT(listener->heard, ElementsAre("0/9"));
}

TEST_F(WorldClient, CancelDropsTheRequestsButNotTheRepliesAlreadyParsed) {
    Request();
    Exchange(ScriptedHttp::Response(Reply(0, 12)));
    // Waits without running a frame: the reply is now parsed but not yet delivered, which is the
    // state the test is after.
    EXPECT_TRUE(Eventually([&] { return web.GetRequsetCount() == 0; }));
    Request("in flight");
    Request("queued");
    // Taken but not answered, so that Cancel finds one request on the wire and one behind it.
    http.Receive();
    web.Cancel();
    EXPECT_EQ(web.GetRequsetCount(), 0);
    EXPECT_EQ(web.Sequence(), 0);
    FrameUntilHeard(1);
    FrameWhenSettled();
    EXPECT_THAT(listener->heard, ElementsAre("0/12"));
    Request("after");
    // Numbering restarts at 1: the late delivery of reply 12 does not bring the old count back.
    EXPECT_EQ(Exchange(ScriptedHttp::Response(Reply(0, 1))), R"({"Tag":"after","Sequence":1})");
}

TEST_F(WorldClient, AbandonDropsTheRepliesAlreadyParsedToo) {
    Request();
    Exchange(ScriptedHttp::Response(Reply(0, 12)));
    EXPECT_TRUE(Eventually([&] { return web.GetRequsetCount() == 0; }));
    Request("queued");
    web.Abandon();
    EXPECT_FALSE(web.IsBusy());
    // No event marks a reply that stays away, so a few frames give it the chance to appear.
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(WorldClient, ErrorCodesRaiseTheirBoxes) {
    shell->errorRows = {{8500, "maintenance"}, {555, "no room"}, {7, "silent"}};
    struct Case {
        int32_t code;
        NetScene scene;
        std::vector<std::string> boxes;
        std::vector<std::string> notes;
    };
    // Neighbouring cases differ in one respect: 8500 has a text and 8501 has none, and 27 is
    // silent at the title but raises "19" elsewhere. 7 stays silent although it has a text, while
    // 555, 556 and -3 release the sequence with or without one.
    const Case cases[] = {
        {8500, NetScene::Elsewhere, {"maintenance"}, {}},
        {8501, NetScene::Elsewhere, {}, {}},
        {1, NetScene::Elsewhere, {"833"}, {}},
        {7, NetScene::Elsewhere, {}, {}},
        {27, NetScene::Title, {}, {}},
        {27, NetScene::Elsewhere, {"19"}, {}},
        {555, NetScene::Elsewhere, {"no room"}, {"released"}},
        {556, NetScene::Elsewhere, {}, {"released"}},
        {-3, NetScene::Elsewhere, {}, {"released"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        // Destroys the previous case's boxes before forgetting them, so none is left on screen
        // when the next case starts.
        for (const TestShell::Box& box : shell->boxes) DestroyNow(box.object);
        shell->boxes.clear();
        shell->notes.clear();
        shell->scene = test.scene;
        Request();
        Exchange(ScriptedHttp::Response(Reply(test.code, 1)));
        FrameUntilHeard(listener->heard.size() + 1);
        EXPECT_EQ(shell->Shown(), test.boxes);
        EXPECT_EQ(shell->notes, test.notes);
        if (!shell->boxes.empty()) {
            EXPECT_EQ(shell->boxes[0].message.showCommunity, test.code == 27);
        }
    }
}

TEST_F(WorldClient, DamagedRepliesAreNeverTakenForWholeOnes) {
    const std::string whole = R"({"ErrorCode":0,"NewVersion":"1.2.3","Sequence":7})";
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(20261228);
    Request();
    for (int round = 0; round < 60; ++round) {
        std::string damaged = whole;
        const bool cut = round % 2 == 0;
        if (cut) {
            // The length runs from 1 to one short of the whole, here 1 to 48 of 49 characters, so
            // at least the closing brace is gone. The Content-Length fits the cut body, which
            // leaves it to the parser to notice.
            damaged.resize(1 + random() % (whole.size() - 1));
        } else {
            damaged[random() % damaged.size()] = static_cast<char>(random());
        }
        Exchange(ScriptedHttp::Response(damaged));
        FrameWhenSettled();
        const bool delivered = !listener->heard.empty();
        // A changed byte can still leave a valid reply, such as another digit in the version, so
        // delivery is ruled out for cut bodies alone.
        EXPECT_FALSE(cut && delivered) << damaged;
        EXPECT_EQ(web.GetRequsetCount(), delivered ? 0 : 1) << damaged;
        listener->heard.clear();
        // Leaves one request on its way for the next round's Exchange: a new one if the last was
        // used up, otherwise the same one again.
        if (delivered) {
            Request();
        } else {
            web.ReSendPacket();
        }
    }
}

TEST(WebConfigGate, TakesTheSettingsFormAndRefusesAnyOther) {
    // The instance is shared by the whole process, so the address is put back at the end for other
    // tests.
    const std::string before = WebManager::Instance()->gateServerURL;
    WebConfig::SetGate("gate.example:8470");
    EXPECT_EQ(WebManager::Instance()->gateServerURL, "http://gate.example:8470");
    // In order: no port, no host, an empty port, a word for a port, a port above 65535, and a
    // number with a letter after it.
    for (const char* bad : {"gate.example", ":80", "gate:", "gate:http", "gate:70000", "gate:80x"}) {
        EXPECT_THROW(WebConfig::SetGate(bad), CheckedError) << bad;
    }
    WebManager::Instance()->gateServerURL = before;
}

}  // namespace
}  // namespace corvane
