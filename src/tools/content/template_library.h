// Every authored template and kit, by name. A kit exists only to be included; a template is also written out for
// the game to load by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/xml_source.h"

namespace corvane::content {

struct TemplateParam {
    std::string name;
    std::string fallback;
    bool required = true;
    SourcePlace place;
};

struct TemplateSource {
    std::string name;
    bool isKit = false;
    std::shared_ptr<const XmlSource> source;
    pugi::xml_node body;  // the element that becomes the root object
    std::vector<TemplateParam> params;
    std::string folder;  // relative to the content folder, for the bundle it goes into
    std::string bundle;  // when set, the bundle it goes into whatever its folder

    const TemplateParam* FindParam(std::string_view param) const;
};

class TemplateLibrary {
public:
    // Reads one authored file: <Kit name="..."> around one element, or any element with a name as the template.
    void Add(std::shared_ptr<const XmlSource> source, std::string folder, std::string bundle = {});

    const TemplateSource* Find(std::string_view name) const;
    const std::map<std::string, TemplateSource, std::less<>>& All() const { return _templates; }

private:
    std::map<std::string, TemplateSource, std::less<>> _templates;
};

}  // namespace corvane::content
