/*
 * Lets the player set the resources for a new unit and sends the order. The amounts live in the
 * data store, with separate arrays for normal and special making, and AndroidAmounts picks the one
 * in use. The digit, max and min buttons get a new amount from MakingRules, and SetCurrentAmount
 * stores it and redraws the wheels, labels and totals. OnBtnUnitMaking sends the order only after
 * IsEnableUnitMaking agrees, and a successful reply closes the screen. Recipes from the logs
 * arrive through the same store arrays and are redrawn by AfterRecipe.
 */
#include "client/workbench/panel_character_creator.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lab/panel_research_lab.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/clicked_tab.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/model/making_rules.h"
#include "client/workbench/panel_making_log.h"
#include "client/workbench/workbench_store.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/center_on_child.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Character_Creator);

namespace {

constexpr float kMinMaxDelaySeconds = 0.5f;
constexpr int kRefusedText = 214;
constexpr int kModuleLackText = 735, kModuleLackTitle = 535, kModuleLackYes = 169;
constexpr int kSpecialLockText = 528, kRobotLockText = 527, kLockYes = 512;
constexpr std::string_view kResearchLab = "Panel_ResearchLab";
// Indexed by the result of MakingRules::ResourceOf, so the order must match the icons in
// OnBtnAndroidPos and the totals in Stock.
constexpr std::array<const char*, 3> kResourceNames{"METAL", "NUTRIENT", "POWER"};

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetAll(const Refs<Label>& labels, const std::string& text) {
    for (const Ref<Label>& label : labels) label->SetText(text);
}

// What the player owns, in the order metal, nutrient, power, as the limit that MakingRules::Step
// and Most work against.
MakingRules::Totals Stock() {
    const DataManager& store = WorkbenchStore();
    return {static_cast<int32_t>(store.Metal), static_cast<int32_t>(store.Nutrient), static_cast<int32_t>(store.Power)};
}

}  // namespace

void Panel_Character_Creator::Describe(Binder<Panel_Character_Creator>& b) {
    b.FIELD(_Tabs)
        .OPTIONAL(_TabsToggle)
        .FIELD(_goTabPages)
        .FIELD(_btnCreate)
        .FIELD(_toggleAndroidNormal)
        .FIELD(_toggleAndroidSpecial);
    b.OPTIONAL(_sprNormalSelect).OPTIONAL(_goSpecialSelect).FIELD(_godigitsSpecial).FIELD(_goModule);
    b.FIELD(_centerChild100digits).FIELD(_centerChild10digits).FIELD(_centerChild1digits);
    b.FIELD(_centerChildSp1000digits).FIELD(_centerChildSp100digits).FIELD(_centerChildSp10digits);
    b.FIELD(_centerChildSp1digits).FIELD(_go100digits).FIELD(_go10digits).FIELD(_go1digits).FIELD(_goSp1000digits);
    b.FIELD(_goSp100digits).FIELD(_goSp10digits).FIELD(_goSp1digits);
    b.FIELD(_btn100digits).FIELD(_btn10digits).FIELD(_btn1digits).FIELD(_btnSp100digits).FIELD(_btnSp10digits);
    b.FIELD(_btnAndroidPos).OPTIONAL(_btnRobotPos).FIELD(_lblAndroidResource).OPTIONAL(_lblMechanicResource);
    b.FIELD(_lblSelectResource).FIELD(_lblResourceName).FIELD(_sprSelectIcon).FIELD(_sprMetal).FIELD(_sprNutrient);
    b.FIELD(_sprPower).FIELD(_lblTotalMetal).FIELD(_lblTotalNutrient).FIELD(_lblTotalPower);
    b.FIELD(_goMetalResourceMax).FIELD(_goPowerResourceMax).FIELD(_lblCurMetal).FIELD(_lblCurNutrient);
    b.FIELD(_lblCurPower).FIELD(_lblTicket).FIELD(_lblRobotTicket).FIELD(_lblSpecialTicket).FIELD(_lblModuleAmount);
    b.FIELD(_lblMakeSlot).FIELD(_goSpecialMakeLock).FIELD(_goRobotMakeLock);
    b.FIELD(_popupGrade).FIELD(_popupType).FIELD(_popupRole).FIELD(_reGrid).FIELD(_goNotHave);
    b.FIELD(_lblRobotMetal).FIELD(_lblRobotNutrient).FIELD(_lblRobotPower).FIELD(_tbRobotMakingNeed);
    b.FIELD(_btnRobotCreate);
    b.METHOD(OnBtnClickTab).METHOD(OnBtnClickAndroidTypeNormal).METHOD(OnBtnClickAndroidTypeSpecial);
    b.METHOD(OnBtn100Digits).METHOD(OnBtn10Digits).METHOD(OnBtn1Digits).METHOD(OnBtnAndroidPos);
    b.METHOD(OnBtnRobotPos).METHOD(OnBtnMax).METHOD(OnBtnMin).METHOD(OnBtnModuleLeft).METHOD(OnBtnModuleRight);
    b.METHOD(OnBtnPopupList).METHOD(OnBtnUnitMaking).METHOD(OnBtnRobotMaking).METHOD(OnBtnSpecialMakeLock);
    b.METHOD(OnBtnRobotMakeLock).METHOD(OnBtnLogUnitMaking).METHOD(OnBtnLogUnitMakingSp).METHOD(OnBack);
}

