// The collection book: every collectable character on the android and robot tabs, collected or not, each opening its
// detail page, and the troops with their progress and a one-time reward each. The collected count and its share are
// of the whole collection on both entry tabs.
#pragma once

#include <vector>

#include "client/app/event_bus.h"
#include "client/inventory/item_view_info.h"
#include "client/tables/model/data_table.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {
namespace CVEventSystem::Msg {
struct RewardItemInfo;
}  // namespace CVEventSystem::Msg

class Label;
class UIReuseGrid;
class UIReuseScrollView;
struct Table_CharCollection;
struct Table_TroopCategory;

class Panel_CharacterBook : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_CharacterBook>& b);
    static constexpr std::string_view kTemplate = "Panel_CharacterBook";

    enum class TABTYPE : uint8_t { TAB_ANDROID = 0, TAB_ROBOT = 1, TAB_SQUADVIEW = 2, TAB_MAX = 3 };

    std::vector<Ref<Object>> _goNotice;
    Ref<UIReuseGrid> _grid;
    Ref<UIReuseScrollView> _scrollView;
    Ref<UIReuseGrid> _reUseGrid;
    Ref<Label> _lblChrCount;
    Ref<Label> _lblChrPersent;
    std::vector<Ref<Object>> _Tabs;

    Panel_CharacterBook();

    void OnBtnClickTab(const Ref<Object>& tab);

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    TABTYPE TabType() const { return _eTabType; }

private:
    void RefreshNotice();
    void ShowList(bool troops);
    void ChangeTabAndroid();
    void ChangeTabRobot();
    void ChangeTabSquadView();
    void ShowEntries(int bodyType);
    void ClaimTroop(const Shared<Table_TroopCategory>& troop);
    void OnRewardItem(const CVEventSystem::Msg::RewardItemInfo& item);
    void HandlePakcetCollectionReward(W2C_COLLECTION_REWARD& reply);

    TABTYPE _eTabType = TABTYPE::TAB_ANDROID;
    std::vector<Callback<>> _changeTabs;
    DataTable<Table_CharCollection> _dcCharCollection;
    std::vector<ItemViewInfo> _itemList;
};

// "12 / 150": the collected count over the whole collection.
std::string BookCountText(size_t collected, size_t total);

}  // namespace corvane
