// The tappable rooms of the lodging and the two marker components of its layout. The archives and the warehouse zoom
// the camera onto themselves and open their screen; the captain's cabin opens the character picker and seats whom the
// player picks; the story room says when no character story is waiting. LodgingWall and PatrolWaypoint only mark
// places in the layout.
#pragma once

#include <string_view>

#include "client/app/object_picker.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class BoxCollider;
class NavMap;
class PanAndZoom;
class Panel_RoomArchives;
class Panel_RoomWarehouse;
struct ClientPcInfo;

// A room that zooms the camera all the way onto itself and holds a screen open meanwhile.
template <class Screen>
class ZoomRoom : public PickableObject {
public:
    template <class Room>
    static void Describe(Binder<Room>& b) {
        b.FIELD(_boxCollider);
    }

    Ref<BoxCollider> _boxCollider;

    void OnPick() override;
    const Ref<Screen>& OpenScreen() const { return _screen; }

private:
    Ref<Screen> _screen;
    Ref<PanAndZoom> _panAndZoom;
};

class RoomArchives : public ZoomRoom<Panel_RoomArchives> {};
class RoomWarehouse : public ZoomRoom<Panel_RoomWarehouse> {};

class RoomCaptain : public PickableObject {
public:
    static void Describe(Binder<RoomCaptain>& b);
    static constexpr std::string_view kPickerTemplate = "Panel_AndroidInventory";

    Ref<NavMap> _nav2D;

    void OnPick() override;
    void SetCallback(Callback<void(Shared<ClientPcInfo>)> picked) { callback = std::move(picked); }
    const Ref<NavMap>& GetNav2D() const { return _nav2D; }
    const Ref<Object>& Picker() const { return _Panel_AndroidInventroy; }

private:
    Ref<Object> _Panel_AndroidInventroy;
    Callback<void(Shared<ClientPcInfo>)> callback;
};

class RoomPCStory : public PickableObject {
public:
    static void Describe(Binder<RoomPCStory>& b);
    static constexpr int kNoStoryText = 755;

    Ref<BoxCollider> _boxCollider;

    void OnPick() override;
};

// Marks a wall of the layout.
class LodgingWall : public Component {};

// A place where a walker may pause; the layout gives its chances and times.
class PatrolWaypoint : public Component {
public:
    static void Describe(Binder<PatrolWaypoint>& b);

    float StopProbability = 0.5f;
    float StopDuration = 3;
    float StopDurationVariation = 2;
};

namespace lodging {

// The pan-and-zoom of the scene's camera, none outside the lodging.
Ref<PanAndZoom> ScenePanAndZoom();
// Zooms the camera by `amount` at once, kept within the zoom limits; answers the change made.
float ZoomWithinLimits(PanAndZoom& panAndZoom, float amount);

}  // namespace lodging

}  // namespace corvane