// Each tab is a toggle of its own object.
void Panel_Character_Creator::OnCreate() {
    // Toggles that are already listed are kept; filling the list again would enter each tab twice.
    if (!_TabsToggle.empty()) return;
    for (const Ref<Object>& tab : _Tabs) _TabsToggle.push_back(tab->Get<Toggle>());
}

// Slots count from 0 but are shown from 1, so slot 0 reads "1". The two ticket counts are both
// int32_t with the robot's first, so swapped arguments would compile unnoticed. The module count
// is not passed in but read from the store.
void Panel_Character_Creator::SetEquipment(uint8_t slot, int32_t robotTickets, int32_t androidTickets) {
    _makerSlot = slot;
    _aiCoreTicketCount = robotTickets;
    _androidTicketCount = androidTickets;
    _lblMakeSlot->SetText(std::to_string(slot + 1));
    _lblTicket->SetText(std::to_string(androidTickets));
    _lblRobotTicket->SetText(std::to_string(robotTickets));
    _lblSpecialTicket->SetText(
        std::to_string(Common::Store().GetItemConsumableStackCount(ITEM_SUB_TYPE::ADVANCED_MODULE)));
}

// Meant to be called before Start, which opens the page of _tabType. All toggles are cleared first
// so that just one starts active; this needs the list that OnCreate fills.
void Panel_Character_Creator::SetTabType(TABTYPE tab) {
    _tabType = tab;
    for (const Ref<Toggle>& toggle : _TabsToggle) toggle->StartsActive = false;
    const auto index = static_cast<size_t>(tab);
    if (index < _TabsToggle.size()) _TabsToggle[index]->StartsActive = true;
}

// Moves the order to an empty maker slot if there is one; otherwise the slot set earlier stays.
void Panel_Character_Creator::SetDefaultRobotMaking(Shared<Table_RobotMaking> blueprint) {
    _defaultRobotMaking = std::move(blueprint);
    const Shared<PCMakingIngInfo> ready = Common::Store().GetPCMakerEmptyInfo();
    if (!ready) return;
    _makerSlot = ready->SlotNo;
    _lblMakeSlot->SetText(std::to_string(_makerSlot + 1));
}

void Panel_Character_Creator::Start() {
    MAX_MAKING_RESOURCE = Const::MAX_MAKING_RESOURCE;
    KeyListener::Instance()->AddPopupObj(GetObject());
    Show(true, false, true);
    // In each pair the first button steps up and the second down; further buttons are ignored. The
    // lambda captures the member pointer and the direction by value, since both are gone once
    // Start returns.
    const auto wire = [&](const Refs<Button>& pair, void (Panel_Character_Creator::*step)(bool)) {
        for (size_t i = 0; i < pair.size() && i < 2; ++i) {
            const bool up = i == 0;
            pair[i]->Click.Set(Bind([this, step, up] { (this->*step)(up); }));
        }
    };
    wire(_btn100digits, &Panel_Character_Creator::OnBtn100Digits);
    wire(_btn10digits, &Panel_Character_Creator::OnBtn10Digits);
    wire(_btn1digits, &Panel_Character_Creator::OnBtn1Digits);
    // The special wheels share the handlers of the normal ones, because IsPossible multiplies the
    // step by ten in special making.
    wire(_btnSp100digits, &Panel_Character_Creator::OnBtn100Digits);
    wire(_btnSp10digits, &Panel_Character_Creator::OnBtn10Digits);
    for (size_t i = 0; i < _btnAndroidPos.size(); ++i) {
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time of the click.
        _btnAndroidPos[i]->Click.Set(Bind([this, i] { OnBtnAndroidPos(static_cast<int>(i)); }));
    }
    for (size_t i = 0; i < _btnRobotPos.size(); ++i) {
        _btnRobotPos[i]->Click.Set(Bind([this, i] { OnBtnRobotPos(static_cast<int>(i)); }));
    }
    EventManager::StartListening(this, &Panel_Character_Creator::HandlePakcetPCMakingCreate);
    EventManager::StartListening(this, &Panel_Character_Creator::HandlePakcetPCMakingRobotCreate);
    // Opens the page first, which also selects a position and fills its wheels; the totals and the
    // module box are then set to match.
    RunChangeHandler();
    ReFreshTotalResource();
    SetActive(_goModule, IsSpecial());
    ResourceRefresh();
    // From here on the counts follow the refresh event through OnEvent; the direct call above
    // supplies the first values.
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_MAKE);
    tutorial->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_MAKE);
}

