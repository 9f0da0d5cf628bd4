/*
 * Turns making logs kept by the data store into lists whose rows can be tapped to reuse a recipe.
 * Start and the filter lists go through SetLogType, which draws a stored log at once or sends a
 * request; the reply handler then calls OnLogReply, which looks in the store again and redraws.
 * RefreshLog makes one shared record per entry that passes the filters, and a row view fills
 * itself from such a record in UpdateData. A tap travels back through the record's callback to
 * TakeRecipe, which writes the recipe to the workbench store before it calls the creator.
 */
#include "client/workbench/panel_making_log.h"

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/model/making_rules.h"
#include "client/workbench/workbench_store.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UILogUnitMaking);
REGISTER_COMPONENT(UILogEquipMaking);
REGISTER_COMPONENT(Panel_LogUnitMaking);
REGISTER_COMPONENT(Panel_LogUnitMakingSp);
REGISTER_COMPONENT(Panel_LogEquipMaking);

namespace {

constexpr int kAccountNumberText = 1210;
// Stands for no restriction on class or role, as 0 to 2 are real values. The header starts
// _classType and _roleType at the same 3, so the two places have to change together.
constexpr int kAll = 3;
constexpr int kAllItemTypes = 6;

// The unit type filter: all, then each class with each role.
std::pair<int, int> UnitTypeOf(int index) {
    // The position is the index in the unit type list: index 4 gives class 2 with role 1. An index
    // out of range, such as -1 or 10, falls back to the pair for all.
    constexpr std::array<std::pair<int, int>, 10> kTypes{
        {{kAll, kAll}, {0, 1}, {0, 0}, {0, 2}, {2, 1}, {2, 0}, {2, 2}, {1, 1}, {1, 0}, {1, 2}}};
    return index >= 0 && index < static_cast<int>(kTypes.size()) ? kTypes[static_cast<size_t>(index)]
                                                                 : std::pair{kAll, kAll};
}

int GradeOf(int index) {
    // Zero means any grade and the real grades run downwards, so index 1 gives 5 and index 4 gives
    // 2. An index outside the list also gives 0.
    constexpr std::array<int, 5> kGrades{0, 5, 4, 3, 2};
    return index >= 0 && index < static_cast<int>(kGrades.size()) ? kGrades[static_cast<size_t>(index)] : 0;
}

int ItemTypeOf(int index) {
    constexpr std::array<int, 4> kTypes{kAllItemTypes, 0, 1, 2};
    return index >= 0 && index < static_cast<int>(kTypes.size()) ? kTypes[static_cast<size_t>(index)] : kAllItemTypes;
}

}  // namespace

void UILogUnitMaking::Describe(Binder<UILogUnitMaking>& b) {
    b.FIELD(_sprPcIcon).FIELD(_sprGrade).FIELD(_lblPcName).FIELD(_lblPcType).FIELD(_lblUserNo).FIELD(_lblMakingTime);
    b.FIELD(_lblUseMetal).FIELD(_lblUseNutNerve).FIELD(_lblUseNutHigh).FIELD(_lblUseNutLow).FIELD(_lblUsePower);
    b.OPTIONAL(_lblModuleCount).METHOD(OnBtnSelect);
}

void UILogUnitMaking::UpdateData(const ReuseCellRecord& record) {
    // Assigned before the checks, so a record of another type leaves _cell null and a later tap
    // does nothing.
    _cell = std::dynamic_pointer_cast<ItemCellLogUnitMaking>(record);
    if (!_cell || !_cell->tablePC) return;
    const Table_PC& pc = *_cell->tablePC;
    if (Shared<Sprite> icon = FindInvenIcon(pc.PCInvenIconID)) _sprPcIcon->Art = std::move(icon);
    Common::AddTooltip(*_sprPcIcon->GetObject(), _cell->tablePC);
    ShowGradeEmblem(*_sprGrade, pc.RoleType, pc.StartGrade);
    _lblPcName->SetText(pc.Name);
    _lblPcType->SetText(Common::GetClassRoleType(pc.ActorClassType, pc.RoleType));
    _lblUserNo->SetText(_cell->userUid);
    _lblMakingTime->SetText(_cell->makingTime);
    // The order has to match the one in which RefreshLog fills resource: index 2 is
    // NutrientChestUsed and lands in _lblUseNutHigh. Swapped labels would show right numbers in
    // the wrong places.
    const std::array<Ref<Label>, 5> amounts{_lblUseMetal, _lblUseNutNerve, _lblUseNutHigh, _lblUseNutLow, _lblUsePower};
    for (size_t p = 0; p < amounts.size(); ++p) amounts[p]->SetText(std::to_string(_cell->resource[p]));
    if (_lblModuleCount) _lblModuleCount->SetText(std::to_string(_cell->moduleCount));
}

