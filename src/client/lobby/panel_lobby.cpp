#include "client/lobby/panel_lobby.h"

#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/pending_screens.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Lobby);

namespace {

// The slot of each red dot and whether the account asks for it now, in the order that they are lit.
struct NoticeSlot {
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

}  // namespace

int NextLobbyBackground(int current, size_t owned) {
    const int next = current + 1;
    return next >= static_cast<int>(owned) ? 0 : next;
}

void Panel_Lobby::Describe(Binder<Panel_Lobby>& b) {
    b.FIELD(_goWrapper).FIELD(_goBtnSee).FIELD(_lblUserName).FIELD(_lblUserLevel).FIELD(_sprExp).FIELD(_goNotice);
    b.FIELD(_goLobbyBgChange);
    b.METHOD(OnBtnOpen).METHOD(OnBtnOpenPushed).METHOD(OnBtnScene).METHOD(OnBtnSee).METHOD(OnBtnLobbyBgChange);
}

void Panel_Lobby::Start() {
    Show(true, false, false);
    ShowAccount();
    RefreshReddot();
    _goLobbyBgChange->SetActive(Common::IsEnableLobbyBgChange(GameOption::MasterViewType));
    for (const CVEventSystem::eType type : {CVEventSystem::eType::ResourceRefresh, CVEventSystem::eType::NotiReddot,
                                            CVEventSystem::eType::LobbyBgChangeBtn}) {
        CVEventSystem::Handler::RegListner(this, type);
    }
}

void Panel_Lobby::OnDestroy() {
    Panel_Base::OnDestroy();
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_Lobby::OnEvent(CVEventSystem::Msg::Base& msg) {
    switch (msg.Type) {
        case CVEventSystem::eType::ResourceRefresh:
            return _lblUserName->SetPlainText(Common::Store().GetUserNickName());
        case CVEventSystem::eType::NotiReddot: return RefreshReddot();
        case CVEventSystem::eType::LobbyBgChangeBtn:
            return _goLobbyBgChange->SetActive(Common::IsEnableLobbyBgChange(GameOption::MasterViewType));
        default: return;
    }
}

void Panel_Lobby::ShowAccount() {
    const DataManager& store = Common::Store();
    // A nickname is the player's own text: never read as markup.
    _lblUserName->SetPlainText(store.GetUserNickName());
    _lblUserLevel->SetPlainText(std::to_string(store.GetUserLevel()));
    const Shared<Table_AccountExp> row = store.GetTableAccount(store.GetUserLevel());
    if (!row || !store.GetUserInfo()) return;
    // The last level needs nothing more: its bar is full.
    const float exp = row->NeedExp > 0
                          ? static_cast<float>(store.GetUserInfo()->AccountExp) / static_cast<float>(row->NeedExp)
                          : 1.0f;
    _sprExp->SetValue(exp, false);
}

void Panel_Lobby::RefreshReddot() {
    for (const Ref<Object>& marker : _goNotice) marker->SetActive(false);
    const DataManager& store = Common::Store();
    for (const NoticeSlot& notice : kNoticeSlotTable) {
        if (notice.slot < _goNotice.size() && notice.lit(store)) _goNotice[notice.slot]->SetActive(true);
    }
}

Ref<Object> Panel_Lobby::OpenScreen(const std::string& screen) {
    if (PendingScreens::IsPending(screen)) {
        NoFunc();
        return nullptr;
    }
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(screen);
    Require(prefab, "The menu names a screen that the interface lacks");
    const Ref<Object> opened = prefab->Instantiate(FirstUIRootObject());
    RaiseAboveScreens(opened);
    return opened;
}

void Panel_Lobby::OnBtnOpen(const std::string& screen) {
    OpenScreen(screen);
}

void Panel_Lobby::OnBtnOpenPushed(const std::string& screen) {
    if (const Ref<Object> opened = OpenScreen(screen)) KeyListener::Instance()->AddPopupObj(opened);
}

void Panel_Lobby::OnBtnScene(const std::string& scene) {
    if (PendingScreens::IsPending(scene)) return NoFunc();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = scene});
}

void Panel_Lobby::OnBtnSee() {
    _goWrapper->SetActive(!_goWrapper->IsActiveSelf());
}

void Panel_Lobby::OnBtnLobbyBgChange() {
    GameOption::LobbyBgType = NextLobbyBackground(GameOption::LobbyBgType, Common::Store().HaveBgList().size());
    GameOption::SaveSetting();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::LobbyBgType{});
}

}  // namespace corvane
