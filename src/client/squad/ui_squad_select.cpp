#include "client/squad/ui_squad_select.h"

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/squad_views.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/panel_base.h"
#include "client/ui/pending_screens.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UISquadSelect);

namespace {

// The leader's character: the member whose id the squad names as leader, or none.
Shared<ClientPcInfo> LeaderOf(const SquadInfo& squad) {
    if (squad.LeaderPCID == 0) return nullptr;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == squad.LeaderPCID) return Common::Store().GetMyPCClient(cell->PCId);
    }
    return nullptr;
}

}  // namespace

void OpenUnitRepair() {
    if (PendingScreens::IsPending("Panel_Workbench")) {
        if (const Ref<SceneBase> scene = SceneBase::GetInstance())
            scene->ShowMessage(Localization::Get(225), {}, MessageType::OK, nullptr, nullptr, true);
        return;
    }
    const Ref<Object> workbench = ResourceManager::LoadUIPrefab("Panel_Workbench")->Instantiate(FirstUIRootObject());
    KeyListener::GetClass()->AddPopupObj(workbench);
}

bool AskBeforeSortie(bool exploring, bool needsRepair, bool repairing) {
    const Ref<SceneBase> scene = SceneBase::GetInstance();
    if (!scene) return exploring || needsRepair || repairing;
    if (exploring) {
        scene->ShowMessage(Localization::Get(279), {}, MessageType::OK, nullptr, nullptr, true);
        return true;
    }
    if (needsRepair) {
        scene->ShowMessage(Localization::Get(281), Localization::Get(303), MessageType::YESNO, &OpenUnitRepair, nullptr,
                           true);
        return true;
    }
    if (repairing) {
        scene->ShowMessage(Localization::Get(280), {}, MessageType::OK, &OpenUnitRepair, nullptr, true);
        return true;
    }
    return false;
}

void UISquadSelect::Describe(Binder<UISquadSelect>& b) {
    b.FIELD(_texPCIcon).FIELD(_lblSelectSquadNumber).FIELD(_lblAttack).FIELD(_lblSquadNumber).FIELD(_goEmpty);
    b.FIELD(_goSelect).FIELD(_goLock).FIELD(_goExplo).FIELD(_goNeedRecovery).FIELD(_goRecoveryIng).FIELD(_goWrapper);
    b.METHOD(OnSelectPC).METHOD(OnRemoveSelectPC).METHOD(OnBtnLock);
}

void UISquadSelect::OnCreate() {
    for (const Ref<Object>& mark : {_goExplo, _goNeedRecovery, _goRecoveryIng}) mark->SetActive(false);
}

void UISquadSelect::Start() {
    if (_eSquadPos == SQUADPOS::SQUADOUT) _lblSelectSquadNumber->GetObject()->SetActive(false);
    if (_eSquadPos == SQUADPOS::SQUADIN) _goLock->SetActive(false);
    EventManager::StartListening(this, &UISquadSelect::HandlePakcetUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &UISquadSelect::HandlePakcetUnitRestoreUseItem);
}

void UISquadSelect::OnDestroy() {
    _calbackSelect = nullptr;
    EventManager::StopListening(this);
}

void UISquadSelect::SetSquadInfo(const Ref<UISquadSelect>& source, Shared<SquadInfo> squad, int32_t order) {
    if (_eSquadPos == SQUADPOS::SQUADIN) {
        if (_SquadSelect) _SquadSelect->_goSelect->SetActive(!_SquadSelect->_goSelect->IsActiveSelf());
        if (_SquadSelectSlot) {
            _SquadSelectSlot->GoSelect()->SetActive(false);
            _SquadSelectSlot = nullptr;
        }
    }
    _SquadSelect = source;
    Fill(std::move(squad), order);
}

void UISquadSelect::SetSquadInfoSlot(const Ref<UISquadSelectSlot>& source, Shared<SquadInfo> squad, int32_t order) {
    if (_eSquadPos == SQUADPOS::SQUADIN && _SquadSelectSlot) _SquadSelectSlot->GoSelect()->SetActive(false);
    _SquadSelectSlot = source;
    Fill(std::move(squad), order);
}

