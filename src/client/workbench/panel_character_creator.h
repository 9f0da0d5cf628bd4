// The unit creator: the popup in which the player fills one ready unit maker slot. On its android tab he sets how
// much of each resource goes into each of five body positions on digit wheels (normal making, or special making that
// also spends Advanced Modules); on its robot tab he picks a robot blueprint with fixed costs. It checks what it can,
// sends the making, and closes itself once the server accepts it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class CenterOnChild;
class DropDown;
class Image;
class Label;
class Table;
class Toggle;
class UICharacterCreatorBluePrint;
class UIReuseGrid;
struct Table_RobotMaking;

// A blueprint of the robot tab's list; the list keeps table order.
class itemCellCharacterCreatorBluePrint : public IReuseCellData {
public:
    Shared<Table_RobotMaking> TableRobotMaking;
    Callback<void(const Ref<UICharacterCreatorBluePrint>&)> callbackSelect, callbackNeedReserarch;
    bool firstSelect = false;
    bool isSelect = false;
};

class Panel_Character_Creator : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Character_Creator>& b);
    static constexpr std::string_view kTemplate = "Panel_Character_Creator";

    enum class TABTYPE : uint8_t { TAB_MECHANICMAKING, TAB_ANDROIDMAKING, TAB_MAX };
    enum class ANDROIDCREATETYPE : uint8_t { TAB_CREATETYPE_NORMAL, TAB_CREATETYPE_SPECIAL, TAB_MAX };

    Refs<Object> _Tabs;
    Refs<Toggle> _TabsToggle;
    // The page of each tab, in TABTYPE order.
    Refs<Object> _goTabPages;
    Ref<Button> _btnCreate;
    Ref<Toggle> _toggleAndroidNormal, _toggleAndroidSpecial;
    Refs<Object> _sprNormalSelect, _goSpecialSelect;
    Ref<Object> _godigitsSpecial, _goModule;
    // The digit wheels and their ten digits each, normal and special.
    Ref<CenterOnChild> _centerChild100digits, _centerChild10digits, _centerChild1digits;
    Ref<CenterOnChild> _centerChildSp1000digits, _centerChildSp100digits, _centerChildSp10digits, _centerChildSp1digits;
    Refs<Object> _go100digits, _go10digits, _go1digits, _goSp1000digits, _goSp100digits, _goSp10digits, _goSp1digits;
    // The step buttons, up then down, and the position buttons.
    Refs<Button> _btn100digits, _btn10digits, _btn1digits, _btnSp100digits, _btnSp10digits;
    Refs<Button> _btnAndroidPos, _btnRobotPos;
    Refs<Label> _lblAndroidResource, _lblMechanicResource;
    Ref<Label> _lblSelectResource, _lblResourceName;
    Ref<Image> _sprSelectIcon, _sprMetal, _sprNutrient, _sprPower;
    Ref<Label> _lblTotalMetal, _lblTotalNutrient, _lblTotalPower;
    Ref<Object> _goMetalResourceMax, _goPowerResourceMax;
    Refs<Label> _lblCurMetal, _lblCurNutrient, _lblCurPower;
    Ref<Label> _lblTicket, _lblRobotTicket, _lblSpecialTicket, _lblModuleAmount, _lblMakeSlot;
    Ref<Object> _goSpecialMakeLock, _goRobotMakeLock;

    // The robot tab.
    Ref<DropDown> _popupGrade, _popupType, _popupRole;
    Ref<UIReuseGrid> _reGrid;
    Ref<Object> _goNotHave;
    Ref<Label> _lblRobotMetal, _lblRobotNutrient, _lblRobotPower;
    Ref<Table> _tbRobotMakingNeed;
    Ref<Button> _btnRobotCreate;

    // Set by the opener before the popup starts.
    void SetEquipment(uint8_t slot, int32_t robotTickets, int32_t androidTickets);
    void SetTabType(TABTYPE tab);
    void SetDefaultRobotMaking(Shared<Table_RobotMaking> blueprint);

    void OnBtnClickTab(const Ref<Object>& clicked);
    void OnBtnClickAndroidTypeNormal();
    void OnBtnClickAndroidTypeSpecial();
    void OnBtn100Digits(bool up) { IsPossible(100, up); }
    void OnBtn10Digits(bool up) { IsPossible(10, up); }
    void OnBtn1Digits(bool up) { IsPossible(1, up); }
    void OnBtnAndroidPos(int position);
    void OnBtnRobotPos(int position);
    void OnBtnMax();
    void OnBtnMin();
    void OnBtnModuleLeft();
    void OnBtnModuleRight();
    void OnBtnPopupList();
    void OnBtnUnitMaking();
    void OnBtnRobotMaking();
    void OnBtnSpecialMakeLock();
    void OnBtnRobotMakeLock();
    void OnBtnLogUnitMaking();
    void OnBtnLogUnitMakingSp();

    bool IsEnableUnitMaking();
    bool SpecialCreateAndroidModuleCheck();
    void ReFreshTotalResource();
    void ResourceRefresh();
    bool IsSpecial() const { return _CreateTypeTab == ANDROIDCREATETYPE::TAB_CREATETYPE_SPECIAL; }
    TABTYPE Tab() const { return _tabType; }
    int32_t ModuleAmount() const;
    const Shared<Table_RobotMaking>& SelectedBlueprint() const { return _selectedBlueprint; }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    void ChangeTabMechanicMaking();
    void ChangeTabAndroidMaking();
    void RunChangeHandler();
    void IsPossible(int step, bool up);
    void CalView(uint16_t amount, bool instant);
    std::array<uint16_t, 5>& AndroidAmounts();
    void ShowAndroidAmounts();
    void ShowSelectedAmount(uint16_t amount);
    void SetCurrentAmount(uint16_t amount);
    Routine BtnDelay();
    void AfterRecipe(bool special);
    // The robot tab.
    void ChangeFilterBluePrint(int grade, int actorClass, int role);
    void OnBluePrintSelect(const Ref<UICharacterCreatorBluePrint>& view);
    void OnBluePrintNeedResearch(const Ref<UICharacterCreatorBluePrint>& view);
    void HandlePakcetPCMakingCreate(W2C_PCMAKING_CREATE& reply);
    void HandlePakcetPCMakingRobotCreate(W2C_PCMAKING_ROBOT_CREATE& reply);

    TABTYPE _tabType = TABTYPE::TAB_ANDROIDMAKING;
    ANDROIDCREATETYPE _CreateTypeTab = ANDROIDCREATETYPE::TAB_CREATETYPE_NORMAL;
    int _bioPosType = 0;
    int _robotPosType = 0;
    uint16_t min = 0;
    int32_t MAX_MAKING_RESOURCE = 990;
    std::array<uint16_t, 5> _mechanicResource{};
    uint8_t _makerSlot = 0;
    int32_t _aiCoreTicketCount = 0, _androidTicketCount = 0;
    int32_t _moduleAmountIndex = 0;
    bool _isBtnDelay = false;
    Shared<Table_RobotMaking> _defaultRobotMaking;
    Shared<Table_RobotMaking> _selectedBlueprint;
    std::shared_ptr<itemCellCharacterCreatorBluePrint> _selelctBulePrintCell;
};

}  // namespace corvane
