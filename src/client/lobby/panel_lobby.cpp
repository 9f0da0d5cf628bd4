/*
 * Runs the lobby's main menu: account line, portrait, red dots, timed purchases and the buttons
 * that lead to other screens and scenes. Start draws the first state, registers for server replies
 * and for interface events, and sends the friend requests; after that OnEvent and the packet
 * handlers redraw single parts. What is shown is mostly read from the shared store at the time of
 * drawing, so the store must be up to date before a redraw is asked for. Buttons open a template
 * through OpenScreen, ask for a scene change, or send a request whose reply finishes the work.
 */
#include "client/lobby/panel_lobby.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/app/service_managers.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/lobby_store.h"
#include "client/lobby/panel_profile.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/panel_attendance.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/panel_workbench.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Lobby);

namespace {

constexpr int kGuestName = 2001;
constexpr uint8_t kFriendPage = 50;
constexpr std::string_view kWorkbenchScene = "Scene_WorkBench";
constexpr std::string_view kGameModeMenu = "Panel_GameModeMenu";

// The slot of each red dot and whether the account asks for it now, in the order that they are lit.
struct NoticeSlot {
    // Index into _goNotice, so the order of the markers in the layout matters and that of the
    // table's rows does not.
    size_t slot;
    bool (*lit)(const DataManager&);
};

const NoticeSlot kNoticeSlotTable[] = {
    {4, [](const DataManager& s) { return s.IsAlramWorld(); }},
    {3, [](const DataManager& s) { return s.IsAlramSquad(&Common::IsRedDotSquad); }},
    {2, [](const DataManager& s) { return s.IsAlramWorkShot(); }},
    {0, [](const DataManager& s) { return s.IsAlramBase(); }},
    {9, [](const DataManager& s) { return s.IsAlramFriend(); }},
    {5, [](const DataManager& s) { return s.IsAlramMail(); }},
    {6, [](const DataManager& s) { return s.IsAlramQuest(); }},
    {8, [](const DataManager& s) { return s.IsAlramShop(); }},
    {12, [](const DataManager& s) { return s.IsAlramCollectionBook(); }},
    {10, [](const DataManager& s) { return s.IsAlramRecovery(); }},
};
// The friend marker's slot again, for the reply that lights it alone; it must agree with the row
// of IsAlramFriend in the table.
constexpr size_t kFriendSlot = 9;

}  // namespace

// With three owned, 0, 1, 2 lead to 1, 2, 0. With none or one owned the answer is 0, and an index
// left over from a longer list also returns to 0.
int NextLobbyBackground(int current, size_t owned) {
    const int next = current + 1;
    return next >= static_cast<int>(owned) ? 0 : next;
}

std::string PilotName(const DataManager& store) {
    const std::string& name = store.GetUserNickName();
    return name.empty() ? Localization::Get(kGuestName) : name;
}

void Panel_Lobby::Describe(Binder<Panel_Lobby>& b) {
    b.FIELD(_goWrapper).FIELD(_goBtnSee).FIELD(_lblUserName).FIELD(_lblUserLevel).FIELD(_sprExp).FIELD(_goNotice);
    b.FIELD(_texProfile).FIELD(_goEventDungeon).FIELD(_goDurationSystem).FIELD(_lblDurationTime);
    b.FIELD(_toggleModelPartsView).FIELD(_goLobbyBgChange).FIELD(_goLobbySkinBgMsg).FIELD(_goAccountBind);
    b.METHOD(OnBtnOpen)
        .METHOD(OnBtnOpenPushed)
        .METHOD(OnBtnScene)
        .METHOD(OnBtnWorkShop)
        .METHOD(OnBtnWorld)
        .METHOD(OnBtnRanking)
        .METHOD(OnBtnRecovery)
        .METHOD(OnBtnMy);
    b.METHOD(OnBtnFriend).METHOD(OnBtnExShop).METHOD(OnBtnAttendanceList).METHOD(OnBtnSee).METHOD(OnBtnLobbyBgChange);
    b.METHOD(OnBtnModelPartsView).METHOD(OnBtnAccountBind).METHOD(NoFunc);
    b.METHOD(OnBtnDirectLinkPc).METHOD(OnBtnDirectLinkEquip).METHOD(OnBtnDirectLinkMat);
}

