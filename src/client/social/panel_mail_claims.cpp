// The mailbox's claims: one letter or the first twenty loaded, the list after them, and the reward popup.
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/social/panel_mail.h"
#include "client/social/panel_mail_reward.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/mail_records.h"
#include "client/webapi/replies.h"

namespace corvane {

bool Panel_Mail::InventoryIsFull() {
    return Common::IsCheckPcInven(*this, "") || Common::IsCheckItemInven(*this, "") ||
           Common::IsCheckEtcItemInven(*this, "");
}

// Sends the claim only when a row is chosen and its cell still holds a letter. The selection is a
// position in the list, so CellAt turns it into the letter whose MailIndex goes to the server. The
// wait message goes up after the last check, because the reply's handler is what takes it down.
void Panel_Mail::OnBtnReward() {
    if (_selectMailIndex == -1 || InventoryIsFull()) return;
    const std::shared_ptr<ItemCellMail> cell = CellAt(_selectMailIndex);
    if (!cell || !cell->MailInfo) return;
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_MAIL_REWARD(store.AccessToken, store.WID, cell->MailInfo->MailIndex);
}

void Panel_Mail::OnBtnAllReward() {
    if (InventoryIsFull() || _listMailInfo.empty()) return;
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    // With 7 letters loaded the count is 7, with 35 it is 20. The cap also keeps the count within
    // the single byte it is cast to.
    const auto count = std::min<size_t>(kLargestClaim, _listMailInfo.size());
    C2WPacket::Send_C2W_MAIL_REWARD_ALL(store.AccessToken, store.WID, static_cast<uint8_t>(_tabType),
                                        _listMailInfo.front()->MailIndex, static_cast<uint8_t>(count));
}

void Panel_Mail::SelectFirst() {
    const std::shared_ptr<ItemCellMail> first = CellAt(0);
    if (!first) return;
    // Clears the mark on each cell before setting the new one, so that one row at most shows as
    // chosen. The redraw comes last because the rows read IsSelect when they are updated.
    for (const auto& [index, cell] : _dicMail) cell->IsSelect = false;
    first->IsSelect = true;
    _reGird->SetPostion(0);
    _selectMailIndex = 0;
    SetViewMail(*first->MailInfo);
    _reGird->UpdateAllCellData();
}

// What is left of the list after a claim: the first letter chosen, or the tab's first page asked for again.
void Panel_Mail::AfterClaim() {
    // What is left is read from the store's list, not from _dicMail, so the two must agree by the
    // time the first letter is chosen.
    const Records<MailInfo>& left = Common::Store().GetMailList();
    _listMailInfo.assign(left.begin(), left.end());
    if (_listMailInfo.empty()) {
        ShowEmpty();
        ForgetLoadedMail();
        RequestList(true, 0);
        return;
    }
    // With no cell at position 0, SelectFirst returns early and the selection stays -1, which
    // makes OnBtnReward do nothing.
    _selectMailIndex = -1;
    SelectFirst();
}

void Panel_Mail::HandlePakcetMailReward(W2C_MAIL_REWARD& reply) {
    // Taken down before the error check, so a refused claim does not leave the screen waiting.
    ShowWaitMessage(false, false);
    const MailRewardResult& result = *reply.result;
    if (result.ErrorCode != 0 || result.RewardMailIndexList.empty()) return;
    const auto claimed = _dicMail.find(result.RewardMailIndexList.front());
    if (claimed != _dicMail.end()) {
        // The row is removed from the grid before the map entry is erased, since erasing makes the
        // iterator that names the cell invalid.
        _reGird->RemoveItem(claimed->second, true);
        _dicMail.erase(claimed);
    }
    AfterClaim();
    OpenReward(result.RewardInfo);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_MAIL_INFO(store.AccessToken, store.WID);
}

void Panel_Mail::HandlePakcetMailRewardAll(W2C_MAIL_REWARD_ALL& reply) {
    ShowWaitMessage(false, false);
    const MailRewardResult& result = *reply.result;
    if (result.ErrorCode != 0) return;
    for (const uint64_t index : result.RewardMailIndexList) {
        const auto claimed = _dicMail.find(index);
        // An index without a cell is passed over, which also covers an index listed twice: its
        // entry is gone after the first pass.
        if (claimed == _dicMail.end()) continue;
        _reGird->RemoveItem(claimed->second, false);
        _dicMail.erase(claimed);
    }
    // One redraw serves the whole batch, after all claimed rows are out.
    _reGird->UpdateAllCellData();
    AfterClaim();
    OpenReward(result.RewardInfo);
}

// Resources, cash and items come first; a claim of characters or equipment alone opens their layout at once.
void Panel_Mail::OpenReward(const Shared<WebGiveRewardInfo>& reward) {
    const Ref<Object> popup = Place(Panel_MailReward::kTemplate, FirstUIRootObject());
    if (!popup || !reward) return;
    const Ref<Panel_MailReward> shown = popup->Get<Panel_MailReward>();
    // A claim of cash and a weapon starts with the first layout, and closing that popup brings up
    // the weapon.
    if (Panel_MailReward::HasEtc(*reward)) {
        shown->SetMailRewardEtc(reward);
    } else {
        shown->SetMailRewardPcAndEquip(reward);
    }
}

}  // namespace corvane
