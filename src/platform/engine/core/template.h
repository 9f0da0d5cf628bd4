// A stored tree of objects and components from which screens, models, effects and scenes are made.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Bundle;

class Template : public std::enable_shared_from_this<Template> {
public:
    static constexpr std::string_view kExtension = ".template";
    static Shared<Template> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);
    // Reads the flat form that the content compiler writes. Assets are sought in `bundleName` first.
    static Shared<Template> Parse(std::string_view xml, std::string_view name = {}, std::string_view bundleName = {});
    ~Template();

    const std::string& Name() const { return _name; }
    // The instance is named Name() + "(Clone)" and has the template's placement relative to `parent`. Objects that
    // state no layer take their parent's.
    Ref<Object> Instantiate(const Ref<Object>& parent = nullptr) const;
    // The same, but inactive and not yet woken.
    Ref<Object> InstantiateInactive(const Ref<Object>& parent = nullptr) const;
    // A copy that never wakes, for reading fields and event lists. Search it with Search::All. It lives as long as the
    // template, and does not keep it.
    Ref<Object> Inspect() const;
    // Makes another of an object that came from a template, as that template describes it.
    static Ref<Object> Clone(const Ref<Object>& original, const Ref<Object>& parent);

private:
    friend class World;
    struct Node;

    Template();
    // Leaves the new tree inactive. `objects` holds what references to nodes outside that tree resolve to. The tree
    // holds the template unless `holdsTemplate` is false, and can then not be cloned.
    Object& Build(int rootNode, Object* parent, Refs<Object> objects, bool holdsTemplate = true) const;

    std::string _name;
    std::string _bundleName;
    std::vector<Node> _nodes;
    mutable Ref<Object> _inspected;
};

}  // namespace corvane
