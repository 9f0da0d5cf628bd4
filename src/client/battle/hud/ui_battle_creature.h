// One entry of the battle screen's turn-order bar: a creature's turn in the round being chosen or played, with its
// portrait, action-point pips, the action chosen for it (also shown in a bubble over the creature), its selection and
// target markers, and for a delayed skill the rounds left. It holds the order that the round's order list is built
// from: action type, skill and level, the aimed cells and the round it acts in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/event_bus.h"
#include "client/battle/creatures/behaviour_tree.h"
#include "client/battle/creatures/creature_types.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class Button;
class Creature;
class Image;
class Label;
class LineData;
class Picture;
class TooltipFunc;
class TweenPosition;
class UIChaSelect;
struct S2C_START_NEW_TURN;
struct SkillInfo;
struct Table_MonsterAbility;
struct Table_PCAbility;
struct Table_Skill;
struct Table_SkillLevel;
struct Table_SummonAbility;

// The bubble over a creature's head that shows the icon of the action chosen for it.
class UIActionBubble : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<UIActionBubble>& b);

    Ref<Object> _goNoSkill;
    Ref<Picture> _texSkill;
    Ref<Animator> _animator;

    // Places the bubble over the owner's bubble point.
    void SetOnwerActionBubble(const Ref<Creature>& owner);
    const Ref<Creature>& GetOwnerActonBubble() const { return _OwnerCreature; }
    // An empty or unknown icon shows the bubble without an action.
    void SetActionBubble(std::string_view skillIcon);
    // Plays the bubble out, then destroys it.
    void Remove();
    void MovePosX(float x);
    void InvokeDestroy();

    void Start() override;
    // Keeps over the owner's head while it steps.
    void LateUpdate() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

private:
    void FollowOwner();

    Ref<Creature> _OwnerCreature;
    float _offsetX = 0;
};

// The owner of the automatic choice's tree as well.
class UIBattleCreature : public Component, public CVEventSystem::Listener, public BehaviourState {
public:
    static void Describe(Binder<UIBattleCreature>& b);
    static constexpr std::string_view kTemplate = "UIBattleCreature";

    // Set in the template.
    Ref<Picture> _texIcon;
    Ref<Label> _lblRoundPoint;
    Ref<Picture> _texSkill;
    Ref<Object> _goSkill;
    Ref<TweenPosition> _tweenSkill;
    Ref<Object> _goSelect;
    Ref<Object> _goNoSkill;
    Ref<Label> _lblTag;
    std::vector<Ref<Object>> _goTurnAps;
    std::vector<Ref<Object>> _goTurnUseAps;
    Ref<Object> _goTurnApEffect;
    Ref<Picture> _texDelaySkillIcon;
    Ref<Object> _goTexDelaySkillIcon;
    Ref<Animator> _skillConfirm;
    Ref<Button> _btnSkillConfirm;
    // The stripe along the plate's foot, in the colour of the creature's side.
    Ref<Image> _sprTeam;
    Ref<Object> _goTargetSelect;
    Ref<UIChaSelect> _uiChaSelect;
    Ref<Object> _goOurSelect;
    Ref<UIChaSelect> _uiOurChaSelect;

    // The order.
    Shared<Table_Skill> tSkillDelaySkill;
    Shared<Table_SkillLevel> tSkillDelaySkillLv;
    // Item 0 is the cell or creature the player tapped, the rest the other occupied cells of the skill's area.
    std::vector<Ref<LineData>> MultiTarget;
    bool LineAttack = false;
    uint64_t TargetAid = 0;
    bool Actionfinish = false;
    eAndroidAnimationType ActionSkill = eAndroidAnimationType::NONE;
    Shared<Table_Skill> ActionSkillTable;
    Shared<Table_SkillLevel> ActionSkillLevel;
    Shared<SkillInfo> ActionSkillInfo;
    Shared<Table_PCAbility> PCAbility;
    Shared<Table_MonsterAbility> MonsterAbility;
    Shared<Table_SummonAbility> SummonAbility;
    eActionType ActionType = eActionType::NONE;
    // The server's index of a play-back turn; -1 on every entry made for choosing.
    int ServerIndex = -1;
    int ReserveRound = 0;
    // 1: the creature's entry of the server's list; 2: the extra entry made while choosing; 0: delayed-skill table.
    uint8_t Order = 0;
    std::vector<Ref<Creature>> ListTarget;
    std::vector<Ref<LineData>> ListLineData;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Full reset before the entry is bound again.
    void InitBattleCreature();
    // Clears the choice before a new one, withdrawing a planned summon.
    void Init();
    void SetBattleCreature(const Ref<Creature>& creature, bool bCurrentRound);
    void SetDelaySkillIcon(std::string_view skillkey, int skillLv);
    void ActiveButton();
    void ActiveDelayButton();
    void RemoveButton();

    double TurnValue() const { return _turnValue; }
    void SetTurnValue(double value);
    bool IsDelayActor() const { return _isDelayActor; }
    // The pips of the whole part of the turn value.
    void TurnEffectShow(bool show);
    // Previews spending `apPoint` points: the rest as remaining, the spent ones in the spending look.
    void TurnApUse(int apPoint);
    void ToggleSelectIcon(bool show);
    bool IsReadySkill() const;

    // The icon of the action now chosen, on the entry and in its bubble.
    void SetSkillIcon();
    void HideSkillIcon();
    bool IsActionConfirm() const;
    void ShowSkillIcon(float x);
    void CreateBubble(float x);
    // Ends the entry's part in the order phase.
    void Play();
    void OnBtnCreatureClick();
    void OnBtnSkillConfirm();
    void OnSkillConfirmOff();
    void SkillConfirmEnd();
    void HandlerPacketStartNewTurn(const S2C_START_NEW_TURN& packet);
    // A delayed entry's tag: the rounds until it strikes, as "2r", and nothing once it is due.
    void ShowRoundsLeft(int currentRound);
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    // A tap on the target mark: the same as a tap on the creature it offers.
    void OnBtnTargetSelect();
    // The turn speed of the ability row of the creature's kind; 0 for any other.
    double TurnSpeed() const;
    void SetTbarIcon();
    // The entry's own choice, which no battle flow runs: a character stands. The skill type is not read.
    NodePtr CreateBehaviourTree(eAndroidAnimationType skillType) const;
    // Runs that choice on the entry, and on each extra entry that the character's points then earn.
    void gogo();

    const Ref<Creature>& GetCreature() const { return _Creature; }
    eCreatureType GetCretureType() const;
    const Ref<Object>& GetActiveSkillIcon() const { return _goSkill; }
    Ref<Object> GetActionBubble() const;

private:
    void AddTapButton(const Ref<Picture>& portrait);
    void OnPortraitHold();

    Ref<Button> _btnSelect;
    Ref<UIActionBubble> _actionBubble;
    Ref<Creature> _Creature;
    Ref<TooltipFunc> _tooltipFunc;
    Callback<> _targetEventSelect;
    double _turnValue = 0;
    bool _isDelayActor = false;
};

}  // namespace corvane
