/*
 * Lets the player choose units as materials to raise one unit's stat limits, and previews the
 * result before anything is sent. The chosen unit, the material list and the summed points per
 * stat are the shared state. A new unit or material list goes through OnRefreshUnitEnchant, which
 * rebuilds cells and sums, while removing one material just subtracts its share;
 * CaleEnchantAttrValue then turns the sums into previewed levels. The OK button sends the ids, and
 * a successful reply clears the materials and starts the effect. SetUnitStatEnchant belongs before
 * Start, and its callback runs when the screen closes.
 */
#include "client/workbench/panel_unit_max_enchant.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/rules/common.h"
#include "client/squad/panel_android_inventory.h"
#include "client/tables/model/rows.h"
#include "client/ui/number_animations.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/model/max_enchant.h"
#include "client/workbench/panel_combat_reinfor_material_inven.h"
#include "client/workbench/workbench_templates.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UICombatReinforMaterial);
REGISTER_COMPONENT(UIUnitEnchant);
REGISTER_COMPONENT(Panel_UnitMaxEnchant);

namespace {

constexpr int kNoUnitText = 227, kNoUnitTitle = 226, kNoMaterialText = 1170, kNoMaterialTitle = 228;
constexpr float kGaugeSeconds = 0.2f;
constexpr std::string_view kUnitPicker = "Panel_AndroidInventory";
constexpr char kSuccessSound[] = "Character_Item_Complete_SFX";
const Color kChanged{0.45f, 0.95f, 0.55f, 1}, kUnchanged{1, 1, 1, 1};
// The stats in the order their up icons come, with the icons' sprites.
constexpr std::array<std::pair<int, std::string_view>, 6> kUpIcons{{{0, "UI_power"},
                                                                    {1, "UI_shield"},
                                                                    {2, "UI_hitpoint"},
                                                                    {3, "UI_eavde"},
                                                                    {6, "UI_accuracyrate"},
                                                                    {5, "UI_critical"}}};

// An index outside the list switches all the marks off, so a unit of grade 1, which gives index
// -1, shows no rank frame.
void ShowOnly(const Refs<Object>& marks, int index) {
    for (size_t i = 0; i < marks.size(); ++i) marks[i]->SetActive(static_cast<int>(i) == index);
}

// The level at which a gauge is full. A missing row or a value of zero or less gives 1, so the
// division in CaleEnchantAttrValue stays defined; with a value of 200, level 50 fills a quarter.
float GaugeFull() {
    const Shared<Table_GlobalValue> row = Common::Store().GetTableGlobalValue(GLOBAL_VALUE_TYPE::MAX_ENCHANT_MAX_VALUE);
    return row && row->Value > 0 ? static_cast<float>(row->Value) : 1.0f;
}

StatShares PointsOf(const PCInfo& material) {
    const Shared<Table_PC> row = Common::Store().GetTablePC(material.Index);
    return row ? MaxEnchant::MaterialPoints(Common::Store(), *row, material.Grade) : StatShares{};
}

}  // namespace

// --- The material cell ------------------------------------------------------------------------------------------

void UICombatReinforMaterial::Describe(Binder<UICombatReinforMaterial>& b) {
    b.FIELD(_sprPCIcon).FIELD(_lblLevel).FIELD(_lblName).FIELD(_sprGrade).FIELD(_goSelect).FIELD(_sprUp);
    b.OPTIONAL(_goRankFrame).OPTIONAL(_goClassType).METHOD(OnBtnSelect).METHOD(OnDoubleClick);
}

void UICombatReinforMaterial::OnDestroy() {
    callbackSelect = nullptr;
    _callbackDoubleClick = nullptr;
}

void UICombatReinforMaterial::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellInvenCharacter>(record);
    if (!cell) return;
    _cell = cell;
    _callbackDoubleClick = cell->callbackDoubleClick;
    SetCombatReinforMaterial(cell->pcInfo, cell->callbackSelect);
}

