/*
 * Runs the lab's frame: it opens the panel, switches between its three tabs and keeps the facility
 * tab in front while robotics is not yet researched. Start fills the table of tab handlers, runs
 * the opening tab and then begins to listen for replies. RunTab shows the page and calls that
 * tab's handler, and the two research handlers fetch the running research into _researchIng before
 * they choose between the countdown and the idle area. Whatever the opener wants shown must be set
 * before Start.
 */
#include "client/lab/panel_research_lab.h"

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/lab/research_lab_article.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/clicked_tab.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/replies.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ResearchLab);

namespace {

constexpr int kRobotLockedText = 527;

}  // namespace

void Panel_ResearchLab::Describe(Binder<Panel_ResearchLab>& b) {
    b.FIELD(_Tabs).FIELD(_toggle).FIELD(_toggleRobot).FIELD(_goTabPage).FIELD(_goResearchArea).FIELD(_goRobotView);
    b.FIELD(_gridFactory).FIELD(_gridRobotTeck).FIELD(_goScrollView).FIELD(_ScrollView);
    b.FIELD(_lblReserarchTitle).FIELD(_lblResearchDesc).FIELD(_lblResearchResult).FIELD(_lblResearchRequireDesc);
    b.FIELD(_tbCondition).FIELD(_btnResearchStart).FIELD(_goResearchStart);
    b.FIELD(_goIng).FIELD(_lblIngTitle).FIELD(_lblIngTime).OPTIONAL(_lblIngMil);
    b.FIELD(_goTeck).FIELD(_goRobot).FIELD(_goRoboTeckcomplete).FIELD(_lblInstItem);
    b.FIELD(_reGrid).FIELD(_btnRobotCreate);
    b.FIELD(_goEmptyChar).FIELD(_goSelectChar).FIELD(_goSelectPcParent).FIELD(_goUpGradeInfo).FIELD(_goFullGrade);
    b.FIELD(_lblFullGradeMsg).FIELD(_lblHp).FIELD(_lblAtk).FIELD(_lblDef).FIELD(_lblCriRate).FIELD(_lblHitRate);
    b.FIELD(_lblAvoidRate).FIELD(_lblAp).FIELD(_lblHpNext).FIELD(_lblAtkNext).FIELD(_lblDefNext);
    b.FIELD(_lblCriRateNext).FIELD(_lblHitRateNext).FIELD(_lblAvoidRateNext).FIELD(_lblApNext);
    b.FIELD(_lblCostMetal).FIELD(_lblCostNut).FIELD(_lblCostPower).FIELD(_lblAddMetal).FIELD(_lblAddNut);
    b.FIELD(_lblAddPower).FIELD(_lblLvCondition).FIELD(_lblFavorCondition).FIELD(_tbUpGradeMat);
    b.FIELD(_sprSkillAttr).FIELD(_lblSkillName).FIELD(_lblSkillDesc).FIELD(_lblSkillCost).FIELD(_lblSkillDistance);
    b.FIELD(_texSkillIcon).FIELD(_goSkill).FIELD(_goNewSkill).FIELD(_goSkillSplashRange).FIELD(_goSkillDistance);
    b.METHOD(OnBtnClickRightTab).METHOD(OnBtnClickRobotTab).METHOD(OnBtnConditionNeed).METHOD(OnBtnResearchStart);
    b.METHOD(OnBtnResearchCancel).METHOD(OnBtnResearchInstantComplete).METHOD(OnBtnRobotResearch);
    b.METHOD(OnBtnRobotBlueprint).METHOD(OnBtnRobotMakeLink).METHOD(OnBtnSkill).METHOD(OnBtnSkillDetailInfo);
    b.METHOD(OnBtnCharSelect).METHOD(OnBtnCharUpGrade).METHOD(OnBack);
}

// Only prepares the opening state: the toggles get their starting positions, and _eTabType makes
// Start run the robot tab. Both toggle lists need at least two entries, since at(1) throws
// otherwise.
void Panel_ResearchLab::SetResearchRobot(const Shared<Table_RobotMaking>& row) {
    for (const Ref<Toggle>& toggle : _toggle) toggle->StartsActive = false;
    for (const Ref<Toggle>& toggle : _toggleRobot) toggle->StartsActive = false;
    _toggle.at(1)->StartsActive = true;
    _toggleRobot.at(1)->StartsActive = true;
    _eTabType = TABTYPE::TAB_ROBOT;
    _defaultRobotMaking = row;
}

void Panel_ResearchLab::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    AddResources(false);
    // The order follows TABTYPE, whose value is the index. The table must be filled before RunTab,
    // which skips a tab that has no handler.
    _changeTabs = {[this] { ChangeTabFactory(); }, [this] { ChangeTabRobot(); }, [this] { ChangeTabCharUpGrade(); }};
    RunTab(_eTabType);
    // The first tree's nodes were made above and so hear these replies before the panel does.
    EventManager::StartListening(this, &Panel_ResearchLab::HandlePakcetResearchBegin);
    EventManager::StartListening(this, &Panel_ResearchLab::HandlePakcetResearchCancel);
    EventManager::StartListening(this, &Panel_ResearchLab::HandlePakcetResearchUpdate);
    EventManager::StartListening(this, &Panel_ResearchLab::HandlePakcetResearchUseItem);
    EventManager::StartListening(this, &Panel_ResearchLab::HandlePakcetPcPromotion);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
    ShowInstantItems();
}

