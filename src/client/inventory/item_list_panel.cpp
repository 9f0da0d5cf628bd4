/*
 * Carries the filter and sort state of an equipment screen between its toggles, the grid and the
 * stored set. PrepareItemList sets up the grid and applies the stored set; from then on the
 * toggles hold the filters, and GetItemToggleInfo reads them back for each test and for saving.
 * The sort direction is kept in GameManager's InvertSort, which the comparisons read. Leaving
 * through OnBack or OnEscBack writes the state back.
 */
#include "client/inventory/item_list_panel.h"

#include "client/app/game_manager.h"
#include "client/inventory/ui_inven_item.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_grid.h"
#include "client/ui/sort_order.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Captions, comparisons and the numbers passed by the sort buttons share one order: 0 grade, 1
// enchant level, 2 time, 3 name.
constexpr std::string_view kSortCaptions[kItemSortCount] = {"inventory.sort.grade", "inventory.sort.enchant",
                                                            "inventory.sort.time", "inventory.sort.name"};

template <int (*Order)(const IReuseCellData&, const IReuseCellData&, int)>
UIReuseGrid::Comparison ItemOrder() {
    // Reads the direction at each comparison, so a change of direction needs a new sort but no new
    // comparison.
    return [](const ReuseCellRecord& a, const ReuseCellRecord& b) {
        return Order(*a, *b, GameManager::Instance()->InvertSort) < 0;
    };
}

const std::array<UIReuseGrid::Comparison, kItemSortCount>& ItemSortFunc() {
    static const std::array<UIReuseGrid::Comparison, kItemSortCount> orders = {
        ItemOrder<&Common::SortItemGrade<IReuseCellData>>(), ItemOrder<&Common::SortItemEnchantLevel<IReuseCellData>>(),
        ItemOrder<&Common::SortItemGetTime<IReuseCellData>>(), ItemOrder<&Common::SortItemGetName<IReuseCellData>>()};
    return orders;
}

// A missing or unbound toggle counts as off.
bool IsOn(const Refs<Toggle>& toggles, size_t index) {
    return index < toggles.size() && toggles[index] && toggles[index]->IsOn();
}

}  // namespace

void ItemListPanel::PrepareItemList() {
    _cellTemplate = ResourceManager::LoadUIPrefab(UIInvenItem::kTemplate);
    // The grid must have its cell maker before SortInit, which ends by updating the grid. The
    // maker captures this panel and uses the template it holds.
    _gridItemList->InitData([this] { return _cellTemplate->Instantiate(_gridItemList->GetObject()); });
    SortInit();
}

void ItemListPanel::SortInit() {
    _goSortPanel->SetActive(false);
    ItemToggleInfo& stored = ScreenToggles();
    // Writes the usable set back into the store's own entry. With a stored order of 7 the whole
    // set falls back to the defaults, filters included.
    stored = UsableToggles(stored);
    _goOrderChange->SetActive(stored.SortOrder != -1);
    SetItemToggleInfo(stored);
    for (size_t i = 0; i < _toggleSort.size(); ++i) _toggleSort[i]->Set(static_cast<int>(i) == stored.Sort, false);
    ApplyItemSort(stored.Sort);
}

void ItemListPanel::ListenToItemFilters() {
    for (const Refs<Toggle>* group : {&_toggleItemGrade, &_toggleItemType}) {
        for (const Ref<Toggle>& toggle : *group) toggle->Change.Add(Bind(&ItemListPanel::ToogleChangeItem));
    }
    // Only these two toggles may be absent, so only they are tested before use.
    for (const Ref<Toggle>& toggle : {_toggleItemMat, _toggleItemPCLimit}) {
        if (toggle) toggle->Change.Add(Bind(&ItemListPanel::ToogleChangeItem));
    }
}

void ItemListPanel::SetItemToggleInfo(const ItemToggleInfo& info) {
    for (size_t i = 0; i < _toggleItemGrade.size() && i < info.Grade.size(); ++i) {
        _toggleItemGrade[i]->Set(info.Grade[i], false);
    }
    for (size_t i = 0; i < _toggleItemType.size() && i < info.Type.size(); ++i) {
        _toggleItemType[i]->Set(info.Type[i], false);
    }
    if (_toggleItemMat) _toggleItemMat->Set(info.Mat, false);
    if (_toggleItemPCLimit) _toggleItemPCLimit->Set(info.PCLimit, false);
    // Sets the shared direction, which is why SortInit calls this before it applies the order.
    GameManager::Instance()->InvertSort = info.SortOrder;
    for (size_t i = 0; i < _toggleSort.size(); ++i) {
        _toggleSort[i]->StartsActive = static_cast<int32_t>(i) == info.Sort;
    }
}

ItemToggleInfo ItemListPanel::GetItemToggleInfo() const {
    ItemToggleInfo info;
    for (size_t i = 0; i < info.Grade.size(); ++i) info.Grade[i] = IsOn(_toggleItemGrade, i);
    for (size_t i = 0; i < info.Type.size(); ++i) info.Type[i] = IsOn(_toggleItemType, i);
    info.Mat = _toggleItemMat && _toggleItemMat->IsOn();
    info.PCLimit = _toggleItemPCLimit && _toggleItemPCLimit->IsOn();
    info.SortOrder = GameManager::Instance()->InvertSort;
    // With no sort toggle on, the order is 0, grade; with several on, the last one wins.
    info.Sort = 0;
    for (size_t i = 0; i < _toggleSort.size(); ++i) {
        if (IsOn(_toggleSort, i)) info.Sort = static_cast<int32_t>(i);
    }
    return info;
}

// An absent toggle reads as off, which alone would hide enchant-only or limited items. Passing on
// which toggles exist lets those items through.
bool ItemListPanel::PassesItemFilters(const Table_ItemEquip& equip) const {
    return IsListedEquipment(
        equip, GetItemToggleInfo(),
        {.hasMaterial = _toggleItemMat != nullptr, .hasCharacterLimit = _toggleItemPCLimit != nullptr});
}

void ItemListPanel::ApplyItemSort(int index) {
    // An index outside 0 to 3, such as -1 or 4, sorts by grade.
    const size_t order = index >= 0 && index < kItemSortCount ? static_cast<size_t>(index) : 0;
    // The comparison goes in before the update and repositioning, so that both work with the new
    // order.
    _gridItemList->onCustomSort = ItemSortFunc()[order];
    _lblSort->SetText(Localization::Get(kSortCaptions[order]));
    _gridItemList->UpdateAllCellData();
    _gridItemList->SetRepositionNow();
    _goSortPanel->SetActive(false);
}

void ItemListPanel::OnBtnSortOrder() {
    FlipSortOrder(*_gridItemList, *_goOrderChange);
}

void ItemListPanel::OnBtnSortOpen() {
    _goSortPanel->SetActive(true);
}

void ItemListPanel::OnBtnSortClose() {
    _goSortPanel->SetActive(false);
}

void ItemListPanel::SaveToggle() {
    // The screen's set is updated in memory in either case; StoresToggles decides only whether the
    // store is saved as well.
    ScreenToggles() = GetItemToggleInfo();
    if (StoresToggles()) ToggleManager::Instance().SaveToggle();
}

void ItemListPanel::OnEscBack(Callback<> closed) {
    // Saves before the base class takes over, as OnBack does.
    SaveToggle();
    Panel_Base::OnEscBack(std::move(closed));
}

void ItemListPanel::OnBack() {
    SaveToggle();
    Panel_Base::OnBack();
}

}  // namespace corvane
