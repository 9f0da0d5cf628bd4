// The mailbox: the system and normal letters in two tabs, ten at a time with a load-more footer, the chosen letter
// with its attachments, and the claims of one letter or of the first twenty loaded, which open the reward popup.
// A pilot's portrait stands beside it, drawn by a camera of the screen's own into a texture freed on close.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Camera;
class Grid;
class Label;
class Picture;
class RenderTexture;
class ScrollView;
class Table;
class Toggle;
class UIMailList;
class UIReuseGrid;
struct MailInfo;
struct WebGiveRewardInfo;

// One row of the list: the letter, its place, and whether it shows as chosen. It has no sort keys of its own, so
// the rows keep the order in which the letters were loaded.
class ItemCellMail : public IReuseCellData {
public:
    Shared<corvane::MailInfo> MailInfo;
    Callback<void(const Ref<UIMailList>&)> callbackfunc;
    bool IsSelect = false;
};

class Panel_Mail : public Panel_Base {
public:
    static void Describe(Binder<Panel_Mail>& b);
    static constexpr std::string_view kTemplate = "Panel_Mail";
    static constexpr int kPageSize = 10;
    static constexpr int kLargestClaim = 20;

    enum class TABTYPE : int32_t { TAB_NORMAL = 0, TAB_SYSTEM = 1, TAB_MAX = 2 };

    Ref<Picture> _texPc;
    Refs<Object> _Tabs;
    Ref<Label> _lblSystemAmount, _lblNormalAmount, _lblCount;
    Ref<Object> _goNotHaveMail;
    Ref<Label> _lblDay, _lblMailTitle;
    Refs<Toggle> _toggleTab;
    Ref<Label> _lblMailContents;
    Ref<Label> _lblMailMetal, _lblMailNutrient, _lblMailPower;
    Ref<Object> _goAddGift;
    Ref<UIReuseGrid> _reGird;
    Ref<Object> _goMailContents;
    Ref<Object> _goMailList;
    Ref<Camera> _cameraModel;
    Ref<Table> _tableView;
    Ref<ScrollView> _itemScrollView;
    Ref<Grid> _gridItem;
    Ref<Object> _goSystemNotice, _goNormalNotice;

    Panel_Mail& SetTabType(int32_t tab);
    void OnClickTab(const Ref<Object>& tab);
    void OnBtnReward();
    void OnBtnAllReward();
    void MailRefresh();

    TABTYPE ShownTab() const { return _tabType; }
    int SelectedRow() const { return _selectMailIndex; }
    size_t ListedCount() const { return _dicMail.size(); }

    void Start() override;
    void OnDestroy() override;

private:
    // A template of the interface's bundle, placed under the parent.
    static Ref<Object> Place(std::string_view name, const Ref<Object>& parent);
    void ShowPortrait();
    // Empties the store's list of loaded letters, which each page's reply grows.
    void ForgetLoadedMail();
    void TakeMailDots();
    void ChangeTabNormal();
    void ChangeTabSystem();
    void HandlePakcetMailList(W2C_MAIL_LIST& reply);
    void HandlePakcetMailReward(W2C_MAIL_REWARD& reply);
    void HandlePakcetMailRewardAll(W2C_MAIL_REWARD_ALL& reply);
    void HandlePakcetMailInfo(W2C_MAIL_INFO& reply);
    void InitMailList();
    void SetViewMail(const MailInfo& mail);
    void AddGift(const std::string& icon, const std::string& name, const std::string& amount);
    void OnSelectMail(const Ref<UIMailList>& row);
    void SelectFirst();
    void ShowEmpty();
    void AfterClaim();
    void RequestList(bool first, uint64_t lastMailIndex);
    void WriteCounts();
    bool InventoryIsFull();
    void OpenReward(const Shared<WebGiveRewardInfo>& reward);
    std::shared_ptr<ItemCellMail> CellAt(int position) const;

    std::array<void (Panel_Mail::*)(), 2> _changeTabs{};
    std::map<uint64_t, std::shared_ptr<ItemCellMail>> _dicMail;
    int32_t _selectMailIndex = -1;
    std::vector<Shared<MailInfo>> _listMailInfo;
    TABTYPE _tabType = TABTYPE::TAB_SYSTEM;
    Shared<RenderTexture> _renderTexture;
    uint32_t _SystemMailCount = 0, _NormalMailCount = 0;
    bool _initMail = false;
};

}  // namespace corvane
