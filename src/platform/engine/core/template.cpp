/*
 * Parses XML into a flat list of nodes and builds object trees from it. Parse fills the list
 * through Node::Read; Build creates objects and components first and sets fields in a second pass,
 * leaving activation to its callers. Instantiate, InstantiateInactive, Inspect and Clone all go
 * through Build and differ in parent, name and activity. The objects of one build share a
 * TemplateOrigin, from which Clone learns the source and the neighbours of the part it copies.
 */
#include "platform/engine/core/template.h"

#include <pugixml.hpp>

#include "platform/engine/core/component_type.h"
#include "platform/engine/core/world.h"

namespace corvane {

struct TemplateOrigin {
    // Keeps the template alive while objects built from it remain; null for the inspected copy,
    // which therefore cannot be cloned.
    std::shared_ptr<const Template> source;
    Refs<Object> objects;  // by node
};

// Nodes are stored depth first, so a subtree is a run of them.
struct Template::Node {
    struct Part {
        const ComponentType* type = nullptr;
        bool enabled = true;
        // Kept as text and converted in each Build, since a reference has to resolve to the
        // objects of that build.
        std::vector<std::pair<const FieldInfo*, std::string>> values;
    };

    static void Read(const pugi::xml_node& element, int parent, std::vector<Node>& nodes);
    static Part ReadPart(const pugi::xml_node& element);
    void ReadAttribute(std::string_view key, std::string_view value);

    std::string name;
    std::string tag;
    int parent = -1;
    int end = 0;  // one past the last descendant
    // Without a value, Build keeps the layer that the object was created with.
    std::optional<int> layer;
    bool active = true;
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};
    std::vector<Part> parts;
};

void Template::Node::ReadAttribute(std::string_view key, std::string_view value) {
    if (key == "name") {
        name = value;
    } else if (key == "tag") {
        tag = value;
    } else if (key == "layer") {
        layer = static_cast<int>(ParseInteger(value));
    } else if (key == "active") {
        active = ParseBool(value);
    } else if (key == "at") {
        position = ParseVector(value);
    } else if (key == "scale") {
        scale = ParseScale(value);
    } else if (key == "rotate") {
        // A value without a space is a single angle about z: \"90\" gives (0, 0, 90), while \"0 45
        // 0\" is read as a vector.
        const bool aboutZOnly = value.find(' ') == std::string_view::npos;
        rotation = FromEuler(aboutZOnly ? Vec3(0, 0, ParseReal(value)) : Vec3(ParseVector(value)));
    } else {
        Fail("an object has no attribute '{}'", key);
    }
}

Template::Node::Part Template::Node::ReadPart(const pugi::xml_node& element) {
    Part part{ComponentType::Find(element.name())};
    Require(part.type && part.type->Create, "there is no component {}", element.name());
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        // Fields are looked up first, so a component's own field named \"enabled\" would take the
        // attribute before the switch below does.
        if (const FieldInfo* field = part.type->FindField(attribute.name())) {
            part.values.emplace_back(field, attribute.value());
            continue;
        }
        Require(std::string_view(attribute.name()) == "enabled", "{} has no field {}", element.name(),
                attribute.name());
        part.enabled = ParseBool(attribute.value());
    }
    return part;
}

void Template::Node::Read(const pugi::xml_node& element, int parent, std::vector<Node>& nodes) {
    // An index rather than a reference, because the recursive calls grow the vector and may move
    // its nodes.
    const int index = static_cast<int>(nodes.size());
    nodes.push_back({.parent = parent});
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        nodes[index].ReadAttribute(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "Object") {
            Read(child, index, nodes);
        } else {
            nodes[index].parts.push_back(ReadPart(child));
        }
    }
    // The descendants have all been appended by now. With root 0, its children 1 and 3, and 2
    // under 1, node 1 gets end 3 and the root gets end 4.
    nodes[index].end = static_cast<int>(nodes.size());
}

Template::Template() = default;

// The inspected copy goes with the template: its components hold what the template names (a model's sprites and
// their pages, a voice sheet's sounds), which would otherwise stay for the rest of the run.
Template::~Template() {
    if (_inspected) corvane::DestroyNow(_inspected);
}

Shared<Template> Template::Decode(Bundle& bundle, std::string_view name, std::string_view bytes) {
    return Parse(bytes, name, bundle.Name());
}

