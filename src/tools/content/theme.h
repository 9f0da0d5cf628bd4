// The one theme of colours, fonts, frames and styles that every template and picture takes its looks from, so that a
// new look is one edit of theme.xml.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/xml_source.h"

namespace corvane::content {

// An attribute as written, and where. `scope` is the script that a bare method name in it belongs to, if any.
struct SourceValue {
    std::string text;
    SourcePlace place;
    int scope = -1;
};

using Attributes = std::vector<std::pair<std::string, SourceValue>>;

class Theme {
public:
    Theme() = default;
    // Tokens are elements with a name and a value at any depth; <Style> elements hold defaults of attributes.
    static Theme Read(const XmlSource& source);

    // Replaces every $token by its value ($$ stands for a dollar sign). An unknown token is an error at `place`.
    std::string Substitute(std::string_view text, const SourcePlace& place) const;
    bool HasToken(std::string_view name) const { return _tokens.contains(name); }

    // The defaults for an element of that tag: its own style "Tag", then "Tag.variant" and the styles it is based on.
    // An unknown variant is an error at `place`.
    Attributes StyleFor(std::string_view tag, std::string_view variant, const SourcePlace& place) const;

private:
    struct Style {
        std::string base;
        Attributes attributes;
        SourcePlace place;
    };

    void AddStyle(const XmlSource& source, const pugi::xml_node& element);
    void ApplyStyle(std::string_view name, Attributes& into, int depth) const;
    std::string SubstituteNested(std::string_view text, const SourcePlace& place, size_t depth) const;
    const SourceValue& Token(std::string_view name, const SourcePlace& place) const;

    std::map<std::string, SourceValue, std::less<>> _tokens;
    std::map<std::string, Style, std::less<>> _styles;
};

// Sets `name` unless `attributes` already has it.
void SetDefault(Attributes& attributes, std::string_view name, SourceValue value);
const SourceValue* FindAttribute(const Attributes& attributes, std::string_view name);

}  // namespace corvane::content
