// The popup in which one product of the exchange shop is bought: two arrows choose the count (repeating while held),
// the materials needed for it show against those held, and the purchase goes to the server. The same popup, made
// anew by the shop when the reply comes, shows the result: the product and the count bought, or the goods delivered.
#pragma once

#include <string>

#include "client/ui/panel_base.h"
#include "client/webapi/model/shop_records.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Image;
class Label;
class Panel_ExShop;
class ScrollView;
class Table;
struct Table_ShopDesc;
struct WebGiveRewardInfo;

// One delivered consumable of the result: its icon, name and count.
class UIExShopBuyMsgItem : public Component {
public:
    static void Describe(Binder<UIExShopBuyMsgItem>& b);
    static constexpr std::string_view kTemplate = "UIExShopBuyMsgItem";

    Ref<Image> _sprIcon;
    Ref<Label> _lblItemName;
    Ref<Label> _lblItemCount;

    void SetReweard(std::string_view consumableKey, int32_t count);
};

class Panel_ExShopBuyMsg : public Panel_Base {
public:
    static void Describe(Binder<Panel_ExShopBuyMsg>& b);
    static constexpr std::string_view kTemplate = "Panel_ExShopBuyMsg";

    float autoCountStartDelay = 0.4f;
    float autoCountSecond = 0.1f;
    Ref<Label> _lblShopName;
    Ref<Image> _sprIcon;
    Ref<Object> _goShopItem;
    Ref<Object> _goResultShopItem;
    Ref<Image> _sprResultIcon;
    Ref<Label> _lblItemDesc;
    Ref<Label> _lblResultShopName;
    Ref<Label> _lblResultDesc;
    Ref<Label> _lblResulttCount;
    Refs<Object> _goNeedItem;
    Refs<Image> _sprPrice1;
    Refs<Label> _lblPrice1;
    Ref<Image> _sprPrice2;
    Ref<Label> _lblPrice2;
    Ref<Label> _lblBuyCount;
    Ref<Object> _goShopDataReward;
    Ref<Object> _goWebGiveReward;
    Ref<ScrollView> _scrollViewWeb;
    Ref<Table> _tbWebGiveReward;

    void SetShopData(const Shared<ExShopData>& product, const Ref<Panel_ExShop>& shop);
    void SetResultShopData(const Shared<ExShopData>& product, const Ref<Panel_ExShop>& shop);
    void SetResultWebGiveData(const Shared<ExShopData>& product, const Ref<Panel_ExShop>& shop,
                              const Shared<WebGiveRewardInfo>& reward);
    void SetNeedItemInfo(int32_t count);
    int32_t GetMaxCount() const;
    int32_t BuyCount() const { return _buyCount; }
    bool IsEnableBuy() const { return _isEnableBuy; }

    void OnBtnBuy();
    void OnBtnCancel() { OnBack(); }
    void OnBtnLeft();
    void OnBtnRight();
    void IncreaseBuyCountOn();
    void IncreaseBuyCountOff();
    void DecreaseBuyCountOn();
    void DecreaseBuyCountOff();

    void Start() override;
    void OnDestroy() override;

private:
    void KeepProduct(const Shared<ExShopData>& product, const Ref<Panel_ExShop>& shop);
    void ShowResult(bool rewardList);
    void ShowProductIcon(Image& icon) const;
    // "needed / held" for the material at `entry`, red while the held amount is short.
    std::string AmountLine(size_t entry, int32_t count);
    void Refuse();
    Routine AutoCount(bool increase);
    void HandlePakcetExShopBuy(W2C_EXSHOP_BUY& reply);

    Shared<ExShopData> _exShopData;
    Shared<Table_ShopDesc> _shopDesc;
    Ref<Panel_ExShop> _panelExShop;
    bool _isEnableBuy = false;
    int32_t _buyCount = 1;
    bool _isAutoCount = false;
};

}  // namespace corvane
