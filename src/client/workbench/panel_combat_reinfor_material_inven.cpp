/*
 * Lets the player choose characters as material for raising the stat caps of one character, and
 * previews the gain on a gauge for each stat. SetSelectPc must come before Start, which fills the
 * gauges, lists the candidates and counts the materials handed in. Each choice adds its points to
 * running totals first; RefreshCal then either moves the gauges or refuses a material that raises
 * nothing, and the caller takes it out again. The totals exist three times: as gathered at the
 * start, as now chosen, and as last shown. Only OnBtnOk hands the choice back.
 */
#include "client/workbench/panel_combat_reinfor_material_inven.h"

#include <algorithm>
#include <cmath>

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/number_animations.h"
#include "client/ui/reuse_grid.h"
#include "client/workbench/model/max_enchant.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_CombatReinforMaterialInven);

namespace {

constexpr int kRefusedText = 1171, kRefusedTitle = 237, kInPresetText = 1234;
// A single tap lets the gauges glide for this long; choices made in bulk pass 0 instead.
constexpr float kTapSeconds = 1.0f;
constexpr std::string_view kSharesFault = "atk + def + hp + evade + hit + cri not same giveValue";
// ApplySort uses one index for both this list and the orders from CharSortFunc, so the two must
// keep the same sequence, and an added order needs its caption here.
constexpr std::string_view kSortCaptions[] = {"picker.sort.level",    "picker.sort.grade",   "picker.sort.favour",
                                              "picker.sort.hp",       "picker.sort.attack",  "picker.sort.defence",
                                              "picker.sort.accuracy", "picker.sort.evasion", "picker.sort.critical",
                                              "picker.sort.speed",    "picker.sort.time"};

using Points = Panel_CombatReinforMaterialInven::Points;

// What a material gives depends on its table row and its present grade. A character without a row
// gives zero to each stat. Adding and removing both use this function, so a removal takes off what
// the addition put on.
Points PointsOf(const PCInfo& material) {
    const Shared<Table_PC> row = Common::Store().GetTablePC(material.Index);
    const StatShares shares = row ? MaxEnchant::MaterialPoints(Common::Store(), *row, material.Grade) : StatShares{};
    Points points{};
    std::copy(shares.begin(), shares.end(), points.begin());
    return points;
}

}  // namespace

// --- A stat row ------------------------------------------------------------------------------------------------------

Panel_CombatReinforMaterialInven::ActorAttr::ActorAttr(Ref<Object> anchor) : _activeTrans(std::move(anchor)) {
    if (!_activeTrans) return;
    const auto part = [&](std::string_view name) { return _activeTrans->FindDescendant(name, Search::All); };
    // A missing part gives an empty label rather than a failure, which is why the row's methods
    // test each label before using it.
    const auto label = [&](std::string_view name) {
        const Ref<Object> found = part(name);
        return found ? found->Get<Label>() : nullptr;
    };
    _lblLevel = label("LevelNumberLabel");
    _lblLevelUP = label("LevelUpNumberLabel");
    _lblUpPoint = label("upPoint");
    _goLevelUP = part("LevelUpArrow");
    _goYellowGauge = part("Gauge-max");
    _twSlider = _activeTrans->Get<ProgressBar>();
    if (const Ref<Object> up = part("twSlider")) _twSliderUP = up->Get<ProgressBar>();
    if (_lblUpPoint) _lblUpPoint->GetObject()->SetActive(false);
    // An anchor without a row under it (turn speed's) stands for a stat without a row.
    if (!_lblLevel) {
        _activeTrans = nullptr;
        return;
    }
    Init();
}

void Panel_CombatReinforMaterialInven::ActorAttr::Init() {
    if (IsNull()) return;
    if (_lblLevel) _lblLevel->SetText("");
    if (_lblLevelUP) _lblLevelUP->SetText("");
    if (_goLevelUP) _goLevelUP->SetActive(false);
    if (_twSlider) _twSlider->SetValue(0);
}