void Panel_Character_Creator::OnDestroy() {
    Panel_Base::OnDestroy();
    // Both kinds of listener registered in Start are removed here, so that no reply or event
    // reaches a destroyed panel.
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_Character_Creator::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::ResourceRefresh) ResourceRefresh();
}

void Panel_Character_Creator::ResourceRefresh() {
    const DataManager& store = WorkbenchStore();
    SetAll(_lblCurMetal, Common::ConvertCommaNumber(store.Metal));
    SetAll(_lblCurNutrient, Common::ConvertCommaNumber(store.Nutrient));
    SetAll(_lblCurPower, Common::ConvertCommaNumber(store.Power));
    // The ticket texts set by SetEquipment are replaced by the store's current counts, while the
    // count members keep the values they were given.
    _lblTicket->SetText(std::to_string(store.GetItemConsumableStackCount(ITEM_SUB_TYPE::PC_MAKING_ANDROID)));
    _lblRobotTicket->SetText(std::to_string(store.GetItemConsumableStackCount(ITEM_SUB_TYPE::PC_MAKING_ROBOT)));
    _lblSpecialTicket->SetText(std::to_string(store.GetItemConsumableStackCount(ITEM_SUB_TYPE::ADVANCED_MODULE)));
    // A lock shows for as long as the store has no entry for the research that opens that kind of
    // making.
    SetActive(_goSpecialMakeLock, store.GetResourceSearchInfo(RESEARCH_RESULT::ADVANCED_CHARMAKING) == nullptr);
    SetActive(_goRobotMakeLock, store.GetResourceSearchInfo(RESEARCH_RESULT::ROBOT_RESEARCH) == nullptr);
}

void Panel_Character_Creator::OnBtnClickTab(const Ref<Object>& clicked) {
    // The position in _Tabs is used directly as the TABTYPE value, so the tabs must stand in the
    // order of the enum. Clicking the open tab does nothing.
    const std::optional<size_t> index = ClickedTab(_Tabs, clicked);
    if (!index) return;
    const auto tab = static_cast<TABTYPE>(*index);
    if (tab == _tabType) return;
    _tabType = tab;
    RunChangeHandler();
    ReFreshTotalResource();
}

// Pages follow the same order as the tabs, and only the page of the current tab is left active.
void Panel_Character_Creator::RunChangeHandler() {
    for (size_t i = 0; i < _goTabPages.size(); ++i) _goTabPages[i]->SetActive(i == static_cast<size_t>(_tabType));
    if (_tabType == TABTYPE::TAB_MECHANICMAKING) return ChangeTabMechanicMaking();
    ChangeTabAndroidMaking();
}

void Panel_Character_Creator::ChangeTabAndroidMaking() {
    _btnCreate->SetInteractable(true);
    _toggleAndroidNormal->Set(true, true);
    _toggleAndroidSpecial->Set(false, true);
    SetActive(_godigitsSpecial, false);
    // The position chosen earlier is selected again, so returning to the tab does not jump back to
    // the first one.
    OnBtnAndroidPos(_bioPosType);
}

// Returns the store's own array, not a copy: a write through it outlives the panel. The choice is
// made anew at each call, so a reference held while the making type changes would still point at
// the former type's amounts.
std::array<uint16_t, 5>& Panel_Character_Creator::AndroidAmounts() {
    DataManager& store = WorkbenchStore();
    return IsSpecial() ? store.SpecialAndroidResource() : store.AndroidResource();
}