void Panel_Lobby::Start() {
    _panel = GetObject()->Get<Panel>();
    // Transparent from the start, so that the menu does not flash up before the first Update
    // begins the fade.
    _panel->Alpha = 0;
    // The lobby's menu is the scene's floor: a popup that the player comes back to (the daily training and its sortie
    // after a battle) opens with the scene, before the menu, and stays above it.
    const int floor = _panel->Depth();
    Show(true, false, false);
    // The shift undoes what Show added: a panel that stood at 10 and now stands at 50 is moved by
    // 10 - 50 = -40, with everything under it.
    Panel::RaiseDepths(GetObject(), floor - _panel->Depth());
    ShowAccount();
    for (const Ref<Object>& marker : _goNotice) marker->SetActive(false);
    _panel_Resources = AddResources(true);
    ShowMasterPortrait();
    // The handlers are registered before the requests below go out, so that no reply can arrive
    // unheard.
    EventManager::StartListening(this, &Panel_Lobby::PacketHandlerSetMasterPc);
    EventManager::StartListening(this, &Panel_Lobby::PacketHandlerFriendList);
    EventManager::StartListening(this, &Panel_Lobby::PacketHandlerAttendanceList);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_FRIEND_LIST(store.AccessToken, store.WID, uint8_t{0}, store.GetLastFriendWID(), kFriendPage);
    C2WPacket::Send_C2W_FRIEND_RECVLIST(store.AccessToken, store.WID, uint8_t{0}, store.GetLastRecvFriendWID(),
                                        kFriendPage);
    RefreshReddot();
    _goEventDungeon->SetActive(false);
    _goLobbySkinBgMsg->SetActive(false);
    using CVEventSystem::eType;
    // OnEvent has a case for each type in this list. A new event needs an entry in both places,
    // since one that is not registered here does not arrive and one without a case is dropped.
    for (const eType type : {eType::ResourceRefresh, eType::NotiReddot, eType::DutaionUiUpdate,
                             eType::LobbyModelPartsToggle, eType::LobbyModelSkinBgMsg, eType::LobbyBgChangeBtn}) {
        CVEventSystem::Handler::RegListner(this, type);
    }
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    if (tutorial->IsTutorial()) GameManager::Instance()->DestoryAniAction();
    tutorial->CheckStartTutorial({TUTORIAL_GUIDE_TYPE::LOBBY_MISSION, TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_MAKE,
                                  TUTORIAL_GUIDE_TYPE::LOBBY_RESEARCH, TUTORIAL_GUIDE_TYPE::LOBBY_WORLD});
    RefreshDuration();
    ShowToolIcons();
}

void Panel_Lobby::ShowToolIcons() {
    _goLobbyBgChange->SetActive(Common::IsEnableLobbyBgChange(GameOption::MasterViewType));
    // Where no account service can sign anyone in, linking the guest could only fail; a Google pilot keeps the
    // button, which signs out.
    _goAccountBind->SetActive(GPGManager::IsOffered() || LobbyStore().mAuthType == AUTH_TYPE::GOOGLE);
    // Comes after the button is switched, so that the row is laid out with the button as it now
    // stands.
    if (const Ref<Grid> row = _goAccountBind->Parent()->Get<Grid>()) row->Reposition();
}

// The menu, its resource bar with it, fades in over its first second; a popup that opens over it first (the day's
// calendar and notices) ends the fade, so that the menu stands whole as soon as the popup leaves it.
void Panel_Lobby::Update() {
    // Once the fade is complete the panel's alpha is left alone, so other code may set it from
    // then on.
    if (_fadeIn >= kFadeInSeconds) return;
    const bool covered = KeyListener::Instance() && KeyListener::Instance()->HasOpenPopup();
    // The cap turns a long first frame into a full menu rather than an alpha above 1.
    _fadeIn = covered ? kFadeInSeconds : std::min(kFadeInSeconds, _fadeIn + Time::Delta());
    _panel->Alpha = _fadeIn / kFadeInSeconds;
}

