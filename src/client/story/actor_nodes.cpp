/*
 * Runs the story's actor steps: a node finds or makes an actor through ActorManager, starts an
 * effect on it and passes control on with Finish_Node. That call comes at once, or from a timer or
 * routine when the node is set to wait for the effect. Actors are looked up by name in some nodes
 * and by place in others, and a lookup that finds nobody finishes the node at once, so the story
 * goes on. MoveActorNode and NamedActorNode hold the Run_Node that their concrete nodes share.
 */
#include "client/story/actor_nodes.h"

#include "client/story/actor_manager.h"
#include "client/story/story_assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(EnterActorNode);
REGISTER_COMPONENT(ExitActorNode);
REGISTER_COMPONENT(ExitAllActorsNode);
REGISTER_COMPONENT(ActivationActorNode);
REGISTER_COMPONENT(ChangeActorFaceNode);
REGISTER_COMPONENT(MoveActorInwardsNode);
REGISTER_COMPONENT(MoveActorOutwardsNode);
REGISTER_COMPONENT(BringActorForwardNode);
REGISTER_COMPONENT(BringActorBackwardNode);
REGISTER_COMPONENT(BrightenActorNode);
REGISTER_COMPONENT(DarkenActorNode);
REGISTER_COMPONENT(FlipActorFacingNode);
REGISTER_COMPONENT(BrightenAllActorsNode);
REGISTER_COMPONENT(DarkenAllActorsNode);

// The bound names are the keys of the node's data, so a renamed field no longer matches data
// written under the old name.
void EnterActorNode::Describe(Binder<EnterActorNode>& b) {
    b.OPTIONAL(actor_name).OPTIONAL(actor_prefab_name).OPTIONAL(nowFinish).OPTIONAL(entrance_type);
    b.OPTIONAL(fade_in_time).OPTIONAL(destination).OPTIONAL(startPosition).OPTIONAL(custom_position);
    b.OPTIONAL(new_faceimage);
}

void EnterActorNode::Run_Node() {
    // These two effects overrule `entrance_type`; with any other effect the bound value stands. A
    // node set to Slide_In with POPUP is therefore placed without a slide.
    if (startPosition == APPEAR_EFFECT::POPUP) entrance_type = Entrance_Type::None;
    if (startPosition == APPEAR_EFFECT::FADEIN) entrance_type = Entrance_Type::Fade_In;
    // An actor already on the stage, even one that is leaving, is left as it is: neither its face
    // nor its place changes.
    if (ActorManager::Is_Actor_On_Scene(actor_name)) return Finish_Node();
    const Ref<Actor> actor =
        ActorManager::Instantiate_Actor(actor_name, actor_prefab_name, destination,
                                        destination == Actor_Positions::CUSTOM ? custom_position : Ref<Object>());
    // Set before the entrance begins, because the manager's Slide_Start_Position reads it to
    // choose the side a slide comes from.
    actor->startPosition = startPosition;
    if (!new_faceimage.empty()) ChangeActorFaceNode::ShowFace(actor, new_faceimage);
    switch (entrance_type) {
        case Entrance_Type::None: actor->Place_At_Position(destination); return Finish_Node();
        case Entrance_Type::Fade_In:
            actor->Place_At_Position(destination);
            actor->Fade_In(fade_in_time);
            if (nowFinish) return Finish_Node();
            // The margin on top of the fade time lets the fade end before the next node runs.
            return CallAfter("entered", fade_in_time + kAfterFadeSeconds, [this] { Finish_Node(); });
        case Entrance_Type::Slide_In:
            actor->Slide_In(destination, kSlideSeconds);
            if (nowFinish) return Finish_Node();
            StartRoutine(CoWaitForArrival(actor));
            return;
    }
}

Routine EnterActorNode::CoWaitForArrival(Ref<Actor> actor) {
    while (actor && !actor->is_moving) co_await NextFrame();
    Finish_Node();
}

void ExitActorNode::Describe(Binder<ExitActorNode>& b) {
    b.OPTIONAL(actor_name).OPTIONAL(exitPosition).OPTIONAL(fade_out_time).OPTIONAL(exitEffect).OPTIONAL(nowFinish);
}

