/*
 * Keeps the story stage's actors in lists (the whole stage, the three sides, those leaving) and
 * turns a place in a side list into an actor's `desired_position`. The static operations that need
 * a manager reach it through `actor_manager`, which OnCreate sets; without one they do nothing or
 * report an empty stage, except Instantiate_Actor, which requires it. Adding, reordering and
 * removing an actor end in Reevaluate_All_Actor_Positions, which sets targets only and moves
 * nothing. Actors call back through the ActorStage interface to join or leave lists and to ask for
 * off-screen points, model parents and textures.
 */
#include "client/story/actor_manager.h"

#include <algorithm>

#include "client/app/shell_hooks.h"
#include "client/story/scene_dialog_novel.h"
#include "platform/base/log.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/render_texture.h"

namespace corvane {

REGISTER_COMPONENT(ActorManager);

namespace {

// Empty Refs go out together with the actor, so entries whose actor is already gone are cleared by
// the next erase.
void Erase(std::vector<Ref<Actor>>& list, const Actor& actor) {
    std::erase_if(list, [&](const Ref<Actor>& listed) { return !listed || listed.Get() == &actor; });
}

bool Holds(const std::vector<Ref<Actor>>& list, const Actor& actor) {
    return std::ranges::any_of(list, [&](const Ref<Actor>& listed) { return listed.Get() == &actor; });
}

}  // namespace

void ActorManager::Describe(Binder<ActorManager>& b) {
    b.OPTIONAL(offscreen_left).OPTIONAL(offscreen_right).OPTIONAL(offscreen_top).OPTIONAL(offscreen_bottom);
    b.OPTIONAL(_leftDest).OPTIONAL(_righDest);
}

void ActorManager::OnCreate() {
    actor_manager = this;
    Actor::SetStage(this);
}

// Each pointer is cleared only while it still names this manager. If the next scene's manager has
// been created before this one is destroyed, its registration stays in place.
void ActorManager::OnDestroy() {
    if (actor_manager.Get() == this) actor_manager = nullptr;
    if (Actor::Stage() == this) Actor::SetStage(nullptr);
}

Ref<Actor> ActorManager::Instantiate_Actor(const std::string& name, const std::string& templateName,
                                           Actor_Positions destination, const Ref<Object>& customAnchor) {
    // An actor already standing under that name is returned as it is: the template, destination
    // and anchor of this call are ignored.
    if (const Ref<Actor> standing = Get_Actor(name)) return standing;
    const Ref<ActorManager> manager = actor_manager;
    Require(manager, "no story stage is set up");
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    const Ref<Object> layer = story && story->actorParent ? story->actorParent : manager->GetObject();
    const Ref<Object> object = AddShellTemplate(kActorTemplate, layer);
    Require(object, "the template {} is missing", kActorTemplate);
    const Ref<Actor> actor = object->GetOrAdd<Actor>();
    // LoadModel takes no arguments, so the template name and the position have to be on the actor
    // before it runs.
    actor->actor_prefabname = templateName;
    object->SetName(name);
    actor->actor_name = name;
    actor->position = destination;
    manager->actors_on_scene.push_back(actor);
    actor->LoadModel();
    // An anchored actor joins no side list, so later placement passes leave its target alone. The
    // anchor's y is scaled by the actor's own y scale: an anchor at (120, 40) and a scale of 0.5
    // give (120, 20, 0).
    if (destination == Actor_Positions::CUSTOM && customAnchor) {
        const Vec3 anchor = customAnchor->LocalPosition();
        actor->desired_position = {anchor.x, anchor.y * object->LocalScale().y, 0};
        actor->custom_position = customAnchor;
        return actor;
    }
    // CUSTOM without an anchor also comes here; it has no list, so `desired_position` is left
    // untouched.
    manager->Add_Actor_To(*actor, destination);
    return actor;
}

Ref<Actor> ActorManager::Get_Actor(std::string_view name) {
    const Ref<ActorManager> manager = actor_manager;
    if (!manager) return nullptr;
    for (const Ref<Actor>& actor : manager->actors_on_scene) {
        if (actor && actor->actor_name == name) return actor;
    }
    return nullptr;
}

Ref<Actor> ActorManager::Get_Actor(Actor_Positions position) {
    const Ref<ActorManager> manager = actor_manager;
    if (!manager) return nullptr;
    for (const Ref<Actor>& actor : manager->actors_on_scene) {
        if (actor && actor->position == position) return actor;
    }
    return nullptr;
}

// Null for CUSTOM, so a caller either tests the result or rules CUSTOM out first, as the two Move
// functions do.
std::vector<Ref<Actor>>* ActorManager::SideList(Actor_Positions position) {
    switch (position) {
        case Actor_Positions::LEFT: return &left_actors;
        case Actor_Positions::RIGHT: return &right_actors;
        case Actor_Positions::CENTER: return &center_actors;
        case Actor_Positions::CUSTOM: return nullptr;
    }
    return nullptr;
}

// The position is set even when the actor joins no list. An actor already in the list keeps its
// slot, and no new placement pass runs.
void ActorManager::Add_Actor_To(Actor& actor, Actor_Positions destination) {
    actor.position = destination;
    std::vector<Ref<Actor>>* list = SideList(destination);
    if (!list || Holds(*list, actor)) return;
    list->push_back(&actor);
    Reevaluate_All_Actor_Positions();
}

bool ActorManager::IsExiting(const Ref<Actor>& actor) const {
    return actor && Holds(exiting_actors, *actor);
}

// An actor with a destination of its own keeps it, whatever point its list would give.
void ActorManager::Place(Actor& actor, Vec3 point) const {
    actor.desired_position =
        actor.custom_dest ? Vec3(actor.custom_destination.x, actor.custom_destination.y, 0) : point;
}

// The first in the list stands furthest right and the last furthest left. With three actors,
// spacing 100 and offset -150, x becomes 100, 0 and -100. A leaving actor or an empty entry is
// skipped but still counts, so the others do not close the gap while it is in the list.
void ActorManager::PlaceSpread(std::vector<Ref<Actor>>& list, float spacing, float offset) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        if (!list[i] || IsExiting(list[i])) continue;
        const int k = std::clamp(count - 1 - i, 0, count - 1);
        Place(*list[i], {(k + 1) * spacing + offset - 0.5f * spacing, 0, 0});
    }
}

