/*
 * Reads the theme's XML into a map of tokens and a map of styles, and answers lookups from them.
 * Values are stored as written: a $token inside a token's value is resolved only when Substitute
 * meets it, and StyleFor hands back attributes whose tokens are still unreplaced. Stored values
 * and styles carry their place, so a fault in a nested token or a base style is reported where the
 * theme defines it, not where it was used.
 */
#include "tools/content/theme.h"

#include <algorithm>
#include <cctype>

namespace corvane::content {
namespace {

// A chain of base styles may hold 16 styles, at depths 0 to 15; this limit is what ends a circle
// of bases.
constexpr int kDeepestStyle = 16;

bool IsTokenCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
}

void ReadTokens(const XmlSource& source, const pugi::xml_node& group,
                std::map<std::string, SourceValue, std::less<>>& tokens) {
    for (const pugi::xml_node& element : group.children()) {
        if (element.type() != pugi::node_element || std::string_view(element.name()) == "Style") continue;
        const pugi::xml_attribute name = element.attribute("name");
        const pugi::xml_attribute value = element.attribute("value");
        // An element with neither attribute is a group, so its children are read in turn; one with
        // just one of the two is reported below.
        if (!name && !value) {
            ReadTokens(source, element, tokens);
            continue;
        }
        RequireAt(name && value, source.PlaceOf(element), "a theme token needs a name and a value");
        const bool isNew = tokens.try_emplace(name.value(), SourceValue{value.value(), source.PlaceOf(element)}).second;
        RequireAt(isNew, source.PlaceOf(element), "the theme defines ${} twice", name.value());
    }
}

}  // namespace

// The first value set for a name wins, so callers must apply the most specific source first.
void SetDefault(Attributes& attributes, std::string_view name, SourceValue value) {
    if (!FindAttribute(attributes, name)) attributes.emplace_back(std::string(name), std::move(value));
}

const SourceValue* FindAttribute(const Attributes& attributes, std::string_view name) {
    const auto found =
        std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
    return found == attributes.end() ? nullptr : &found->second;
}

Theme Theme::Read(const XmlSource& source) {
    Theme theme;
    RequireAt(std::string_view(source.Root().name()) == "Theme", source.PlaceOf(source.Root()),
              "a theme's root element is <Theme>");
    ReadTokens(source, source.Root(), theme._tokens);
    for (const pugi::xpath_node& style : source.Root().select_nodes(".//Style")) theme.AddStyle(source, style.node());
    return theme;
}

void Theme::AddStyle(const XmlSource& source, const pugi::xml_node& element) {
    Style style{.place = source.PlaceOf(element)};
    const std::string name = element.attribute("name").value();
    RequireAt(!name.empty(), style.place, "a style needs a name");
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view key = attribute.name();
        if (key == "name") continue;
        if (key == "base") {
            style.base = attribute.value();
        } else {
            style.attributes.emplace_back(key, SourceValue{attribute.value(), style.place});
        }
    }
    // `style` may already be moved from when the place is needed, so the place is worked out again
    // from the element.
    RequireAt(_styles.try_emplace(name, std::move(style)).second, source.PlaceOf(element),
              "the theme defines the style {} twice", name);
}

const SourceValue& Theme::Token(std::string_view name, const SourcePlace& place) const {
    const auto found = _tokens.find(name);
    if (found == _tokens.end()) FailAt(place, "the theme has no token ${}", name);
    return found->second;
}

std::string Theme::Substitute(std::string_view text, const SourcePlace& place) const {
    return SubstituteNested(text, place, 0);
}

// Each value is expanded before it is appended and the result is not scanned again, so a $ that
// came from $$ stays a plain dollar sign. With two tokens, a made of b, the depth is 0 for the
// text, 1 for a and 2 for b; reaching 3 means that a token has come up inside itself.
std::string Theme::SubstituteNested(std::string_view text, const SourcePlace& place, size_t depth) const {
    // Tokens may be made of tokens; a circle of them would never end, so the depth is bounded by their number.
    RequireAt(depth <= _tokens.size(), place, "the theme's tokens refer to each other in a circle");
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            result += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '$') {
            result += '$';
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && IsTokenCharacter(text[end])) ++end;
        // A token never ends in a dot, so that "$cyan." reads as the token cyan followed by a full stop.
        while (end > i + 1 && text[end - 1] == '.') --end;
        RequireAt(end > i + 1, place, "a lone $ in '{}' (write $$ for a dollar sign)", text);
        const SourceValue& token = Token(text.substr(i + 1, end - i - 1), place);
        result += SubstituteNested(token.text, token.place, depth + 1);
        // The loop's ++i then lands just after the name: for "$cyan." end is 5, i becomes 4, and
        // the dot is copied next.
        i = end - 1;
    }
    return result;
}

Attributes Theme::StyleFor(std::string_view tag, std::string_view variant, const SourcePlace& place) const {
    Attributes attributes;
    // The variant goes first because SetDefault keeps what is there: its attributes and those of
    // its bases win over the plain tag's. A named variant must exist, while a tag without a style
    // of its own just adds nothing.
    if (!variant.empty()) {
        const std::string name = fmt::format("{}.{}", tag, variant);
        RequireAt(_styles.contains(name), place, "the theme has no style {}", name);
        ApplyStyle(name, attributes, 0);
    }
    if (_styles.contains(tag)) ApplyStyle(tag, attributes, 0);
    return attributes;
}

// `name` must be a known style, since the lookup is dereferenced untested; callers check it first,
// as does the step to the base below.
void Theme::ApplyStyle(std::string_view name, Attributes& into, int depth) const {
    const Style& style = _styles.find(name)->second;
    RequireAt(depth < kDeepestStyle, style.place, "the style {} is based on itself", name);
    for (const auto& [key, value] : style.attributes) SetDefault(into, key, value);
    if (style.base.empty()) return;
    RequireAt(_styles.contains(style.base), style.place, "the theme has no style {}", style.base);
    ApplyStyle(style.base, into, depth + 1);
}

}  // namespace corvane::content
