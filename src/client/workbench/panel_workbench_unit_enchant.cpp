// The unit enchant tab: one unit, its enchant points spent on six stats with plus and minus (held to repeat), each
// stat's level, cap and previewed value, the points left, and the confirm, reset and max-enchant buttons. The
// reckonings are the workbench's own (model/unit_enchant.h), which the server applies too.
#include <algorithm>

#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/character/model/actor_attr.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/rules/common.h"
#include "client/squad/panel_android_inventory.h"
#include "client/tables/model/rows.h"
#include "client/ui/number_animations.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/model/unit_enchant.h"
#include "client/workbench/panel_unit_max_enchant.h"
#include "client/workbench/panel_workbench.h"
#include "client/workbench/workbench_templates.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/input/event_listener.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Keeps the points being added apart from the levels the unit already has, and redraws the whole
// tab after each change. Plus and minus alter one entry of _listEnchantAddPoint.
// OnRefreshUnitEnchant then builds preview records from stored plus added values, runs the
// attribute calculator on them, and CalEnchantAttrValue fills the rows and the remaining budget.
// Rows, added points and stat numbers share one index. Nothing changes on the unit until the
// confirm button sends the points; a successful reply clears them and refreshes again.
constexpr int kNoUnitText = 227, kNoUnitTitle = 226, kResetText = 231, kResetTitle = 230, kResetYes = 232;
constexpr float kGaugeSeconds = 0.2f;
constexpr std::string_view kUnitPicker = "Panel_AndroidInventory";
constexpr char kSuccessSound[] = "Character_Item_Complete_SFX";
const Color kChanged{0.45f, 0.95f, 0.55f, 1}, kUnchanged{1, 1, 1, 1};

// Looks up a named part below the anchor and gives null when it is missing, which is why the row's
// setters test each part before use.
template <class T>
Ref<T> Part(const Ref<Object>& anchor, std::string_view name) {
    const Ref<Object> found = anchor->FindDescendant(name, Search::All);
    return found ? found->Get<T>() : nullptr;
}

// Stats 3, 5 and 6 are fractions shown as percentages. The same test picks which half of
// attrExpectedValue to read and how the value is written, so both places must agree.
bool IsRate(int stat) {
    return stat == 3 || stat == 5 || stat == 6;
}

// The level at which a gauge is full. The fallback of 1 keeps the divisions in SetActorAttrValue
// from dividing by zero when the table row is missing or not positive.
float GaugeFull() {
    const Shared<Table_GlobalValue> row = Common::Store().GetTableGlobalValue(GLOBAL_VALUE_TYPE::MAX_ENCHANT_MAX_VALUE);
    return row && row->Value > 0 ? static_cast<float>(row->Value) : 1.0f;
}

}  // namespace

Panel_Workbench::ActorAttr::ActorAttr(Ref<Object> anchor) : _activeTrans(std::move(anchor)) {
    if (!_activeTrans) return;
    _lblLevel = Part<Label>(_activeTrans, "PointLevelNumber");
    // An anchor without a row under it (turn speed's) stands for a stat without a row.
    if (!_lblLevel) {
        // Dropping the anchor is what marks the row as null: IsNull rows are passed over when
        // values are drawn, yet they keep their place in the list.
        _activeTrans = nullptr;
        return;
    }
    _lblValue = Part<Label>(_activeTrans, "PointNumber");
    _lblMaxLevel = Part<Label>(_activeTrans, "PointMaxLevelNumber");
    _sliderStatMax = Part<ProgressBar>(_activeTrans, "GaugeMaxBG");
    _twSlider = Part<ProgressBar>(_activeTrans, "GaugeBG");
    _twExpectedSlider = Part<ProgressBar>(_activeTrans, "GaugeExpected");
    _transMaxAlert = _activeTrans->FindDescendant("maxLv_guide", Search::All);
    Init();
}

// Blanks the row for the state without a unit. The two offsets go back to 0 with the bars, so the
// next glide starts from an empty gauge.
void Panel_Workbench::ActorAttr::Init() {
    if (IsNull()) return;
    for (const Ref<Label>& label : {_lblValue, _lblLevel, _lblMaxLevel}) {
        if (label) label->SetText("");
    }
    for (const Ref<ProgressBar>& bar : {_sliderStatMax, _twSlider, _twExpectedSlider}) {
        if (bar) bar->SetValue(0);
    }
    if (_transMaxAlert) _transMaxAlert->SetActive(false);
    ownOffset = ownExpectedOffset = 0;
}

