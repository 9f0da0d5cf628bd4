/*
 * Finds objects and components by walking the tree depth first, in sibling order. Searches across
 * scenes start from Roots(), which leaves out the hidden scene, and check there whether each root
 * is active, since the walks below test only the children they enter. Component searches share
 * Walk and differ in the filter they pass and in whether they stop at the first match.
 */
#include "platform/engine/core/object.h"

#include <functional>

#include "platform/engine/core/world.h"

namespace corvane {
namespace {

// Asks for the object's own switch, not IsActive, so that a search started on an inactive object
// still enters the children that are switched on themselves.
bool Enters(const Object& object, Search search) {
    return search == Search::All || object.IsActiveSelf();
}

// Visits the components of a tree depth first until `stop` answers true, and gives that component.
template <class Stop>
Component* Walk(const Object& object, Search search, const Stop& stop) {
    // These are the live lists, not copies, so `stop` must not add or remove components or
    // children.
    for (const auto& component : object.OwnedComponents()) {
        if (stop(*component)) return component.get();
    }
    for (const auto& child : object.OwnedChildren()) {
        if (!Enters(*child, search)) continue;
        if (Component* found = Walk(*child, search, stop)) return found;
    }
    return nullptr;
}

}  // namespace

Refs<Object> Object::Roots() {
    Refs<Object> roots;
    for (const auto& root : World::Get().Roots) {
        // Objects put away in the hidden scene are also in the World's `Roots`, so without this
        // test the searches across scenes would find them.
        if (root->_scene != World::kHiddenScene) roots.emplace_back(root.get());
    }
    return roots;
}

int Object::CountAlive() {
    const std::function<int(const Object&)> count = [&](const Object& object) {
        int alive = 1;
        for (const auto& child : object._children) alive += count(*child);
        return alive;
    };
    int alive = 0;
    // Goes through the World's own list instead of Roots(), so that hidden trees count too. A root
    // with two childless children adds 3.
    for (const auto& root : World::Get().Roots) alive += count(*root);
    return alive;
}

Ref<Object> Object::FindNamed(std::string_view name) {
    for (const Ref<Object>& root : Roots()) {
        if (!root->_active) continue;
        // FindDescendant does not test the object it starts from, so the root is compared here.
        if (root->_name == name) return root;
        if (const Ref<Object> found = root->FindDescendant(name, Search::Active)) return found;
    }
    return nullptr;
}

Ref<Object> Object::Find(std::string_view path) const {
    // Without a slash this is npos, and substr then takes the whole path as the name.
    const size_t slash = path.find('/');
    for (const auto& child : _children) {
        if (child->_name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child.get();
        // When the rest of the path is not under this child, the loop goes on, as a later sibling
        // may bear the same name. With two children "a", "a/b" is found even if only the second
        // has a "b".
        if (const Ref<Object> found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Ref<Object> Object::FindDescendant(std::string_view name, Search search) const {
    for (const auto& child : _children) {
        if (!Enters(*child, search)) continue;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct child further on.
        if (child->_name == name) return child.get();
        if (const Ref<Object> found = child->FindDescendant(name, search)) return found;
    }
    return nullptr;
}

Component* Object::FirstInScenes(Filter filter, Search search) {
    for (const Ref<Object>& root : Roots()) {
        if (search == Search::Active && !root->_active) continue;
        if (Component* found = root->FirstBelow(filter, search)) return found;
    }
    return nullptr;
}

Object::Found Object::AllInScenes(Filter filter, Search search) {
    Found all;
    for (const Ref<Object>& root : Roots()) {
        if (search == Search::Active && !root->_active) continue;
        const Found found = root->AllBelow(filter, search);
        // Keeps the order of the roots, and within each tree the order of the walk.
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

Component* Object::First(Filter filter) const {
    for (const auto& component : _components) {
        if (filter(*component)) return component.get();
    }
    return nullptr;
}

Component* Object::FirstBelow(Filter filter, Search search) const {
    return Walk(*this, search, filter);
}

Component* Object::FirstAbove(Filter filter) const {
    Component* own = First(filter);
    // Climbs until an object has a match. At a root without one, `own` is null and becomes the
    // answer.
    return own || !_parent ? own : _parent->FirstAbove(filter);
}

Object::Found Object::All(Filter filter) const {
    Found found;
    for (const auto& component : _components) {
        if (filter(*component)) found.push_back(component.get());
    }
    return found;
}

Object::Found Object::AllBelow(Filter filter, Search search) const {
    Found found;
    Walk(*this, search, [&](Component& component) {
        if (filter(component)) found.push_back(&component);
        // Answering false keeps the walk going through the whole tree, so its own result is always
        // null and is ignored.
        return false;
    });
    return found;
}

}  // namespace corvane
