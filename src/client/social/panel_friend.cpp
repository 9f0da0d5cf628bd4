/*
 * Runs the friend screen: the friend list, suggestions and search, requests received and requests
 * sent, each on its own tab. Choosing a tab clears or redraws its page and, except for the friend
 * list, asks the server for fresh data; the matching PacketHandle method then fills the page.
 * Friends, candidates and sent requests are records in reuse grids, each with a map by WID that
 * must change together with its grid. Received requests are separate objects in a table, tracked
 * in _friendListReq. Most button actions put up a wait message that the reply handler takes down.
 */
#include "client/social/panel_friend.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/chat_packets.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/social/panel_friend_chat.h"
#include "client/social/social_templates.h"
#include "client/social/ui_friend_rows.h"
#include "client/tables/model/const.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Friend);

namespace {

// The page size sent with the friend, received and sent list requests.
constexpr uint8_t kPage = 50;
constexpr int kLevelHighFirst = 362, kLevelLowFirst = 373, kTimeRecentFirst = 363, kTimeOldFirst = 393;
constexpr int kNamePlaceholder = 376, kNumberPlaceholder = 392;
constexpr int kRemoveAsk = 389, kRemoveLine = 390, kRemoveTitle = 391;
constexpr int kInviteTitle = 378, kInviteAsk = 380;
constexpr int kWithdrawTitle = 374, kWithdrawAsk = 908;
constexpr int kFull = 402, kNoRequests = 403, kOwnName = 821;
// These values go to the server as the search type, so they cannot be renumbered here alone.
constexpr uint8_t kByName = 1, kByNumber = 0;
// Fixed text behind the friend and sent-request counts. The accept checks use Const::FRIEND_MAX
// instead, so a new limit has to be changed in both places.
constexpr std::string_view kCapacity = " / 50";

// The screen empties the store's friend list before it asks again, and clears the store's friend notice.
DataManager& Store() {
    return const_cast<DataManager&>(Common::Store());
}

// A tab that its group turned off reports too; only the one turned on counts. A call from the code has no sender.
bool IsTurnedOn(const Ref<Object>& sender) {
    // A null sender and a sender without a Toggle both count as turned on; only a Toggle that is
    // off gives false.
    const Ref<Toggle> toggle = sender ? sender->Get<Toggle>() : nullptr;
    return !toggle || toggle->IsOn();
}

}  // namespace

void Panel_Friend::Describe(Binder<Panel_Friend>& b) {
    b.FIELD(_Tabs).FIELD(_lblFriendCount).FIELD(_lblFriendReqCount).FIELD(_gridReFriendList);
    b.FIELD(_gridReFriendAddList).FIELD(_gridReFriendReqList).FIELD(_tableFriendConfirm).FIELD(_inputSearch);
    b.FIELD(_lblLevelSorting).FIELD(_lblTimeSorting).FIELD(_golblNoFriend).FIELD(_golblNoRecv).FIELD(_golblNoReq);
    b.FIELD(_btnAllAccept).FIELD(_btnAllDeny).FIELD(_goPages);
    b.METHOD(OnBtnClickTab).METHOD(OnBtnNickNameSearch).METHOD(OnBtnUidSearch).METHOD(OnBtnSearch);
    b.METHOD(OnBtnRecommendFriendRefresh).METHOD(OnBtnConfirmRefresh).METHOD(OnBtnAllAccept).METHOD(OnBtnAllDeny);
    b.METHOD(OnBtnLevelSorting).METHOD(OnBtnTimeSorting).METHOD(OnBack);
}