void Panel_Workbench::SetTargetUnitEnchant(Shared<ClientPcInfo> pc) {
    _enchantPcInfo = std::move(pc);
}

// Rows and added points are cleared together because they are parallel lists. The empty row list
// makes the next OnRefreshUnitEnchant build both again.
void Panel_Workbench::InitUnitEnchantData() {
    _enchantPcInfo = nullptr;
    _tablePc = nullptr;
    _listActorAttr.clear();
    _listEnchantAddPoint.clear();
    listEnchantAttrTemp.clear();
}

// Sets the points to zero but keeps the length of the list, which must go on matching the rows.
void Panel_Workbench::InitEnchantAddPoint() {
    std::ranges::fill(_listEnchantAddPoint, 0);
}

// Redraws everything from the chosen unit and the added points, and is called after each single
// plus or minus. It first puts the tab in its empty state and then fills it in, so an early exit
// leaves no old numbers behind.
void Panel_Workbench::OnRefreshUnitEnchant() {
    const DataManager& store = Common::Store();
    _enchantResetCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::PC_ENCHANT_INIT);
    if (_lblEnchantReset) _lblEnchantReset->SetText(Common::ConvertCommaNumber(_enchantResetCount));
    if (_listActorAttr.empty()) {
        // An entry is added for each anchor, even one without a row, so that position i stays stat
        // i. A null row gets no hold buttons.
        for (const Ref<Object>& anchor : _transActorAttr) {
            _listActorAttr.emplace_back(anchor);
            _listEnchantAddPoint.push_back(0);
            if (!_listActorAttr.back().IsNull()) HoldToRepeat(anchor);
        }
    }
    for (const Ref<Label>& digit : _lblMaxEnchantCountdigit) digit->SetText("0");
    // Confirm starts disabled and is enabled in the loop below as soon as one stat has at least
    // one added point.
    if (_btnUnitEnchant) _btnUnitEnchant->SetInteractable(false);
    // Without a unit the rows are blanked, the buttons stay off and the first-step hint is shown.
    if (!_enchantPcInfo) {
        if (_goToggleStep1) _goToggleStep1->SetActive(true);
        for (ActorAttr& row : _listActorAttr) row.Init();
        if (_goSelectPcParent) _goSelectPcParent->SetActive(false);
        if (_btnUnitEnchantReset) _btnUnitEnchantReset->SetInteractable(false);
        UnitEnchantEffect(false);
        return;
    }
    ClientPcInfo& pc = *_enchantPcInfo;
    if (_goToggleStep1) _goToggleStep1->SetActive(false);
    // Reset makes sense just for a unit that already has stored enchants.
    if (_btnUnitEnchantReset) _btnUnitEnchantReset->SetInteractable(!pc.PCEnchantAttrInfoList.empty());
    if (!_tablePc) _tablePc = pc.PCTable();
    for (size_t i = 0; i < _listEnchantAddPoint.size(); ++i) {
        const Shared<Table_PCEnchant_StatUpValue> step = store.GetTablePCEnchantStatUpValue(std::to_string(i));
        // A stat without a step row in the table gets no preview record and cannot enable confirm.
        if (!step) continue;
        if (_listEnchantAddPoint[i] >= 1 && _btnUnitEnchant) _btnUnitEnchant->SetInteractable(true);
        // The stored record for this stat may be absent, in which case the preview starts from
        // level 0 and value 0.
        const auto stored = std::ranges::find_if(
            pc.PCEnchantAttrInfoList, [&](const auto& e) { return e && e->AttrType == static_cast<uint8_t>(i); });
        const bool hasStored = stored != pc.PCEnchantAttrInfoList.end();
        // An existing preview record is reused, but its numbers are always worked out from the
        // stored ones, so repeated refreshes do not pile up. A stored level of 4 with 2 added
        // points gives 6 on each pass.
        auto preview = std::ranges::find_if(listEnchantAttrTemp, [&](const auto& e) { return e->AttrType == i; });
        if (preview == listEnchantAttrTemp.end()) {
            auto made = MakeShared<PCEnchantAttrInfo>();
            made->AttrType = hasStored ? (*stored)->AttrType : static_cast<uint8_t>(i);
            listEnchantAttrTemp.push_back(made);
            preview = std::prev(listEnchantAttrTemp.end());
        }
        (*preview)->EnchantAfterCount = static_cast<uint32_t>((hasStored ? (*stored)->EnchantAfterCount : 0) +
                                                              std::max(_listEnchantAddPoint[i], 0));
        (*preview)->AttrValue =
            (hasStored ? (*stored)->AttrValue : 0) + UnitEnchant::Gain(step->StatUpValue, _listEnchantAddPoint[i]);
    }
    // Cleared first, so that without a calculator or a unit table the values are 0 and the rows
    // fall back to the unit's own text.
    attrExpectedValue = {};
    if (const AttrCalculator* attr = store.Attr(); attr && pc.PCTable()) {
        AttrCalculator::Input input{.pcTable = pc.PCTable(),
                                    .paTable = pc.PCAbilityTable(),
                                    .grade = pc.Grade,
                                    .level = pc.Level,
                                    .bonusCoreKeyString = pc.CoreLinkBonus_KeyString,
                                    .equippedItemList = &pc.equippedItemList,
                                    .coreSlotList = &pc.PCEquipSlotList,
                                    .enchantList = &listEnchantAttrTemp,
                                    .bonusTable = pc.PromotionBonus()};
        attr->UpdateAttrPC(attrExpectedValue, input);
    }
    if (_goMaxAlert) _goMaxAlert->SetActive(false);
    // Needs attrExpectedValue from the step above, and leaves the remaining budget in
    // _enchantMaxCount.
    CalEnchantAttrValue();
    // Clamped before it is split into digits. It also matters to OnBtnStatPlus, which tests for
    // exactly 0: an overspent budget of -3 becomes 0 and stops further points.
    _enchantMaxCount = std::max<int64_t>(_enchantMaxCount, 0);
    const std::array<int64_t, 3> digits = UnitEnchant::Digits(_enchantMaxCount);
    for (size_t i = 0; i < _lblMaxEnchantCountdigit.size() && i < digits.size(); ++i) {
        _lblMaxEnchantCountdigit[i]->SetText(std::to_string(digits[i]));
    }
    if (_goSelectPcParent) {
        _goSelectPcParent->SetActive(true);
        // The unit's card is made once and reused; later refreshes just give it the current unit.
        if (!_enchantSelect) {
            const Ref<Object> made = MakeFromTemplate("UIInvenSquad", _goSelectPcParent);
            _enchantSelect = made ? made->Get<UIInvenSquad>() : nullptr;
        }
        if (_enchantSelect) _enchantSelect->SetSquadInfo(_enchantPcInfo, Bind([this] { OnBtnEnchantPCRemove(); }));
    }
    // Each refresh ends the success effect, so a caller that wants it on must turn it on
    // afterwards.
    UnitEnchantEffect(false);
}

