// The leaves of the behaviour trees. Each works on one kind of owner: the battle widget of a character (the
// automatic choice of a skill, its reach and the committed order), an owner with a creature model (the skill
// previews of the squad editor) or a walker of the lodging rooms; some need no owner at all (timers, chance).
#pragma once

#include <string>

#include "client/battle/creatures/behaviour_tree.h"
#include "client/battle/creatures/creature_types.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace corvane {

class CreatureAnimator;

// An owner whose tree drives a creature model: the formation character of the squad editor.
class AnimatedOwner : public BehaviourState {
public:
    virtual Ref<CreatureAnimator> Animator() const = 0;
};

// An owner that walks a room: the lodging character.
class WalkingOwner : public AnimatedOwner {
public:
    // The model rests in its first idle.
    virtual bool IsAction() const = 0;
    // Its way is being found or walked.
    virtual bool IsMove() const = 0;
    // Asks for a way to where it stands plus the offset; false when none is taken.
    virtual bool Move(Vec3 offset) = 0;
};

// Leaves of the battle widget.

// Chooses the skill of a clip with the given chance (a percentage).
class BTSkillAttack : public Leaf {
public:
    BTSkillAttack(eAndroidAnimationType skillType, float skillPersent)
        : skillType(skillType), skillPersent(skillPersent) {}
    eAndroidAnimationType skillType;
    float skillPersent;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// The entry has the points the chosen skill needs.
class BTApCheck : public Leaf {
public:
    explicit BTApCheck(eAndroidAnimationType skillType) : skillType(skillType) {}
    eAndroidAnimationType skillType;
    float skillPersent = 0;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// What the chosen skill can reach, and its points paid.
class BTDistance : public Leaf {
public:
    float skillPersent = 0;
    // A fixed pattern (not aimed at a point): the enemy cells that its positions 1 to 9 name become the battle's
    // fixed area, and the stage shows them.
    static void MarkFixedPattern(const Shared<Table_Grid>& area);

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// A support skill is still worth casting: its first target lacks one of the buff's effects of that type.
class BTSkillCondition : public Leaf {
public:
    explicit BTSkillCondition(int buffeffectType) : buffeffectType(buffeffectType) {}
    int buffeffectType;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// Commits a stand with the wait skill when its buff is missing, which ends the choice.
class BTSkillWait : public Leaf {
protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// Commits the chosen skill as a target attack.
class BTAttack : public Leaf {
protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// Commits a stand.
class BTWait : public Leaf {
protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// Leaves of a model's owner.

// Waits for a skill preview to end, then rests the model.
class BTActionCheck : public Leaf {
protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// Starts a skill preview and fails, so that the enclosing sequence ends and its repeater starts over.
class BTEnemyAttack : public Leaf {
public:
    explicit BTEnemyAttack(eAndroidAnimationType skillType) : skillType(skillType) {}
    eAndroidAnimationType skillType;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// Leaves of a walker.

// Walks to a random point up to 20 to either side.
class BTRandomPointMove : public Leaf {
public:
    Ref<Object> m_targetObject;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
    void OnReset(BehaviourState*) override { m_targetObject = nullptr; }
};

// Cheers once, until the motion ends or a random while has passed.
class BTVictoryMotion : public Leaf {
public:
    float time = 0;
    float limitTime = 0.1f;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
    void OnReset(BehaviourState* creature) override;
};

// Leaves without an owner.

// Runs for its limit; after each reset for a random 1 to 10 seconds, whatever its first limit was.
class BTDelay : public Leaf {
public:
    BTDelay() = default;
    explicit BTDelay(float limitTime) : limitTime(limitTime) {}
    float time = 0;
    float limitTime = 0.1f;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
    void OnReset(BehaviourState* creature) override;
};

// Runs for a random while between its bounds.
class BTStay : public Leaf {
public:
    BTStay(float min, float max);
    float m_fStayTimeMIn;
    float m_fStayTimeMax;
    float m_fStayCurrentTime;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
    void OnReset(BehaviourState* creature) override;
};

// Runs for ten seconds of rest.
class BTBedMotion : public Leaf {
public:
    float time = 10;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
    void OnReset(BehaviourState*) override { time = 10; }
};

// Succeeds with a chance: a draw from 0 to 100, both included, at most the percentage.
class BTRandomValue : public Leaf {
public:
    explicit BTRandomValue(float persent) : _persent(persent) {}
    float _persent;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

class BTSuccess : public Leaf {
protected:
    NodeStatus OnBehave(BehaviourState*) override { return NodeStatus::SUCCESS; }
};

class BTAreaMove : public BTSuccess {
public:
    Vec3 m_posBuffer{0};
};

class BTTargetRandomPointMove : public BTSuccess {
public:
    Ref<Object> m_targetObject;
};

}  // namespace corvane