void Panel_Character_Creator::ShowAndroidAmounts() {
    const std::array<uint16_t, 5>& amounts = AndroidAmounts();
    for (size_t p = 0; p < _lblAndroidResource.size() && p < amounts.size(); ++p) {
        _lblAndroidResource[p]->SetText(std::to_string(amounts[p]));
    }
}

void Panel_Character_Creator::OnBtnClickAndroidTypeNormal() {
    for (const Ref<Object>& mark : _sprNormalSelect) SetActive(mark, true);
    for (const Ref<Object>& mark : _goSpecialSelect) SetActive(mark, false);
    _btnCreate->SetInteractable(true);
    SetActive(_goModule, false);
    // Set before the amounts are shown and the position is selected again, since those calls pick
    // the array, the least amount and the wheels by the making type. The cap must likewise be in
    // place before the totals are refreshed.
    _CreateTypeTab = ANDROIDCREATETYPE::TAB_CREATETYPE_NORMAL;
    MAX_MAKING_RESOURCE = MakingRules::MostTotal(false);
    SetActive(_godigitsSpecial, false);
    ShowAndroidAmounts();
    OnBtnAndroidPos(_bioPosType);
    ReFreshTotalResource();
}

void Panel_Character_Creator::OnBtnClickAndroidTypeSpecial() {
    // A toggle also reports being switched off; that call is ignored, or leaving special making
    // would select it again. A call made with no current toggle goes through.
    if (Toggle::Current() && !Toggle::Current()->IsOn()) return;
    for (const Ref<Object>& mark : _sprNormalSelect) SetActive(mark, false);
    for (const Ref<Object>& mark : _goSpecialSelect) SetActive(mark, true);
    SetActive(_goModule, true);
    _btnCreate->SetInteractable(true);
    _CreateTypeTab = ANDROIDCREATETYPE::TAB_CREATETYPE_SPECIAL;
    MAX_MAKING_RESOURCE = MakingRules::MostTotal(true);
    SetActive(_godigitsSpecial, true);
    ShowAndroidAmounts();
    OnBtnAndroidPos(_bioPosType);
    ReFreshTotalResource();
    // Starts again from the first module amount. The check comes last because it may disable the
    // create button that was enabled above.
    _moduleAmountIndex = 0;
    SpecialCreateAndroidModuleCheck();
}

// A position outside the range is clamped, not refused. Selecting one changes the resource name,
// the icon, the least amount and the wheels, but no stored amount.
void Panel_Character_Creator::OnBtnAndroidPos(int position) {
    _bioPosType = std::clamp(position, 0, MakingRules::kPositions - 1);
    const auto resource = static_cast<size_t>(MakingRules::ResourceOf(_bioPosType));
    min = MakingRules::LeastOf(_bioPosType, IsSpecial());
    _lblResourceName->SetText(kResourceNames[resource]);
    const std::array<Ref<Image>, 3> icons{_sprMetal, _sprNutrient, _sprPower};
    _sprSelectIcon->Art = icons[resource]->Art;
    ShowSelectedAmount(AndroidAmounts()[static_cast<size_t>(_bioPosType)]);
    // The wheels jump straight to the digits, because another position's amount is being shown and
    // not a step of the same one.
    CalView(AndroidAmounts()[static_cast<size_t>(_bioPosType)], true);
}

void Panel_Character_Creator::ShowSelectedAmount(uint16_t amount) {
    _lblSelectResource->SetText(Common::ConvertCommaNumber(static_cast<int32_t>(amount)));
}

// Splits the amount into digits and centres each wheel on the matching object: 2340 in special
// making gives 2, 3, 4 and 0, and 345 in normal making gives 3, 4 and 5. A digit without an
// object, such as the 10 that 1000 would give the hundreds wheel in normal making, leaves that
// wheel where it is.
void Panel_Character_Creator::CalView(uint16_t amount, bool instant) {
    const auto center = [&](const Ref<CenterOnChild>& wheel, const Refs<Object>& digits, int digit) {
        if (wheel && digit >= 0 && static_cast<size_t>(digit) < digits.size()) wheel->CenterOn(digits[digit], instant);
    };
    if (IsSpecial()) {
        center(_centerChildSp1000digits, _goSp1000digits, amount / 1000);
        center(_centerChildSp100digits, _goSp100digits, (amount % 1000) / 100);
        center(_centerChildSp10digits, _goSp10digits, (amount % 100) / 10);
        center(_centerChildSp1digits, _goSp1digits, amount % 10);
        return;
    }
    center(_centerChild100digits, _go100digits, amount / 100);
    center(_centerChild10digits, _go10digits, (amount % 100) / 10);
    center(_centerChild1digits, _go1digits, amount % 10);
}

