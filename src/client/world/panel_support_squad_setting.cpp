/*
 * Requests the friend list from the server, turns the reply into selectable rows and passes one
 * friend to a callback. SetFriend stores that callback, Start sends the request, and
 * PacketHandleFriendList builds the rows when the reply arrives. Each row reports its tap to
 * OnRowSelect, which keeps the choice in _selectSupport until OnBtnOK delivers it. One callback
 * serves for one delivery.
 */
#include "client/world/panel_support_squad_setting.h"

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/character_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_SupportSquadSetting);

namespace {

constexpr uint8_t kFriendPage = 50;
constexpr std::string_view kRowTemplate = "UISquadSelectSlot";

// A key without a character row gives an empty icon name, so callers need no null check.
std::string IconOfCharacter(std::string_view key) {
    const Shared<Table_PC> row = WorldUi::Store().GetTablePC(key);
    return row ? row->PCInvenIconID : std::string();
}

}  // namespace

void Panel_SupportSquadSetting::Describe(Binder<Panel_SupportSquadSetting>& b) {
    // A template may lack the two optional widgets, which is why _goSelectHint is tested before
    // each use.
    b.OPTIONAL(_scrollview)
        .OPTIONAL(_goSelectHint)
        .FIELD(_table)
        .FIELD(_golblNoFriend)
        .FIELD(_goSelect)
        .FIELD(_lblSelectName);
    b.FIELD(_lblBattlePower).FIELD(_goSlot).FIELD(_texSlotIcon).FIELD(_sprMasterPC).FIELD(_lblFriendName);
    b.METHOD(OnBtnOK);
}

// A second call replaces the first callback. Without one, OnBtnOK does nothing once a row is
// chosen.
void Panel_SupportSquadSetting::SetFriend(Callback<void(Shared<FriendInfo>)> callback) {
    _friedSquad = true;
    callbackSelect = std::move(callback);
}

void Panel_SupportSquadSetting::Start() {
    _friedSquad = true;
    Show(true, false, true);
    _goSelect->SetActive(false);
    if (_goSelectHint) _goSelectHint->SetActive(false);
    KeyListener::Instance()->AddPopupObj(GetObject());
    _golblNoFriend->SetActive(false);
    // PacketHandleFriendList takes this wait message down again, for a failed reply too.
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_FRIEND_LIST(WorldUi::Token(), WorldUi::Wid(), uint8_t{1}, uint64_t{0}, kFriendPage);
    EventManager::StartListening(this, &Panel_SupportSquadSetting::PacketHandleFriendList);
    for (const Ref<Object>& slot : _goSlot) slot->SetActive(false);
}

void Panel_SupportSquadSetting::OnDestroy() {
    Panel_Base::OnDestroy();
    // A reply may arrive after the panel is gone, so the handler must be removed here.
    EventManager::StopListening(this);
}

void Panel_SupportSquadSetting::PacketHandleFriendList(W2C_FRIEND_LIST& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    _listFriend = WorldUi::Store().GetFriendList();
    // The notice is shown first and taken back by the first friend in the list, even one without a
    // squad. A single friend with an empty squad therefore gives no row, no notice and no hint.
    _golblNoFriend->SetActive(true);
    bool anyRow = false;
    for (const Shared<FriendInfo>& friendInfo : _listFriend) {
        _golblNoFriend->SetActive(false);
        if (friendInfo->SquadInPCList.empty()) continue;
        const Ref<Object> made = WorldUi::Open(kRowTemplate, _table->GetObject());
        if (!made) continue;
        const Ref<UISquadSelectSlot> row = made->Get<UISquadSelectSlot>();
        row->SetSquadInfoFriend(friendInfo);
        row->CallBackSelect([this, row] { return OnRowSelect(row); });
        anyRow = true;
    }
    _table->Reposition();
    if (_goSelectHint) _goSelectHint->SetActive(anyRow && !_selectSupport);
}

bool Panel_SupportSquadSetting::OnRowSelect(const Ref<UISquadSelectSlot>& row) {
    const Shared<FriendInfo>& chosen = row->GetFriendInfo();
    if (!chosen) return false;
    // A refused squad returns before anything changes, so the earlier choice and its details stay
    // in place.
    if (Common::IsCheckSquadDoubleMember(*chosen)) {
        ShowMessage(Localization::Get(102), MessageType::OK);
        return false;
    }
    // The old mark goes off before the new one goes on, so tapping the chosen row again leaves it
    // marked.
    if (_selectSupport) _selectSupport->GoSelect()->SetActive(false);
    _selectSupport = row;
    row->GoSelect()->SetActive(true);
    _goSelect->SetActive(true);
    if (_goSelectHint) _goSelectHint->SetActive(false);
    WorldUi::SetSprite(_sprMasterPC, IconOfCharacter(chosen->MasterPCKeyString));
    _lblFriendName->SetPlainText(chosen->NickName);
    // Slots are hidden first, or a smaller squad would leave members of the previous friend on
    // show.
    for (const Ref<Object>& slot : _goSlot) slot->SetActive(false);
    // Members and slots are paired by position up to the shorter list: five members and four slots
    // show four. A member with PCId 0 leaves its slot hidden, and later members do not move up.
    for (size_t k = 0; k < chosen->SquadInPCList.size() && k < _goSlot.size(); ++k) {
        const Shared<PCSimpleInfo>& member = chosen->SquadInPCList[k];
        if (member->PCId == 0) continue;
        _goSlot[k]->SetActive(true);
        if (k < _texSlotIcon.size()) WorldUi::SetSprite(_texSlotIcon[k], IconOfCharacter(member->Index));
    }
    _lblBattlePower->SetText(std::to_string(chosen->BattlePower));
    _lblSelectName->SetPlainText(chosen->NickName);
    return true;
}

void Panel_SupportSquadSetting::OnBtnOK() {
    // With no row chosen, OK simply goes back and the callback is not called.
    if (!_selectSupport) return OnBack();
    if (!_friedSquad || !callbackSelect) return;
    // The callback is moved out and cleared before it runs, so a second press finds none and
    // returns instead of delivering twice.
    const Callback<void(Shared<FriendInfo>)> chosen = std::move(callbackSelect);
    callbackSelect = nullptr;
    chosen(_selectSupport->GetFriendInfo());
}

}  // namespace corvane
