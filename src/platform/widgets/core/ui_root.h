// The top of an interface: it is drawn by the camera that shows its layer, scales a design of a fixed size to fit the
// window, and draws every panel below it in depth order.
//
//     <Object name="UIRoot" layer="5"><UIRoot/><Camera mask="32" clear="Nothing" depth="10"/><UICamera/></Object>
#pragma once

#include <vector>

#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {

class Panel;
class Template;
class Widget;

class UIRoot : public Renderer {
public:
    static void Describe(Binder<UIRoot>& b);

    static constexpr Vec2 kDesignSize{1920, 1080};

    // The whole of the design stays visible: a wider window shows more at the sides, a taller one more above and below.
    Vec2 DesignSize = kDesignSize;

    // The first active root, oldest first; none before one is made.
    static Ref<UIRoot> First();
    static std::vector<Ref<UIRoot>> All();
    // An object on the interface layer with a root, its camera and touch input, for scenes that have none in a
    // template.
    static Ref<UIRoot> Create(std::string name = "UIRoot", int layer = Layers::UI);
    // Instantiates a template under `parent`, or under the first root when there is none, on the parent's layer.
    static Ref<Object> AddChild(const Shared<Template>& prefab, const Ref<Object>& parent = nullptr);
    // The root above an object.
    static UIRoot* Of(const Object& object);

    // The area that the camera shows, in interface units, centred on the root.
    Vec2 VisibleSize() const;
    // Screen pixels for each interface unit.
    float PixelsPerUnit() const;
    // The camera that shows this root's layer.
    Ref<Camera> GetCamera() const;
    // Puts an element of this interface over a point of the world as `worldCamera` sees it, at depth 0 in its parent.
    void PlaceOver(Object& element, Vec3 world, const Camera& worldCamera) const;

    // Every widget that is drawn, in drawing order: by panel depth, then widget depth, then tree order. Hits go the
    // other way. Remade only when the tree, a depth or a panel's clip changed.
    const std::vector<Widget*>& DrawOrder();

    void OnCreate() override;
    void LateUpdate() override;
    void Draw(DrawList& list) override;
    bool DrawsDescendants() const override { return true; }
    // A root with a camera of its own that sees it is drawn by that camera alone: where two scenes' interfaces share a
    // layer (a story told over a battle), each camera would otherwise draw both, every widget twice.
    bool DrawnBy(const Camera& camera) const override;

private:
    struct Entry {
        Panel* panel;
        Ref<Renderer> renderer;
        Widget* widget;  // the same, when it is one
    };
    void Sort();
    void FitCamera();

    std::vector<Entry> _order;
    std::vector<Widget*> _widgets;
    uint64_t _sortedTree = ~0ull;
    uint64_t _sortedDepths = ~0ull;
};

}  // namespace corvane
