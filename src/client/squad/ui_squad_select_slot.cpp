/*
 * Shows one squad, the player's own or a friend's, as a row of member cells and reports taps
 * through callbacks. Filling hides all cells, then packs the non-empty members from cell 0 on;
 * repair replies later count the record's ids the same way to find the cell to mark again. The two
 * kinds of squad are held in separate fields, and an accepted tap marks the row only if the
 * player's own is set. A friend's row also runs a countdown, once a second, while its use lock
 * lasts.
 */
#include "client/app/event_manager.h"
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

REGISTER_COMPONENT(UISquadSelectSlot);

// A last use after now counts as unlocked; the first test settles that before the unsigned
// difference is formed, which would wrap. The limit itself is still locked: with 86400 seconds, a
// difference of 86400 is locked and 86401 is not.
bool IsFriendSquadLocked(uint64_t lastUse, uint64_t now) {
    return lastUse <= now && now - lastUse <= kFriendSquadLockSeconds;
}

void UISquadSelectSlot::Describe(Binder<UISquadSelectSlot>& b) {
    b.FIELD(_lblSquadNumber).FIELD(_lblSquadPower).FIELD(_goSelect).FIELD(_goSquadSlot);
    b.FIELD(_goSquadSlotNeedRecovery).FIELD(_goSquadSlotRecoverying).FIELD(_goSquadSlotDestroyed).FIELD(_goExplo);
    b.FIELD(_lblExplorStage).FIELD(_goLock).FIELD(_goSquadTab).FIELD(_sprPcIcon).FIELD(_lblLevel).FIELD(_sprGrade);
    b.FIELD(_goEditSquad).FIELD(_goFriendLock).FIELD(_lblFriendSquadName).FIELD(_lblFriendUseTime);
    b.METHOD(OnSelectPC).METHOD(OnRemoveSelectPC).METHOD(OnBtnEdit).METHOD(OnBtnLock);
}

// A row starts locked; a non-null record given to either fill method opens it, and a row that only
// gets a number stays locked.
void UISquadSelectSlot::OnCreate() {
    _goLock->SetActive(true);
    _goFriendLock->SetActive(false);
}

void UISquadSelectSlot::Start() {
    EventManager::StartListening(this, &UISquadSelectSlot::HandlePakcetUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &UISquadSelectSlot::HandlePakcetUnitRestoreUseItem);
    EventManager::StartListening(this, &UISquadSelectSlot::HandlePakcetUnitRestoreAdd);
}

void UISquadSelectSlot::OnDestroy() {
    _calbackSelect = nullptr;
    EventManager::StopListening(this);
}

// Has to run before each fill, which only switches cells on: going from five members to three
// would otherwise leave cells 3 and 4 showing the old squad.
void UISquadSelectSlot::HideMembers() {
    for (const Ref<Object>& cell : _goSquadSlot) cell->SetActive(false);
}

void UISquadSelectSlot::SetSquadInfo(Shared<SquadInfo> squad) {
    if (!squad) {
        _goSquadTab->SetActive(false);
        return;
    }
    _goLock->SetActive(false);
    _squadInfo = std::move(squad);
    const DataManager& store = Common::Store();
    if (store.IsExplorationSquad(_squadInfo->SquadIndex)) {
        _goExplo->SetActive(true);
        _lblExplorStage->SetText(store.GetExplortionStageName(_squadInfo->SquadIndex));
    }
    HideMembers();
    size_t entry = 0;
    for (const Shared<SquadSlotInfo>& cell : _squadInfo->SquadSlotList) {
        // Empty ids do not advance entry, so ids 11, 0, 12 fill cells 0 and 1; members past the
        // last widget cell are passed over.
        if (cell->PCId == 0 || entry >= _goSquadSlot.size()) continue;
        const Shared<ClientPcInfo> pc = store.GetMyPCClient(cell->PCId);
        // An unknown id is refused, not skipped, which keeps entry in step with MemberEntry, as
        // that counts ids without looking them up.
        Require(pc != nullptr, "a squad row holds {}, which the account does not own", cell->PCId);
        if (pc->CurrentSkin()) SetInvenIcon(*_sprPcIcon.at(entry), pc->CurrentSkin()->PCInvenIconID);
        _lblLevel.at(entry)->SetText("Lv." + std::to_string(pc->Level));
        _goSquadSlot[entry]->SetActive(true);
        if (store.IsRecoveryIng(pc->PCId)) {
            _goSquadSlotRecoverying.at(entry)->SetActive(true);
            _IsRecoveryIng = true;
        } else if (pc->IsCriticalDestroyed()) {
            _goSquadSlotNeedRecovery.at(entry)->SetActive(true);
            _IsNeedRecovery = true;
        } else if (pc->Destroyed == 1) {
            _goSquadSlotDestroyed.at(entry)->SetActive(true);
        }
        SetGradeTag(*_sprGrade.at(entry), pc->Grade);
        ++entry;
    }
    _lblSquadPower->SetText(Common::ConvertCommaNumber(Common::GetSquadPower(*_squadInfo)));
    _lblSquadNumber->SetText(std::to_string(_squadInfo->SquadIndex));
    _lblFriendSquadName->GetObject()->SetActive(false);
}