// A side's actors share one point, so their order in the list makes no difference to where they
// stand.
void ActorManager::PlaceAt(std::vector<Ref<Actor>>& list, Vec2 point) {
    for (const Ref<Actor>& actor : list) {
        if (actor && !IsExiting(actor)) Place(*actor, {point.x, point.y, 0});
    }
}

void ActorManager::Reevaluate_All_Actor_Positions() {
    const Ref<ActorManager> manager = actor_manager;
    if (!manager) return;
    if (!manager->center_actors.empty()) {
        // The offset is half the row's width to the left, which centres the row on x = 0: one
        // actor stands at 0, two at 50 and -50 with the default spacing.
        const float spacing = space_per_actor_in_CENTER;
        const float count = static_cast<float>(manager->center_actors.size());
        manager->PlaceSpread(manager->center_actors, spacing, -0.5f * count * spacing);
    }
    manager->PlaceAt(manager->left_actors, manager->_leftDest);
    manager->PlaceAt(manager->right_actors, manager->_righDest);
}

// Effects that name no side start from where the actor is now, so such a slide has no off-screen
// start.
Vec3 ActorManager::Slide_Start_Position(const Actor& actor) const {
    switch (actor.startPosition) {
        case APPEAR_EFFECT::POPINFROMLEFT: return OffscreenLeft();
        case APPEAR_EFFECT::POPINFROMRIGHT: return OffscreenRight();
        case APPEAR_EFFECT::POPINFROMTOP: return OffscreenTop();
        case APPEAR_EFFECT::POPINFROMBOTTOM: return OffscreenBottom();
        default: return actor.GetObject()->LocalPosition();
    }
}

// An actor exactly in the middle, at x = 0, leaves to the left.
Vec3 ActorManager::Closest_Side_To_Exit(const Actor& actor) const {
    return actor.GetObject()->LocalPosition().x <= 0 ? OffscreenLeft() : OffscreenRight();
}

void ActorManager::TakeOutOfList(Actor& actor, Actor_Positions list) {
    if (std::vector<Ref<Actor>>* side = SideList(list)) Erase(*side, actor);
}

// The check keeps an actor that is told to leave twice from being listed twice.
void ActorManager::AddExiting(Actor& actor) {
    if (!Holds(exiting_actors, actor)) exiting_actors.push_back(&actor);
}

// True as well when no manager runs, so a wait on it cannot hang after the stage is gone.
bool ActorManager::NoneExiting() {
    const Ref<ActorManager> manager = actor_manager;
    return !manager || manager->exiting_actors.empty();
}

