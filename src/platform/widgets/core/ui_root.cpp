/*
 * Collects the renderers below an interface root, sorts them and draws them with the fade and clip
 * of their panels. Collector walks the tree and gives each renderer a key; Sort turns the result
 * into the entries that Draw uses and the widget list that DrawOrder returns. Both are kept until
 * the tree version or the panel order version changes. The root also fits its own camera to the
 * design size and converts between world, screen and interface positions.
 */
#include "platform/widgets/core/ui_root.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/input/ui_camera.h"

namespace corvane {
namespace {

// How a renderer is placed in drawing order: its panel's place, then its own depth, then the order of the tree.
struct Key {
    int panelDepth;
    // The number of renderers entered before the panel was reached. Of two panels at the same
    // depth, reached after 3 and 9 renderers, the first draws completely below the second,
    // whatever the depths of their widgets.
    int panelIndex;
    int depth;
    int index;

    // Compares the fields in the order they are declared, so that order is the sorting rule.
    auto operator<=>(const Key&) const = default;
};

class Collector {
public:
    // The panel and its index are passed by value: one found here holds for this object and its
    // descendants, while siblings keep the outer one.
    void Visit(Object& object, Panel* panel, int panelIndex) {
        // What lies off the interface layers is the world cameras' to draw.
        if (!object.IsActive() || (Camera::kInterfaceLayers >> object.Layer() & 1) == 0) return;
        // One type test a component and one more a renderer: a tree is sorted again on every frame that changes it,
        // and an opening changes it on most of its frames. The object's panel holds for all its renderers, wherever
        // it stands among its components.
        _renderers.clear();
        for (const auto& component : object.OwnedComponents()) {
            if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
                if (renderer->IsRunning()) _renderers.push_back(renderer);
            } else if (auto* found = dynamic_cast<Panel*>(component.get()); found && found->IsRunning()) {
                panel = found;
                panelIndex = _index;
            }
        }
        for (Renderer* renderer : _renderers) {
            Widget* widget = dynamic_cast<Widget*>(renderer);
            // A root must not enter the list, or Draw would call itself. The children of a nested
            // root are still visited.
            if (!widget && dynamic_cast<UIRoot*>(renderer)) continue;
            // Renderers that are not widgets mix with them by their sorting order.
            const int depth = widget ? widget->Depth() : renderer->SortingOrder;
            entries.push_back({{panel ? panel->Depth() : 0, panelIndex, depth, _index++}, panel, renderer, widget});
        }
        // Recursion comes after the loop above because each visit clears the shared renderer list.
        for (const auto& child : object.OwnedChildren()) Visit(*child, panel, panelIndex);
    }

    struct Found {
        Key key;
        Panel* panel;
        Renderer* renderer;
        Widget* widget;
    };
    std::vector<Found> entries;

private:
    int _index = 0;
    // The running renderers of the object being visited: one list reused from object to object.
    std::vector<Renderer*> _renderers;
};

}  // namespace

REGISTER_COMPONENT(UIRoot);

void UIRoot::Describe(Binder<UIRoot>& b) {
    b.Field("designSize", &UIRoot::DesignSize);
}

Ref<UIRoot> UIRoot::First() {
    const std::vector<Ref<UIRoot>> all = All();
    return all.empty() ? nullptr : all.front();
}

std::vector<Ref<UIRoot>> UIRoot::All() {
    std::vector<Ref<UIRoot>> roots;
    for (Renderer* renderer : Renderer::Running()) {
        if (auto* root = dynamic_cast<UIRoot*>(renderer)) roots.emplace_back(root);
    }
    return roots;
}

Ref<UIRoot> UIRoot::Create(std::string name, int layer) {
    const Ref<Object> object = Object::Create(std::move(name));
    object->SetLayer(layer);
    const Ref<Camera> camera = object->Add<Camera>();
    // One bit for the layer: layer 5 gives a mask of 32.
    camera->CullingMask = 1 << layer;
    camera->Clear = ClearMode::Nothing;
    camera->Depth = 10 + layer;
    object->Add<UICamera>();
    // Added after the camera, so that OnCreate finds one to fit.
    return object->Add<UIRoot>();
}

Ref<Object> UIRoot::AddChild(const Shared<Template>& prefab, const Ref<Object>& parent) {
    Ref<Object> under = parent;
    if (!under) {
        const Ref<UIRoot> root = First();
        Require(static_cast<bool>(root), "there is no interface root to add {} to", prefab->Name());
        under = root->GetObject();
    }
    return prefab->Instantiate(under);
}

UIRoot* UIRoot::Of(const Object& object) {
    return object.GetInParent<UIRoot>().Get();
}

