// The material and consumable warehouse: the player's stacks of tickets, materials and gifts in three tabs, the
// chosen stack's name and description beside a larger view of it, and a question that throws part or all of a
// stack away.
#pragma once

#include <vector>

#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_scroll_view.h"
#include "client/webapi/replies_fwd.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class Button;
class Image;
class Label;
class Template;
class UIMaterialWarehouse;
class UIReuseGrid;
struct ClientItemInfo;
struct Table_ItemConsumable;

// One stack in the warehouse's list. Its sort keys are all empty: the list keeps the store's order.
class ItemCellMaterialData final : public IReuseCellData {
public:
    Shared<Table_ItemConsumable> TabelItemConsumable;
    Shared<ClientItemInfo> ItemInfo;
    Callback<void(Ref<UIMaterialWarehouse>)> callback;
    bool IsSelect = false;
};

// A stack's cell: icon, name and amount, the selection mark and the throw-away button.
class UIMaterialWarehouse : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIMaterialWarehouse>& b);
    static constexpr std::string_view kTemplate = "UIMaterialWarehouse";

    Ref<Image> _sprIcon;
    Ref<Label> _lblName, _lblAmount;
    Ref<Object> _goSelect, _goThrow;

    // Fills a view outside the list, which throws nothing away itself.
    void SetData(const Shared<Table_ItemConsumable>& row, const Shared<ClientItemInfo>& item);
    const Shared<ClientItemInfo>& GetItemInfo() const { return _item; }
    void HideSelect();
    void OnBtnSelect();
    void OnBtnThrow();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    void Fill(const Table_ItemConsumable* row, const Shared<ClientItemInfo>& item);

    int32_t _Index = 0;
    Shared<ClientItemInfo> _item;
    Callback<void(Ref<UIMaterialWarehouse>)> callback;
    std::shared_ptr<ItemCellMaterialData> res;
};

// Marks the template of the warehouse's selection area; it does nothing itself.
class UIMatrialWarehouse : public Component {
public:
    static void Describe(Binder<UIMatrialWarehouse>&) {}
};

class Panel_MaterialWarehouse : public Panel_Base {
public:
    static void Describe(Binder<Panel_MaterialWarehouse>& b);
    static constexpr std::string_view kTemplate = "Panel_MaterialWarehouse";

    enum class TABTYPE : int32_t { TAB_ENCHANT_CREATE = 0, TAB_ROBOT = 1, TAB_GIFT = 2, TAB_MAX = 3 };

    std::vector<Ref<Object>> _Tabs;
    Refs<Toggle> _toggleTab;
    Ref<UIReuseGrid> _reGrid;
    Ref<Label> _lblCash;
    Ref<Label> _lblItemName, _lblItemDesc;
    Ref<Object> _goSelect;
    Ref<Button> _btnWastebasket;

    Panel_MaterialWarehouse();
    void Start() override;
    void OnDestroy() override;

    void OnBtnClickTab(const Ref<Object>& tab);
    void ChangeTabEnchantCreate() { RefreshData(); }
    void ChangeTabRobot() { RefreshData(); }
    void ChangeTabGift() { RefreshData(); }
    // Asks to throw away the chosen stack, when it may be thrown away.
    void OnBtnWastebasket();
    void SetItemCount();
    void HandlePakcetRemoveConsumableItem(const W2C_REMOVE_CONSUMABLE_ITEM& reply);

    TABTYPE CurrentTab() const { return _eTabType; }

private:
    using ChangeTab = void (Panel_MaterialWarehouse::*)();

    void RefreshData();
    void OnTapCell(const std::shared_ptr<ItemCellMaterialData>& record, const Ref<UIMaterialWarehouse>& view);
    void ClearSelection();
    // The wastebasket is lit only while a stack that may be thrown away is chosen.
    void RefreshWastebasket();

    std::vector<ChangeTab> _changeTabs;
    Ref<UIMaterialWarehouse> _uiSelect;
    Ref<UIMaterialWarehouse> _uiOldSelect;
    std::shared_ptr<ItemCellMaterialData> _oldSelect;
    std::vector<std::shared_ptr<ItemCellMaterialData>> _listCellData;
    TABTYPE _eTabType = TABTYPE::TAB_ENCHANT_CREATE;
    Shared<Template> _cellTemplate;
};

// The throw-away question for a stack: an amount from 1 to the stack's count, then the request.
void AskThrowAway(const Shared<ClientItemInfo>& item, const std::string& itemName);

}  // namespace corvane