void Panel_Character_Creator::IsPossible(int step, bool up) {
    if (_tabType == TABTYPE::TAB_MECHANICMAKING) return;
    // A step of 10 down is -10 in normal making and -100 in special making.
    const int delta = (up ? step : -step) * (IsSpecial() ? 10 : 1);
    std::array<uint16_t, 5>& amounts = AndroidAmounts();
    const std::optional<MakingRules::UnitAmounts> next =
        MakingRules::Step(amounts, _bioPosType, delta, IsSpecial(), Stock());
    // No result means that the step is not allowed, and the amount, wheels and labels all stay as
    // they are.
    if (!next) return;
    SetCurrentAmount((*next)[static_cast<size_t>(_bioPosType)]);
}

// The amount and its label are written before the totals are refreshed, because
// ReFreshTotalResource sums the stored array and compares the label's text with the cap.
void Panel_Character_Creator::SetCurrentAmount(uint16_t amount) {
    const auto p = static_cast<size_t>(_bioPosType);
    AndroidAmounts()[p] = amount;
    if (p < _lblAndroidResource.size()) _lblAndroidResource[p]->SetText(std::to_string(amount));
    ShowSelectedAmount(amount);
    CalView(amount, false);
    ReFreshTotalResource();
}

// Max and min share this flag, so pressing either one holds back both for half a second. The wait
// is in real time, independent of the game speed.
Routine Panel_Character_Creator::BtnDelay() {
    _isBtnDelay = true;
    co_await RealSeconds(kMinMaxDelaySeconds);
    _isBtnDelay = false;
}

void Panel_Character_Creator::OnBtnMax() {
    if (_isBtnDelay || _tabType == TABTYPE::TAB_MECHANICMAKING) return;
    StartRoutine(BtnDelay(), "BtnDelay");
    const std::optional<uint16_t> most = MakingRules::Most(AndroidAmounts(), _bioPosType, IsSpecial(), Stock());
    // Without a result from the rules the amount stays unchanged.
    if (most) SetCurrentAmount(*most);
}

void Panel_Character_Creator::OnBtnMin() {
    if (_isBtnDelay || _tabType == TABTYPE::TAB_MECHANICMAKING) return;
    StartRoutine(BtnDelay(), "BtnDelay");
    SetCurrentAmount(MakingRules::LeastOf(_bioPosType, IsSpecial()));
}

void Panel_Character_Creator::ReFreshTotalResource() {
    MakingRules::Totals totals{};
    if (_tabType == TABTYPE::TAB_MECHANICMAKING) {
        // The first three robot entries are all metal, the fourth is nutrient and the fifth power:
        // 10, 20, 30, 40 and 50 total 60, 40 and 50.
        totals = {_mechanicResource[0] + _mechanicResource[1] + _mechanicResource[2], _mechanicResource[3],
                  _mechanicResource[4]};
    } else {
        totals = MakingRules::TotalsOf(AndroidAmounts());
    }
    const std::array<Ref<Label>, 3> labels{_lblTotalMetal, _lblTotalNutrient, _lblTotalPower};
    for (size_t r = 0; r < labels.size(); ++r) labels[r]->SetText(Common::ConvertCommaNumber(totals[r]));
    // The cap marks below belong to android making; robot totals are shown without them.
    if (_tabType == TABTYPE::TAB_MECHANICMAKING) return;
    const std::string cap = std::to_string(MAX_MAKING_RESOURCE);
    SetActive(_goMetalResourceMax, !_lblAndroidResource.empty() && _lblAndroidResource.front()->Text() == cap);
    SetActive(_goPowerResourceMax, _lblAndroidResource.size() > 4 && _lblAndroidResource[4]->Text() == cap);
    // The caps are found by comparing text, so each must be written the way its label was: plain
    // digits for the position labels, comma grouping for the totals. Changing a label's format
    // alone would make its mark disappear.
    const std::string groupedCap = Common::ConvertCommaNumber(MAX_MAKING_RESOURCE);
    for (const Ref<Label>& label : labels) {
        if (label->Text() == groupedCap) label->SetText(groupedCap + " [sub](MAX)");
    }
}

