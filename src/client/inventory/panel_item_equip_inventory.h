// The equipment slot picker: the pieces that fit one slot of one character, the piece in the slot beside the one
// tapped, and the button that puts the tapped piece on or takes it off. A piece that another character wears is
// taken off that one first. It closes once the server has done it; the details screen learns of the change through
// the data store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/inventory/item_list_panel.h"
#include "client/tables/model/enums.h"
#include "client/webapi/replies_fwd.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class ItemCellInvenItem;
class UIInvenItem;
struct ClientItemInfo;
struct ClientPcInfo;

// The requests of both equipment pickers: the piece into the slot of the character, and the piece off its wearer.
void SendEquipItem(const ClientItemInfo& item, uint64_t pcId, const std::string& pcKey, uint8_t slotNo);
void SendUnequipItem(const ClientItemInfo& item);
// The second step of a change of wearer, as a routine of the picker: once the taking-off is answered, the fitting.
template <class Picker>
Routine EquipOnceTakenOff(Picker* picker) {
    picker->changeEquip = true;
    while (picker->changeEquip) {
        if (picker->unquip) {
            picker->OnBtnEquip();
            picker->changeEquip = false;
            picker->unquip = false;
            co_return;
        }
        co_await NextFrame();
    }
}

class Panel_ItemEquipInventory : public ItemListPanel {
public:
    static void Describe(Binder<Panel_ItemEquipInventory>& b);
    static constexpr std::string_view kTemplate = "Panel_ItemEquipInventory";

    Ref<Label> _lblItemCount, _lblNoItem;
    Ref<Object> _goBtnUnEquip, _goBtnEquip;
    Ref<Object> _goCurrentItemParent;
    Ref<Label> _currentItemName, _currentItemDesc, _currentItemDetailDesc;
    Ref<Object> _goChangeItemParent;
    Ref<Label> _changeItemName, _changeItemDesc, _changeItemDetailDesc;
    std::vector<Ref<Object>> _goItemType;

    uint64_t TargetPCID = 0;
    uint64_t TargetItemSN = 0;
    std::string TargetPCKeyString;
    uint8_t TargetEquipSlotNo = 0;
    bool unquip = false;
    bool changeEquip = false;

    Panel_ItemEquipInventory();
    void Start() override;
    void OnDestroy() override;

    void SetEquipPc(ITEM_TYPE searchItemType, uint64_t targetPcId, std::string targetPcKeyString,
                    uint8_t targetEquipSlotNo, uint64_t targetItemSN);
    void ToogleChangeItem() override;
    void OnBtnEquip();
    void OnBtnUnequip();
    void HandlePakcetSetEquipItem(const W2C_SET_EQUIPITEM& reply);
    void HandlePakcetUnSetEquipItem(const W2C_UNSET_EQUIPITEM& reply);

protected:
    ItemToggleInfo& ScreenToggles() const override;
    bool StoresToggles() const override { return true; }

private:
    using Record = std::shared_ptr<ItemCellInvenItem>;

    void ItemSelect(const Record& record);
    void RefreshEquipInfo();
    void RefreshEquipBtn(const ClientItemInfo& item);
    void ShowPanel(Ref<UIInvenItem>& cell, const Ref<Object>& parent, const Shared<ClientItemInfo>& item, Label& name,
                   Label& desc, Label& detail);
    void AskChange();
    void CloseDone();

    Record _SelectCellItem;
    Ref<UIInvenItem> _currentItem, _changeItem;
    std::vector<Record> _listInven;
    Shared<ClientPcInfo> clientPcInfo;
    ITEM_TYPE _searchItemType = ITEM_TYPE::__MAX__;
};

}  // namespace corvane
