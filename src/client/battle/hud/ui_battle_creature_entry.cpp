// The turn-order entry: its life cycle, binding, pips, taps and marks, and its bubble over the creature.
#include "client/app/tutorial_manager.h"
#include "client/battle/hud/ui_battle_creature.h"

#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_sound_manager.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/behaviour_leaves.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/battle_icons.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/datastore/client_records.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/number_format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/event_listener.h"

namespace corvane {

using namespace CVEventSystem;

REGISTER_COMPONENT(UIBattleCreature);
REGISTER_COMPONENT(UIActionBubble);

namespace {

// Lights the pips of the half-open range from..to and leaves the others alone, so callers hide
// both sets first. A start below 0 is raised to 0 and an end past the list stops at its last pip:
// from -1 to 2 lights pips 0 and 1, and an end at or before the start lights none.
void ShowPips(const std::vector<Ref<Object>>& pips, int from, int to) {
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(pips.size()); ++i) pips[i]->SetActive(true);
}

void HidePips(const std::vector<Ref<Object>>& pips) {
    for (const Ref<Object>& pip : pips) pip->SetActive(false);
}

// The player's crew in cyan, enemies in red, summons in violet, as everywhere on the battle screen.
Color TeamColour(eCreatureType type) {
    switch (type) {
        case eCreatureType::CHARACTER: return Color::FromBytes(0x2f, 0xc8, 0xf0);
        case eCreatureType::MONSTER: return Color::FromBytes(0xff, 0x4a, 0x5c);
        default: return Color::FromBytes(0xa9, 0x8b, 0xff);
    }
}

}  // namespace

// The FIELD members are used without a null test throughout the entry, so its template has to
// supply them. Only _sprTeam is OPTIONAL, and it is tested before it is coloured.
void UIBattleCreature::Describe(Binder<UIBattleCreature>& b) {
    b.FIELD(_texIcon).FIELD(_lblRoundPoint).FIELD(_texSkill).FIELD(_goSkill).FIELD(_tweenSkill);
    b.FIELD(_goSelect).FIELD(_goNoSkill).FIELD(_lblTag).FIELD(_goTurnAps).FIELD(_goTurnUseAps).FIELD(_goTurnApEffect);
    b.FIELD(_texDelaySkillIcon).FIELD(_goTexDelaySkillIcon).FIELD(_skillConfirm).FIELD(_btnSkillConfirm);
    b.FIELD(_goTargetSelect).FIELD(_goOurSelect).OPTIONAL(_sprTeam);
    b.METHOD(OnBtnCreatureClick).METHOD(OnBtnSkillConfirm).METHOD(OnBtnTargetSelect).METHOD(SkillConfirmEnd);
}

void UIBattleCreature::OnCreate() {
    _goTargetSelect->SetActive(false);
    _goOurSelect->SetActive(false);
    _btnSkillConfirm->GetObject()->SetActive(false);
    // A press held on the portrait opens the creature's details, as a long press on the creature does; so does one
    // on the target marks, which cover the portrait while the creature is offered as a target.
    for (const Ref<Object>& held : {_texIcon->GetObject(), _goTargetSelect, _goOurSelect}) {
        EventListener::On(held)->Hold.Set(Bind(&UIBattleCreature::OnPortraitHold));
    }
}

// Puts the marks and the delay icon back to hidden each time the entry is shown, then subscribes
// to the interface messages and to the new-turn packet. OnDisable undoes both subscriptions, so a
// hidden entry hears nothing.
void UIBattleCreature::OnEnable() {
    _goSelect->SetActive(false);
    _lblRoundPoint->GetObject()->SetActive(false);
    _goTexDelaySkillIcon->SetActive(false);
    ServerIndex = -1;
    for (const eType type : {eType::TransformationChr, eType::UIBattleCreatureSelect, eType::CreatureTouch,
                             eType::SKillConfirm, eType::SKillConfirmOff}) {
        Handler::RegListner(this, type);
    }
    EventManager::BattleStartListening(this, &UIBattleCreature::HandlerPacketStartNewTurn);
}

