/*
 * Follows a label's text from markup and captions through layout to glyph quads, and down to the
 * page of glyphs that those quads sample. Layout() and GetMesh() give the current state when
 * asked, while a label's own size and a changed caption are looked at after a Step().
 * Localization, Assets and GlyphAtlas are shared by the whole process, so tests set them up for
 * themselves, and those that change the texts call Localization::Reset() at their end.
 */
#include "platform/widgets/controls/label.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/scenes.h"
#include "platform/widgets/localization.h"
#include "platform/widgets/text/glyph_atlas.h"
#include "widget_test.h"

namespace corvane {
namespace {

class LabelTest : public WidgetTest {
protected:
    // With the defaults the label takes its size from its text. A caller that gives a size also
    // picks how the text deals with it: Shrink holds to both sides, GrowHeight to the width alone.
    Ref<Label> MakeLabel(std::string_view text, Vec2 size = {0, 0}, TextOverflow overflow = TextOverflow::Grow) {
        const Ref<Object> object = Object::Create("label", screen);
        const Ref<Label> label = object->Add<Label>();
        label->Overflow = overflow;
        label->SetSize(size);
        label->SetText(text);
        return label;
    }
    // The colour of each glyph quad, in text order.
    static std::vector<Rgba> QuadColors(const Ref<Label>& label) {
        std::vector<Rgba> colors;
        // The mesh is asked for first, as the quad numbers below describe it. The span looks into
        // the label's own mesh, so nothing may change the label while it is in use.
        const std::span<const Vertex> vertices = label->GetMesh().Vertices();
        for (int quad = label->FirstGlyphQuad(); quad < label->FirstGlyphQuad() + label->QuadCount(); ++quad) {
            // Four vertices make a quad, so quad * 4 is its first corner, whose colour is taken
            // for the whole glyph.
            colors.push_back(vertices[quad * 4].color);
        }
        return colors;
    }

    Ref<Object> screen = MakePanel("screen", 0);
};

TEST_F(LabelTest, MarkupColoursNestAndUnclosedTagsHoldToTheEnd) {
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    const Rgba halfTint{128, 128, 128, 255};
    const Ref<Label> label = MakeLabel("[ff0000]a[00ff00]b[-]c[-]d[ff0000]e");
    // Each colour tag goes on top of the last and [-] takes the top one off: red for a, green for
    // b, back to red for c, back to the label's white for d. The last red is never closed and
    // holds for e.
    EXPECT_THAT(QuadColors(label), testing::ElementsAre(red, green, red, white, red));

    label->SetText("[c]x[/c]y[00ff0080]z");
    // The label's colour multiplies the markup's: y has no tag, so it is white times a half, 128.
    // The alpha of z is hex 80, also 128, which an opaque grey leaves alone.
    label->SetColor(Color::Grey());
    const std::vector<Rgba> colors = QuadColors(label);
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], white) << "[c] leaves the label's own colour out";
    EXPECT_EQ(colors[1], halfTint);
    EXPECT_EQ(colors[2].a, 128) << "an unclosed colour with alpha holds to the end";

    label->SetText("[sub]low[/sub]n[sup]high [b]and [ff0000");
    // Known tags vanish from the plain text, but "[ff0000" has no closing bracket and so stays as
    // written.
    EXPECT_EQ(label->PlainText(), "lownhigh and [ff0000");
    const std::vector<PlacedCharacter>& placed = label->Layout().characters;
    // Characters are numbered without the tags: 0 to 2 are "low", 3 is the "n" at normal size and
    // height, and 4 starts "high".
    EXPECT_LT(placed[0].fontSize, label->FontSize);
    EXPECT_LT(placed[0].pen.y, placed[3].pen.y) << "[sub] is small and low";
    EXPECT_GT(placed[4].pen.y, placed[3].pen.y) << "[sup] is small and high";

    label->SetPlainText("[ff0000]typed");
    // Called for its effect: QuadCount() is read from the mesh, which has to be built for the new
    // text. The 8 characters of "[ff0000]" and the 5 of "typed" make 13.
    label->GetMesh();
    EXPECT_EQ(label->QuadCount(), 13) << "a player's brackets are text";
}

TEST_F(LabelTest, ShrinksToFitItsBoxAndWrapsWithin) {
    const std::string text = "Deploy the whole squad before the gate closes";
    const Ref<Label> shrunk = MakeLabel(text, {300, 40}, TextOverflow::Shrink);
    const TextLayout& layout = shrunk->Layout();
    // The smaller size is found in the layout alone; FontSize stays what was asked for.
    EXPECT_LT(layout.fontSize, shrunk->FontSize);
    // Half a unit is allowed for rounding in the width of 300.
    EXPECT_LE(layout.size.x, 300.5f);
    EXPECT_LE(layout.fontSize, 40);
    EXPECT_FALSE(layout.truncated);

    const Ref<Label> wrapped = MakeLabel(text + " 분대를 전개하라", {260, 0}, TextOverflow::GrowHeight);
    // The Step() lets the label take on the height of its layout; the width of 260 must come
    // through unchanged.
    Step();
    EXPECT_GT(wrapped->Layout().lineCount, 2);
    EXPECT_EQ(wrapped->Width(), 260);
    EXPECT_NEAR(wrapped->Height(), wrapped->Layout().size.y, 0.01f);

    const Ref<Label> grown = MakeLabel("Lv. 1");
    Step();
    EXPECT_EQ(grown->Size(), grown->Layout().size);
}