Shared<Template> Template::Parse(std::string_view xml, std::string_view name, std::string_view bundleName) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    Require(result && document.child("Object"), "template {} is malformed: {}", name, result.description());
    Shared<Template> parsed(new Template);
    try {
        Node::Read(document.child("Object"), -1, parsed->_nodes);
    } catch (const CheckedError& error) {
        // Raised again to put the template's name in front of the message.
        Fail("template {}: {}", name, error.what());
    }
    std::string& rootName = parsed->_nodes.front().name;
    // The name in the XML wins; the name passed in only fills a gap. The template takes the result
    // as its own name too.
    if (rootName.empty()) rootName = name;
    parsed->_name = rootName;
    parsed->_bundleName = bundleName;
    return parsed;
}

// Builds the run of nodes that starts at `rootNode` and returns its top object, still inactive.
// `outside` is empty for a whole tree; for a clone it holds the original's objects, indexed by
// node.
Object& Template::Build(int rootNode, Object* parent, Refs<Object> outside, bool holdsTemplate) const {
    const auto origin =
        std::make_shared<TemplateOrigin>(holdsTemplate ? shared_from_this() : nullptr, std::move(outside));
    Refs<Object>& objects = origin->objects;
    // Sized for the whole template even when a subtree is built, because node numbers index it.
    // Entries passed in stay, and missing ones become none.
    objects.resize(_nodes.size());
    const int end = _nodes[rootNode].end;

    for (int index = rootNode; index < end; ++index) {
        const Node& node = _nodes[index];
        // A parent precedes its children in the list, so its object already exists. Only the top
        // object takes the caller's parent.
        objects[index] = Object::Create(node.name, index == rootNode ? Ref<Object>(parent) : objects[node.parent]);
        Object& object = *objects[index];
        // Keeps the object inactive while its fields are unset; the wish from the XML is kept
        // apart in `_activeSelf`.
        object._active = false;
        object._activeSelf = node.active;
        object._tag = node.tag;
        object._layer = node.layer.value_or(object._layer);
        object._position = node.position;
        object._rotation = node.rotation;
        object._scale = node.scale;
        object._origin = origin;
        object._templateNode = index;
        for (const Node::Part& part : node.parts) {
            object.Attach(std::unique_ptr<Component>(part.type->Create()), part.type->FrameHooks);
        }
    }
    // A second pass, because a field may refer to any component of the tree.
    for (int index = rootNode; index < end; ++index) {
        // References within the subtree reach the new objects and others the original's. Cloning
        // nodes 1 and 2 of a template with four replaces entries 1 and 2, while 0 and 3 still name
        // the original's objects.
        const BindContext context{objects, objects[index], _bundleName};
        for (size_t i = 0; i < _nodes[index].parts.size(); ++i) {
            const Node::Part& part = _nodes[index].parts[i];
            // Parts and components are paired by position, so the first pass must attach them in
            // the order of the parts.
            Component& component = *objects[index]->_components[i];
            component.SetEnabled(part.enabled);
            for (const auto& [field, text] : part.values) {
                // Guarded one by one, so that a value that fails does not keep the other fields
                // from being set.
                Guarded(&component, [&] { field->Set(component, text, context); });
            }
        }
    }
    return *objects[rootNode];
}

Ref<Object> Template::Instantiate(const Ref<Object>& parent) const {
    const Ref<Object> instance = InstantiateInactive(parent);
    // Comes after the build, so hooks see fields already set. A root marked inactive in the XML
    // stays inactive.
    instance->SetActive(_nodes.front().active);
    return instance;
}

Ref<Object> Template::InstantiateInactive(const Ref<Object>& parent) const {
    Object& instance = Build(0, parent.Get(), {});
    instance._name += "(Clone)";
    // Only the root is switched off; its descendants keep their own flags for when it is switched
    // on.
    instance._activeSelf = false;
    return &instance;
}

Ref<Object> Template::Inspect() const {
    // Made once and reused, but built again if the copy has been destroyed since.
    if (_inspected) return _inspected;
    // Held by the template, the copy must not hold it in turn: neither would ever be let go of.
    _inspected = &Build(0, nullptr, {}, false);
    _inspected->_activeSelf = false;
    _inspected->_scene = World::kHiddenScene;
    return _inspected;
}

Ref<Object> Template::Clone(const Ref<Object>& original, const Ref<Object>& parent) {
    const std::shared_ptr<const TemplateOrigin> origin = original->_origin;
    Require(origin && origin->source, "{} did not come from a template", original->Name());
    // Builds from the template's node, so changes made to the original since it was built are not
    // carried over.
    const Ref<Object> clone = &origin->source->Build(original->_templateNode, parent.Get(), origin->objects);
    clone->_name += "(Clone)";
    World::Get().RefreshActivity(*clone);
    return clone;
}

}  // namespace corvane
