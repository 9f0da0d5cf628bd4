// A character on the story stage, and the marker that every character model carries at its root. As a story actor it
// shows its position's render texture in a widget and enters, leaves, fades, darkens and brightens; as a marker it
// tells the screens that show a model where its balloon goes, which area takes the second touch, and its bounds.
#pragma once

#include <string>

#include "client/app/event_bus.h"
#include "client/tables/model/enums.h"
#include "platform/base/named_enum.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Picture;
class SpriteRenderer;
class Texture;
class Actor;

NAMED_ENUM(Actor_Positions, int32_t, LEFT, RIGHT, CENTER, CUSTOM);

// What an actor needs of the stage it stands on: the actor manager's lists and placement, and the story scene's
// model parents and render textures. Points are in the actor layer's local coordinates.
class ActorStage {
public:
    virtual ~ActorStage() = default;
    // Puts the actor in the list of the position and sets its `desired_position` by the placement rule.
    virtual void Add_Actor_To(Actor& actor, Actor_Positions destination) = 0;
    // Where a slide-in by the actor's appear effect starts.
    virtual Vec3 Slide_Start_Position(const Actor& actor) const = 0;
    virtual Vec3 Closest_Side_To_Exit(const Actor& actor) const = 0;
    // The off-screen points of the four sides.
    virtual Vec3 OffscreenLeft() const = 0;
    virtual Vec3 OffscreenRight() const = 0;
    virtual Vec3 OffscreenTop() const = 0;
    virtual Vec3 OffscreenBottom() const = 0;
    virtual void TakeOutOfList(Actor& actor, Actor_Positions list) = 0;
    virtual void AddExiting(Actor& actor) = 0;
    // Destroys the actor of that name and clears it from every list.
    virtual void Remove_Actor(const std::string& actorName) = 0;
    virtual Ref<Object> ModelParent(Actor_Positions position) const = 0;
    virtual Shared<Texture> RenderTexture(Actor_Positions position) const = 0;
};

class Actor : public Component, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Actor>& b);

    // Light and shade of the brightness steps.
    static constexpr Color kWhite{1, 1, 1, 1};
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
    static constexpr float kBrightnessStepSeconds = 0.03f;

    std::string actor_name;
    std::string actor_prefabname;
    Actor_Positions position = Actor_Positions::LEFT;
    APPEAR_EFFECT startPosition = APPEAR_EFFECT::NONE;
    Ref<Object> custom_position;
    float brigthness_change = 0.05f;
    Vec2 custom_destination{0};
    bool custom_dest = false;
    Vec3 createResultOffset{0};
    bool remove_when_out_of_sight = false;
    Vec3 desired_position{0};
    bool is_moving = false;
    Ref<Picture> _texModel;
    Ref<Object> _specialTouch;
    Ref<Object> _TextBalloonPos;
    Ref<SpriteRenderer> spriteFace;
    Ref<Object> model;

    // The stage that story actors stand on; none outside a story.
    static void SetStage(ActorStage* stage) { _stage = stage; }
    static ActorStage* Stage() { return _stage; }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // Story actor.
    void LoadModel();
    void Slide_In(Actor_Positions destination, float seconds);
    void Place_At_Position(Actor_Positions destination);
    void Slide_Out(float seconds);
    void Slide_Out(float seconds, OFF_EFFECT effect);
    void Fade_In(float seconds);
    void Fade_Out(float seconds);
    void Darken();
    void Lighten();
    void GetMaxBoundMeshRe();

    // Model marker.
    const Ref<Object>& GetSpecialTouch() const { return _specialTouch; }
    Ref<Object> GetTextBalloonPos() const;
    Bounds GetBoundMaxMesh() const { return _bounds; }
    bool IsAndroidCreate() const { return _isAndroidCreate; }
    void SetIsAndroidCreate(bool value) { _isAndroidCreate = value; }

    Color ModelColor() const;
    // A slide of the actor is under way.
    bool IsSliding() const { return _slideRoutine.IsRunning(); }

private:
    // A slide moves the actor, a fade sets its widget's opacity and a brightness change its shade. Each kind runs as
    // one routine, so that a new one of a kind replaces the last while the other kinds go on.
    static constexpr std::string_view kSlide = "slide";
    static constexpr std::string_view kFade = "fade";
    static constexpr std::string_view kBrightness = "brightness";

    void StartSlide(float seconds);
    Routine CoSlide(float seconds);
    Routine CoFade(float seconds, bool in);
    Routine CoBrightness(Color from, Color to, Color until);
    void SetModelColor(Color color);
    // The widget's shade, its opacity left as it is.
    void SetModelShade(Color shade);
    void ApplySilhouette();
    void JoinExiting();

    Bounds _bounds;
    RoutineHandle _slideRoutine;
    bool _isAndroidCreate = false;
    bool _exiting = false;
    static inline ActorStage* _stage = nullptr;
};

}  // namespace corvane
