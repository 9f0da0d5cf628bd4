// Lets the driver see the game as a player does: the toolkit's interface, and the world's figures only where they are
// drawn, as the game's own picker takes a touch (PickableObject::IsShownAt). For the programs that link the client.
#pragma once

#include "client/app/object_picker.h"
#include "drive/surface.h"
#include "drive/toolkit.h"

namespace corvane::drive {

inline void AddGameSurface(Surface& surface) {
    AddToolkit(surface);
    surface.SetWorldShows([](const Object& object, const Camera& camera, Vec2 screen) {
        const Ref<PickableObject> pickable = object.Get<PickableObject>();
        return !pickable || pickable->IsShownAt(camera, screen);
    });
}

}  // namespace corvane::drive
