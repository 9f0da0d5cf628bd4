/*
 * Fills the squad widgets from squad and friend records and turns taps on them into callbacks. A
 * cell keeps the record it shows and a reference to the widget it was filled from, so that a
 * refill can unmark that earlier source. A row shows its members packed from the first widget cell
 * on, and repair replies find a member by counting filled cells. The marks for exploring and
 * needed repair double as state, read back on a tap. A cell's placement must be set before Start
 * and the first fill, which branch on it.
 */
#include "client/squad/ui_squad_select.h"

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/model/squad_records.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UISquadSelect);
REGISTER_COMPONENT(UISquadSelectSlot);

namespace {

const DataManager& Store() {
    return Common::Store();
}

// The members of a squad in slot order, empty cells left out.
Records<ClientPcInfo> Members(const SquadInfo& squad) {
    Records<ClientPcInfo> members;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == 0) continue;
        // Ids that the store cannot resolve are left out too, so callers may dereference every
        // pointer they get.
        if (Shared<ClientPcInfo> pc = Store().GetMyPCClient(cell->PCId)) members.push_back(std::move(pc));
    }
    return members;
}

void OpenRepairTab() {
    Common::ShowWorkBench(Common::TAB_UNITRECOVERY);
}

// The scene's controller, found when nothing has asked for it yet: a refusal that shows no box looks like a dead tap.
void SceneBox(int text, MessageType type, Callback<> yes, int yesCaption = 0) {
    // Without a scene nothing is shown and the yes callback is dropped. A yesCaption of 0 means no
    // caption, so 0 cannot serve as a text id here.
    if (const Ref<SceneBase> scene = SceneBase::Instance()) {
        scene->ShowMessage(Localization::Get(text), yesCaption ? Localization::Get(yesCaption) : std::string(), type,
                           std::move(yes), nullptr, true);
    }
}

}  // namespace

void UISquadSelect::Start() {
    if (_eSquadPos == SQUADPOS::SQUADOUT) {
        _lblSelectSquadNumber->GetObject()->SetActive(false);
    } else {
        _goLock->SetActive(false);
    }
    FollowRepairs();
}

// Fills the cell from another UISquadSelect. In the sortie row the previous source's mark is
// flipped first, because the link to it is overwritten below; the new source looks after its own
// mark in OnSelectPC.
void UISquadSelect::SetSquadInfo(const Ref<UISquadSelect>& source, Shared<SquadInfo> squad, int32_t order) {
    if (_eSquadPos == SQUADPOS::SQUADIN) {
        if (_SquadSelect) _SquadSelect->_goSelect->SetActive(!_SquadSelect->_goSelect->IsActiveSelf());
        if (_SquadSelectSlot) _SquadSelectSlot->GoSelect()->SetActive(false);
        // The cell now follows a UISquadSelect; a row link kept here would let a later fill switch
        // off the mark of a row that no longer feeds it.
        _SquadSelectSlot = nullptr;
    }
    _SquadSelect = source;
    Fill(std::move(squad), order);
}

void UISquadSelect::SetSquadInfoSlot(const Ref<UISquadSelectSlot>& source, Shared<SquadInfo> squad, int32_t order) {
    if (_eSquadPos == SQUADPOS::SQUADIN && _SquadSelectSlot) _SquadSelectSlot->GoSelect()->SetActive(false);
    _SquadSelectSlot = source;
    Fill(std::move(squad), order);
}

void UISquadSelect::Fill(Shared<SquadInfo> squad, int32_t order) {
    _squadInfo = std::move(squad);
    // The first non-zero order sticks: filled with 2 and later with 5, the cell goes on showing 2.
    // An order of 0 leaves the place open for the next call.
    if (_squadOrder == 0) {
        _lblSelectSquadNumber->SetText(std::to_string(order));
        _squadOrder = order;
    }
    const bool inRow = _eSquadPos == SQUADPOS::SQUADIN;
    if (!_squadInfo) {
        _goEmpty->SetActive(true);
        _texPCIcon->GetObject()->SetActive(false);
        if (inRow) _lblSelectSquadNumber->GetObject()->SetActive(true);
        return;
    }
    if (inRow) _lblSelectSquadNumber->GetObject()->SetActive(false);
    _goLock->SetActive(false);
    _goEmpty->SetActive(false);
    _texPCIcon->GetObject()->SetActive(true);
    if (Store().IsExplorationSquad(_squadInfo->SquadIndex)) _goExplo->SetActive(true);
    RefreshRepairMarks();
    // Without a leader the power reads as a dash, though the squad itself is set. A squad number
    // of -1 means none was found, and the label then keeps its text.
    if (const Shared<ClientPcInfo> leader = Common::GetLeaderPcInfo(*_squadInfo)) {
        if (leader->CurrentSkin()) WorldUi::SetSprite(_texPCIcon, leader->CurrentSkin()->PCInvenIconID);
        if (const int number = Store().GetSquadNumber(leader->PCId); number != -1) {
            _lblSquadNumber->SetText(std::to_string(number));
        }
        _lblAttack->SetText(Common::ConvertCommaNumber(Common::GetSquadPower(*_squadInfo)));
    } else {
        _lblAttack->SetText("-");
    }
}

