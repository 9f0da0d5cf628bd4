// The enchant material picker: the pieces an equipment enchant may consume, and a preview of what those chosen would
// do to the target (its descriptions before and after, the levels gained, the experience and the cost). The
// workbench opens it with the target and the materials chosen so far, and gets the final choice back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/inventory/item_list_panel.h"

namespace corvane {

class GameTables;
class ItemCellInvenItem;
class ProgressBar;
class UIInvenItem;
struct ClientItemInfo;
struct ItemInfo;

// The three cost labels of an enchant with `materialPoints` at the target's level, less the research's share
// `discount`: each need, red where it is more than is held, with the discount's text when there is one; "-" for all
// three without a cost row or points.
std::array<std::string, 3> EnchantCostLabels(const GameTables& tables, int level, double materialPoints, float discount,
                                             const std::array<uint32_t, 3>& held);

class Panel_ItemMatInventory : public ItemListPanel {
public:
    static void Describe(Binder<Panel_ItemMatInventory>& b);
    static constexpr std::string_view kTemplate = "Panel_ItemMatInventory";

    Ref<Label> _lblItemCount, _lblNoItem;
    Ref<Object> _goTargetItemParent;
    Ref<Label> _lblEnchantBeforeDesc, _lblEnchantBeforeDetailDesc, _lblEnchantAfterDesc, _lblEnchantAfterDetailDesc;
    Ref<Label> _lblEnchantUpCount;
    Ref<Label> _lblEnchantExp;
    Ref<ProgressBar> _twSliderAfter;
    Ref<Label> _lblEnchantNeedMetal, _lblEnchantNeedNut, _lblEnchantNeedPower;
    Ref<Object> _goAfterStat;

    Panel_ItemMatInventory();
    void Start() override;
    void OnDestroy() override;

    void SetMaterial(Shared<ItemInfo> targetItem, const Records<ItemInfo>& needItem,
                     Callback<void(Records<ClientItemInfo>)> callbackEnchantMat);
    void ToogleChangeItem() override;
    void OnBtnMatrialDecision();
    void OnBtnBRankSelect();

    // The level the chosen materials carry the target to, and the levels gained.
    int SimulatedLevel() const { return _SimulationItemLv; }
    int UpCount() const { return _enchantUpCount; }
    const Records<ItemInfo>& Chosen() const { return _EnchantNeed; }

protected:
    ItemToggleInfo& ScreenToggles() const override;
    bool StoresToggles() const override { return true; }

private:
    using Record = std::shared_ptr<ItemCellInvenItem>;

    void OnTap(const Record& record);
    // Answers whether the choice changed; a refusal shows its box unless `quiet`.
    bool ItemSelect(const Record& record, bool quiet = false);
    bool ItemListSelect(const Record& record);
    bool Refusal(bool quiet);
    void TakeAllAlike(const Record& tapped);
    void SetEnchantInfo();
    int SelectedCount() const;
    bool IsChosen(uint64_t itemSN) const;

    Shared<ItemInfo> TargetItem;
    Shared<Table_ItemEquip> tableItemEquip;
    Record _SelectCellItem;
    std::vector<Record> _listInven, _listCurFilter;
    Records<ItemInfo> _EnchantNeed;
    int _SelectCount = 0;
    int _SimulationItemLv = 0;
    int _enchantUpCount = 0;
    double _totalEquipExp = 0;
    Ref<UIInvenItem> _targetInvenItem;
    Callback<void(Records<ClientItemInfo>)> callbackEnchantMat;
};

}  // namespace corvane
