/*
 * Lets the player choose materials for enchanting one target piece and previews the result as they
 * choose. SetMaterial supplies the target, the earlier picks and the callback before Start, which
 * makes one record for each candidate. Choices live in two places that must agree: IsSelect on the
 * records, which limits and the final answer use, and _EnchantNeed, from which SetEnchantInfo adds
 * up the points. Each change of choice runs SetEnchantInfo, whose simulated level then decides in
 * Refusal whether another piece may be added. OnBtnMatrialDecision hands the marked pieces back
 * and leaves.
 */
#include "client/inventory/panel_item_mat_inventory.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/item_cell_inven_item.h"
#include "client/inventory/ui_inven_item.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/number_animations.h"
#include "client/ui/reuse_grid.h"
#include "client/workbench/model/equip_enchant.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ItemMatInventory);

namespace {

constexpr int kEnchantedQuestion = 224;
constexpr int kEnchantedTitle = 223;
constexpr int kEnchantedYes = 42;
constexpr int kTooManyMaterials = 841;
constexpr int kTopReached = 849;
constexpr int kDiscountText = 506;
constexpr int kBGrade = 2;
constexpr float kBarSeconds = 0.5f;

}  // namespace

// Makes the three cost texts in the order of the held amounts, which SetEnchantInfo passes as
// metal, nutrient and power. Without a cost for the level all three read "-".
std::array<std::string, 3> EnchantCostLabels(const GameTables& tables, int level, double materialPoints, float discount,
                                             const std::array<uint32_t, 3>& held) {
    const std::optional<std::array<int32_t, 3>> cost = EquipEnchant::Cost(tables, level, materialPoints, discount);
    if (!cost) return {"-", "-", "-"};
    std::array<std::string, 3> labels;
    for (size_t i = 0; i < labels.size(); ++i) {
        const int32_t need = (*cost)[i];
        // The test for a positive need comes before the cast, since a negative number would turn
        // into a huge unsigned one and show as short. A need of 500 with 300 held gets the red
        // prefix; with 500 held it does not.
        if (need > 0 && static_cast<uint32_t>(need) > held[i]) labels[i] = Common::COLOR_RED;
        labels[i] += std::to_string(need);
        // The discount is a fraction and is shown as a percentage: 0.25 puts 25 into the text. At
        // 0 nothing is added.
        if (discount != 0) labels[i] += " " + Format(Localization::Get(kDiscountText), discount * 100) + "%";
    }
    return labels;
}

Panel_ItemMatInventory::Panel_ItemMatInventory() {
    isShow = true;
}

void Panel_ItemMatInventory::Describe(Binder<Panel_ItemMatInventory>& b) {
    DescribeItemList(b);
    b.FIELD(_lblItemCount).FIELD(_lblNoItem).FIELD(_goTargetItemParent).FIELD(_lblEnchantBeforeDesc);
    b.FIELD(_lblEnchantBeforeDetailDesc).FIELD(_lblEnchantAfterDesc).FIELD(_lblEnchantAfterDetailDesc);
    b.FIELD(_lblEnchantUpCount).FIELD(_lblEnchantExp).FIELD(_twSliderAfter).FIELD(_lblEnchantNeedMetal);
    b.FIELD(_lblEnchantNeedNut).FIELD(_lblEnchantNeedPower).FIELD(_goAfterStat);
    b.METHOD(OnBtnMatrialDecision).METHOD(OnBtnBRankSelect);
}

// Has to run before Start. With no target the equipment row is null too, and SetEnchantInfo then
// shows its placeholders.
void Panel_ItemMatInventory::SetMaterial(Shared<ItemInfo> targetItem, const Records<ItemInfo>& needItem,
                                         Callback<void(Records<ClientItemInfo>)> callback) {
    TargetItem = std::move(targetItem);
    tableItemEquip = TargetItem ? Common::Store().GetTableItemEquip(TargetItem->ItemKeyString) : nullptr;
    _EnchantNeed.insert(_EnchantNeed.end(), needItem.begin(), needItem.end());
    callbackEnchantMat = std::move(callback);
}

