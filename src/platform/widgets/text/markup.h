// Reads the tags in a label's text. A tag that is never closed holds to the end; brackets that form no tag are text.
//
//   [rrggbb] [rrggbbaa] ... [-]   a colour, multiplied with the label's own; they nest
//   [c] ... [/c]                  leaves the label's own colour out
//   [b] [i] [u] [s] [sub] [sup]   bold, italic, underlined, struck through, small and low, small and high
//   [url=target] ... [/url]       a link
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/math.h"

namespace corvane {

struct TextStyle {
    enum class Script : uint8_t { Normal, Sub, Super };

    Color color;
    bool tinted = true;
    bool bold = false, italic = false, underline = false, strike = false;
    Script script = Script::Normal;
    int16_t link = -1;  // index into StyledText::links
};

struct StyledText {
    struct Character {
        char32_t code = 0;
        TextStyle style;
    };

    std::vector<Character> characters;
    std::vector<std::string> links;
};

// With `readTags` false every character stands for itself.
StyledText ParseMarkup(std::string_view text, bool readTags = true);
std::string StripMarkup(std::string_view text);

}  // namespace corvane
