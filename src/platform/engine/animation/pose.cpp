/*
 * Binds the channels of an animation set to objects and component fields once, then writes a
 * clip's values to them at a given time. Begin marks which channels the clip keys and where a
 * blend starts, so it must run before Show is called with that clip. Show first leads the channels
 * that the clip leaves out back to rest, then writes the tracks. The value last written is kept
 * per channel, and it serves both the next blend and the return to rest.
 */
#include "platform/engine/animation/pose.h"

#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/log.h"
#include "platform/engine/animation/key_text.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {
namespace {

// In the order of Pose::Property.
constexpr std::array<std::string_view, 12> kObjectProperties{
    "position", "x", "y", "z", "offset", "rotate", "euler", "scale", "scaleX", "scaleY", "active", "drift"};

Vec3 WithAxis(Vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

// A drift is an offset that moves its object by whole pixels of the screen, as the first camera that draws the
// object's layer shows it: a slow one, such as a backdrop's layer, then changes the picture only when it has moved by
// a pixel, and the frames between are the same, so that a screen at rest is not drawn again for them.
Vec3 OnWholePixels(const Object& object, Vec3 rest, Vec3 offset) {
    const Camera* seeing = nullptr;
    for (const Ref<Camera>& camera : Camera::All()) {
        // A camera that renders to a texture does not show its pixels on the screen directly, so
        // it cannot set the grid.
        if (camera->TargetTexture || !camera->Sees(object.Layer())) continue;
        seeing = camera.Get();
        break;
    }
    if (!seeing) return offset;
    const Ref<Object> parent = object.Parent();
    const Mat4 toWorld = parent ? parent->WorldMatrix() : Mat4(1);
    const auto onScreen = [&](Vec3 local) { return Vec2(seeing->WorldToScreenPoint(Vec3(toWorld * Vec4(local, 1)))); };
    const Vec2 origin = onScreen(rest);
    // Pixels that one local unit covers along x and y, measured at the rest position so that the
    // grid does not change with the drift itself.
    const Vec2 perUnit{glm::length(onScreen(rest + Vec3(1, 0, 0)) - origin),
                       glm::length(onScreen(rest + Vec3(0, 1, 0)) - origin)};
    for (int axis = 0; axis < 2; ++axis) {
        // An axis seen end-on or scaled to nothing covers no pixels and would divide by zero, so
        // its offset stays unrounded. At 50 pixels a unit, 0.037 is 1.85 pixels, rounds to 2 and
        // becomes 0.04.
        if (perUnit[axis] > 1e-6f && std::isfinite(perUnit[axis]))
            offset[axis] = std::round(offset[axis] * perUnit[axis]) / perUnit[axis];
    }
    return offset;
}

}  // namespace

Ref<Object> FindAnimationTarget(const Ref<Object>& root, std::string_view name) {
    if (name.empty()) return root;
    return name.find('/') == std::string_view::npos ? root->FindDescendant(name) : root->Find(name);
}

Pose::Pose(const AnimationSet& set, const Ref<Object>& root) : _restoresRest(set.RestoresRest) {
    for (const AnimationSet::Channel& description : set.Channels) _channels.push_back(Bind(description, root));
}

Pose::Channel Pose::Bind(const AnimationSet::Channel& description, const Ref<Object>& root) {
    Channel channel{FindAnimationTarget(root, description.target)};
    // The empty channel keeps its place in the list, because tracks refer to channels by index.
    // Write and WriteText pass over it.
    if (!channel.object) return channel;
    const Object& object = *channel.object;
    // A name that is not in the table gives the index just past its end, which is Property::Field.
    channel.property =
        static_cast<Property>(std::ranges::find(kObjectProperties, description.property) - kObjectProperties.begin());
    channel.restPosition = object.LocalPosition();
    channel.restRotation = object.LocalRotation();
    switch (channel.property) {
        case Property::Position:
        case Property::X: channel.rest = Vec4(object.LocalPosition(), 0); return channel;
        case Property::Y: channel.rest.x = object.LocalPosition().y; return channel;
        case Property::Z: channel.rest.x = object.LocalPosition().z; return channel;
        // These three are relative to the rest placement, so their own rest value stays zero.
        case Property::Offset:
        case Property::Drift:
        case Property::Rotate: return channel;
        case Property::Euler: channel.rest = Vec4(object.LocalEulerAngles(), 0); return channel;
        case Property::Scale:
        case Property::ScaleX: channel.rest = Vec4(object.LocalScale(), 0); return channel;
        case Property::ScaleY: channel.rest.x = object.LocalScale().y; return channel;
        case Property::Active: channel.rest.x = object.IsActiveSelf(); return channel;
        case Property::Field: break;
    }

    const std::string_view property = description.property;
    // "Type.field" picks the component by type, and a bare "field" takes the first component that
    // has it. Without a dot, npos + 1 wraps to 0 and the whole name is looked up.
    const size_t dot = property.find('.');
    for (const auto& component : object.OwnedComponents()) {
        const ComponentType* type = ComponentType::Of(*component);
        if (!type || (dot != std::string_view::npos && type->Name != property.substr(0, dot))) continue;
        channel.field = type->FindField(property.substr(dot + 1));
        channel.component = component.get();
        if (channel.field) return channel;
    }
    LogError("{} has nothing named '{}' to animate", object.Path(), property);
    return {};
}

void Pose::Begin(const AnimationClip& clip) {
    for (Channel& channel : _channels) {
        channel.keyed = false;
        // The value last written may itself be partway through a blend, so a clip that interrupts
        // another starts from what is on show, without a jump.
        channel.blendFrom = channel.shown.value_or(channel.rest);
        channel.shownText.clear();
    }
    // The checked access here covers the unchecked one in Show.
    for (const AnimationTrack& track : clip.Tracks) _channels.at(track.channel).keyed = true;
}

void Pose::Show(const AnimationClip& clip, float time, float blendWeight) {
    const auto blended = [blendWeight](const Channel& channel, Vec4 value) {
        // The order of Property matters: those from Active on, which includes Drift and Field,
        // take the new value at once.
        const bool blends = blendWeight < 1 && channel.property < Property::Active;
        return blends ? LerpUnclamped(channel.blendFrom, value, blendWeight) : value;
    };
    for (Channel& channel : _channels) {
        // Rest is written before the tracks, so that a keyed x lands on top of a resting position
        // of the same object. Fields have no recorded rest and keep their last value.
        if (channel.keyed || !channel.shown || !_restoresRest || channel.property == Property::Field) continue;
        Write(channel, blended(channel, channel.rest));
        // Once at rest the channel is let go, and other code may move the object without being
        // overwritten each time.
        if (blendWeight >= 1) channel.shown.reset();
    }
    for (const AnimationTrack& track : clip.Tracks) {
        Channel& channel = _channels[track.channel];
        // The first key decides whether the whole track is text. Text is not interpolated: it
        // holds until the next key.
        if (track.keys.front().text.empty()) {
            Write(channel, blended(channel, Interpolate(track.keys, time)));
        } else {
            WriteText(channel, KeyAt(track.keys, time).text);
        }
    }
}

// An empty clip keys nothing, so at full weight the channels shown so far go straight to rest,
// provided the set restores it.
void Pose::Restore() {
    Begin({});
    Show({}, 0, 1);
}

void Pose::Write(Channel& channel, Vec4 value) {
    Object* object = channel.object.Get();
    if (!object) return;
    // Kept after blending, as Begin needs the value really shown.
    channel.shown = value;
    switch (channel.property) {
        case Property::Position: return object->SetLocalPosition(value);
        // The other axes are read back from the object, so separate x and y channels can drive it
        // together. A single-axis value travels in x, whichever axis it is for.
        case Property::X: return object->SetLocalPosition(WithAxis(object->LocalPosition(), 0, value.x));
        case Property::Y: return object->SetLocalPosition(WithAxis(object->LocalPosition(), 1, value.x));
        case Property::Z: return object->SetLocalPosition(WithAxis(object->LocalPosition(), 2, value.x));
        // Counted from the rest position and not the present one, or the offset would add up with
        // every call.
        case Property::Offset: return object->SetLocalPosition(channel.restPosition + Vec3(value));
        case Property::Drift:
            return object->SetLocalPosition(channel.restPosition +
                                            OnWholePixels(*object, channel.restPosition, Vec3(value)));
        case Property::Rotate: return object->SetLocalRotation(channel.restRotation * FromEuler({0, 0, value.x}));
        case Property::Euler: return object->SetLocalEulerAngles(value);
        case Property::Scale: return object->SetLocalScale(value);
        case Property::ScaleX: return object->SetLocalScale(WithAxis(object->LocalScale(), 0, value.x));
        case Property::ScaleY: return object->SetLocalScale(WithAxis(object->LocalScale(), 1, value.x));
        // An interpolated value switches halfway: 0.4 is off and 0.5 is on.
        case Property::Active: return object->SetActive(value.x >= 0.5f);
        case Property::Field: break;
    }
    if (Component* component = channel.component.Get()) {
        channel.field->Animate(*component, value);
        component->OnAnimated();
    }
}

void Pose::WriteText(Channel& channel, const std::string& text) {
    Component* component = channel.component.Get();
    // Show calls this each time, but the field is set and the component told only when the text
    // changes.
    if (!component || channel.shownText == text) return;
    channel.shownText = text;
    channel.field->Set(*component, text, {{}, channel.object, {}});
    component->OnAnimated();
}

}  // namespace corvane
