// The battle screen: the interface of one stage battle over the battle view. It shows the round, the turn-order bar,
// the bottom panel with Skill 1, Skill 2, Move and Stand, the confirm marker over a chosen target, the play button,
// the auto and repeat switches, the battle log, the round banner and the character cut-ins. In each round it lets the
// player give every character an order, sends the round's orders to the battle server and then watches the server's
// play-back; it decides nothing itself. The battle manager reaches it through PanelStageBattle.
//
// One class, one source file per topic: panel_stage_battle.cpp (life cycle, turn packets, buttons),
// panel_stage_battle_events.cpp (the bus dispatch and the cut-ins), panel_stage_battle_bar.cpp (the turn-order bar and
// the action-point effects), panel_stage_battle_log.cpp (round banner and battle log), panel_stage_battle_orders.cpp
// (choosing an action), panel_stage_battle_send.cpp (sending the orders, auto play), panel_stage_battle_skills.cpp
// (the bottom skill buttons) and panel_stage_battle_results.cpp (stage end and wave clear).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Animator;
class Button;
class Character;
class Creature;
class Image;
class Label;
class LineData;
class Panel_BattleResult;
class Panel_MissionComplete;
class Panel_MissionFail;
class Panel_RewardCha;
class Panel_SkillLevelUP;
class Picture;
class RenderTexture;
class ScrollView;
class Table;
class Toggle;
class TweenPosition;
class UIBattleCreature;
class UICreatureTurnApEffect;
class UIExtendButton;
class UITableCreature;
class Widget;
struct SkillInfo;

// The three places of a cut-in frame.
enum class CUTINPOSTYPE : int32_t { CUTINPOSTYPE_LEFT, CUTINPOSTYPE_CENTER, CUTINPOSTYPE_RIGHT };

