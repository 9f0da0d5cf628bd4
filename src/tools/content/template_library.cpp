/*
 * Collects authored templates and kits under their unique names and checks their shape on the way
 * in, so that the expander can rely on a body being there. An entry shares ownership of its XML
 * source, because its body is a handle into that document.
 */
#include "tools/content/template_library.h"

#include <algorithm>

namespace corvane::content {
namespace {

bool IsElement(const pugi::xml_node& node) {
    return node.type() == pugi::node_element;
}

std::vector<TemplateParam> ReadParams(const XmlSource& source, const pugi::xml_node& holder) {
    std::vector<TemplateParam> params;
    for (const pugi::xml_node& element : holder.children("Param")) {
        const pugi::xml_attribute value = element.attribute("value");
        // A missing value= makes the parameter required, while value="" is a default that happens
        // to be empty.
        TemplateParam param{element.attribute("name").value(), value.value(), !value, source.PlaceOf(element)};
        RequireAt(!param.name.empty(), param.place, "a parameter needs a name");
        params.push_back(std::move(param));
    }
    return params;
}

}  // namespace

const TemplateParam* TemplateSource::FindParam(std::string_view param) const {
    const auto found =
        std::find_if(params.begin(), params.end(), [&](const TemplateParam& p) { return p.name == param; });
    return found == params.end() ? nullptr : &*found;
}

void TemplateLibrary::Add(std::shared_ptr<const XmlSource> source, std::string folder, std::string bundle) {
    const pugi::xml_node root = source->Root();
    TemplateSource entry{.name = root.attribute("name").value(),
                         .source = source,
                         .folder = std::move(folder),
                         .bundle = std::move(bundle)};
    RequireAt(!entry.name.empty(), source->PlaceOf(root), "a template's root element needs a name");
    if (std::string_view(root.name()) == "Kit") {
        entry.isKit = true;
        entry.params = ReadParams(*source, root);
        for (const pugi::xml_node& child : root.children()) {
            // Whitespace and comments can be nodes too, so only elements count towards the single
            // body.
            if (!IsElement(child) || std::string_view(child.name()) == "Param") continue;
            RequireAt(!entry.body, source->PlaceOf(child), "a kit holds one element besides its parameters");
            entry.body = child;
        }
        RequireAt(entry.body, source->PlaceOf(root), "the kit {} holds no element", entry.name);
    } else {
        // The root is itself the object, so its Param children stay inside the body and the
        // expander passes over them.
        entry.body = root;
        entry.params = ReadParams(*source, root);
        for (const TemplateParam& param : entry.params) {
            RequireAt(!param.required, param.place, "a template that the game loads needs a value for each parameter");
        }
    }
    // Name and place are copied out first, because entry is moved away before the message needs
    // them.
    const std::string name = entry.name;
    const SourcePlace place = source->PlaceOf(root);
    // try_emplace leaves an existing entry as it was, so the message can point to the first
    // definition.
    const auto [existing, isNew] = _templates.try_emplace(name, std::move(entry));
    RequireAt(isNew, place, "{} is also defined at {}", name,
              existing->second.source->PlaceOf(existing->second.source->Root()).ToString());
}

const TemplateSource* TemplateLibrary::Find(std::string_view name) const {
    const auto found = _templates.find(name);
    return found == _templates.end() ? nullptr : &found->second;
}

}  // namespace corvane::content