TEST_F(LabelTest, ReportsItsQuadsWhenFilledOnePerVisibleCharacter) {
    const Ref<Label> label = MakeLabel("a b\u3000c");
    std::vector<size_t> fills;
    label->OnFilled = Unowned([&fills](std::span<Vertex> vertices) { fills.push_back(vertices.size()); });
    Step();
    CaptureScreen();
    // Of the five characters the plain space is left out, so a, b, the wide blank and c give 4
    // quads of 4 vertices, reported in a single fill.
    EXPECT_THAT(fills, testing::ElementsAre(4u * 4)) << "the space takes no quad, the wide blank does";

    // The third quad is the wide blank: its first corner is the bottom left, the second above it.
    const std::span<const Vertex> vertices = label->GetMesh().Vertices();
    EXPECT_EQ(vertices[8].position.x, vertices[9].position.x);
    // Vertex 11 is the fourth corner of the third quad and level with the first, so the corners
    // run round the quad: up the left side, across, and down the right.
    EXPECT_EQ(vertices[8].position.y, vertices[11].position.y);
    EXPECT_LT(vertices[8].position.y, vertices[9].position.y);
    Step();
    CaptureScreen();
    EXPECT_EQ(fills.size(), 1u) << "nothing changed, so nothing is filled again";
}

TEST_F(LabelTest, CaptionsFollowAPatchOfTheTexts) {
    ASSERT_TRUE(Localization::Merge(R"({"squad.title": "Squad"})"));
    const Ref<Label> caption = MakeLabel("@squad.title");
    // A doubled @ stands for a plain one, so the text is shown as it reads and not looked up.
    const Ref<Label> escaped = MakeLabel("@@squad.title");
    EXPECT_EQ(caption->PlainText(), "Squad");
    // A text must be a string: the number is refused, and the merge reports it by returning false.
    EXPECT_FALSE(Localization::Merge(R"({"squad.title": 3})"));
    ASSERT_TRUE(Localization::Merge(R"({"squad.title": "분대"})"));
    Step();
    EXPECT_EQ(caption->PlainText(), "분대");
    EXPECT_EQ(escaped->PlainText(), "@squad.title");
    // The table outlives this test, and the patched title would otherwise show up in later ones.
    Localization::Reset();
    errors.Take();
}

TEST_F(LabelTest, ALanguageLaysItsTextsOverTheBaseTableAndKeepsThePatches) {
    // The Korean table lacks "back" on purpose, to show a lookup that falls through to the base
    // table.
    Assets::SetBuiltIn(std::make_shared<Bundle>(
        "builtin", Bundle::Files{{"Localization.json", R"({"title": "Squad", "ok": "OK", "back": "Back"})"},
                                 {"Localization.ko.json", R"({"title": "분대", "ok": "확인"})"}}));
    // Comes after SetBuiltIn(), so that the tables are those of the new bundle before the patch is
    // laid over them.
    Localization::Reset();
    ASSERT_TRUE(Localization::Merge(R"({"ok": "Confirm"})"));
    const Ref<Label> title = MakeLabel("@title");
    Localization::SetLanguage("ko");
    Step();
    EXPECT_EQ(title->PlainText(), "분대");
    // Three tables hold "ok": "OK" in the base, "확인" in the Korean one and "Confirm" in the patch.
    // The patch wins over the language, and the language over the base.
    EXPECT_EQ(Localization::Get("ok"), "Confirm") << "a patch outlasts a change of language";
    EXPECT_EQ(Localization::Get("back"), "Back");
    Localization::SetLanguage("fr");
    EXPECT_EQ(Localization::Language(), "fr");
    EXPECT_EQ(Localization::Get("title"), "Squad") << "a language without its own texts shows the base table's";
    Localization::Reset();
}

TEST_F(LabelTest, LinksAreClickedByTheirTarget) {
    const Ref<Label> label = MakeLabel("see [url=squad/7]the squad[/url] now");
    std::string opened;
    label->LinkClicked = Unowned([&opened](const std::string& target) { opened = target; });
    Step();
    // Without the tags the text reads "see the squad now", so character 5 is the "h" of "the",
    // well inside the link.
    const Rect cell = label->Layout().CellOf(label->Layout().characters[5]);
    // Layout measures from the label's top left corner, but the object's origin is in its middle.
    // Half the size to the left and up leads from one to the other.
    const Vec2 corner(-label->Width() / 2, label->Height() / 2);
    const Vec3 onLink = label->GetObject()->ToWorld(Vec3(corner + cell.Center(), 0));
    EXPECT_EQ(label->LinkAt(onLink), "squad/7");
    Tap(Vec2(onLink));
    EXPECT_EQ(opened, "squad/7");
}

