// The older equipment picker, on a plain grid of item cells: it picks an enchant target, puts a piece into one slot
// of a character (taking a worn piece off its wearer first), or picks several enchant materials. No screen of the
// game opens it; it has a small template of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/model/enums.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class Grid;
class Label;
class Template;
class UIInvenItem;
struct ClientItemInfo;
struct ClientPcInfo;
struct ItemInfo;

class Panel_ItemWarehouse : public Panel_Base {
public:
    static void Describe(Binder<Panel_ItemWarehouse>& b);
    static constexpr std::string_view kTemplate = "Panel_ItemWarehouse";

    // The mode decides which store list is shown, whether the two material buttons appear, and
    // what a tap leads to.
    enum class INVENTYPE : uint8_t {
        INVENTYPE_EQUIP_ENCHANT = 0,
        INVENTYPE_EQUIP_ITEM = 1,
        INVENTYPE_EQUIP_MATRIAL = 2
    };

    Ref<Label> _lblItemCount, _lblNoItem;
    Ref<Grid> _gridItemList;
    Ref<Object> _goEnchantMatBRankSelect, _goEnchantMatDecision;
    Refs<Toggle> _toggleItemGrade, _toggleItemType;

    INVENTYPE _invenType = INVENTYPE::INVENTYPE_EQUIP_ITEM;
    // 0 means no character, and Start then looks none up.
    uint64_t TargetPCID = 0;
    // Serial of the piece to preselect after a layout; 0 for none.
    uint64_t TargetItemSN = 0;
    std::string TargetPCKeyString;
    uint8_t TargetEquipSlotNo = 0;
    // 1 puts larger keys first, -1 smaller ones.
    int _invertSort = 1;
    // Set once the server has confirmed a taking-off.
    bool unquip = false;
    // While true, a confirmed taking-off leaves the popup open; a refused one resets it.
    bool changeEquip = false;

    Panel_ItemWarehouse();
    void Start() override;
    void OnDestroy() override;

    void SetEquipPc(ITEM_TYPE searchItemType, uint64_t targetPcId, std::string targetPcKeyString,
                    uint8_t targetEquipSlotNo, uint64_t targetItemSN);
    void SetEnchant(Callback<void(Shared<ClientItemInfo>)> callback);
    void SetMaterial(Shared<ItemInfo> targetItem, const Records<ItemInfo>& needItem,
                     Callback<void(Records<ClientItemInfo>)> callback);

    void ItemSelect(const Ref<UIInvenItem>& view);
    void OnBtnEquip();
    void OnBtnUnequip();
    void OnBtnBRankSelect();
    void OnBtnMatrialDecision();
    void OnBtnSortRank() { ChooseOrder(Order::Rank); }
    void OnBtnSortType() { ChooseOrder(Order::Type); }
    void OnBtnSortLevel() { ChooseOrder(Order::Level); }
    void OnBtnSortUse() { ChooseOrder(Order::Use); }
    void ToogleChangeItem();
    void onReposition();
    // Does nothing, but Describe registers it by name, so it has to exist.
    void MemeberCheck() {}
    void HandlePakcetSetEquipItem(const W2C_SET_EQUIPITEM& reply);
    void HandlePakcetUnSetEquipItem(const W2C_UNSET_EQUIPITEM& reply);

    // The sequence changes whenever onReposition sorts the list, so an index into it does not stay
    // valid across layouts.
    const std::vector<Ref<UIInvenItem>>& Views() const { return _listInven; }
    // The cell last passed to ItemSelect, null before that. In material mode it may be one that
    // was just deselected, so IsSelect on the cells is what counts.
    const Ref<UIInvenItem>& Selected() const { return _SelectItem; }

private:
    enum class Order { Rank, Use, Type, Level };

    void ChooseOrder(Order order);
    void ApplyOrder();
    void EquipStep(const Ref<UIInvenItem>& view);
    void StartExchange();

    Ref<UIInvenItem> _SelectItem;
    std::vector<Ref<UIInvenItem>> _listInven;
    // Materials chosen before the picker opened; later taps do not update it.
    Records<ItemInfo> _EnchantNeed;
    Shared<ItemInfo> _TargetEnchantItem;
    // The character being equipped, loaded once in Start and null without a target.
    Shared<ClientPcInfo> clientPcInfo;
    ITEM_TYPE _searchItemType = ITEM_TYPE::__MAX__;
    // Each callback is emptied as it answers, so at most one answer leaves the panel; OnDestroy
    // drops an unused one.
    Callback<void(Shared<ClientItemInfo>)> callbackEnchantSelect;
    Callback<void(Records<ClientItemInfo>)> callbackEnchantMat;
    // The order the list opens in, with pieces of the larger use value first.
    Order _order = Order::Use;
    Shared<Template> _cellTemplate;
};

}  // namespace corvane