void UIBattleCreature::OnDisable() {
    EventManager::StopListening(this);
    Handler::RemoveListner(this);
    // The bubble plays its closing animation and then destroys itself, so the entry only drops its
    // reference.
    if (_actionBubble) _actionBubble->Remove();
    _actionBubble = nullptr;
}

void UIBattleCreature::OnDestroy() {
    EventManager::StopListening(this);
    Handler::RemoveListner(this);
    // Destroyed at once here, where Remove would wait for the closing animation.
    if (_actionBubble) _actionBubble->GetObject()->DestroyNow();
}

// Clears the entry for reuse: creature, order, delayed skill and ability rows. It has to run
// before SetDelaySkillIcon and SetBattleCreature, which set only what applies to the new creature
// and would otherwise leave the former one's rows in place. Init is the lighter reset, which
// clears the chosen order and keeps the creature.
void UIBattleCreature::InitBattleCreature() {
    tSkillDelaySkill = nullptr;
    tSkillDelaySkillLv = nullptr;
    _goSkill->SetActive(false);
    // Drops the callback Play may have left, which would otherwise hide the skill icon of the
    // entry's next use when the tween ends.
    _tweenSkill->Completed = nullptr;
    MultiTarget = {};
    LineAttack = false;
    TargetAid = 0;
    SetTurnValue(0);
    Actionfinish = false;
    ActionSkill = eAndroidAnimationType::NONE;
    ReserveRound = 0;
    Order = 0;
    _isDelayActor = false;
    ActionSkillTable = nullptr;
    ActionSkillLevel = nullptr;
    ActionSkillInfo = nullptr;
    PCAbility = nullptr;
    MonsterAbility = nullptr;
    SummonAbility = nullptr;
    ActionType = eActionType::NONE;
    _texSkill->GetObject()->SetActive(false);
    _goNoSkill->SetActive(true);
    _Creature = nullptr;
    _targetEventSelect = nullptr;
}

// Binds the entry to a creature and fills its portrait, ability row, team colour and tag. A null
// creature only clears the binding and leaves the labels and pictures as they were. For a delayed
// skill, SetDelaySkillIcon must come first, because both the choice of pictures and the tap button
// depend on what it sets.
void UIBattleCreature::SetBattleCreature(const Ref<Creature>& creature, bool bCurrentRound) {
    _Creature = creature;
    if (!creature) return;
    // A delayed entry shows the skill in the large picture and its caster in the small one; an
    // ordinary entry shows the creature in the large one.
    if (tSkillDelaySkill) {
        BattleIcons::SetSkill(*_texIcon, tSkillDelaySkill->SkillIconIDCircle);
        BattleIcons::SetPortrait(*_texDelaySkillIcon, creature->GetBattleImg());
    } else {
        BattleIcons::SetPortrait(*_texIcon, creature->GetBattleImg());
    }
    if (const Ref<Character> character = creature.As<Character>()) {
        // Only a crew member's ordinary entry in the current round gets its tap here. Delayed
        // entries get theirs from ActiveDelayButton, once they have targets.
        if (bCurrentRound && !_isDelayActor) AddTapButton(_texIcon);
        if (character->PC()) PCAbility = character->PC()->PCAbilityTable();
    } else if (const Ref<Summon> summon = creature.As<Summon>()) {
        if (summon->TableSummon) SummonAbility = Common::Tables().GetTableSummonAbility(summon->TableSummon->Key);
    } else if (const Ref<Enemy> monster = creature.As<Enemy>()) {
        MonsterAbility = monster->TableMonsterAblity();
    }
    if (_sprTeam) _sprTeam->SetColor(TeamColour(creature->CreatureType()));
    _lblTag->SetPlainText(creature->NameTag);
    _lblRoundPoint->SetPlainText(std::to_string(creature->CurrentTurnValue));
}

// Marks the entry as standing for a skill that lands in a later round, not for a creature's own
// turn. From then on ActiveButton and the portrait's hold pass it over, and ShowRoundsLeft counts
// its rounds down.
void UIBattleCreature::SetDelaySkillIcon(std::string_view skillkey, int skillLv) {
    _isDelayActor = true;
    tSkillDelaySkill = Common::Tables().GetTableSkill(skillkey);
    tSkillDelaySkillLv = Common::Tables().GetTableSkillLevel(skillkey, skillLv);
    _goTexDelaySkillIcon->SetActive(true);
}

