// The battle actors: characters, monsters and summons. A Creature sits on the root object of each actor beside its
// twelve state components and above its model; it holds the actor's grid slot, turn values, the targets of its
// current action, its state machine and animator, its named points, its tints, fades and collider, and the grab-point
// moves of weapon-grab skills. The battle server decides every outcome: the creature only shows the server's results.
//
// One class family, one source file per topic: creature.cpp (life, slot, turn values, targets, skill choice, long
// press), creature_grab.cpp (grab point), creature_tints.cpp (renderers, fades, bounds), enemy.cpp, summon.cpp,
// character.cpp (set-up, skills, damage, selection), character_transform.cpp, character_views.cpp (views outside
// battle), creature_damage.cpp (the damage step shared by the three kinds).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/object_picker.h"
#include "client/battle/creatures/creature_types.h"
#include "client/battle/flow/fsm.h"
#include "client/character/model/actor_attr.h"
#include "client/net/model/battle_packets.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/math.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

class BoxCollider;
class CreatureAnimator;
class CreatureSpecialPosition;
class LineData;
class Panel_BattleCharacterDetail;
class Renderer;
class SortingGroup;
class SpritePixelPerfect;
class UICreatureInfo;
struct ClientPcInfo;

class Creature : public PickableObject, public CVEventSystem::Listener {
public:
    // Life. Every subclass hook runs the base hook first.
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    void OnLongPress(bool show) override;

    eCreatureType CreatureType() const { return _eCreatureType; }

    // Writing the slot (1 to 9) sets the column counted from the grid's front line, (slot - 1) mod 3 for monsters
    // and (9 - slot) mod 3 for characters and summons, the row (slot - 1) div 3 + 1, and the slot record of its own
    // grid on the current spot. A character or monster becomes that record's occupant; a summon's side is its summon
    // group, and it never becomes an occupant (its slot lists it among the summons instead).
    int LineSpot() const { return _lineSpot; }
    void SetLineSpot(int slot);
    int Cell() const { return _Cell; }
    int Row() const { return _Row; }
    const Ref<corvane::LineData>& LineData() const { return _lineData; }
    // The grid the creature stands on: the monsters' for a monster and an enemy summon, the player's otherwise.
    // A creature whose type is not yet known counts as a monster.
    virtual bool OnMonsterGrid() const {
        return _eCreatureType != eCreatureType::CHARACTER && _eCreatureType != eCreatureType::SUMMON;
    }
    // The spawn point and slot record of a slot index (0 to 8) on the creature's own grid; none outside the grid.
    Ref<Object> OwnSpawnPoint(int index) const;
    Ref<corvane::LineData> OwnLineData(int index) const;

    const std::shared_ptr<FSMSystem<eFSM_Creature_State>>& Fsm() const { return _fsm; }
    // The current state, or NONE before the first one.
    eFSM_Creature_State CurrentState() const;
    const Ref<CreatureAnimator>& Animator() const { return _animator; }
    const Ref<Creature>& Target() const { return _Target; }
    const Ref<CreatureSpecialPosition>& SpecialPosition() const { return _specialPosition; }
    const std::vector<Shared<Table_Skill>>& TableSkill() const { return _table_Skill; }

    // The server's turn entries: both turn values take the integer part of its TurnPos.
    void SetTurnInfo(Shared<corvane::TurnInfo> info);
    void SetViewTurnInfo(Shared<corvane::TurnInfo> info) { ViewTurnInfo = std::move(info); }
    int NextTurnSpeed() const { return CurrentTurnValue; }