void Panel_Lobby::OnDestroy() {
    Panel_Base::OnDestroy();
    // Start registered this object with two separate dispatchers, and each must let go of it; a
    // message sent later would otherwise reach a destroyed panel.
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
}

void Panel_Lobby::OnEvent(CVEventSystem::Msg::Base& msg) {
    using CVEventSystem::eType;
    switch (msg.Type) {
        case eType::ResourceRefresh: return _lblUserName->SetPlainText(PilotName(Common::Store()));
        case eType::NotiReddot: return RefreshReddot();
        case eType::DutaionUiUpdate: return RefreshDuration();
        case eType::LobbyModelPartsToggle: {
            // The cast rests on the message's Type alone, so a sender must pair this type with
            // this struct.
            const auto* parts = static_cast<CVEventSystem::Msg::LobbyModelPartsToggle*>(&msg);
            _toggleModelPartsView->GetObject()->SetActive(parts->isToggleActive);
            // The state is taken over when the toggle is shown; a message that hides it leaves the
            // old state standing.
            if (parts->isToggleActive) _toggleModelPartsView->Set(parts->isToggleState, false);
            return;
        }
        case eType::LobbyModelSkinBgMsg: {
            // Switching off first gives a note that is still up a fresh activation, instead of
            // leaving it as it was.
            _goLobbySkinBgMsg->SetActive(false);
            const auto* note = static_cast<CVEventSystem::Msg::LobbyModelSkinBgMsg*>(&msg);
            if (note->isActive) _goLobbySkinBgMsg->SetActive(true);
            return;
        }
        case eType::LobbyBgChangeBtn: return ShowToolIcons();
        default: return;
    }
}

void Panel_Lobby::ShowAccount() {
    const DataManager& store = Common::Store();
    // A nickname is the player's own text: never read as markup.
    _lblUserName->SetPlainText(PilotName(store));
    _lblUserLevel->SetPlainText(std::to_string(store.GetUserLevel()));
    const Shared<Table_AccountExp> row = store.GetTableAccount(store.GetUserLevel());
    // Without a row for the level, or before the user info has come, the bar keeps its present
    // value; name and level are already drawn.
    if (!row || !store.GetUserInfo()) return;
    // The last level needs nothing more: its bar is full.
    const float exp = row->NeedExp > 0
                          ? static_cast<float>(store.GetUserInfo()->AccountExp) / static_cast<float>(row->NeedExp)
                          : 1.0f;
    // Both numbers were made floats before the division: 150 of 600 gives 0.25, where whole
    // numbers would give 0.
    _sprExp->SetValue(exp, false);
}

void Panel_Lobby::ShowMasterPortrait() {
    const Shared<ClientPcInfo> master = Common::Store().GetMater();
    // With no master character or no skin on it the picture stays as it is.
    if (!master || !master->CurrentSkin()) return;
    Common::ShowSprite(*_texProfile, master->CurrentSkin()->PCInvenIconID);
}

void Panel_Lobby::RefreshReddot() {
    // Everything goes dark first, because the loop below only lights: a marker whose reason has
    // gone would otherwise stay on.
    for (const Ref<Object>& marker : _goNotice) marker->SetActive(false);
    const DataManager& store = Common::Store();
    for (const NoticeSlot& notice : kNoticeSlotTable) {
        // A layout with fewer markers than the table expects skips the missing slots.
        if (notice.slot < _goNotice.size() && notice.lit(store)) _goNotice[notice.slot]->SetActive(true);
    }
}