// The portrait's tap, with its press look on the portrait.
void UIBattleCreature::AddTapButton(const Ref<Picture>& portrait) {
    // An entry keeps at most one button, so repeated calls from the binding and from the Active
    // methods change nothing until RemoveButton clears it.
    if (_btnSelect) return;
    _btnSelect = portrait->GetObject()->GetOrAdd<Button>();
    _btnSelect->Target = portrait;
    _btnSelect->Click.Set(Bind(&UIBattleCreature::OnBtnCreatureClick));
}

void UIBattleCreature::ActiveDelayButton() {
    // A tap on a delayed entry points at its first target, so without targets it gets no button.
    if (!MultiTarget.empty()) AddTapButton(_texIcon);
}

void UIBattleCreature::ActiveButton() {
    if (_Creature && _Creature->CreatureType() == eCreatureType::CHARACTER && !_isDelayActor) AddTapButton(_texIcon);
}

void UIBattleCreature::RemoveButton() {
    if (_btnSelect) _btnSelect->RemoveNow();
    // Cleared so that AddTapButton can make a new button later.
    _btnSelect = nullptr;
}

// Clears the chosen order and keeps the creature, its abilities and its place in the bar.
void UIBattleCreature::Init() {
    // The summon preview has to be undone first, since it is found through the target and skill
    // level cleared below. The map takes the slot counted from 0 while LineSlot is one higher:
    // slot 3 is passed as 2.
    if (!MultiTarget.empty() && MultiTarget.front() && ActionSkillLevel && ActionSkillLevel->IsSummonSkill == 1) {
        if (const Ref<StageMapData> map = StageMapData::GetInstance()) {
            map->CreateSummonInit(MultiTarget.front()->LineSlot() - 1);
        }
    }
    ActionSkillTable = nullptr;
    ActionSkillLevel = nullptr;
    MultiTarget.clear();
    Actionfinish = false;
    ActionType = eActionType::NONE;
    TargetAid = 0;
    LineAttack = false;
}

void UIBattleCreature::SetTurnValue(double value) {
    _turnValue = value;
    // Before a creature is bound the label shows 0 as the id.
    const uint64_t aid = _Creature ? _Creature->GetAid() : 0;
    _lblRoundPoint->SetPlainText(std::to_string(aid) + "\n" + FormatNumber(value, "F2"));
}

void UIBattleCreature::TurnEffectShow(bool show) {
    HidePips(_goTurnAps);
    HidePips(_goTurnUseAps);
    _goTurnApEffect->SetActive(show);
    // Only whole points get a pip: a turn value of 3.7 lights three, and one below 1 lights none.
    if (show) ShowPips(_goTurnAps, 0, static_cast<int>(std::floor(_turnValue)));
}

// Previews the cost of an order by splitting the whole points into those kept and those spent.
// With a turn value of 5.7 and a cost of 2, whole is 5: pips 0 to 2 stay in the normal set and
// pips 3 and 4 light in the spent set. A cost above the whole points shows them all as spent, as
// ShowPips raises the negative start to 0. With a turn value of 0 the pips are left as they are.
void UIBattleCreature::TurnApUse(int apPoint) {
    if (_turnValue == 0) return;
    const int whole = static_cast<int>(std::floor(_turnValue));
    HidePips(_goTurnAps);
    HidePips(_goTurnUseAps);
    ShowPips(_goTurnAps, 0, whole - apPoint);
    ShowPips(_goTurnUseAps, whole - apPoint, whole);
}

void UIBattleCreature::ToggleSelectIcon(bool show) {
    _goSelect->SetActive(show);
}

bool UIBattleCreature::IsReadySkill() const {
    // The selection mark itself is the state: no separate flag is kept, so whatever switches
    // _goSelect also changes this answer.
    return _goSelect->IsActiveSelf();
}

// Opens the skill picture on the entry and the bubble over the creature. Play closes both.
void UIBattleCreature::ShowSkillIcon(float x) {
    _goSkill->SetActive(true);
    _tweenSkill->PlayForward();
    CreateBubble(x);
}

