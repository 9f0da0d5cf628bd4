// What the driver sees of the screen: what a press at a point reaches, where things are and what they say.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/object.h"

namespace corvane {
class Camera;
}

namespace corvane::drive {

class Surface {
public:
    // Reads the caption of an object, or gives an empty text.
    using CaptionReader = std::function<std::string(const Object&)>;
    // What a press at a screen point reaches first, or none; asked before the world's colliders.
    using HitTest = std::function<Ref<Object>(Vec2 screen)>;
    // The rectangle on screen of an object that the hit test knows, if it knows it.
    using Placement = std::function<std::optional<Rect>(const Object&)>;
    // Whether the object itself takes presses, as a button does and a label does not.
    using Pressability = std::function<bool(const Object&)>;
    // Whether a press at a screen point on a world object's collider lands on what the object shows there.
    using Shows = std::function<bool(const Object&, const Camera&, Vec2 screen)>;

    // The toolkit's interface adds itself here; the world's colliders are always asked last.
    void AddInterface(HitTest hitTest, Placement placement, Pressability pressability);
    void AddCaptionReader(CaptionReader reader) { _captions.push_back(std::move(reader)); }
    // The game's own rule for its world's figures; without one a collider takes every press on it.
    void SetWorldShows(Shows shows) { _shows = std::move(shows); }

    // The real hit test: the interface, then the world's colliders through the cameras, topmost first.
    Ref<Object> HitAt(Vec2 screen) const;
    // Pixels from the bottom left; none for an object that shows nothing.
    std::optional<Rect> ScreenRect(const Object& object) const;
    std::string Caption(const Object& object) const;
    // The object or the nearest one above it that a press can reach.
    Ref<Object> PressTarget(const Ref<Object>& object) const;
    // Every active object that a press can reach, in tree order: what the monkey plays with.
    Refs<Object> Pressable() const;

private:
    bool TakesPresses(const Object& object) const;

    struct Interface {
        HitTest hitTest;
        Placement placement;
        Pressability pressability;
    };
    std::vector<Interface> _interfaces;
    std::vector<CaptionReader> _captions;
    Shows _shows;
};

}  // namespace corvane::drive