void ExitActorNode::Run_Node() {
    // Both flags are derived from `exitEffect` on every run, overwriting what they held. FADEOUT
    // fades, DISAPPEAR sets neither flag, and every other effect slides.
    fade_out = exitEffect == OFF_EFFECT::FADEOUT;
    slide_out = exitEffect != OFF_EFFECT::FADEOUT && exitEffect != OFF_EFFECT::DISAPPEAR;
    // The leaving actor is chosen by its place; with several at one place, the first created goes.
    if (!ActorManager::Is_Actor_On_Scene(exitPosition)) return Finish_Node();
    // With neither flag set there is no effect to wait for, so the actor is removed and the node
    // finishes whatever `nowFinish` says.
    if (!fade_out && !slide_out) {
        ActorManager::Remove_Actor_At(exitPosition);
        return Finish_Node();
    }
    const Ref<Actor> actor = ActorManager::Get_Actor(exitPosition);
    if (fade_out) {
        actor->Fade_Out(fade_out_time);
    } else {
        actor->Slide_Out(kSlideSeconds, exitEffect);
    }
    if (nowFinish) return Finish_Node();
    StartRoutine(CoWaitUntilGone(actor));
}

// Gone means destroyed, about to be destroyed or inactive; any of these ends the wait. The Ref is
// taken by value so that the routine holds its own across the pauses.
Routine ExitActorNode::CoWaitUntilGone(Ref<Actor> actor) {
    while (actor && actor->GetObject()->IsActive() && !actor->GetObject()->IsDoomed()) {
        co_await Seconds(kCheckSeconds);
    }
    Finish_Node();
}

void ExitAllActorsNode::Describe(Binder<ExitAllActorsNode>& b) {
    b.OPTIONAL(slide_out).OPTIONAL(fade_out).OPTIONAL(wait_for_actors_to_exit);
}

void ExitAllActorsNode::Run_Node() {
    const Ref<ActorManager> manager = ActorManager::actor_manager;
    if (manager) {
        // A copy, since Remove_Actor erases from the manager's list while this loop runs. The
        // latest created actor goes first.
        const std::vector<Ref<Actor>> actors = manager->actors_on_scene;
        for (auto it = actors.rbegin(); it != actors.rend(); ++it) {
            const Ref<Actor>& actor = *it;
            if (!actor) continue;
            // Fading wins when both flags are set; with neither, the actors are removed on the
            // spot.
            if (fade_out) {
                actor->Fade_Out(1);
            } else if (slide_out) {
                actor->Slide_Out(1);
            } else {
                ActorManager::Remove_Actor(actor);
            }
        }
    }
    if (!wait_for_actors_to_exit) return Finish_Node();
    StartRoutine(CoWaitUntilEmpty());
}

// Waits for the whole stage to empty, so an actor that enters meanwhile prolongs it. The manager
// is fetched anew on each pass because the scene may end during a pause, which ends the wait too.
Routine ExitAllActorsNode::CoWaitUntilEmpty() {
    for (;;) {
        const Ref<ActorManager> manager = ActorManager::actor_manager;
        if (!manager || manager->actors_on_scene.empty()) break;
        co_await Seconds(ExitActorNode::kCheckSeconds);
    }
    Finish_Node();
}

void ActivationActorNode::Describe(Binder<ActivationActorNode>& b) {
    b.OPTIONAL(actor).OPTIONAL(activation).OPTIONAL(actor_pos);
}

void ActivationActorNode::Run_Node() {
    speaker = ActorManager::Get_Actor(actor_pos);
    // `actor` is only tested for being filled in; who is lit or dimmed depends on `actor_pos`.
    if (!actor.empty() && speaker) {
        const Ref<Picture>& widget = speaker->_texModel;
        if (activation == SCG_ACTIVATION::ACTIVATION) {
            speaker->Lighten();
            if (widget) widget->SetDepth(kLitDepth);
        } else {
            // A dimmed actor in the centre gets a different depth from one at a side or a custom
            // place, while a lit one gets the same depth everywhere.
            if (widget) widget->SetDepth(actor_pos == Actor_Positions::CENTER ? kDimCentreDepth : kDimSideDepth);
            speaker->Darken();
        }
    }
    Finish_Node();
}

void ChangeActorFaceNode::Describe(Binder<ChangeActorFaceNode>& b) {
    b.OPTIONAL(new_faceimage).OPTIONAL(destPosition);
}