// The glyph page starts small and grows as it fills: a glyph placed before keeps its picture, at the place that its
// rectangle names on the new page, and labels learn of the move from the revision.
TEST(GlyphPage, GrowsAsItFillsAndKeepsThePicturesOfItsGlyphs) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    atlas.Clear();
    // Reads a glyph's pixels off the page that is current at the time of the call. The rectangle
    // is a fraction of the page, so it is multiplied by the page's size and rounded, as the
    // product can fall just short of a whole pixel. The pixels are copied out because the cropped
    // part ends with the call.
    const auto picture = [&](const AtlasGlyph& glyph) {
        const Shared<Texture>& page = atlas.GetTexture();
        const Vec2 corner = glyph.uv.min * page->Size();
        const Bitmap part =
            page->Pixels().Crop({static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)),
                                 static_cast<int>(glyph.size.x), static_cast<int>(glyph.size.y)});
        return std::vector<Rgba>(part.Data(), part.Data() + part.Width() * part.Height());
    };
    // A shelf of letters, so that the one looked at is not on the top row.
    for (char32_t letter = U'A'; letter <= U'Z'; ++letter) {
        atlas.Find(letter, 90, false, 0);
        atlas.Find(letter + (U'a' - U'A'), 90, false, 0);
    }
    // The glyph must not touch the top, where y is 0 on a page of any height. Further down its
    // place has to change: row 128 is 0.25 of a page 512 high, but 0.125 of one 1024 high.
    ASSERT_GT(atlas.Find(U'W', 40, false, 0).uv.min.y, 0);
    const std::vector<Rgba> before = picture(atlas.Find(U'W', 40, false, 0));
    // Holding the first page keeps it alive, so a new page cannot take its address and pass for
    // it, and its size can still be compared later.
    const Shared<Texture> firstPage = atlas.GetTexture();
    const int revision = atlas.Revision();
    // Each size is a glyph of its own, so the page fills up until another replaces it. The bound
    // of 400 ends the loop if that never happens.
    for (float size = 41; atlas.GetTexture() == firstPage && size < 400; size += 1) atlas.Find(U'W', size, false, 0);

    EXPECT_EQ(atlas.GetTexture()->Width(), firstPage->Width());
    EXPECT_EQ(atlas.GetTexture()->Height(), firstPage->Height() * 2);
    EXPECT_NE(atlas.Revision(), revision);
    // The glyph is looked up again, since a rectangle taken before the growth names a place on the
    // old page.
    EXPECT_EQ(picture(atlas.Find(U'W', 40, false, 0)), before);
    // Without one opaque pixel the comparison above could pass on two blank pictures.
    EXPECT_THAT(before, testing::Contains(testing::Field(&Rgba::a, 255)));
    atlas.Clear();
    EXPECT_EQ(atlas.GetTexture()->Height(), firstPage->Height());
}

// A page grown tall in one scene is started again when another scene loads, so that the labels of the new one
// rebuild on a small page; a page of a few shelves is kept with its glyphs.
TEST_F(LabelTest, AScenesLoadStartsATallGlyphPageAgain) {
    Assets::Add(
        MakeShared<Bundle>("scenes", Bundle::Files{{"Next.template", "<Object/>"}, {"Again.template", "<Object/>"}}));
    GlyphAtlas& atlas = GlyphAtlas::Get();
    atlas.Clear();
    const int firstHeight = atlas.GetTexture()->Height();
    // A single glyph leaves the page at its first height, so the load below has no cause to start
    // it again.
    atlas.Find(U'W', 60, false, 0);
    int revision = atlas.Revision();
    Scenes::Load("Next");
    Step();
    EXPECT_EQ(atlas.Revision(), revision);

    // The height doubles each time, so a page of twice the first height does not end the loop; it
    // goes on to four times.
    for (float size = 41; atlas.GetTexture()->Height() <= 2 * firstHeight && size < 400; size += 1)
        atlas.Find(U'W', size, false, 0);
    // The loop can also end at size 400, and then the rest would say nothing about a tall page.
    ASSERT_GT(atlas.GetTexture()->Height(), 2 * firstHeight);
    // Taken anew, because growing the page has changed the revision.
    revision = atlas.Revision();
    Step();
    EXPECT_EQ(atlas.Revision(), revision) << "the same scene keeps its page";
    Scenes::Load("Again");
    Step();
    EXPECT_EQ(atlas.GetTexture()->Height(), firstHeight);
    EXPECT_NE(atlas.Revision(), revision);
}

}  // namespace
}  // namespace corvane