void Panel_Friend::Start() {
    Show(true, false, false);
    // The grids must be initialised before the tab function below, which may already clear or fill
    // them.
    for (const Ref<UIReuseGrid>& grid : {_gridReFriendList, _gridReFriendAddList, _gridReFriendReqList}) {
        if (!grid->IsInit()) grid->InitData();
    }
    // Indexed by _tabType, so this order has to agree with TABTYPE as well as with _Tabs and
    // _goPages. Position 2, for example, is the page of received requests.
    _changeTabs = {&Panel_Friend::ChangeTabFriendList, &Panel_Friend::ChangeTabFriendAdd,
                   &Panel_Friend::ChangeTabFriendConfirm, &Panel_Friend::ChangeTabFriendReq};
    // The first tab is opened directly, because OnBtnClickTab ignores the tab that is already
    // chosen.
    ShowPage();
    (this->*_changeTabs[static_cast<size_t>(_tabType)])();
    // Called without a sender, which IsTurnedOn accepts, so the search box starts in name mode
    // with its placeholder and search type set.
    OnBtnNickNameSearch();
    EventManager::StartListening(this, &Panel_Friend::PacketHandleFindList);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleRecvList);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleReqList);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleRemove);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleReqRemove);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleSearch);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleFriendList);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleChatServer);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleAcceptAll);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleDenyAll);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleAccept);
    EventManager::StartListening(this, &Panel_Friend::PacketHandleInvite);
    EventManager::ChatStartListening(this, &Panel_Friend::HandleCreateRoom);
    // The sent list keeps the server's order until a sort button is pressed.
    _gridReFriendList->onCustomSort = LevelOrder();
    ClearNotice();
    ShowWaitMessage(true, false);
    // Emptied before the request goes out; PacketHandleFriendList later redraws from the store and
    // not from the reply.
    Store().FriendListInit();
    SendFriendList();
}

void Panel_Friend::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

// The screen can be left by this way or by OnBack. Both run the owner's callback and clear the
// notice, so a change to one usually belongs in the other too.
void Panel_Friend::OnEscBack(Callback<> closed) {
    closed();
    if (callbackOnBack) callbackOnBack();
    ClearNotice();
}

void Panel_Friend::OnBack() {
    Panel_Base::OnBack();
    if (callbackOnBack) callbackOnBack();
    ClearNotice();
}

// Called on opening, on entering the received requests and on leaving, since the screen has then
// shown what the notice points to.
void Panel_Friend::ClearNotice() {
    Store().SetAlram(REDDOT::FRIEND_CHANGED, false);
}

void Panel_Friend::SendFriendList() {
    C2WPacket::Send_C2W_FRIEND_LIST(Store().AccessToken, Store().WID, uint8_t{1}, uint64_t{0}, kPage);
}

// Tabs

void Panel_Friend::OnBtnClickTab(const Ref<Object>& tab) {
    if (!tab || !IsTurnedOn(tab)) return;
    // Tabs are matched by object name, so the names in _Tabs must differ; with two alike, the
    // first would be chosen. The position found becomes the tab type.
    const auto found =
        std::ranges::find_if(_Tabs, [&](const Ref<Object>& each) { return each && each->Name() == tab->Name(); });
    if (found == _Tabs.end()) return;
    const auto chosen = static_cast<TABTYPE>(found - _Tabs.begin());
    // Pressing the current tab again sends no second request, and a position from TAB_MAX on is
    // turned away before it can index _changeTabs.
    if (chosen == _tabType || chosen >= TABTYPE::TAB_MAX) return;
    _tabType = chosen;
    ShowPage();
    (this->*_changeTabs[static_cast<size_t>(_tabType)])();
}

void Panel_Friend::ShowPage() {
    for (size_t page = 0; page < _goPages.size(); ++page) {
        _goPages[page]->SetActive(page == static_cast<size_t>(_tabType));
    }
}

// The only tab that asks the server nothing: it redraws from the list the store already holds.
void Panel_Friend::ChangeTabFriendList() {
    OnRefreshFriendList();
}

void Panel_Friend::ChangeTabFriendAdd() {
    // Old candidates go at once, before the answer. The refresh button calls SendFindList alone,
    // so there the old rows stay until PacketHandleFindList replaces them.
    _gridReFriendAddList->ClearItem(true);
    _dicFriendAddList.clear();
    SendFindList();
}

void Panel_Friend::OnBtnRecommendFriendRefresh() {
    SendFindList();
}

void Panel_Friend::SendFindList() {
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_FRIEND_FINDLIST(Store().AccessToken, Store().WID, Store().GetUserLevel());
}

