// The cell that shows one owned piece of equipment, in an equipment list or in a fixed slot of a screen: its icon in
// its grade's frame, name, description, grade emblem and enchant level, who wears it (and whether that one is away
// exploring), the lock and the selection. Every filling sets or resets every mark, since a list reuses the cell for
// item after item. A long press opens the item's tooltip.
#pragma once

#include <vector>

#include "client/ui/reuse_scroll_view.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class Image;
class ItemCellInvenItem;
class Label;
struct ClientItemInfo;
struct Table_ItemEquip;

class UIInvenItem : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIInvenItem>& b);
    static constexpr std::string_view kTemplate = "UIInvenItem";
    // The icon of a row without a picture of its own.
    static constexpr std::string_view kDefaultIcon = "icon_weapon_03_Tier1_2";

    Ref<Image> _sprItemIcon;
    Ref<Label> _lblName, _lblDesc;
    Ref<Image> _sprGrade;
    Ref<Object> _goSelect, _goUsed;
    Ref<Image> _sprUsePcIcon;
    Ref<Label> _lblEnchantLevel;
    Ref<Object> _btnSelect;
    Ref<Object> _goLock;
    std::vector<Ref<Object>> _goGradeFrame;
    Ref<Object> _goOtherUser;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void SetItemInfo(Shared<ClientItemInfo> itemInfo, Callback<void(bool)> callbackSelect);
    uint64_t GetItemSN() const;
    void OnSelectItem();
    void OnDoubleClick();
    void OnLongPress();
    void Select(bool selected);
    void ToggleSelect();
    bool IsSelect() const;
    void SetLock();
    // The cell takes no more taps.
    void SetSelectDisable();

    const Shared<ClientItemInfo>& GetItemInfo() const { return _itemInfo; }
    const Shared<Table_ItemEquip>& GetTableItemEquip() const { return _tableItem; }
    const std::shared_ptr<ItemCellInvenItem>& CellData() const { return _cell; }
    uint64_t GetItemUID() const;
    int GetItemType() const;
    int GetEnchantLevel() const;
    int GetRank() const;
    int GetUse() const;
    std::string GetName() const;

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    Callback<void(bool)> _calbackSelect;
    Callback<> _callbackDoubleClick;
    Shared<ClientItemInfo> _itemInfo;
    Shared<Table_ItemEquip> _tableItem;
    std::shared_ptr<ItemCellInvenItem> _cell;
};

}  // namespace corvane