void Panel_Lobby::RefreshDuration() {
    for (const Ref<Object>& display : _goDurationSystem) display->SetActive(false);
    const DataManager& store = Common::Store();
    const Records<ShopBuyInfo> bought = store.GetShopBuyInfoType(SHOP_ITEM_TYPE::DURATION);
    const auto now = static_cast<int64_t>(store.GetDBTimestamp());
    // Purchase, display and time label share one index, and the shortest of the three lists sets
    // the end. An expired purchase leaves its place dark, and later ones do not move up.
    for (size_t i = 0; i < bought.size() && i < _goDurationSystem.size() && i < _lblDurationTime.size(); ++i) {
        const int64_t end = bought[i]->EndTime;
        // A purchase that ends at this very second counts as over, so the time shown is at least
        // 1: an end of 1000 at time 940 leaves 60.
        if (end <= now) continue;
        _goDurationSystem[i]->SetActive(true);
        _lblDurationTime[i]->SetPlainText(Common::ConvertSecToTimeStringLast(end - now));
        const Shared<Table_Shop> shop = store.GetTableShop(bought[i]->ShopKeyString);
        const Shared<Table_ShopDesc> desc = shop ? store.GetTableShopDesc(shop->ShopDescKeyString) : nullptr;
        // If the shop row or its description is missing, the display still shows its time, but
        // without a tooltip.
        if (desc) Common::AddTooltip(*_goDurationSystem[i], desc);
    }
}

Ref<Object> Panel_Lobby::OpenScreen(const std::string& screen) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(screen);
    // The name comes from the button that was pressed, so a wrong name in the layout stops here
    // with a clear message rather than at the Instantiate below.
    Require(prefab, "The menu names a screen that the interface lacks");
    const Ref<Object> opened = prefab->Instantiate(FirstUIRootObject());
    // A screen of the interface's own kind rises when it shows; any other is lifted here, once.
    if (!opened->Get<Panel_Base>()) RaiseAboveScreens(opened);
    return opened;
}

void Panel_Lobby::OnBtnOpen(const std::string& screen) {
    OpenScreen(screen);
}

// Unlike OnBtnOpen, this also enters the screen with the KeyListener as a popup, which Update's
// check for an open popup relies on.
void Panel_Lobby::OnBtnOpenPushed(const std::string& screen) {
    if (const Ref<Object> opened = OpenScreen(screen)) KeyListener::Instance()->AddPopupObj(opened);
}

void Panel_Lobby::OnBtnScene(const std::string& scene) {
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = scene});
}

void Panel_Lobby::OnBtnWorkShop() {
    // The tutorial step is closed before the scene change is asked for, while the lobby still
    // stands.
    TutorialManager::Instance()->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_MAKE);
    OnBtnScene(std::string(kWorkbenchScene));
}

void Panel_Lobby::OnBtnWorld() {
    OnBtnOpen(std::string(kGameModeMenu));
    TutorialManager::Instance()->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_WORLD);
}

// Wrecks are sent to the bays from the squad screen, where the squads stand.
void Panel_Lobby::OnBtnRecovery() {
    // The workbench's scene opens on the tab its controller finds stored: the repair bays.
    GameManager::Instance()->WorkbechOpentype = static_cast<int32_t>(Panel_Workbench::TABTYPE::TAB_UNITRECOVERY);
    OnBtnScene(std::string(kWorkbenchScene));
}

// Hides the see button together with the menu, so that it cannot bring the menu back behind an
// open screen. OnBtnSee leaves that button alone for the opposite reason: it is the way back.
void Panel_Lobby::ShowMenu(bool shown) {
    _goWrapper->SetActive(shown);
    _goBtnSee->SetActive(shown);
    if (_panel_Resources) _panel_Resources->SetActive(shown);
}

void Panel_Lobby::OnBtnMy() {
    const Ref<Object> opened = OpenScreen(std::string(Panel_Profile::kTemplate));
    if (!opened) return;
    KeyListener::Instance()->AddPopupObj(opened);
    // The menu is hidden only after the profile has opened; had it failed to open, nothing would
    // call ShowMenu(true) again.
    ShowMenu(false);
    opened->Get<Panel_Profile>()->SetOnback(Unowned([self = Ref<Panel_Lobby>(this)] {
        // The callback runs later, when the profile is left, so it checks that the lobby panel is
        // still there before using it.
        if (self) self->ShowMenu(true);
    }));
}

