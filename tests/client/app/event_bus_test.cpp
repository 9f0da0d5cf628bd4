/*
 * Pins down how the event bus walks its listener lists, above all when a listener changes the list
 * while it is being called. Recorders write their names to a shared list as they hear a message
 * and may run one step that adds or removes listeners. Broadcast walks by position from the front
 * and BroadcastLast from the back, so the orders expected here follow from how a change shifts the
 * positions. The remaining tests cover answers through the message, destroyed components and the
 * numbers of the event types.
 */
#include "client/app/event_bus.h"

#include <gmock/gmock.h>

#include "client/app/event_messages.h"
#include "engine_test.h"

namespace corvane::CVEventSystem {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> heard;

// Hears one type and runs a step of the test while it does.
class Recorder : public Listener {
public:
    explicit Recorder(std::string name) : name(std::move(name)) {}
    // The bus keeps plain pointers in static lists, so a recorder has to leave before its memory
    // goes.
    ~Recorder() override { Handler::RemoveListner(this); }

    void OnEvent(Msg::Base& msg) override {
        heard.push_back(name);
        if (whileHearing) {
            // Emptied before it runs, so the step happens once even when the walk calls the same
            // recorder again.
            auto step = std::exchange(whileHearing, nullptr);
            step(msg);
        }
    }

    std::string name;
    std::function<void(Msg::Base&)> whileHearing;
};

class Bus : public EngineTest {
protected:
    static constexpr eType kType = eType::ResourceRefresh;

    // The list outlives each test, so names from the one before are dropped here.
    Bus() { heard.clear(); }

    static void Send() { Handler::Broadcast(Msg::ResourceRefresh{}); }
    static void SendLast() { Handler::BroadcastLast(Msg::ResourceRefresh{}); }

    Recorder a{"A"}, b{"B"}, c{"C"}, d{"D"};

