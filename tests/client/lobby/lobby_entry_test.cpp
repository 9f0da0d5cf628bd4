/*
 * Plays the server's replies to a freshly opened lobby and checks which screens come up, in what
 * order, and when input is freed. Entry holds the keys blocked until the attendance reply has been
 * dealt with: a reward opens the calendar, closing that leads to the notices, and closing those
 * ends the sequence. Tests about the lobby after entry therefore mostly begin with an empty
 * attendance list, which ends it at once. The settings in GameOption are static and shared by the
 * tests, so the fixture sets them anew.
 */
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/lobby/lobby_actor.h"
#include "client/lobby/lobby_fixture.h"
#include "client/lobby/panel_lobby.h"
#include "client/lobby/panel_notice.h"
#include "client/lobby/scene_lobby.h"
#include "client/shop/panel_attendance.h"
#include "client/ui/panel_wait.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"

namespace corvane {
namespace {

// The first lobby entry of a login, which waits for the day's attendance.
class LobbyEntry : public LobbyScene {
protected:
    // With automatic opening off and no real weekday stored, a notice that still opens can be put
    // down to the day having changed.
    LobbyEntry() {
        GameOption::NoticeAutoOpen = false;
        GameOption::WeekDay = WEEKDAY::ALWAYS;
    }

    static bool Blocked() { return KeyListener::Instance()->isPlaySequence; }
    // An object made from a template carries its template's name with "(Clone)" after it, so the
    // callers pass that form.
    static bool Shown(std::string_view name) { return static_cast<bool>(Object::FindNamed(std::string(name))); }