// Used in two ways: UpdateData fills a list cell with it, and OnRefreshUnitEnchant calls it
// directly on a new cell, where _cell is not set and the selection mark therefore stays off. pc
// must not be null, as its table row is read at once; the row itself may be null.
void UICombatReinforMaterial::SetCombatReinforMaterial(Shared<ClientPcInfo> pc, Callback<> onSelect) {
    _pcInfo = std::move(pc);
    const Shared<Table_PC>& row = _pcInfo->PCTable();
    ShowCharacterFace(*_pcInfo, row.get(), *_sprPCIcon, *_lblName, *_lblLevel, _sprGrade.Get());
    const StatShares points = PointsOf(*_pcInfo);
    // A cell can be filled more than once, so icons from the former unit are switched off first.
    for (const Ref<Image>& icon : _sprUp) icon->GetObject()->SetActive(false);
    size_t shown = 0;
    for (const auto& [stat, sprite] : kUpIcons) {
        // At most three icons show, in kUpIcons order rather than by size: with points on stats 0,
        // 2, 3 and 6, the icon for 6 is left out. A stat without points takes no place, so the
        // icons in use stay next to each other.
        if (shown >= _sprUp.size() || shown >= 3) break;
        if (points[stat] <= 0) continue;
        WorldUi::SetSprite(_sprUp[shown], sprite);
        _sprUp[shown]->GetObject()->SetActive(true);
        ++shown;
    }
    // The frames start at grade 2: grade 2 shows index 0 and grade 5 shows index 3.
    if (!_goRankFrame.empty()) ShowOnly(_goRankFrame, _pcInfo->Grade - 2);
    if (!_goClassType.empty() && row) ShowOnly(_goClassType, row->ActorClassType);
    _goSelect->SetActive(_cell && _cell->IsSelect);
    callbackSelect = std::move(onSelect);
}

// --- The add cell -------------------------------------------------------------------------------------------------

void UIUnitEnchant::Describe(Binder<UIUnitEnchant>& b) {
    b.METHOD(OnBtnUnitEnchantClick);
}

UIUnitEnchant* UIUnitEnchant::SetEmpty(Callback<void(bool)> action) {
    callbackClick = std::move(action);
    return this;
}

// --- The screen ---------------------------------------------------------------------------------------------------

Panel_UnitMaxEnchant::ActorAttr::ActorAttr(Ref<Object> anchor) : _activeTrans(std::move(anchor)) {
    if (!_activeTrans) return;
    const auto part = [&](std::string_view name) { return _activeTrans->FindDescendant(name, Search::All); };
    if (const Ref<Object> found = part("PointLevelNumber")) _lblLevel = found->Get<Label>();
    if (const Ref<Object> found = part("PointMaxLevelNumber")) _lblMaxLevel = found->Get<Label>();
    if (const Ref<Object> found = part("GaugeBG")) _twSlider = found->Get<ProgressBar>();
    // An anchor without a row under it (turn speed's) stands for a stat without a row.
    if (!_lblLevel) _activeTrans = nullptr;
}

void Panel_UnitMaxEnchant::ActorAttr::Init() {
    if (IsNull()) return;
    if (_lblLevel) _lblLevel->SetText("");
    if (_lblMaxLevel) _lblMaxLevel->SetText("");
    if (_twSlider) _twSlider->SetValue(0);
}

void Panel_UnitMaxEnchant::Describe(Binder<Panel_UnitMaxEnchant>& b) {
    b.FIELD(_transActorAttr).FIELD(_goSelectPcParent).FIELD(_unitTable).OPTIONAL(_unitEnchantScrollView);
    b.OPTIONAL(_particleUnitEnchant).METHOD(OnBtnEnchantPCSelect).METHOD(OnBtnEnchantPCRemove);
    b.METHOD(OnBtnUnitMaxStatEnchantOk).METHOD(OnBack);
}

