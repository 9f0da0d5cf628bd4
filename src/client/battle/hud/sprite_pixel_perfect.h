// A camera that frames one creature's model: it moves over the model's bounds and fits its orthographic size or its
// field of view to them. The character screens and books use it.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Camera;
class Creature;

class SpritePixelPerfect : public Component {
public:
    static void Describe(Binder<SpritePixelPerfect>& b);

    float m_ScreenEdgeBuffer = 4;
    // Added to the field of view, in degrees.
    float m_OneTargetScreenEdgeBuffer = 6;
    float cameraDistance = 1;
    Ref<Creature> m_Targets;

    void OnCreate() override;
    void SetCreature(const Ref<Creature>& creature) { m_Targets = creature; }
    // Fits the camera to the creature's model.
    virtual void Zoom(const Ref<Creature>& creature);
    void Zoom();
    // Moves the camera over a box and fits it.
    void Frame(const Bounds& box);

private:
    Ref<Camera> m_Camera;
    Vec3 m_DefaultPos{0};
    Bounds bounds{};
};

}  // namespace corvane
