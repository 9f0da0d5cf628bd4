// The lobby's entry chain: the day's attendance and notices at the first entry after login, then finished
// explorations, finished repairs, and the quest and research refreshes. Each step hands over to the next.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/actor_parts_view.h"
#include "client/lobby/lobby_actor.h"
#include "client/lobby/lobby_store.h"
#include "client/lobby/panel_notice.h"
#include "client/lobby/scene_lobby.h"

#include "client/app/tutorial_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/panel_attendance.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/panel_base.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// A due exploration that the server still reports as running is asked after this many times at most, this far apart.
constexpr int kExplorationChecks = 3;
constexpr float kExplorationCheckPause = 1.0f;
constexpr int kRepairDoneText = 253;
constexpr int kNoLongerSearchableText = 1037;

template <class Panel>
Ref<Panel> OpenPanel(std::string_view name) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(name);
    Require(prefab, "the lobby opens a screen that the interface lacks");
    return prefab->Instantiate(FirstUIRootObject())->template Get<Panel>();
}

}  // namespace

// No wait message is raised here, and the callers go on without waiting for either reply.
void Scene_Lobby::SendQuestAndResearch() {
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_QUEST_UPDATE(store.AccessToken, store.WID);
    C2WPacket::Send_C2W_RESEARCH_UPDATE(store.AccessToken, store.WID);
}

// Just after the tutorial the entry is a first one again, with the quest and research refresh that the tutorial held.
void Scene_Lobby::SendEntryRequests() {
    TutorialManager& tutorial = *TutorialManager::Instance();
    // Start sets GameLogin only after this call, so the first entry after login still reads false
    // and goes on to the attendance check, while a later return to the lobby goes straight to the
    // explorations.
    if (GameManager::Instance()->GameLogin && !tutorial.JustCompleteted) {
        SendQuestAndResearch();
        SendExplorationReward();
        return;
    }
    if (tutorial.JustCompleteted) {
        SendQuestAndResearch();
        // Cleared once used, so that the next entry counts as an ordinary return.
        tutorial.JustCompleteted = false;
    }
    callbackJoin = Bind([this] { PlayConnectVoice(); });
    ReadyConnectVoice();
    // The greeting is prepared even during the tutorial, but the chain stops here; the
    // LobbyActorShow event sends the attendance check later.
    if (IsTutorialRunning()) return;
    ShowWaitMessage(true);
    C2WPacket::Send_C2W_ATTENDANCE_CHECK(Common::Store().AccessToken, Common::Store().WID);
}

void Scene_Lobby::PacketHandlerAttendanceCheck(W2C_ATTENDANCE_CHECK& reply) {
    ShowWaitMessage(false);
    const AttendanceResult& result = *reply.result;
    // An error or an empty list does not break the chain: it skips both calendars and notices and
    // goes on with the explorations.
    if (result.ErrorCode != 0 || result.RewardList.empty()) return SendExplorationReward();
    Records<AttendanceInfo> calendars = result.RewardList;
    // Calendars of the same Type keep the order of the reply: types 2, 1, 2 are shown as 1, 2, 2,
    // with the two 2s in their first order.
    std::ranges::stable_sort(calendars, {}, [](const Shared<AttendanceInfo>& calendar) { return calendar->Type; });
    StartRoutine(CoAttendance(std::move(calendars)));
}

// The list is taken by value because the routine is still waiting after the reply handler, and its
// local list, have gone.
Routine Scene_Lobby::CoAttendance(Records<AttendanceInfo> calendars) {
    // The menu may arrive a frame or an intro after the reply: the calendars and notices open over it, never under.
    const Until menuOpened([this] { return MenuOpened(); });
    co_await menuOpened;
    for (const Shared<AttendanceInfo>& calendar : calendars) {
        if (calendar->RewardDayCount == 0) continue;
        // The flag outlives this routine, so a calendar that closes after the lobby has gone writes nowhere harmful.
        const Shared<bool> closed = MakeShared<bool>(false);
        const Ref<Panel_Attendance> panel = OpenPanel<Panel_Attendance>(kAttendanceTemplate);
        panel->SetFirstAttendace(*calendar);
        panel->SetOnback(Unowned([closed] { *closed = true; }));
        // Each calendar has a flag of its own, so the next one opens only after this one has
        // closed.
        const Until backed([closed] { return *closed; });
        co_await backed;
    }
    OpenNoticesOrGoOn();
}

bool Scene_Lobby::MenuOpened() const {
    if (!_goPanelLobby) return false;
    // With no active screen found the test is true, so a loaded menu without any counts as opened.
    return std::ranges::all_of(_goPanelLobby->GetAllInChildren<Panel_Base>(Search::Active),
                               [](const Ref<Panel_Base>& screen) { return screen->HasStarted(); });
}

void Scene_Lobby::OpenNoticesOrGoOn() {
    const WEEKDAY today = Common::GetDay();
    // Notices are skipped only when auto-open is off and the stored day is today. Switched off on
    // Monday, they stay away until Tuesday, when the lines below switch auto-open on again.
    if (!GameOption::NoticeAutoOpen && GameOption::WeekDay == today) return SendExplorationReward();
    GameOption::NoticeAutoOpen = true;
    if (GameOption::WeekDay != today) {
        GameOption::WeekDay = today;
        GameOption::SaveSetting();
    }
    OpenPanel<Panel_Notice>(kNoticeTemplate)->SetOnback(Bind([this] { SendExplorationReward(); }));
}

