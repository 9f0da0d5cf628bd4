#include "platform/engine/animation/pose.h"

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/log.h"
#include "platform/engine/animation/key_text.h"
#include "platform/engine/core/component_type.h"

namespace corvane {
namespace {

// In the order of Pose::Property.
constexpr std::array<std::string_view, 11> kObjectProperties{
    "position", "x", "y", "z", "offset", "rotate", "euler", "scale", "scaleX", "scaleY", "active"};

Vec3 WithAxis(Vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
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
    if (!channel.object) return channel;
    const Object& object = *channel.object;
    channel.property =
        static_cast<Property>(std::ranges::find(kObjectProperties, description.property) - kObjectProperties.begin());
    channel.restPosition = object.LocalPosition();
    channel.restRotation = object.LocalRotation();
    switch (channel.property) {
        case Property::Position:
        case Property::X: channel.rest = Vec4(object.LocalPosition(), 0); return channel;
        case Property::Y: channel.rest.x = object.LocalPosition().y; return channel;
        case Property::Z: channel.rest.x = object.LocalPosition().z; return channel;
        case Property::Offset:
        case Property::Rotate: return channel;
        case Property::Euler: channel.rest = Vec4(object.LocalEulerAngles(), 0); return channel;
        case Property::Scale:
        case Property::ScaleX: channel.rest = Vec4(object.LocalScale(), 0); return channel;
        case Property::ScaleY: channel.rest.x = object.LocalScale().y; return channel;
        case Property::Active: channel.rest.x = object.IsActiveSelf(); return channel;
        case Property::Field: break;
    }

    const std::string_view property = description.property;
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
        channel.blendFrom = channel.shown.value_or(channel.rest);
        channel.shownText.clear();
    }
    for (const AnimationTrack& track : clip.Tracks) _channels.at(track.channel).keyed = true;
}

void Pose::Show(const AnimationClip& clip, float time, float blendWeight) {
    const auto blended = [blendWeight](const Channel& channel, Vec4 value) {
        const bool blends = blendWeight < 1 && channel.property < Property::Active;
        return blends ? LerpUnclamped(channel.blendFrom, value, blendWeight) : value;
    };
    for (Channel& channel : _channels) {
        if (channel.keyed || !channel.shown || !_restoresRest || channel.property == Property::Field) continue;
        Write(channel, blended(channel, channel.rest));
        if (blendWeight >= 1) channel.shown.reset();
    }
    for (const AnimationTrack& track : clip.Tracks) {
        Channel& channel = _channels[track.channel];
        if (track.keys.front().text.empty()) {
            Write(channel, blended(channel, Interpolate(track.keys, time)));
        } else {
            WriteText(channel, KeyAt(track.keys, time).text);
        }
    }
}

void Pose::Restore() {
    Begin({});
    Show({}, 0, 1);
}

void Pose::Write(Channel& channel, Vec4 value) {
    Object* object = channel.object.Get();
    if (!object) return;
    channel.shown = value;
    switch (channel.property) {
        case Property::Position: return object->SetLocalPosition(value);
        case Property::X: return object->SetLocalPosition(WithAxis(object->LocalPosition(), 0, value.x));
        case Property::Y: return object->SetLocalPosition(WithAxis(object->LocalPosition(), 1, value.x));
        case Property::Z: return object->SetLocalPosition(WithAxis(object->LocalPosition(), 2, value.x));
        case Property::Offset: return object->SetLocalPosition(channel.restPosition + Vec3(value));
        case Property::Rotate: return object->SetLocalRotation(channel.restRotation * FromEuler({0, 0, value.x}));
        case Property::Euler: return object->SetLocalEulerAngles(value);
        case Property::Scale: return object->SetLocalScale(value);
        case Property::ScaleX: return object->SetLocalScale(WithAxis(object->LocalScale(), 0, value.x));
        case Property::ScaleY: return object->SetLocalScale(WithAxis(object->LocalScale(), 1, value.x));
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
    if (!component || channel.shownText == text) return;
    channel.shownText = text;
    channel.field->Set(*component, text, {{}, channel.object, {}});
    component->OnAnimated();
}

}  // namespace corvane