// Stores the unit without drawing it; the refresh in Start shows it. A null unit is allowed and
// opens the screen empty.
void Panel_UnitMaxEnchant::SetUnitStatEnchant(Shared<ClientPcInfo> pc, Callback<> callback) {
    _enchantPcInfo = std::move(pc);
    _tablePc = _enchantPcInfo ? _enchantPcInfo->PCTable() : nullptr;
    callbackStatEnchant = std::move(callback);
}

void Panel_UnitMaxEnchant::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    EventManager::StartListening(this, &Panel_UnitMaxEnchant::HandlePakcetUnitMaxStatEnchant);
    // Emptying the row list makes the refresh below build the rows and their sums anew from the
    // anchors.
    _NeedMaterialPc.clear();
    _listActorAttr.clear();
    _listEnchantPoint.clear();
    OnRefreshUnitEnchant();
}

void Panel_UnitMaxEnchant::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    // However the screen closes, the enchant tab learns the new caps.
    RunCallbackOnce();
}

void Panel_UnitMaxEnchant::RunCallbackOnce() {
    // The field is emptied before the call, so closing through OnBack and then OnDestroy runs the
    // caller's callback once.
    const Callback<> callback = std::exchange(callbackStatEnchant, nullptr);
    callback();
}

void Panel_UnitMaxEnchant::OnBack() {
    RunCallbackOnce();
    Panel_Base::OnBack();
}

void Panel_UnitMaxEnchant::OnEscBack(Callback<> action) {
    RunCallbackOnce();
    Panel_Base::OnEscBack(std::move(action));
}

void Panel_UnitMaxEnchant::CalcEnchantPoint(const PCInfo& material, bool add) {
    const StatShares points = PointsOf(material);
    // Adding and subtracting use the same PointsOf result, so removing a material undoes what
    // adding it did. The bounds cover a screen with fewer anchors than stats.
    for (size_t stat = 0; stat < _listEnchantPoint.size() && stat < points.size(); ++stat) {
        _listEnchantPoint[stat] += add ? points[stat] : -points[stat];
    }
}

void Panel_UnitMaxEnchant::CaleEnchantAttrValue() {
    if (!_enchantPcInfo) return;
    const float full = GaugeFull();
    // The position of an anchor is the stat number: row, sum and ACTOR_ATTR_TYPE share this index,
    // so the order of the anchors matters.
    for (size_t stat = 0; stat < _listActorAttr.size() && stat < kEnchantStats; ++stat) {
        ActorAttr& row = _listActorAttr[stat];
        // Stats without a row are skipped here but stay in the list, since removing them would
        // shift the later indices.
        if (row.IsNull()) continue;
        const auto type = static_cast<ACTOR_ATTR_TYPE>(stat);
        const int32_t cur = _enchantPcInfo->GetMaxStatAttr(type);
        const double gathered = _enchantPcInfo->GetMaxStatExpAttr(type);
        // Points the unit has already gathered count together with those of the materials, and the
        // fraction is dropped after the sum: 30.5 and 12.75 give 43, not the 42 from dropping each
        // fraction first.
        const auto point = static_cast<int32_t>(gathered + _listEnchantPoint[stat]);
        const int32_t level = MaxEnchant::Climb(Common::Store(), cur, point).level;
        const Color shade = level != cur ? kChanged : kUnchanged;
        if (row._lblLevel) {
            row._lblLevel->SetColor(shade);
            row._lblLevel->SetText(std::to_string(level));
            row._lblLevel->GetObject()->SetActive(true);
        }
        if (row._lblMaxLevel) {
            row._lblMaxLevel->SetColor(shade);
            row._lblMaxLevel->SetText("Max Lv. " + std::to_string(level));
        }
        if (row._twSlider) TweenSlider::Begin(row._twSlider, kGaugeSeconds, static_cast<float>(level) / full);
    }
}