// The order number is written once, by the first fill that gives one; a cell emptied keeps what else it showed.
void UISquadSelect::Fill(Shared<SquadInfo> squad, int32_t order) {
    _squadInfo = std::move(squad);
    if (_squadOrder == 0) {
        _squadOrder = order;
        _lblSelectSquadNumber->SetText(std::to_string(order));
    }
    if (!_squadInfo) {
        _goEmpty->SetActive(true);
        _texPCIcon->GetObject()->SetActive(false);
        if (_eSquadPos == SQUADPOS::SQUADIN) _lblSelectSquadNumber->GetObject()->SetActive(true);
        return;
    }
    const DataManager& store = Common::Store();
    if (_eSquadPos == SQUADPOS::SQUADIN) _lblSelectSquadNumber->GetObject()->SetActive(false);
    _goLock->SetActive(false);
    _goEmpty->SetActive(false);
    _texPCIcon->GetObject()->SetActive(true);
    if (store.IsExplorationSquad(_squadInfo->SquadIndex)) _goExplo->SetActive(true);
    RefreshRepairMarks();
    const Shared<ClientPcInfo> leader = LeaderOf(*_squadInfo);
    if (!leader) {
        _lblAttack->SetText("-");
        return;
    }
    if (leader->CurrentSkin()) SetInvenIcon(*_texPCIcon, leader->CurrentSkin()->PCInvenIconID);
    const int32_t number = store.GetSquadNumber(leader->PCId);
    if (number != -1) _lblSquadNumber->SetText(std::to_string(number));
    _lblAttack->SetText(Common::ConvertCommaNumber(Common::GetSquadPower(*_squadInfo)));
}

// Marks are only shown by a fill; the repair replies are what take them away again.
void UISquadSelect::RefreshRepairMarks() {
    const DataManager& store = Common::Store();
    _IsRecoveryIng = store.IsRecoveryIng(*_squadInfo);
    if (_IsRecoveryIng) {
        _goRecoveryIng->SetActive(true);
    } else if (store.IsInabilitytoAct(*_squadInfo)) {
        _goNeedRecovery->SetActive(true);
    }
}

void ShowFriendCell(const FriendInfo* friendInfo, Image& icon, Object& wrapper, Object& select, Label& number) {
    icon.GetObject()->SetActive(friendInfo != nullptr);
    wrapper.SetActive(friendInfo != nullptr);
    select.SetActive(friendInfo != nullptr);
    if (!friendInfo) return;
    number.SetText(std::to_string(friendInfo->SquadIndex));
    if (const Shared<Table_PC> master = Common::Store().GetTablePC(friendInfo->MasterPCKeyString))
        SetInvenIcon(icon, master->PCInvenIconID);
}

void UISquadSelect::SetFriendSquadInfo(Shared<FriendInfo> friendInfo) {
    _friendInfo = std::move(friendInfo);
    ShowFriendCell(_friendInfo.get(), *_texPCIcon, *_goWrapper, *_goSelect, *_lblSquadNumber);
}

void UISquadSelect::SetSquadIndex(int32_t number) {
    _lblSquadNumber->SetText(std::to_string(number));
}

uint8_t UISquadSelect::GetSquadIndex() const {
    return _squadInfo ? _squadInfo->SquadIndex : 0;
}

bool UISquadSelect::IsSelect() const {
    return _goSelect->IsActiveSelf();
}

void UISquadSelect::SetUnLock() {
    _goLock->SetActive(false);
    _goWrapper->SetActive(false);
}

void UISquadSelect::OnSelectPC() {
    if (!_calbackSelect) return;
    if (!_squadInfo) {
        _calbackSelect();
        return;
    }
    if (AskBeforeSortie(_goExplo->IsActiveSelf(), _goNeedRecovery->IsActiveSelf(), _IsRecoveryIng)) return;
    if (_calbackSelect() && _eSquadPos == SQUADPOS::SQUADOUT) _goSelect->SetActive(!_goSelect->IsActiveSelf());
}

void UISquadSelect::OnRemoveSelectPC() {
    _callbackRemove();
}

void UISquadSelect::OnBtnLock() {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance())
        scene->ShowMessage(Localization::Get(225), {}, MessageType::OK);
}

void UISquadSelect::HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply) {
    if (reply.result->ErrorCode == 0 && _squadInfo) ReviewRepairMarks();
}

void UISquadSelect::HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    if (reply.result->ErrorCode == 0 && _squadInfo) ReviewRepairMarks();
}

void UISquadSelect::ReviewRepairMarks() {
    const DataManager& store = Common::Store();
    _IsRecoveryIng = store.IsRecoveryIng(*_squadInfo);
    if (_IsRecoveryIng) {
        _goRecoveryIng->SetActive(true);
        return;
    }
    _goRecoveryIng->SetActive(false);
    _goNeedRecovery->SetActive(store.IsInabilitytoAct(*_squadInfo));
}

}  // namespace corvane
