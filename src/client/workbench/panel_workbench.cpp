/*
 * Runs the tabbed workbench screen from opening to closing and leaves the drawing of each tab to
 * that tab's own refresh method. The opening tab is set beforehand; Start then fills the handler
 * table, subscribes to replies and events, and draws that tab. Later changes come from a click or
 * from SetTab, and both end in RunChangeHandler, which shows the page and calls its handler.
 * Pages, toggles and handlers are all indexed by the TABTYPE value, so their orders must agree.
 * Closing drops the subscriptions first and calls the owner's callback last.
 */
#include "client/workbench/panel_workbench.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/ui/clicked_tab.h"
#include "client/ui/number_animations.h"
#include "client/webapi/replies.h"
#include "client/workbench/ui_unit_make.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Workbench);

namespace {

// An empty reference is passed over, so callers can hand in optional template objects without
// testing them first.
void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

void ShowCount(const Ref<Label>& label, int64_t count, bool grouped) {
    if (!label) return;
    label->SetText(grouped ? Common::ConvertCommaNumber(count) : std::to_string(count));
}

// Values of a making slot's Status that the tutorial check looks for; a slot with another status
// counts as free there.
constexpr uint8_t kSlotMaking = 1;
constexpr uint8_t kSlotFinished = 2;

}  // namespace

void Panel_Workbench::Describe(Binder<Panel_Workbench>& b) {
    // The frame.
    b.FIELD(_Tabs).FIELD(_Toggles).Field("_bgTxAlphaValue", &Panel_Workbench::_bgTxAlphaValue);
    // The references bound as optional from here on may be absent from a template, so the frame
    // tests each one, directly or through SetActive and ShowCount, before using it.
    b.OPTIONAL(_goNotice).OPTIONAL(_goUnitMakeNotice).OPTIONAL(_goEquipMakingNotice).OPTIONAL(_goRecoveryNotice);
    b.OPTIONAL(_lblCoreTicket).OPTIONAL(_lblInstTicket).OPTIONAL(_lblEnchantReset);
    b.OPTIONAL(_lblInstTicketUnitRecovery).OPTIONAL(_lblNorMal_Module).OPTIONAL(_lblAdvanced_Module);
    b.OPTIONAL(_lblSpecial_Module);
    b.METHOD(OnBtnClickTab).METHOD(OnBack);
    // Unit making.
    b.OPTIONAL(_tableUnitMaking).OPTIONAL(_lblAicoreTicket).OPTIONAL(_lblAndroidTicket).OPTIONAL(_lblInstTicketUnit);
    // Equipment making.
    b.OPTIONAL(_tableMaking);
    // Equipment enchant.
    b.OPTIONAL(_gridEnchant).OPTIONAL(_scrollViewEquipEnchant).OPTIONAL(_texEnchantIcon).OPTIONAL(_sprEnchantIcon);
    b.OPTIONAL(_sprEnchantGrade).OPTIONAL(_sprEnchantGradeFrame).OPTIONAL(_lblEnchantItemName);
    b.OPTIONAL(_lblEnchantItemLevel).OPTIONAL(_lblTargetItemDesc).OPTIONAL(_lblEnchantBeforeDesc);
    b.OPTIONAL(_lblEnchantBeforeDetailDesc).OPTIONAL(_lblEnchantAfterDesc).OPTIONAL(_lblEnchantAfterDetailDesc);
    b.OPTIONAL(_lblEnchantUpCount).OPTIONAL(_lblEnchantExp).OPTIONAL(_twSliderAfter).OPTIONAL(_goEnchantEquipSelect);
    b.OPTIONAL(_goAfterStat).OPTIONAL(_lblEnchantNeedMetal).OPTIONAL(_lblEnchantNeedNut);
    b.OPTIONAL(_lblEnchantNeedPower).OPTIONAL(_lblEnchantResearchDown).OPTIONAL(_goEnchantResearchDown);
    b.OPTIONAL(_lblCurMetal).OPTIONAL(_lblCurNutrient).OPTIONAL(_lblCurPower).OPTIONAL(_particleItemEnchant);
    b.METHOD(OnBtnEnchantEquipSelect).METHOD(OnBtnEnchantEquipRemove).METHOD(OnBtnEnchantDecision);
    // Unit enchant.
    b.OPTIONAL(_transActorAttr).OPTIONAL(_goSelectPcParent).OPTIONAL(_goToggleStep1);
    b.OPTIONAL(_lblMaxEnchantCountdigit).OPTIONAL(_btnUnitEnchantReset).OPTIONAL(_btnUnitEnchant);
    b.OPTIONAL(_particleUnitEnchant).OPTIONAL(_goMaxAlert);
    b.Field("autoCountStartDelay", &Panel_Workbench::autoCountStartDelay);
    b.Field("autoCountSecond", &Panel_Workbench::autoCountSecond);
    b.METHOD(OnBtnEnchantPCSelect).METHOD(OnBtnEnchantPCRemove).METHOD(OnBtnStatPlus).METHOD(OnBtnStatMinus);
    b.METHOD(IncreaseStatCountOn).METHOD(DecreaseStatCountOn).METHOD(IncreaseStatCountOff);
    b.METHOD(DecreaseStatCountOff).METHOD(OnBtnStatReset).METHOD(OnBtnUnitEnchantOk).METHOD(OnBtnUnitEnchantReset);
    b.METHOD(OnBtnMaxEnchant);
    // Unit repair.
    b.OPTIONAL(_tablePCRecovery).OPTIONAL(_scrollViewRecovery).OPTIONAL(_lblUnitRecoveryRoomState);
    // Disassembly.
    b.OPTIONAL(_tableDisassemble).OPTIONAL(_tableDisassembleItem).OPTIONAL(_scrollViewDisassemble);
    b.OPTIONAL(_lblGetMetal).OPTIONAL(_lblGetNutrient).OPTIONAL(_lblGetPower).OPTIONAL(_lblGet1).OPTIONAL(_lblGet2);
    b.OPTIONAL(_lblGet3).OPTIONAL(_lblTapTitle).OPTIONAL(_lblDisReserarch).OPTIONAL(_btnResearchTootip);
    b.OPTIONAL(_goDisassembleTab);
    b.METHOD(OnBtnDisassembleCharacter).METHOD(OnBtnDisassembleEquip).METHOD(OnBtnDisassemble);
}