// Inwards is the end of the side's list, outwards its beginning. CENTER and CUSTOM actors are left
// alone, and the early return is also what makes dereferencing SideList valid.
void ActorManager::Move_Actor_Inwards(const Ref<Actor>& actor) {
    const Ref<ActorManager> manager = actor_manager;
    if (!manager || !actor) return;
    if (actor->position != Actor_Positions::LEFT && actor->position != Actor_Positions::RIGHT) return;
    std::vector<Ref<Actor>>& list = *manager->SideList(actor->position);
    Erase(list, *actor);
    list.push_back(actor);
    Reevaluate_All_Actor_Positions();
}

void ActorManager::Move_Actor_Outwards(const Ref<Actor>& actor) {
    const Ref<ActorManager> manager = actor_manager;
    if (!manager || !actor) return;
    if (actor->position != Actor_Positions::LEFT && actor->position != Actor_Positions::RIGHT) return;
    std::vector<Ref<Actor>>& list = *manager->SideList(actor->position);
    Erase(list, *actor);
    list.insert(list.begin(), actor);
    Reevaluate_All_Actor_Positions();
}

// The last sibling index is the child count less one: index 4 among five children. An actor
// without a parent has no siblings to pass and is skipped.
void ActorManager::Bring_Actor_To_Front(const Ref<Actor>& actor) {
    if (actor && actor->GetObject()->Parent())
        actor->GetObject()->SetSiblingIndex(actor->GetObject()->Parent()->ChildCount() - 1);
}

void ActorManager::Bring_Actor_To_Back(const Ref<Actor>& actor) {
    if (actor) actor->GetObject()->SetSiblingIndex(0);
}

void ActorManager::Darken_All_Actors() {
    const Ref<ActorManager> manager = actor_manager;
    if (!manager) return;
    // The loop runs over a copy, so a list that changes during a call does not invalidate the
    // iteration.
    for (const Ref<Actor>& actor : std::vector(manager->actors_on_scene)) {
        if (actor) actor->Darken();
    }
}

void ActorManager::Brighten_All_Actors() {
    const Ref<ActorManager> manager = actor_manager;
    if (!manager) return;
    for (const Ref<Actor>& actor : std::vector(manager->actors_on_scene)) {
        if (actor) actor->Lighten();
    }
}

// Pass a Ref held outside the manager's lists, as the callers here do: Erase shifts the elements,
// and a reference into a list would then name another actor or none.
void ActorManager::Remove_Actor(const Ref<Actor>& actor) {
    const Ref<ActorManager> manager = actor_manager;
    if (!actor || !manager) return;
    for (std::vector<Ref<Actor>>* list : {&manager->actors_on_scene, &manager->left_actors, &manager->right_actors,
                                          &manager->exiting_actors, &manager->center_actors}) {
        Erase(*list, *actor);
    }
    // The actor is out of the lists by now, so the placement pass below sees only those that
    // remain. Of two centre actors at 50 and -50, the one left is given 0.
    actor->StopAllRoutines();
    actor->GetObject()->Destroy();
    Reevaluate_All_Actor_Positions();
}

void ActorManager::Print_Out_Actors_On_Sides() const {
    LogInfo("Actors on left side");
    for (const Ref<Actor>& actor : left_actors) LogInfo("{}", actor ? actor->actor_name : "");
    LogInfo("Actors in center");
    for (const Ref<Actor>& actor : center_actors) LogInfo("{}", actor ? actor->actor_name : "");
    LogInfo("Actors on right side");
    for (const Ref<Actor>& actor : right_actors) LogInfo("{}", actor ? actor->actor_name : "");
}

// The position's number is the index into the story's parents. Without a story, or past the end of
// its list, the model hangs under the manager's own object.
Ref<Object> ActorManager::ModelParent(Actor_Positions position) const {
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    const size_t index = static_cast<size_t>(position);
    if (!story || index >= story->modelParent.size()) return GetObject();
    return story->modelParent[index];
}

// Only LEFT, RIGHT and CENTER have a render texture; CUSTOM gets null, and so does a stage without
// a story, so callers must expect null.
Shared<Texture> ActorManager::RenderTexture(Actor_Positions position) const {
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    const size_t index = static_cast<size_t>(position);
    if (!story || index >= 3) return nullptr;
    return story->pcRenderTexture[index];
}

}  // namespace corvane
