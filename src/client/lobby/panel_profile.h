// The pilot's card: name, level, id, master character, profile text, the support squad that friends borrow, and the
// collection, achievement and medal counts. In the player's own card the text, the master, the lobby's view and the
// support squad can be changed, and a name tag buys a new name; a friend's card only shows.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class DropDown;
class Grid;
class Image;
class Label;
class ProgressBar;
class Table;
class TextInput;
class UISupportSquad;
struct FriendInfo;
struct UserInfo;

class Panel_Profile : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Profile>& b);
    static constexpr std::string_view kTemplate = "Panel_Profile";
    // The longest profile text the card sends, in UTF-16 units.
    static constexpr size_t kLongestText = 30;

    Ref<TextInput> _inputIntroduction;
    Refs<Object> _goSupprotEmpty;
    Refs<Object> _goSupportHave;
    Refs<Label> _lblSupportLv;
    Refs<Image> _texSupportPc;
    Refs<Image> _sprSupportRankIcon;
    Ref<Label> _lblChrGetCount;
    Ref<Label> _lblMissionGet;
    Ref<Label> _lblAccountExp;
    Ref<ProgressBar> _sprAccountExp;
    Ref<Label> _lblUID;
    Ref<Label> _lblName;
    Ref<Label> _lblLevel;
    Ref<Object> _goChangeMaster;
    Ref<Object> _goMy;
    Ref<Image> _texMasterIcon;
    Ref<Object> _goProfileTextSend;
    Ref<Object> _goNickNameChange;
    Ref<Label> _lblNickTicketCount;
    Ref<Object> _goTicketBuy;
    Ref<Label> _lblNeedTicket;
    Ref<DropDown> _popUpMaster;
    Ref<Object> _goMasterViewTypeMsg;
    Ref<Label> _lblMasterViewTypeMsg;
    Ref<Object> _sprMedal;
    Ref<Label> _lblMedalCount;
    Ref<Object> _goExpLine;
    // The support-squad chooser: a row per squad, the one friends borrow now chosen as it opens.
    Ref<Object> _supprotSquad;
    Ref<Table> _table;

    // Set by the opener before the card starts: a friend's card, and what runs when the card closes.
    Shared<corvane::FriendInfo> FriendInfo;
    void SetOnback(Callback<> back) { callbackOnBack = std::move(back); }

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;

    void OnInputSelect();
    void OnBtnProfileConfirm();
    void OnBtnChange();
    void OnBtnPopUpList();
    void OnBtnSetting();
    void OnBtnSettingBack();
    void OnBtnOK();
    void OnBtnNickNameChange();
    void OnBtnTicketBuy();
    void OnBtnTicketConfirm();

    void Refresh();
    const std::vector<Ref<UISupportSquad>>& SupportSquadRows() const { return _listSupportSquad; }
    const Ref<UISupportSquad>& SelectedSupportSquad() const { return _selectSupport; }

private:
    bool IsFriend() const { return FriendInfo != nullptr; }
    void SetSupportSquad();
    void SetCollectInfo();
    void SetCharExpInfo();
    void SetNickNameInfo();
    void SetMedalInfo();
    void SetMasterViewType(bool isNotify);
    void BuildSupportSquadList();
    void SelectSupportSquad(const Ref<UISupportSquad>& row);
    void HandlePacketSetProFileText(W2C_SET_PROFILE_TEXT& reply);
    void PacketHandlerSetMasterPc(W2C_SET_MASTER_PC& reply);
    void PacketHandleSetMasterSquad(W2C_SET_MASTER_SQUAD& reply);

    Shared<UserInfo> _userInfo;
    Ref<UISupportSquad> _selectSupport;
    std::vector<Ref<UISupportSquad>> _listSupportSquad;
    Callback<> callbackOnBack;
    bool _isViewTypeShow = false;
};

// The note that explains a master view.
int MasterViewTypeText(int viewType);

}  // namespace corvane
