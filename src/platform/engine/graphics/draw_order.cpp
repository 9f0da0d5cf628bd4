/*
 * Collects the renderers a camera sees into a tree of entries, then walks that tree to fill the
 * draw list. Building a DrawOrder registers the running sorting groups first, then files each
 * visible renderer under its nearest group, or at the top level if it has none. Drawing sorts each
 * level on its own and descends into a group where its entry stands, so no outside renderer comes
 * between a group's members.
 */
#include "platform/engine/graphics/draw_order.h"

#include <unordered_map>

#include "platform/engine/core/object.h"
#include "platform/engine/graphics/renderer.h"

namespace corvane {
namespace {

// A renderer, or a sorting group that stands for its members.
struct Entry {
    int order;
    float distance;
    Renderer* renderer;
    std::vector<Entry>* members;
};

bool DrawsBefore(const Entry& a, const Entry& b) {
    // Lower orders go first, and within one order the farther entry: order 0 at distance 9, then
    // order 0 at 4, then order 1 at 20.
    return a.order != b.order ? a.order < b.order : a.distance > b.distance;
}

bool IsDrawnByAncestor(const Object& object) {
    if ((Camera::kInterfaceLayers >> object.Layer() & 1) == 0) return false;
    for (Ref<Object> ancestor = object.Parent(); ancestor; ancestor = ancestor->Parent()) {
        const Ref<Renderer> renderer = ancestor->Get<Renderer>();
        if (renderer && renderer->DrawsDescendants()) return true;
    }
    return false;
}

class DrawOrder {
public:
    explicit DrawOrder(const Camera& camera)
        : _forward(camera.Forward()), _sortAxis(camera.SortAxis == Vec3(0) ? _forward : camera.SortAxis) {
        for (SortingGroup* group : SortingGroup::Running())
            _groups[group->GetObject().Get()].order = group->SortingOrder;
        _top.reserve(Renderer::Running().size());
        for (Renderer* renderer : Renderer::Running()) {
            const Object& object = *renderer->GetObject();
            if (!camera.Sees(object.Layer()) || !renderer->DrawnBy(camera) || IsDrawnByAncestor(object)) continue;
            // The search starts at the object itself, so a group also takes in a renderer on its
            // own object.
            Insert({renderer->SortingOrder, 0, renderer, nullptr}, object, &object);
        }
    }

    void Draw(DrawList& list) { Draw(_top, list); }

private:
    struct Group {
        int order = 0;
        std::vector<Entry> members;
    };

    // Files the entry of `object` under the nearest group from `ancestor` upwards.
    void Insert(Entry entry, const Object& object, const Object* ancestor) {
        for (; ancestor && !_groups.empty(); ancestor = ancestor->Parent().Get()) {
            const auto found = _groups.find(ancestor);
            if (found == _groups.end()) continue;
            Group& group = found->second;
            // The first member files the group itself, once, starting from the parent so that it
            // cannot find itself. A group without members gets no entry.
            if (group.members.empty())
                Insert({group.order, 0, nullptr, &group.members}, *ancestor, ancestor->Parent().Get());
            // The sort axis is for whole figures: limbs must not change places as they rise and fall.
            entry.distance = glm::dot(object.Position(), _forward);
            group.members.push_back(entry);
            return;
        }
        entry.distance = glm::dot(object.Position(), _sortAxis);
        _top.push_back(entry);
    }

    static void Draw(std::vector<Entry>& entries, DrawList& list) {
        const auto drawsBefore = [](const Entry& a, const Entry& b) { return DrawsBefore(a, b); };
        // Stable, so entries equal in order and distance keep the order they were filed in.
        if (!std::ranges::is_sorted(entries, drawsBefore)) std::ranges::stable_sort(entries, drawsBefore);
        for (const Entry& entry : entries) {
            if (entry.members) {
                Draw(*entry.members, list);
            } else {
                list.SetOwner(entry.renderer);
                Guarded(entry.renderer, [&] { entry.renderer->Draw(list); });
                list.SetSurroundings();
            }
        }
    }

    // Must stay declared before _sortAxis, whose initialiser reads it.
    Vec3 _forward;
    Vec3 _sortAxis;
    std::vector<Entry> _top;
    // Entries point at the member vectors in here, which stay put even when the map rehashes.
    std::unordered_map<const Object*, Group> _groups;
};

}  // namespace

void CollectView(const Camera& camera, DrawList& list) {
    list.Begin(camera.WorldToClip(), camera.Forward(), camera.PixelRect().Size());
    DrawOrder(camera).Draw(list);
    list.End();
}

}  // namespace corvane