void Scene_Lobby::SendExplorationReward() {
    // Start raised this flag for the entry sequence; it drops here even when no exploration is
    // waiting.
    KeyListener::Instance()->isPlaySequence = false;
    DataManager& store = LobbyStore();
    const Records<ExplorationInfo> finished = store.GetExplorationFinish();
    if (!finished.empty()) {
        ShowWaitMessage(true);
        // Only the first finished exploration is asked for; the handling of its reply leads to the
        // next one.
        C2WPacket::Send_C2W_EXPLORATION_REWARD(store.AccessToken, store.WID, finished.front()->StageKeyString);
        return;
    }
    // Counts 0, 1 and 2 each let one enquiry out; at 3 the method returns without raising the wait
    // message.
    if (store.GetExplorationFinishClientCheck().empty() || _explorationChecks >= kExplorationChecks) return;
    ++_explorationChecks;
    ShowWaitMessage(true);
    C2WPacket::Send_C2W_EXPLORATION_INGINFO(store.AccessToken, store.WID);
}

void Scene_Lobby::HandlePakcetExplorationIngInfo(W2C_EXPLORATION_INGINFO& reply) {
    ShowWaitMessage(false);
    // An error ends the enquiries; otherwise SendExplorationReward looks at the finished list
    // afresh, and either collects a reward or asks again.
    if (reply.result->ErrorCode != 0) return;
    // The server's clock may be a little behind the client's: a short pause before asking again.
    CallAfter("ExplorationCheck", kExplorationCheckPause, [this] { SendExplorationReward(); });
}

void Scene_Lobby::HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply) {
    ShowWaitMessage(false);
    if (reply.result->ErrorCode != 0) return;
    SendQuestAndResearch();
    // The callback holds this shared result, which keeps it alive until the player chooses on the
    // result screen.
    const Shared<ExplorationRewardResult> result = reply.result;
    if (ShowExplorationResult) {
        ShowExplorationResult(*result, Bind([this, result] { ContinueExploration(*result); }),
                              Bind([this] { OnSendExplorationReward(); }));
    } else {
        // Without a result screen the next reward is requested at once, as if the player had
        // chosen to stop.
        OnSendExplorationReward();
    }
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ResourceRefresh{});
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::BattleRepeatAutoOff{});
}

void Scene_Lobby::ContinueExploration(const ExplorationRewardResult& result) {
    DataManager& store = LobbyStore();
    const Shared<Table_MapStage> stage = store.GetTableChapterStage(result.StageKeyString);
    if (stage && stage->Search_Enable == 1) {
        ShowWaitMessage(true);
        // The mask keeps the low byte of the squad index, so 2 stays 2 and 258 would also be sent
        // as 2.
        C2WPacket::Send_C2W_EXPLORATION_ENTER(store.AccessToken, store.WID, result.StageKeyString,
                                              static_cast<uint8_t>(result.SquadIndex & 0xff));
        // The next reward is requested without waiting for the reply to the new exploration.
        OnSendExplorationReward();
        return;
    }
    // Here the remaining rewards wait until the player has closed the message.
    ShowMessage(Localization::Get(kNoLongerSearchableText), "", MessageType::OK,
                Bind([this] { OnSendExplorationReward(); }), nullptr, true);
}

// Collects what is left after the first reward. Unlike SendExplorationReward it raises no wait
// message and does not enquire about explorations still running, so an empty list ends the chain.
void Scene_Lobby::OnSendExplorationReward() {
    DataManager& store = LobbyStore();
    const Records<ExplorationInfo> finished = store.GetExplorationFinish();
    if (finished.empty()) return;
    C2WPacket::Send_C2W_EXPLORATION_REWARD(store.AccessToken, store.WID, finished.front()->StageKeyString);
}

// The wait message from ContinueExploration is lowered whatever the reply says, so a refused
// exploration does not leave it up.
void Scene_Lobby::HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER&) {
    ShowWaitMessage(false);
}

// CoLobbyUI starts this once the menu is up and the stored popups are back, so it runs beside the
// attendance and exploration steps, not after them.
Routine Scene_Lobby::CoLobbyFinishCheck() {
    co_await NextFrame();
    DataManager& store = LobbyStore();
    for (const Shared<PCRestoreSlotInfo>& slot : store.GetRecoveryFinish()) {
        const Shared<ClientPcInfo> pc = store.GetMyPCClient(slot->PCID);
        ShowWaitMessage(true);
        // One request goes out per finished repair slot; a character the store does not find is
        // sent with a MaxHP of 0.
        C2WPacket::Send_C2W_PCRESTORE_CHECKSUCCESS(store.AccessToken, store.WID, slot->PCID, slot->SlotNo,
                                                   pc ? pc->MaxHP : 0);
    }
    // Runs once the requests are sent, without waiting for their replies.
    SetModelParts();
}

void Scene_Lobby::HandlePakcetUnitRestoreCheckSuccess(W2C_PCRESTORE_CHECKSUCCESS& reply) {
    ShowWaitMessage(false);
    if (reply.result->ErrorCode != 0) return;
    const Shared<ClientPcInfo> pc = Common::Store().GetMyPCClient(reply.result->PCID);
    // The news needs both the repaired character, for the name, and a model on show to speak it;
    // lacking either, it is dropped.
    if (!pc || !_lobbyActor) return;
    // The shown character speaks for the repaired one, who may be someone else, so the name stands
    // on a line above the news.
    _lobbyActor->OnBtnFullBodyTouch(Common::GetPCName(*pc) + "\n" + Localization::Get(kRepairDoneText));
}

}  // namespace corvane