// Undoes both registrations made in Start, so that neither replies nor resource events reach a
// destroyed panel.
void Panel_ResearchLab::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_ResearchLab::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::ResourceRefresh && _lblInstItem) ShowInstantItems();
}

void Panel_ResearchLab::ShowInstantItems() {
    const int32_t held = Common::Store().GetItemConsumableStackCount(ITEM_SUB_TYPE::INS_RESEARCH);
    _lblInstItem->SetText(Common::ConvertCommaNumber(held));
}

// The tab turned off reports as well; only the one turned on counts.
void Panel_ResearchLab::OnBtnClickRightTab(const Ref<Object>& clicked) {
    const std::optional<size_t> index = ClickedTab(_Tabs, clicked);
    if (!index) return;
    if (*index < _toggle.size() && !_toggle[*index]->IsOn()) return;
    const TABTYPE tab = static_cast<TABTYPE>(*index);
    // A click on the tab already open ends here, which spares a rebuild of its content.
    if (tab == _eTabType) return;
    // Recorded before the tab runs, because IsRobotTapLock may set it back to the facility tab;
    // written afterwards, it would name the robot tab while the facility page shows.
    _eTabType = tab;
    RunTab(tab);
}

void Panel_ResearchLab::OnBtnClickRobotTab(const Ref<Object>& clicked) {
    OnBtnClickRightTab(clicked);
}

// A view's toggle reports going off as well: only the one turned on is shown.
bool Panel_ResearchLab::IsRobotViewTurnedOff() const {
    // With no toggle reporting there is nothing to ignore, so the answer is false.
    const Toggle* current = Toggle::Current();
    if (!current || current->IsOn()) return false;
    return std::ranges::any_of(_toggleRobot, [&](const Ref<Toggle>& toggle) { return toggle.Get() == current; });
}

void Panel_ResearchLab::RunTab(TABTYPE tab) {
    const size_t index = static_cast<size_t>(tab);
    for (size_t i = 0; i < _goTabPage.size(); ++i) _goTabPage[i]->SetActive(i == index);
    // Promotion has no research side, so the running research and the idle areas are hidden with
    // their parent.
    _goResearchArea->SetActive(tab != TABTYPE::TAB_CHARUPGRADE);
    if (index < _changeTabs.size() && _changeTabs[index]) _changeTabs[index]();
}

// Fetches the running research afresh on each call; null means none. Callers read _researchIng
// right afterwards to decide whether the idle area may show.
void Panel_ResearchLab::ShowRunningResearch() {
    _researchIng = Common::Store().IsResearchIng();
    if (_researchIng) {
        _goIng->SetActive(true);
        RestartCountdown();
    } else {
        _goIng->SetActive(false);
    }
}

// Goes by the open tab alone and does not look at _researchIng.
void Panel_ResearchLab::ShowIdleArea() {
    _goRobot->SetActive(_eTabType != TABTYPE::TAB_FACTORY);
    _goTeck->SetActive(_eTabType == TABTYPE::TAB_FACTORY);
}

void Panel_ResearchLab::ChangeTabFactory() {
    ShowRunningResearch();
    _goRobot->SetActive(false);
    // The idle area and the running research exclude each other.
    _goTeck->SetActive(!_researchIng);
    RefreshResearch(RESEARCH_CATEGORY::FACILITY);
}

void Panel_ResearchLab::ChangeTabRobot() {
    // When locked, the facility tab has already been drawn in full; going on would put the robot
    // tree over it.
    if (IsRobotTapLock()) return;
    ShowRunningResearch();
    _goTeck->SetActive(false);
    if (!_researchIng) {
        _goRobot->SetActive(true);
        // The first view is the default, unless the opener named a blueprint to show.
        if (!_toggleRobot.empty() && !_defaultRobotMaking) _toggleRobot[0]->Set(true, true);
    }
    RefreshResearch(RESEARCH_CATEGORY::ROBOT_TECH);
}

// The robot tab opens once robotics is researched; until then the facility tab shows, and its tree is built once.
bool Panel_ResearchLab::IsRobotTapLock() {
    if (Common::Store().GetResourceSearchInfo(RESEARCH_RESULT::ROBOT_RESEARCH)) return false;
    // Set before ChangeTabFactory below, so that the facility tree can lead the player to the
    // research that unlocks this tab.
    _defalutResult = RESEARCH_RESULT::ROBOT_RESEARCH;
    // Changed before the toggles move: a click report for the facility tab then ends early in
    // OnBtnClickRightTab and does not build the tree a second time.
    _eTabType = TABTYPE::TAB_FACTORY;
    for (size_t i = 0; i < _toggle.size(); ++i) _toggle[i]->Set(i == 0, false);
    for (size_t i = 0; i < _toggleRobot.size(); ++i) _toggleRobot[i]->Set(i == 0, false);
    _defaultRobotMaking = nullptr;
    // RunTab has already switched to the robot page by now, so the pages are put back here by
    // hand.
    for (size_t i = 0; i < _goTabPage.size(); ++i) _goTabPage[i]->SetActive(i == 0);
    _goResearchArea->SetActive(true);
    ChangeTabFactory();
    ShowMessage(Localization::Get(kRobotLockedText), MessageType::OK);
    return true;
}

}  // namespace corvane