    // Identity, hit points and tables, which the subclasses supply.
    virtual uint64_t GetAid() const = 0;
    virtual eCreatureState Live() const = 0;
    virtual std::string GetBattleImg() const = 0;
    virtual std::string GetTableKey() const = 0;
    virtual bool IsBuffPossible(const Table_BuffEffect_Client& buff) const = 0;
    // One hit of `attacker` lands: counts it down, dodges a result without damage and shows the result on the last
    // hit. True shows the hit as a hit, false as a miss.
    virtual bool DoDamage(int damage, eCreatureSpecialPositionType ePosType, const Ref<Creature>& attacker) = 0;
    virtual void SetActorInfo(const FsmParam& info) { (void)info; }
    virtual std::string GetName() const { return {}; }
    virtual std::string GetCurrentHPString() const { return {}; }
    virtual float GetCurrentHpSlider() const { return 1; }
    virtual int32_t GetCurrentHP() const { return 0; }
    virtual int32_t GetMaxHP() const { return 0; }
    virtual std::string GetLevel() const { return {}; }
    virtual int GetIntLevel() const { return 0; }
    // The speed that breaks ties in the round order.
    virtual double TurnSpeed() const { return 0; }
    virtual void SetHp(int32_t hp) { (void)hp; }
    virtual void OnSelectCreature() {}
    virtual void OnTargetCreature() {}
    virtual void OnBattleCutinAnimEvent() {}
    // Turns a transformed character back when called with none and false.
    virtual void ChangeCharacter(const Shared<ClientPcInfo>& pcInfo, bool change) {
        (void)pcInfo;
        (void)change;
    }

    // Targets. For a character only its SelectAction follows; the others also aim at the player slot of the target.
    virtual void SetTarget(const Ref<Creature>& target);
    void SetTargetGrid(const Ref<Creature>& target) { SetTarget(target); }
    virtual void SetMovePos(const Ref<Object>& target);
    // Previews outside battle: the only target of the next attack.
    void AddTargetLobby(const Ref<Creature>& target);

    // The skill clip of that skill aimed at those targets: skill1 for the first skill, skill2 otherwise, or their
    // miss variant when every target's pending result misses and the model has that clip.
    virtual eAndroidAnimationType GetSkillAnim(const std::string& skillKey, const std::vector<uint64_t>& targets);
    // Whether the attacker's hit misses this creature (the server's result has no damage); the second form also
    // starts the dodge, asked once the attacker's motion has played.
    bool MissCheck(const Ref<Creature>& attacker) const;
    virtual bool MissCheckAfterMotion(const Ref<Creature>& attacker);

    // Named points of the model; the creature's own object or position without them.
    Vec3 GetSpecialPos(eCreatureSpecialPositionType type);
    bool IsSpecialPos(eCreatureSpecialPositionType type) const;
    virtual Ref<Object> GetSpecialTransform(eCreatureSpecialPositionType type) const;
    void CalcSpecialPosition();
    // Finds the named points among the children again, after a model change.
    void FindSpecialPosition();
    // Stands on a slot record of its own grid and leaves the one it stood on: as the occupant for a character or
    // monster, in the summon list for a summon. `LeaveSlot` only leaves.
    void TakeSlot(const Ref<corvane::LineData>& record);
    void LeaveSlot();

    // Plays on the battle animator; nothing without one.
    virtual void PlayAnimation(eAndroidAnimationType aniType, bool reset);
    // The sleep pose of the repair screen, shown in the same frame.
    void PlaySleep();
    float GetAttr(VALUE_TYPE type, ACTOR_ATTR_TYPE attr) const { return corvane::Cell(attrValue, type, attr); }
    void SetUICreatureInfo(const Ref<UICreatureInfo>& info) { _uiCreatureInfo = info; }
    const Ref<UICreatureInfo>& GetUICreatureInfo() const { return _uiCreatureInfo; }
    void HandlerPacketStartNewTurn(const Shared<S2C_START_NEW_TURN>& packet);
    // Test scenes place creatures by slot index from 0.
    void SetTestLinePos();

    // Grab point (creature_grab.cpp): this creature's grab point goes to the enemy's breast and back.
    void AttackToEnemy(const Ref<Creature>& enemy, bool grabMove, float time, bool onlyX);
    void DetachToEnemy();

    // Tints, fades and bounds (creature_tints.cpp).
    void InitRendererObjects();
    void SetColor(Color color);
    void ResetColor();
    float MaxAlpha() const;
    void FadeOut();
    void FadeIn(float time);
    RoutineHandle DieFadeOut();
    // A blow that lands: the whole model flashes white and fades back within a few frames.
    void FlashHit();
    // The art of every model is sprites, so both measure the same bounds.
    void UpdateBoundBox() { FitCollider(); }
    void UpdateBoundBoxMesh() { FitCollider(); }
    const Bounds& GetBoundBox() const { return bound; }
    Bounds GetRealTimeBoundBox() const;
    Bounds GetColliderBound() const;
    int GetSortingOrder() const;
    const Ref<SortingGroup>& GetSortingGroup() const { return _sortingGroup; }
    const std::vector<Ref<Renderer>>& RendererObjects() const { return rendererObjects; }

