// Clips of keyed tracks and timed events, and the set of them that an animator plays.
//
//     <Animations default="idle">
//       <Clip name="strike" length="0.8" next="idle" blend="0.05">       loop="true" repeats; otherwise it holds its
//       end
//         <Track target="arm" property="rotate" keys="0: 0 | 0.2: -40 OutQuad | 0.8: 0"/>
//         <Event time="0.2" name="EventHit" text="Hit"/>                 also real, int, object (a name below the
//         animator)
//       </Clip>
//     </Animations>
//
// `target` names a descendant, or is a path; without it the track moves the animator's own object. Properties:
// position, x, y, z, offset (added to the rest position), rotate (about z, added to the rest rotation), euler, scale,
// scaleX, scaleY, active, or any numeric, colour, bool or text field of a component: "alpha", "SpriteRenderer.color".
// A placement or `active` that a clip leaves alone but another animates returns to rest, unless the set says
// restore="false"; fields keep their last value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/shared.h"
#include "platform/engine/animation/easing.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/method_call.h"

namespace corvane {

class Bundle;

struct AnimationEvent : MethodCall {
    std::string objectName;
};

struct AnimationTrack {
    struct Key {
        float time = 0;
        Vec4 value{0};
        Ease ease = Ease::Linear;
        std::string text;
    };

    int channel = 0;  // index into AnimationSet::Channels
    std::vector<Key> keys;
};

struct AnimationClip {
    std::string Name;
    float Length = 1;
    bool Loops = false;
    std::string Next;        // the state that follows by itself, if any
    float BlendSeconds = 0;  // over which the previous pose fades into this clip
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events;  // in time order

    // Safe while the clip plays. The clip is shared by every animator that uses its set.
    void AddEvent(AnimationEvent event);
};

struct AnimationSet {
    struct Channel {
        std::string target;
        std::string property;
        bool operator==(const Channel&) const = default;
    };

    static constexpr std::string_view kExtension = ".anim";
    static Shared<AnimationSet> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);
    static Shared<AnimationSet> Parse(std::string_view xml);

    Shared<AnimationClip> Find(std::string_view name) const;

    std::string DefaultClip;
    bool RestoresRest = true;
    Records<AnimationClip> Clips;
    std::vector<Channel> Channels;
};

}  // namespace corvane
