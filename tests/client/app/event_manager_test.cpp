/*
 * Checks how packets and replies reach the handlers that components register by method pointer.
 * Battle, chat and web events travel on separate channels, and a trigger calls the handlers for
 * its type in the order they registered. Each test registers listeners, triggers events and
 * compares the shared list of what was heard. Handlers may change the registrations during a
 * dispatch, fail, or belong to a destroyed owner, and the tests fix what the others then hear.
 */
#include "client/app/event_manager.h"

#include "client/net/model/battle_packets.h"
#include "client/net/model/chat_packets.h"
#include "client/webapi/replies.h"
#include "engine_test.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> heard;

// Its handlers take their packet in different ways, by const reference, by mutable reference and
// by shared pointer, so that registering covers each of these signatures.
class Listener : public Component {
public:
    std::string name;
    std::function<void(Listener&)> whileHearing;

    void OnHp(const S2C_HP& packet) { Hear("hp", packet.HP); }
    void OnHpKept(const Shared<S2C_HP>& packet) {
        // Holding the shared pointer keeps the packet alive after the dispatch has ended.
        kept = packet;
        Hear("kept", packet->HP);
    }
    void OnNotice(CH2C_SYSTEM_NOTICE& packet) { Hear("notice", packet.NoticeType); }
    void OnLogin(W2C_LOGIN& reply) { Hear("login", reply.result->ErrorCode); }
    void OnFailing(const S2C_HP&) { Fail("this handler fails"); }

    Shared<S2C_HP> kept;

private:
    void Hear(std::string_view what, int value) {
        heard.push_back(fmt::format("{} {} {}", name, what, value));
        // Runs after the entry is written and is not cleared first, so it runs at each hearing
        // until the step itself resets it.
        if (whileHearing) whileHearing(*this);
    }
};

class Hub : public EngineTest {
protected:
    Hub() { heard.clear(); }

    static Ref<Listener> Make(std::string name) {
        // The name is read here before the next line moves it away.
        const Ref<Listener> listener = Object::Create(name)->Add<Listener>();
        listener->name = std::move(name);
        return listener;
    }

    static void SendHp(int hp) {
        auto packet = MakeShared<S2C_HP>();
        packet->HP = hp;
        EventManager::TriggerBattleEvent(packet);
    }
};

class StartProbe : public Component {
public:
    void Start() override { heard.push_back(GetObject()->Name() + " started"); }
};

// No engine step is taken between the two packets. The entry after "a hp 2" shows that Start has
// run by the time the trigger returns.
TEST_F(Hub, WhatAReplyMakesStartsBeforeTheNextReply) {
    const Ref<Listener> a = Make("a");
    a->whileHearing = [](Listener&) { Object::Create("panel")->Add<StartProbe>(); };
    EventManager::BattleStartListening(a.Get(), &Listener::OnHp);
    SendHp(1);
    SendHp(2);
    EXPECT_THAT(heard, ElementsAre("a hp 1", "panel started", "a hp 2", "panel started"));
}

TEST_F(Hub, CallsListenersInRegistrationOrderOnTheirOwnChannel) {
    const Ref<Listener> a = Make("a");
    const Ref<Listener> b = Make("b");
    // Registered b first, so that the order heard cannot come from the order in which the objects
    // were made.
    EventManager::BattleStartListening(b.Get(), &Listener::OnHp);
    EventManager::BattleStartListening(a.Get(), &Listener::OnHpKept);
    EventManager::ChatStartListening(a.Get(), &Listener::OnNotice);
    EventManager::StartListening(a.Get(), &Listener::OnLogin);

    SendHp(40);
    auto notice = MakeShared<CH2C_SYSTEM_NOTICE>();
    notice->NoticeType = 1;
    EventManager::TriggerChatEvent(notice);
    auto login = MakeShared<W2C_LOGIN>();
    login->result->ErrorCode = 7;
    EventManager::TriggerWebEvent(W2C::W2C_LOGIN, login);
    // Same numbers on other channels reach nobody.
    EventManager::TriggerChatEvent(CH2C::CH2C_LOGIN, MakeShared<CH2C_LOGIN>());
    EventManager::TriggerWebEvent(W2C::W2C_CHECK_VERSION, MakeShared<W2C_CHECK_VERSION>());

    EXPECT_THAT(heard, ElementsAre("b hp 40", "a kept 40", "a notice 1", "a login 7"));
    // Read after the dispatch, when the local packet in SendHp is gone and the listener's pointer
    // is what holds it.
    EXPECT_EQ(a->kept->HP, 40);
}