void UILogUnitMaking::OnBtnSelect() {
    if (_cell) _cell->callback(Ref<UILogUnitMaking>(this));
}

void UILogUnitMaking::OnDestroy() {
    if (_cell) _cell->callback = nullptr;
}

void UILogEquipMaking::Describe(Binder<UILogEquipMaking>& b) {
    b.FIELD(_sprEquipIcon).FIELD(_sprGrade).FIELD(_lblEquipName).FIELD(_lblUserNo).FIELD(_lblMakingTime);
    b.FIELD(_lblUseMetal).FIELD(_lblUseNut).FIELD(_lblUsePower).METHOD(OnBtnSelect);
}

void UILogEquipMaking::UpdateData(const ReuseCellRecord& record) {
    _cell = std::dynamic_pointer_cast<ItemCellLogEquipMaking>(record);
    if (!_cell || !_cell->tableEquip) return;
    const Table_ItemEquip& item = *_cell->tableEquip;
    if (Shared<Sprite> icon = ResourceManager::ItemIcon(item.ImgName)) _sprEquipIcon->Art = std::move(icon);
    Common::AddTooltip(*_sprEquipIcon->GetObject(), _cell->tableEquip);
    // The sprite named by type and grade is tried first; if it is not found, a plain tag by grade
    // takes its place, for example Grade_Tag_4 for grade 4.
    _sprGrade->Art = Assets::Find<Sprite>(Common::GetItemGradeSpriteNameCommon(item.ItemType, item.ItemGrade));
    if (!_sprGrade->Art) _sprGrade->Art = Assets::Find<Sprite>("Grade_Tag_" + std::to_string(item.ItemGrade));
    _lblEquipName->SetText(item.ItemName);
    _lblUserNo->SetText(_cell->userUid);
    _lblMakingTime->SetText(_cell->makingTime);
    _lblUseMetal->SetText(std::to_string(_cell->resource[0]));
    _lblUseNut->SetText(std::to_string(_cell->resource[1]));
    _lblUsePower->SetText(std::to_string(_cell->resource[2]));
}

void UILogEquipMaking::OnBtnSelect() {
    if (_cell) _cell->callback(Ref<UILogEquipMaking>(this));
}

void UILogEquipMaking::OnDestroy() {
    if (_cell) _cell->callback = nullptr;
}

// The grid is initialised and the listener set before SetLogType, because that call may fill the
// list at once from a stored log or send a request whose reply needs the listener.
void Panel_LogMaking::Start() {
    Show(true, false, true);
    BackGroundClose();
    KeyListener::Instance()->AddPopupObj(GetObject());
    if (!_reUseGrid->IsInit()) _reUseGrid->InitData();
    ListenForLog();
    // The filter lists report only a change, so the first load, of their first entries, is asked for here.
    SetLogType();
}

void Panel_LogMaking::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

// A call during a request returns before ReadFilters, so the filter fields still describe the log
// that was asked for when OnLogReply looks it up.
void Panel_LogMaking::SetLogType() {
    if (_isAlreadySend) return;
    ReadFilters();
    if (FindFreshLog()) return RefreshLog();
    // Set before sending, so that a reply handled within the send call could not have its reset
    // overwritten.
    _isAlreadySend = true;
    ShowWaitMessage(true, false);
    SendLogRequest();
}

// The wait message and the flag are cleared before the error check; otherwise one failed request
// would block each later filter change.
void Panel_LogMaking::OnLogReply(int32_t errorCode) {
    ShowWaitMessage(false, false);
    _isAlreadySend = false;
    if (errorCode != 0) return;
    // The reply's entries are not read here: the log comes from the store. The result can be
    // ignored, since RefreshLog treats a null log as empty.
    FindFreshLog();
    RefreshLog();
}

