// The cash shop: the catalogue in nine category tabs, each with its notice dot, a product list shared by eight of
// them and, for backgrounds, a list beside a picture of the chosen one. Choosing a product opens its purchase
// confirmation; the shop shows what a purchase brought, a gacha's draws in their own box.
#pragma once

#include <array>
#include <vector>

#include "client/tables/model/enums.h"
#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_scroll_view.h"
#include "client/webapi/replies_fwd.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class Label;
class Image;
class Picture;
class Template;
class Toggle;
class UIReuseGrid;
class UIReuseScrollView;
struct ShopBuyInfo;
struct Table_Shop;

// One product of the list. Its sort keys are all empty: the shop orders its rows itself.
class ItemCellShopData final : public IReuseCellData {
public:
    Shared<Table_Shop> shopData;
    Shared<ShopBuyInfo> shopBuyInfo;  // as it was when the list was built or last refreshed; none if never bought
    Callback<void(Shared<Table_Shop>)> callbackSend;
};

// A product's cell, in the normal list ("UIShopItem") and in the background list ("UIShopItemBg").
class UIShopItem : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIShopItem>& b);
    static constexpr std::string_view kTemplate = "UIShopItem";
    static constexpr std::string_view kTemplateBg = "UIShopItemBg";

    Ref<Label> _lblName, _lblPrice, _lblTime, _lblLimit, _lblMoney, _lblAmount;
    Ref<Image> _sprItemIcon;
    Ref<Object> _goLimit, _goEvent, _goCash, _goNotice, _goSoldOut, _goAmount;

    const Shared<Table_Shop>& ShopData() const { return mShopData; }
    void OnBtnBuy();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    void ShowLimit(const Table_Shop& row, const Shared<ShopBuyInfo>& bought);

    Shared<Table_Shop> mShopData;
    Callback<void(Shared<Table_Shop>)> callbackSend;
};

class Panel_Shop : public Panel_Base {
public:
    static void Describe(Binder<Panel_Shop>& b);
    static constexpr std::string_view kTemplate = "Panel_Shop";
    static constexpr size_t kTabs = static_cast<size_t>(SHOP_CATEGORY::__MAX__);

    std::vector<Ref<Object>> _Tabs;
    Refs<Toggle> _toggleTab;
    std::vector<Ref<Object>> _notice;
    Ref<UIReuseGrid> _reGrid, _reGridBg;
    Ref<UIReuseScrollView> _reScrollView, _reScrollViewBg;
    Ref<Object> _goShopNone;
    Ref<Label> _lblShopNone;  // its text: the cash tab's says where cash comes from
    Ref<Object> _goNormalShop, _goBgShop;
    Ref<Label> _lblBgItemName, _lblBgItemDesc;
    Ref<Picture> _txBgItem;
    Ref<Label> _lblBgItemPrice;
    Ref<Object> _goEnableBuy, _goItemBgInfo;

    void Start() override;
    void OnDestroy() override;
    // Closes as any screen does, then runs the closing action that the opener stored.
    void OnEscBack(Callback<> closed) override;

    // Selects a tab and lists it; called by openers before the shop starts and by the purchase confirmation.
    void SetTab(SHOP_CATEGORY category);
    void SetCallbackBack(Callback<> back) { _callbackBack = std::move(back); }
    // Shows the result of a finished purchase of the product.
    void ShowBuyResult(const std::string& key);
    void RefreshShopData();
    void RefreshBgShopInfo();
    SHOP_CATEGORY GetCategory() const { return _curCategory; }
    const Ref<UIReuseGrid>& CurrentReGrid() const;
    const Ref<UIReuseScrollView>& CurrentScrollView() const;
    const Shared<Table_Shop>& SelectedProduct() const { return _selectData; }

    void OnBtnClickTab(const Ref<Object>& tab);
    void OnBtnItemBgBuy();

    void PacketHandlerShopCheckVer(const W2C_SHOP_CHECK_VER& reply);
    void PacketHandlerShopBuyCash(const W2C_SHOP_BUY_CASH& reply);

private:
    using ChangeTab = void (Panel_Shop::*)();

    void ChangeTabCash() { ChangeTabTo(SHOP_CATEGORY::CASH); }
    void ChangeTabBundle() { ChangeTabTo(SHOP_CATEGORY::BUNDLE); }
    void ChangeTabEvent() { ChangeTabTo(SHOP_CATEGORY::EVENT); }
    void ChangeTabResource() { ChangeTabTo(SHOP_CATEGORY::RESOURCE); }
    void ChangeTabTicket() { ChangeTabTo(SHOP_CATEGORY::TICKET); }
    void ChangeTabMatrial() { ChangeTabTo(SHOP_CATEGORY::MATERIAL); }
    void ChangeTabSlot() { ChangeTabTo(SHOP_CATEGORY::SLOT); }
    void ChangeTabGotcha() { ChangeTabTo(SHOP_CATEGORY::GACHA); }
    void ChangeTabBg() { ChangeTabTo(SHOP_CATEGORY::BACKGROUND); }
    void ChangeTabTo(SHOP_CATEGORY category);
    void ChooseProduct(const Shared<Table_Shop>& row, const std::shared_ptr<ItemCellShopData>& record);
    // The chosen record takes the store's purchase record of its product.
    void RefreshSelectedRecord();
    void ShowEmptyNote(bool show);
    // The tab's toggle: from the list of toggles when the template fills it, else on the tab's own object.
    Ref<Toggle> ToggleOf(SHOP_CATEGORY category) const;

    std::array<ChangeTab, kTabs> _changeTabs{};
    SHOP_CATEGORY _eTabType = SHOP_CATEGORY::GACHA;
    Shared<Table_Shop> _selectData;
    std::shared_ptr<ItemCellShopData> _selectCellData;
    SHOP_CATEGORY _curCategory = SHOP_CATEGORY::GACHA;
    std::vector<std::shared_ptr<ItemCellShopData>> _records;
    Shared<Template> _cellTemplate, _cellTemplateBg;
    bool _gridReady = false, _gridBgReady = false;
};

}  // namespace corvane
