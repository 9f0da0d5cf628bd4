// A template with its includes, repeats, styles and parameters worked out: objects and components with their values
// as written, not yet checked against the components.
#pragma once

#include <string>
#include <vector>

#include "tools/content/theme.h"

namespace corvane::content {

struct ExpandedPart {
    std::string type;
    Attributes fields;  // "enabled" included
    SourcePlace place;
};

struct ExpandedNode {
    Attributes object;  // name, tag, layer, active, at, scale, rotate
    std::vector<ExpandedPart> parts;
    std::vector<int> children;
    int parent = -1;
    SourcePlace place;

    std::string Name() const {
        const SourceValue* name = FindAttribute(object, "name");
        return name ? name->text : std::string();
    }
};

// The component that a bare method name or a bind refers to: a part marked as the script of its object.
struct ExpandedScript {
    int node = -1;
    std::string type;
};

struct ExpandedBind {
    int script = -1;
    std::string field;
    int target = -1;
    SourcePlace place;
};

struct ExpandedTemplate {
    std::string name;
    SourcePlace place;
    std::vector<ExpandedNode> nodes;  // nodes[0] is the root; the others follow depth first
    std::vector<ExpandedScript> scripts;
    std::vector<ExpandedBind> binds;
};

// The attributes that belong to an object rather than to one of its components.
bool IsObjectAttribute(std::string_view name);

}  // namespace corvane::content
