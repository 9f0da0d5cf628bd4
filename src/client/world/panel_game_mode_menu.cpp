/*
 * Leads the player from one menu into each game mode, and locks or marks the modes that cannot be
 * entered yet. Start registers for server replies and resource messages, then reads the store once
 * to set the event, daily training and endless war buttons. Story and endless war load the world
 * scene directly, while daily training and an endless war not yet asked about first send a request
 * and go on in the reply's handler. The event screen takes the menu's place and brings it back
 * when left. OnDestroy ends the registrations that Start made.
 */
#include "client/world/panel_game_mode_menu.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/lab/panel_research_lab.h"
#include "client/rules/common.h"
#include "client/squad/squad_tutorial.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/quest_rows.h"
#include "client/ui/extend_button.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/stage_records.h"
#include "client/webapi/replies.h"
#include "client/world/panel_daily_training.h"
#include "client/world/panel_event_dungeon.h"
#include "client/world/world_ui.h"
#include "platform/base/clock.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_GameModeMenu);

namespace {

constexpr std::string_view kWorldScene = "Scene_World";

DateTime UtcNow() {
    return Clock::Current().UtcNow();
}

// Gives no value when the text does not read as a date, and the callers then treat the period as
// closed or leave the date out.
std::optional<DateTime> ParseDay(const std::string& text) {
    return DateTime::Parse(text);
}

void SetMode(GAME_MODE mode) {
    GameManager::Instance()->GameMode = static_cast<int32_t>(mode);
}

}  // namespace

void Panel_GameModeMenu::Describe(Binder<Panel_GameModeMenu>& b) {
    b.FIELD(_goNotice).FIELD(_lblDayCount).FIELD(_goLblNotEvent).FIELD(_btnEventDungeon).FIELD(_btnStory);
    b.FIELD(_btnDaily).FIELD(_btnEW).FIELD(_goDailyLock).FIELD(_goEventEff);
    b.METHOD(OnBtnMainStroyMode).METHOD(OnBtnDayMode).METHOD(OnBtnExtroversionMode).METHOD(OnBtnEventMode);
    b.METHOD(OnBtnDailyLock).METHOD(OnBtnEndlessWar);
}

void Panel_GameModeMenu::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    ShowTickets();
    // Both handlers continue a button's work: the buttons only send the request, and the mode
    // opens when the reply arrives here.
    EventManager::StartListening(this, &Panel_GameModeMenu::HandlePakcetServerTime);
    EventManager::StartListening(this, &Panel_GameModeMenu::HandlerPakcetEternityStageClearInfo);
    C2WPacket::Send_C2W_CURRENCY_INFO(WorldUi::Token(), WorldUi::Wid());
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
    const DataManager& store = WorldUi::Store();
    // The list is read once and handed to the event screen later, so an event that begins while
    // the menu is open does not show until the menu is made again.
    _listEventChapter = store.GetTableEventChapterApplyEvent();
    if (!_listEventChapter.empty()) {
        _goLblNotEvent->SetActive(false);
    } else {
        _btnEventDungeon->SetEnabled(false);
        _goEventEff->SetActive(false);
    }
    // Daily training counts as unlocked once the store holds a research record for DAILY_STAGE.
    // The button and the lock are set from the same flag, so exactly one of them is active.
    const bool daily = store.GetResourceSearchInfo(RESEARCH_RESULT::DAILY_STAGE) != nullptr;
    _btnDaily->SetEnabled(daily);
    _goDailyLock->SetActive(!daily);
    // This only changes the look; EnterWorldEW checks the period again before letting the player
    // in.
    if (!IsEWStageOpen()) _btnEW->SetGray(true);
    RefreshNotice();
    SquadTutorial::Start(TUTORIAL_GUIDE_TYPE::LOBBY_WORLD);
}

void Panel_GameModeMenu::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_GameModeMenu::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::ResourceRefresh) ShowTickets();
}

void Panel_GameModeMenu::ShowTickets() {
    _lblDayCount->SetText(Localization::Format("754", Common::ConvertCommaNumber(WorldUi::Store().TrainingTicket)));
}

void Panel_GameModeMenu::RefreshNotice() {
    // All dots go dark first, so a notice that has ended since the last call loses its dot.
    for (const Ref<Object>& dot : _goNotice) dot->SetActive(false);
    const DataManager& store = WorldUi::Store();
    // The enum value is the dot's index in _goNotice: daily training is 0, the side stories 1,
    // events 2. Reordering NOTICETYPE or the template's list would move the dots to other modes.
    const std::pair<NOTICETYPE, REDDOT> notices[] = {{NOTICETYPE::NOTICETYPE_DALIY, REDDOT::WORLD_AI_SIMULATOR},
                                                     {NOTICETYPE::NOTICETYPE_SUBSTORY, REDDOT::WORLD_1},
                                                     {NOTICETYPE::NOTICETYPE_EVENT, REDDOT::WORLD_2}};
    for (const auto& [slot, flag] : notices) {
        const auto place = static_cast<size_t>(slot);
        if (place < _goNotice.size() && store.IsAlram(flag)) _goNotice[place]->SetActive(true);
    }
}

