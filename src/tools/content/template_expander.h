// Works out a template's includes, repeats, slots, styles and parameters, and the binds and method names that refer
// to its scripts.
//
//     <Kit name="Button">                         a kit: included by its name as a tag
//       <Param name="text" value=""/>             a parameter with a default; one without a value must be given
//       <Sprite sprite="$frame.button">           $token: a value of the theme
//         <Label text="${text}"/>                 ${param}: a parameter of the kit, or i, n and item in a repeat
//         <Slot/>                                 where the children of the element that includes the kit go
//         <with.Button click="${click}"/>         another component on the same object
//       </Sprite>
//     </Kit>
//
//     <Repeat count="5" step="0 -120"> ... </Repeat>      or each="a|b|c"
//     <Label if="${icon}" .../>                          left out when the value is empty or false
//     <Button style="primary" .../>                      defaults from the theme's style Button.primary
//     <Panel script="Panel_Example"> <Label bind="_lblName"/> </Panel>
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/expanded_template.h"
#include "tools/content/template_library.h"
#include "tools/content/theme.h"

namespace corvane::content {

class TemplateExpander {
public:
    TemplateExpander(const TemplateLibrary& library, const Theme& theme) : _library(library), _theme(theme) {}

    ExpandedTemplate Expand(const TemplateSource& source);

private:
    struct Context {
        const TemplateSource* source = nullptr;
        std::map<std::string, SourceValue, std::less<>> params;
        int script = -1;
        // The children of the element that included this kit, and their own context.
        pugi::xml_node user;
        const Context* userContext = nullptr;
        bool* slotFilled = nullptr;

        SourcePlace PlaceOf(const pugi::xml_node& node) const { return source->source->PlaceOf(node); }
    };

    std::vector<int> ExpandElement(const pugi::xml_node& element, const Context& context, int parent);
    std::vector<int> ExpandRepeat(const pugi::xml_node& element, const Context& context, int parent);
    std::vector<int> ExpandSlot(const Context& context, int parent);
    int ExpandObject(std::string_view tag, const pugi::xml_node& element, Attributes attributes, const Context& context,
                     int parent);
    int ExpandInclude(const TemplateSource& included, const pugi::xml_node& element, Attributes attributes,
                      const Context& context, int parent);
    void ExpandChildren(const pugi::xml_node& element, const Context& context, int node);

    void ApplyStyle(std::string_view tag, Attributes& attributes, const Context& context,
                    const SourcePlace& place) const;
    Attributes ReadAttributes(const pugi::xml_node& element, const Context& context) const;
    SourceValue Substitute(std::string_view text, const Context& context, const SourcePlace& place) const;
    // None when its if= leaves it out.
    std::optional<ExpandedPart> ReadPart(const pugi::xml_node& element, const Context& context) const;
    int NewNode(int parent, const SourcePlace& place);
    void AddBind(const Context& context, const SourceValue& field, int target);

    const TemplateLibrary& _library;
    const Theme& _theme;
    ExpandedTemplate* _result = nullptr;
    std::vector<std::string> _includes;
};

}  // namespace corvane::content
