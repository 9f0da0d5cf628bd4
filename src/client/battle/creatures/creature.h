// The battle actors: characters, monsters and summons, with their grid slot, turn values, targets, state machine and
// animator. This header holds what the battle flow uses of them; the creatures' owner completes the classes (models,
// states, damage, selection) in this folder and keeps these members as they are.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/app/object_picker.h"
#include "client/battle/creatures/creature_types.h"
#include "client/battle/flow/fsm.h"
#include "client/net/model/battle_records.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

class CreatureAnimator;
class LineData;
struct ClientPcInfo;

class Creature : public PickableObject {
public:
    eCreatureType CreatureType() const { return _eCreatureType; }

    // Writing the slot (1 to 9) sets the column counted from the grid's front line, (slot - 1) mod 3 for monsters
    // and (9 - slot) mod 3 for characters and summons, the row (slot - 1) div 3 + 1, and makes the creature the
    // occupant of cell slot - 1 of its own grid on the current spot.
    int LineSpot() const { return _lineSpot; }
    void SetLineSpot(int slot);
    int Cell() const { return _Cell; }
    int Row() const { return _Row; }
    const Ref<corvane::LineData>& LineData() const { return _lineData; }

    const std::shared_ptr<FSMSystem<eFSM_Creature_State>>& Fsm() const { return _fsm; }
    const Ref<CreatureAnimator>& Animator() const { return _animator; }
    const Ref<Creature>& Target() const { return _Target; }

    // The server's turn entries: both turn values take the integer part of its TurnPos.
    void SetTurnInfo(Shared<corvane::TurnInfo> info);
    void SetViewTurnInfo(Shared<corvane::TurnInfo> info) { ViewTurnInfo = std::move(info); }

    virtual uint64_t GetAid() const = 0;
    virtual std::string GetName() const { return {}; }
    virtual eCreatureState Live() const = 0;
    virtual bool IsBuffPossible(const Table_BuffEffect_Client& buff) const = 0;
    // Whether the attacker's hit misses this creature, asked once its motion has played.
    virtual bool MissCheckAfterMotion(const Ref<Creature>& attacker) = 0;
    // The attacker's pending result for this creature says it dodges.
    bool MissCheck(const Ref<Creature>& attacker) const;
    // The animation of that skill aimed at those targets.
    virtual eAndroidAnimationType GetSkillAnim(const std::string& skillKey, const std::vector<uint64_t>& targets) = 0;
    // A named point of the model.
    virtual Ref<Object> GetSpecialTransform(eCreatureSpecialPositionType type) const = 0;
    // Where that point is in the world; the creature's own position when it has no such point.
    Vec3 GetSpecialPos(eCreatureSpecialPositionType type) const {
        const Ref<Object> point = GetSpecialTransform(type);
        return point ? point->Position() : GetObject()->Position();
    }
    // Whether the model defines that point.
    virtual bool IsSpecialPos(eCreatureSpecialPositionType type) const {
        (void)type;
        return false;
    }
    // One hit of the current action: counts the hit down and shows the pending result on the last one. False for a
    // hit that the creature dodges.
    virtual bool DoDamage(int32_t damage, eCreatureSpecialPositionType ePosType, const Ref<Creature>& attacker) = 0;
    // The draw order of the whole model; effects on it draw one above.
    virtual int GetSortingOrder() const {
        const Ref<SortingGroup> group = GetObject()->Get<SortingGroup>();
        return group ? group->SortingOrder : 0;
    }
    // The box that taps and the battle camera use.
    virtual Bounds GetColliderBound() const {
        if (const Ref<BoxCollider> box = GetObject()->GetInChildren<BoxCollider>()) return box->GetBounds();
        return {GetObject()->Position(), GetObject()->Position()};
    }
    virtual void SetTarget(const Ref<Creature>& target) { _Target = target; }
    virtual void SetMovePos(const Ref<Object>& target) { MoveTarget = target; }
    virtual void SetHp(int32_t hp) { (void)hp; }
    // The speed that breaks ties in the round order.
    virtual double TurnSpeed() const { return 0; }
    // The cut-in of the skill being played, called from its clip.
    virtual void OnBattleCutinAnimEvent() {}
    virtual void OnSelectCreature() {}
    virtual void OnTargetCreature() {}
    // Called with none and false by the flow: turns a transformed creature back.
    virtual void ChangeCharacter(const Shared<PCInfo>& pcInfo, bool change) {
        (void)pcInfo;
        (void)change;
    }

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
    int32_t hitCount = 0;
    eAndroidAnimationType CurIdle = eAndroidAnimationType::idle01;
    eAndroidAnimationType ReadySkill = eAndroidAnimationType::skill1;
    Shared<Table_Skill> ReadySkillTable;
    bool IsChangeTransform = false;

protected:
    explicit Creature(eCreatureType type) : _eCreatureType(type) {}

    std::shared_ptr<FSMSystem<eFSM_Creature_State>> _fsm = FSMSystem<eFSM_Creature_State>::Create();
    Ref<CreatureAnimator> _animator;

private:
    eCreatureType _eCreatureType;
    int _lineSpot = 0;
    int _Cell = 0;
    int _Row = 0;
    Ref<corvane::LineData> _lineData;
    Ref<Creature> _Target;
};

class Character : public Creature {
public:
    // The character's record, shared with the data store's roster.
    Shared<ClientPcInfo> PC;
    // Cleared whenever the character becomes the one whose order is chosen.
    bool SelectAction = false;
    // The skill and level chosen for this round, or none.
    Shared<Table_Skill> ReadyTableSkill;
    Shared<Table_SkillLevel> ReadyTableSkillLevel;

    // The character's own bookkeeping at the end of every round.
    virtual void InitRoundEnd() = 0;
    // True once, when the character first falls to a quarter of its HP or below: the moment of its damage cut-in.
    virtual bool IsCutinDestroy() { return false; }
    // The levels of its skills, as its record gives them.
    const std::vector<Shared<Table_SkillLevel>>& TableSkillLevel() const { return _table_SkillLevel; }

public:
    Character() : Creature(eCreatureType::CHARACTER) {}

protected:
    std::vector<Shared<Table_SkillLevel>> _table_SkillLevel;
};

class Enemy : public Creature {
public:
    Enemy() : Creature(eCreatureType::MONSTER) {}
};

class Summon : public Creature {
public:
    eSummonGroup SummonGroup = eSummonGroup::ALLY_SUMMON;
    Shared<Table_Summon> TableSummon;

public:
    Summon() : Creature(eCreatureType::SUMMON) {}
};

}  // namespace corvane