// Shows the starting state: both labels carry the same cap, and the arrow and the gained points
// are hidden. A cap of 120 with a quarter of the next step gathered puts both bars at 120.25.
void Panel_CombatReinforMaterialInven::ActorAttr::SetValue(ACTOR_ATTR_TYPE attr, int32_t level, float offset) {
    if (IsNull()) return;
    _attrType = attr;
    // Kept as the base for the preview: SetNewValue compares its target with it, and RefreshCal
    // asks with it whether a material is still of use.
    _curLevel = level;
    for (const Ref<Label>& text : {_lblLevel, _lblLevelUP}) {
        if (text) text->SetText(std::to_string(level));
    }
    if (_lblLevel) _lblLevel->GetObject()->SetActive(true);
    if (_lblLevelUP) _lblLevelUP->GetObject()->SetActive(true);
    // Both bars hold the cap and its progress as one number, from which the preview later counts on.
    for (const Ref<ProgressBar>& bar : {_twSlider, _twSliderUP}) {
        if (bar) TweenSliderCount::Begin(bar, 0, static_cast<float>(level) + offset);
    }
    if (_goLevelUP) _goLevelUP->SetActive(false);
    if (_lblUpPoint) _lblUpPoint->GetObject()->SetActive(false);
}

// Takes the stat's whole total and not the change, so the same call serves for adding and for
// removing materials.
void Panel_CombatReinforMaterialInven::ActorAttr::SetNewValue(double point, float duration) {
    if (IsNull()) return;
    const float target = MaxEnchant::GaugeTarget(Common::Store(), _curLevel, point);
    // Only a whole step counts as a gain: from cap 120, a target of 120.9 shows no arrow and 121.2
    // does. When materials are taken out again and the target falls back, the arrow and the yellow
    // gauge go off by the same test.
    const bool gained = static_cast<int32_t>(std::floor(target)) > _curLevel;
    if (_goLevelUP) _goLevelUP->SetActive(gained);
    if (_goYellowGauge) _goYellowGauge->SetActive(gained);
    if (!_twSliderUP) return;
    // The preview counts the level up as it glides, and stands in for the cap's own number while they differ.
    TweenSliderCount::Begin(_twSliderUP, {.level = _lblLevelUP, .dest = _lblLevel}, duration, target, _curLevel,
                            _attrType, nullptr);
}

// --- The picker ------------------------------------------------------------------------------------------------------

void Panel_CombatReinforMaterialInven::Describe(Binder<Panel_CombatReinforMaterialInven>& b) {
    b.FIELD(_transActorAttr).FIELD(_reUseGrid).FIELD(_goSortPanel).FIELD(_goOrderChange).FIELD(_lblSort);
    b.FIELD(_toggleGrade).FIELD(_toggleType).FIELD(_toggleRole).OPTIONAL(_toggleMat).FIELD(_toggleSort);
    b.METHOD(OnBtnOk).METHOD(OnBtnFilterSelect).METHOD(OnBtnSortOrder).METHOD(OnBtnSortOpen).METHOD(OnBtnSortClose);
    b.METHOD(OnSort).METHOD(OnBack);
}

void Panel_CombatReinforMaterialInven::SetSelectPc(Shared<ClientPcInfo> pcInfo, const Records<PCInfo>& selected,
                                                   Callback<void(const Records<PCInfo>&)> onOk) {
    _selectPc = std::move(pcInfo);
    // Copied in without points; Start counts them later, once the gauges and the list of
    // candidates exist.
    _selectMaterialPc.insert(_selectMaterialPc.end(), selected.begin(), selected.end());
    callbackOk = std::move(onOk);
}

void Panel_CombatReinforMaterialInven::Start() {
    KeyListener::Instance()->AddPopupObj(GetObject());
    Show(true, false, true);
    OnFilterSetChange();
    AddResources(false);
    // The rows must exist before Init, which writes the present caps into them. Their sequence
    // matters too, since Init takes a row's place in the list as its stat type.
    for (const Ref<Object>& anchor : _transActorAttr) _listActorAttr.emplace_back(anchor);
    Init();
    _cellTemplate = ResourceManager::LoadUIPrefab("UICombatReinforMaterial");
    _reUseGrid->InitData([this] { return _cellTemplate->Instantiate(_reUseGrid->GetObject()); });
    // The character being raised is left out, so it cannot be chosen as its own material.
    for (const Shared<ClientPcInfo>& pc : Common::Store().GetAllPcEnableRemoveList()) {
        if (!_selectPc || pc->PCId != _selectPc->PCId) _listPcInfo.push_back(pc);
    }
    // The materials handed in count at once; one that raises nothing any more is dropped, its points taken back.
    Records<PCInfo> handedIn = std::exchange(_selectMaterialPc, {});
    for (const Shared<PCInfo>& material : handedIn) {
        // Matched by id, because the record handed in need not be the same object as the one in
        // the candidate list.
        const auto candidate =
            std::ranges::find_if(_listPcInfo, [&](const auto& pc) { return pc->PCId == material->PCId; });
        if (candidate == _listPcInfo.end()) {
            _selectMaterialPc.push_back(material);  // no longer a candidate: kept, not counted
            continue;
        }
        // Entered before it is counted, because Unchoose looks the material up in this list and
        // would otherwise return without taking its points off.
        _selectMaterialPc.push_back(material);
        if (!AddReFreshCal(*material, 0)) Unchoose(material->PCId);
    }
    _goSortPanel->SetActive(false);
    // The filters and the sort come back as SaveToggle stored them when the picker was last
    // closed.
    _toggleInfo = ToggleManager::Instance().Char_EnchantMat;
    _goOrderChange->SetActive(_toggleInfo.SortOrder != -1);
    SetToggleInfo(_toggleInfo);
    ApplySort(_toggleInfo.Sort);
    // The list is built here once; after that the filters' changes rebuild it.
    ToogleChange();
}

