// The keeper of the story stage's actors: which stand on it, on which side, which are leaving, where each is to
// stand, and where the off-screen points are. It makes an actor from its template, finds actors by name or place for
// the nodes, and removes them. One lives with each story scene; its operations reach the running one.
#pragma once

#include <string>
#include <vector>

#include "client/story/actor.h"

namespace corvane {

class ActorManager : public Component, public ActorStage {
public:
    static void Describe(Binder<ActorManager>& b);

    static constexpr std::string_view kActorTemplate = "ActorRender";
    static constexpr float kDefaultSpacing = 100;

    Ref<Object> offscreen_left;
    Ref<Object> offscreen_right;
    Ref<Object> offscreen_top;
    Ref<Object> offscreen_bottom;
    Vec2 _leftDest{-480, 0};
    Vec2 _righDest{480, 0};

    static inline float space_per_actor_in_CENTER = kDefaultSpacing;
    static inline Ref<ActorManager> actor_manager;

    std::vector<Ref<Actor>> actors_on_scene;
    std::vector<Ref<Actor>> exiting_actors;
    std::vector<Ref<Actor>> left_actors;
    std::vector<Ref<Actor>> right_actors;
    std::vector<Ref<Actor>> center_actors;

    void OnCreate() override;
    void OnDestroy() override;

    // The actor of that name, made when it is not on the stage yet.
    static Ref<Actor> Instantiate_Actor(const std::string& name, const std::string& templateName,
                                        Actor_Positions destination, const Ref<Object>& customAnchor);
    static bool Is_Actor_On_Scene(std::string_view name) { return static_cast<bool>(Get_Actor(name)); }
    static bool Is_Actor_On_Scene(Actor_Positions position) { return static_cast<bool>(Get_Actor(position)); }
    // The first created actor of that name or place, one that is leaving included.
    static Ref<Actor> Get_Actor(std::string_view name);
    static Ref<Actor> Get_Actor(Actor_Positions position);
    static void Reevaluate_All_Actor_Positions();
    static void Move_Actor_Inwards(const Ref<Actor>& actor);
    static void Move_Actor_Outwards(const Ref<Actor>& actor);
    static void Bring_Actor_To_Front(const Ref<Actor>& actor);
    static void Bring_Actor_To_Back(const Ref<Actor>& actor);
    static void Darken_All_Actors();
    static void Brighten_All_Actors();
    static void Remove_Actor(const Ref<Actor>& actor);
    static void Remove_Actor_Named(std::string_view name) { Remove_Actor(Get_Actor(name)); }
    static void Remove_Actor_At(Actor_Positions position) { Remove_Actor(Get_Actor(position)); }
    void Print_Out_Actors_On_Sides() const;
    // Nothing leaves the stage any more.
    static bool NoneExiting();

    // The stage as the actors see it.
    void Add_Actor_To(Actor& actor, Actor_Positions destination) override;
    Vec3 Slide_Start_Position(const Actor& actor) const override;
    Vec3 Closest_Side_To_Exit(const Actor& actor) const override;
    Vec3 OffscreenLeft() const override { return PointOf(offscreen_left); }
    Vec3 OffscreenRight() const override { return PointOf(offscreen_right); }
    Vec3 OffscreenTop() const override { return PointOf(offscreen_top); }
    Vec3 OffscreenBottom() const override { return PointOf(offscreen_bottom); }
    void TakeOutOfList(Actor& actor, Actor_Positions list) override;
    void AddExiting(Actor& actor) override;
    void Remove_Actor(const std::string& actorName) override { Remove_Actor_Named(actorName); }
    Ref<Object> ModelParent(Actor_Positions position) const override;
    Shared<Texture> RenderTexture(Actor_Positions position) const override;

private:
    static Vec3 PointOf(const Ref<Object>& point) { return point ? point->LocalPosition() : Vec3(0); }
    std::vector<Ref<Actor>>* SideList(Actor_Positions position);
    void PlaceSpread(std::vector<Ref<Actor>>& list, float spacing, float offset);
    void PlaceAt(std::vector<Ref<Actor>>& list, Vec2 point);
    bool IsExiting(const Ref<Actor>& actor) const;
    void Place(Actor& actor, Vec3 point) const;
};

}  // namespace corvane
