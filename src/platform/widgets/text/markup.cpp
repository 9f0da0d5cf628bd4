/*
 * Turns tagged text into characters that each carry their own style, plus a list of link targets.
 * ParseMarkup cuts the text at brackets and feeds one MarkupReader: plain stretches go through
 * Append, which stamps the current style on them, and bracket contents go to Apply, which changes
 * that style for what follows. The text before a tag must therefore be appended before the tag is
 * applied.
 */
#include "platform/widgets/text/markup.h"

#include <charconv>
#include <optional>

#include "platform/base/utf.h"

namespace corvane {
namespace {

constexpr std::string_view kLinkPrefix = "url=";

// The value is packed as RRGGBBAA, so six digits are shifted up and given full alpha: "ff8000"
// becomes 0xff8000ff. Parsing stops at the first character that is no hex digit, and a stop before
// the end rejects the tag.
std::optional<Color> ParseHexColor(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
    if (digits.size() == 6) value = value << 8 | 0xff;
    return Color::FromBytes(value >> 24, value >> 16 & 0xff, value >> 8 & 0xff, value & 0xff);
}

class MarkupReader {
public:
    void Append(std::string_view plain) {
        for (const char32_t code : ToUtf32(plain)) {
            if (code != U'\r') result.characters.push_back({code, _style});
        }
    }

    // False when the text between the brackets is no tag.
    bool Apply(std::string_view tag) { return ApplyColor(tag) || ApplyLink(tag) || ApplySwitch(tag); }

    StyledText result;

private:
    bool ApplyColor(std::string_view tag) {
        if (tag == "-") {
            // A "[-]" with no colour open changes nothing but is still swallowed as a tag.
            if (!_colors.empty()) _colors.pop_back();
        } else if (const std::optional<Color> color = ParseHexColor(tag)) {
            _colors.push_back(*color);
        } else {
            return false;
        }
        _style.color = _colors.empty() ? Color::White() : _colors.back();
        return true;
    }

    bool ApplyLink(std::string_view tag) {
        if (tag == "/url") {
            _style.link = -1;
            return true;
        }
        if (!tag.starts_with(kLinkPrefix)) return false;
        // Taken before the target is added, so it is the index the new entry will get.
        _style.link = static_cast<int16_t>(result.links.size());
        result.links.emplace_back(tag.substr(kLinkPrefix.size()));
        return true;
    }

    // Switches do not nest: after "[b][b]x[/b]" the text is no longer bold. Either of "/sub" and
    // "/sup" returns to the normal script, whichever was open.
    bool ApplySwitch(std::string_view tag) {
        const bool opens = !tag.starts_with('/');
        if (!opens) tag.remove_prefix(1);
        if (tag == "c") {
            _style.tinted = !opens;
        } else if (tag == "b") {
            _style.bold = opens;
        } else if (tag == "i") {
            _style.italic = opens;
        } else if (tag == "u") {
            _style.underline = opens;
        } else if (tag == "s") {
            _style.strike = opens;
        } else if (tag == "sub") {
            _style.script = opens ? TextStyle::Script::Sub : TextStyle::Script::Normal;
        } else if (tag == "sup") {
            _style.script = opens ? TextStyle::Script::Super : TextStyle::Script::Normal;
        } else {
            return false;
        }
        return true;
    }

    TextStyle _style;
    std::vector<Color> _colors;
};

}  // namespace

StyledText ParseMarkup(std::string_view text, bool readTags) {
    MarkupReader reader;
    while (readTags) {
        const size_t open = text.find('[');
        // Without a '[' this search starts at npos and finds nothing, so the one test below covers
        // both a missing '[' and a missing ']'.
        const size_t close = text.find(']', open);
        if (close == std::string_view::npos) break;
        reader.Append(text.substr(0, open));
        if (reader.Apply(text.substr(open + 1, close - open - 1))) {
            text.remove_prefix(close + 1);
        } else {
            // Only the bracket itself becomes text, and reading resumes right behind it, so a tag
            // further in still counts: "[x[b]" gives "[x" and then turns bold on.
            reader.Append("[");
            text.remove_prefix(open + 1);
        }
    }
    reader.Append(text);
    return std::move(reader.result);
}

std::string StripMarkup(std::string_view text) {
    std::u32string plain;
    for (const StyledText::Character& character : ParseMarkup(text).characters) plain += character.code;
    return ToUtf8(plain);
}

}  // namespace corvane
