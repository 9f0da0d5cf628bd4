// Taps and long presses on things in the world (creatures, touch zones, rooms, formation cells) behind the
// interface. A scene's ObjectPicker follows the touch from the object it began on, reports a long press while the
// finger rests, and a pick when it is lifted on the same object; PickableObject is the base of what can be touched.
#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Camera;
struct Ray;

class PickableObject : public Component {
public:
    static void Describe(Binder<PickableObject>& b);

    // Receives every pickable object under the lifting finger before its pick.
    bool OtherPick = false;
    // Pick priority among the objects that nothing nearer claims; -1 for none.
    int Depth = -1;

    virtual const std::vector<Ref<PickableObject>>& GetPickList() const { return _listPickes; }
    virtual void OnPick() {}
    // True on every frame of a held press, false once when it ends.
    virtual void OnLongPress(bool /*show*/) {}
    virtual bool ActivePick() const { return true; }
    // Whether a touch at this point of the screen lands on what the player sees of the object: its collider only
    // says that the touch is near it, and a figure's box also covers the gaps about its arms and legs.
    virtual bool IsShownAt(const Camera& /*camera*/, Vec2 /*position*/) const { return true; }

    void Picked() { OnPick(); }
    void LongPressed(bool show) { OnLongPress(show); }
    void SetPickes(std::vector<Ref<PickableObject>> listPickes) { _listPickes = std::move(listPickes); }
    void ClearPickList() { _listPickes.clear(); }

private:
    std::vector<Ref<PickableObject>> _listPickes;
};

class ObjectPicker : public Component {
public:
    static void Describe(Binder<ObjectPicker>& b);

    static constexpr float kRayLength = 200;
    // How far a press may wander before it is a drag and no pick: a finger wanders more than the mouse.
    static constexpr float kFingerDragLimit = 40;
    static constexpr float kMouseDragLimit = 4;

    int RayCastMask = ~0;
    Ref<Camera> TargetCamera;
    // A touch over the interface blocks picking, except over a few named interface objects.
    bool bCheckUICollision = true;
    bool isPlaySequenceCheck = true;
    float longPressTime = 0.3f;

    void Start() override;
    void Update() override;

    // The object under a screen point; with `listPick`, every pickable one on the ray is added to it.
    Ref<PickableObject> GetPickableObject(Vec2 position, std::vector<Ref<PickableObject>>* listPick = nullptr) const;
    bool CheckUICollision(Vec2 position) const;
    const Ref<PickableObject>& CurrentPick() const { return _currentPickedObject; }

private:
    void Press(Vec2 position);
    void Hold(Vec2 position, bool byFinger);
    void Lift(Vec2 position);
    // The press ends without a pick: the object hears that its long press is over, and is forgotten.
    void CancelPick();

    float _pressTime = 0;
    Vec2 _startPos{0};
    Ref<PickableObject> _currentPickedObject;
};

}  // namespace corvane