void UIBattleCreature::CreateBubble(float x) {
    // One bubble at a time: while one is open, a second call keeps it and ignores the new x.
    if (_actionBubble || !_Creature) return;
    // A shifted bubble uses its own template; x is also the sideways offset handed to MovePosX
    // below.
    const Ref<Object> bubble = AddShellTemplate(x != 0 ? "UIActionBubble_2" : "UIActionBubble");
    _actionBubble = bubble ? bubble->GetInChildren<UIActionBubble>(Search::All) : nullptr;
    if (!_actionBubble) return;
    _actionBubble->SetOnwerActionBubble(_Creature);
    _actionBubble->MovePosX(x);
}

// Closes what ShowSkillIcon opened, takes the tap away and puts out the pips as the entry's action
// starts. If the skill picture is not showing, only the pips are put out.
void UIBattleCreature::Play() {
    if (_goSkill->IsActiveSelf()) {
        // The picture is hidden only after the tween has run backwards. The callback then clears
        // itself, or the next PlayForward would hide the picture as soon as it had opened. It is
        // set before PlayReverse so that the end of the tween cannot be missed.
        _tweenSkill->Completed = Bind([this] {
            _goSkill->SetActive(false);
            _tweenSkill->Completed = nullptr;
        });
        _tweenSkill->PlayReverse();
        if (_actionBubble) _actionBubble->Remove();
        _actionBubble = nullptr;
        RemoveButton();
    }
    TurnEffectShow(false);
}

// A tap on the entry. A delayed entry with a target shows where its skill will land; any other
// selects its character and reopens the order it stands for. What the character can spend is
// worked out again before BattleSelectCreature goes out, so that listeners read the right value.
void UIBattleCreature::OnBtnCreatureClick() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // The first battle of the tutorial leads the player from one order to the next: the bar does not reopen them.
    if (!battle || TutorialManager::Instance()->IsTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1)) return;
    if (_isDelayActor && !MultiTarget.empty() && MultiTarget.front() && tSkillDelaySkill && tSkillDelaySkillLv) {
        MultiTarget.front()->OnGridSelectTarget(tSkillDelaySkill, tSkillDelaySkillLv);
        Handler::Broadcast(Msg::CreatureTouchHitOff{});
    } else {
        const Ref<Character> character = _Creature.As<Character>();
        // If the entry's creature is not a character the cast gives null; that null still becomes
        // the selection, and the method ends without lighting the mark.
        battle->SetSelectCharacter(character);
        if (!character) return;
        if (character->PC() && character->PC()->CurrentSkin()) {
            GameSoundManager::Instance()->PlayVoice(character->PC()->Index, character->PC()->CurrentSkin()->PC2DModelID,
                                                    GlobalDefines::VOICETYPE::BATTLEFOCUS);
        }
        // Starts again from the full turn value; the loop below then takes off only what an
        // earlier order still costs.
        character->CurrentTurnValue = character->NetTurnValue;
        if (Order == 1) {
            // Re-opening the first order takes the second one back, as a tap on the character does.
            Handler::Broadcast(Msg::UIBattleDel{.targetCreature = character, .actionfinish = false});
        } else if (Order == 2 && battle->PanelStageBattle) {
            // Re-opening the second order keeps the first one, and what it costs.
            for (const Ref<UIBattleCreature>& first : battle->PanelStageBattle->GetCurrentRoundCreature(character)) {
                // Looks for the character's other entry with a finished order and a skill. With a
                // net turn value of 5 and a first order costing 2, the second one is chosen with 3
                // left.
                if (first.Get() == this || !first->Actionfinish || !first->ActionSkillLevel) continue;
                character->CurrentTurnValue -= first->ActionSkillLevel->NeedActionPoint;
                break;
            }
        }
        Handler::Broadcast(Msg::BattleSelectCreature{.selectCreature = character, .selectUI = this});
    }
    // Lit last, after the messages above have gone out, since a UIBattleCreatureSelect with
    // IsSelect false puts this mark out.
    _goSelect->SetActive(true);
}

void UIBattleCreature::OnBtnSkillConfirm() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (battle && battle->PanelStageBattle) battle->PanelStageBattle->OnBtnSkillConfirm();
}

