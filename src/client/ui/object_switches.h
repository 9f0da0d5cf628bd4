// Small drivers that templates and animation clips use: objects switched with their owner, and a widget's fill amount
// or colour taken from a field that clips animate.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Widget;

class UIActiveObject : public Component {
public:
    static void Describe(Binder<UIActiveObject>& b);
    Refs<Object> activate, deactivate;
    // Switches one object, skipping a missing one.
    static void Set(const Ref<Object>& object, bool active) {
        if (object) object->SetActive(active);
    }
    void OnEnable() override;
};

// The same, and the reverse when its owner hides.
class UIActiveToogleObject : public UIActiveObject {
public:
    void OnDisable() override;
};

class AnimatedFillAmount : public Component {
public:
    static void Describe(Binder<AnimatedFillAmount>& b);
    float FillAmount = 1;
    void OnEnable() override { _image = GetObject()->Get<Image>(); }
    void LateUpdate() override;

private:
    Ref<Image> _image;
};

class ColorWrapper : public Component {
public:
    static void Describe(Binder<ColorWrapper>& b);
    Color color = Color::White();
    void OnCreate() override { _widget = GetObject()->Get<Widget>(); }
    void Update() override;

private:
    Ref<Widget> _widget;
};

}  // namespace corvane