int32_t Panel_Character_Creator::ModuleAmount() const {
    // at() throws on an index outside the list; the left and right buttons wrap the index to keep
    // it inside.
    return MakingRules::kModuleAmounts.at(static_cast<size_t>(_moduleAmountIndex));
}

// Besides answering, this redraws the amount, in red when too few modules are held, and sets the
// create button. It therefore has to run after each change of _moduleAmountIndex.
bool Panel_Character_Creator::SpecialCreateAndroidModuleCheck() {
    const int32_t amount = ModuleAmount();
    const int32_t held = Common::Store().GetItemConsumableStackCount(ITEM_SUB_TYPE::ADVANCED_MODULE);
    const bool enough = held >= amount;
    _lblModuleAmount->SetText((enough ? std::string() : Common::COLOR_RED) + std::to_string(amount));
    _btnCreate->SetInteractable(enough);
    return enough;
}

void Panel_Character_Creator::OnBtnModuleLeft() {
    const int count = static_cast<int>(MakingRules::kModuleAmounts.size());
    // Adding count - 1 steps back without going negative, which % in C++ would keep negative: with
    // three entries, 0 goes to (0 + 2) % 3 = 2.
    _moduleAmountIndex = (_moduleAmountIndex + count - 1) % count;
    SpecialCreateAndroidModuleCheck();
}

void Panel_Character_Creator::OnBtnModuleRight() {
    _moduleAmountIndex = (_moduleAmountIndex + 1) % static_cast<int>(MakingRules::kModuleAmounts.size());
    SpecialCreateAndroidModuleCheck();
}

// The checks run in the order ticket, modules, room for the unit, resources, and the first failure
// ends them. The Common checks answer true when the making must stop, hence the inverted returns.
bool Panel_Character_Creator::IsEnableUnitMaking() {
    const bool robot = _tabType == TABTYPE::TAB_MECHANICMAKING;
    if (Common::IsCheckUseItem(this, robot ? ITEM_SUB_TYPE::PC_MAKING_ROBOT : ITEM_SUB_TYPE::PC_MAKING_ANDROID))
        return false;
    if (!robot && IsSpecial() && !SpecialCreateAndroidModuleCheck()) {
        const DataManager& store = WorkbenchStore();
        const Shared<Table_ItemConsumable> module = store.GetTableItemConsumable(ITEM_SUB_TYPE::ADVANCED_MODULE);
        const int32_t held = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::ADVANCED_MODULE);
        const std::string name = module ? module->ItemName : std::string();
        // The shop opens where the module is sold.
        const auto category = static_cast<SHOP_CATEGORY>(module ? module->ProductType : 0);
        // The shortfall is what is missing, not what is needed: with 10 needed and 4 held it is 6,
        // and with none held the full 10. The shop callback captures only the category, so it does
        // not depend on this panel.
        ShowLackMessage(Localization::Format(kModuleLackText, name, name), Localization::Get(kModuleLackTitle),
                        Localization::Get(kModuleLackYes), module.get(),
                        held > 0 ? ModuleAmount() - held : ModuleAmount(),
                        Unowned([category] { Common::ShowShop(category); }), nullptr);
        return false;
    }
    if (Common::IsCheckPcInven(*this, "")) return false;
    // The store's android amounts say nothing about a robot, so robot making ends its checks here.
    if (robot) return true;
    const MakingRules::Totals totals = MakingRules::TotalsOf(AndroidAmounts());
    return !Common::IsCheckNeedResource(*this, totals[0], totals[1], totals[2]);
}

// Sends one entry per position, each with the position, its resource and its amount, from the
// array of the current making type. The checks are repeated at the click because stock may have
// changed since the button was enabled.
void Panel_Character_Creator::OnBtnUnitMaking() {
    if (!IsEnableUnitMaking()) return;
    const std::array<uint16_t, 5>& amounts = AndroidAmounts();
    Records<PCMakingResInfo> need;
    for (uint8_t p = 0; p < MakingRules::kPositions; ++p) {
        const auto currency = static_cast<uint8_t>(MakingRules::ResourceOf(p));
        need.push_back(MakeShared<PCMakingResInfo>(PCMakingResInfo{p, currency, amounts[p]}));
    }
    const DataManager& store = WorkbenchStore();
    // Raised before the packet goes out; HandlePakcetPCMakingCreate lowers it when the reply
    // arrives.
    ShowWaitMessage(true, false);
    // The byte 1 or 0 tells special from normal making. The module amount goes along in both
    // cases.
    C2WPacket::Send_C2W_PCMAKING_CREATE(store.AccessToken, store.WID, uint8_t{IsSpecial() ? uint8_t{1} : uint8_t{0}},
                                        _makerSlot, static_cast<uint8_t>(_tabType), std::move(need), ModuleAmount());
}