// Only records the tab and marks which toggle starts lit; no page is drawn until Start reads
// _tabType. All marks are cleared first, so a second call before the start doesn't leave two
// toggles marked. A tab without a toggle is still recorded, but then none is marked.
void Panel_Workbench::SetTabType(TABTYPE tab) {
    _tabType = tab;
    for (const Ref<Toggle>& toggle : _Toggles) {
        if (toggle) toggle->StartsActive = false;
    }
    const size_t index = static_cast<size_t>(tab);
    if (index < _Toggles.size() && _Toggles[index]) _Toggles[index]->StartsActive = true;
}

void Panel_Workbench::Start() {
    Show(true, false, true);
    if (GameManager::Instance()->CurrentSceneType == eSceneType::CHARACTERDETAILS) SetBackGroundAlpha(_bgTxAlphaValue);
    // Must be filled before RunChangeHandler is called below, since a null entry makes that method
    // return without drawing. The position is the TABTYPE value: TAB_ITEMENCHANT is 3 and picks
    // the fourth entry, ChangeTabItemEnchant. A change to the enum's order needs the same change
    // here.
    _changeTabs = {&Panel_Workbench::ChangeTabAndroidMaking, &Panel_Workbench::ChangeTabAndroidEnchant,
                   &Panel_Workbench::ChangeTabItemMaking,    &Panel_Workbench::ChangeTabItemEnchant,
                   &Panel_Workbench::ChangeTabUnitRecovery,  &Panel_Workbench::ChangeTabDisassemble};
    // Replies for every tab are subscribed at once, whichever tab opens, so a reply still finds
    // its handler after the player has moved to another tab.
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetEnchant);
    EventManager::StartListening(this, &Panel_Workbench::HandlerPacketEquipMakingCreate);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetEquipMakingResult);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetEquipMakingUseItem);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetPCMakingCreate);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetPCMakingRobotCreate);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetPCMakingResult);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetPCMakingUseItem);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetUnitEnchant);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetUnitEnchantReset);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetUnitRestoreOpenSlot);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetUnitRestoreUseItem);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetUnitRestoreAdd);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetDisassemblePC);
    EventManager::StartListening(this, &Panel_Workbench::HandlePakcetDisassembleItem);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::DestoryIndicator);

    const DataManager& store = Common::Store();
    _coreTicketCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::EQUIP_MAKING);
    _instTicketCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::FAST_MAKING);
    ShowCount(_lblCoreTicket, _coreTicketCount, false);
    ShowCount(_lblInstTicket, _instTicketCount, false);
    OnUnitRefreshResource();
    RunChangeHandler(_tabType);
    ShowMakingNotices();

    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    // The check walks _listUnitMake, so it comes after the opening tab's handler has run. When it
    // finds a unit, the panel leaves through OnBack and the guide below is not started; with an
    // empty list it finds nothing and the guide check goes ahead.
    if (tutorial->IsTutorial() && TutorialFindsMaking()) return OnBack();
    tutorial->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_MAKE);
}

