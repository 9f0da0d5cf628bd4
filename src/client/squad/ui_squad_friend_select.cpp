#include "client/squad/ui_squad_friend_select.h"

#include "client/app/event_manager.h"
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

void UISquadFriendSelect::Describe(Binder<UISquadFriendSelect>& b) {
    b.FIELD(_texPCIcon).FIELD(_lblSelectSquadNumber).FIELD(_lblAttack).FIELD(_lblSquadNumber).FIELD(_goEmpty);
    b.FIELD(_goSelect).FIELD(_goLock).FIELD(_goExplo).FIELD(_goNeedRecovery).FIELD(_goRecoveryIng).FIELD(_goWrapper);
    b.METHOD(OnSelectPC).METHOD(OnRemoveSelectPC).METHOD(OnBtnLock);
}

void UISquadFriendSelect::OnCreate() {
    _goExplo->SetActive(false);
    _goNeedRecovery->SetActive(false);
    _goRecoveryIng->SetActive(false);
}

void UISquadFriendSelect::Start() {
    _goWrapper->SetActive(_friendInfo != nullptr);
    EventManager::StartListening(this, &UISquadFriendSelect::HandlePakcetUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &UISquadFriendSelect::HandlePakcetUnitRestoreUseItem);
}

void UISquadFriendSelect::OnDestroy() {
    _calbackSelect = nullptr;
    EventManager::StopListening(this);
}

void UISquadFriendSelect::SetFriendSquadInfo(Shared<FriendInfo> friendInfo) {
    _friendInfo = std::move(friendInfo);
    if (!_friendInfo) {
        _goSelect->SetActive(false);
        _goWrapper->SetActive(false);
        _texPCIcon->GetObject()->SetActive(false);
        _goEmpty->SetActive(true);
        return;
    }
    _texPCIcon->GetObject()->SetActive(true);
    _goEmpty->SetActive(false);
    _goWrapper->SetActive(true);
    _lblSquadNumber->SetText(std::to_string(_friendInfo->SquadIndex));
    if (const Shared<Table_PC> master = Common::Store().GetTablePC(_friendInfo->MasterPCKeyString)) {
        WorldUi::SetSprite(_texPCIcon, master->PCInvenIconID);
    }
    _lblAttack->SetText(std::to_string(_friendInfo->BattlePower));
    _goSelect->SetActive(true);
}

void UISquadFriendSelect::SetSquadIndex(int32_t number) {
    _lblSquadNumber->SetText(std::to_string(number));
}

uint8_t UISquadFriendSelect::GetSquadIndex() const {
    return _squadInfo ? _squadInfo->SquadIndex : 0;
}

bool UISquadFriendSelect::IsSelect() const {
    return _goSelect->IsActiveSelf();
}

void UISquadFriendSelect::SetUnLock() {
    _goLock->SetActive(false);
    _goWrapper->SetActive(false);
}

void UISquadFriendSelect::OnSelectPC() {
    if (_calbackSelect) _calbackSelect();
}

void UISquadFriendSelect::OnRemoveSelectPC() {
    if (_callbackRemove) _callbackRemove();
}

void UISquadFriendSelect::OnBtnLock() {}

void UISquadFriendSelect::RefreshRepairMarks() {
    if (!_squadInfo) return;
    _IsRecoveryIng = Common::Store().IsRecoveryIng(*_squadInfo);
    _goRecoveryIng->SetActive(_IsRecoveryIng);
    if (!_IsRecoveryIng) _goNeedRecovery->SetActive(Common::Store().IsInabilitytoAct(*_squadInfo));
}

void UISquadFriendSelect::HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply) {
    if (reply.result->ErrorCode == 0) RefreshRepairMarks();
}

void UISquadFriendSelect::HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    if (reply.result->ErrorCode == 0) RefreshRepairMarks();
}

// A row of the support-squad chooser

void UISupportSquad::Describe(Binder<UISupportSquad>& b) {
    b.FIELD(_lblPower).FIELD(_lblSquadOrder).FIELD(_listTexIcon).FIELD(_listLblLevel).FIELD(_listRankIcon);
    b.FIELD(_goLblSelected).FIELD(_goSelect).FIELD(_lblUseTime);
    b.METHOD(OnBtnSelect);
}

void UISupportSquad::OnCreate() {
    _goSelect->SetActive(false);
}

void UISupportSquad::Start() {
    _goLblSelected->SetActive(_lock);
    for (const Ref<Image>& frame : _listRankIcon) frame->GetObject()->SetActive(false);
    if (_lock) return;
    if (_squadInfo) return ShowOwnSquad();
    ShowFriendSquad();
}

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
        if (cell->PCId == 0 || entry >= _listTexIcon.size()) continue;
        const Shared<ClientPcInfo> pc = store.GetMyPCClient(cell->PCId);
        if (!pc) continue;
        if (pc->CurrentSkin()) SetInvenIcon(*_listTexIcon[entry], pc->CurrentSkin()->PCInvenIconID);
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
        if (const Shared<Table_PC> row = store.GetTablePC(member->Index))
            SetInvenIcon(*_listTexIcon[entry], row->PCInvenIconID);
        _listLblLevel.at(entry)->SetText("Lv." + std::to_string(member->Level));
        ++entry;
    }
    _lblSquadOrder->SetPlainText("Lv." + std::to_string(_friendInfo->AccountLevel) + "\n" + _friendInfo->NickName);
    _lblPower->SetText(Localization::Get(101) + " " + std::to_string(_friendInfo->BattlePower));
    if (IsFriendSquadLocked(_friendInfo->LastUseTime, store.GetDBTimestamp())) {
        _lblUseTime->GetObject()->SetActive(true);
        StartRoutine(CoUseTime());
    }
}

Routine UISupportSquad::CoUseTime() {
    while (_friendInfo) {
        const uint64_t now = Common::Store().GetDBTimestamp();
        if (_friendInfo->LastUseTime < now) {
            const uint64_t elapsed = now - _friendInfo->LastUseTime;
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
    if (callbackSelect && !_lblUseTime->GetObject()->IsActiveSelf()) callbackSelect();
}

void UISupportSquad::SetSupportSelect(bool select) {
    _goSelect->SetActive(select);
}

}  // namespace corvane