void UISquadSelect::OnSelectPC() {
    if (!_calbackSelect) return;
    // Comes before the marks are read, since Fill returns early for a null squad without touching
    // them. The result is not needed, as there is nothing to mark.
    if (!_squadInfo) {
        _calbackSelect();
        return;
    }
    // The refusals are tried in order and the first one wins, so an exploring squad gets only that
    // box even if it also needs repair. None of them reaches the callback.
    if (_goExplo->IsActiveSelf()) return SceneBox(279, MessageType::OK, nullptr);
    if (_goNeedRecovery->IsActiveSelf())
        return SceneBox(281, MessageType::YESNO, Unowned([] { OpenRepairTab(); }), 303);
    if (_IsRecoveryIng) return SceneBox(280, MessageType::OK, Unowned([] { OpenRepairTab(); }));
    // The callback stands first so that it runs in both placements. Only an accepted tap on a
    // SQUADOUT entry then flips the mark, off as well as on.
    if (_calbackSelect() && _eSquadPos == SQUADPOS::SQUADOUT) _goSelect->SetActive(!_goSelect->IsActiveSelf());
}

void UISquadSelect::OnBtnLock() {
    SceneBox(225, MessageType::OK, nullptr);
}

void UISquadSelectSlot::Describe(Binder<UISquadSelectSlot>& b) {
    b.FIELD(_lblSquadNumber).FIELD(_lblSquadPower).FIELD(_goSelect).FIELD(_goSquadSlot);
    b.FIELD(_goSquadSlotNeedRecovery).FIELD(_goSquadSlotRecoverying).FIELD(_goSquadSlotDestroyed).FIELD(_goExplo);
    b.FIELD(_lblExplorStage).FIELD(_goLock).FIELD(_goSquadTab).FIELD(_sprPcIcon).FIELD(_lblLevel).FIELD(_sprGrade);
    b.FIELD(_goEditSquad).FIELD(_goFriendLock).FIELD(_lblFriendSquadName).FIELD(_lblFriendUseTime);
    b.METHOD(OnSelectPC).METHOD(OnRemoveSelectPC).METHOD(OnBtnEdit).METHOD(OnBtnLock);
}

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

void UISquadSelectSlot::HideMembers() {
    for (const Ref<Object>& slot : _goSquadSlot) slot->SetActive(false);
}

void UISquadSelectSlot::SetSquadInfo(Shared<SquadInfo> squad) {
    if (!squad) return _goSquadTab->SetActive(false);
    _goLock->SetActive(false);
    _goSquadTab->SetActive(true);
    _squadInfo = std::move(squad);
    if (Store().IsExplorationSquad(_squadInfo->SquadIndex)) {
        _goExplo->SetActive(true);
        _lblExplorStage->SetText(Store().GetExplortionStageName(_squadInfo->SquadIndex));
    }
    HideMembers();
    const Records<ClientPcInfo> members = Members(*_squadInfo);
    // Stops at the shorter of members and widget cells. The other widget lists are reached with
    // at(), so each needs an entry for every cell filled, or the call throws.
    for (size_t k = 0; k < members.size() && k < _goSquadSlot.size(); ++k) {
        const ClientPcInfo& pc = *members[k];
        if (pc.CurrentSkin()) WorldUi::SetSprite(_sprPcIcon.at(k), pc.CurrentSkin()->PCInvenIconID);
        _lblLevel.at(k)->SetText("Lv." + std::to_string(pc.Level));
        _goSquadSlot[k]->SetActive(true);
        // This pass switches on at most one mark per member, and a repair under way is tested
        // first, so it wins over any damage still recorded for the character.
        if (Store().IsRecoveryIng(pc.PCId)) {
            _goSquadSlotRecoverying.at(k)->SetActive(true);
            _IsRecoveryIng = true;
        } else if (pc.IsCriticalDestroyed()) {
            _goSquadSlotNeedRecovery.at(k)->SetActive(true);
            _IsNeedRecovery = true;
        } else if (pc.Destroyed != 0) {
            _goSquadSlotDestroyed.at(k)->SetActive(true);
        }
        // The sprite name is built from the grade: grade 3 asks for Grade_Frame_3.
        WorldUi::SetSprite(_sprGrade.at(k), "Grade_Frame_" + std::to_string(pc.Grade));
    }
    _lblSquadPower->SetText(Common::ConvertCommaNumber(Common::GetSquadPower(*_squadInfo)));
    _lblSquadNumber->SetText(std::to_string(_squadInfo->SquadIndex));
    _lblFriendSquadName->GetObject()->SetActive(false);
}