void UISquadSelectSlot::SetSquadInfoFriend(Shared<FriendInfo> friendInfo) {
    if (!friendInfo) {
        _goSquadTab->SetActive(false);
        return;
    }
    _goLock->SetActive(false);
    _friendSquadInfo = std::move(friendInfo);
    _goEditSquad->SetActive(false);
    HideMembers();
    const DataManager& store = Common::Store();
    size_t entry = 0;
    for (const Shared<PCSimpleInfo>& member : _friendSquadInfo->SquadInPCList) {
        if (member->PCId == 0 || entry >= _goSquadSlot.size()) continue;
        if (const Shared<Table_PC> row = store.GetTablePC(member->Index))
            SetInvenIcon(*_sprPcIcon.at(entry), row->PCInvenIconID);
        _lblLevel.at(entry)->SetText("Lv." + std::to_string(member->Level));
        _goSquadSlot[entry]->SetActive(true);
        SetGradeTag(*_sprGrade.at(entry), member->Grade);
        ++entry;
    }
    _lblSquadPower->SetText(Common::ConvertCommaNumber(_friendSquadInfo->BattlePower));
    _lblSquadNumber->SetText(std::to_string(_friendSquadInfo->SquadIndex));
    _lblFriendSquadName->GetObject()->SetActive(true);
    _lblFriendSquadName->SetPlainText(_friendSquadInfo->NickName);
    SetFriendUseTime();
}

void UISquadSelectSlot::SetSquadIndex(int32_t number) {
    if (!_squadInfo) _lblSquadNumber->SetText(std::to_string(number));
}

bool UISquadSelectSlot::IsFinding() const {
    return _goExplo->IsActiveSelf();
}

void UISquadSelectSlot::ShowFinding() {
    _goExplo->SetActive(true);
}

void UISquadSelectSlot::SetFriendUseTime() {
    // Hidden first, so that a row refilled with a friend whose lock has run out does not keep the
    // earlier lock.
    _goFriendLock->SetActive(false);
    if (!_friendSquadInfo) return;
    if (!IsFriendSquadLocked(_friendSquadInfo->LastUseTime, Common::Store().GetDBTimestamp())) return;
    _goFriendLock->SetActive(true);
    // The name allows one countdown per row: without the stop, each refill during a lock would add
    // another routine writing the same label.
    StopRoutine("FriendUseTime");
    StartRoutine(CoFriendUseTime(), "FriendUseTime");
}

// Elapsed time in unsigned seconds: a use that lies in the future counts as long past and ends the lock.
Routine UISquadSelectSlot::CoFriendUseTime() {
    while (_friendSquadInfo) {
        // Reads the record afresh each turn. With a lock of 86400 seconds and a use 3600 seconds
        // ago, 82800 are left to show; at exactly 86400 the lock ends here, although
        // IsFriendSquadLocked still reports it.
        const uint64_t elapsed = Common::Store().GetDBTimestamp() - _friendSquadInfo->LastUseTime;
        if (elapsed >= kFriendSquadLockSeconds) {
            _goFriendLock->SetActive(false);
            co_return;
        }
        _lblFriendUseTime->SetText(
            Localization::Format(406, Common::ConvertSecToTimeString(kFriendSquadLockSeconds - elapsed)));
        co_await Seconds(1);
    }
}

void UISquadSelectSlot::OnSelectPC() {
    if (!_calbackSelect) return;
    // A refused pick leaves the mark as it was: the squad may already be in the sortie.
    const bool own = _squadInfo != nullptr;
    // The callback is on the left so that it also runs for a friend's row; with own first, such a
    // tap would never reach it. The value of own is taken earlier because the callback may replace
    // the record.
    if (_calbackSelect() && own) _goSelect->SetActive(true);
}

void UISquadSelectSlot::OnRemoveSelectPC() {
    if (!_callbackRemove) return;
    _goSelect->SetActive(false);
    _callbackRemove();
}

void UISquadSelectSlot::OnBtnEdit() {
    _callbackEdit();
}

void UISquadSelectSlot::OnBtnLock() {
    _callbackLock();
}

int UISquadSelectSlot::MemberEntry(uint64_t pcId) const {
    if (!_squadInfo) return -1;
    int entry = 0;
    for (const Shared<SquadSlotInfo>& cell : _squadInfo->SquadSlotList) {
        if (cell->PCId == 0) continue;
        if (cell->PCId == pcId) return entry;
        ++entry;
    }
    return -1;
}

void UISquadSelectSlot::ShowRepairMark(int entry, bool repairing) {
    // The -1 that MemberEntry gives for a character not in this row stops here, so a reply about
    // another squad's member changes nothing.
    if (entry < 0 || static_cast<size_t>(entry) >= _goSquadSlotRecoverying.size()) return;
    _goSquadSlotRecoverying[entry]->SetActive(repairing);
    _goSquadSlotNeedRecovery.at(entry)->SetActive(false);
    _goSquadSlotDestroyed.at(entry)->SetActive(false);
}

void UISquadSelectSlot::RemoveRecoverySpr(uint64_t pcId) {
    ShowRepairMark(MemberEntry(pcId), false);
}

void UISquadSelectSlot::AddRecoveryingSpr(uint64_t pcId) {
    ShowRepairMark(MemberEntry(pcId), true);
}

void UISquadSelectSlot::HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply) {
    if (reply.result->ErrorCode == 0 && _squadInfo) RemoveRecoverySpr(reply.result->PCID);
}

void UISquadSelectSlot::HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    if (reply.result->ErrorCode == 0 && _squadInfo) RemoveRecoverySpr(reply.result->PCID);
}

void UISquadSelectSlot::HandlePakcetUnitRestoreAdd(const W2C_PCRESTORE_ADD& reply) {
    // RegInfo is tested before its PCID is read, so a success without it is ignored.
    if (reply.result->ErrorCode == 0 && _squadInfo && reply.result->RegInfo)
        AddRecoveryingSpr(reply.result->RegInfo->PCID);
}

}  // namespace corvane