ItemToggleInfo& Panel_ItemMatInventory::ScreenToggles() const {
    return ToggleManager::Instance().Item_EnchantMat;
}

bool Panel_ItemMatInventory::IsChosen(uint64_t itemSN) const {
    return std::ranges::any_of(_EnchantNeed, [&](const Shared<ItemInfo>& item) { return item->ItemSN == itemSN; });
}

void Panel_ItemMatInventory::Start() {
    Show(true, false, false);
    AddResources(false);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    PrepareItemList();
    ListenToItemFilters();
    const DataManager& store = Common::Store();
    for (const Shared<ClientItemInfo>& item : store.GetAllItemWithOutAction()) {
        // The target can't be its own material, so it is left out of the list and of the count.
        if (!item->TableItemEquip || (TargetItem && item->ItemSN == TargetItem->ItemSN)) continue;
        auto record = std::make_shared<ItemCellInvenItem>();
        record->itemInfo = item;
        // A weak pointer, because the record owns the callbacks and a shared one would keep it
        // alive through itself.
        const std::weak_ptr<ItemCellInvenItem> weak = record;
        record->callbackSelect = Bind([this, weak](bool chosen) {
            if (const Record held = weak.lock(); held && chosen) OnTap(held);
        });
        record->callbackDoubleClick = Bind([this, weak] {
            if (const Record held = weak.lock()) TakeAllAlike(held);
        });
        // Picks brought in through SetMaterial show as chosen from the start.
        record->IsSelect = IsChosen(item->ItemSN);
        _listInven.push_back(record);
        // This list gets every candidate and is not narrowed when the filters change.
        _listCurFilter.push_back(record);
    }
    ToogleChangeItem();
    _lblItemCount->SetText(fmt::format("{} / {}", _listInven.size(), store.GetInvenMaxCount(INVENTYPE::INVEN_EQUIP)));
    _lblNoItem->GetObject()->SetActive(_listInven.empty());
    // Runs once the records exist, so the preview and the simulated level already include the
    // earlier picks before the first tap.
    SetEnchantInfo();
}

void Panel_ItemMatInventory::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    // Releases the callback and what it captured when the screen closes without a decision.
    callbackEnchantMat = nullptr;
}

// Puts the same records back into the grid, so pieces hidden by a filter keep their mark and still
// count as materials.
void Panel_ItemMatInventory::ToogleChangeItem() {
    _gridItemList->ClearItem(false);
    for (const Record& record : _listInven) {
        if (PassesItemFilters(*record->itemInfo->TableItemEquip)) _gridItemList->AddItem(record, false);
    }
    _gridItemList->UpdateAllCellData();
    _gridItemList->SetRepositionNow();
}

void Panel_ItemMatInventory::OnTap(const Record& record) {
    // Only adding an enchanted piece needs the question. An unenchanted piece, or one being taken
    // back, goes straight to ItemSelect.
    if (record->itemInfo->EnchantLevel == 0 || record->IsSelect) {
        ItemSelect(record);
        return;
    }
    ShowMessage(Localization::Get(kEnchantedQuestion), Localization::Get(kEnchantedTitle),
                Localization::Get(kEnchantedYes), "", "", MessageType::YESNO,
                Bind([this, record] { ItemSelect(record); }), nullptr, nullptr);
}

int Panel_ItemMatInventory::SelectedCount() const {
    return static_cast<int>(std::ranges::count_if(_listInven, [](const Record& record) { return record->IsSelect; }));
}

