// The purchase confirmation of a shop product: its name, picture, description and price, refusals for products the
// account has no room for, the question that leads to the cash tab when the cash is short, and the purchase itself.
// The same popup, switched to its result view, shows what was bought. Backgrounds have a layout of their own that
// shows the product's picture as a texture and offers no odds.
#pragma once

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Image;
class Label;
class Panel_Shop;
class Picture;
struct Table_Shop;
struct Table_ShopDesc;

class ShopBuyMsgBase : public Panel_Base {
public:
    static void Describe(Binder<ShopBuyMsgBase>& b);

    Ref<Label> _lblShopName;
    Ref<Object> _goPriceType;
    Ref<Label> _lblPrice;
    Ref<Object> _goShopItem, _goLackCash, _goResultShopItem;
    Ref<Label> _lblItemDesc;
    Ref<Label> _lblResultShopName, _lblResultPrice, _lblResultDesc;
    Ref<Object> _goCash;

    void Start() override;
    void OnDestroy() override;

    void SetShopData(const Shared<Table_Shop>& row, const Ref<Panel_Shop>& shop);
    void SetResultShopData(const Shared<Table_Shop>& row, const Ref<Panel_Shop>& shop);

    void OnBtnBuy();
    void OnBtnCancel();
    void OnBtnShopOpen();

    // The six capacity checks of the slot products; each shows its refusal and returns true when it refuses.
    bool IsCheckSquadSlotCount();
    bool IsCheckPCInvenSlotCount();
    bool IsCheckEquipInvenSlotCount();
    bool IsCheckPcRestoreSlotCount();
    bool IsCheckPCMakingSlotCount();
    bool IsCheckEquipMakingSlotCount();

    void PacketHandlerShopBuyCash(const W2C_SHOP_BUY_CASH& reply);

    const Shared<Table_Shop>& ShopData() const { return _shopData; }

protected:
    // The product's picture in the confirmation or the result view.
    virtual void ShowIcon(const std::string& /*name*/, bool /*result*/) {}
    virtual void ShowOdds(bool /*gacha*/) {}

    Shared<Table_Shop> _shopData;
    Shared<Table_ShopDesc> _shopDesc;
    Ref<Panel_Shop> _panelShop;

private:
    // True when the product is the slot product of the key and `full` holds: then "791" is shown.
    bool Refuses(std::string_view key, bool full);
    Routine OpenCashTabAfterBox();
};

class Panel_ShopBuyMsg : public ShopBuyMsgBase {
public:
    static void Describe(Binder<Panel_ShopBuyMsg>& b);
    static constexpr std::string_view kTemplate = "Panel_ShopBuyMsg";
    static constexpr std::string_view kTemplateSkin = "Panel_ShopBuyMsg_Skin";

    Ref<Image> _sprIcon, _sprResultIcon;
    Ref<Object> _goBtnPercentage;

    // A new popup of the layout under the first interface root.
    static Ref<Panel_ShopBuyMsg> Open(std::string_view layout);
    void OnBtnPercentage();

protected:
    void ShowIcon(const std::string& name, bool result) override;
    void ShowOdds(bool gacha) override;
};

class Panel_ShopBuyMsg_BG : public ShopBuyMsgBase {
public:
    static void Describe(Binder<Panel_ShopBuyMsg_BG>& b);
    static constexpr std::string_view kTemplate = "Panel_ShopBuyMsg_BG";

    Ref<Picture> _txIcon, _txResultIcon;

    static Ref<Panel_ShopBuyMsg_BG> Open();

protected:
    void ShowIcon(const std::string& name, bool result) override;
};

}  // namespace corvane
