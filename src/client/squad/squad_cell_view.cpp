/*
 * Keeps the marks and texts of a squad cell in step with its data. A friend's squad is drawn here
 * directly, while the repair marks are worked out from the store for the cell's own squad, again
 * after each successful repair reply. Clicks are passed on to the callbacks the owner has set.
 * FollowRepairs has to be called for the replies to arrive, and OnDestroy ends the listening.
 */
#include "client/squad/squad_cell_view.h"

#include "client/app/event_manager.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/model/squad_records.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(SquadCellView);

void SquadCellView::Describe(Binder<SquadCellView>& b) {
    b.FIELD(_texPCIcon).FIELD(_lblSelectSquadNumber).FIELD(_lblAttack).FIELD(_lblSquadNumber).FIELD(_goEmpty);
    b.FIELD(_goSelect).FIELD(_goLock).FIELD(_goExplo).FIELD(_goNeedRecovery).FIELD(_goRecoveryIng).FIELD(_goWrapper);
    b.METHOD(OnSelectPC).METHOD(OnRemoveSelectPC).METHOD(OnBtnLock);
}

// These three marks start hidden because nothing has yet been checked; the repair pair is set
// later by RefreshRepairMarks.
void SquadCellView::OnCreate() {
    _goExplo->SetActive(false);
    _goNeedRecovery->SetActive(false);
    _goRecoveryIng->SetActive(false);
}

void SquadCellView::FollowRepairs() {
    EventManager::StartListening(this, &SquadCellView::HandlePakcetUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &SquadCellView::HandlePakcetUnitRestoreUseItem);
}

void SquadCellView::OnDestroy() {
    _calbackSelect = nullptr;
    // Drops both repair handlers at once, since they are bound to this cell and must not be called
    // after it is gone.
    EventManager::StopListening(this);
}

void SquadCellView::SetFriendSquadInfo(Shared<FriendInfo> friendInfo) {
    _friendInfo = std::move(friendInfo);
    // A null friend clears the cell: the icon, wrapper and selection mark go off and the empty
    // mark comes on. The texts keep their old values and are rewritten when the next friend is
    // set.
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
    // A master key without a table row leaves the icon's sprite as it was, while the numbers are
    // still filled in.
    if (const Shared<Table_PC> master = Common::Store().GetTablePC(_friendInfo->MasterPCKeyString)) {
        WorldUi::SetSprite(_texPCIcon, master->PCInvenIconID);
    }
    _lblAttack->SetText(std::to_string(_friendInfo->BattlePower));
    _goSelect->SetActive(true);
}

void SquadCellView::SetSquadIndex(int32_t number) {
    _lblSquadNumber->SetText(std::to_string(number));
}

uint8_t SquadCellView::GetSquadIndex() const {
    // 0 stands for a cell without a squad.
    return _squadInfo ? _squadInfo->SquadIndex : 0;
}

bool SquadCellView::IsSelect() const {
    return _goSelect->IsActiveSelf();
}

void SquadCellView::SetUnLock() {
    _goLock->SetActive(false);
    _goWrapper->SetActive(false);
}

void SquadCellView::OnSelectPC() {
    // The callback's answer is dropped here, so the selection mark does not change; a cell that
    // wants to react to it overrides this method.
    if (_calbackSelect) _calbackSelect();
}

void SquadCellView::OnRemoveSelectPC() {
    if (_callbackRemove) _callbackRemove();
}

void SquadCellView::RefreshRepairMarks() {
    // A cell that holds a friend or nothing has no own squad to check, so its marks stay
    // untouched.
    if (!_squadInfo) return;
    _IsRecoveryIng = Common::Store().IsRecoveryIng(*_squadInfo);
    _goRecoveryIng->SetActive(_IsRecoveryIng);
    if (!_IsRecoveryIng) _goNeedRecovery->SetActive(Common::Store().IsInabilitytoAct(*_squadInfo));
}

void SquadCellView::HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply) {
    // The reply is used just for its error code; which squad it concerns is not looked at, and
    // each listening cell checks its own squad afresh.
    if (reply.result->ErrorCode == 0) RefreshRepairMarks();
}

void SquadCellView::HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    if (reply.result->ErrorCode == 0) RefreshRepairMarks();
}

}  // namespace corvane