// EnterActorNode uses this too, after the actor is made. If the sprite cannot be loaded, the
// present face stays; an actor without a face renderer is passed over.
void ChangeActorFaceNode::ShowFace(const Ref<Actor>& actor, const std::string& face) {
    if (!actor || !actor->spriteFace) return;
    if (const Shared<Sprite> sprite = StoryAssets::LoadNovelFaceSprite(face)) actor->spriteFace->Art = sprite;
}

void ChangeActorFaceNode::Run_Node() {
    ShowFace(ActorManager::Get_Actor(destPosition), new_faceimage);
    Finish_Node();
}

// The derived node supplies Move; finding the actor and waiting are the same for both directions.
void MoveActorNode::Run_Node() {
    const Ref<Actor> actor = ActorManager::Get_Actor(actor_name);
    if (!actor) return Finish_Node();
    Move(actor);
    if (!wait_until_actor_has_stopped) return Finish_Node();
    StartRoutine(CoWaitUntilStill());
}

// A move starts no slide of its own, so the wait ends on the first frame on which no slide of the actor runs.
Routine MoveActorNode::CoWaitUntilStill() {
    for (;;) {
        co_await NextFrame();
        // Looked up by name on each frame, so an actor removed during the wait ends it.
        const Ref<Actor> actor = ActorManager::Get_Actor(actor_name);
        if (!actor || !actor->IsSliding()) break;
    }
    Finish_Node();
}

void MoveActorInwardsNode::Describe(Binder<MoveActorInwardsNode>& b) {
    b.OPTIONAL(actor_name).OPTIONAL(wait_until_actor_has_stopped);
}

void MoveActorInwardsNode::Move(const Ref<Actor>& actor) {
    ActorManager::Move_Actor_Inwards(actor);
}

void MoveActorOutwardsNode::Describe(Binder<MoveActorOutwardsNode>& b) {
    b.OPTIONAL(actor_name).OPTIONAL(wait_until_actor_has_stopped);
}

void MoveActorOutwardsNode::Move(const Ref<Actor>& actor) {
    ActorManager::Move_Actor_Outwards(actor);
}

// One Run_Node serves the five single-actor nodes, told apart by `_action`. It does not wait: a
// brightness change started here goes on after the node has finished.
void NamedActorNode::Run_Node() {
    if (const Ref<Actor> actor = ActorManager::Get_Actor(actor_name)) {
        switch (_action) {
            case NamedActorAction::BringForward: ActorManager::Bring_Actor_To_Front(actor); break;
            case NamedActorAction::BringBackward: ActorManager::Bring_Actor_To_Back(actor); break;
            case NamedActorAction::Brighten: actor->Lighten(); break;
            case NamedActorAction::Darken: actor->Darken(); break;
            case NamedActorAction::FlipFacing: {
                // Only the sign of x changes, so the size is kept and a second flip restores the
                // first facing: (0.5, 0.5, 1) becomes (-0.5, 0.5, 1) and back.
                const Vec3 scale = actor->GetObject()->LocalScale();
                actor->GetObject()->SetLocalScale({-scale.x, scale.y, scale.z});
                break;
            }
        }
    }
    Finish_Node();
}

// Each node needs a Describe for its own Binder type, though the body is the same. A node that
// binds more than the name has to write its own.
#define CORVANE_DESCRIBE_NAMED(Name)       \
    void Name::Describe(Binder<Name>& b) { \
        b.OPTIONAL(actor_name);            \
    }
CORVANE_DESCRIBE_NAMED(BringActorForwardNode)
CORVANE_DESCRIBE_NAMED(BringActorBackwardNode)
CORVANE_DESCRIBE_NAMED(BrightenActorNode)
CORVANE_DESCRIBE_NAMED(DarkenActorNode)
CORVANE_DESCRIBE_NAMED(FlipActorFacingNode)
#undef CORVANE_DESCRIBE_NAMED

void BrightenAllActorsNode::Run_Node() {
    // Finishes without waiting for the actors to reach full brightness, as DarkenAllActorsNode
    // does for the shade.
    ActorManager::Brighten_All_Actors();
    Finish_Node();
}

void DarkenAllActorsNode::Run_Node() {
    ActorManager::Darken_All_Actors();
    Finish_Node();
}

}  // namespace corvane
