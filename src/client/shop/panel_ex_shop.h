// The exchange shop: goods bought with the consumables that the player holds rather than with cash, on six tabs, and
// on the skin tabs costume tickets traded for skins and back. Beside the products it lists the player's materials. A
// product opens its purchase popup; the shop hears the purchase's reply, shows the result in a new popup and
// refreshes the counts.
#pragma once

#include <array>
#include <string>

#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_scroll_view.h"
#include "client/webapi/model/shop_records.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Image;
class Label;
class Toggle;
class UIReuseGrid;
class UIExShopMatItem;
struct ClientItemInfo;
struct Table_ItemConsumable;

// A product of the list, with the account's purchases of it (none before the first) and the action of a tap.
class ItemCellExShopData : public IReuseCellData {
public:
    Shared<ExShopData> exShopData;
    Shared<ExShopBuyInfo> exShopBuyInfo;
    Callback<void(const Shared<ExShopData>&)> callbackSend;
    bool isChar = false;  // the icon comes from the character atlas
};

// A held material of the list beside the products.
class ItemCellExShopMatData : public IReuseCellData {
public:
    Shared<Table_ItemConsumable> TabelItemConsumable;
    Shared<ClientItemInfo> ItemInfo;
    Callback<void(const Ref<UIExShopMatItem>&)> callback;
    bool IsSelect = false;
};

// One product: its name and icon, the price in one or two materials, and what the purchase limit leaves.
class UIExShopItem : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIExShopItem>& b);
    static constexpr std::string_view kTemplate = "UIExShopItem";

    Ref<Label> _lblName;
    Refs<Object> _goNeedItem;  // the one-material and the two-material layouts
    Refs<Image> _sprPrice1;
    Ref<Image> _sprPrice2;
    Refs<Label> _lblPrice1;
    Ref<Label> _lblPrice2;
    Ref<Image> _sprItemIcon;
    Ref<Object> _goSoldOut;
    Ref<Label> _lblAmount;
    Ref<Object> _goAmount;

    const ExShopData& Product() const { return *mShopData; }
    void OnBtnBuy();
    void OnDestroy() override;

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    void ShowLimit(const ItemCellExShopData& cell);

    Shared<ExShopData> mShopData = MakeShared<ExShopData>();
    Callback<void(const Shared<ExShopData>&)> callbackSend;
};

// One held material: its icon, name and count, with its tooltip; a skin shows its mark.
class UIExShopMatItem : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIExShopMatItem>& b);
    static constexpr std::string_view kTemplate = "UIExShopMatItem";

    Ref<Object> _goSkin;
    Ref<Label> _lblSkinValue;
    Ref<Image> _sprIcon;
    Ref<Label> _lblName;
    Ref<Label> _lblAmount;
    Ref<Object> _goSelect;

    // Shows a stack without marks, tooltip or place in the list.
    void SetData(const Shared<Table_ItemConsumable>& row, const Shared<ClientItemInfo>& item);
    const Shared<ClientItemInfo>& GetItemInfo() const { return _item; }
    void HideSelect();
    void OnBtnSelect() {}

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    void ShowStack(const Table_ItemConsumable& row, const ClientItemInfo& item);

    Shared<ClientItemInfo> _item;
    Callback<void(const Ref<UIExShopMatItem>&)> callback;
    std::shared_ptr<ItemCellExShopMatData> res;
};

class Panel_ExShop : public Panel_Base {
public:
    static void Describe(Binder<Panel_ExShop>& b);
    static constexpr std::string_view kTemplate = "Panel_ExShop";

    // The tabs, in the order of EXSHOP_CATEGORY.
    enum class TABTYPE : uint8_t { EVENT, ENCHANT, MAKING, SELL_SKIN, SKIN, CHAR_ITEM, TAB_MAX };
    static constexpr size_t kTabs = static_cast<size_t>(TABTYPE::TAB_MAX);

    Refs<Object> _Tabs;
    Refs<Toggle> _toggleTab;
    Ref<UIReuseGrid> _reGridShopItem;
    Ref<UIReuseGrid> _reGridConsumView;
    Ref<UIReuseScrollView> _reScrollView;
    Ref<Label> _lblShopNone;
    Ref<Object> _goSkinMat;
    Ref<Object> _goConsumableMat;
    Ref<Object> _goBtnSellSkin;
    Ref<Label> _lblSkinTicket;

    void SetTab(TABTYPE tab);
    void OnBtnClickTab(const Ref<Object>& clicked);
    void OnBtnSellSkin() { SetTab(TABTYPE::SELL_SKIN); }
    void RefreshShopData();
    void RefreshConsumableView();
    std::string SetNoneShopMsg() const;
    bool IsEnableConsume(const ExShopData& product) const;
    void SetCallbackBack(Callback<> back) { _callbackBack = std::move(back); }
    TABTYPE CurrentTab() const { return _eTabType; }

    void Start() override;
    void OnDestroy() override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;

private:
    using ChangeTab = void (Panel_ExShop::*)();
    void ChangeTabEvent() { ShowCategory(TABTYPE::EVENT); }
    void ChangeTabEnchantMat() { ShowCategory(TABTYPE::ENCHANT); }
    void ChangeTabMakingMat() { ShowCategory(TABTYPE::MAKING); }
    void ChangeTabSkinToTicket() { ShowCategory(TABTYPE::SELL_SKIN); }
    void ChangeTabTicketToSkin() { ShowCategory(TABTYPE::SKIN); }
    void ChangeTabCharItem() { ShowCategory(TABTYPE::CHAR_ITEM); }
    void ShowCategory(TABTYPE tab);
    void ChooseProduct(const Shared<ExShopData>& product);
    void HandlePakcetExShopCheckVer(W2C_EXSHOP_CHECK_VER& reply);
    void HandlePakcetExShopBuy(W2C_EXSHOP_BUY& reply);

    std::array<ChangeTab, kTabs> _changeTabs{};
    Shared<ExShopData> _selectData;
    std::shared_ptr<ItemCellExShopData> _selectCellData;
    TABTYPE _eTabType = TABTYPE::EVENT;
    TABTYPE _curCategory = TABTYPE::EVENT;
};

// Shows a product's icon, from the characters' atlas for a character's product, else from the items'.
void ShowExchangeIcon(Image& icon, std::string_view sprite, bool isChar);

// Whether the product can be offered: a text row and one or two consumables of at least one each.
bool IsOfferedExchange(const ExShopData& product);

}  // namespace corvane
