// Shows text: localised captions, markup, wrapping, shrinking to fit, Hangul and links.
//
//     <Label text="@example.title" fontSize="40" overflow="Shrink" size="600 60" pivot="Left"/>
#pragma once

#include <string>

#include "platform/widgets/core/widget.h"
#include "platform/widgets/input/pointer_handler.h"
#include "platform/widgets/text/text_layout.h"

namespace corvane {

// How the text meets the widget's size. Grow sizes the widget to one line of text; GrowHeight wraps at the width and
// grows downwards; Shrink lowers the font size until the text fits; Clip wraps and cuts off what does not fit.
NAMED_ENUM(TextOverflow, uint8_t, Grow, GrowHeight, Shrink, Clip);

class Label : public Widget, public PointerHandler {
public:
    static void Describe(Binder<Label>& b);

    const std::string& Text() const { return _text; }
    // "@key" is looked up in the localisation table, and looked up again when the language changes.
    void SetText(std::string_view text);
    // Text that a player wrote: its brackets are shown as they are.
    void SetPlainText(std::string_view text);
    // Without it brackets are text.
    bool Markup = true;
    float FontSize = 28;
    bool Bold = false;
    TextAlign Align = TextAlign::Auto;
    TextOverflow Overflow = TextOverflow::Grow;
    int MaxLines = 0;
    float LineHeight = 1.3f;
    float LetterSpacing = 0;
    // Pixels of the font size around each glyph, in OutlineColor, drawn behind it.
    float Outline = 0;
    Color OutlineColor = Color::Black();
    // Characters shown from the start; negative shows all. The typewriter writes it.
    int VisibleCharacters = -1;

    // Called with the link's target when a link in the text is clicked.
    Callback<void(const std::string&)> LinkClicked;

    // The layout of the current text; what is shown, once drawn or asked for.
    const TextLayout& Layout();
    // The text with markup removed.
    std::string PlainText() const;
    // The middle of the line at the left edge of the character at `index`, or past the last, in the object's space.
    Vec2 CaretPoint(int index);
    // The link under a point of the world, or empty.
    std::string LinkAt(Vec3 world);
    // Quads of the last fill, one for each character above a blank other than the invisible ones, in text order; two
    // for a character beyond U+FFFF, as UTF-16 counts it (the second one empty).
    int QuadCount() const { return _quadCount; }
    // The font size after shrinking.
    float FinalFontSize() { return Layout().fontSize; }
    // With an outline, every glyph's outline quad comes first; this many quads come before the first glyph's.
    int FirstGlyphQuad() const { return _outlineQuads; }

    void MakePixelPerfect() override;
    void Draw(DrawList& list) override;
    bool TakesTouches() const override;
    void OnClick() override;
    void OnCreate() override;

protected:
    void Fill(Mesh& mesh) override;
    bool IsStale() override;
    void BeforeLayout() override;

private:
    // What the layout was made from.
    struct LayoutKey {
        uint64_t text;
        bool markup;
        float fontSize;
        bool bold;
        TextAlign align;
        TextOverflow overflow;
        int maxLines;
        float lineHeight, letterSpacing;
        Vec2 box;
        Pivot pivot;
        int textsRevision;
        bool operator==(const LayoutKey&) const = default;
    };
    // What the mesh was made from.
    struct Shape {
        LayoutKey layout;
        float outline;
        Color outlineColor;
        int visible;
        Vec2 size;
        float pixelsPerUnit;
        int atlasRevision;
        Color tint;
        float grey;
        bool bright;
        float brightAmount;
        bool operator==(const Shape&) const = default;
    };
    LayoutKey CurrentLayoutKey() const;
    Shape CurrentShape() const;
    TextFormat Format() const;
    // Where the layout's top left corner lies in the object's space.
    Vec2 BlockCorner() const;
    void AddGlyphs(Mesh& mesh, float outline, Color outlineColor);
    void AddLines(Mesh& mesh);

    std::string _source;  // as given, before localisation
    std::string _text;
    std::optional<LayoutKey> _laidOutKey;
    Shape _builtShape{};
    TextLayout _layout;
    std::vector<std::string> _layoutLinks;
    bool _hasLinks = false;
    int _quadCount = 0;
    int _outlineQuads = 0;
    int _textsRevision = -1;
    uint64_t _textVersion = 0;
};

}  // namespace corvane