class Panel_StageBattle : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_StageBattle>& b);
    static constexpr std::string_view kTemplate = "Panel_StageBattle";
    // The x step between two turn-order entries, and the first entry's place.
    static constexpr float kEntryPitch = 88;
    static constexpr float kEntryOffset = 6;
    // The tab of each bottom button in the skill-area previews.
    static constexpr uint8_t kTabSkill1 = 0, kTabSkill2 = 1, kTabMove = 2, kTabStand = 3;

    // A skill level-up that a battle-log line links to.
    struct Skill_Levelup_Data {
        Shared<SkillInfo> _skillInfo;
        int32_t _skillLevel = 0;
        uint64_t _pcID = 0;
    };

    // Display members, bound by the template.
    std::vector<Ref<Object>> _goCutInPc;
    std::vector<Ref<Picture>> _texCutInPc;
    std::vector<Ref<Object>> _gobtnHighlightSkill;
    Ref<Label> _lblAp;
    Ref<Label> _lblRound;
    Ref<Button> _btnPlay;
    Ref<Widget> _widgetBtnPlay;
    Ref<Object> _goHighlightPlay;
    Ref<UIExtendButton> _btnSkill1, _btnSkill2, _btnMove, _btnStand;
    Ref<UITableCreature> _tbWrapper;
    Ref<Object> _goBattleUI;
    Ref<Object> _transLineRound1_2, _transLineRound2_3;
    Ref<Animator> _skillConfirm;
    Ref<Button> _btnSkillConfirm;
    std::vector<Ref<UIExtendButton>> bottomSkill;
    Ref<Label> _lblSkill1Ap, _lblSkill2Ap;
    Ref<Label> _lblSkill1Dst, _lblSkill2Dst;
    Ref<Object> _goTop, _goBottom, _goRight;
    Ref<Picture> _texSkill1Icon, _texSkill2Icon, _texWait;
    Ref<ScrollView> _ScrollView;
    Ref<Table> _tableBattleLog;
    Ref<Object> _goBattleLog;
    Ref<Object> _goBtnBattleLog;
    Ref<Toggle> _toggleBattleAuto, _toggleBattleRepeat;
    // Auto confirm: the orders go as soon as nobody is left to choose for.
    Ref<Toggle> _toggleBattleConfirm;
    Ref<Label> _lblSkillInfo;
    std::vector<Ref<Object>> _goSkillSplashRangeTab1, _goSkillSplashRangeTab2, _goSkillSplashRangeTab3,
        _goSkillSplashRangeTab4;
    Ref<Label> _lblBtnT, _lblCenterDesc;
    std::vector<Ref<TweenPosition>> _tweenSkill;
    Ref<Table> _tableDelaySkill;
    Ref<Object> _logDrag;
    Ref<Image> _sprSkillAttr;
    std::vector<Ref<Image>> _sprSkillBuff;
    Ref<Object> _goSkillBuffWrapper;
    Ref<Object> _goTutorialTouchDisable;
    Ref<Object> _goAuto, _goRepeat;
    // The auto switch's cool-down: its fill, and the blocker that keeps taps off the switch meanwhile.
    Ref<Image> _sprAutoCooltime;
    Ref<Widget> _boxAutoCooltime;
    // Where the cut-in models of each place stand, their cameras' viewports, and the models shown now. A viewport is
    // active only while its frame shows, so that its camera films nothing between the cut-ins.
    std::vector<Ref<Object>> _goViewParent;
    std::vector<Ref<Object>> _goCutInViews;
    std::vector<Ref<Object>> _goCutin;

    // State.
    std::map<uint8_t, std::vector<Common::SkillSplashRange>> _dicSkillSplashRange;
    Ref<Character> _CurrentCreature;
    std::vector<Ref<UIBattleCreature>> _listRound;
    Ref<UIBattleCreature> _CurrentSelectUI;
    RoutineHandle _coWaveClear;
    Ref<Panel_BattleResult> uiResult;
    Ref<Panel_RewardCha> uiRewardCha;
    Ref<Panel_MissionComplete> uiMissionComPlete;
    Ref<Panel_MissionFail> uiMissionFail;
    std::vector<Skill_Levelup_Data> _listSkillUp;
    std::vector<Ref<Object>> _listBattleLog;
    std::vector<Shared<TurnInfo>> _listViewTurnInfo;
    std::vector<Ref<UICreatureTurnApEffect>> _listTurnApEffect;
    Ref<Panel_SkillLevelUP> uiSkillUP;
    Shared<CVEventSystem::Msg::AccountLevelUp> _AccountLevelUp;
    std::vector<Shared<TurnInfo>> TurnList;
    bool _readyGameEffect = false;
    Callback<> _RoundEffectEventEnd;
    std::vector<std::string> allList;
    int iedx = 0;

    // Life cycle (panel_stage_battle.cpp).
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void TutorialSetting();
    // The reset before every spot: bar, log with the stage and wave line, delayed skills, bottom panel.
    void InitStageBattle();
    void HandlerPacketStartNewTurn(const Shared<S2C_START_NEW_TURN>& packet);
    void HandlerPakcetSkillLevelUP(const Shared<S2C_SKILL_LEVELUP>& packet);
    void HandlerPacketAttackTarget(const S2C_ATTACK_TARGET& packet);
    void OnBtnOption();
    void OnBtnMissionInfo();
    void OnBtnEnemyGuiHide();
    void OnBtnTest2d();

    // The bus dispatch and the cut-ins (panel_stage_battle_events.cpp).
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    // The staged build of a spot's first bar; parameters by value, as every routine takes them.
    Routine funcReadyToGame(std::vector<Shared<TurnInfo>> turnInfo);
    void CutInEffect(const Ref<Character>& chr, const std::string& modelId, CUTINPOSTYPE posType);
    void OnCutinHide();
    // The models in the cut-in frames go; the frames stay as they are.
    void DestroyCutinModels();

    // The turn-order bar (panel_stage_battle_bar.cpp).
    // Before (-1), after (1) or level with (0) in the bar: turn value, kind, speed, column, slot.
    static int SortRoundValue(const UIBattleCreature& a, const UIBattleCreature& b);
    static int SortRoundValue(const Ref<Object>& a, const Ref<Object>& b);
    static int SortRoundValue(const UICreatureTurnApEffect& a, const UICreatureTurnApEffect& b);
    // Places the round separators as an entry joins the end of the bar; the flags belong to the builder.
    void resetLine(bool& line1, bool& line2, const TurnInfo& info, UIBattleCreature& entry);
    void LineReset();
    void ResetScrollView();
    void SetOnCurrentActive();
    Routine coColMove(Ref<UIBattleCreature> uiBattle);
    Routine coRowMove(int index, Ref<UIBattleCreature> uiBattle);
    // The action-point effects of the last display list, then their end check.
    void ShowTurnApEffects();
    void DespawnTurnApEffects();
    Routine coTurnApEffectEndCheck();

    // Round banner and battle log (panel_stage_battle_log.cpp).
    void SetRoundText(int round);
    void RoundEffect(Callback<> eventEnd);
    // A line at the end of the battle log.
    Ref<Object> AddBattleLog(const std::string& text);
    void OnBtnBattleLogShow();
    Routine CloseIfUnselected();

    // Choosing an action (panel_stage_battle_orders.cpp).
    void OnBtnSkill1(bool isCallScript);
    void OnBtnSkill2();
    void OnBtnMove();
    void OnBtnStand();
    void OnBtnSkillConfirm();
    void ApplySkill(const Shared<SkillInfo>& skillInfo, const Ref<Creature>& ignoreCreautre);
    void TouchCreateCreature();
    bool IsSummonCreate(const Shared<Table_SkillLevel>& tSkillLevel);
    bool IsSummonCreateAuto(const Shared<Table_SkillLevel>& tSkillLevel) const;
    void DefaultSetCreature();
    // The creature's own entries of the round, its orders: a delayed strike that comes due is not one of them.
    std::vector<Ref<UIBattleCreature>> GetCurrentRoundCreature(const Ref<Creature>& creature) const;
    Ref<UIBattleCreature> NewTurnCheck(const Ref<Character>& chr, const Ref<UIBattleCreature>& currentUI);
    Routine coNewUIBattleMove(int index, Ref<UIBattleCreature> uiBattle);
    void OnSkillConfirmOff();
    void SkillConfirmEnd();
    bool HitCheck(Vec3 worldPos) const;

    // Sending the orders and auto play (panel_stage_battle_send.cpp).
    void SetPlay();
    Routine coPlay(C2S_SKILL_SELECT_COMPLETE req);
    Routine coAutoTurnFinish();
    void HandlerPacketSetAuto(const S2C_SET_AUTO& packet);
    void HandlerPacketSkillSelectFail(const S2C_SKILL_SELECT_FAIL& packet);
    void OnBtnBattleAutoStart();
    void OnBtnBattleAutoStart2();
    void OnBtnBattleRepeat();
    void PlayButtonHide();
    void SetPlayButtonCheck() {}
    void OnStopCoroutines();
    // The order list of the round's character entries, in bar order.
    C2S_SKILL_SELECT_COMPLETE MakeOrders();

    // The bottom skill buttons (panel_stage_battle_skills.cpp).
    Routine coBottomSkillActive();
    void CalcRange();
    void SetSkillBuffIcon(const Shared<Table_SkillLevel>& skillLevel);
    void OnBtnHighlightSkill(const Ref<Object>& showGo);
    void BtnHighlightSkillHide();
    void OnBtnSkill1Disabled();
    void OnBtnSkill2Disabled();
    void OnBtnMoveDisabled();
    void LblBtnHide();
    // The centre line that says why a choice was refused; the next button pressed hides it.
    void ShowCenterDesc(int textKey);
    void CenterDescHide();

    // Stage end and wave clear (panel_stage_battle_results.cpp). coWaveClear copes with an empty experience list:
    // it skips the experience screen, still shows the won characters and runs eventEnd once.
    void HandlerPacketStageClear(const Shared<S2C_STAGE_CLEAR>& packet);
    Routine coStageClear(Shared<S2C_STAGE_CLEAR> res);
    Routine coWaveClear(Records<PCExpAndLevelupInfo> pcExpAndLevelupList,
                        Records<PCSkillExpAndLevelupInfo> pcSkillLevel, Shared<GiveRewardInfo> giveRewardInfoAction,
                        Callback<> eventEnd);
    // The bars leave the screen for a stage result, and the skill popup of the log closes.
    void SlideTheBarsAway();
    // The wave result from its pool, held until it is done with, then closed.
    Routine ShowWaveResult(Records<PCExpAndLevelupInfo> gains, Records<PCSkillExpAndLevelupInfo> skills);