void Panel_UnitMaxEnchant::OnRefreshUnitEnchant() {
    if (_listActorAttr.empty()) {
        for (const Ref<Object>& anchor : _transActorAttr) {
            _listActorAttr.emplace_back(anchor);
            _listEnchantPoint.push_back(0);
        }
    }
    _unitTable->GetObject()->DestroyChildren();
    if (_enchantPcInfo) {
        if (!_tablePc) _tablePc = _enchantPcInfo->PCTable();
        // The sums are rebuilt from the list below; without the reset, materials that stayed would
        // be counted again on each refresh.
        std::ranges::fill(_listEnchantPoint, 0.0);
        for (const Shared<PCInfo>& material : _NeedMaterialPc) {
            CalcEnchantPoint(*material, true);
            const Ref<Object> made = MakeFromTemplate(UICombatReinforMaterial::kTemplate, _unitTable->GetObject());
            const Ref<UICombatReinforMaterial> cell = made ? made->Get<UICombatReinforMaterial>() : nullptr;
            const Shared<ClientPcInfo> owned = Common::Store().GetMyPCClient(material->PCId);
            if (!cell || !owned) continue;
            // Cell and material are captured by value, because the loop's own variables are gone
            // when the player taps.
            cell->SetCombatReinforMaterial(owned,
                                           Bind([this, cell, material] { DestoryUnitEnchantNeedPc(cell, material); }));
        }
        CaleEnchantAttrValue();
        _goSelectPcParent->SetActive(true);
        if (!_enchantSelect) {
            const Ref<Object> made = MakeFromTemplate("UIInvenSquad", _goSelectPcParent);
            _enchantSelect = made ? made->Get<UIInvenSquad>() : nullptr;
        }
        if (_enchantSelect) _enchantSelect->SetSquadInfo(_enchantPcInfo, nullptr);
    } else {
        for (ActorAttr& row : _listActorAttr) row.Init();
        _goSelectPcParent->SetActive(false);
    }
    const Ref<Object> add = MakeFromTemplate(UIUnitEnchant::kTemplate, _unitTable->GetObject());
    if (const Ref<UIUnitEnchant> cell = add ? add->Get<UIUnitEnchant>() : nullptr) {
        cell->SetEmpty(Bind([this](bool) {
            if (!_enchantPcInfo) {
                ShowMessageBox(Localization::Get(kNoUnitText), Localization::Get(kNoUnitTitle), "", MessageType::OK,
                               nullptr, nullptr);
                return;
            }
            const Ref<Object> made = MakeFromTemplate(Panel_CombatReinforMaterialInven::kTemplate, GetObject());
            const Ref<Panel_CombatReinforMaterialInven> picker =
                made ? made->Get<Panel_CombatReinforMaterialInven>() : nullptr;
            if (!picker) return;
            // The picker starts from the present materials and hands back a list that replaces
            // them rather than adding to them.
            picker->SetSelectPc(_enchantPcInfo, _NeedMaterialPc,
                                Bind([this](const Records<PCInfo>& chosen) { SetMaterials(chosen); }));
        }));
    }
    // Installed before Reposition so that this layout can trigger it, and it removes itself after
    // one run; left in place, the reposition after removing a material could also scroll to the
    // bottom.
    _unitTable->Repositioned = Bind([this] {
        if (_unitEnchantScrollView) _unitEnchantScrollView->ResetPositionBottom();
        _unitTable->Repositioned = nullptr;
    });
    _unitTable->Reposition();
    if (_unitEnchantScrollView) _unitEnchantScrollView->ResetPosition();
    UnitEnchantEffect(false);
}

void Panel_UnitMaxEnchant::SetMaterials(Records<PCInfo> materials) {
    _NeedMaterialPc = std::move(materials);
    // A unit can't be its own material. This matters when the player switches to a unit already in
    // the list: with materials 7 and 9, choosing unit 9 leaves just 7.
    if (_enchantPcInfo) {
        std::erase_if(_NeedMaterialPc, [&](const Shared<PCInfo>& pc) { return pc->PCId == _enchantPcInfo->PCId; });
    }
    OnRefreshUnitEnchant();
}

