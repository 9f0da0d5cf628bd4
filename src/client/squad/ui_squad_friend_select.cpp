/*
 * Draws the friend cell of the sortie row and the rows of the support-squad chooser. A chooser row
 * is first given its squad or friend, its callback and its lock flag, and Start then picks one of
 * three looks from them. A friend's squad that was used recently also runs a countdown, and its
 * visible time label is what keeps the row from being chosen.
 */
#include "client/squad/ui_squad_friend_select.h"

#include "client/app/event_manager.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/squad/squad_views.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/character_rows.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/model/squad_records.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UISquadFriendSelect);
REGISTER_COMPONENT(UISupportSquad);

namespace {

constexpr int kLockedFriendSquad = 436;

}  // namespace

void UISquadFriendSelect::Start() {
    // The cell's content shows only once a friend has been chosen.
    _goWrapper->SetActive(_friendInfo != nullptr);
    FollowRepairs();
}

void UISquadFriendSelect::OnBtnLock() {
    Hooks().ShowMessageBox({.message = Localization::Get(kLockedFriendSquad), .type = MessageType::OK});
}

// A row of the support-squad chooser

void UISupportSquad::Describe(Binder<UISupportSquad>& b) {
    b.FIELD(_lblPower).FIELD(_lblSquadOrder).FIELD(_listTexIcon).FIELD(_listLblLevel).FIELD(_listRankIcon);
    b.FIELD(_goLblSelected).FIELD(_goSelect).FIELD(_lblUseTime);
    b.METHOD(OnBtnSelect);
}

// A row takes a choice as soon as it is made, before its first frame: only a friend's locked squad shows a time.
void UISupportSquad::OnCreate() {
    // Done here and not in Start, which would wipe a selection made before the first frame.
    // OnBtnSelect also reads the time label, so it must be hidden from the beginning.
    _goSelect->SetActive(false);
    _lblUseTime->GetObject()->SetActive(false);
}

void UISupportSquad::Start() {
    // The flag is read only here, so SetLock has to come before Start. A locked row draws no squad
    // at all.
    _goLblSelected->SetActive(_lock);
    // The grade frames are turned on one by one for an own squad's members; a friend's row leaves
    // them hidden.
    for (const Ref<Image>& frame : _listRankIcon) frame->GetObject()->SetActive(false);
    if (_lock) return;
    // An own squad goes before a friend when both are set.
    if (_squadInfo) return ShowOwnSquad();
    ShowFriendSquad();
}

// Only stores its arguments, as does the friend variant below; Start does the drawing, so a later
// call does not redraw the row.
void UISupportSquad::SetSupportSquadInfo(Shared<SquadInfo> squad, int32_t number, Callback<> callback) {
    _squadInfo = std::move(squad);
    _squadIndex = number;
    callbackSelect = std::move(callback);
}

void UISupportSquad::SetSupprotSquadInfoFriend(Shared<FriendInfo> friendInfo, int32_t number, Callback<> callback) {
    _friendInfo = std::move(friendInfo);
    _squadIndex = number;
    callbackSelect = std::move(callback);
}

void UISupportSquad::ShowOwnSquad() {
    const DataManager& store = Common::Store();
    size_t entry = 0;
    for (const Shared<SquadSlotInfo>& cell : _squadInfo->SquadSlotList) {
        // Empty cells and unknown members take no entry: ids 5, 0, 8 fill entries 0 and 1. Members
        // beyond the number of icons are dropped.
        if (cell->PCId == 0 || entry >= _listTexIcon.size()) continue;
        const Shared<ClientPcInfo> pc = store.GetMyPCClient(cell->PCId);
        if (!pc) continue;
        if (pc->CurrentSkin()) SetInvenIcon(*_listTexIcon[entry], pc->CurrentSkin()->PCInvenIconID);
        // The level and grade lists must be at least as long as the icon list, since at() throws
        // past the end.
        _listLblLevel.at(entry)->SetText("Lv." + std::to_string(pc->Level));
        SetGradeTag(*_listRankIcon.at(entry), pc->Grade);
        _listRankIcon[entry]->GetObject()->SetActive(true);
        ++entry;
    }
    _lblSquadOrder->SetText(std::to_string(_squadIndex) + "." + Localization::Get(360));
    _lblPower->SetText(Localization::Get(101) + std::to_string(Common::GetSquadPower(*_squadInfo)));
    _lblUseTime->GetObject()->SetActive(false);
}

void UISupportSquad::ShowFriendSquad() {
    _lblUseTime->GetObject()->SetActive(false);
    if (!_friendInfo) return;
    const DataManager& store = Common::Store();
    size_t entry = 0;
    for (const Shared<PCSimpleInfo>& member : _friendInfo->SquadInPCList) {
        if (member->PCId == 0 || entry >= _listTexIcon.size()) continue;
        // A member without a table row keeps the entry's present icon but still takes the entry
        // and shows its level.
        if (const Shared<Table_PC> row = store.GetTablePC(member->Index))
            SetInvenIcon(*_listTexIcon[entry], row->PCInvenIconID);
        _listLblLevel.at(entry)->SetText("Lv." + std::to_string(member->Level));
        ++entry;
    }
    _lblSquadOrder->SetPlainText("Lv." + std::to_string(_friendInfo->AccountLevel) + "\n" + _friendInfo->NickName);
    _lblPower->SetText(Localization::Get(101) + " " + std::to_string(_friendInfo->BattlePower));
    // The countdown starts only for a squad that is locked now; otherwise the label stays hidden
    // and the row can be chosen at once.
    if (IsFriendSquadLocked(_friendInfo->LastUseTime, store.GetDBTimestamp())) {
        _lblUseTime->GetObject()->SetActive(true);
        StartRoutine(CoUseTime());
    }
}

Routine UISupportSquad::CoUseTime() {
    while (_friendInfo) {
        const uint64_t now = Common::Store().GetDBTimestamp();
        // The times are unsigned, so a last use that is not before the store's clock would wrap
        // around in the subtraction. Such a row shows zero time and looks again a second later.
        if (_friendInfo->LastUseTime < now) {
            const uint64_t elapsed = now - _friendInfo->LastUseTime;
            // With a lock of L seconds, a squad used 10 seconds ago shows L - 10. At exactly L the
            // label is hidden, which also frees the row for OnBtnSelect.
            if (elapsed >= kFriendSquadLockSeconds) {
                _lblUseTime->GetObject()->SetActive(false);
                co_return;
            }
            _lblUseTime->SetText(
                Localization::Format(406, Common::ConvertSecToTimeString(kFriendSquadLockSeconds - elapsed)));
        } else {
            _lblUseTime->SetText(Localization::Format(406, Common::ConvertSecToTimeString(int64_t{0})));
        }
        co_await Seconds(1);
    }
}

void UISupportSquad::OnBtnSelect() {
    // The label's own active flag serves as the use lock. The _lock flag plays no part here.
    if (callbackSelect && !_lblUseTime->GetObject()->IsActiveSelf()) callbackSelect();
}

void UISupportSquad::SetSupportSelect(bool select) {
    _goSelect->SetActive(select);
}

}  // namespace corvane