void Panel_Character_Creator::HandlePakcetPCMakingCreate(W2C_PCMAKING_CREATE& reply) {
    // The wait message is lowered before the code is looked at, so a failed order does not leave
    // it up. Code 2 shows the refusal, other failures leave the panel open without a message, and
    // 0 closes it and moves the tutorial on.
    ShowWaitMessage(false, false);
    const int32_t code = reply.result->ErrorCode;
    if (code == 2) {
        ShowMessage(Localization::Get(kRefusedText), MessageType::OK);
        return;
    }
    if (code != 0) return;
    OnBack();
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_MAKE);
    tutorial->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE);
}

namespace {

// The lab, told which research the player is sent to find.
void OpenResearchLab(RESEARCH_RESULT wanted) {
    const Ref<Object> lab = AddShellTemplate(kResearchLab);
    if (!lab) return;
    // Joins the popup stack so that the back key closes the lab first.
    KeyListener::Instance()->AddPopupObj(lab);
    if (const Ref<Panel_ResearchLab> panel = lab->Get<Panel_ResearchLab>()) panel->SetResearchDefault(wanted);
}

}  // namespace

void Panel_Character_Creator::OnBtnSpecialMakeLock() {
    // The lab opens from the box's callback, which uses nothing of this panel.
    ShowMessageBox(Localization::Get(kSpecialLockText), "", Localization::Get(kLockYes), MessageType::YESNO,
                   Unowned([] { OpenResearchLab(RESEARCH_RESULT::ADVANCED_CHARMAKING); }), nullptr);
}

void Panel_Character_Creator::OnBtnRobotMakeLock() {
    ShowMessageBox(Localization::Get(kRobotLockText), "", Localization::Get(kLockYes), MessageType::YESNO,
                   Unowned([] { OpenResearchLab(RESEARCH_RESULT::ROBOT_RESEARCH); }), nullptr);
}

// A recipe taken from a log comes back through the data store; the log closes when the making can go ahead.
void Panel_Character_Creator::AfterRecipe(bool special) {
    if (special) {
        const int32_t modules = Common::Store().SpecialAndroidModule;
        // The recipe stores a number of modules while the panel works with an index into the list.
        // A number not in the list leaves the current choice. This must precede the module check
        // below, which reads the index.
        const auto found = std::ranges::find(MakingRules::kModuleAmounts, modules);
        if (found != MakingRules::kModuleAmounts.end())
            _moduleAmountIndex = static_cast<int32_t>(found - MakingRules::kModuleAmounts.begin());
    }
    // The log has already put the recipe in the store, so the panel only has to redraw from it.
    ShowAndroidAmounts();
    OnBtnAndroidPos(_bioPosType);
    ReFreshTotalResource();
    if (special) SpecialCreateAndroidModuleCheck();
    // Used here as a test only: no order is sent. If it refuses, the recipe's amounts stay in
    // place.
    if (IsEnableUnitMaking()) OnBack();
}

void Panel_Character_Creator::OnBtnLogUnitMaking() {
    // The log stays shut while a tutorial is running.
    if (TutorialManager::Instance()->IsTutorial()) return;
    const Ref<Object> log = AddShellTemplate(Panel_LogUnitMaking::kTemplate, GetObject());
    if (log) log->Get<Panel_LogUnitMaking>()->SetCallBackMaking(Bind([this] { AfterRecipe(false); }));
}

void Panel_Character_Creator::OnBtnLogUnitMakingSp() {
    if (TutorialManager::Instance()->IsTutorial()) return;
    const Ref<Object> log = AddShellTemplate(Panel_LogUnitMakingSp::kTemplate, GetObject());
    // Passing true makes AfterRecipe take over the recipe's module amount as well.
    if (log) log->Get<Panel_LogUnitMakingSp>()->SetCallBackMaking(Bind([this] { AfterRecipe(true); }));
}

}  // namespace corvane