void Panel_LogMaking::ClearList() {
    _reUseGrid->ClearItem(false);
    _reUseGrid->ActiveInit();
}

void Panel_LogMaking::AddToList(const ReuseCellRecord& cell) {
    _reUseGrid->AddItem(cell, false);
}

void Panel_LogUnitMaking::Describe(Binder<Panel_LogUnitMaking>& b) {
    b.FIELD(_popUpPcType).FIELD(_popUpGrade).FIELD(_reUseGrid).OPTIONAL(_goEmpty);
    b.METHOD(OnBtnPcTypePopUpList).METHOD(OnBtnGradePopUpList).METHOD(OnBack);
}

void Panel_LogUnitMaking::ListenForLog() {
    EventManager::StartListening(this, &Panel_LogUnitMaking::HandlePakcetPcMakingLog);
}

void Panel_LogUnitMaking::ReadFilters() {
    // One choice sets both fields, so they are either both kAll or both real values; RefreshLog
    // relies on this when it tests _classType alone.
    std::tie(_classType, _roleType) = UnitTypeOf(_popUpPcType->Index());
    _grade = GradeOf(_popUpGrade->Index());
}

bool Panel_LogUnitMaking::FindFreshLog() {
    // _isSpecial goes into the lookup as it does into the request, so normal and special logs are
    // asked for separately.
    _logResult = Common::Store().GetLogResultPcMaking(_isSpecial, _classType, _roleType, _grade);
    return _logResult != nullptr;
}

void Panel_LogUnitMaking::SendLogRequest() {
    const DataManager& store = WorkbenchStore();
    C2WPacket::Send_C2W_PCMAKING_LOG(store.AccessToken, store.WID, static_cast<uint8_t>(_isSpecial),
                                     static_cast<uint8_t>(_classType), static_cast<uint8_t>(_roleType),
                                     static_cast<uint8_t>(_grade));
}

void Panel_LogUnitMaking::HandlePakcetPcMakingLog(W2C_PCMAKING_LOG& reply) {
    OnLogReply(reply.result->ErrorCode);
}

// Rebuilds the list from _logResult and the filter fields, so it can run again on the same log. A
// null log shows the empty mark and stops there.
void Panel_LogUnitMaking::RefreshLog() {
    ClearList();
    _listCellData.clear();
    if (!_logResult) return MarkEmpty(true);
    const DataManager& store = WorkbenchStore();
    for (const Shared<PCMakingLogInfo>& entry : _logResult->PCMakingLogList) {
        const Shared<Table_PC> pc = entry ? store.GetTablePC(entry->PCKeyString) : nullptr;
        if (!pc) continue;
        // Type index 4 keeps just the units with class 2 and role 1; a match on one of the two is
        // not enough.
        if (_classType != kAll && (pc->ActorClassType != _classType || pc->RoleType != _roleType)) continue;
        if (_grade != 0 && pc->StartGrade != _grade) continue;
        auto cell = std::make_shared<ItemCellLogUnitMaking>();
        cell->tablePC = pc;
        cell->resource = {entry->MetalUsed, entry->NutrientHeadUsed, entry->NutrientChestUsed, entry->NutrientLegUsed,
                          entry->PowerUsed};
        cell->userUid = Localization::Format(kAccountNumberText, entry->WID);
        cell->makingTime = Common::ConverTimeString(entry->UpdateTime);
        cell->moduleCount = entry->SpecialItemUsed;
        cell->callback = Bind([this](const Ref<UILogUnitMaking>& view) { TakeRecipe(view); });
        AddToList(cell);
        // Also kept here, because ShownCount and the empty mark go by the rows that passed the
        // filters, not by the size of the log.
        _listCellData.push_back(cell);
    }
    _reUseGrid->UpdateAllCellData();
    MarkEmpty(_listCellData.empty());
}