    std::vector<Ref<corvane::LineData>> MultiTarget;
    std::vector<Ref<Creature>> MultiTargetEnemy;
    std::vector<uint64_t> TargetAidList;
    Ref<Object> MoveTarget;
    int32_t CurrentTurnValue = 10;
    int32_t NetTurnValue = 10;
    Shared<corvane::TurnInfo> TurnInfo;
    Shared<corvane::TurnInfo> ViewTurnInfo;
    eActionType ActionType = eActionType::NONE;
    int32_t CenterTargetGrid = -1;
    int32_t HP = 0;
    // Hits of the current action still to be shown on this creature.
    int hitCount = 0;
    eAndroidAnimationType CurIdle = eAndroidAnimationType::idle01;
    eAndroidAnimationType ReadySkill = eAndroidAnimationType::skill1;
    Shared<Table_Skill> ReadySkillTable;
    std::string NameTag;
    // Where the creature last came to rest; melee attackers aim at it.
    Vec3 CurrentPos{0};
    Shared<Table_Skill> TableWaitSkill;
    // The colour a summon's renderers take again when its model goes back to the pool.
    Color ChangeColor = Color::White();
    bool IsChangeTransform = false;

protected:
    explicit Creature(eCreatureType type) : _eCreatureType(type) {}

    void SetCreatureType(eCreatureType type) { _eCreatureType = type; }
    // Adds the twelve states in id order (none that exists already); the views outside battle leave out JUMPMOVE.
    void AddStates(bool withJumpMove = true);
    // Binds the first creature animator below the creature, passing over one whose model is on its way out.
    void BindAnimator();
    // Takes away the current model: at once, so that nothing finds its animator again.
    void DropModel();
    // Models are drawn facing +x, towards the enemy's side; the enemy's creatures are mirrored to face the squad. A
    // pooled model may come back from the other side, so the sign is set either way.
    void FaceOwnSide();
    // The hit points as the bars and texts show them: a share of the maximum (0 without one) and "350 / 1200".
    static float HpShare(int32_t hp, int32_t maxHp) {
        return maxHp == 0 ? 0 : static_cast<float>(hp) / static_cast<float>(maxHp);
    }
    static std::string HpText(int32_t hp, int32_t maxHp);
    // A buff row applies to a creature whose body type, class and role its three lists all hold.
    static bool BuffFits(const Table_BuffEffect_Client& buff, int32_t body, int32_t actorClass, int32_t role);
    // Writes renderer i's tint block and applies it.
    void WriteBlock(size_t index, Color color);
    // When the shield sign shows a last hit that the server sent no result for.
    enum class Shield { Always, OutsidePreview, Never };
    // The damage step that characters, monsters and summons share; `evadesInHit` lets a summon dodge while in HIT.
    bool ShowDamage(const Ref<Creature>& attacker, bool evadesInHit, bool writesLog, Shield shield);
    // The hit points of the creature's entry record, which the damage step reads and writes; none without a record.
    virtual int32_t* HpOfEntry() = 0;
    int32_t EntryHp() const {
        const int32_t* hp = const_cast<Creature*>(this)->HpOfEntry();
        return hp ? *hp : 0;
    }
    void StoreHp(int32_t hp) {
        if (int32_t* entry = HpOfEntry()) *entry = hp;
    }

    std::shared_ptr<FSMSystem<eFSM_Creature_State>> _fsm = FSMSystem<eFSM_Creature_State>::Create();
    Ref<CreatureAnimator> _animator;
    Ref<Object> _model;
    std::vector<Shared<Table_Skill>> _table_Skill;
    AttrGrid attrValue{};

private:
    void FitCollider();
    void ApplyBlock(size_t index);
    enum class Fade { Death, OutColor, In };
    Routine FadeSequence(float fadingTime, Fade kind);
    Routine HitFlash();

