// The friend screen: four tabs (the friends, recommendations with a search by name or account number, requests
// received and requests sent), each action one world request behind the wait overlay. While it is open, a room
// offered by the chat server with one of the friends opens the chat room over it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/ui/panel_base.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class ItemCellFriendData;
class Label;
class Table;
class TextInput;
class UIFriendListRecv;
class UIReuseGrid;
struct CH2C_FRIEND_CREATE_ROOM;
struct FriendInfo;

class Panel_Friend : public Panel_Base {
public:
    static void Describe(Binder<Panel_Friend>& b);
    static constexpr std::string_view kTemplate = "Panel_Friend";

    enum class TABTYPE : uint8_t {
        TAB_FRIENDLIST = 0,
        TAB_FRIENDADD = 1,
        TAB_FRIENDCONFIRM = 2,
        TAB_FRIENDREQ = 3,
        TAB_MAX
    };
    using ChangeTab = void (Panel_Friend::*)();

    Refs<Object> _Tabs;
    Ref<Label> _lblFriendCount, _lblFriendReqCount;
    Ref<UIReuseGrid> _gridReFriendList, _gridReFriendAddList, _gridReFriendReqList;
    Ref<Table> _tableFriendConfirm;
    Ref<TextInput> _inputSearch;
    Ref<Label> _lblLevelSorting, _lblTimeSorting;
    Ref<Object> _golblNoFriend, _golblNoRecv, _golblNoReq;
    Ref<Button> _btnAllAccept, _btnAllDeny;
    Refs<Object> _goPages;  // each tab's page, shown while its tab is

    void SetOnback(Callback<> back) { callbackOnBack = std::move(back); }
    TABTYPE ShownTab() const { return _tabType; }

    void OnBtnClickTab(const Ref<Object>& tab);
    // From the search kind's tabs, whose sender is the tab; one that its group turned off does nothing.
    void OnBtnNickNameSearch(const Ref<Object>& sender = nullptr);
    void OnBtnUidSearch(const Ref<Object>& sender = nullptr);
    void OnBtnSearch();
    void OnBtnRecommendFriendRefresh();
    void OnBtnConfirmRefresh() { ChangeTabFriendConfirm(); }
    void OnBtnAllAccept();
    void OnBtnAllDeny();
    void OnBtnLevelSorting();
    void OnBtnTimeSorting();

    void Start() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;
    void OnBack() override;

private:
    using Record = std::shared_ptr<ItemCellFriendData>;
    using Choose = void (Panel_Friend::*)(const Shared<FriendInfo>&, int32_t);

    void ChangeTabFriendList();
    void ChangeTabFriendAdd();
    void ChangeTabFriendConfirm();
    void ChangeTabFriendReq();
    void ShowPage();
    void AddRow(UIReuseGrid& grid, std::map<uint64_t, Record>& rows, const Shared<FriendInfo>& info, Choose choose);
    void OnRefreshFriendList();
    void SendFriendList();
    void SendFindList();
    void GreyAllButtons(bool grey);
    void ShowReceivedRows();
    void SetReqCount();
    UIReuseGrid::Comparison LevelOrder();
    void ResortGrids(bool byLevel);
    void ClearNotice();

    void ChooseFriend(const Shared<FriendInfo>& info, int32_t choice);
    void ChooseCandidate(const Shared<FriendInfo>& info, int32_t choice);
    void ChooseReceived(const Ref<UIFriendListRecv>& row, int32_t choice);
    void ChooseSent(const Shared<FriendInfo>& info, int32_t choice);

    void PacketHandleFindList(W2C_FRIEND_FINDLIST& reply);
    void PacketHandleRecvList(W2C_FRIEND_RECVLIST& reply);
    void PacketHandleReqList(W2C_FRIEND_REQLIST& reply);
    void PacketHandleRemove(W2C_FRIEND_REMOVE& reply);
    void PacketHandleReqRemove(W2C_FRIEND_REQ_REMOVE& reply);
    void PacketHandleSearch(W2C_FRIEND_SEARCH& reply);
    void PacketHandleFriendList(W2C_FRIEND_LIST& reply);
    void PacketHandleChatServer(W2C_FRIEND_CHATSERVER_INFO& reply);
    void PacketHandleAcceptAll(W2C_FRIEND_ACCEPT_ALL& reply);
    void PacketHandleDenyAll(W2C_FRIEND_DENY_ALL& reply);
    void PacketHandleAccept(W2C_FRIEND_ACCEPT& reply);
    void PacketHandleInvite(W2C_FRIEND_INVITE& reply);
    void HandleCreateRoom(const CH2C_FRIEND_CREATE_ROOM& packet);

    std::array<ChangeTab, 4> _changeTabs{};
    uint8_t _searchType = 1;
    int32_t _levelSorting = 1, _timeSorting = 1;
    std::map<uint64_t, Record> _dicFriendList, _dicFriendAddList, _dicFriendReqList;
    Callback<> callbackOnBack;
    TABTYPE _tabType = TABTYPE::TAB_FRIENDLIST;
    Refs<UIFriendListRecv> _friendListReq;
};

}  // namespace corvane
