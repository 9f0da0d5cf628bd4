/*
 * Breaks styled text into lines and gives each character its pen position, at the wanted font size
 * or, when shrinking is allowed, at the first tried size that fits. LayOutText builds a new
 * Typesetter for each size; its constructor measures the advances and then breaks the lines, which
 * depend on them. Fits or FitsWithSplitWords judges the outcome, and Finish cuts surplus lines,
 * sizes the block and places the characters. Finish moves the layout out, so a Typesetter is used
 * up by it.
 */
#include "platform/widgets/text/text_layout.h"

#include <limits>

#include "platform/widgets/text/font.h"

namespace corvane {
namespace {

constexpr float kLineBox = 1.2f;  // the height of one line, in font sizes
constexpr float kScriptScale = 0.72f;
constexpr float kSuperscriptRise = 0.3f;
constexpr float kSubscriptDrop = 0.12f;
constexpr float kSmallestFontSize = 10;
constexpr float kShrinkStep = 0.96f;
// Keeps rounding in the summed advances from wrapping a line that fits exactly.
constexpr float kTolerance = 0.01f;
constexpr char32_t kEllipsis = 0x2026;
constexpr char32_t kIdeographicSpace = 0x3000;

bool IsInvisible(char32_t code) {
    return code < U' ' || code == 0x200b || code == 0x200d || code == 0xfe0f;
}

// Hangul is spaced into words like Latin; Chinese and Japanese may break anywhere.
bool AllowsBreakAfter(char32_t code) {
    // A tab breaks like a space because Measure has already replaced it with one. A no-break space
    // (0xa0) is not listed, so it holds its neighbours together.
    return code == U' ' || code == 0x200b || (code >= kIdeographicSpace && code <= 0x30ff) ||
           (code >= 0x4e00 && code <= 0x9fff);
}

// A half-open range of indices into the layout's characters. A line break belongs to the line it
// ends.
struct Line {
    size_t begin = 0, end = 0;
};

// One attempt at one font size.
class Typesetter {
public:
    Typesetter(const StyledText& text, const TextFormat& format, float fontSize) : _format(format) {
        _layout.fontSize = fontSize;
        _layout.linePitch = fontSize * format.lineHeight;
        Measure(text);
        BreakLines();
    }

    bool Fits() const {
        // LineLimit grants one line even in a box too low for it, so the font size is checked
        // against the height separately.
        return !_splitsWord && _lines.size() <= LineLimit() &&
               (_format.box.y <= 0 || _layout.fontSize <= _format.box.y + kTolerance);
    }
    bool FitsWithSplitWords() const { return _lines.size() <= LineLimit(); }

    TextLayout Finish() && {
        if (_lines.size() > LineLimit()) Truncate();
        _layout.lineCount = static_cast<int>(_lines.size());
        for (const Line& line : _lines) _layout.size.x = std::max(_layout.size.x, WidthOf(line));
        _layout.size.y = _layout.fontSize * kLineBox + _layout.linePitch * (_layout.lineCount - 1);
        for (int line = 0; line < _layout.lineCount; ++line) Place(line);
        return std::move(_layout);
    }

private:
    PlacedCharacter Measured(char32_t code, TextStyle style) const {
        style.bold |= _format.bold;
        const float size = _layout.fontSize * (style.script == TextStyle::Script::Normal ? 1 : kScriptScale);
        // Letter spacing is given for the format's own font size and shrinks along with the text:
        // 2 at size 28 becomes 1 at size 14.
        const float spacing = _format.letterSpacing * _layout.fontSize / _format.fontSize;
        const float advance = IsInvisible(code) ? 0 : Font::Get(style.bold).Advance(code) * size + spacing;
        return {.code = code, .style = style, .advance = advance, .fontSize = size};
    }

    void Measure(const StyledText& text) {
        std::vector<PlacedCharacter>& all = _layout.characters;
        all.reserve(text.characters.size());
        for (const auto& [code, style] : text.characters) {
            const PlacedCharacter next = Measured(code == U'\t' ? U' ' : code, style);
            if (!all.empty() && !IsBlank(all.back().code) && !IsBlank(code)) {
                // Kerning goes into the advance of the character before the pair's gap, so line
                // widths and pen positions include it without further work.
                all.back().advance += Font::Get(next.style.bold).Kerning(all.back().code, code) * next.fontSize;
            }
            all.push_back(next);
        }
    }

    // lastBreak is the index just after the latest place where a line may end. A value at or
    // before begin belongs to an earlier line and means that the current one has no such place
    // yet.
    void BreakLines() {
        const std::vector<PlacedCharacter>& all = _layout.characters;
        size_t begin = 0, lastBreak = 0;
        float width = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const bool overflows = _format.box.x > 0 && width + all[i].advance > _format.box.x + kTolerance;
            // A space or line break never wraps; it hangs over the edge. Requiring i > begin puts
            // at least one character on a line, so a box narrower than a single character yields
            // no empty lines.
            if (overflows && i > begin && all[i].code != U' ' && all[i].code != U'\n') {
                _splitsWord |= lastBreak <= begin;
                const size_t end = lastBreak > begin ? lastBreak : i;
                _lines.push_back({begin, end});
                begin = end;
                width = 0;
                // The characters after the break move to the new line and must be counted again.
                // With advances of 3 in a box of 10, "a bcd" overflows at c (12); the line ends
                // after the space and the next starts with the 3 of b.
                for (size_t carried = begin; carried < i; ++carried) width += all[carried].advance;
            }
            width += all[i].advance;
            if (AllowsBreakAfter(all[i].code)) lastBreak = i + 1;
            if (all[i].code != U'\n') continue;
            _lines.push_back({begin, i + 1});
            begin = i + 1;
            width = 0;
        }
        // Added even when empty, so there is at least one line for empty text, and a line break at
        // the very end opens an empty last line.
        _lines.push_back({begin, all.size()});
    }

