// Breaks styled text into lines and places its characters. Measures are interface units, whatever the window's size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/named_enum.h"
#include "platform/widgets/text/markup.h"

namespace corvane {

// Auto follows the label's pivot.
NAMED_ENUM(TextAlign, uint8_t, Auto, Left, Center, Right);

struct TextFormat {
    float fontSize = 28;
    bool bold = false;
    float letterSpacing = 0;
    float lineHeight = 1.3f;  // from baseline to baseline, in font sizes
    TextAlign align = TextAlign::Left;
    Vec2 box{0};          // 0 leaves that direction unlimited
    int maxLines = 0;     // 0 for any number
    bool shrink = false;  // lowers the font size before anything is cut off
};

struct PlacedCharacter {
    char32_t code = 0;
    TextStyle style;
    Vec2 pen{0};  // on the baseline, from the block's top left corner; y is up, so negative
    float advance = 0;
    float fontSize = 0;
    int line = 0;
};

struct TextLayout {
    // One for each character of the text, blanks and line breaks included, up to where it was cut off.
    std::vector<PlacedCharacter> characters;
    Vec2 size{0};
    float fontSize = 0;
    float linePitch = 0;
    int lineCount = 0;
    bool truncated = false;  // it ends in an ellipsis

    // The rectangle that a character's advance takes on its line.
    Rect CellOf(const PlacedCharacter& character) const;
};

bool IsBlank(char32_t code);
TextLayout LayOutText(const StyledText& text, const TextFormat& format);

}  // namespace corvane
