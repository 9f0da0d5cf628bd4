/*
 * Feeds notices to the lobby's ticker as chat events and checks which text it shows, and when. The
 * fixture's helpers wrap a type and a text in a packet and trigger the event directly, with no
 * connection involved. Ordinary notices wait their turn, an instant one takes the ticker at once,
 * and a shutdown notice takes the place of the shutdown already on show.
 */
#include "client/lobby/lobby_fixture.h"
#include "client/lobby/panel_game_notice.h"
#include "client/net/model/chat_packets.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

class NoticeTicker : public LobbyScene {
protected:
    NoticeTicker() {
        Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
        ticker = Panel_GameNotice::GetInstance();
    }

    static void System(uint8_t type, std::string text) {
        EventManager::TriggerChatEvent(
            MakeShared<CH2C_SYSTEM_NOTICE>(CH2C_SYSTEM_NOTICE{.NoticeType = type, .NoticeMsg = std::move(text)}));
    }
    static void Instant(uint8_t type, std::string text) {
        EventManager::TriggerChatEvent(
            MakeShared<CH2C_INSTANT_NOTICE>(CH2C_INSTANT_NOTICE{.NoticeType = type, .NoticeMsg = std::move(text)}));
    }
    // Nothing on show reads as an empty string, so a failed check reports a text mismatch instead
    // of following a null notice.
    std::string Shown() const { return ticker->Current() ? ticker->Current()->NoticeMsg : std::string(); }

    static constexpr uint8_t kNormal = 0, kShutdown = 1;
    Ref<Panel_GameNotice> ticker;
};

TEST_F(NoticeTicker, NoticesScrollOneAfterAnotherAndAnInstantOneCutsIn) {
    ASSERT_TRUE(ticker);
    EXPECT_FALSE(ticker->_goWrapper->IsActiveSelf());
    System(kNormal, "Magpie says hello.");
    System(kNormal, "The harbour is lit.");
    Step(2);
    EXPECT_TRUE(ticker->_goWrapper->IsActiveSelf());
    EXPECT_EQ(Shown(), "Magpie says hello.");
    // Scrolling moves the text to the left, game speed aside.
    const float start = ticker->_lblNotice->GetObject()->LocalPosition().x;
    // Over one second the distance covered equals ScrollSpeed; the tolerance of 1.5 leaves room
    // for whole frames not adding up to exactly a second.
    RunFor(1);
    EXPECT_NEAR(ticker->_lblNotice->GetObject()->LocalPosition().x, start - ticker->ScrollSpeed, 1.5f);
    RunFor(8);
    Shot("notice_ticker");
    Instant(kNormal, "Maintenance in five minutes.");
    // There is no Step before this check: the cut happens inside the event call.
    EXPECT_EQ(Shown(), "Maintenance in five minutes.");
    // The cut notice is gone; the queued one comes next, once the instant one has passed.
    RunFor(120);
    EXPECT_EQ(Shown(), "The harbour is lit.");
}

TEST_F(NoticeTicker, ANewerShutdownReplacesTheOneScrollingAndANormalOneWaits) {
    System(kShutdown, "The relay closes at noon.");
    // The step puts the first shutdown notice on show, so the second meets one that is already
    // scrolling.
    Step();
    System(kShutdown, "The relay closes at one.");
    EXPECT_EQ(Shown(), "The relay closes at one.");
    System(kNormal, "Cocoa in the galley.");
    EXPECT_EQ(Shown(), "The relay closes at one.");
}

}  // namespace
}  // namespace corvane
