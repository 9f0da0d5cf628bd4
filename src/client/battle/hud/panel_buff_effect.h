// The battle's second overlay: the game-speed button (and the one-step speed-up while a finger rests on the field),
// the leave button that slides away while a round plays, passive-skill banners in a column on each side, special
// action banners, quest-completion notices one after another, and the stage's wave markers.
#pragma once

#include <deque>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class Creature;
class Label;
class Panel_QuestNoti;
class Picture;
class Table;
class TweenPosition;
class UITableCreature;
class UITween;
struct ClientQuestInfo;
struct S2C_APPLY_BUFF;
struct S2C_APPLY_BUFFLIST;
struct S2C_QUEST_UPDATE_NTF;
struct S2C_START_NEW_TURN;
struct Table_Skill;

// A passive skill at work: its owner's portrait, the skill and the buff, flown off to its side when shown.
class UIBuffEffectPassvie : public Component {
public:
    static void Describe(Binder<UIBuffEffectPassvie>& b);

    Ref<Picture> _texPcIcon;
    Ref<Label> _lblName;
    Ref<Label> _lblEffect;
    Ref<TweenPosition> _tweenTrans;
    std::vector<Ref<UITween>> _tweener;

    Ref<Creature> creature;
    Shared<Table_Skill> TableSkill;

    void OnCreate() override;
    void OnEnable() override;
    void SetBuffEffect(const std::string& icon, const std::string& skill, const std::string& effect,
                       Callback<> destroy);
    void SetTweenTarget(const Ref<Object>& target);
    void PlayTween();
    void InvokeDestroy();

private:
    Callback<> callbackDestroy;
};

// A special skill or a wave notice, in the left column for four seconds.
class UIBuffSpecialAction : public Component {
public:
    static void Describe(Binder<UIBuffSpecialAction>& b);
    static constexpr float kShownSeconds = 4;

    Ref<Picture> _texPcIcon;
    Ref<Label> _lblEffect;
    Ref<Creature> creature;

    void Start() override;
    void SetBuffEffect(const std::string& icon, const std::string& text, Callback<> destroy);
    void InvokeDestory();

private:
    Callback<> callbackDestroy;
};

// One marker of the stage's progress: the start, a wave, or the squad that walks from one to the next.
class UIStageWave : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<UIStageWave>& b);

    Ref<Object> _goLine;
    Ref<Object> _goStartPoint;
    Ref<Object> _goEnemy;
    Ref<Object> _goPlayerPoint;
    Ref<Object> _goFinish;
    std::vector<Ref<UITween>> _tweenPlayer;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void StartPoint();
    void EnemyWave();
    void SetOffLine();
    void MyPoint();
    void PlayerMove();
    void DepthUP();
    void OnFinish();
};

class Panel_BuffEffect : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_BuffEffect>& b);

    // Set in the template.
    Ref<Button> _btnBattleBack;
    Ref<TweenPosition> _tweenBack;
    Ref<Label> _lblPressSpeedUP;
    Ref<UITableCreature> _tableLeftPassive;
    Ref<UITableCreature> _tableRightPassive;
    Ref<Object> _transPlayerTarget;
    Ref<Object> _transEnemyTarget;
    Ref<Table> _tableStageWave;
    Ref<Object> _goStageWave;

    int32_t gameSpeedIndex = 0;
    std::vector<Ref<UIBuffEffectPassvie>> _listPassvieBuff;
    std::deque<Shared<ClientQuestInfo>> _ingQuest;
    Ref<Panel_QuestNoti> _questNoti;
    std::vector<Ref<UIStageWave>> _listMobWave;
    Ref<UIStageWave> _curWave;
    Ref<UIStageWave> _mySquadWavePos;
    bool _waveMovePause = false;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnSpeedUP();
    void OnBtnEscape();
    float changeGameSpeed(int index);
    void PlayPassiveTween();
    void OnTableFinish();

    void HandlerPacketApplyBuff(const S2C_APPLY_BUFF& packet);
    void HandlerPacketApplyBuffList(const S2C_APPLY_BUFFLIST& packet);
    void HandlerPacketStartNewTurn(const S2C_START_NEW_TURN& packet);
    void HandlerPacketQuestUpdate(const S2C_QUEST_UPDATE_NTF& packet);

private:
    void PassiveBanner(const S2C_APPLY_BUFF& record);
    void SpecialActionBanner(const Ref<Creature>& target, const std::string& skillKey, const std::string& desc);
    void ShowNextQuest();
    void EscapeIn(bool restart);
    void EscapeOut();
    void BuildWaveMarkers();
    Ref<UIStageWave> AddMarker(const Ref<Object>& parent);
    // The squad marker walks to the current wave's marker in `seconds`, standing still while the squad is paused.
    Routine WalkToNextWave(float targetX, float seconds);
};

}  // namespace corvane