void Panel_Friend::ChangeTabFriendConfirm() {
    // The page starts in its empty state. PacketHandleRecvList lifts it only when it meets a
    // request, so an empty or failed answer leaves the label on and both buttons grey.
    _golblNoRecv->SetActive(true);
    GreyAllButtons(true);
    ClearNotice();
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_FRIEND_RECVLIST(Store().AccessToken, Store().WID, uint8_t{1}, uint64_t{0}, kPage);
}

void Panel_Friend::ChangeTabFriendReq() {
    _gridReFriendReqList->ClearItem(true);
    _dicFriendReqList.clear();
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_FRIEND_REQLIST(Store().AccessToken, Store().WID, uint8_t{1}, uint64_t{0}, kPage);
}

void Panel_Friend::GreyAllButtons(bool grey) {
    _btnAllAccept->SetInteractable(!grey);
    _btnAllDeny->SetInteractable(!grey);
}

void Panel_Friend::OnRefreshFriendList() {
    _dicFriendList.clear();
    // The bulk fills pass false to ClearItem and AddItem and finish with a single
    // UpdateAllCellData; places that change a grid without that call pass true.
    _gridReFriendList->ClearItem(false);
    const Records<FriendInfo>& friends = Store().GetFriendList();
    // Twelve friends read as "12 / 50".
    _lblFriendCount->SetPlainText(std::to_string(friends.size()) + std::string(kCapacity));
    // Shown first and hidden by the first friend in the loop, so an empty list keeps the label.
    _golblNoFriend->SetActive(true);
    for (const Shared<FriendInfo>& info : friends) {
        _golblNoFriend->SetActive(false);
        AddRow(*_gridReFriendList, _dicFriendList, info, &Panel_Friend::ChooseFriend);
    }
    _gridReFriendList->UpdateAllCellData();
}

// A pilot's row in a grid, kept by his WID, whose buttons go to `choose`.
void Panel_Friend::AddRow(UIReuseGrid& grid, std::map<uint64_t, Record>& rows, const Shared<FriendInfo>& info,
                          Choose choose) {
    // The callback holds its own share of `info`, so the data lives as long as the row can be
    // pressed. `choose` decides what the same kind of row does in each grid.
    auto record = std::make_shared<ItemCellFriendData>(
        info, Bind([this, info, choose](int32_t choice) { (this->*choose)(info, choice); }));
    grid.AddItem(record, false);
    // Grid and map hold the same record, which lets a reply that names only a WID find the row to
    // remove. Each WID is expected once per list, as the map keeps just the latest record for it.
    rows[info->WID] = record;
}

// Choices of the rows

void Panel_Friend::ChooseFriend(const Shared<FriendInfo>& info, int32_t choice) {
    // Only the third choice removes a friend. The row stays until PacketHandleRemove confirms it,
    // so a refused removal leaves the list unchanged.
    if (choice != static_cast<int32_t>(FriendChoice::Third)) return NoFunc();
    // Copied out so that the answer to the box needs only the number.
    const uint64_t wid = info->WID;
    ShowMessageBoxSubMsg(Localization::Format(kRemoveAsk, info->NickName), Localization::Get(kRemoveTitle),
                         Localization::Get(kRemoveTitle), Localization::Get(kRemoveLine), MessageType::YESNO,
                         Bind([this, wid] {
                             ShowWaitMessage(true, false);
                             C2WPacket::Send_C2W_FRIEND_REMOVE(Store().AccessToken, Store().WID, wid);
                         }),
                         nullptr);
}

void Panel_Friend::ChooseCandidate(const Shared<FriendInfo>& info, int32_t choice) {
    // For a candidate the second choice is the invitation; the row leaves the grid in
    // PacketHandleInvite.
    if (choice != static_cast<int32_t>(FriendChoice::Second)) return NoFunc();
    const uint64_t wid = info->WID;
    ShowMessageBox(Localization::Get(kInviteAsk), Localization::Get(kInviteTitle), Localization::Get(kInviteTitle),
                   MessageType::YESNO, Bind([this, wid] {
                       ShowWaitMessage(true, false);
                       C2WPacket::Send_C2W_FRIEND_INVITE(Store().AccessToken, Store().WID, wid);
                   }),
                   nullptr);
}