// Sets totals and gauges back to the character's own state. Start uses it for the first filling
// and OnBtnFilterSelect for beginning again.
void Panel_CombatReinforMaterialInven::Init() {
    for (size_t s = 0; s < kStats; ++s) {
        // Cleared before the tests, so a stat without a row also starts from zero and not from an
        // earlier total.
        _listEnchantPointBasic[s] = _listEnchantPointTemp[s] = _listEnchantPoint[s] = 0;
        if (s >= _listActorAttr.size() || _listActorAttr[s].IsNull() || !_selectPc) continue;
        const auto type = static_cast<ACTOR_ATTR_TYPE>(s);
        const int32_t cur = _selectPc->GetMaxStatAttr(type);
        const double gathered = _selectPc->GetMaxStatExpAttr(type);
        const int32_t need = MaxEnchant::NextNeed(Common::Store(), cur);
        // Progress is the part of the next step already gathered: 30 points of 120 needed give
        // 0.25. Both are made float first, so the fraction is not lost.
        _listActorAttr[s].SetValue(type, cur, static_cast<float>(gathered) / static_cast<float>(need));
        // All three totals start equal. RefreshCal redraws a stat only when the chosen total
        // differs from the shown one, so nothing moves until a material is added.
        _listEnchantPointBasic[s] = _listEnchantPointTemp[s] = _listEnchantPoint[s] = gathered;
    }
}

bool Panel_CombatReinforMaterialInven::IsChosen(uint64_t pcId) const {
    return std::ranges::any_of(_selectMaterialPc, [&](const Shared<PCInfo>& pc) { return pc->PCId == pcId; });
}

// Builds new records for the characters that pass all four filters. The choice itself lives in
// _selectMaterialPc, so a material that a filter hides stays chosen and is marked again when it
// reappears.
void Panel_CombatReinforMaterialInven::ToogleChange() {
    _reUseGrid->ClearItem(false);
    _listCurFilter.clear();
    for (const Shared<ClientPcInfo>& pc : _listPcInfo) {
        if (!IsFilerGrade(*pc) || !IsFilterActorClass(*pc) || !IsFilterRoleType(*pc) || !IsFilterMatType(*pc)) continue;
        auto record = std::make_shared<ItemCellInvenCharacter>();
        record->pcInfo = pc;
        record->IsSelect = IsChosen(pc->PCId);
        record->callbackSelect = Bind([this, record] { Tap(record); });
        record->callbackDoubleClick = Bind([this, record] { DoubleTap(record); });
        _listCurFilter.push_back(record);
        _reUseGrid->AddItem(record, false);
    }
    _reUseGrid->SetRepositionNow();
    _reUseGrid->UpdateAllCellData();
}

// Keeps each character in the list at most once; it does not count points, which is left to
// AddReFreshCal.
void Panel_CombatReinforMaterialInven::Choose(const Shared<ClientPcInfo>& pc) {
    if (!IsChosen(pc->PCId)) _selectMaterialPc.push_back(pc);
}

void Panel_CombatReinforMaterialInven::Unchoose(uint64_t pcId) {
    const auto found = std::ranges::find_if(_selectMaterialPc, [&](const auto& pc) { return pc->PCId == pcId; });
    if (found == _selectMaterialPc.end()) return;
    // Held in its own pointer, because erasing makes the iterator invalid and may drop the last
    // other hold on the material whose points are still to be taken off.
    const Shared<PCInfo> material = *found;
    _selectMaterialPc.erase(found);
    RemoveReFreshCal(*material, 0);
}

