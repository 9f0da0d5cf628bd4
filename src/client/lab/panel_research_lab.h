// The research lab: the facility and robot-technology research trees with the running research and its countdown,
// the robot blueprints, and the promotion of a character. One screen with three tabs, each in a file of its own:
// the frame here and in panel_research_lab.cpp, the trees in panel_research_lab_tree.cpp, the blueprints in
// panel_research_lab_blueprint.cpp and promotion in panel_research_lab_promotion.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "client/app/event_bus.h"
#include "client/tables/model/enums.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class Button;
class Grid;
class Image;
class Label;
class ScrollView;
class Table;
class Toggle;
class UIInvenSquad;
class UIResearchLabArticle;
class UIReuseGrid;
class UIResearchBlueprint;
struct ClientPcInfo;
struct ResearchInfo;
struct SkillInfo;
struct Table_RobotMaking;

class Panel_ResearchLab : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_ResearchLab>& b);
    static constexpr std::string_view kTemplate = "Panel_ResearchLab";

    enum class TABTYPE : uint8_t { TAB_FACTORY, TAB_ROBOT, TAB_CHARUPGRADE, TAB_MAX };
    static constexpr size_t kCategories = static_cast<size_t>(RESEARCH_CATEGORY::__MAX__);

    // The frame and the research trees. The pages of the three tabs, the research side (the running research and the
    // idle areas, on the two research tabs) and the robot tab's two views are shown by the tab handlers.
    std::vector<Ref<Object>> _goTabPage;
    Ref<Object> _goResearchArea;
    std::vector<Ref<Object>> _goRobotView;
    std::vector<Ref<Object>> _Tabs;
    std::vector<Ref<Toggle>> _toggle;
    std::vector<Ref<Toggle>> _toggleRobot;
    Ref<Grid> _gridFactory, _gridRobotTeck;
    std::vector<Ref<Object>> _goScrollView;
    std::vector<Ref<ScrollView>> _ScrollView;
    std::vector<Ref<Label>> _lblReserarchTitle, _lblResearchDesc, _lblResearchResult, _lblResearchRequireDesc;
    std::vector<Ref<Table>> _tbCondition;
    std::vector<Ref<Button>> _btnResearchStart;
    std::vector<Ref<Object>> _goResearchStart;
    Ref<Object> _goIng;
    Ref<Label> _lblIngTitle, _lblIngTime, _lblIngMil;
    Ref<Object> _goTeck, _goRobot, _goRoboTeckcomplete;
    Ref<Label> _lblInstItem;

    // The blueprints.
    Ref<UIReuseGrid> _reGrid;
    Ref<Button> _btnRobotCreate;

    // Promotion.
    Ref<Object> _goEmptyChar, _goSelectChar, _goSelectPcParent, _goUpGradeInfo, _goFullGrade;
    Ref<Label> _lblFullGradeMsg;
    Ref<Label> _lblHp, _lblAtk, _lblDef, _lblCriRate, _lblHitRate, _lblAvoidRate, _lblAp;
    Ref<Label> _lblHpNext, _lblAtkNext, _lblDefNext, _lblCriRateNext, _lblHitRateNext, _lblAvoidRateNext, _lblApNext;
    Ref<Label> _lblCostMetal, _lblCostNut, _lblCostPower, _lblAddMetal, _lblAddNut, _lblAddPower;
    Ref<Label> _lblLvCondition, _lblFavorCondition;
    Ref<Table> _tbUpGradeMat;
    Ref<Image> _sprSkillAttr;
    Ref<Label> _lblSkillName, _lblSkillDesc, _lblSkillCost, _lblSkillDistance;
    std::vector<Ref<Image>> _texSkillIcon;
    std::vector<Ref<Object>> _goSkill, _goNewSkill, _goSkillSplashRange, _goSkillDistance;

    // Before the panel starts: the research the opener wants the player to find, or the blueprint to show.
    void SetResearchDefault(RESEARCH_RESULT result) { _defalutResult = result; }
    void SetResearchRobot(const Shared<Table_RobotMaking>& row);

    void Start() override;
    void OnDestroy() override;
    void OnBack() override { Panel_Base::OnBack(); }
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnClickRightTab(const Ref<Object>& clicked);
    void OnBtnClickRobotTab(const Ref<Object>& clicked);
    void ChangeTabFactory();
    void ChangeTabRobot();
    void ChangeTabCharUpGrade();
    bool IsRobotTapLock();
    void RefreshResearch(RESEARCH_CATEGORY category);
    void OnBtnConditionNeed();
    void OnBtnResearchStart();
    void OnBtnResearchCancel();
    void OnBtnResearchInstantComplete();
    void OnBtnRobotResearch();
    void OnBtnRobotBlueprint();
    void OnBtnRobotMakeLink();
    void InitText();
    void ResetScrollViewPos();

    void RefreshPcInfo();
    void OnBtnSkill(int index);
    void OnBtnSkillDetailInfo();
    void OnBtnCharSelect();
    void OnBtnCharUpGrade();
    // The warehouse's answer in its promotion mode.
    void SelectPromotionCharacter(Shared<ClientPcInfo> pc);

    TABTYPE CurrentTab() const { return _eTabType; }
    RESEARCH_RESULT DefaultResult() const { return _defalutResult; }
    const Ref<UIResearchLabArticle>& SelectedArticle() const { return _selectLabArticle; }
    const OrderedMap<std::string, Ref<UIResearchLabArticle>>& Articles() const { return _dicArticle; }
    const Shared<ClientPcInfo>& SelectedCharacter() const { return _SelectPcInfo; }