// Closes the confirm button in two steps: it stops taking taps at once, and SkillConfirmEnd hides
// it when the animation has played. A button that is already hidden is left alone, so repeated
// messages start no second closing.
void UIBattleCreature::OnSkillConfirmOff() {
    if (!_btnSkillConfirm->GetObject()->IsActiveSelf()) return;
    _btnSkillConfirm->SetInteractable(false);
    _skillConfirm->SetTrigger("off");
    // Called under a name so that a new SKillConfirm can cancel it.
    CallAfter("SkillConfirmEnd", _skillConfirm->Length(), [this] { SkillConfirmEnd(); });
}

void UIBattleCreature::SkillConfirmEnd() {
    _btnSkillConfirm->GetObject()->SetActive(false);
    _btnSkillConfirm->SetInteractable(false);
}

void UIBattleCreature::OnBtnTargetSelect() {
    // Copied first, because the action may offer new targets and so replace _targetEventSelect
    // while it is still running.
    const Callback<> select = _targetEventSelect;
    select();
}

void UIBattleCreature::HandlerPacketStartNewTurn(const S2C_START_NEW_TURN& packet) {
    // The countdown moves only on the turns in which skills are chosen.
    if (packet.IsSkillSelectTurn == 1) ShowRoundsLeft(packet.CurrentRound);
}

void UIBattleCreature::ShowRoundsLeft(int currentRound) {
    if (!_isDelayActor) return;
    // With ReserveRound 5 in round 3 the tag reads "2r". From round 5 on, nothing is left to count
    // and the tag is emptied.
    const int left = ReserveRound - currentRound;
    _lblTag->SetPlainText(left >= 1 ? std::to_string(left) + "r" : "");
}

// Reads the row that SetBattleCreature stored for the creature's kind. The first one set wins, so
// an entry passed from one kind of creature to another needs InitBattleCreature in between. With
// no row the speed is 0.
double UIBattleCreature::TurnSpeed() const {
    if (PCAbility) return PCAbility->TurnSpeed;
    if (MonsterAbility) return MonsterAbility->TurnSpeed;
    if (SummonAbility) return SummonAbility->TurnSpeed;
    return 0;
}

void UIBattleCreature::SetTbarIcon() {
    if (_Creature) BattleIcons::SetPortrait(*_texIcon, _Creature->GetBattleImg());
}

// The animation type is not used: the tree is a wait that repeats.
NodePtr UIBattleCreature::CreateBehaviourTree(eAndroidAnimationType) const {
    return std::make_shared<Repeater>(std::make_shared<BTWait>());
}

// Runs this entry's behaviour and then that of each entry NewTurnCheck hands back, in a loop and
// not by recursion. The chain ends at an entry that stands, at one whose creature is not a
// character, when the battle or its panel is gone, or when NewTurnCheck gives null.
void UIBattleCreature::gogo() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    for (Ref<UIBattleCreature> entry = this; entry;) {
        entry->CreateBehaviourTree(eAndroidAnimationType::NONE)->Behave(entry.Get());
        const Ref<Character> character = entry->GetCreature().As<Character>();
        // Tested after Behave, so the entry that ends the chain has still run its own behaviour.
        if (entry->ActionType == eActionType::STAND || !character || !battle || !battle->PanelStageBattle) return;
        entry = battle->PanelStageBattle->NewTurnCheck(character, entry);
    }
}

eCreatureType UIBattleCreature::GetCretureType() const {
    return _Creature ? _Creature->CreatureType() : eCreatureType::NONE;
}

Ref<Object> UIBattleCreature::GetActionBubble() const {
    return _actionBubble ? _actionBubble->GetObject() : nullptr;
}

void UIBattleCreature::OnPortraitHold() {
    // A delayed entry stands for a skill, so holding it opens no creature details.
    if (_Creature && !_isDelayActor) _Creature->OnLongPress(true);
}