void Panel_Friend::ChooseReceived(const Ref<UIFriendListRecv>& row, int32_t choice) {
    if (!row || !row->Friend()) return;
    // Taken before the denial below destroys the row.
    const uint64_t wid = row->Friend()->WID;
    if (choice == static_cast<int32_t>(FriendChoice::Third)) {
        // The limit is tested before asking: with exactly Const::FRIEND_MAX friends the list is
        // full, the box appears and no request is sent.
        if (Store().GetFriendList().size() >= static_cast<size_t>(Const::FRIEND_MAX)) {
            ShowMessage(Localization::Get(kFull), MessageType::OK);
            return;
        }
        ShowWaitMessage(true, false);
        C2WPacket::Send_C2W_FRIEND_ACCEPT(Store().AccessToken, Store().WID, wid);
        return;
    }
    if (choice != static_cast<int32_t>(FriendChoice::Second)) return NoFunc();
    // A denial needs no answer: the row goes at once.
    C2WPacket::Send_C2W_FRIEND_DENY(Store().AccessToken, Store().WID, wid);
    // The object, its entry in _friendListReq and the table layout have to change together; a
    // leftover entry would keep the accept-all and deny-all buttons working on a row that is gone.
    row->GetObject()->Destroy();
    std::erase(_friendListReq, row);
    _tableFriendConfirm->Reposition();
    if (_friendListReq.empty()) {
        _golblNoRecv->SetActive(true);
        GreyAllButtons(true);
    }
}

void Panel_Friend::ChooseSent(const Shared<FriendInfo>& info, int32_t choice) {
    // For a sent request the second choice withdraws it, and PacketHandleReqRemove takes the row
    // away.
    if (choice != static_cast<int32_t>(FriendChoice::Second)) return NoFunc();
    const uint64_t wid = info->WID;
    ShowMessageBox(Localization::Get(kWithdrawAsk), Localization::Get(kWithdrawTitle),
                   Localization::Get(kWithdrawTitle), MessageType::YESNO, Bind([this, wid] {
                       ShowWaitMessage(true, false);
                       C2WPacket::Send_C2W_FRIEND_REQ_REMOVE(Store().AccessToken, Store().WID, wid);
                   }),
                   nullptr);
}

// Sorting

UIReuseGrid::Comparison Panel_Friend::LevelOrder() {
    // The direction is read from _levelSorting at each comparison, so flipping its sign turns the
    // order. With 1, level 40 comes before level 12; with -1, after it. Equal levels give false
    // both ways, as a strict order requires.
    return [this](const ReuseCellRecord& left, const ReuseCellRecord& right) {
        const int32_t a = left->GetLevel(), b = right->GetLevel();
        return _levelSorting > 0 ? a > b : a < b;
    };
}

void Panel_Friend::ResortGrids(bool byLevel) {
    const UIReuseGrid::Comparison order =
        byLevel ? LevelOrder()
                : UIReuseGrid::Comparison([this](const ReuseCellRecord& left, const ReuseCellRecord& right) {
                      // The contact time is read from ItemCellFriendData, hence the cast; a record
                      // of another type compares as equal to its neighbour.
                      const auto* a = dynamic_cast<const ItemCellFriendData*>(left.get());
                      const auto* b = dynamic_cast<const ItemCellFriendData*>(right.get());
                      if (!a || !b) return false;
                      // A positive _timeSorting puts the smaller contact value first, a negative
                      // one the larger.
                      return _timeSorting > 0 ? a->GetFinalContact() < b->GetFinalContact()
                                              : a->GetFinalContact() > b->GetFinalContact();
                  });
    // Both grids share one order, so the last button pressed, level or time, decides for both. The
    // candidate grid is left out.
    _gridReFriendList->onCustomSort = order;
    _gridReFriendReqList->onCustomSort = order;
}