    size_t LineLimit() const {
        size_t limit = _format.maxLines > 0 ? _format.maxLines : std::numeric_limits<size_t>::max();
        if (_format.box.y <= 0) return limit;
        // The first line is charged its font size and each further one the line pitch. At size 20
        // with a pitch of 26, a height of 75 leaves about 55, room for two more lines: three in
        // all. The floor at zero keeps a negative number out of the cast.
        const float room = std::max(0.0f, _format.box.y - _layout.fontSize + kTolerance);
        return std::min(limit, 1 + static_cast<size_t>(room / _layout.linePitch));
    }

    // Blanks at the end of a wrapped line hang over the edge.
    float WidthOf(Line line) const {
        const std::vector<PlacedCharacter>& all = _layout.characters;
        // With unlimited width nothing wraps, and trailing blanks count towards the width. The
        // trimming works on a copy of the range, so the blanks still belong to the line and get
        // placed.
        const bool wrapped = _format.box.x > 0;
        while (wrapped && line.end > line.begin && all[line.end - 1].code <= U' ') --line.end;
        float width = 0;
        for (size_t i = line.begin; i < line.end; ++i) width += all[i].advance;
        return width;
    }

    void Truncate() {
        std::vector<PlacedCharacter>& all = _layout.characters;
        _lines.resize(LineLimit());
        Line& last = _lines.back();
        // The word that was wrapped away fills what is left of the line.
        while (last.end < all.size() && all[last.end - 1].code != U'\n') ++last.end;
        // The ellipsis takes the style of the line's first character. A cut line has text after it
        // and so is not empty itself, which makes that index valid.
        const PlacedCharacter ellipsis = Measured(kEllipsis, all[last.begin].style);
        const auto tooWide = [&] { return _format.box.x > 0 && WidthOf(last) + ellipsis.advance > _format.box.x; };
        while (last.end > last.begin && (all[last.end - 1].code <= U' ' || tooWide())) --last.end;
        // Cuts at the old end, then widens the line by one to cover the ellipsis added next. If no
        // character fits beside it, the ellipsis stands alone.
        all.resize(last.end++);
        all.push_back(ellipsis);
        _layout.truncated = true;
    }

    // Lines are aligned against the widest line, not the box, so the block's width must be final
    // before the first call. Auto is placed like Left.
    void Place(int number) {
        const Line line = _lines[number];
        const float spare = _layout.size.x - WidthOf(line);
        float x = _format.align == TextAlign::Right ? spare : _format.align == TextAlign::Center ? spare / 2 : 0;
        // Capitals stand in the middle of the line, so that a caption looks centred on its button.
        const float baseline =
            -_layout.linePitch * number - _layout.fontSize * (kLineBox + Font::Get(_format.bold).CapHeight()) / 2;
        for (size_t i = line.begin; i < line.end; ++i) {
            PlacedCharacter& character = _layout.characters[i];
            const TextStyle::Script script = character.style.script;
            const float shift = script == TextStyle::Script::Super ? kSuperscriptRise
                                : script == TextStyle::Script::Sub ? -kSubscriptDrop
                                                                   : 0;
            character.pen = {x, baseline + _layout.fontSize * shift};
            character.line = number;
            x += character.advance;
        }
    }

    TextFormat _format;
    TextLayout _layout;
    std::vector<Line> _lines;
    bool _splitsWord = false;
};

}  // namespace

Rect TextLayout::CellOf(const PlacedCharacter& character) const {
    const float top = -linePitch * character.line;
    return {{character.pen.x, top - fontSize * kLineBox}, {character.pen.x + character.advance, top}};
}

bool IsBlank(char32_t code) {
    return code == U' ' || code == 0xa0 || code == kIdeographicSpace || IsInvisible(code);
}

TextLayout LayOutText(const StyledText& text, const TextFormat& format) {
    const float fullSize = std::max(format.fontSize, 1.0f);
    if (!format.shrink) return Typesetter(text, format, fullSize).Finish();

    // Whole words at a smaller size read better than split ones, down to half the size; below that, words may split.
    const float smallest = std::min(fullSize, kSmallestFontSize);
    for (float size = fullSize; size >= fullSize / 2; size *= kShrinkStep) {
        if (Typesetter attempt(text, format, size); attempt.Fits()) return std::move(attempt).Finish();
    }
    // Starts again from the full size, as split words may fit at a size where whole ones did not.
    // The start is capped at the box height because FitsWithSplitWords does not compare the font
    // size with it.
    for (float size = format.box.y > 0 ? std::min(fullSize, format.box.y) : fullSize; size > smallest;
         size *= kShrinkStep) {
        if (Typesetter attempt(text, format, size); attempt.FitsWithSplitWords()) return std::move(attempt).Finish();
    }
    // Nothing fitted, so the smallest size is used and Finish cuts off what is too much.
    return Typesetter(text, format, smallest).Finish();
}

}  // namespace corvane