private:
    size_t Index(RESEARCH_CATEGORY category) const { return static_cast<size_t>(category); }
    void RunTab(TABTYPE tab);
    bool IsRobotViewTurnedOff() const;
    void ShowRunningResearch();
    void ShowIdleArea();
    void RestartCountdown();
    void StopCountdown();
    Routine coResearchIng();
    void SelectArticle(RESEARCH_CATEGORY category, UIResearchLabArticle& article);
    void ShowInstantItems();
    void FinishShownResearch();
    void ClearSelectionFrames();
    void SelectBlueprint(UIResearchBlueprint& view);

    void HandlePakcetResearchBegin(W2C_RESEARCH_BEGIN& reply);
    void HandlePakcetResearchCancel(W2C_RESEARCH_CANCEL& reply);
    void HandlePakcetResearchUpdate(W2C_RESEARCH_UPDATE& reply);
    void HandlePakcetResearchUseItem(W2C_RESEARCH_USEITEM& reply);
    void HandlePakcetPcPromotion(W2C_PC_PROMOTION& reply);

    void SetCharInfo();
    void SetCharUpGradeInfo();
    void SetSkiillInfo();
    void ShowSplash(std::string_view gridKey);
    void SendPromotion();

    std::array<std::function<void()>, static_cast<size_t>(TABTYPE::TAB_MAX)> _changeTabs;
    TABTYPE _eTabType = TABTYPE::TAB_FACTORY;
    Shared<ResearchInfo> _researchIng;
    Ref<UIResearchLabArticle> _selectLabArticle;
    RESEARCH_CATEGORY _curCategory = RESEARCH_CATEGORY::FACILITY;
    OrderedMap<int32_t, Ref<Object>> _dicFactoryLine;
    OrderedMap<std::string, Ref<UIResearchLabArticle>> _dicArticle;
    Refs<Object> _listArrow;
    RESEARCH_RESULT _defalutResult = RESEARCH_RESULT::__MAX__;
    Shared<Table_RobotMaking> _defaultRobotMaking, _selelctRobotMaking;

    Shared<ClientPcInfo> _SelectPcInfo, _OldPcInfo;
    Ref<UIInvenSquad> _selectInven;
    Records<SkillInfo> _viewSkillList;
    Shared<SkillInfo> _SelectSkillInfo;
};

}  // namespace corvane
