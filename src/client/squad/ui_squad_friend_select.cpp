#include "client/squad/ui_squad_friend_select.h"

#include "client/app/event_manager.h"
#include "client/app/scene_base.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/squad/squad_views.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/character_rows.h"
#include "client/webapi/replies.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UISquadFriendSelect);
REGISTER_COMPONENT(UISupportSquad);

// The friend cell of the sortie row

void UISquadFriendSelect::Describe(Binder<UISquadFriendSelect>& b) {
    b.FIELD(_texPCIcon).FIELD(_lblSelectSquadNumber).FIELD(_lblAttack).FIELD(_lblSquadNumber).FIELD(_goEmpty);
    b.FIELD(_goSelect).FIELD(_goLock).FIELD(_goExplo).FIELD(_goNeedRecovery).FIELD(_goRecoveryIng).FIELD(_goWrapper);
    b.METHOD(OnSelectPC).METHOD(OnRemoveSelectPC).METHOD(OnBtnLock);
}

void UISquadFriendSelect::OnCreate() {
    for (const Ref<Object>& mark : {_goExplo, _goNeedRecovery, _goRecoveryIng}) mark->SetActive(false);
}

void UISquadFriendSelect::Start() {
    _goWrapper->SetActive(false);
    EventManager::StartListening(this, &UISquadFriendSelect::HandlePakcetUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &UISquadFriendSelect::HandlePakcetUnitRestoreUseItem);
}

void UISquadFriendSelect::OnDestroy() {
    _calbackSelect = nullptr;
    EventManager::StopListening(this);
}

// The friend's power is what his own client reported, shown as it came.
void UISquadFriendSelect::SetFriendSquadInfo(Shared<FriendInfo> friendInfo) {
    _friendInfo = std::move(friendInfo);
    ShowFriendCell(_friendInfo.get(), *_texPCIcon, *_goWrapper, *_goSelect, *_lblSquadNumber);
    if (_friendInfo) _lblAttack->SetText(std::to_string(_friendInfo->BattlePower));
}

void UISquadFriendSelect::SetSquadInfo(const Ref<UISquadSelect>& cell, Shared<SquadInfo> squad, int32_t order) {
    _SquadSelect = cell;
    _squadInfo = std::move(squad);
    if (_squadOrder == 0) {
        _squadOrder = order;
        _lblSelectSquadNumber->SetText(std::to_string(order));
    }
    if (!_squadInfo) {
        _goEmpty->SetActive(true);
        _texPCIcon->GetObject()->SetActive(false);
        return;
    }
    const DataManager& store = Common::Store();
    _goLock->SetActive(false);
    _goEmpty->SetActive(false);
    _texPCIcon->GetObject()->SetActive(true);
    if (store.IsExplorationSquad(_squadInfo->SquadIndex)) _goExplo->SetActive(true);
    _IsRecoveryIng = store.IsRecoveryIng(*_squadInfo);
    if (_IsRecoveryIng) {
        _goRecoveryIng->SetActive(true);
    } else if (store.IsInabilitytoAct(*_squadInfo)) {
        _goNeedRecovery->SetActive(true);
    }
    const Shared<ClientPcInfo> leader =
        _squadInfo->LeaderPCID != 0 ? store.GetMyPCClient(_squadInfo->LeaderPCID) : nullptr;
    if (!leader || Common::GetSquadSlotNumber(*_squadInfo, leader->PCId) < 0) {
        _lblAttack->SetText("-");
        return;
    }
    if (leader->CurrentSkin()) SetInvenIcon(*_texPCIcon, leader->CurrentSkin()->PCInvenIconID);
    const int32_t number = store.GetSquadNumber(leader->PCId);
    if (number != -1) _lblSquadNumber->SetText(std::to_string(number));
    uint64_t attack = 0;
    for (const Shared<SquadSlotInfo>& member : _squadInfo->SquadSlotList) {
        if (const Shared<ClientPcInfo> pc = member->PCId != 0 ? store.GetMyPCClient(member->PCId) : nullptr)
            attack += pc->ATK;
    }
    _lblAttack->SetText(std::to_string(attack));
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
    if (!_calbackSelect) return;
    if (_squadInfo && AskBeforeSortie(_goExplo->IsActiveSelf(), _goNeedRecovery->IsActiveSelf(), _IsRecoveryIng))
        return;
    _calbackSelect();
}

void UISquadFriendSelect::OnRemoveSelectPC() {
    _callbackRemove();
}

void UISquadFriendSelect::OnBtnLock() {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance())
        scene->ShowMessage(Localization::Get(225), {}, MessageType::OK);
}

void UISquadFriendSelect::RefreshRepairMarks() {
    const DataManager& store = Common::Store();
    _IsRecoveryIng = store.IsRecoveryIng(*_squadInfo);
    _goRecoveryIng->SetActive(_IsRecoveryIng);
    if (!_IsRecoveryIng) _goNeedRecovery->SetActive(store.IsInabilitytoAct(*_squadInfo));
}

void UISquadFriendSelect::HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply) {
    if (reply.result->ErrorCode == 0 && _squadInfo) RefreshRepairMarks();
}

void UISquadFriendSelect::HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    if (reply.result->ErrorCode == 0 && _squadInfo) RefreshRepairMarks();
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
