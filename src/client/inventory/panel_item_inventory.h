// The equipment inventory: every piece the player owns in a filtered, sorted grid. As the warehouse it locks and
// unlocks the chosen piece and can hide what is worn; the workbench opens it to pick one piece to enchant, or many
// to take apart, and gets the pick through its callback.
#pragma once

#include <cstdint>

#include "client/inventory/item_list_panel.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class ItemCellInvenItem;
struct ClientItemInfo;

class Panel_ItemInventory : public ItemListPanel {
public:
    static void Describe(Binder<Panel_ItemInventory>& b);
    static constexpr std::string_view kTemplate = "Panel_ItemInventory";

    enum class INVENTYPE : uint8_t {
        INVENTYPE_WAREHOUSE = 0,
        INVENTYPE_EQUIP_ENCHANT = 1,
        INVENTYPE_EQUIP_DISASSEMBLE = 2
    };

    Ref<Object> _goLock, _goUnLock;
    Ref<Label> _lblItemCount, _lblNoItem;
    Ref<Object> _goConfirm;
    Ref<Toggle> _toggleEquippedHide;
    Ref<Label> _lblTip;

    Panel_ItemInventory();
    void Start() override;
    void OnDestroy() override;

    void SetEnchant(Callback<void(Shared<ClientItemInfo>)> callbackEnchantSelect);
    void SetDisassemble(const Records<ClientItemInfo>& listSelectedItem,
                        Callback<void(Records<ClientItemInfo>)> callback);
    INVENTYPE Mode() const { return _invenType; }
    const Records<ClientItemInfo>& DisassembleSelection() const { return _listDisSelectedItem; }

    void ToogleChangeItem() override;
    void OnBtnLock();
    void OnBtnUnLock();
    void OnBtnEquippedHide();
    void OnBtnMatrialDecision();
    void HandlePakcetItemLockChangeState(const W2C_ITEMLOCK_CHANGE_STATE& reply);

protected:
    ItemToggleInfo& ScreenToggles() const override;
    bool StoresToggles() const override { return _invenType == INVENTYPE::INVENTYPE_EQUIP_DISASSEMBLE; }

private:
    Records<ClientItemInfo> SourceItems() const;
    void ItemSelect(const std::shared_ptr<ItemCellInvenItem>& record);
    void SelectAllAlike(const std::shared_ptr<ItemCellInvenItem>& record);
    void RefreshItemLock();
    void SendLock(uint8_t state);
    void HandOver();

    INVENTYPE _invenType = INVENTYPE::INVENTYPE_WAREHOUSE;
    std::shared_ptr<ItemCellInvenItem> _oldCellItem, _selectCellItem;
    std::vector<std::shared_ptr<ItemCellInvenItem>> _listCurFilter;
    Records<ClientItemInfo> _listDisSelectedItem;
    Callback<void(Shared<ClientItemInfo>)> callbackEnchantSelect;
    Callback<void(Records<ClientItemInfo>)> callbackDisassemble;
};

}  // namespace corvane
