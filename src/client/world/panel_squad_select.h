// The sortie screen: once a stage is chosen, the squads that go into its battle in their order, a friend's support
// squad, the stage's number, name, missions, rewards and resource cost, the auto and repeat-auto options, and the
// battle entry through the battle server. The endless-war sortie screen derives from it.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class DropDown;
class Grid;
class Image;
class Label;
class Panel;
class Panel_MessageBox;
class Table;
class Toggle;
class Widget;
class UISquadFriendSelect;
class UISquadSelect;
class UISquadSelectSlot;
struct FriendInfo;
struct S2C_BATTLE_LOGIN_FAIL;
struct S2C_BATTLE_LOGIN_SUCCESS;
struct S2C_ENTER_STAGE_FAIL;
struct S2C_PACKET_VERSION_FAIL;
struct SquadInfo;
struct Table_MapStage;

class Panel_SquadSelect : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_SquadSelect>& b);
    static constexpr std::string_view kTemplate = "Panel_SquadSelect";
    // The call that presses enter by itself when battles repeat.
    static constexpr std::string_view kRepeatEnterCall = "OnBtnBattleEnter";

    Ref<Panel> _panel;
    Ref<Table> _topTable;
    Ref<Label> _lblRequireResourceMetal, _lblRequireResourceNutrient, _lblRequireResourcePower;
    Ref<Object> _goRequireWrapper;
    Ref<UISquadFriendSelect> _friendSquad;
    Ref<Label> _lblReserarch;
    Ref<Object> _btnResearchTootip;
    Ref<Toggle> _toggleRepeatAutoBattle, _toggleAutoBattle;
    Ref<Grid> _grid;
    Ref<Label> _lblStageNumber, _lblStageName;
    std::vector<Ref<Label>> _lblMissionClearCondition;
    std::vector<Ref<Object>> _goMissionClearText;
    std::vector<Ref<Image>> _sprStageRewardDetailPc;
    std::vector<Ref<Image>> _sprStageRewardDetailItem;
    // Their own panels, so that the option controls dim together until the research is done.
    Ref<Panel> _widgetAuto, _widgetRepeatAuto;
    Ref<Object> _goEnterWait;
    Ref<Object> _goRepeat;
    Ref<Panel_MessageBox> _msgbox;
    Shared<Table_MapStage> _mapStage;
    std::vector<Ref<UISquadSelect>> _topUIList;
    std::vector<Ref<UISquadSelectSlot>> _botUISlotList;
    int32_t _reqMetal = 0, _reqNutrient = 0, _reqPower = 0;

    void SetMapStage(Shared<Table_MapStage> stage);

    void OnCreate() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    virtual void CalcRequireResource();
    virtual void OnBtnBattleEnter();

    void OnBtnEdit();
    void OnBtnSquadCostTooltip(const Ref<Object>& go);
    void EventPanelRefresh();
    void RefreshBotSquadInfo();

    // Auto and repeat-auto battle
    void OnBtnAutoBattle();
    void OnBtnRepeatAutoBattle();
    void RepeatAutoOff();
    bool IsCheckAutoBattleRecovery();

    void HandlePakcetBattleServer(W2C_GET_BATTLE_SERVER& reply);
    void HandlePakcetLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS& packet);
    void HandlePakcetStageFail(const S2C_ENTER_STAGE_FAIL& packet);
    void HandlePakcetLoginFail(const S2C_BATTLE_LOGIN_FAIL& packet);
    void HandlePakcetVersionFail(const S2C_PACKET_VERSION_FAIL& packet);

protected:
    // The chosen-squad cells and the eight squad rows, as both sortie screens make them.
    void MakeTopCells(int count);
    void MakeSquadRows(std::string lockTitle);
    void ShowCost(bool daily);
    bool IsStageCleared() const;
    bool IsEntering() const { return _entering; }
    void EndEntry();

private:
    bool OnSquadRowSelect(const Ref<UISquadSelectSlot>& row);
    void OnSquadRowRemove(const Ref<UISquadSelectSlot>& row);
    void OnTopCellRemove(const Ref<UISquadSelect>& cell);
    void OnSquadRowEdit(const Ref<UISquadSelectSlot>& row);
    void OnSquadRowLock(const std::string& title);
    void OnFriendChosen(Shared<FriendInfo> friendInfo);
    void ShowMissionsAndRewards();
    void StartOptions();
    void StopRepeatFromNotice();
    void OpenWorkbenchRepair();
    void ShowResearchBox();
    std::vector<int32_t> ChosenSquadNumbers() const;

    bool _entering = false;
    Ref<Object> _supportSetting;
};

}  // namespace corvane