    // Found once the base constructor has loaded the scene and run its frames; before that there
    // would be no lobby to find.
    Ref<Scene_Lobby> lobby = Object::FindComponent<Scene_Lobby>();
};

TEST_F(LobbyEntry, TheDaysRewardThenTheNoticesThenTheLobbyIsFree) {
    ASSERT_TRUE(Blocked());
    Reply<W2C_ATTENDANCE_CHECK>(
        R"({"ErrorCode":0,"RewardList":[{"Type":0,"RewardYear":2026,"RewardMonth":12,"RewardDayCount":2}]})");
    Step(2);
    const Ref<Panel_Attendance> calendar = Object::FindComponent<Panel_Attendance>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->Current().RewardDayCount, 2);
    // Day two was just reached: its reward opens over the calendar.
    EXPECT_TRUE(Shown("Panel_AttendanceResult(Clone)"));
    EXPECT_FALSE(Shown("Panel_Notice(Clone)"));
    // Closing the calendar is what lets the sequence go on to the notices.
    calendar->OnBack();
    Step(3);
    // A new day opens the notices whatever the switch said, and switches it on again.
    const Ref<Panel_Notice> notices = Object::FindComponent<Panel_Notice>();
    ASSERT_TRUE(notices);
    EXPECT_TRUE(GameOption::NoticeAutoOpen);
    notices->OnBack();
    Step(3);
    EXPECT_FALSE(Blocked());
}

// The reply comes back before the menu has loaded.
class LobbyEntryBeforeTheMenu : public LobbyScene {
protected:
    // One frame instead of the usual two, so the scene stands but its menu is not there yet.
    LobbyEntryBeforeTheMenu() : LobbyScene(1) {}
};

TEST_F(LobbyEntryBeforeTheMenu, TheCalendarOpensOverTheMenuAndItsResourceBar) {
    // Guards the premise: with the menu already up, the test would say nothing about a calendar
    // that comes first.
    ASSERT_FALSE(Object::FindComponent<Panel_Lobby>());
    Reply<W2C_ATTENDANCE_CHECK>(
        R"({"ErrorCode":0,"RewardList":[{"Type":0,"RewardYear":2026,"RewardMonth":12,"RewardDayCount":1}]})");
    Step(4);
    const Ref<Panel_Attendance> calendar = Object::FindComponent<Panel_Attendance>();
    const Ref<Panel_Lobby> menu = Object::FindComponent<Panel_Lobby>();
    ASSERT_TRUE(calendar && menu);
    const int calendarDepth = calendar->GetObject()->Get<Panel>()->Depth();
    // Each active panel under the menu is compared, since one with a depth of its own could still
    // cover the calendar. An equal depth fails too.
    for (const Ref<Panel>& below : menu->GetObject()->GetAllInChildren<Panel>(Search::Active)) {
        EXPECT_LT(below->Depth(), calendarDepth) << below->GetObject()->Name();
    }
}

TEST_F(LobbyEntry, NothingToCollectAndNoNoticesToday) {
    // The stored day is today's, so no new day overrides the switch that the fixture turned off.
    GameOption::WeekDay = Common::GetDay();
    // A day count of 0 means that nothing was reached today, so the calendar stays closed although
    // the list has an entry.
    Reply<W2C_ATTENDANCE_CHECK>(
        R"({"ErrorCode":0,"RewardList":[{"Type":0,"RewardYear":2026,"RewardMonth":12,"RewardDayCount":0}]})");
    Step(2);
    EXPECT_FALSE(Shown("Panel_Attendance(Clone)"));
    EXPECT_FALSE(Shown("Panel_Notice(Clone)"));
    EXPECT_FALSE(Blocked());
}

TEST_F(LobbyEntry, AnEmptyListSkipsTheNoticesToo) {
    // Unlike the case above, the stored day is not today's here; the empty list alone keeps the
    // notices away.
    Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
    Step(2);
    EXPECT_FALSE(Shown("Panel_Notice(Clone)"));
    EXPECT_FALSE(Blocked());
}

TEST_F(LobbyEntry, AnExplorationTheServerStillRunsIsAskedAFewTimesThenLeftAlone) {
    // Due by the client's clock (the login's server time is 1000000), still running on the server.
    const std::string running =
        R"({"ErrorCode":0,"ExplorationList":[{"StageKeyString":"Ch01Stage02","Status":0,"EndTime":999000}]})";
    Reply<W2C_EXPLORATION_INGINFO>(running);
    Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
    Step();
    int asked = 0;
    for (int answer = 0; answer < 6; ++answer) {
        // The overlay stands while a question is out, so seeing it before an answer counts one
        // question.
        if (Panel_Wait::GetInstance()) ++asked;
        Reply<W2C_EXPLORATION_INGINFO>(running);
        // Long enough for the next question to be put, if one is still to come.
        RunFor(1.2f);
    }
    // Without a limit every answer would bring another question behind the wait overlay.
    EXPECT_GE(asked, 2);
    EXPECT_LE(asked, 3);
    EXPECT_FALSE(Panel_Wait::GetInstance());
    EXPECT_FALSE(Blocked());
}

TEST_F(LobbyEntry, QuickChangesLeaveOneCharacterAndOneMenu) {
    Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
    // Four changes arrive before a frame runs and one more a single frame later, so a change can
    // meet the work of the one before it. A leftover model or menu would show in the counts below.
    for (int i = 0; i < 2; ++i) {
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PresetUpdate{.isUpdate = true});
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::LobbyBgType{});
    }
    Step();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PresetUpdate{.isUpdate = true});
    RunFor(1);
    EXPECT_EQ(lobby->_modelObj->Children().size(), 1u);
    EXPECT_TRUE(lobby->Actor());
    EXPECT_EQ(Object::FindComponents<Panel_Lobby>().size(), 1u);
}

TEST_F(LobbyEntry, AFinishedRepairIsSaidInTheBalloon) {
    Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
    Step(2);
    // While the greeting plays, the notice would be refused and the balloon would prove nothing.
    RunOutTheGreeting();
    // PCID 1 is the account's master, the character who stands in this lobby.
    Reply<W2C_PCRESTORE_CHECKSUCCESS>(R"({"ErrorCode":0,"PCID":1})");
    Step();
    EXPECT_TRUE(lobby->Actor()->IsTalkActive());
}

TEST_F(LobbyEntry, ANamelessGuestIsCalledSoOnThePlate) {
    store->GetUserInfo()->NickName.clear();
    // The plate is rewritten by this message, and no frame runs before the check, so the handler
    // works within the broadcast.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ResourceRefresh{});
    EXPECT_EQ(Object::FindComponent<Panel_Lobby>()->_lblUserName->Text(), "Guest pilot");
}

}  // namespace
}  // namespace corvane