// Another player's amounts are brought within this creator's limits before they reach its wheels.
void Panel_LogUnitMaking::TakeRecipe(const Ref<UILogUnitMaking>& view) {
    // In a log opened without SetCallBackMaking a tap changes nothing in the store.
    if (!_callbackMaking || !view || !view->Cell()) return;
    const ItemCellLogUnitMaking& cell = *view->Cell();
    DataManager& store = WorkbenchStore();
    const bool special = _isSpecial == 1;
    (special ? store.SpecialAndroidResource() : store.AndroidResource()) = MakingRules::Clamp(cell.resource, special);
    if (special) store.SpecialAndroidModule = cell.moduleCount;
    // Comes last and carries no arguments: the creator has to find the recipe already in the
    // store.
    _callbackMaking();
}

void Panel_LogEquipMaking::Describe(Binder<Panel_LogEquipMaking>& b) {
    b.FIELD(_popUpEquipType).FIELD(_popUpGrade).FIELD(_reUseGrid).OPTIONAL(_goEmpty);
    b.METHOD(OnBtnEquipTypePopUpList).METHOD(OnBtnGradePopUpList).METHOD(OnBack);
}

void Panel_LogEquipMaking::ListenForLog() {
    EventManager::StartListening(this, &Panel_LogEquipMaking::HandlePakcetEquipMakingLog);
}

void Panel_LogEquipMaking::ReadFilters() {
    _itemType = ItemTypeOf(_popUpEquipType->Index());
    _grade = GradeOf(_popUpGrade->Index());
}

bool Panel_LogEquipMaking::FindFreshLog() {
    _logResult = Common::Store().GetLogResultEquipMaking(_itemType, _grade);
    return _logResult != nullptr;
}

void Panel_LogEquipMaking::SendLogRequest() {
    const DataManager& store = WorkbenchStore();
    C2WPacket::Send_C2W_EQUIPMAKING_LOG(store.AccessToken, store.WID, static_cast<uint8_t>(_itemType),
                                        static_cast<uint8_t>(_grade));
}

void Panel_LogEquipMaking::HandlePakcetEquipMakingLog(W2C_EQUIPMAKING_LOG& reply) {
    OnLogReply(reply.result->ErrorCode);
}

void Panel_LogEquipMaking::RefreshLog() {
    ClearList();
    _listCellData.clear();
    if (!_logResult) return MarkEmpty(true);
    const DataManager& store = WorkbenchStore();
    for (const Shared<EquipMakingLogInfo>& entry : _logResult->EquipMakingLogList) {
        const Shared<Table_ItemEquip> item = entry ? store.GetTableItemEquip(entry->ItemKeyString) : nullptr;
        if (!item) continue;
        // Item type 0 is a real filter value, so the test is against kAllItemTypes, while grade 0
        // does mean any grade.
        if (_itemType != kAllItemTypes && item->ItemType != _itemType) continue;
        if (_grade != 0 && item->ItemGrade != _grade) continue;
        auto cell = std::make_shared<ItemCellLogEquipMaking>();
        cell->tableEquip = item;
        // UpdateData and TakeRecipe both read this by index, so the order metal, nutrient, power
        // is fixed.
        cell->resource = {entry->MetalUsed, entry->NutrientUsed, entry->PowerUsed};
        cell->userUid = Localization::Format(kAccountNumberText, entry->WID);
        cell->makingTime = Common::ConverTimeString(entry->UpdateTime);
        cell->callback = Bind([this](const Ref<UILogEquipMaking>& view) { TakeRecipe(view); });
        AddToList(cell);
        _listCellData.push_back(cell);
    }
    _reUseGrid->UpdateAllCellData();
    MarkEmpty(_listCellData.empty());
}

void Panel_LogEquipMaking::TakeRecipe(const Ref<UILogEquipMaking>& view) {
    if (!_callbackMaking || !view || !view->Cell()) return;
    // A reference into the store, so the loop writes the creator's amounts directly; changes to a
    // copy would be lost. Each amount passes EquipClamp on its way from int32_t to uint16_t.
    std::array<uint16_t, 3>& amounts = WorkbenchStore().EquipResource();
    for (size_t r = 0; r < amounts.size(); ++r) amounts[r] = MakingRules::EquipClamp(view->Cell()->resource[r]);
    _callbackMaking();
}

}  // namespace corvane