// The device's clock decides, read as UTC like the table's dates.
bool Panel_GameModeMenu::IsEWStageOpen() {
    const DateTime now = UtcNow();
    const Shared<Table_EWRewardDay> period = WorldUi::Store().GetTableEWRewardDayCurrent(now);
    // No current period, or an end date that does not read, counts as closed. The end is
    // exclusive: at that very moment the war is already over.
    if (!period) return false;
    const std::optional<DateTime> end = ParseDay(period->EW_EndDay);
    return end && *end > now;
}

void Panel_GameModeMenu::OnBtnMainStroyMode() {
    SquadTutorial::End(TUTORIAL_GUIDE_TYPE::LOBBY_WORLD);
    GameManager& game = *GameManager::Instance();
    // EnterWorldEW goes through the same four steps in the same order, so a change here probably
    // belongs there too; only the mode differs.
    game.MapInit();
    ShowScene(std::string(kWorldScene));
    game.RemoveAllOpenUI();
    SetMode(GAME_MODE::STORY);
}

void Panel_GameModeMenu::OnBtnDayMode() {
    // The wait message stays until HandlePakcetServerTime takes it down. The mode is set at once,
    // without waiting for the reply.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_SERVER_TIME(WorldUi::Token(), WorldUi::Wid());
    SetMode(GAME_MODE::DAILY);
}

void Panel_GameModeMenu::HandlePakcetServerTime(W2C_SERVER_TIME&) {
    ShowWaitMessage(false, false);
    const Ref<Panel_DailyTraining> daily = WorldUi::OpenScreen<Panel_DailyTraining>();
    // Leaving daily training clears the chosen daily stage. The callback captures nothing from the
    // menu, so it does not depend on the menu still existing.
    if (daily) daily->SetOnback(Unowned([] { GameManager::Instance()->MapDailyStage = nullptr; }));
}

void Panel_GameModeMenu::OnBtnExtroversionMode() {
    WorldUi::OpenPushed("Panel_EachStory");
}

void Panel_GameModeMenu::OnBtnEventMode() {
    if (_listEventChapter.empty()) return;
    // The menu is hidden before the event screen opens, and shown again straight away if that
    // screen cannot be opened; otherwise the player would face an empty scene.
    GetObject()->SetActive(false);
    const Ref<Panel_EventDungeon> events = WorldUi::OpenScreen<Panel_EventDungeon>();
    if (!events) return GetObject()->SetActive(true);
    events->SetEventDungeon(_listEventChapter);
    const Ref<Object> menu = GetObject();
    // The callback holds the menu's object instead of this panel, and tests it when it runs, since
    // the menu may be gone by then.
    events->SetCallbackBack(Unowned([menu] {
        if (menu) menu->SetActive(true);
    }));
}

void Panel_GameModeMenu::OnBtnDailyLock() {
    const Shared<Table_Research> research = WorldUi::Store().GetTableResearch(RESEARCH_RESULT::DAILY_STAGE);
    ShowMessageBox(Localization::Format("753", research ? research->Research_Name : std::string()), "",
                   Localization::Get(512), MessageType::YESNO, Unowned([] {
                       if (const Ref<Panel_ResearchLab> lab = WorldUi::OpenScreen<Panel_ResearchLab>()) {
                           lab->SetResearchDefault(RESEARCH_RESULT::DAILY_STAGE);
                       }
                   }),
                   nullptr);
}

void Panel_GameModeMenu::OnBtnEndlessWar() {
    // A clear info already in the store is used without asking again; EnterWorldEW still checks it
    // against the clock.
    if (WorldUi::Store().EternityStageClearInfoResult()) return EnterWorldEW();
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_ETERNITY_STAGE_CLEAR_INFO(WorldUi::Token(), WorldUi::Wid());
}

void Panel_GameModeMenu::HandlerPakcetEternityStageClearInfo(W2C_ETERNITY_STAGE_CLEAR_INFO& reply) {
    ShowWaitMessage(false, false);
    // On an error only the wait message goes, and the player stays in the menu.
    if (reply.result->ErrorCode == 0) EnterWorldEW();
}

void Panel_GameModeMenu::EnterWorldEW() {
    const DataManager& store = WorldUi::Store();
    const Shared<EternityStageClearInfoResult>& info = store.EternityStageClearInfoResult();
    if (!info) return;
    if (info->IsClose == 0) {
        const Shared<Table_EWRewardDay> period = store.GetTableEWRewardDay(info->EternityStageDivisionKey);
        const std::optional<DateTime> end = period ? ParseDay(period->EW_EndDay) : std::nullopt;
        if (end && *end > UtcNow()) {
            GameManager& game = *GameManager::Instance();
            game.MapInit();
            ShowScene(std::string(kWorldScene));
            game.RemoveAllOpenUI();
            SetMode(GAME_MODE::ENDLESSWAR);
            return;
        }
    }
    // Reached when the season is marked closed, its reward row is missing, its end date does not
    // read, or the end has passed.
    ShowMessage(GetNextStartEWMsg(), MessageType::OK);
}

std::string Panel_GameModeMenu::GetNextStartEWMsg() {
    std::string text = Localization::Get(1175) + "\n\n";
    const Shared<Table_EWRewardDay> next = WorldUi::Store().GetTableEWRewardDayNext(UtcNow());
    const std::optional<DateTime> start = next ? ParseDay(next->EW_StartDay) : std::nullopt;
    // Without a next period, or with a start date that does not read, the message keeps its first
    // text alone.
    if (start) text += Localization::Format("1176", Format("{0:yyyy-MM-dd}", *start));
    return text;
}

}  // namespace corvane
