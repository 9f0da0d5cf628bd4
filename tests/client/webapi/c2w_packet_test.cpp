// The senders as screens use them: each posts its record to the base address of the moment plus its path, numbered
// as it leaves, and its reply reaches the listeners in the wrapper of the reply's number. Bodies are written by hand.
#include "client/webapi/c2w_packet.h"

#include "client/app/event_manager.h"
#include "client/net/scripted_peer.h"
#include "client/net/test_shell.h"
#include "client/net/web_manager.h"
#include "client/webapi/replies.h"
#include "engine_test.h"

namespace corvane {
namespace {

using testing::HasSubstr;

class Listener : public Component {
public:
    void OnCharacters(W2C_PCLIST& reply) { characters.push_back(reply.result); }
    void OnServerTime(W2C_SERVER_TIME& reply) { times.push_back(reply.result); }
    std::vector<Shared<PCListResult>> characters;
    std::vector<Shared<ServerTimeResult>> times;
};

class Senders : public EngineTest {
protected:
    Senders() {
        InstallShell(shell);
        EventManager::StartListening(listener.Get(), &Listener::OnCharacters);
        EventManager::StartListening(listener.Get(), &Listener::OnServerTime);
        web->Cancel();
        web->gateServerURL = http.Url("");
    }
    ~Senders() override {
        web->Cancel();
        InstallShell(nullptr);
    }

    template <class Heard>
    void FrameUntil(Heard heard) {
        EXPECT_TRUE(Eventually([&] {
            if (!web->Update()) web->OnUpdate();
            return heard();
        }));
    }

    std::shared_ptr<TestShell> shell = std::make_shared<TestShell>();
    const Ref<Listener> listener = Object::Create("listener")->Add<Listener>();
    WebManager* web = WebManager::Instance();
    ScriptedHttp http;
};

TEST_F(Senders, ARequestGoesToItsPathWithItsFieldsInOrderAndComesBackInItsWrapper) {
    web->SetSequence(40);
    C2WPacket::Send_C2W_PC2S_LIST("t", 18446744073709551615u, 1, 0, 20);

    const ScriptedHttp::Request request = http.Receive();
    EXPECT_THAT(request.head, HasSubstr("POST /pclist HTTP/1.1"));
    EXPECT_EQ(request.body, R"({"AccessToken":"t","WID":18446744073709551615,"IsFirst":1,"LastRecvPCID":0,)"
                            R"("Offset":20,"Sequence":41})");
    // Number 5 is answered by W2C_PCLIST, which holds a PCListResult.
    http.AnswerJson(R"({"ErrorCode":0,"MaxHavePCSlot":60,"FavorPCList":[],"Result":[{"PCId":5000000000}],)"
                    R"("Sequence":43})");
    FrameUntil([&] { return !listener->characters.empty(); });
    ASSERT_EQ(listener->characters.at(0)->Result.size(), 1u);
    EXPECT_EQ(listener->characters[0]->Result[0]->PCId, 5000000000u);
    EXPECT_EQ(listener->characters[0]->MaxHavePCSlot, 60u);
}

TEST_F(Senders, TheAddressIsTheOneOfTheCallAndACancelRestartsTheNumbering) {
    ScriptedHttp gate;
    C2WPacket::Send_C2W_SERVER_TIME("t", 7);
    // Pointed elsewhere while the first waits for its reply, the second still leaves for the first address.
    const std::string first = http.Url("");
    web->gateServerURL = gate.Url("");
    C2WPacket::Send_C2W_CURRENCY_INFO("t", 7);
    web->gateServerURL = first;
    C2WPacket::Send_C2W_SERVER_TIME("t", 7);

    EXPECT_EQ(http.Receive().body, R"({"AccessToken":"t","WID":7,"Sequence":1})");
    http.AnswerJson(R"({"ErrorCode":0,"ServerTime":5000000000,"Weekday":6,"Sequence":3})");
    FrameUntil([&] { return web->Sequence() == 4; });  // the reply is delivered and the next request leaves
    const ScriptedHttp::Request currency = gate.Receive();
    EXPECT_THAT(currency.head, HasSubstr("POST /currencyinfo HTTP/1.1"));
    EXPECT_EQ(currency.body, R"({"AccessToken":"t","WID":7,"Sequence":4})");
    gate.AnswerJson(R"({"ErrorCode":0,"Sequence":6})");
    FrameUntil([&] { return web->Sequence() == 7; });
    const ScriptedHttp::Request time = http.Receive();
    EXPECT_THAT(time.head, HasSubstr("POST /server_time HTTP/1.1"));
    EXPECT_EQ(time.body, R"({"AccessToken":"t","WID":7,"Sequence":7})");
    http.AnswerJson(R"({"ErrorCode":0,"Weekday":0,"Sequence":9})");
    FrameUntil([&] { return listener->times.size() == 2; });
    EXPECT_EQ(listener->times[0]->Weekday, 6);

    web->Cancel();
    C2WPacket::Send_C2W_SERVER_TIME("t", 7);
    EXPECT_EQ(http.Receive().body, R"({"AccessToken":"t","WID":7,"Sequence":1})");
}

}  // namespace
}  // namespace corvane