// Starts from the unit's whole budget and takes off the level of each row, stored and added
// together. A budget of 30 with levels 10 and 5 stored and 2 points added leaves 13.
void Panel_Workbench::CalEnchantAttrValue() {
    const ClientPcInfo& pc = *_enchantPcInfo;
    _enchantMaxCount = pc.MaxEnchantCount;
    for (int stat = 0; stat < kEnchantStats && static_cast<size_t>(stat) < _listActorAttr.size(); ++stat) {
        ActorAttr& row = _listActorAttr[stat];
        if (row.IsNull()) continue;
        const int64_t stored = UnitEnchant::StoredLevel(pc, stat);
        const int64_t added = _listEnchantAddPoint[stat];
        const int64_t level = stored + added;
        _enchantMaxCount -= level;
        // The alert needs a newly added point. With a cap of 20, stored 18 plus 2 added raises it,
        // while a stat stored at 20 with nothing added stays quiet.
        const bool alert = added >= 1 && level >= pc.GetMaxStatAttr(static_cast<ACTOR_ATTR_TYPE>(stat));
        if (alert && _goMaxAlert) _goMaxAlert->SetActive(true);
        // The calculator's result has two halves: index 1 is read for the rates and index 0 for
        // the plain amounts.
        const float value = attrExpectedValue[IsRate(stat) ? 1 : 0][stat];
        SetActorAttrValue(row, stat, level, value, stored, alert);
    }
}