void Panel_Friend::OnBtnLevelSorting() {
    _lblLevelSorting->SetText(Localization::Get(_levelSorting == 1 ? kLevelHighFirst : kLevelLowFirst));
    _levelSorting = -_levelSorting;
    ResortGrids(true);
    // Assigning the comparison does not move the rows by itself; this asks both grids to lay
    // themselves out again.
    _gridReFriendList->SetRepositionNow();
    _gridReFriendReqList->SetRepositionNow();
}

void Panel_Friend::OnBtnTimeSorting() {
    _timeSorting = -_timeSorting;
    _lblTimeSorting->SetText(Localization::Get(_timeSorting == -1 ? kTimeOldFirst : kTimeRecentFirst));
    ResortGrids(false);
    _gridReFriendList->SetRepositionNow();
    _gridReFriendReqList->SetRepositionNow();
}

// Search

void Panel_Friend::OnBtnNickNameSearch(const Ref<Object>& sender) {
    if (!IsTurnedOn(sender)) return;
    // The text is dropped on a switch, since a typed name would make no sense as a number.
    // Placeholder, input kind and search type must change together, because OnBtnSearch reads the
    // text according to _searchType.
    _inputSearch->SetValue("", false);
    _inputSearch->SetPlaceholder(Localization::Get(kNamePlaceholder));
    _inputSearch->Kind = InputKind::Standard;
    _searchType = kByName;
}

void Panel_Friend::OnBtnUidSearch(const Ref<Object>& sender) {
    if (!IsTurnedOn(sender)) return;
    _inputSearch->SetValue("", false);
    _inputSearch->SetPlaceholder(Localization::Get(kNumberPlaceholder));
    _inputSearch->Kind = InputKind::Digits;
    _searchType = kByNumber;
}

// The number is read before anything is shown: a text that is no account number sends nothing.
void Panel_Friend::OnBtnSearch() {
    const std::string text = _inputSearch->Value();
    // An empty box asks nothing, also of a guest who has not named himself yet (whose own name is empty).
    if (text.empty()) return;
    // The own-account test follows the search mode: the nickname when searching by name, the WID
    // written as text when searching by number.
    const bool own =
        _searchType == kByName ? text == Store().GetUserInfo()->NickName : text == std::to_string(Store().WID);
    if (own) {
        ShowMessage(Localization::Get(kOwnName), MessageType::OK);
        return;
    }
    // Stays 0 in a search by name, where the text alone carries the query.
    uint64_t wid = 0;
    if (_searchType == kByNumber) {
        // Requiring digits first rules out signs, blanks and letters: "12a" gives no number and
        // the method returns before the wait message goes up.
        const std::optional<uint64_t> number =
            text.find_first_not_of("0123456789") == std::string::npos ? TryParse<uint64_t>(text) : std::nullopt;
        if (!number) return;
        wid = *number;
    }
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_FRIEND_SEARCH(Store().AccessToken, Store().WID, _searchType, wid, text);
}

// Accept all and deny all

void Panel_Friend::OnBtnAllAccept() {
    // Judged by the rows on screen, so an empty page is answered locally without a request.
    if (_friendListReq.empty()) {
        ShowMessage(Localization::Get(kNoRequests), MessageType::OK);
        return;
    }
    if (Store().GetFriendList().size() > static_cast<size_t>(Const::FRIEND_MAX)) {
        ShowMessage(Localization::Get(kFull), MessageType::OK);
        return;
    }
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_FRIEND_ACCEPT_ALL(Store().AccessToken, Store().WID);
}

void Panel_Friend::OnBtnAllDeny() {
    if (_friendListReq.empty()) {
        ShowMessage(Localization::Get(kNoRequests), MessageType::OK);
        return;
    }
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_FRIEND_DENY_ALL(Store().AccessToken, Store().WID);
}

// Replies

void Panel_Friend::PacketHandleFriendList(W2C_FRIEND_LIST& reply) {
    // Taken down before the error test, here and in the other reply handlers, so a failed request
    // does not leave the screen blocked.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    OnRefreshFriendList();
}