// Tells whether another piece must be turned down, with the count tested before the level. With
// one place left a piece is still accepted; the next is refused. The level is the one simulated
// from the present picks, so once they reach the top no more can be added. The quiet form gives
// the same answer without a message.
bool Panel_ItemMatInventory::Refusal(bool quiet) {
    const int key = SelectedCount() >= Const::MAX_ITEM_ENCHANT_MAT_COUNT ? kTooManyMaterials
                    : _SimulationItemLv >= Const::MAX_ITEM_ENCHANT_LEVEL ? kTopReached
                                                                         : 0;
    if (key == 0) return false;
    if (!quiet) ShowMessage(Localization::Get(key), MessageType::OK);
    return true;
}

// Flips one piece and returns false only when adding it is refused, in which case nothing has
// changed. Removal is never refused.
bool Panel_ItemMatInventory::ItemSelect(const Record& record, bool quiet) {
    if (!record->IsSelect) {
        if (Refusal(quiet)) return false;
        // The test for an existing entry keeps a piece from being counted twice in the points.
        if (!IsChosen(record->itemInfo->ItemSN)) _EnchantNeed.push_back(record->itemInfo);
    } else {
        std::erase_if(_EnchantNeed,
                      [&](const Shared<ItemInfo>& item) { return item->ItemSN == record->itemInfo->ItemSN; });
    }
    _SelectCellItem = record;
    record->IsSelect = !record->IsSelect;
    _gridItemList->UpdateAllCellData();
    SetEnchantInfo();
    return true;
}

// Adds but never removes: a piece already chosen counts as success, so a loop over alike pieces
// goes on past it. Redrawing the grid is left to the caller, which does it once at the end.
bool Panel_ItemMatInventory::ItemListSelect(const Record& record) {
    if (record->IsSelect) return true;
    if (Refusal(false)) return false;
    if (!IsChosen(record->itemInfo->ItemSN)) _EnchantNeed.push_back(record->itemInfo);
    record->IsSelect = true;
    // Needed after each piece and not just once at the end, because the next Refusal reads the
    // level worked out here.
    SetEnchantInfo();
    return true;
}

// Every unenchanted piece of the same kind, hidden ones too, up to the first refusal.
void Panel_ItemMatInventory::TakeAllAlike(const Record& tapped) {
    for (const Record& record : _listCurFilter) {
        if (record->itemInfo->ItemKeyString != tapped->itemInfo->ItemKeyString || record->itemInfo->EnchantLevel != 0)
            continue;
        if (!ItemListSelect(record)) break;
    }
    _gridItemList->UpdateAllCellData();
}

// Each press flips every B-grade candidate, hidden ones too, up to the limit. A refusal is told once a press.
void Panel_ItemMatInventory::OnBtnBRankSelect() {
    _SelectCount = 0;
    bool told = false;
    for (const Record& record : _listInven) {
        if (record->GetGrade() != kBGrade) continue;
        // _SelectCount counts the pieces tried in this press, whether added, removed or refused;
        // it is not the number chosen.
        if (_SelectCount >= Const::MAX_ITEM_ENCHANT_MAT_COUNT) {
            if (!told) ShowMessage(Localization::Get(kTooManyMaterials), MessageType::OK);
            break;
        }
        // A refusal does not end the loop, since pieces further on may be marked and can still be
        // taken back. This path goes past OnTap, so enchanted pieces are flipped without its
        // question.
        if (!ItemSelect(record, told)) told = true;
        ++_SelectCount;
    }
}

void Panel_ItemMatInventory::OnBtnMatrialDecision() {
    if (!callbackEnchantMat) return;
    Records<ClientItemInfo> chosen;
    // Collected from the records and not from _EnchantNeed, so the answer follows the order of the
    // list and includes marked pieces that a filter hides.
    for (const Record& record : _listInven) {
        if (record->IsSelect) chosen.push_back(record->itemInfo);
    }
    const auto answer = callbackEnchantMat;
    // Cleared before the call, so a second press finds no callback and returns at once.
    callbackEnchantMat = nullptr;
    answer(chosen);
    OnBack();
}

