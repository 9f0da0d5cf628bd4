// The small panels of the login road: the percentage of the road, the terms that a new account accepts, the list of
// servers to choose from and its rows.
#pragma once

#include <string>

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Label;
class Table;
class Toggle;
class Button;
class Panel_Title;
struct ServerListResult;

// The road's percentage while the account's lists arrive.
class Panel_Login : public Panel_Base {
public:
    static void Describe(Binder<Panel_Login>& b);

    Ref<Label> _lblPersent;

    void Start() override;
    void SetPersent(const std::string& text);
};

// The terms: confirm opens only while both agreements are ticked, and confirms once.
class Panel_Terms : public Panel_Base {
public:
    static void Describe(Binder<Panel_Terms>& b);

    Ref<Toggle> _toggleLeft;
    Ref<Toggle> _toggleRight;
    Ref<Button> _btnTerms;
    Ref<Button> _btnLeft;
    Ref<Button> _btnRight;

    void SetCallback(Callback<> confirm) { callbackConfirm = std::move(confirm); }

    void Start() override;
    void OnChangeToggle();
    void OnBtnTerms();
    // Each terms text's button ticks its agreement.
    void OnBtnLeft();
    void OnBtnRight();

private:
    Callback<> callbackConfirm;
};

// One server of the list: its name and the button that chooses it.
class UIServerList : public Component {
public:
    static void Describe(Binder<UIServerList>& b);

    Ref<Label> _lblServerName;

    void SetServerData(const std::string& name, Callback<> select);
    void OnBtnServerSelect();

private:
    Callback<> _callBackServerselect;
};

// The servers to choose from, when the gate offers more than one. A row chosen while a login road runs is ignored.
class Panel_ServerList : public Panel_Base {
public:
    static constexpr std::string_view kTemplate = "Panel_ServerList";
    static constexpr std::string_view kRowTemplate = "UIServerList";
    static void Describe(Binder<Panel_ServerList>& b);

    Ref<Table> _tableServer;

    void SetServerList(Shared<ServerListResult> list, Ref<Panel_Title> title);

    void Start() override;
    void OnDestroy() override;

private:
    void HandlePakcetVersionCheck(W2C_CHECK_VERSION& reply);
    void OnServerChosen(size_t index);

    Shared<ServerListResult> _serverInfo;
    Ref<Panel_Title> _title;
};

}  // namespace corvane