void Panel_Friend::PacketHandleFindList(W2C_FRIEND_FINDLIST& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    _gridReFriendAddList->ClearItem(false);
    _dicFriendAddList.clear();
    for (const Shared<FriendInfo>& info : reply.result->FindFriendList) {
        if (!info) continue;
        AddRow(*_gridReFriendAddList, _dicFriendAddList, info, &Panel_Friend::ChooseCandidate);
    }
    _gridReFriendAddList->UpdateAllCellData();
}

void Panel_Friend::PacketHandleSearch(W2C_FRIEND_SEARCH& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // Cleared only after a successful search; after an error the text stays in the box for another
    // try.
    _inputSearch->SetValue("", false);
    // Results share the grid and map of the suggestions and replace them, so an invitation works
    // the same for both. A success without an Info leaves the grid empty.
    _gridReFriendAddList->ClearItem(false);
    _dicFriendAddList.clear();
    if (const Shared<FriendInfo>& info = reply.result->Info) {
        AddRow(*_gridReFriendAddList, _dicFriendAddList, info, &Panel_Friend::ChooseCandidate);
    }
    _gridReFriendAddList->UpdateAllCellData();
}

void Panel_Friend::PacketHandleInvite(W2C_FRIEND_INVITE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0 || !reply.result->InviteInfo) return;
    const auto found = _dicFriendAddList.find(reply.result->InviteInfo->WID);
    // The grid may have been refilled while the invitation was under way; then there is no row
    // left to remove.
    if (found == _dicFriendAddList.end()) return;
    // The grid needs the record held by the map entry, so the entry is erased afterwards.
    _gridReFriendAddList->RemoveItem(found->second, true);
    _dicFriendAddList.erase(found);
}

void Panel_Friend::PacketHandleRecvList(W2C_FRIEND_RECVLIST& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // Objects and list are emptied together before the new rows are made, so _friendListReq never
    // refers to rows of the previous answer.
    _tableFriendConfirm->GetObject()->DestroyChildren();
    _friendListReq.clear();
    for (const Shared<FriendInfo>& info : reply.result->FriendRecvList) {
        if (!info) continue;
        _golblNoRecv->SetActive(false);
        GreyAllButtons(false);
        const Ref<Object> made = MakeFromInterface("UIFriendListRecv", _tableFriendConfirm->GetObject());
        if (!made) continue;
        const Ref<UIFriendListRecv> row = made->Get<UIFriendListRecv>();
        // The callback carries the row itself, because ChooseReceived has to destroy it and take
        // it out of _friendListReq.
        row->SetFriendInfo(info, Bind([this, row](int32_t choice) { ChooseReceived(row, choice); }));
        _friendListReq.push_back(row);
    }
    _tableFriendConfirm->Reposition();
}

void Panel_Friend::ShowReceivedRows() {
    _tableFriendConfirm->RepositionNowNotScrollView();
    // Buttons and label are worked out from the list again, so the list must be up to date before
    // this is called.
    GreyAllButtons(_friendListReq.empty());
    _golblNoRecv->SetActive(_friendListReq.empty());
}

void Panel_Friend::PacketHandleAccept(W2C_FRIEND_ACCEPT& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0 || !reply.result->AcceptFriendInfo) return;
    const uint64_t wid = reply.result->AcceptFriendInfo->WID;
    for (auto row = _friendListReq.rbegin(); row != _friendListReq.rend(); ++row) {
        if (!*row || !(*row)->Friend() || (*row)->Friend()->WID != wid) continue;
        (*row)->GetObject()->Destroy();
        // A reverse iterator's base lies one element past the one it names, so it is advanced
        // first. With three rows and a match on the last, next(row).base() is position 2, the
        // matching row. The erase invalidates the iterators, hence the break.
        _friendListReq.erase(std::next(row).base());
        break;
    }
    ShowReceivedRows();
}

void Panel_Friend::PacketHandleAcceptAll(W2C_FRIEND_ACCEPT_ALL& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    const std::vector<uint64_t>& accepted = reply.result->FriendWidList;
    // The predicate also destroys the object of each row it drops. Rows whose WID the server did
    // not list stay, for requests that were not accepted.
    std::erase_if(_friendListReq, [&](const Ref<UIFriendListRecv>& row) {
        if (!row || !row->Friend() || std::ranges::find(accepted, row->Friend()->WID) == accepted.end()) return false;
        row->GetObject()->Destroy();
        return true;
    });
    ShowReceivedRows();
    // The reply is read only for its WIDs, so the friends' details come from a new friend list
    // request with a wait of its own.
    ShowWaitMessage(true, false);
    SendFriendList();
}