void UISquadSelectSlot::SetSquadInfoFriend(Shared<FriendInfo> friendInfo) {
    if (!friendInfo) return _goSquadTab->SetActive(false);
    _goLock->SetActive(false);
    _goSquadTab->SetActive(true);
    _friendSquadInfo = std::move(friendInfo);
    _goEditSquad->SetActive(false);
    HideMembers();
    size_t k = 0;
    for (const Shared<PCSimpleInfo>& member : _friendSquadInfo->SquadInPCList) {
        // Skipped members do not advance k, so ids 7, 0, 9 fill cells 0 and 1 without a gap.
        if (member->PCId == 0 || k >= _goSquadSlot.size()) continue;
        const Shared<Table_PC> row = Store().GetTablePC(member->Index);
        if (row) WorldUi::SetSprite(_sprPcIcon.at(k), row->PCInvenIconID);
        _lblLevel.at(k)->SetText("Lv." + std::to_string(member->Level));
        _goSquadSlot[k]->SetActive(true);
        WorldUi::SetSprite(_sprGrade.at(k), "Grade_Frame_" + std::to_string(member->Grade));
        ++k;
    }
    _lblSquadPower->SetText(Common::ConvertCommaNumber(_friendSquadInfo->BattlePower));
    _lblSquadNumber->SetText(std::to_string(_friendSquadInfo->SquadIndex));
    _lblFriendSquadName->GetObject()->SetActive(true);
    _lblFriendSquadName->SetPlainText(_friendSquadInfo->NickName);
    SetFriendUseTime();
}

void UISquadSelectSlot::SetSquadIndex(int32_t number) {
    // The number passed in only serves a row without a squad; once one is set, its SquadIndex
    // stays on the label.
    if (!_squadInfo) _lblSquadNumber->SetText(std::to_string(number));
}

bool UISquadSelectSlot::IsFinding() const {
    return _goExplo->IsActiveSelf();
}

void UISquadSelectSlot::ShowFinding() {
    _goExplo->SetActive(true);
}

void UISquadSelectSlot::OnSelectPC() {
    if (!_calbackSelect) return;
    // Read before the call, as the callback may change the row's record. A friend's row without
    // _squadInfo is not marked, even when the tap is accepted.
    const bool own = _squadInfo != nullptr;
    const bool taken = _calbackSelect();
    // A refused tap leaves the mark as it was: a squad already chosen stays marked.
    if (own && taken) _goSelect->SetActive(true);
}

void UISquadSelectSlot::OnRemoveSelectPC() {
    if (!_callbackRemove) return;
    // Unmarked before the callback runs, so the callback finds the row already cleared and has the
    // last word on the mark.
    _goSelect->SetActive(false);
    _callbackRemove();
}

void UISquadSelectSlot::OnBtnEdit() {
    if (_callbackEdit) _callbackEdit();
}

void UISquadSelectSlot::OnBtnLock() {
    if (_callbackLock) _callbackLock();
}

void UISquadSelectSlot::SetFriendUseTime() {
    _goFriendLock->SetActive(false);
    if (!IsFriendSquadLocked(_friendSquadInfo->LastUseTime, Store().GetDBTimestamp())) return;
    _goFriendLock->SetActive(true);
    StartRoutine(CoFriendUseTime());
}

Routine UISquadSelectSlot::CoFriendUseTime() {
    while (_friendSquadInfo) {
        // The subtraction is unsigned: a last use ahead of the store's time wraps to a huge value
        // and ends the lock.
        const uint64_t elapsed = Store().GetDBTimestamp() - _friendSquadInfo->LastUseTime;
        if (elapsed >= kFriendSquadLockSeconds) {
            _goFriendLock->SetActive(false);
            co_return;
        }
        _lblFriendUseTime->SetText(
            Localization::Format("406", Common::ConvertSecToTimeString(kFriendSquadLockSeconds - elapsed)));
        co_await Seconds(1);
    }
}

// The index counts filled cells, not slots: for ids 11, 0, 12 the character 12 gives 1. A result
// of -1 means the character is not in this row.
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

// Sets or clears one member's repair mark and removes both damage marks in either case. An entry
// of -1 is ignored, so callers pass MemberEntry's result unchecked.
void UISquadSelectSlot::ShowRepairMark(int entry, bool repairing) {
    const auto k = static_cast<size_t>(entry);
    if (entry < 0 || k >= _goSquadSlotRecoverying.size()) return;
    _goSquadSlotRecoverying[k]->SetActive(repairing);
    _goSquadSlotNeedRecovery.at(k)->SetActive(false);
    _goSquadSlotDestroyed.at(k)->SetActive(false);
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
    if (reply.result->ErrorCode == 0 && _squadInfo && reply.result->RegInfo)
        AddRecoveryingSpr(reply.result->RegInfo->PCID);
}

}  // namespace corvane