void Panel_Workbench::SetActorAttrValue(ActorAttr& row, int stat, int64_t level, float value, int64_t stored,
                                        bool alert) {
    if (row.IsNull()) return;
    // Value and level take the changed colour as soon as the level differs from the stored one.
    const Color shade = level != stored ? kChanged : kUnchanged;
    const int32_t cap = _enchantPcInfo->GetMaxStatAttr(static_cast<ACTOR_ATTR_TYPE>(stat));
    if (row._lblValue) {
        row._lblValue->SetColor(shade);
        // The unit's own text goes in first and remains when the previewed value is not above
        // zero. Otherwise it is replaced: a rate of 0.25 is multiplied up to 25 and gets a percent
        // sign, and other values lose their fraction.
        row._lblValue->SetText(_enchantPcInfo->GetChangeAttr(static_cast<ACTOR_ATTR_TYPE>(stat)));
        if (value > 0) {
            row._lblValue->SetText(IsRate(stat) ? Common::Demical2Point(double{value} * 100) + "%"
                                                : std::to_string(static_cast<int64_t>(value)));
        }
    }
    if (row._lblLevel) {
        row._lblLevel->SetColor(shade);
        row._lblLevel->SetText(std::to_string(level));
    }
    if (row._lblMaxLevel) row._lblMaxLevel->SetText("Max Lv. " + std::to_string(cap));
    const float full = GaugeFull();
    // This bar shows the share beyond the cap: with a full gauge of 100 and a cap of 60 it is set
    // to 0.4.
    if (row._sliderStatMax) row._sliderStatMax->SetValue(1 - static_cast<float>(cap) / full);
    // Starts the bar at the last target and moves it to the new one, then remembers that target in
    // the row. Without the remembered offset, each refresh would start from the wrong place.
    const auto glide = [](const Ref<ProgressBar>& bar, float& from, float to) {
        if (!bar) return;
        bar->SetValue(from, false);
        TweenSlider::Begin(bar, kGaugeSeconds, to);
        from = to;
    };
    glide(row._twSlider, row.ownOffset, static_cast<float>(stored) / full);
    glide(row._twExpectedSlider, row.ownExpectedOffset, static_cast<float>(level) / full);
    if (row._transMaxAlert) row._transMaxAlert->SetActive(alert);
}

namespace {

// The stat of the row made with the anchor, or none.
std::optional<size_t> RowOf(const std::vector<Panel_Workbench::ActorAttr>& rows, const Ref<Object>& anchor) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].CheckIndex(anchor)) return i;
    }
    return std::nullopt;
}

}  // namespace

// Finds the stat a button is meant for. A given anchor updates statType; a null one, as passed by
// AutoCount, keeps the stat chosen before. The result is a valid index into _listEnchantAddPoint,
// or empty when there is no unit or no stat.
std::optional<size_t> Panel_Workbench::ChooseStat(const Ref<Object>& pointName) {
    if (!_enchantPcInfo) return std::nullopt;
    if (pointName) {
        if (const auto row = RowOf(_listActorAttr, pointName)) statType = static_cast<ACTOR_ATTR_TYPE>(*row);
    }
    if (statType == ACTOR_ATTR_TYPE::NONE) return std::nullopt;
    const size_t stat = static_cast<size_t>(statType);
    if (stat >= _listEnchantAddPoint.size()) return std::nullopt;
    return stat;
}

void Panel_Workbench::OnBtnStatPlus(const Ref<Object>& pointName) {
    const std::optional<size_t> chosen = ChooseStat(pointName);
    if (!chosen) return;
    const size_t stat = *chosen;
    StatPoints added{};
    // Copies the points into the fixed-size form that AllowsPlus takes. Both bounds are tested
    // because the list can be shorter, for instance before the rows exist.
    for (size_t i = 0; i < added.size() && i < _listEnchantAddPoint.size(); ++i) added[i] = _listEnchantAddPoint[i];
    // The rule check and the remaining budget must both agree. _enchantMaxCount dates from the
    // last refresh, which is why each accepted point refreshes at once.
    if (UnitEnchant::AllowsPlus(*_enchantPcInfo, added, static_cast<int>(stat)) && _enchantMaxCount != 0) {
        ++_listEnchantAddPoint[stat];
        OnRefreshUnitEnchant();
        return;
    }
    // A refused point also ends a held repeat, since AutoCount stops when it next finds this flag
    // off.
    _isAutoCountPlus = false;
}

void Panel_Workbench::OnBtnStatMinus(const Ref<Object>& pointName) {
    const std::optional<size_t> chosen = ChooseStat(pointName);
    if (!chosen) return;
    const size_t stat = *chosen;
    // Just the points added here can be taken back, down to 0; levels already stored on the unit
    // are not lowered.
    if (_listEnchantAddPoint[stat] - 1 >= 0) {
        --_listEnchantAddPoint[stat];
        OnRefreshUnitEnchant();
        return;
    }
    _isAutoCountMinus = false;
}

