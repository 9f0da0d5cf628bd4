/*
 * Drives one character of a story scene: loads its model into a place on the stage, slides or
 * fades it in and out, and darkens or lightens it. The stage supplies the places and off-screen
 * points, and a slide routine moves the actor to desired_position. Leaving takes two steps: the
 * actor joins the stage's exiting list, and the routine that moves or fades it has the stage
 * remove it at the end. A brightness change runs beside a slide or fade, while a fade stops every
 * other routine. The stage must be set before loading or sliding.
 */
#include "client/story/actor.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "platform/base/text.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(Actor);

namespace {

constexpr std::string_view kFaceLayer = "face";
constexpr Color kSilhouette{0, 0, 0, 1};
constexpr Color kUnshaded{1, 1, 1, 1};
constexpr float kMirrored = 180.0f;

// The engine's loose colour equality: the squared distance of the two as four-component vectors.
bool SameColor(Color a, Color b) {
    // The limit is on the squared distance: a gap of 0.000005 in one channel gives 2.5e-11 and
    // counts as equal, while one 8-bit step of 1/255 gives about 1.5e-5 and does not.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// The same, of the shade alone: a fade under way does not keep a brightness change from its end.
bool SameShade(Color a, Color b) {
    return SameColor({a.r, a.g, a.b, 1}, {b.r, b.g, b.b, 1});
}

Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void Actor::Describe(Binder<Actor>& b) {
    b.OPTIONAL(actor_name).OPTIONAL(actor_prefabname).OPTIONAL(position).OPTIONAL(startPosition);
    b.OPTIONAL(custom_position).OPTIONAL(brigthness_change).OPTIONAL(custom_destination).OPTIONAL(custom_dest);
    b.OPTIONAL(createResultOffset).OPTIONAL(_texModel).OPTIONAL(_specialTouch).OPTIONAL(_TextBalloonPos);
    b.OPTIONAL(spriteFace);
}

void Actor::OnCreate() {
    if (!actor_prefabname.empty()) GetObject()->SetName(actor_prefabname);
    if (!spriteFace) {
        if (const Ref<Object> face = GetObject()->FindDescendant(kFaceLayer)) spriteFace = face->Get<SpriteRenderer>();
    }
    GetMaxBoundMeshRe();
    ApplySilhouette();
}

void Actor::Start() {
    if (_isAndroidCreate) GetObject()->SetLocalPosition(createResultOffset);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::SilhouetteMode);
}

void Actor::OnDestroy() {
    if (model) model->Destroy();
    if (_texModel) _texModel->Art = nullptr;
    CVEventSystem::Handler::RemoveListner(this);
}

void Actor::OnEvent(CVEventSystem::Msg::Base& msg) {
    // The message serves only as a signal: ApplySilhouette reads GameOption, so the option must be
    // changed before the message goes out.
    if (msg.Type == CVEventSystem::eType::SilhouetteMode) ApplySilhouette();
}

void Actor::GetMaxBoundMeshRe() {
    _bounds = Common::GetMaxBoundMesh(*GetObject());
}

Ref<Object> Actor::GetTextBalloonPos() const {
    return _TextBalloonPos ? _TextBalloonPos : GetObject();
}

void Actor::ApplySilhouette() {
    // Writes one shade over every renderer found below the actor, so any other shade set there is
    // lost. The tint of _texModel is separate and belongs to the fades and brightness changes.
    const Color shade = GameOption::SilhouetteMode ? kSilhouette : kUnshaded;
    for (const Ref<Renderer>& renderer : GetObject()->GetAllInChildren<Renderer>(Search::All)) {
        renderer->Shade = shade;
    }
}

void Actor::LoadModel() {
    Require(_stage, "a story actor stands on no stage");
    const Shared<Template> prefab = ResourceManager::LoadModel(ToLower(actor_prefabname), actor_prefabname);
    Require(prefab, "the story actor's model is missing");
    const Ref<Object> parent = _stage->ModelParent(position);
    model = ResourceManager::LoadObject(prefab, parent, false);
    // The place's camera sees only its own layer.
    if (parent) model->SetLayerRecursively(parent->Layer());
    if (position == Actor_Positions::RIGHT) {
        const Vec3 angles = GetObject()->EulerAngles();
        GetObject()->SetLocalEulerAngles({angles.x, kMirrored, angles.z});
    }
    if (_texModel) _texModel->Art = _stage->RenderTexture(position);
    // The loaded model may carry an Actor of its own; its face layer and, if it has one, its
    // custom destination replace those held here.
    const Ref<Actor> marker = model->Get<Actor>();
    if (!marker) return;
    spriteFace = marker->spriteFace;
    if (marker->custom_dest) {
        custom_destination = marker->custom_destination;
        custom_dest = true;
    }
}

void Actor::StartSlide(float seconds) {
    is_moving = false;
    StopRoutine(kSlide);
    _slideRoutine = StartRoutine(CoSlide(seconds), kSlide);
}

Routine Actor::CoSlide(float seconds) {
    float t = 0;
    while (GetObject()->LocalPosition() != desired_position) {
        // The share t grows with time but is applied to the distance still left, so the speed is
        // uneven: over 1 second with frames of 0.25, the shares 0.25, 0.5, 0.75 and 1 leave 75,
        // 37.5, about 9.4 and 0 percent of the way. Assigning desired_position itself at the end
        // lets the loop's exact comparison succeed.
        t = std::min(1.0f, t + Time::Delta() / std::max(seconds, 1e-6f));
        const Vec3 from = GetObject()->LocalPosition();
        GetObject()->SetLocalPosition(t >= 1 ? desired_position : from + (desired_position - from) * t);
        if (GetObject()->LocalPosition() != desired_position) co_await NextFrame();
    }
    if (remove_when_out_of_sight && _stage) {
        is_moving = true;
        // Nothing of the actor is used after this call, so the removal may end the actor.
        _stage->Remove_Actor(actor_name);
        co_return;
    }
    is_moving = true;
}

void Actor::Slide_In(Actor_Positions destination, float seconds) {
    Require(_stage, "a story actor stands on no stage");
    _stage->Add_Actor_To(*this, destination);
    GetObject()->SetLocalPosition(_stage->Slide_Start_Position(*this));
    StartSlide(seconds);
}

void Actor::Place_At_Position(Actor_Positions destination) {
    Require(_stage, "a story actor stands on no stage");
    position = destination;
    _stage->Add_Actor_To(*this, destination);
    // Read after Add_Actor_To, since desired_position is not worked out here.
    GetObject()->SetLocalPosition(desired_position);
}

void Actor::JoinExiting() {
    // Keeps the actor from entering the exiting list twice when a fade out follows a slide out.
    if (_exiting) return;
    _exiting = true;
    _stage->AddExiting(*this);
}

void Actor::Slide_Out(float seconds) {
    // An actor already sliding out ignores a second request, so its target does not change midway.
    if (remove_when_out_of_sight) return;
    Require(_stage, "a story actor stands on no stage");
    Vec3 target{0};
    switch (position) {
        case Actor_Positions::LEFT:
            _stage->TakeOutOfList(*this, Actor_Positions::LEFT);
            target = _stage->OffscreenLeft();
            break;
        case Actor_Positions::RIGHT:
        case Actor_Positions::CENTER:
            // The centre leaves to the right, like the right.
            _stage->TakeOutOfList(*this, position);
            target = _stage->OffscreenRight();
            break;
        case Actor_Positions::CUSTOM: target = _stage->Closest_Side_To_Exit(*this); break;
    }
    desired_position = {target.x, 0, target.z};
    JoinExiting();
    // Set before the slide starts: an actor already at its target finishes without waiting a
    // frame, and CoSlide looks at the flag then.
    remove_when_out_of_sight = true;
    StartSlide(seconds);
}

void Actor::Slide_Out(float seconds, OFF_EFFECT effect) {
    if (remove_when_out_of_sight) return;
    Require(_stage, "a story actor stands on no stage");
    switch (effect) {
        case OFF_EFFECT::POPOUTFROMLEFT: {
            _stage->TakeOutOfList(*this, Actor_Positions::LEFT);
            const Vec3 point = _stage->OffscreenLeft();
            desired_position = {point.x, 0, point.z};
            JoinExiting();
            break;
        }
        case OFF_EFFECT::POPOUTFROMRIGHT: {
            _stage->TakeOutOfList(*this, Actor_Positions::RIGHT);
            const Vec3 point = _stage->OffscreenRight();
            desired_position = {point.x, 0, point.z};
            JoinExiting();
            break;
        }
        case OFF_EFFECT::POPOUTFROMTOP: {
            _stage->TakeOutOfList(*this, Actor_Positions::CENTER);
            const Vec3 point = _stage->OffscreenTop();
            // Only height and depth come from the stage; x is 0, so a point of (30, 900, 0)
            // becomes (0, 900, 0).
            desired_position = {0, point.y, point.z};
            JoinExiting();
            break;
        }
        case OFF_EFFECT::POPOUTFROMBOTTOM: {
            const Vec3 point = _stage->OffscreenBottom();
            desired_position = {0, point.y, point.z};
            JoinExiting();
            break;
        }
        default:
            // Any other effect: an actor at its place leaves where it stands, so it goes at once.
            if (position == Actor_Positions::CUSTOM) {
                desired_position = _stage->Closest_Side_To_Exit(*this);
                JoinExiting();
            }
            break;
    }
    remove_when_out_of_sight = true;
    StartSlide(seconds);
}

Color Actor::ModelColor() const {
    return _texModel ? _texModel->GetColor() : kWhite;
}

void Actor::SetModelColor(Color color) {
    if (_texModel) _texModel->SetColor(color);
}

void Actor::SetModelShade(Color shade) {
    // Keeps the current alpha, so that a brightness change does not undo a fade under way.
    SetModelColor({shade.r, shade.g, shade.b, ModelColor().a});
}

void Actor::Fade_In(float seconds) {
    StopAllRoutines();
    StartRoutine(CoFade(seconds, true), kFade);
}

void Actor::Fade_Out(float seconds) {
    // Ends a slide too, along with the removal at its end, which CoFade then does itself.
    StopAllRoutines();
    if (_stage) JoinExiting();
    StartRoutine(CoFade(seconds, false), kFade);
}

Routine Actor::CoFade(float seconds, bool in) {
    float elapsed = 0;
    for (;;) {
        const float share = std::clamp(elapsed / std::max(seconds, 1e-6f), 0.0f, 1.0f);
        Color color = ModelColor();
        // After 0.5 of 2 seconds the share is 0.25, so alpha is 0.25 fading in and 0.75 fading
        // out.
        color.a = in ? share : 1 - share;
        SetModelColor(color);
        if (elapsed >= seconds) break;
        co_await NextFrame();
        elapsed += Time::Delta();
    }
    if (!in && _stage) _stage->Remove_Actor(actor_name);
}

// A brightness change replaces only an earlier one: a slide or a fade, in or out, goes on, so that an actor darkened
// as it enters still arrives, and one darkened as it leaves is still removed.
void Actor::Darken() {
    StopRoutine(kBrightness);
    StartRoutine(CoBrightness(kWhite, Color{0, 0, 0, 1}, kGrey), kBrightness);
}

void Actor::Lighten() {
    if (SameShade(ModelColor(), kWhite)) return;
    StopRoutine(kBrightness);
    StartRoutine(CoBrightness(kGrey, kWhite, kWhite), kBrightness);
}

Routine Actor::CoBrightness(Color from, Color to, Color until) {
    // How far along from `from` to `to` the colour `until` lies; steps stop there, whatever the step's size.
    const float end = SameColor(to, until) ? 1.0f : 0.5f;
    float v = 0;
    while (!SameShade(ModelColor(), until)) {
        // Darken aims at black but stops at 0.5: with a step of 0.25 a channel goes to 0.75 and
        // then to kGrey itself. Lighten runs on to 1. Writing the colour until exactly at the end
        // lets the loop's comparison succeed; the step must be above 0 for v to get there.
        v = std::min(end, v + brigthness_change);
        SetModelShade(v >= end ? until : Mix(from, to, v));
        co_await Seconds(kBrightnessStepSeconds);
    }
}

}  // namespace corvane