    eCreatureType _eCreatureType;
    int _lineSpot = 0;
    int _Cell = 0;
    int _Row = 0;
    Ref<corvane::LineData> _lineData;
    Ref<Creature> _Target;
    Ref<CreatureSpecialPosition> _specialPosition;
    Ref<SortingGroup> _sortingGroup;
    Ref<UICreatureInfo> _uiCreatureInfo;
    Ref<corvane::BoxCollider> _collier;
    Ref<Panel_BattleCharacterDetail> _battleDetailInfo;
    std::vector<Ref<Renderer>> rendererObjects;
    // One tint per renderer, in its order; unset until first written.
    std::vector<std::optional<Color>> _listRendererBlock;
    std::optional<std::vector<Color>> colors;
    bool _renderersFound = false;
    Bounds bound{};
    Vec3 _originalGrabPos{0};
};

// The player's battle actor: one owned character on a slot of the player's grid (character.cpp and its family).
class Character : public Creature {
public:
    Character() : Creature(eCreatureType::CHARACTER) {}

    void OnCreate() override;
    void Start() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    void OnPick() override;

    // Battle set-up: tables, skills, model from the creature pool, animator and states.
    void InitCharacter(const Shared<ClientPcInfo>& pcInfo, bool reset_Scale);
    void SetActorInfo(const FsmParam& info) override;
    const Shared<PCEnterInfo>& PcEnterInfo() const { return _pcEnterInfo; }
    void SetPcInfo(const Shared<ClientPcInfo>& info) { _PCInfo = info; }
    const Shared<ClientPcInfo>& GetPcInfo() const { return _PCInfo; }
    uint64_t GetPcID() const;
    // The record whose skills the character has now: the transformed one while transformed.
    const Shared<ClientPcInfo>& PC() const { return _changeSkill ? _PCTrasFormerInfo : _PCInfo; }
    const Shared<Table_PC>& TablePC() const { return _table_PC; }
    const Shared<Table_CharSkin>& TableSkin() const { return _table_skin; }
    const Shared<Table_PCAbility>& TablePCAblity() const { return _table_PCAblity; }
    const std::vector<Shared<Table_SkillLevel>>& TableSkillLevel() const { return _table_SkillLevel; }
    const Shared<Table_SkillLevel>& TableWaitSkillLevel() const { return _table_WaitSkillLevel; }
    const Shared<SkillInfo>& WaitSkillInfo() const { return _waitSkillInfo; }
    bool ChangeSkill() const { return _changeSkill; }
    // The first skill for skill1, the second for skill2, none for any other clip.
    Shared<Table_Skill> GetSkillTable(eAndroidAnimationType skillType) const;
    Shared<Table_SkillLevel> GetSkillLevelTable(eAndroidAnimationType skillType) const;
    // Rebuilds the skill lists after a skill level-up.
    void OnSkillUpdate();
    // The client record of the character a transformation turns it into, in its current skin.
    Shared<ClientPcInfo> MakeTransformRecord(const PCInfo& info) const;
    // Turns into `pcInfo` (change true), or back (change false, the record unread).
    void ChangeCharacter(const Shared<ClientPcInfo>& pcInfo, bool change) override;
    // The character's own bookkeeping at the end of every round.
    virtual void InitRoundEnd() { NetTurnValue = CurrentTurnValue; }

    bool DoDamage(int damage, eCreatureSpecialPositionType ePosType, const Ref<Creature>& attacker) override;
    // True once, at the first ask with HP at most a quarter of MaxHP.
    bool IsCutinDestroy();
    void SetHp(int32_t hp) override;
    int32_t GetCurrentHP() const override;
    int32_t GetMaxHP() const override;
    float GetCurrentHpSlider() const override;
    std::string GetCurrentHPString() const override;
    eCreatureState Live() const override;
    uint64_t GetAid() const override;
    std::string GetName() const override;
    std::string GetLevel() const override;
    std::string GetTableKey() const override;
    std::string GetBattleImg() const override;
    double TurnSpeed() const override;
    bool IsBuffPossible(const Table_BuffEffect_Client& buff) const override;

