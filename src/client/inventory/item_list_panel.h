// What the three equipment screens share: the grade, type, enchant-only and character-limit filters, the four item
// orders (grade, enchant level, time obtained, name) with the sort panel and the direction, and the saving of their
// state into the screen's set of the toggle store.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "client/app/toggle_manager.h"
#include "client/inventory/list_toggles.h"
#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Label;
class Template;
class UIReuseGrid;
struct Table_ItemEquip;

class ItemListPanel : public Panel_Base {
public:
    template <class Screen>
    static void DescribeItemList(Binder<Screen>& b) {
        b.FIELD(_gridItemList).FIELD(_toggleItemGrade).FIELD(_toggleItemType).OPTIONAL(_toggleItemMat);
        b.OPTIONAL(_toggleItemPCLimit).FIELD(_toggleSort).OPTIONAL(_goSortBtn).FIELD(_goSortPanel).FIELD(_lblSort);
        b.FIELD(_goOrderChange);
        b.METHOD(OnBtnSortOpen).METHOD(OnBtnSortClose).METHOD(OnBtnSortOrder).METHOD(OnBtnSortRank);
        b.METHOD(OnBtnSortEnchantLevel).METHOD(OnBtnSortGetTime).METHOD(OnBtnSortGetName).METHOD(ToogleChangeItem);
        b.METHOD(OnBack);
    }

    Ref<UIReuseGrid> _gridItemList;
    Refs<Toggle> _toggleItemGrade, _toggleItemType;
    Ref<Toggle> _toggleItemMat, _toggleItemPCLimit;
    Ref<Object> _goSortBtn, _goSortPanel, _goOrderChange;
    Ref<Label> _lblSort;

    void OnEscBack(Callback<> closed) override;
    void OnBack() override;

    // Rebuilds the list from the screen's source under the filters.
    virtual void ToogleChangeItem() = 0;
    void OnBtnSortOpen();
    void OnBtnSortClose();
    void OnBtnSortOrder();
    void OnBtnSortRank() { ApplyItemSort(0); }
    void OnBtnSortEnchantLevel() { ApplyItemSort(1); }
    void OnBtnSortGetTime() { ApplyItemSort(2); }
    void OnBtnSortGetName() { ApplyItemSort(3); }

    void SetItemToggleInfo(const ItemToggleInfo& info);
    ItemToggleInfo GetItemToggleInfo() const;

protected:
    // The screen's set in the toggle store, and whether that set is written to the preference store.
    virtual ItemToggleInfo& ScreenToggles() const = 0;
    virtual bool StoresToggles() const = 0;

    // Makes the grid's cells from the item cell template, hides the sort panel and applies the screen's set (the
    // defaults when its order is not one of the four) with its order.
    void PrepareItemList();
    void SortInit();
    void ApplyItemSort(int index);
    // The equipment row passes the four filters of the toggles as they stand.
    bool PassesItemFilters(const Table_ItemEquip& equip) const;
    void SaveToggle();
    // Every filter toggle rebuilds the list when it changes.
    void ListenToItemFilters();

private:
    Shared<Template> _cellTemplate;
};

}  // namespace corvane
