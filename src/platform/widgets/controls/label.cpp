/*
 * Turns a string into a laid-out block of glyph quads and keeps both until something they were
 * made from changes. SetText and SetPlainText store the text and raise a version; Layout parses
 * and lays it out again when its key no longer matches, and sizing, caret, links and mesh work
 * from that result. IsStale compares the present state with the shape recorded by the last Fill,
 * which writes outline quads, then glyph quads, then underlines and strikes. BlockCorner and the
 * two Add methods read the stored layout directly, so Layout has to run before them.
 */
#include "platform/widgets/controls/label.h"

#include "platform/base/utf.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/localization.h"
#include "platform/widgets/text/font.h"
#include "platform/widgets/text/glyph_atlas.h"

namespace corvane {
namespace {

constexpr float kItalicSlant = 0.2f;
constexpr float kLineThickness = 0.06f;  // of the font size
constexpr float kUnderlineDrop = 0.12f;
constexpr float kStrikeRise = 0.3f;

// Characters that take a quad: everything above a space but the invisible spaces, so that code that lays pictures
// over a label's characters can count quads.
bool TakesQuad(char32_t code) {
    // The range holds the thin, hair and zero-width spaces; a no-break space, U+00A0, still takes
    // a quad.
    return code > U' ' && !(code >= 0x2009 && code <= 0x200b);
}

Vec2 Pixel(Vec2 pixel) {
    return pixel / Vec2(GlyphAtlas::Get().GetTexture()->Size());
}

// An empty rectangle at the centre of a texel in the atlas's top row, so that a whole quad samples
// that one texel and filtering mixes in no neighbour.
Rect UvOfPixel(int x) {
    const Vec2 center = Pixel({x + 0.5f, 0.5f});
    return {center, center};
}

}  // namespace

REGISTER_COMPONENT(Label);

void Label::Describe(Binder<Label>& b) {
    b.Property("text", &Label::SetText).Field("markup", &Label::Markup).Field("fontSize", &Label::FontSize);
    b.Field("bold", &Label::Bold).Field("align", &Label::Align).Field("overflow", &Label::Overflow);
    b.Field("maxLines", &Label::MaxLines).Field("lineHeight", &Label::LineHeight);
    b.Field("letterSpacing", &Label::LetterSpacing).Field("outline", &Label::Outline);
    b.Field("outlineColor", &Label::OutlineColor);
}

void Label::OnCreate() {
    Widget::OnCreate();
    // Run for every overflow mode, since it also finds the links that TakesTouches asks about.
    Layout();
    BeforeLayout();
}

void Label::SetText(std::string_view text) {
    // The same key can resolve to other text once the localisation revision has moved, so equal
    // text alone is not enough to return early.
    if (text == _source && _textsRevision == Localization::Revision()) return;
    _source = text;
    _textsRevision = Localization::Revision();
    _text = Localization::Resolve(text);
    ++_textVersion;
}

void Label::SetPlainText(std::string_view text) {
    Markup = false;
    // The "@@" marks the source as text that Layout must not look up again, even when the player's
    // own text begins with "@"; _text holds it without the mark. Markup stays off for later
    // SetText calls too.
    _source = std::string("@@").append(text);
    _textsRevision = Localization::Revision();
    _text = text;
    ++_textVersion;
}

std::string Label::PlainText() const {
    return Markup ? StripMarkup(_text) : _text;
}

TextFormat Label::Format() const {
    TextFormat format{.fontSize = FontSize,
                      .bold = Bold,
                      .letterSpacing = LetterSpacing,
                      .lineHeight = LineHeight,
                      .maxLines = MaxLines};
    format.align = Align;
    // Auto follows the pivot: x below 0.25 aligns left, above 0.75 right, and anything between,
    // both limits included, to the centre.
    if (Align == TextAlign::Auto) {
        const float x = PivotPoint().x;
        format.align = x < 0.25f ? TextAlign::Left : x > 0.75f ? TextAlign::Right : TextAlign::Center;
    }
    // GrowHeight passes only the width and Grow no box at all. The box is part of the layout key,
    // so the sizes that BeforeLayout writes back do not make the layout out of date again.
    switch (Overflow) {
        case TextOverflow::Grow: break;
        case TextOverflow::GrowHeight: format.box = {Width(), 0}; break;
        case TextOverflow::Shrink:
            format.box = Size();
            format.shrink = true;
            break;
        case TextOverflow::Clip: format.box = Size(); break;
    }
    return format;
}

// Whatever changes the layout must be in here, or Layout returns the old one. The text is
// represented by its version, which spares comparing strings.
Label::LayoutKey Label::CurrentLayoutKey() const {
    return {_textVersion, Markup,     FontSize,      Bold,         Align,      Overflow,
            MaxLines,     LineHeight, LetterSpacing, Format().box, GetPivot(), Localization::Revision()};
}

// The tint goes in without its alpha, which Draw applies, so a fade does not rebuild the mesh. The
// atlas revision is included because the quads hold positions in the atlas.
Label::Shape Label::CurrentShape() const {
    const UIRoot* root = UIRoot::Of(*GetObject());
    return {CurrentLayoutKey(),
            Outline,
            OutlineColor,
            VisibleCharacters,
            Size(),
            root ? root->PixelsPerUnit() : 1.0f,
            GlyphAtlas::Get().Revision(),
            Tint.WithAlpha(1),
            Grey,
            Bright,
            BrightAmount};
}

const TextLayout& Label::Layout() {
    if (_textsRevision != Localization::Revision() && _source.starts_with('@') && !_source.starts_with("@@")) {
        _textsRevision = Localization::Revision();
        _text = Localization::Resolve(_source);
        ++_textVersion;
    }
    // Taken after the lookup above, so that it carries the raised text version.
    LayoutKey key = CurrentLayoutKey();
    if (key == _laidOutKey) return _layout;
    const StyledText styled = ParseMarkup(_text, Markup);
    _layoutLinks = styled.links;
    _hasLinks = !styled.links.empty();
    _layout = LayOutText(styled, Format());
    _laidOutKey = std::move(key);
    return _layout;
}

bool Label::IsStale() {
    // Sizes the widget first, because the shape compared next contains its size.
    BeforeLayout();
    return CurrentShape() != _builtShape;
}

void Label::BeforeLayout() {
    if (Overflow == TextOverflow::Grow) SetSize(Layout().size);
    if (Overflow == TextOverflow::GrowHeight) SetSize({Width(), Layout().size.y});
}

void Label::MakePixelPerfect() {
    // Measures as if the text could grow freely, then restores the mode; a label that wraps or
    // shrinks is laid out again in its new box at the next Layout.
    const TextOverflow kept = std::exchange(Overflow, TextOverflow::Grow);
    SetSize(Layout().size);
    Overflow = kept;
}

// Spreads the room left around the block by the pivot. In a widget 600 by 60, a block of 200 by 40
// with a central pivot starts 200 from the left edge and 10 below the top.
Vec2 Label::BlockCorner() const {
    const Rect area = LocalRect();
    const Vec2 pivot = PivotPoint();
    const Vec2 block = _layout.size;
    const float x = area.min.x + (area.Size().x - block.x) * pivot.x;
    const float top = area.max.y - (area.Size().y - block.y) * (1 - pivot.y);
    return {x, top};
}

void Label::Fill(Mesh& mesh) {
    Layout();
    // Recorded before the glyphs are added: AddGlyphs reads the pixel scale from it, and if
    // finding glyphs raises the atlas revision, the next IsStale sees the difference and has the
    // mesh filled again.
    _builtShape = CurrentShape();
    mesh.Reset(GlyphAtlas::Get().GetTexture());
    _outlineQuads = 0;
    if (Outline > 0) {
        AddGlyphs(mesh, Outline, OutlineColor);
        _outlineQuads = static_cast<int>(mesh.Vertices().size() / 4);
    }
    AddGlyphs(mesh, 0, Color::White());
    // Counted before AddLines, so that underlines and strikes are not taken for characters.
    _quadCount = static_cast<int>(mesh.Vertices().size() / 4) - _outlineQuads;
    AddLines(mesh);
}

void Label::AddGlyphs(Mesh& mesh, float outline, Color outlineColor) {
    const float pixelsPerUnit = _builtShape.pixelsPerUnit;
    const Vec2 corner = BlockCorner();
    const Color own = Tint.WithAlpha(1);
    GlyphAtlas& atlas = GlyphAtlas::Get();
    int shown = 0;
    for (const PlacedCharacter& placed : _layout.characters) {
        // Blanks count as shown characters too. With VisibleCharacters at 3, the characters 0 to 2
        // are drawn and the rest are hidden.
        const bool hidden = VisibleCharacters >= 0 && shown++ >= VisibleCharacters;
        if (!TakesQuad(placed.code)) continue;
        const bool bold = placed.style.bold;
        // The glyphs still to be written are rasterised with the first: the atlas changes once for a line that types
        // out, not at every new letter, each change of the atlas drawing the whole screen again.
        const AtlasGlyph& glyph =
            atlas.Find(placed.code, placed.fontSize * pixelsPerUnit, bold, outline * pixelsPerUnit);
        if (hidden) continue;
        const Vec2 pen = corner + placed.pen;
        // The atlas measures in screen pixels, the mesh in interface units. At 2 pixels per unit,
        // a font size of 40 is rasterised at 80, and a glyph 60 pixels high comes out 30 units
        // high.
        Vec2 low = pen + glyph.offset / pixelsPerUnit;
        Vec2 high = low + glyph.size / pixelsPerUnit;
        Rect uv = glyph.uv;
        if (glyph.size.x == 0 || glyph.size.y == 0) {
            // A blank still takes its cell, so that a picture laid over it knows where it goes.
            low = pen;
            high = pen + Vec2(placed.advance, placed.fontSize * 0.8f);
            uv = UvOfPixel(1);
        }
        Color color = outline > 0 ? outlineColor : placed.style.color * (placed.style.tinted ? own : Color::White());
        // The outline ignores the character's colour but keeps its alpha, so that text faded by
        // markup fades together with its outline.
        if (outline > 0) color.a *= placed.style.color.a;
        const Rgba rgba = Rgba::From(Treated(color));
        // Only the top corners move: a quad 30 high leans 6 to the right.
        const float slant = placed.style.italic ? (high.y - low.y) * kItalicSlant : 0;
        // The lower edge takes uv.max.y, because the texture's rows run down while the widget's y
        // runs up.
        mesh.AddQuad({{low.x, low.y, 0}, {uv.min.x, uv.max.y}, rgba},
                     {{low.x + slant, high.y, 0}, {uv.min.x, uv.min.y}, rgba},
                     {{high.x + slant, high.y, 0}, {uv.max.x, uv.min.y}, rgba},
                     {{high.x, low.y, 0}, {uv.max.x, uv.max.y}, rgba});
        if (placed.code > 0xffff) {
            // Text that pictures are laid over counts UTF-16 units, two for a character beyond U+FFFF: an empty quad
            // at the glyph's right edge stands for its second unit.
            const Rect clear = UvOfPixel(1);
            const Rgba none{0, 0, 0, 0};
            mesh.AddQuad({{high.x, low.y, 0}, clear.min, none}, {{high.x, high.y, 0}, clear.min, none},
                         {{high.x, high.y, 0}, clear.min, none}, {{high.x, low.y, 0}, clear.min, none});
        }
    }
}

void Label::AddLines(Mesh& mesh) {
    const Vec2 corner = BlockCorner();
    const Color own = Tint.WithAlpha(1);
    const Rect solid = UvOfPixel(0);
    int shown = 0;
    for (const PlacedCharacter& placed : _layout.characters) {
        // Counts as AddGlyphs does, so that a line ends with the last visible character. Spaces
        // are not skipped, which keeps an underline unbroken between words.
        if (VisibleCharacters >= 0 && shown++ >= VisibleCharacters) break;
        if (!placed.style.underline && !placed.style.strike) continue;
        const Rgba rgba = Rgba::From(Treated(placed.style.color * (placed.style.tinted ? own : Color::White())));
        const Vec2 pen = corner + placed.pen;
        const float thickness = placed.fontSize * kLineThickness;
        for (const bool under : {true, false}) {
            if (under ? !placed.style.underline : !placed.style.strike) continue;
            // At font size 50 the line is 3 thick, centred 6 below the pen for an underline and 15
            // above it for a strike.
            const float y = pen.y + placed.fontSize * (under ? -kUnderlineDrop : kStrikeRise);
            mesh.AddRect({{pen.x, y - thickness / 2}, {pen.x + placed.advance, y + thickness / 2}}, solid, rgba);
        }
    }
}

void Label::Draw(DrawList& list) {
    // The label's own colour is in the vertices, because text marked [c] leaves it out; so are grey and bright.
    DrawStyle style = Style();
    style.tint = Color::White().WithAlpha(Tint.a) * Shade;
    style.grey = 0;
    list.Add(GetMesh(), GetObject()->WorldMatrix(), style);
}

Vec2 Label::CaretPoint(int index) {
    const TextLayout& layout = Layout();
    const Vec2 corner = BlockCorner();
    if (layout.characters.empty()) return {corner.x, corner.y - layout.fontSize * 0.6f};
    const bool past = index >= static_cast<int>(layout.characters.size());
    const PlacedCharacter& placed =
        layout.characters[std::clamp(index, 0, static_cast<int>(layout.characters.size()) - 1)];
    const Rect cell = layout.CellOf(placed);
    // After a final line break the caret stands one line lower, at the block's left edge, where
    // the next character would begin a line.
    if (past && placed.code == U'\n') return corner + Vec2(0, cell.Center().y - layout.linePitch);
    return corner + Vec2(past ? cell.max.x : cell.min.x, cell.Center().y);
}

std::string Label::LinkAt(Vec3 world) {
    const Vec2 local = Vec2(GetObject()->ToLocal(world)) - BlockCorner();
    for (const PlacedCharacter& placed : Layout().characters) {
        // Tests the character's cell and not its drawn quad, so spaces within a link can be
        // clicked too. A negative link index means the character belongs to no link.
        if (placed.style.link < 0 || !_layout.CellOf(placed).Contains(local)) continue;
        return _layoutLinks.at(placed.style.link);
    }
    return {};
}

bool Label::TakesTouches() const {
    return _hasLinks && static_cast<bool>(LinkClicked) && IsRunning();
}

void Label::OnClick() {
    const UIRoot* root = UIRoot::Of(*GetObject());
    const Ref<Camera> camera = root ? root->GetCamera() : nullptr;
    if (!camera) return;
    // The target is held as a copy, so the handler may set new text, which replaces the layout's
    // links.
    const std::string link = LinkAt(camera->ScreenToWorldPoint(Vec3(UICamera::CurrentPosition(), 0)));
    if (!link.empty()) LinkClicked(link);
}

}  // namespace corvane