void Panel_Friend::PacketHandleDenyAll(W2C_FRIEND_DENY_ALL& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // Nothing in the reply names single requests, so a success removes every row.
    _friendListReq.clear();
    _tableFriendConfirm->GetObject()->DestroyChildren();
    _golblNoRecv->SetActive(true);
    GreyAllButtons(true);
}

void Panel_Friend::PacketHandleReqList(W2C_FRIEND_REQLIST& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    _gridReFriendReqList->ClearItem(false);
    _dicFriendReqList.clear();
    for (const Shared<FriendInfo>& info : reply.result->FriendReqList) {
        if (!info) continue;
        AddRow(*_gridReFriendReqList, _dicFriendReqList, info, &Panel_Friend::ChooseSent);
    }
    _gridReFriendReqList->UpdateAllCellData();
    // Runs after the fill, because the count and the empty label come from the size of the map.
    SetReqCount();
}

void Panel_Friend::SetReqCount() {
    _lblFriendReqCount->SetPlainText(std::to_string(_dicFriendReqList.size()) + std::string(kCapacity));
    _golblNoReq->SetActive(_dicFriendReqList.empty());
}

void Panel_Friend::PacketHandleRemove(W2C_FRIEND_REMOVE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    const auto found = _dicFriendList.find(reply.result->RemoveFriendWID);
    if (found == _dicFriendList.end()) return;
    _gridReFriendList->RemoveItem(found->second, true);
    _dicFriendList.erase(found);
    // The number comes from the store, which must have dropped the friend by now, while the empty
    // label follows the rows on screen.
    _lblFriendCount->SetPlainText(std::to_string(Store().GetFriendList().size()) + std::string(kCapacity));
    _golblNoFriend->SetActive(_dicFriendList.empty());
}

void Panel_Friend::PacketHandleReqRemove(W2C_FRIEND_REQ_REMOVE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    const auto found = _dicFriendReqList.find(reply.result->ReqRemoveFriendWID);
    if (found == _dicFriendReqList.end()) return;
    _gridReFriendReqList->RemoveItem(found->second, true);
    _dicFriendReqList.erase(found);
    // Must follow the erase, or the withdrawn request would still be counted.
    SetReqCount();
}

void Panel_Friend::PacketHandleChatServer(W2C_FRIEND_CHATSERVER_INFO&) {
    ShowWaitMessage(false, false);
}

void Panel_Friend::HandleCreateRoom(const CH2C_FRIEND_CREATE_ROOM& packet) {
    if (packet.nErrCode != 0) return;
    const Records<FriendInfo>& friends = Store().GetFriendList();
    // The packet names the friend only by WID; the chat panel needs his full record, so an offer
    // from someone outside the friend list is ignored.
    const auto found =
        std::ranges::find_if(friends, [&](const Shared<FriendInfo>& f) { return f && f->WID == packet.FriendWid; });
    if (found == friends.end()) return;
    // An offer sent before the server heard the player leave that room comes after the leave: it is not the friend
    // asking again, and opening it would only say that he has left.
    if (Store().HasLeftRoom(packet.ChatRoomIdx)) return;
    // The server offers the room it keeps again after each friend list: one already open here is not opened twice.
    for (const Ref<Panel_FriendChat>& open : GetObject()->GetAllInChildren<Panel_FriendChat>()) {
        if (open->RoomIndex() == packet.ChatRoomIdx) return;
    }
    // Created as a child of this screen, which is what lets the search above find rooms that are
    // already open.
    const Ref<Object> room = MakeFromInterface(Panel_FriendChat::kTemplate, GetObject());
    if (!room) return;
    room->Get<Panel_FriendChat>()->SetChatRoomInfo(*found, packet.ChatRoomIdx);
}

}  // namespace corvane