    void OnSelectCreature() override;
    void OnTargetCreature() override;
    void OnSquadChnage();
    void OnBattleCutinAnimEvent() override;
    void HandlerPacketRemoveBuff(const Shared<S2C_REMOVE_BUFF>& packet);
    void HandlerPacketRemoveBuffList(const Shared<S2C_REMOVE_BUFFLIST>& packet);
    void UpdateAnim();
    // Takes the dash events out of that clip, for previews that attack in place.
    void RemoveMoveEvent(eAndroidAnimationType type);

    // Views outside battle (character_views.cpp); each loading form is a routine that its caller runs.
    Routine InitCharacterLobby(Shared<ClientPcInfo> pcInfo, bool reset_Scale, Ref<SpritePixelPerfect> perfect,
                               Shared<Table_CharSkin> tCharSkin);
    Routine InitCharacterBook(Shared<Table_CharCollection> tPC, bool reset_Scale, Ref<SpritePixelPerfect> perfect,
                              Shared<Table_CharSkin> tSkin);
    void InitCharacterBookChangeSkin(const Shared<Table_CharCollection>& tPC, bool reset_Scale,
                                     const Ref<SpritePixelPerfect>& perfect, const Shared<Table_CharSkin>& tSkin);
    Routine InitCharacterFormation(Shared<ClientPcInfo> pcInfo, bool reset_Scale, Callback<> end);
    Routine InitCharacterFormation2D(Shared<ClientPcInfo> pcInfo, bool reset_Scale, Callback<> end);
    Routine ChangeCharacterFormation2D(Shared<ClientPcInfo> pcInfo);
    Routine ChangeCharacterFormation3D(Shared<ClientPcInfo> pcInfo);
    void InitCharacterFormationTest(const Shared<ClientPcInfo>& pcInfo, bool reset_Scale, const Callback<>& end);
    void SetAlpha(float a);

    // Cleared whenever the character becomes the one whose order is chosen.
    bool SelectAction = false;
    // The skill and level chosen for this round, or none.
    Shared<Table_Skill> ReadyTableSkill;
    Shared<Table_SkillLevel> ReadyTableSkillLevel;
    // The last detail record the battle server sent for this character.
    Shared<S2C_PCINFO> S2CPCINFO;

protected:
    int32_t* HpOfEntry() override;

private:
    // The entry of HaveSkillList that a skill clip plays (the first for skill1, the second for skill2), or none.
    const SkillInfo* SkillEntry(eAndroidAnimationType skillType) const;
    void TakeBookTables(const Shared<Table_CharCollection>& tPC, const Shared<Table_CharSkin>& tSkin);
    // Fills the skill lists from a record, skipping empty and "0" keys and keeping its wait skill.
    void BuildSkills(const ClientPcInfo& source);
    void TakeViewTables(const Shared<ClientPcInfo>& pcInfo, const Shared<Table_CharSkin>& skin);
    void AppendViewSkills(const ClientPcInfo& pcInfo);
    void FinishView(bool refreshRenderers);
    void FrameView(const Ref<SpritePixelPerfect>& perfect);
    void GiveIconRecord(const Shared<ClientPcInfo>& pcInfo);
    Routine LoadView(std::string bundle, std::string asset);

    Shared<Table_PC> _table_PC;
    Shared<Table_CharSkin> _table_skin;
    Shared<Table_PCAbility> _table_PCAblity;
    Shared<ClientPcInfo> _PCInfo;
    Shared<ClientPcInfo> _PCTrasFormerInfo;
    std::vector<Shared<Table_SkillLevel>> _table_SkillLevel;
    Shared<Table_SkillLevel> _table_WaitSkillLevel;
    Shared<SkillInfo> _waitSkillInfo;
    Shared<PCEnterInfo> _pcEnterInfo;
    bool _changeSkill = false;
    bool _isPlayOneCutinDestroy = false;
};

// One monster of a wave on a slot of the enemy's grid (enemy.cpp).
class Enemy : public Creature {
public:
    Enemy() : Creature(eCreatureType::MONSTER) {}

    void Start() override;