void Panel_Lobby::OnBtnFriend() {
    OnBtnOpenPushed("Panel_Friend");
}

void Panel_Lobby::OnBtnExShop() {
    OnBtnOpen("Panel_ExShop");
}

void Panel_Lobby::OnBtnAttendanceList() {
    // Stays up until PacketHandlerAttendanceList takes it down.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_ATTENDANCE_LIST(Common::Store().AccessToken, Common::Store().WID, int32_t{0});
}

void Panel_Lobby::PacketHandlerAttendanceList(W2C_ATTENDANCE_LIST& reply) {
    // Taken down before the error check, so that a refused request does not leave the player
    // behind the wait message.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // The calendar asks for its other tabs itself; those replies open no second one.
    if (!GameManager::Instance()->PanelName.empty()) return;
    const Ref<Object> opened = OpenScreen("Panel_Attendance");
    if (opened) opened->Get<Panel_Attendance>()->SetAttendace(*reply.result);
}

void Panel_Lobby::PacketHandlerSetMasterPc(W2C_SET_MASTER_PC& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // The portrait is read from the store and not from the reply, so the store must hold the new
    // master by the time this handler runs.
    ShowMasterPortrait();
}

void Panel_Lobby::PacketHandlerFriendList(W2C_FRIEND_LIST& reply) {
    if (reply.result->ErrorCode != 0) return;
    // Lights this one marker and never clears it; going dark is left to RefreshReddot.
    if (Common::Store().IsAlramFriend() && kFriendSlot < _goNotice.size()) _goNotice[kFriendSlot]->SetActive(true);
}

void Panel_Lobby::OnBtnSee() {
    // The wrapper's own state is the toggle's memory, so the button stays right after ShowMenu has
    // changed it. The resource bar follows the wrapper.
    const bool shown = !_goWrapper->IsActiveSelf();
    _goWrapper->SetActive(shown);
    if (_panel_Resources) _panel_Resources->SetActive(shown);
}

void Panel_Lobby::OnBtnLobbyBgChange() {
    GameOption::LobbyBgType = NextLobbyBackground(GameOption::LobbyBgType, Common::Store().HaveBgList().size());
    // The new index is set and saved before the broadcast: the message is sent without it, so a
    // listener has to find it in GameOption.
    GameOption::SaveSetting();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::LobbyBgType{});
}

void Panel_Lobby::OnBtnModelPartsView() {
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::LobbyModelPartsView{.isPartsView = _toggleModelPartsView->IsOn()});
}

void Panel_Lobby::OnBtnAccountBind() {
    DataManager& store = LobbyStore();
    const Ref<SceneBase> scene = SceneBase::Instance();
    switch (store.mAuthType) {
        case AUTH_TYPE::DEVICE:
            // Nothing stored changes until the server has linked the account: a sign-in that fails or is cancelled
            // leaves the guest as it was.
            scene->ShowWaitMessage(true);
            // The answer may come much later, so the callback captures nothing and fetches scene
            // and store afresh. It takes the wait message down on failure; on success the message
            // stays while the link request is under way.
            GPGManager::Instance()->AccountGoogleBind([](bool signedIn) {
                if (!signedIn) {
                    SceneBase::Instance()->ShowWaitMessage(false);
                    return;
                }
                const DataManager& account = Common::Store();
                C2WPacket::Send_C2W_ACCOUNT_LINK(account.AccessToken, account.WID, GPGManager::GetUserId(),
                                                 GPGManager::Instance()->GetServerAuthCode(), uint8_t{1});
            });
            return;
        case AUTH_TYPE::GOOGLE:
            // Signing out: the title starts again with nothing kept.
            store.InitAccount();
            GameOption::WaitingFast = true;
            if (Hooks().DropAccountState) Hooks().DropAccountState();
            SceneBase::SceneChange("Scene_Title");
            return;
        default:
            // Only a guest or a Google account reaches the lobby; any other kind has nothing to link.
            return;
    }
}

}  // namespace corvane