// A tutorial that finds a unit already making or made has nothing left to show here.
bool Panel_Workbench::TutorialFindsMaking() const {
    const DataManager& store = Common::Store();
    for (const Ref<UIUnitMake>& view : _listUnitMake) {
        if (!view) continue;
        // A slot the store has no record for is treated like a free one.
        const Shared<PCMakingIngInfo> slot = store.GetPCMakerIngInfo(view->GetMakerSlot());
        if (slot && (slot->Status == kSlotMaking || slot->Status == kSlotFinished)) return true;
    }
    return false;
}

void Panel_Workbench::ShowMakingNotices() {
    const DataManager& store = Common::Store();
    SetActive(_goRecoveryNotice, !store.GetPCNeedRecovery().empty());
    SetActive(_goUnitMakeNotice, store.IsCheckPcMakerComplelte());
    SetActive(_goEquipMakingNotice, store.IsCheckEquipMakerComplelte());
}

void Panel_Workbench::OnDestroy() {
    Panel_Base::OnDestroy();
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
    // The callback is moved out of the field before it runs, so anything it triggers finds
    // _callback empty and can't run it a second time. Both kinds of listeners are already removed
    // by then, so events raised by the callback no longer reach this panel.
    const Callback<> callback = std::exchange(_callback, nullptr);
    callback();
}

// Does nothing for a value outside the table, such as TAB_MAX, or before Start has filled it; the
// page then stays as it was. Otherwise the page is switched on before the handler fills it.
void Panel_Workbench::RunChangeHandler(TABTYPE tab) {
    const size_t index = static_cast<size_t>(tab);
    if (index >= _changeTabs.size() || !_changeTabs[index]) return;
    ShowTabPage(tab);
    (this->*_changeTabs[index])();
}

// The toggles light the tab; the pages are switched here.
void Panel_Workbench::ShowTabPage(TABTYPE tab) {
    // Every page is set, not just the old and new ones, so the result doesn't depend on what was
    // shown before. For tab 3, page 3 goes on and all others go off.
    for (size_t i = 0; i < _Tabs.size(); ++i) SetActive(_Tabs[i], i == static_cast<size_t>(tab));
}

// The toggles' reports would come back as tab clicks, which clear the selections: here only the buttons change.
void Panel_Workbench::SetTab(TABTYPE tab) {
    // Asking for the tab already open does nothing, not even a redraw.
    if (tab == _tabType) return;
    const size_t index = static_cast<size_t>(tab);
    if (index < _Toggles.size() && _Toggles[index]) {
        // The flag covers only reports sent while Set is running; OnBtnClickTab returns at once
        // when it sees it. Unlike a click, this path never calls IntClickTabData, so a target or
        // materials chosen beforehand survive the switch.
        _settingTab = true;
        _Toggles[index]->Set(true, true);
        _settingTab = false;
    }
    _tabType = tab;
    RunChangeHandler(tab);
}

void Panel_Workbench::OnBtnClickTab(const Ref<Object>& clicked) {
    if (_settingTab) return;
    const std::optional<size_t> index = ClickedTab(_Tabs, clicked);
    if (!index) return;
    const auto tab = static_cast<TABTYPE>(*index);
    // A click on the open tab stops here and keeps the player's selections.
    if (tab == _tabType) return;
    _tabType = tab;
    // Selections are cleared before the new tab is drawn; the other way round, its handler would
    // draw from the old ones.
    IntClickTabData();
    RunChangeHandler(tab);
}

