/*
 * Shows one owned character in a reused cell, with extra views switched on by the cell record:
 * sortie cost, material stats, promotion needs, core state and core fit. UpdateData stores the
 * record, lets SetSquadInfo redraw the face, health, marks and flagged views, then adds the core
 * fit and, for a default cell, fires the selection. The helpers read the stored record and
 * character, so both must be in place before they run. With no record stored, SetSquadInfo leaves
 * the flagged views off.
 */
#include "client/inventory/ui_inven_recovery.h"

#include <array>
#include <cstdlib>

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/core_fit.h"
#include "client/inventory/inven_core_view.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/growth_rows.h"
#include "platform/engine/assets/assets.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIInvenRecovery);

namespace {

constexpr int kLevelNeedText = 935;
constexpr int kFavourNeedText = 936;

// Hides every mark, then lights the one at the index; an index outside the list, such as -1,
// leaves them all dark.
void ShowOnly(const std::vector<Ref<Object>>& marks, int index) {
    for (const Ref<Object>& mark : marks) mark->SetActive(false);
    if (index >= 0 && static_cast<size_t>(index) < marks.size()) marks[index]->SetActive(true);
}

// Accepts an unbound part, since several marks are optional in Describe.
void Show(const Ref<Object>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void UIInvenRecovery::Describe(Binder<UIInvenRecovery>& b) {
    b.OPTIONAL(_colorHigh).OPTIONAL(_colorMid).OPTIONAL(_colorLow).FIELD(_texPCIcon).FIELD(_lblName);
    b.FIELD(_lblSquadNumber).FIELD(_lblLevel).FIELD(_sprGrade).FIELD(_goRankFrame).FIELD(_sliderHp).FIELD(_lblHp);
    b.OPTIONAL(_goLock).OPTIONAL(_goUnLock).OPTIONAL(_goSelect).FIELD(_goCorePersent).FIELD(_lblCorePersent);
    b.FIELD(_goClassType).OPTIONAL(_goCostWrapper).OPTIONAL(_lblCostMetal).OPTIONAL(_lblCostNutrient);
    b.OPTIONAL(_lblCostPower).FIELD(_goCoreLinkMaster).FIELD(_sprCoreLinkMaster).FIELD(_goEnchantStatus);
    b.FIELD(_sprEnchantStatus).OPTIONAL(_goExploring).OPTIONAL(_goCharUpGrade).OPTIONAL(_lblUpGradeLv);
    b.OPTIONAL(_lblUpGradeFavor).FIELD(_invenCoreView);
    b.METHOD(OnSelectPC).METHOD(OnDoubleClick);
}

void UIInvenRecovery::OnCreate() {
    _goCorePersent->SetActive(false);
}

void UIInvenRecovery::OnDestroy() {
    _calbackSelect = nullptr;
    _callbackDoubleClick = nullptr;
}

void UIInvenRecovery::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellInvenCharacter>(record);
    if (!cell) return;
    // Stored before SetSquadInfo, which reads its flags; the other way round, the cell would draw
    // with the flags of the previous record.
    _cell = cell;
    SetSquadInfo(cell->pcInfo, cell->callbackSelect);
    _callbackDoubleClick = cell->callbackDoubleClick;
    ShowCoreFit();
    if (cell->IsDefault) {
        // Cleared before the callback runs, so the default choice fires once for the record, even
        // if the callback causes the cell to be filled again.
        cell->IsDefault = false;
        if (_calbackSelect) _calbackSelect();
    }
}

void UIInvenRecovery::ShowCoreFit() {
    // Hidden ahead of the checks, so a reused cell doesn't keep an earlier percentage when there
    // is no core target or a table row is missing.
    _goCorePersent->SetActive(false);
    if (!_cell || !_cell->coreTargetPcInfo || !_pcInfo) return;
    const DataManager& store = Common::Store();
    const Shared<Table_PC> target = store.GetTablePC(_cell->coreTargetPcInfo->Index);
    const Shared<Table_PC> core = store.GetTablePC(_pcInfo->Index);
    if (!target || !core) return;
    _goCorePersent->SetActive(true);
    // The grade that counts is that of the character shown, not the target's. Text and colour both
    // come from this one whole number, so they can't disagree.
    const int fit = CoreFitPercent(Common::GetCoreValue(*target, _pcInfo->Grade, *core));
    _lblCorePersent->SetText(std::to_string(fit) + "%");
    switch (CoreFitBandOf(fit)) {
        case CoreFitBand::High: _lblCorePersent->SetColor(_colorHigh); break;
        case CoreFitBand::Mid: _lblCorePersent->SetColor(_colorMid); break;
        case CoreFitBand::Low: _lblCorePersent->SetColor(_colorLow); break;
    }
}

void UIInvenRecovery::SetSquadInfo(Shared<ClientPcInfo> pcInfo, Callback<> callbackSelect) {
    _pcInfo = std::move(pcInfo);
    _calbackSelect = std::move(callbackSelect);
    if (!_pcInfo) return;
    const DataManager& store = Common::Store();
    const Shared<Table_PC> row = store.GetTablePC(_pcInfo->Index);
    ShowCharacterFace(*_pcInfo, row.get(), *_texPCIcon, *_lblName, *_lblLevel, _sprGrade.Get());
    _squadNumber = store.GetSquadNumber(_pcInfo->PCId);
    _lblSquadNumber->GetObject()->SetActive(_squadNumber != -1);
    if (_squadNumber != -1) {
        _lblSquadNumber->SetText(std::to_string(_squadNumber));
        _squadSlotNumber = store.GetSquadSlotNumber(_pcInfo->PCId);
    }
    _lblHp->SetText(std::to_string(_pcInfo->HP) + "/" + std::to_string(_pcInfo->MaxHP));
    // 150 of 200 HP gives 0.75; a maximum of 0 gives an empty bar instead of a division by zero.
    _sliderHp->SetValue(
        _pcInfo->MaxHP > 0 ? static_cast<float>(_pcInfo->HP) / static_cast<float>(_pcInfo->MaxHP) : 0.0f, false);
    Show(_goLock, _pcInfo->IsLock == 1);
    Show(_goUnLock, _pcInfo->IsLock != 1);
    Show(_goSelect, _cell && _cell->IsSelect);
    // Frames begin at grade 2, so grade 2 lights index 0 and grade 5 index 3. A missing table row
    // passes -1 below, which hides every class mark.
    ShowOnly(_goRankFrame, _pcInfo->Grade - 2);
    ShowOnly(_goClassType, row ? row->ActorClassType : -1);
    // The link is looked up with this character as the core; TargetPCID is the character it backs,
    // whose icon goes on the mark.
    const Shared<CorePcInfo> link = store.GetCorePc(_pcInfo->PCId);
    _goCoreLinkMaster->SetActive(link != nullptr);
    if (link) {
        if (Shared<Sprite> master = FindInvenIcon(Common::GetPcInvenSpriteName(link->TargetPCID))) {
            _sprCoreLinkMaster->Art = std::move(master);
        }
    }
    if (_cell && _cell->IsCostView) {
        CostOn();
    } else {
        CostOff();
    }
    _goEnchantStatus->SetActive(false);
    if (_cell && _cell->IsMatTypeView) EnchantMatTypeOn();
    Show(_goExploring, store.IsExploration(_pcInfo->PCId));
    if (_goCharUpGrade) SetCharUpGradeInfo();
    if (_cell && _cell->IsCoreStateView) {
        _invenCoreView->ShowCoreView(*_pcInfo);
    } else {
        _invenCoreView->HideCoreView();
    }
}

void UIInvenRecovery::CostOn() {
    // A bound wrapper is taken to mean that the three cost labels are bound as well, since they
    // are dereferenced without a check.
    if (!_goCostWrapper || !_pcInfo) return;
    ShowSortieCost(*_pcInfo, *_goCostWrapper, *_lblCostMetal, *_lblCostNutrient, *_lblCostPower);
}

void UIInvenRecovery::CostOff() {
    Show(_goCostWrapper, false);
}

// The stats a material raises, in the order attack, defence, health, evasion, accuracy, critical; three at most.
void UIInvenRecovery::EnchantMatTypeOn() {
    _goEnchantStatus->SetActive(true);
    // All icons go dark before the table lookups, so a missing row leaves the area on but without
    // icons.
    for (const Ref<Image>& icon : _sprEnchantStatus) icon->GetObject()->SetActive(false);
    const DataManager& store = Common::Store();
    const Shared<Table_PC> row = store.GetTablePC(_pcInfo->Index);
    // The amount is keyed by grade, as text, and its split over the stats by class type and role.
    const Shared<Table_PCEnchant_ReinforValue> give =
        store.GetTablePCEnchantReinforValue(std::to_string(_pcInfo->Grade));
    const Shared<Table_PCEnchant_Proportion> share =
        row ? store.GetTablePCEnchantProportion(row->ActorClassType, row->RoleType) : nullptr;
    if (!give || !share) return;
    const std::array<std::pair<double, std::string_view>, 6> stats = {{{share->ATKPercentage, "UI_power"},
                                                                       {share->DEFPercentage, "UI_shield"},
                                                                       {share->HPPercentage, "UI_hitpoint"},
                                                                       {share->EVADEPercentage, "UI_eavde"},
                                                                       {share->APPLYPercentage, "UI_accuracyrate"},
                                                                       {share->CRIPercentage, "UI_critical"}}};
    size_t shown = 0;
    for (const auto& [proportion, sprite] : stats) {
        // A stat with no share is skipped without using up an icon. With a positive amount, three
        // bound icons and shares of 0.4, 0, 0.3, 0, 0.2 and 0.1, the icons are power, hit point
        // and accuracy; the critical share meets the full limit and ends the loop. The limit also
        // respects the number of icons bound, which keeps the index in range.
        if (give->GiveReinforceValue * proportion <= 0) continue;
        if (shown >= std::min(kShownMaterialStats, _sprEnchantStatus.size())) break;
        const Ref<Image>& icon = _sprEnchantStatus[shown++];
        icon->Art = Assets::Find<Sprite>(sprite);
        icon->GetObject()->SetActive(true);
    }
}

void UIInvenRecovery::SetCharUpGradeInfo() {
    _goCharUpGrade->SetActive(false);
    // The needs are shown only in the promotion view, and only for a character that
    // IsEnableCharUpGrade turns down.
    if (!_cell || !_cell->IsCharUpGradeView || !_pcInfo || _pcInfo->IsEnableCharUpGrade()) return;
    _goCharUpGrade->SetActive(true);
    const Shared<Table_PCPromotion> promotion = Common::Store().GetTablePCPromotion(*_pcInfo);
    if (!promotion || !_lblUpGradeLv || !_lblUpGradeFavor) return;
    const bool levelShort = _pcInfo->Level < promotion->Promotion_CharLv;
    _lblUpGradeLv->SetText(Localization::Get(kLevelNeedText) + (levelShort ? Common::COLOR_RED : Common::COLOR_WHITE) +
                           std::to_string(_pcInfo->Level) + Common::COLOR_END + "/" +
                           std::to_string(promotion->Promotion_CharLv));
    // A negative requirement counts as met whatever the points are. The test uses the raw points,
    // while the text shows the requirement divided by 100, so 9000 reads as 90.
    const bool favourMet =
        promotion->Req_CharFavor < 0 || static_cast<int64_t>(_pcInfo->FavorPoint) >= promotion->Req_CharFavor;
    _lblUpGradeFavor->SetText(Localization::Get(kFavourNeedText) +
                              (favourMet ? Common::COLOR_WHITE : Common::COLOR_RED) +
                              std::to_string(_pcInfo->ViewFavorPoint()) + Common::COLOR_END + "/" +
                              std::to_string(promotion->Req_CharFavor / 100));
}

void UIInvenRecovery::OnSelectPC() {
    // A tap on a cell without a character is dropped; the double tap below depends on its callback
    // alone.
    if (_calbackSelect && _pcInfo) _calbackSelect();
}

void UIInvenRecovery::OnDoubleClick() {
    if (_callbackDoubleClick) _callbackDoubleClick();
}

}  // namespace corvane