private:
    // The tutorial's step of the first battle ends at each of the screen's moments and, where the next row waits for
    // that moment, starts again.
    static void PassTutorialStep();
    // The entries of the round being chosen that are characters' own, not delayed skills.
    bool IsChoosable(const UIBattleCreature& entry) const;
    // The round's choosing controls go dark: buttons, labels, icons, confirm marker and planned moves.
    void FreezeChoice();
    // The bottom panel's skill row slides in for a round's choice, or out when the round is played.
    void SlideSkillPanel(bool in);
    // The bottom panel of no order: no costs, the prompt, and the empty icons.
    void ShowNoOrder();
    // The skill line's prompt while no skill is chosen, without the attribute icon.
    void ShowNoSkillChosen();
    // The creature a turn record names, or none, said in the log, when the battle does not know it (it left, or never
    // came): the builders leave such a record out, since an unbound entry can be neither ordered nor chosen for.
    Ref<Creature> TurnCreature(const TurnInfo& info) const;
    // The bar of a turn list: one entry per record whose creature the battle knows.
    void BuildBar(const std::vector<Shared<TurnInfo>>& turns, bool playBack);
    Ref<UIBattleCreature> AddEntry(const Ref<Object>& parent);
    void CopyDelayTargets(UIBattleCreature& entry);
    void OnSelectCreature(const CVEventSystem::Msg::BattleSelectCreature& msg);
    void OnRoundActionEnd(const CVEventSystem::Msg::RoundActionEndCreateure& msg);
    void OnSkillConfirm(const CVEventSystem::Msg::SKillConfirm& msg);
    // The confirm marker hangs under its target, or stands over him where hanging would cover the order panel.
    void StandConfirmMarkerClearOfPanel();
    void OnBattleDel(const CVEventSystem::Msg::UIBattleDel& msg);
    void OnWaveEnd(const CVEventSystem::Msg::WaveEnd& msg);
    void OnDeleteCreature(uint64_t aid);
    void OnPullBack();
    void OnCutinDestroy(const CVEventSystem::Msg::BattleCutinDestroy& msg);
    void OnRoundBannerEnd();
    void OnFirstRoundBannerEnd();
    void SkillButton(int n, bool isCallScript);
    // The character's second entry of the round, when he has fewer than two and a turn's points left; animated, it
    // rises out of the bar and slides to its place.
    Ref<UIBattleCreature> NewSecondEntry(const Ref<Character>& chr, const Ref<UIBattleCreature>& currentUI,
                                         bool animated);
    void AddDelayEntry(const UIBattleCreature& ordering);
    Ref<UIBattleCreature> AddDelayEntry(const Ref<Creature>& creature, std::string_view skillKey, int skillLevel,
                                        int reserveRound);
    // The delayed strikes that a turn list names and the delay table does not show yet: those of the monsters, and
    // those whose gathering the choice made no entry for.
    void TakeDelayedStrikes(const std::vector<Shared<TurnInfo>>& turns);

    // The player is choosing this round's orders: from the round's start until they are sent or the server plays the
    // round without them; again after the server refuses them.
    bool _choosing = false;
    std::vector<Shared<RenderTexture>> renderTextureCutIn;
};

}  // namespace corvane