void UIBattleCreature::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::SKillConfirm: {
            const auto& confirm = static_cast<Msg::SKillConfirm&>(msg);
            // The message reaches every listening entry: the one whose creature it names opens its
            // button and the others close theirs, which leaves the button on that creature alone.
            if (!_Creature || confirm.targetCreature != _Creature) return OnSkillConfirmOff();
            _btnSkillConfirm->GetObject()->SetActive(true);
            _skillConfirm->SetTrigger("on");
            _btnSkillConfirm->SetInteractable(true);
            // A closing begun just before would otherwise still call SkillConfirmEnd and hide the
            // button that has just opened.
            CancelCall("SkillConfirmEnd");
            return;
        }
        case eType::SKillConfirmOff: return OnSkillConfirmOff();
        case eType::TransformationChr:
            if (static_cast<Msg::TransformationChr&>(msg).creature == _Creature) SetTbarIcon();
            return;
        case eType::UIBattleCreatureSelect:
            // Only the switching off is handled here; the mark is lit by a tap or by
            // ToggleSelectIcon.
            if (!static_cast<Msg::UIBattleCreatureSelect&>(msg).IsSelect) _goSelect->SetActive(false);
            return;
        case eType::CreatureTouch: {
            const auto& touch = static_cast<Msg::CreatureTouch&>(msg);
            // A touch that names no creature clears the target marks on every entry. It then stops
            // at the next test, so the stored action is kept.
            if (!touch.targetCreature) {
                _goTargetSelect->SetActive(false);
                _goOurSelect->SetActive(false);
            }
            if (!_Creature || touch.targetCreature != _Creature || touch.allRemove) return;
            if (_Creature->CreatureType() == eCreatureType::CHARACTER) {
                // A crew member is marked only when offered as a target of a skill; an ordinary
                // touch leaves both its mark and its action alone.
                if (!touch.IsAttackeSelect) return;
                _goOurSelect->SetActive(touch.create);
            } else {
                _goTargetSelect->SetActive(touch.create);
            }
            // Kept for OnBtnTargetSelect, which runs it when the mark is tapped.
            _targetEventSelect = touch.EventSelect;
            return;
        }
        default: return;
    }
}

// The bubble.

void UIActionBubble::Describe(Binder<UIActionBubble>& b) {
    b.FIELD(_goNoSkill).FIELD(_texSkill).FIELD(_animator);
    b.METHOD(InvokeDestroy);
}

void UIActionBubble::Start() {
    Handler::RegListner(this, eType::PullBack);
}

void UIActionBubble::OnDestroy() {
    Handler::RemoveListner(this);
}

void UIActionBubble::OnEvent(Msg::Base& msg) {
    // Only hidden, not destroyed: the entry still holds the bubble and removes it in its own time.
    if (msg.Type == eType::PullBack) GetObject()->SetActive(false);
}

void UIActionBubble::SetOnwerActionBubble(const Ref<Creature>& owner) {
    _OwnerCreature = owner;
    FollowOwner();
}

// The creature may step while its order is chosen: the bubble keeps over its head.
void UIActionBubble::LateUpdate() {
    FollowOwner();
}

void UIActionBubble::FollowOwner() {
    if (!_OwnerCreature) return;
    const Ref<Object> point = _OwnerCreature->GetSpecialTransform(eCreatureSpecialPositionType::_bubble);
    // Without the creature's bubble point or a main camera the bubble stays where it was last
    // placed.
    if (!point || !Camera::Main()) return;
    Common::SetViewPointMainCam(point->Position(), *GetObject());
    const Vec3 placed = GetObject()->LocalPosition();
    // The placing above starts afresh from the creature's point each time, so the offset is added
    // once per call and does not pile up from frame to frame.
    GetObject()->SetLocalPosition({placed.x + _offsetX, placed.y, 0});
}

void UIActionBubble::Remove() {
    _animator->SetTrigger("UI_ActionBubble_off");
    // Once the trigger has started a transition, the closing clip is the next one and its length
    // is used. If no transition is under way yet, NextLength gives 0 and the current clip's length
    // serves instead.
    CallAfter("InvokeDestroy", _animator->NextLength() > 0 ? _animator->NextLength() : _animator->Length(),
              [this] { InvokeDestroy(); });
}

void UIActionBubble::MovePosX(float x) {
    // Offsets add up over calls: 10 and then 5 leave the bubble 15 to the side.
    _offsetX += x;
    FollowOwner();
}

void UIActionBubble::InvokeDestroy() {
    GetObject()->Destroy();
}

}  // namespace corvane
