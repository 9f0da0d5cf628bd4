/*
 * Fills and reacts to the small title panels, with Panel_Title driving the login itself. The
 * server list is handed over first, then Start builds one row per server, and a row's button calls
 * back with its index. That choice is written to the store before Panel_Title is asked to connect,
 * and the wait overlay stays until the version reply arrives through EventManager. The terms panel
 * instead derives its confirm button from two toggles and hands the result to a callback.
 */
#include "client/title/title_panels.h"

#include "client/app/event_manager.h"
#include "client/datastore/data_manager.h"
#include "client/resources/prefab_loader.h"
#include "client/title/panel_title.h"
#include "client/title/title_services.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Login);
REGISTER_COMPONENT(Panel_Terms);
REGISTER_COMPONENT(UIServerList);
REGISTER_COMPONENT(Panel_ServerList);

void Panel_Login::Describe(Binder<Panel_Login>& b) {
    b.FIELD(_lblPersent);
}

void Panel_Login::Start() {
    Show(true, false, false);
    _lblPersent->SetText("0%");
}

void Panel_Login::SetPersent(const std::string& text) {
    // Writes only a changed text, so repeated calls with the same percentage leave the label
    // alone.
    if (_lblPersent->Text() != text) _lblPersent->SetText(text);
}

void Panel_Terms::Describe(Binder<Panel_Terms>& b) {
    b.FIELD(_toggleLeft).FIELD(_toggleRight).FIELD(_btnTerms).FIELD(_btnLeft).FIELD(_btnRight);
    b.METHOD(OnChangeToggle).METHOD(OnBtnTerms).METHOD(OnBtnLeft).METHOD(OnBtnRight);
}

void Panel_Terms::Start() {
    Show(true, false, true);
    _btnTerms->SetInteractable(false);
    _btnLeft->SetInteractable(true);
    _btnRight->SetInteractable(true);
}

void Panel_Terms::OnChangeToggle() {
    // Computed afresh from both toggles, so unticking either one closes confirm again.
    _btnTerms->SetInteractable(_toggleLeft->IsOn() && _toggleRight->IsOn());
}

void Panel_Terms::OnBtnTerms() {
    if (!_btnTerms->IsInteractable()) return;
    // Moved to a local before the call, so the callable outlives this panel if confirming destroys
    // it, and a callback set during the call is not wiped afterwards.
    const Callback<> confirm = std::move(callbackConfirm);
    callbackConfirm = nullptr;
    confirm();
}

void Panel_Terms::OnBtnLeft() {
    _toggleLeft->Set(true);
}

void Panel_Terms::OnBtnRight() {
    _toggleRight->Set(true);
}

void UIServerList::Describe(Binder<UIServerList>& b) {
    b.FIELD(_lblServerName).METHOD(OnBtnServerSelect);
}

void UIServerList::SetServerData(const std::string& name, Callback<> select) {
    _lblServerName->SetPlainText(name);
    _callBackServerselect = std::move(select);
}

void UIServerList::OnBtnServerSelect() {
    _callBackServerselect();
}

void Panel_ServerList::Describe(Binder<Panel_ServerList>& b) {
    b.FIELD(_tableServer);
}

// Must run before Start, which reads the list once; a list set later gets no rows.
void Panel_ServerList::SetServerList(Shared<ServerListResult> list, Ref<Panel_Title> title) {
    _serverInfo = std::move(list);
    _title = std::move(title);
}

void Panel_ServerList::Start() {
    Show(true, false, true);
    if (_serverInfo) {
        for (size_t i = 0; i < _serverInfo->Result.size(); ++i) {
            const Ref<Object> row = PrefabLoader::Instantiate(kRowTemplate, _tableServer->GetObject());
            // A row that fails to load is skipped without shifting the others: the row for i = 2
            // still selects Result[2].
            if (!row) continue;
            row->Get<UIServerList>()->SetServerData(_serverInfo->Result[i]->ServerName,
                                                    Bind([this, i] { OnServerChosen(i); }));
        }
    }
    EventManager::StartListening(this, &Panel_ServerList::HandlePakcetVersionCheck);
    _tableServer->Reposition();
}

void Panel_ServerList::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_ServerList::OnServerChosen(size_t index) {
    // Checked before the store is touched, so a late press cannot replace the server of a login
    // already running.
    if (!_title || _title->IsLoginRunning()) return;
    const Shared<ServerInfo> server = _serverInfo->Result.at(index);
    TitleServices::Store().SelectServerInfo = server;
    ShowWaitMessage(true, false);
    _title->OnBtnServerSelect(server->LoginServerIP, server->LoginServerPort);
}

void Panel_ServerList::HandlePakcetVersionCheck(W2C_CHECK_VERSION&) {
    ShowWaitMessage(false, false);
}

}  // namespace corvane
