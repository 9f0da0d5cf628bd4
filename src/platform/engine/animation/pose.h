// The objects and fields that an animation set drives below one animator, and the values last shown on them.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/core/object.h"

namespace corvane {

class FieldInfo;

class Pose {
public:
    // Takes the objects' present placement as their rest. A target that is missing is passed over.
    Pose(const AnimationSet& set, const Ref<Object>& root);

    // Begins a clip: remembers the shown values to blend from.
    void Begin(const AnimationClip& clip);
    void Show(const AnimationClip& clip, float time, float blendWeight);
    void Restore();

private:
    enum class Property { Position, X, Y, Z, Offset, Rotate, Euler, Scale, ScaleX, ScaleY, Active, Drift, Field };

    struct Channel {
        Ref<Object> object;
        Property property = Property::Field;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        Vec3 restPosition{0};
        Quat restRotation = kNoRotation;
        Vec4 rest{0};
        std::optional<Vec4> shown;  // none while the channel is left alone
        Vec4 blendFrom{0};
        std::string shownText;
        bool keyed = false;  // by the current clip
    };

    static Channel Bind(const AnimationSet::Channel& description, const Ref<Object>& root);
    static void Write(Channel& channel, Vec4 value);
    static void WriteText(Channel& channel, const std::string& text);

    std::vector<Channel> _channels;
    bool _restoresRest;
};

// A descendant by name or path; the root itself for an empty name.
Ref<Object> FindAnimationTarget(const Ref<Object>& root, std::string_view name);

}  // namespace corvane