void Panel_Workbench::IncreaseStatCountOn(const Ref<Object>& pointName) {
    _isAutoCountPlus = true;
    // The stat has to be fixed at the press, because the repeats call OnBtnStatPlus without an
    // anchor.
    if (const auto row = RowOf(_listActorAttr, pointName)) statType = static_cast<ACTOR_ATTR_TYPE>(*row);
    StartRoutine(AutoCount(true));
}

void Panel_Workbench::DecreaseStatCountOn(const Ref<Object>& pointName) {
    _isAutoCountMinus = true;
    if (const auto row = RowOf(_listActorAttr, pointName)) statType = static_cast<ACTOR_ATTR_TYPE>(*row);
    StartRoutine(AutoCount(false));
}

// The row's plus and minus buttons repeat while held: their press and release reach the panel beside their click.
void Panel_Workbench::HoldToRepeat(const Ref<Object>& anchor) {
    if (const Ref<Object> plus = anchor->FindDescendant("btnPlus", Search::All)) {
        EventListener::On(plus)->Press = Bind([this, anchor](bool down) {
            // A press starts the repeat and a release ends it. The anchor is captured, not the
            // button, since rows are found by their anchor.
            if (down) return IncreaseStatCountOn(anchor);
            IncreaseStatCountOff();
        });
    }
    if (const Ref<Object> minus = anchor->FindDescendant("btnMinus", Search::All)) {
        EventListener::On(minus)->Press = Bind([this, anchor](bool down) {
            if (down) return DecreaseStatCountOn(anchor);
            DecreaseStatCountOff();
        });
    }
}

// Just lowers the flag. The running routine sees it after its current wait and takes itself off
// the counter.
void Panel_Workbench::IncreaseStatCountOff() {
    _isAutoCountPlus = false;
}

void Panel_Workbench::DecreaseStatCountOff() {
    _isAutoCountMinus = false;
}

// A held button repeats once its delay has passed; a step that finds another alive beside it ends.
Routine Panel_Workbench::AutoCount(bool plus) {
    // Plus and minus have separate counters, so a routine of one does not end a routine of the
    // other.
    int16_t& checker = plus ? autoCountPlusChecker : autoCountMinusChecker;
    ++checker;
    // Waiting before the first repeat keeps a short tap from counting twice, once as a click and
    // once as a hold.
    co_await Seconds(autoCountStartDelay);
    while (true) {
        const bool held = plus ? _isAutoCountPlus : _isAutoCountMinus;
        // Press, release and press again within the delay leaves two routines alive and the
        // counter at 2. The first to wake sees 2, lowers it to 1 and ends; the second then finds 1
        // and carries on.
        if (!held || checker != 1) {
            --checker;
            co_return;
        }
        if (plus) {
            OnBtnStatPlus(nullptr);
        } else {
            OnBtnStatMinus(nullptr);
        }
        co_await Seconds(autoCountSecond);
    }
}

// Drops the added points and their previews, then redraws from the stored levels. It sends nothing
// to the server, and both successful replies use it to start over.
void Panel_Workbench::OnBtnStatReset() {
    listEnchantAttrTemp.clear();
    InitEnchantAddPoint();
    OnRefreshUnitEnchant();
}

void Panel_Workbench::SetPCEnchantInfo() {
    OnRefreshUnitEnchant();
    // Forgets the stat, so a plus or minus without an anchor does nothing until a row is chosen
    // again.
    statType = ACTOR_ATTR_TYPE::NONE;
}

void Panel_Workbench::ChooseEnchantUnit(Shared<ClientPcInfo> pc) {
    // A null unit is accepted here: the table pointer becomes null too and the refresh shows the
    // empty state.
    _enchantPcInfo = std::move(pc);
    _tablePc = _enchantPcInfo ? _enchantPcInfo->PCTable() : nullptr;
    // Points added for one unit could pass another's caps and budget.
    listEnchantAttrTemp.clear();
    InitEnchantAddPoint();
    OnRefreshUnitEnchant();
}

void Panel_Workbench::OnBtnEnchantPCSelect() {
    GameManager::Instance()->SelectPCID = 0;
    const Ref<Object> made = MakeFromTemplate(kUnitPicker, GetObject());
    const Ref<Panel_AndroidInventory> picker = made ? made->Get<Panel_AndroidInventory>() : nullptr;
    if (!picker) return;
    picker->SetUnitEnchant(Bind([this](Shared<PCInfo> pc) {
        // The picker hands over its own kind of record, so the unit is looked up by PCId in the
        // store. Closing without a choice leaves the tab as it was.
        if (pc) ChooseEnchantUnit(Common::Store().GetMyPCClient(pc->PCId));
    }));
    KeyListener::Instance()->AddPopupObj(made);
}