void Panel_UnitMaxEnchant::ChooseUnit(Shared<ClientPcInfo> pc) {
    _enchantPcInfo = std::move(pc);
    _tablePc = _enchantPcInfo ? _enchantPcInfo->PCTable() : nullptr;
    // Goes through SetMaterials to check the present materials against the new unit. The parameter
    // is taken by value, so the list is moved out and back without loss.
    SetMaterials(std::move(_NeedMaterialPc));
}

void Panel_UnitMaxEnchant::DestoryUnitEnchantNeedPc(const Ref<UICombatReinforMaterial>& cell,
                                                    const Shared<PCInfo>& material) {
    const auto found = std::ranges::find(_NeedMaterialPc, material);
    if (found != _NeedMaterialPc.end()) _NeedMaterialPc.erase(found);
    if (cell) cell->GetObject()->DestroyNow();
    _unitTable->Reposition();
    // No full refresh runs here, so the sums still hold this material's points and have to lose
    // them before the rows are drawn again.
    CalcEnchantPoint(*material, false);
    CaleEnchantAttrValue();
}

void Panel_UnitMaxEnchant::OnBtnEnchantPCSelect() {
    GameManager::Instance()->SelectPCID = 0;
    const Ref<Object> made = MakeFromTemplate(kUnitPicker, GetObject());
    const Ref<Panel_AndroidInventory> picker = made ? made->Get<Panel_AndroidInventory>() : nullptr;
    if (!picker) return;
    // The picker gives a PCInfo while the screen works on the client's record of the unit, so that
    // is looked up by PCId. A null pick leaves the present unit in place.
    picker->SetUnitEnchant(Bind([this](Shared<PCInfo> pc) {
        if (pc) ChooseUnit(Common::Store().GetMyPCClient(pc->PCId));
    }));
    KeyListener::Instance()->AddPopupObj(made);
}

void Panel_UnitMaxEnchant::OnBtnEnchantPCRemove() {
    _enchantPcInfo = nullptr;
    _tablePc = nullptr;
    _NeedMaterialPc = {};
    OnRefreshUnitEnchant();
}

// Needs both a unit and at least one material; with both missing, the message about the unit is
// the one shown.
void Panel_UnitMaxEnchant::OnBtnUnitMaxStatEnchantOk() {
    if (!_enchantPcInfo) {
        ShowMessageBox(Localization::Get(kNoUnitText), Localization::Get(kNoUnitTitle), "", MessageType::OK, nullptr,
                       nullptr);
        return;
    }
    if (_NeedMaterialPc.empty()) {
        ShowMessageBox(Localization::Get(kNoMaterialText), Localization::Get(kNoMaterialTitle), "", MessageType::OK,
                       nullptr, nullptr);
        return;
    }
    std::vector<uint64_t> ids;
    for (const Shared<PCInfo>& material : _NeedMaterialPc) ids.push_back(material->PCId);
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PC_MAXENCHANT(WorldUi::Token(), WorldUi::Wid(), _enchantPcInfo->PCId, ids);
}

void Panel_UnitMaxEnchant::HandlePakcetUnitMaxStatEnchant(W2C_PC_MAXENCHANT& reply) {
    ShowWaitMessage(false, false);
    // On an error the unit and the materials stay chosen, so the player can try again.
    if (reply.result->ErrorCode != 0) return;
    _NeedMaterialPc.clear();
    // With the materials gone the sums are zero, so the rows go by the unit's own values. The
    // refresh also switches the effect off, so UnitEnchantEffect(true) has to follow it.
    OnRefreshUnitEnchant();
    UnitEnchantEffect(true);
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(kSuccessSound), 1, 0, true);
}

void Panel_UnitMaxEnchant::UnitEnchantEffect(bool isOn) {
    if (_particleUnitEnchant) _particleUnitEnchant->SetActive(isOn);
}

}  // namespace corvane