TEST_F(Hub, RemovingAnOwnerDropsAllItsHandlersOnEveryChannel) {
    const Ref<Listener> a = Make("a");
    const Ref<Listener> b = Make("b");
    EventManager::BattleStartListening(a.Get(), &Listener::OnHp);
    // The same handler twice is two registrations and is called twice; this channel does not
    // filter repeats.
    EventManager::BattleStartListening(a.Get(), &Listener::OnHp);
    EventManager::BattleStartListening(a.Get(), &Listener::OnHpKept);
    EventManager::ChatStartListening(a.Get(), &Listener::OnNotice);
    EventManager::BattleStartListening(b.Get(), &Listener::OnHp);

    SendHp(1);
    EXPECT_THAT(heard, ElementsAre("a hp 1", "a hp 1", "a kept 1", "b hp 1"));

    EventManager::StopListening(a.Get());
    // A second removal finds nothing left and changes nothing.
    EventManager::StopListening(a.Get());
    heard.clear();
    SendHp(2);
    EventManager::TriggerChatEvent(MakeShared<CH2C_SYSTEM_NOTICE>());
    EXPECT_THAT(heard, ElementsAre("b hp 2"));
    EXPECT_EQ(EventManager::ListenerCount(CH2C::CH2C_SYSTEM_NOTICE), 0u);
}

// Removal matches owner and method together and takes one registration at a time: two calls are
// needed to undo two registrations.
TEST_F(Hub, RemovingOneHandlerTakesItsLastRegistrationOnly) {
    const Ref<Listener> a = Make("a");
    EventManager::BattleStartListening(a.Get(), &Listener::OnHp);
    EventManager::BattleStartListening(a.Get(), &Listener::OnHp);
    // Another method of the same owner, or the same method of another, is a different handler.
    EventManager::BattleStopListening(a.Get(), &Listener::OnHpKept);
    EventManager::BattleStopListening(Make("b").Get(), &Listener::OnHp);
    EXPECT_EQ(EventManager::ListenerCount(S2C::S2C_HP), 2u);

    EventManager::BattleStopListening(a.Get(), &Listener::OnHp);
    SendHp(3);
    EXPECT_THAT(heard, ElementsAre("a hp 3"));
    EventManager::BattleStopListening(a.Get(), &Listener::OnHp);
    SendHp(4);
    // The list was not cleared, so the single entry from packet 3 means that packet 4 reached
    // nobody.
    EXPECT_THAT(heard, ElementsAre("a hp 3"));
}

// The dispatch works from the handlers present when it began. B is still called although it was
// removed, and late, added meanwhile, waits for the next packet; c is left out because its object
// no longer exists.
TEST_F(Hub, ADispatchUsesTheListAsItBeganButSkipsTheDestroyed) {
    const Ref<Listener> a = Make("a");
    const Ref<Listener> b = Make("b");
    const Ref<Listener> c = Make("c");
    const Ref<Listener> late = Make("late");
    a->whileHearing = [&](Listener& self) {
        EventManager::StopListening(&self);
        EventManager::StopListening(b.Get());
        // Destroyed at once, since a delayed destruction would leave c alive for the rest of this
        // dispatch.
        c->GetObject()->DestroyNow();
        EventManager::BattleStartListening(late.Get(), &Listener::OnHp);
        self.whileHearing = nullptr;
    };
    for (const Ref<Listener>& each : {a, b, c}) EventManager::BattleStartListening(each.Get(), &Listener::OnHp);

    SendHp(5);
    EXPECT_THAT(heard, ElementsAre("a hp 5", "b hp 5"));
    heard.clear();
    SendHp(6);
    EXPECT_THAT(heard, ElementsAre("late hp 6"));
}

TEST_F(Hub, AFailingHandlerIsLoggedAndTheRestStillRun) {
    const Ref<Listener> a = Make("a");
    const Ref<Listener> b = Make("b");
    EventManager::BattleStartListening(a.Get(), &Listener::OnFailing);
    EventManager::BattleStartListening(b.Get(), &Listener::OnHp);
    SendHp(7);
    EXPECT_THAT(heard, ElementsAre("b hp 7"));
    // Taking the error both checks the report and removes it from the captured ones.
    EXPECT_THAT(errors.Take(), ElementsAre(testing::HasSubstr("this handler fails")));
}

TEST_F(Hub, AnOwnerDestroyedWithoutUnregisteringIsNeverCalled) {
    const Ref<Listener> a = Make("a");
    EventManager::BattleStartListening(a.Get(), &Listener::OnHp);
    a->GetObject()->DestroyNow();
    SendHp(8);
    EXPECT_THAT(heard, IsEmpty());
    // The destroyed owner's registration no longer counts, though nobody called StopListening.
    EXPECT_EQ(EventManager::ListenerCount(S2C::S2C_HP), 0u);
}

}  // namespace
}  // namespace corvane