void UIRoot::OnCreate() {
    // Gives widgets that have no nearer panel one to belong to.
    GetObject()->GetOrAdd<Panel>();
    FitCamera();
}

bool UIRoot::DrawnBy(const Camera& camera) const {
    const Ref<Camera> own = GetObject()->Get<Camera>();
    // Without a camera of its own that sees its layer, the root accepts whichever camera asks.
    return !own || !own->Sees(GetObject()->Layer()) || own.Get() == &camera;
}

Ref<Camera> UIRoot::GetCamera() const {
    if (const Ref<Camera> own = GetObject()->Get<Camera>()) return own;
    return Camera::ForLayer(GetObject()->Layer());
}

// Goes from the world to the screen through the world camera, then back through the interface
// camera to the parent's space. Without an interface camera the element stays where it is.
void UIRoot::PlaceOver(Object& element, Vec3 world, const Camera& worldCamera) const {
    const Ref<Camera> camera = GetCamera();
    if (!camera) return;
    const Vec3 screen = worldCamera.WorldToScreenPoint(world);
    const Vec3 onInterface = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Ref<Object> parent = element.Parent();
    const Vec3 local = parent ? parent->ToLocal(onInterface) : onInterface;
    element.SetLocalPosition({local.x, local.y, 0});
}

Vec2 UIRoot::VisibleSize() const {
    const Ref<Camera> camera = GetCamera();
    const float aspect = camera ? camera->Aspect() : static_cast<float>(Screen::Width()) / Screen::Height();
    // The height grows when the design's width would not fit. For 1920 by 1080, an aspect of 2
    // shows 2160 by 1080, and an aspect of 4:3 shows 1920 by 1440.
    const float height = std::max(DesignSize.y, DesignSize.x / aspect);
    return {height * aspect, height};
}

float UIRoot::PixelsPerUnit() const {
    const Ref<Camera> camera = GetCamera();
    const float pixels = camera ? camera->ScreenRect().Size().y : static_cast<float>(Screen::Height());
    return pixels / VisibleSize().y;
}

void UIRoot::FitCamera() {
    const Ref<Camera> camera = GetObject()->Get<Camera>();
    if (!camera) return;
    camera->Orthographic = true;
    // The orthographic size is half the visible height, 540 for a height of 1080.
    camera->OrthographicSize = VisibleSize().y / 2;
}

void UIRoot::LateUpdate() {
    // Repeated each frame so that the view follows changes of the camera's aspect or the design
    // size.
    FitCamera();
}

void UIRoot::Sort() {
    // Both versions are noted before the walk, so a change made during it still causes another
    // sort.
    _sortedTree = Object::TreeVersion();
    _sortedDepths = Panel::OrderVersion();
    Collector collector;
    Object& object = *GetObject();
    collector.Visit(object, object.Get<Panel>().Get(), -1);
    std::ranges::stable_sort(collector.entries, {}, &Collector::Found::key);
    _order.clear();
    _widgets.clear();
    for (const Collector::Found& found : collector.entries) {
        _order.push_back({found.panel, found.renderer, found.widget});
        if (found.widget) _widgets.push_back(found.widget);
    }
}

// The returned list is refilled by the next sort, so don't hold it across changes to the tree. The
// plain panel pointers in the entries rely on the same check: a panel being disabled raises the
// order version.
const std::vector<Widget*>& UIRoot::DrawOrder() {
    if (_sortedTree != Object::TreeVersion() || _sortedDepths != Panel::OrderVersion()) Sort();
    return _widgets;
}

void UIRoot::Draw(DrawList& list) {
    DrawOrder();
    const Panel* current = nullptr;
    float alpha = 1;
    std::optional<SoftClip> clip;
    for (const Entry& entry : _order) {
        // Entries of one panel usually follow each other, so the walks up the panel chain are made
        // only where the panel changes.
        if (entry.panel != current) {
            current = entry.panel;
            alpha = current ? current->FinalAlpha() : 1;
            clip = current ? current->FinalClip() : std::nullopt;
        }
        Renderer* renderer = entry.renderer.Get();
        if (alpha <= 0 || !renderer) continue;
        // What a clip leaves out is not even built.
        if (clip && entry.widget) {
            const Bounds bounds = entry.widget->GetBounds();
            if (clip->area.Intersection({Vec2(bounds.min), Vec2(bounds.max)}).IsEmpty()) continue;
        }
        list.SetSurroundings(alpha * Tint.a, clip);
        list.SetOwner(renderer);
        Guarded(renderer, [&] { renderer->Draw(list); });
    }
    // Clears the last panel's alpha and clip so that they don't carry over to what is added to the
    // list next.
    list.SetSurroundings();
}

}  // namespace corvane
