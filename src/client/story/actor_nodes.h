// The story nodes that act on the actors through the actor manager: bring one in, take one or all out, light or dim
// them, change a face, reorder and mirror them. A tap never hurries an actor.
#pragma once

#include <string>

#include "client/story/actor.h"
#include "client/story/node.h"

namespace corvane {

NAMED_ENUM(Entrance_Type, int32_t, Slide_In, Fade_In, None);

class EnterActorNode : public Node {
public:
    static void Describe(Binder<EnterActorNode>& b);
    static constexpr float kSlideSeconds = 2;
    static constexpr float kAfterFadeSeconds = 0.2f;

    std::string actor_name;
    std::string actor_prefab_name;
    // Finish at once, not when the entrance is over.
    bool nowFinish = true;
    Entrance_Type entrance_type = Entrance_Type::Slide_In;
    float fade_in_time = 1;
    Actor_Positions destination = Actor_Positions::LEFT;
    APPEAR_EFFECT startPosition = APPEAR_EFFECT::NONE;
    Ref<Object> custom_position;
    std::string new_faceimage;

    void Run_Node() override;

private:
    Routine CoWaitForArrival(Ref<Actor> actor);
};

class ExitActorNode : public Node {
public:
    static void Describe(Binder<ExitActorNode>& b);
    static constexpr float kSlideSeconds = 1;
    static constexpr float kCheckSeconds = 0.1f;

    std::string actor_name;
    Actor_Positions exitPosition = Actor_Positions::LEFT;
    bool slide_out = false;
    bool fade_out = false;
    float fade_out_time = 1;
    OFF_EFFECT exitEffect = OFF_EFFECT::NONE;
    bool nowFinish = true;

    void Run_Node() override;

private:
    Routine CoWaitUntilGone(Ref<Actor> actor);
};

class ExitAllActorsNode : public Node {
public:
    static void Describe(Binder<ExitAllActorsNode>& b);

    bool slide_out = false;
    bool fade_out = false;
    bool wait_for_actors_to_exit = true;

    void Run_Node() override;

private:
    Routine CoWaitUntilEmpty();
};

class ActivationActorNode : public Node {
public:
    static void Describe(Binder<ActivationActorNode>& b);
    // Widget depths: the speaker above the dimmed side actors, the dimmed centre below them.
    static constexpr int kLitDepth = 2, kDimSideDepth = 1, kDimCentreDepth = 0;

    std::string actor;
    Ref<Actor> speaker;
    SCG_ACTIVATION activation = SCG_ACTIVATION::NONE;
    Actor_Positions actor_pos = Actor_Positions::LEFT;

    void Run_Node() override;
};

class ChangeActorFaceNode : public Node {
public:
    static void Describe(Binder<ChangeActorFaceNode>& b);

    std::string new_faceimage;
    Actor_Positions destPosition = Actor_Positions::LEFT;

    void Run_Node() override;
    // Puts the face on the actor, when it has a face layer and the face exists.
    static void ShowFace(const Ref<Actor>& actor, const std::string& face);
};

// Moves a side actor to the inner or the outer end of its side.
class MoveActorNode : public Node {
public:
    std::string actor_name;
    bool wait_until_actor_has_stopped = false;

    void Run_Node() override;

protected:
    virtual void Move(const Ref<Actor>& actor) = 0;

private:
    Routine CoWaitUntilStill();
};

class MoveActorInwardsNode : public MoveActorNode {
public:
    static void Describe(Binder<MoveActorInwardsNode>& b);

protected:
    void Move(const Ref<Actor>& actor) override;
};

class MoveActorOutwardsNode : public MoveActorNode {
public:
    static void Describe(Binder<MoveActorOutwardsNode>& b);

protected:
    void Move(const Ref<Actor>& actor) override;
};

// The kinds that do one thing at once to the actor of a name; without such an actor they do nothing.
NAMED_ENUM(NamedActorAction, int32_t, BringForward, BringBackward, Brighten, Darken, FlipFacing);

class NamedActorNode : public Node {
public:
    std::string actor_name;

    void Run_Node() override;

protected:
    explicit NamedActorNode(NamedActorAction action) : _action(action) {}

private:
    NamedActorAction _action;
};

#define CORVANE_NAMED_ACTOR_NODE(Name, Action)               \
    class Name : public NamedActorNode {                     \
    public:                                                  \
        static void Describe(Binder<Name>& b);               \
        Name() : NamedActorNode(NamedActorAction::Action) {} \
    };
CORVANE_NAMED_ACTOR_NODE(BringActorForwardNode, BringForward)
CORVANE_NAMED_ACTOR_NODE(BringActorBackwardNode, BringBackward)
CORVANE_NAMED_ACTOR_NODE(BrightenActorNode, Brighten)
CORVANE_NAMED_ACTOR_NODE(DarkenActorNode, Darken)
CORVANE_NAMED_ACTOR_NODE(FlipActorFacingNode, FlipFacing)
#undef CORVANE_NAMED_ACTOR_NODE

class BrightenAllActorsNode : public Node {
public:
    void Run_Node() override;
};

class DarkenAllActorsNode : public Node {
public:
    void Run_Node() override;
};

}  // namespace corvane
