// The squad editor's screen. It shows the current squad (one of eight, chosen by the tabs) standing on the nine
// cells of the formation stage, with the squad's power, average level, role counts and required resources, markers
// over the leader and over destroyed members, and the detail area of the selected member: its status, its skills
// with their reach and area, and the skill preview on the stage's dummies. Every edit goes to the world server; the
// panel never changes a squad itself and rebuilds from the data store after each reply.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/app/event_bus.h"
#include "client/rules/common.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Button;
class FormationCharacter;
class FormationCharacterPick;
class Grid;
class Image;
class Label;
class ProgressBar;
class Table;
class Toggle;
class UIFormationSquadList;
class UILeader;
struct ClientPcInfo;
struct S2C_BATTLE_LOGIN_FAIL;
struct S2C_BATTLE_LOGIN_SUCCESS;
struct S2C_ENTER_STAGE_FAIL;
struct S2C_PACKET_VERSION_FAIL;
struct SkillInfo;
struct SquadInfo;
struct Table_SkillLevel;

class Panel_SquadInfo : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_SquadInfo>& b);
    static constexpr int kSquadTabs = 8;
    static constexpr int kSkillSlots = 6;
    static constexpr int kCells = 9;

    // Bound in the template.
    Color _colorSupport = Color::FromBytes(255, 196, 84);
    Ref<Image> _texCharPcInfo, _texCharSkillInfo;
    std::vector<Ref<Button>> _btnSkill;
    std::vector<Ref<Object>> _goSkillSelect;
    Ref<Button> _btnStatus;
    Ref<Object> _goPcEmptyMessageBox;
    Ref<Label> _lblpcEmpty;
    std::vector<Ref<Toggle>> _tabToggle;
    std::vector<Ref<Object>> _goEmptySlot;
    std::vector<Ref<Image>> _texSquadLeaderIcon;
    std::vector<Ref<Object>> _exploringSquad;
    std::vector<Ref<Object>> _goSupportSquadList;
    std::vector<Ref<Object>> _goSlotColorList;
    std::vector<Ref<Object>> _goSlotNotice;
    Ref<Object> _goNotSelectPc, _goUserPcInfo, _goUserSkillInfo;
    Ref<Object> _goNeedAddCharacter, _goNeedSelectCharacter;
    std::vector<Ref<Object>> _goSkillSplashRangeTab1, _goSkillSplashRangeTab2, _goSkillSplashRangeTab3,
        _goSkillSplashRangeTab4, _goSkillSplashRangeTab5, _goSkillSplashRangeTab6;
    Ref<Button> _btnNukerAlram, _btnTankerAlram, _btnSupporterAlram;
    Ref<Label> _lblSquadAttack, _lblNukerCount, _lblTankerCount, _lblSupporterCount;
    Ref<Label> _lblRequireResourceMetal, _lblRequireResourceNutrient, _lblRequireResourcePower, _lblSquadAverageLv;
    Ref<Label> _lblPcRequireResourceMetal, _lblPcRequireResourceNutrient, _lblPcRequireResourcePower;
    Ref<Object> _goPlay;
    Ref<Object> _goDetailNotice;
    Ref<Object> _goSquadChangeWarning, _goSkillDistWarning, _goExploringWarning;
    Ref<Image> _sprGrade;
    Ref<Label> _lblLevel, _lblName, _lblClassRoleType, _lblAttack, _lblDef, _lblHitRate, _lblHP, _lblAvoidRate,
        _lblCriRate, _lblActionPoint;
    Ref<ProgressBar> _sliderHp;
    std::vector<Ref<Image>> _texSkillIcon;
    std::vector<Ref<Label>> _lblSkillDistance, _lblSkillCost;
    Ref<Object> _go2DModeBg;
    Ref<Toggle> _toggle2DMode;
    Ref<Toggle> _toggleStatus;
    Ref<Image> _sprSkillAttr;
    Ref<Label> _lblSkillLv, _lblSkillName, _lblSkillDesc, _lblSkillInfoCost;
    std::vector<Ref<Object>> _goSkillEffect;
    std::vector<Ref<Label>> _lblSkillEffect;
    Ref<Table> _tbSkillEffect;
    Ref<Button> _btnLeader;
    Ref<Object> _goLeader;
    Ref<Object> _goSquadList;
    Ref<Grid> _gridSquadList;

    void Start() override;
    void OnDestroy() override;
    void OnBack() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // The nine cell positions, from the scene, before the panel starts.
    void SetCharacterLine(std::vector<Ref<Object>> lines) { _listCharacterLine = std::move(lines); }
    const Shared<ClientPcInfo>& SelectPcInfo() const { return _SelectPCInfo; }
    const Shared<SkillInfo>& SelectSkillInfo() const { return _SelectSkillInfo; }
    uint64_t SelectedPcId() const { return _selectPCID; }
    const std::vector<Ref<FormationCharacter>>& Members() const { return _listFormationCharacter; }

    // Rebuilds: the whole stage (start, tab change), or only the cells that changed (squad replies).
    void Notify();
    void EnterFirstInit();
    void RefreshSquad();
    void SetSquadSlotList();
    void SetSquadRoleType();
    void SetUiLeader(const Shared<SquadInfo>& squad);
    void RefreshExplorationSquad();
    void RefreshSupportSquad();
    void RefreshFormationSquadList();
    void BuildFormationSquadList();
    void CalcRequireResource();
    void RefreshNotice();
    bool IsExploringMemeber();
    void ChangeModelView();

    // The detail area.
    void InitPcInfo();
    void RefreshPCInfo();
    void ShowSkillInfo();
    void ShowSplash(std::vector<Common::SkillSplashRange>& cells, const Shared<Table_Grid>& grid);
    void ResetSkillPlayBtn();

    // Buttons.
    void OnBtnSquadTab(int tab);
    void OnBtnSquadListOn();
    void OnBtnSquadListOff();
    void OnBtnSquadListConfirm();
    void OnBtnSquadSlotAdd();
    void OnBtnSetLeader();
    void OnBtnPcChange();
    void OnBtnPcInfo();
    void OnBtnConfirm();
    void OnBtnNukerAlram();
    void OnBtnTankerAlram();
    void OnBtnSupporterAlram();
    void OnBtnStatus();
    void OnBtnSkill(int slot);
    void OnBtnSkillPlay();
    void OnToggle2DMode();

    // Replies.
    void HandlePacketSetPcToSquad(const W2C_SET_PC_TO_SQUAD& reply);
    void HandlePacketUnsetPcToSquad(const W2C_UNSET_PC_TO_SQUAD& reply);
    void HandlePacketSetLeader(const W2C_SET_LEADER& reply);
    void HandlePacketUnitRestoreAdd(const W2C_PCRESTORE_ADD& reply);
    void HandlePacketUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply);
    void HandlePacketUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply);
    // The lesson's battle: the address asked for by confirm, the battle login, and its refusals.
    void HandlePacketBattleServer(W2C_GET_BATTLE_SERVER& reply);
    void HandlePacketLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS& packet);
    void HandlePacketLoginFail(const S2C_BATTLE_LOGIN_FAIL& packet);
    void HandlePacketVersionFail(const S2C_PACKET_VERSION_FAIL& packet);
    void HandlePacketStageFail(const S2C_ENTER_STAGE_FAIL& packet);
    void HandlePakcetExplorationEnter(const W2C_EXPLORATION_ENTER& reply);
    void HandlePakcetExplorationReward(const W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationCancel(const W2C_EXPLORATION_CANCEL& reply);
    void HandlePakcetExplorationIngInfo(const W2C_EXPLORATION_INGINFO& reply);

private:
    void EndTutorialEntry();
    void OpenSlotShop();
    // The lesson has ended its step on confirm and waits for its battle; a refused try lets confirm ask again.
    bool _tutorialBattlePending = false;
    bool _tutorialEntering = false;
    struct Member {
        Ref<FormationCharacter> character;
        Ref<FormationCharacterPick> pick;
    };

    void ClearStage();
    void ClearCell(int cell);
    Member BuildMember(int cell, uint64_t pcId, const Shared<SquadInfo>& squad);
    void PlaceOnCell(int cell, const Member& member);
    void AddMemberMarkers(int cell);
    void FinishRebuild(const std::vector<int>& emptyCells);
    void ClearMarkers();
    void SelectMember(uint64_t pcId, int cell);
    // With nobody chosen (after a swap took the chosen one off the deck, say), no member stays faded.
    void LightAllMembers();
    bool ChangeCell(uint64_t pcId, int cell);
    void ShowRepair(const Shared<ClientPcInfo>& pc);
    void FinishRepair(const Shared<ClientPcInfo>& pc, const Shared<struct PCRestoreSlotInfo>& slot);
    void OnPreviewEnd();
    void ShowFor(const Ref<Object>& warning, float seconds);
    void ShowHp();
    void ClearSkillRow();
    int MemberCount() const;
    std::optional<int> ChooseSupportCell(const Shared<Table_SkillLevel>& level,
                                         const Shared<struct Table_BuffEffect_Client>& buff) const;
    bool IsPreviewPlaying() const;
    std::vector<Common::SkillSplashRange>& SplashOf(int slot) {
        return _dicSkillSplashRange[static_cast<uint8_t>(slot)];
    }

    std::vector<Ref<Object>> _listCharacterLine;
    Ref<UILeader> _uiLeader;
    Shared<SkillInfo> _SelectSkillInfo;
    Shared<ClientPcInfo> _SelectPCInfo;
    Ref<FormationCharacter> _SelectCharacter;
    uint64_t _selectPCID = 0;
    int _SelectSlot = -1;
    int _SelectFormationSquadListSlot = 0;
    std::map<uint8_t, std::vector<Common::SkillSplashRange>> _dicSkillSplashRange;
    std::vector<Ref<Object>> _listNeedRecovery;
    std::vector<Ref<Object>> _listExplorationing;
    std::vector<Ref<FormationCharacter>> _listFormationCharacter;
    std::vector<Ref<FormationCharacter>> _listHaveFormationCharacter;
    std::vector<Ref<UIFormationSquadList>> _listFormationSquadList;
    bool _squadListOutOfDate = true;
};

}  // namespace corvane