// Empties the tab completely before the picker opens, so the old unit and its points are gone even
// if nothing new is picked.
void Panel_Workbench::OnBtnEnchantPCRemove() {
    _enchantPcInfo = nullptr;
    _tablePc = nullptr;
    listEnchantAttrTemp.clear();
    InitEnchantAddPoint();
    OnRefreshUnitEnchant();
    OnBtnEnchantPCSelect();
}

void Panel_Workbench::OnBtnUnitEnchantOk() {
    if (!_enchantPcInfo) {
        ShowMessageBox(Localization::Get(kNoUnitText), Localization::Get(kNoUnitTitle), "", MessageType::OK, nullptr,
                       nullptr);
        return;
    }
    // A stat past the end of the list counts as 0 points.
    const auto points = [&](size_t stat) {
        return stat < _listEnchantAddPoint.size() ? _listEnchantAddPoint[stat] : 0;
    };
    auto info = MakeShared<PCEnchantInfo>();
    // The packet carries the added points, not the resulting levels: a stat going from 4 to 6
    // sends 2. Index 4 is left out because the packet is not given a value for it.
    info->AtkValue = points(0);
    info->DefValue = points(1);
    info->HPValue = points(2);
    info->EvadeValue = points(3);
    info->CriValue = points(5);
    info->AccValue = points(6);
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PC_ENCHANT(WorldUi::Token(), WorldUi::Wid(), _enchantPcInfo->PCId, info);
}

void Panel_Workbench::OnBtnUnitEnchantReset() {
    if (!_enchantPcInfo) {
        ShowMessageBox(Localization::Get(kNoUnitText), Localization::Get(kNoUnitTitle), "", MessageType::OK, nullptr,
                       nullptr);
        return;
    }
    const Shared<Table_ItemConsumable> chip = Common::Store().GetTableItemConsumable(ITEM_SUB_TYPE::PC_ENCHANT_INIT);
    // The count comes from the last refresh. With none left, the item check takes over and no
    // question is asked.
    if (_enchantResetCount == 0) {
        Common::IsCheckUseItem(this, ITEM_SUB_TYPE::PC_ENCHANT_INIT);
        return;
    }
    // The id is copied now, so the answer applies to the unit the question was asked about even if
    // the selection changes meanwhile.
    const uint64_t pcId = _enchantPcInfo->PCId;
    ShowWarningMessage(Localization::Get(kResetText), Localization::Get(kResetTitle), Localization::Get(kResetYes),
                       chip.get(), 1, Bind([this, pcId] {
                           ShowWaitMessage(true, false);
                           C2WPacket::Send_C2W_PCENCHANT_RESET(WorldUi::Token(), WorldUi::Wid(), pcId);
                       }),
                       nullptr);
}

void Panel_Workbench::OnBtnMaxEnchant() {
    if (!_enchantPcInfo) {
        ShowMessageBox(Localization::Get(kNoUnitText), Localization::Get(kNoUnitTitle), "", MessageType::OK, nullptr,
                       nullptr);
        return;
    }
    const Ref<Object> made = MakeFromTemplate(Panel_UnitMaxEnchant::kTemplate, GetObject());
    const Ref<Panel_UnitMaxEnchant> screen = made ? made->Get<Panel_UnitMaxEnchant>() : nullptr;
    if (!screen) return;
    // The max-enchant screen gets the tab's refresh as a callback, so its outcome can show here.
    screen->SetUnitStatEnchant(_enchantPcInfo, Bind([this] { OnRefreshUnitEnchant(); }));
    KeyListener::Instance()->AddPopupObj(made);
}

void Panel_Workbench::UnitEnchantEffect(bool isOn) {
    if (_particleUnitEnchant) _particleUnitEnchant->SetActive(isOn);
}

void Panel_Workbench::HandlePakcetUnitEnchant(W2C_PC_ENCHANT& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    OnBtnStatReset();
    // Must come after OnBtnStatReset, whose refresh switches the effect off.
    UnitEnchantEffect(true);
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(kSuccessSound), 1, 0, true);
}

void Panel_Workbench::HandlePakcetUnitEnchantReset(W2C_PCENCHANT_RESET& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    OnBtnStatReset();
}

}  // namespace corvane