// Clears the three tabs that hold selections, whichever tab is being left, because they all keep
// them in this one object.
void Panel_Workbench::IntClickTabData() {
    InitUnitEnchantData();
    InitEquipEnchantData();
    InitDisassembleData();
}

void Panel_Workbench::RefreshReddot() {
    for (const Ref<Object>& dot : _goNotice) SetActive(dot, false);
    const DataManager& store = Common::Store();
    // Gives an empty reference when the template has fewer dots than the type needs, which
    // SetActive then ignores. REDDOTTYPE_CREATEITEM is 1, so it needs at least two entries in
    // _goNotice.
    const auto dot = [&](REDDOTYPTE type) -> Ref<Object> {
        const size_t index = static_cast<size_t>(type);
        return index < _goNotice.size() ? _goNotice[index] : nullptr;
    };
    if (store.IsAlram(REDDOT::PC_MAKING_DONE)) SetActive(dot(REDDOTYPTE::REDDOTTYPE_CREATEPC), true);
    if (store.IsAlram(REDDOT::EQUIP_MAKING_DONE)) SetActive(dot(REDDOTYPTE::REDDOTTYPE_CREATEITEM), true);
}

void Panel_Workbench::OnEvent(CVEventSystem::Msg::Base& msg) {
    using CVEventSystem::eType;
    if (msg.Type == eType::DestoryIndicator) {
        if (_goDisassembleing) _goDisassembleing->Destroy();
        // Cleared along with the object, so a repeated event finds nothing left to destroy.
        _goDisassembleing = nullptr;
        return;
    }
    if (msg.Type != eType::ResourceRefresh) return;
    const DataManager& store = Common::Store();
    // Counts of all tabs are rewritten, not just those of the open one, so a later switch doesn't
    // show old numbers.
    OnUnitRefreshResource();
    OnRefreshResource();
    _enchantResetCount = store.GetItemConsumableStackCount(ITEM_SUB_TYPE::PC_ENCHANT_INIT);
    ShowCount(_lblEnchantReset, _enchantResetCount, true);
    RefreshResourceEquipEnchant();
    const Shared<ClientItemInfo> kit = store.GetItemConsumable(ITEM_SUB_TYPE::PC_RESTORE_FAST);
    // The store may hold no such item at all; that is shown as 0.
    ShowCount(_lblInstTicketUnitRecovery, kit ? kit->StackCount : 0, false);
    ShowCount(_lblNorMal_Module, store.GetItemConsumableStackCount(ITEM_SUB_TYPE::NORMAL_MODULE), true);
    ShowCount(_lblAdvanced_Module, store.GetItemConsumableStackCount(ITEM_SUB_TYPE::ADVANCED_MODULE), true);
    ShowCount(_lblSpecial_Module, store.GetItemConsumableStackCount(ITEM_SUB_TYPE::SPECIAL_MODULE), true);
}

// During a tutorial, back doesn't take the normal Panel_Base route: it runs the tutorial's closing
// steps and goes to the lobby scene. Start relies on this when it finds the making step already
// done.
void Panel_Workbench::OnBack() {
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    if (!tutorial->IsTutorial()) return Panel_Base::OnBack();
    tutorial->SetSkip(false);
    tutorial->WorkBenchOverwrite();
    tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_COMPLETE);
    ShowScene("Scene_Lobby");
}

void Panel_Workbench::ChangeTabAndroidMaking() {
    OnRefreshUnitMaking();
}
void Panel_Workbench::ChangeTabAndroidEnchant() {
    OnRefreshUnitEnchant();
}
void Panel_Workbench::ChangeTabItemMaking() {
    OnRefreshEquipMaking();
}
void Panel_Workbench::ChangeTabItemEnchant() {
    OnRefreshEnchant();
}
// The handler table holds methods without parameters, so this wrapper supplies the argument; a tab
// change passes true.
void Panel_Workbench::ChangeTabUnitRecovery() {
    OnRefreshUnitRecovery(true);
}
void Panel_Workbench::ChangeTabDisassemble() {
    OnRefreshDisassemble();
}

}  // namespace corvane