    void RegisterABC() {
        for (Recorder* recorder : {&a, &b, &c}) Handler::RegListner(recorder, kType);
    }
};

// Registering again neither adds A a second time nor moves B to the front; only D, which is new,
// goes there.
TEST_F(Bus, DeliversInOrderAndRegistersOnce) {
    RegisterABC();
    Handler::RegListner(&a, kType);
    Handler::FirstRegListner(&b, kType);
    Handler::FirstRegListner(&d, kType);
    Send();
    EXPECT_THAT(heard, ElementsAre("D", "A", "B", "C"));
    heard.clear();
    SendLast();
    EXPECT_THAT(heard, ElementsAre("C", "B", "A", "D"));
}

TEST_F(Bus, RemovingFromEveryTypeLeavesEmptyListsThatDeliverNothing) {
    Handler::RegListner(&a, kType);
    Handler::RegListner(&a, eType::BattleFree);
    Handler::RemoveListner(&a);
    Send();
    Handler::Broadcast(Msg::BattleFree{});
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(Handler::ListenerCount(eType::BattleFree), 0u);
}

TEST_F(Bus, BroadcastCallsListenersAddedDuringIt) {
    RegisterABC();
    // D lands at position 3 while the walk is at 0, and the walk reads the list's length as it
    // goes.
    a.whileHearing = [this](Msg::Base&) { Handler::RegListner(&d, kType); };
    Send();
    EXPECT_THAT(heard, ElementsAre("A", "B", "C", "D"));
}

TEST_F(Bus, BroadcastLastSkipsListenersAddedDuringIt) {
    RegisterABC();
    // The walk starts at position 2 and counts down, so D at position 3 is behind it.
    c.whileHearing = [this](Msg::Base&) { Handler::RegListner(&d, kType); };
    SendLast();
    EXPECT_THAT(heard, ElementsAre("C", "B", "A"));
}

TEST_F(Bus, BroadcastSkipsTheListenerAfterOneThatLeaves) {
    RegisterABC();
    // A leaves position 0 and B moves into it; the walk goes on to position 1, which now holds C.
    a.whileHearing = [this](Msg::Base&) { Handler::RemoveListner(&a); };
    Send();
    EXPECT_THAT(heard, ElementsAre("A", "C"));
}

TEST_F(Bus, BroadcastCallsTheCurrentListenerAgainWhenOneIsAddedInFront) {
    RegisterABC();
    // B is heard at position 1; with D in front it stands at 2, where the walk goes next.
    b.whileHearing = [this](Msg::Base&) { Handler::FirstRegListner(&d, kType); };
    Send();
    EXPECT_THAT(heard, ElementsAre("A", "B", "B", "C"));
}

TEST_F(Bus, BroadcastLastWalksOnWhenTheCurrentListenerLeaves) {
    RegisterABC();
    c.whileHearing = [this](Msg::Base&) { Handler::RemoveListner(&c); };
    SendLast();
    EXPECT_THAT(heard, ElementsAre("C", "B", "A"));
}

TEST_F(Bus, BroadcastLastHearsTheCurrentListenerTwiceWhenOneAheadLeaves) {
    RegisterABC();
    // C is heard at position 2. Without B it stands at 1, the next position, and is heard again
    // before A.
    c.whileHearing = [this](Msg::Base&) { Handler::RemoveListner(&b); };
    SendLast();
    EXPECT_THAT(heard, ElementsAre("C", "C", "A"));
}

TEST_F(Bus, BroadcastLastGoesOnFromTheNewEndWhenSeveralLeave) {
    RegisterABC();
    Handler::RegListner(&d, kType);
    // D, heard first, removes the three others: the walk, at position 2 of a list of one, goes on at D.
    d.whileHearing = [this](Msg::Base&) {
        for (Recorder* recorder : {&a, &b, &c}) Handler::RemoveListner(recorder);
    };
    SendLast();
    EXPECT_THAT(heard, ElementsAre("D", "D"));
}

TEST_F(Bus, AListenerAnswersTheSenderThroughTheMessage) {
    Handler::RegListner(&a, eType::ProjectileMissCheck);
    a.whileHearing = [](Msg::Base& msg) { static_cast<Msg::ProjectileMissCheck&>(msg).miss = true; };
    Msg::ProjectileMissCheck question;
    Handler::Broadcast(question);
    EXPECT_TRUE(question.miss);
}

// Has no destructor that unregisters it, unlike Recorder, so its entry stays in the bus after the
// object is gone.
class ListeningComponent : public Component, public Listener {
public:
    void OnEvent(Msg::Base&) override { heard.push_back("component"); }
};

TEST_F(Bus, PassesOverADestroyedComponentThatDidNotLeave) {
    const Ref<ListeningComponent> listener = Object::Create("listener")->Add<ListeningComponent>();
    Handler::RegListner(listener.Get(), kType);
    listener->GetObject()->Destroy();
    // Destroy takes effect during the step, so the message must be sent after it.
    Step();
    Send();
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Bus, MessagesCarryTheirOwnType) {
    EXPECT_EQ(Msg::SceneChange{}.Type, eType::SceneChange);
    // The numbers are fixed: an enumerator inserted ahead that shifted these would fail here.
    EXPECT_EQ(static_cast<int>(eType::SceneChange), 53);
    EXPECT_EQ(static_cast<int>(eType::ShowMessageBox), 91);
    EXPECT_EQ(static_cast<int>(Msg::LobbyActorShow{}.Type), 139);
    const Msg::SceneChange change{.sceneName = "Scene_World", .isHistory = true};
    EXPECT_EQ(change.sceneName, "Scene_World");
}

TEST_F(Bus, AProjectileHitStartsWithEveryPresentTargetHit) {
    EXPECT_THAT(Msg::ProjectileHited({}, {}, {}).DicMisss, IsEmpty());
}

}  // namespace
}  // namespace corvane::CVEventSystem