    void InitCharacter(const Shared<MonsterEnterInfo>& monsterEnter);
    void SetActorInfo(const FsmParam& info) override;
    const Shared<MonsterEnterInfo>& NetMonsterInfo() const { return _netMonsterInfo; }
    void SetNetMonsterInfo(Shared<MonsterEnterInfo> info) { _netMonsterInfo = std::move(info); }
    const Shared<Table_Monster>& TableMonster() const { return _table_Monster; }
    const Shared<Table_MonsterAbility>& TableMonsterAblity() const { return _table_MonsterAblity; }
    void PlaySkill(const Shared<Table_Skill>& skillInfo);
    int GetInfoAccLevel() const;

    bool DoDamage(int damage, eCreatureSpecialPositionType ePosType, const Ref<Creature>& attacker) override;
    void SetHp(int32_t hp) override;
    int32_t GetCurrentHP() const override;
    float GetCurrentHpSlider() const override;
    std::string GetCurrentHPString() const override;
    eCreatureState Live() const override;
    uint64_t GetAid() const override;
    std::string GetName() const override;
    std::string GetLevel() const override;
    int GetIntLevel() const override;
    std::string GetTableKey() const override;
    std::string GetBattleImg() const override;
    double TurnSpeed() const override;
    bool IsBuffPossible(const Table_BuffEffect_Client& buff) const override;
    void OnSelectCreature() override { ChooseAsTarget(false); }
    void OnTargetCreature() override { ChooseAsTarget(true); }

    // Views outside battle.
    Routine InitEnemyLobby(Shared<Table_Monster> monster, bool reset_Scale);
    Routine InitEnemyFormation(std::string modelID, bool reset_Scale, Callback<> end);
    Routine InitEnemyBattleDedailLobby(Shared<Table_Monster> monster, bool reset_Scale,
                                       Ref<SpritePixelPerfect> perfect);
    void InitEnemyFormationtest(const std::string& modelID, bool reset_Scale);

protected:
    int32_t* HpOfEntry() override;

private:
    void ChooseAsTarget(bool highlight);
    Routine LoadView(std::string asset, bool resetScale);

    Shared<Table_Monster> _table_Monster;
    Shared<Table_MonsterAbility> _table_MonsterAblity;
    Shared<MonsterEnterInfo> _netMonsterInfo = MakeShared<MonsterEnterInfo>();
    std::vector<Ref<Object>> _playingSkillEffects;
};

// A summoned actor on a slot of either grid; its slot lists it among the summons, beside the occupant (summon.cpp).
class Summon : public Creature {
public:
    Summon() : Creature(eCreatureType::SUMMON) {}

    void Start() override;
    // The model goes back to the pool, and the renderers take their own colour again.
    void OnDisable() override;

    void InitCharacter(const Shared<SummonEnterInfo>& enterInfo);
    void InitIdle();
    const Shared<SummonEnterInfo>& GetSummonEnterInfo() const { return _enterInfo; }
    const Shared<Table_SummonAbility>& TableSummonAblity() const { return _table_SummonAblity; }
    const std::vector<Shared<Table_SkillLevel>>& TableSkillLevel() const { return _table_Skill_Level; }
    Routine InitCharacterLobby(Shared<SummonEnterInfo> enterInfo, bool reset_Scale, Ref<SpritePixelPerfect> perfect);
    // Moves the model by `offset` from the creature's own place, which stays on its cell.
    void SetModelOffset(const Vec3& offset);

    bool OnMonsterGrid() const override { return SummonGroup == eSummonGroup::ENMEY_SUMMON; }
    bool DoDamage(int damage, eCreatureSpecialPositionType ePosType, const Ref<Creature>& attacker) override;
    float GetCurrentHpSlider() const override;
    std::string GetCurrentHPString() const override;
    eCreatureState Live() const override;
    uint64_t GetAid() const override;
    std::string GetName() const override;
    std::string GetTableKey() const override;
    std::string GetBattleImg() const override;
    bool IsBuffPossible(const Table_BuffEffect_Client& buff) const override;

    eSummonGroup SummonGroup = eSummonGroup::ALLY_SUMMON;
    Shared<Table_Summon> TableSummon;

protected:
    int32_t* HpOfEntry() override;

private:
    void TakeEntry(const Shared<SummonEnterInfo>& enterInfo);

    Shared<SummonEnterInfo> _enterInfo;
    Shared<Table_SummonAbility> _table_SummonAblity;
    std::vector<Shared<Table_SkillLevel>> _table_Skill_Level;
};

}  // namespace corvane