void Panel_CombatReinforMaterialInven::Tap(const std::shared_ptr<ItemCellInvenCharacter>& record) {
    const Shared<ClientPcInfo>& pc = record->pcInfo;
    // A character in a preset is refused before anything changes, so neither the choice nor
    // _isOverPoint is touched.
    if (pc->IsPresetPc()) {
        ShowMessage(Localization::Get(kInPresetText), MessageType::OK);
        return;
    }
    if (!IsChosen(pc->PCId)) {
        Choose(pc);
        record->IsSelect = true;
        // Set when the material was of no use. The loops of DoubleTap and OnBtnFilterSelect read
        // it to stop adding, and a tap that adds with success clears it.
        _isOverPoint = !AddReFreshCal(*pc, kTapSeconds);
        if (_isOverPoint) {
            Unchoose(pc->PCId);
            record->IsSelect = false;
        }
    } else {
        record->IsSelect = false;
        // Unchoose is not used here because it moves the gauges at once, while a tap lets them
        // glide. The search cannot fail, since IsChosen has just found the same id.
        const auto found = std::ranges::find_if(_selectMaterialPc, [&](const auto& m) { return m->PCId == pc->PCId; });
        _selectMaterialPc.erase(found);
        RemoveReFreshCal(*pc, kTapSeconds);
    }
    _reUseGrid->UpdateCellData(record->Index());
}

// Adds the listed characters of the tapped one's kind until one is refused. If the third of five
// is refused, the first two stay chosen, the third is taken back and the fourth ends the loop.
void Panel_CombatReinforMaterialInven::DoubleTap(const std::shared_ptr<ItemCellInvenCharacter>& tapped) {
    const std::string kind = tapped->pcInfo->Index;
    for (const std::shared_ptr<ItemCellInvenCharacter>& record : _listCurFilter) {
        const Shared<ClientPcInfo>& pc = record->pcInfo;
        // Preset characters are passed over without the message that a single tap gives.
        if (pc->Index != kind || pc->IsPresetPc()) continue;
        if (_isOverPoint) break;
        if (IsChosen(pc->PCId)) {
            if (!record->IsSelect) Unchoose(pc->PCId);
            continue;
        }
        record->IsSelect = true;
        Choose(pc);
        _isOverPoint = !AddReFreshCal(*pc, 0);
        if (_isOverPoint) {
            Unchoose(pc->PCId);
            record->IsSelect = false;
        }
    }
    _reUseGrid->UpdateAllCellData();
}

void Panel_CombatReinforMaterialInven::OnBtnFilterSelect() {
    // With nothing listed the button leaves the present choice as it is.
    if (_reUseGrid->GetCellData().empty()) return;
    // The choice starts afresh, including materials that the filters hide. Their points need not
    // be taken off one by one, because Init resets the totals below.
    _selectMaterialPc.clear();
    for (const std::shared_ptr<ItemCellInvenCharacter>& record : _listCurFilter) record->IsSelect = false;
    Init();
    // Must be cleared before the loop, or a refusal from an earlier tap would end it at the first
    // record.
    _isOverPoint = false;
    for (const ReuseCellRecord& data : _reUseGrid->GetCellData()) {
        if (_isOverPoint) break;
        // With all choices cleared, each Tap takes its adding branch. A preset character leaves
        // the flag alone, so the loop goes on past it.
        if (const auto record = std::dynamic_pointer_cast<ItemCellInvenCharacter>(data)) Tap(record);
    }
    _reUseGrid->UpdateAllCellData();
}

bool Panel_CombatReinforMaterialInven::AddReFreshCal(const PCInfo& material, float duration) {
    // A proportion row whose shares do not make the whole is a table fault; the material counts all the same.
    const Shared<Table_PC> row = Common::Store().GetTablePC(material.Index);
    if (row && !MaxEnchant::SharesAreWhole(Common::Store(), *row)) {
        ShowMessageBox(std::string(kSharesFault), "", "", MessageType::OK, nullptr, nullptr);
    }
    const Points points = PointsOf(material);
    // The points go in before the test, which works on totals that include the new material. On a
    // false answer they are still in, so the caller must remove the material to bring the totals
    // back.
    for (size_t s = 0; s < kStats; ++s) _listEnchantPointTemp[s] += points[s];
    return RefreshCal(duration, &material);
}

void Panel_CombatReinforMaterialInven::RemoveReFreshCal(const PCInfo& material, float duration) {
    const Points points = PointsOf(material);
    for (size_t s = 0; s < kStats; ++s) _listEnchantPointTemp[s] -= points[s];
    // Passing no material skips the test for use, so a removal cannot be refused.
    RefreshCal(duration, nullptr);
}