// Recomputes the whole preview from the target and _EnchantNeed. It never changes the target
// itself; the reached level is only simulated.
void Panel_ItemMatInventory::SetEnchantInfo() {
    if (!TargetItem || !tableItemEquip) {
        _goAfterStat->SetActive(false);
        for (const Ref<Label>& label : {_lblEnchantBeforeDesc, _lblEnchantAfterDesc}) label->SetText("-");
        for (const Ref<Label>& label : {_lblEnchantBeforeDetailDesc, _lblEnchantAfterDetailDesc}) label->SetText("");
        _lblEnchantUpCount->SetText("+0");
        for (const Ref<Label>& label : {_lblEnchantNeedMetal, _lblEnchantNeedNut, _lblEnchantNeedPower}) {
            label->SetText("-");
        }
        _lblEnchantExp->SetText("- / -");
        TweenSlider::Begin(_twSliderAfter, kBarSeconds, 0);
        _totalEquipExp = 0;
        return;
    }
    const DataManager& store = Common::Store();
    // The target's cell is made on the first call and reused, as this method runs on every change
    // of choice.
    if (!_targetInvenItem) {
        const Ref<Object> made =
            ResourceManager::LoadUIPrefab(UIInvenItem::kTemplate)->Instantiate(_goTargetItemParent);
        _targetInvenItem = made ? made->Get<UIInvenItem>() : nullptr;
    }
    if (_targetInvenItem) _targetInvenItem->SetItemInfo(store.GetItem(TargetItem->ItemSN), nullptr);
    const int level = TargetItem->EnchantLevel;
    double materials = 0;
    for (const Shared<ItemInfo>& item : _EnchantNeed)
        materials += EquipEnchant::MaterialPoints(store, item->ItemKeyString);
    // Points already in the target count too: 30 held and two materials of 50 give a total of 130.
    _totalEquipExp = TargetItem->EnchantPoint + materials;
    const int need = EquipEnchant::Requirement(store, tableItemEquip, level + 1);
    // The bar sets the whole total against the need of the very next level, while the text at the
    // end uses the points left over at the reached level.
    TweenSlider::Begin(_twSliderAfter, kBarSeconds, EquipEnchant::BarFill(_totalEquipExp, need));

    const Shared<ResearchInfo> research = store.GetResourceSearchInfo(RESEARCH_RESULT::ENCHANTCOST_DOWN);
    // A missing research entry or an effect value that can't be parsed means no discount.
    const float discount = research ? TryParse<float>(research->EffectValue).value_or(0.0f) : 0.0f;
    const std::array<std::string, 3> cost =
        EnchantCostLabels(store, level, materials, discount, {store.Metal, store.Nutrient, store.Power});
    _lblEnchantNeedMetal->SetText(cost[0]);
    _lblEnchantNeedNut->SetText(cost[1]);
    _lblEnchantNeedPower->SetText(cost[2]);

    // Works out how far the total carries the piece from its present level. The reached level is
    // kept in _SimulationItemLv, where Refusal compares it with the highest level.
    const EquipEnchantLevel reach = EquipEnchant::Reach(store, tableItemEquip, level, _totalEquipExp);
    _SimulationItemLv = reach.reached;
    _enchantUpCount = reach.upCount;
    _lblEnchantUpCount->SetText("+" + std::to_string(_enchantUpCount));
    // The stats after enchanting are shown only if at least one level is gained; below that the
    // count reads "+0".
    _goAfterStat->SetActive(_enchantUpCount > 0);
    _lblEnchantBeforeDesc->SetText(Common::GetItemDesc(*TargetItem));
    _lblEnchantBeforeDetailDesc->SetText(Common::GetEquipOnlyDetailDesc(*tableItemEquip, level));
    _lblEnchantAfterDesc->SetText(Common::GetEquipDesc(*tableItemEquip, reach.reached));
    _lblEnchantAfterDetailDesc->SetText(Common::GetEquipOnlyDetailDesc(*tableItemEquip, reach.reached));
    _lblEnchantExp->SetText(Format("{0}", reach.pointsInto) + " / " + std::to_string(reach.nextNeed));
}

}  // namespace corvane