bool Panel_CombatReinforMaterialInven::RefreshCal(float duration, const PCInfo* material) {
    if (material) {
        const Points check = PointsOf(*material);
        // Starts with the number of stats the material gives points to and drops by one for each
        // that cannot use them. With three stats and two refused it is still accepted; at zero it
        // is refused, as is a material that gives no points at all.
        int usable = static_cast<int>(std::ranges::count_if(check, [](double p) { return p > 0; }));
        for (size_t s = 0; s < kStats && s < _listActorAttr.size(); ++s) {
            if (_listActorAttr[s].IsNull() || check[s] <= 0) continue;
            const double point = _listEnchantPointTemp[s] != _listEnchantPointBasic[s] ? _listEnchantPointTemp[s] : 0;
            if (!MaxEnchant::CanUse(Common::Store(), _listActorAttr[s]._curLevel, point, check[s])) --usable;
        }
        if (usable == 0) {
            // The caller gives the material back, which takes its points off again.
            ShowMessageBox(Localization::Get(kRefusedText), Localization::Get(kRefusedTitle), "", MessageType::OK,
                           nullptr, nullptr);
            // Leaves before the gauges are touched, so a refused material does not show in the
            // preview.
            return false;
        }
    }
    for (size_t s = 0; s < kStats && s < _listActorAttr.size(); ++s) {
        if (_listActorAttr[s].IsNull() || _listEnchantPointTemp[s] == _listEnchantPoint[s]) continue;
        const double point = _listEnchantPointTemp[s] != _listEnchantPointBasic[s] ? _listEnchantPointTemp[s]
                                                                                   : _listEnchantPointBasic[s];
        _listActorAttr[s].SetNewValue(point, duration);
        // Remembers what the gauge now shows, so the next call leaves this stat alone unless its
        // total changes.
        _listEnchantPoint[s] = _listEnchantPointTemp[s];
    }
    return true;
}

void Panel_CombatReinforMaterialInven::ApplySort(int index) {
    const std::vector<CellOrder>& orders = CharSortFunc();
    // An index outside the orders falls back to the first one, so a stored sort that no longer
    // fits still gives a valid order.
    const size_t key = index >= 0 && static_cast<size_t>(index) < orders.size() ? static_cast<size_t>(index) : 0;
    const CellOrder order = orders[key];
    // The order is copied into the function, because the grid goes on using it after this method
    // has returned. A negative result means a comes before b; equal cells answer false, as a sort
    // comparison must.
    _reUseGrid->onCustomSort = [order](const ReuseCellRecord& a, const ReuseCellRecord& b) {
        return order(*a, *b) < 0;
    };
    _lblSort->SetText(Localization::Get(kSortCaptions[key]));
    _reUseGrid->SetRepositionNow();
}

void Panel_CombatReinforMaterialInven::OnSort(int index) {
    ApplySort(index);
    _goSortPanel->SetActive(false);
}

void Panel_CombatReinforMaterialInven::OnBtnSortOrder() {
    // A reference, so the flip is written into the game manager's own setting and not just into
    // this picker.
    int& order = GameManager::Instance()->InvertSort;
    order = -order;
    _reUseGrid->SetRepositionNow();
    _goOrderChange->SetActive(order != -1);
}

void Panel_CombatReinforMaterialInven::OnBtnSortOpen() {
    _goSortPanel->SetActive(true);
}

void Panel_CombatReinforMaterialInven::OnBtnSortClose() {
    _goSortPanel->SetActive(false);
}

void Panel_CombatReinforMaterialInven::SaveToggle() {
    ToggleManager& toggles = ToggleManager::Instance();
    toggles.Char_EnchantMat = GetToggleInfo();
    toggles.SaveToggle();
}

void Panel_CombatReinforMaterialInven::OnBtnOk() {
    // Without a receiver the button does nothing, and the picker stays open.
    if (!callbackOk) return;
    // Called through a copy, so the function stays alive during the call even if the receiver
    // replaces the panel's own callback.
    const Callback<void(const Records<PCInfo>&)> answer = callbackOk;
    answer(_selectMaterialPc);
    OnBack();
}

// Both ways of closing store the filters before the base class closes the panel. Neither calls
// callbackOk, so leaving without OK hands no choice back.
void Panel_CombatReinforMaterialInven::OnBack() {
    SaveToggle();
    Panel_Base::OnBack();
}

void Panel_CombatReinforMaterialInven::OnEscBack(Callback<> closed) {
    SaveToggle();
    Panel_Base::OnEscBack(std::move(closed));
}

}  // namespace corvane
