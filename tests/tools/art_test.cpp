// Pictures to atlases: packing keeps every sprite apart, and borders, pivots and pixels arrive where the sprite says.
#include <gmock/gmock.h>

#include <random>

#include "platform/base/text.h"
#include "tools/content/atlas_builder.h"
#include "tools/content/atlas_packer.h"

namespace corvane::content {
namespace {

// The seed is fixed, but the standard leaves the distribution's algorithm to each library, so the
// sizes may differ between platforms. The test therefore checks rules that hold for any sizes and
// not particular places.
TEST(AtlasPackerTest, RectanglesStayApartAndInsideTheirPages) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 300);
    std::vector<PackSize> sizes;
    for (int i = 0; i < 400; ++i) sizes.push_back({side(random), side(random)});
    constexpr int kPage = 1024, kPadding = 2;
    const PackResult packed = PackRectangles(sizes, kPage, kPadding);

    ASSERT_EQ(packed.places.size(), sizes.size());
    // The 400 rectangles average about 150 by 150, roughly nine million pixels in all, while a
    // page holds about one million, so one page cannot be enough.
    EXPECT_GT(packed.pages.size(), 1u);
    // Place i belongs to size i. Its page may be smaller than kPage, so the right and bottom edges
    // are checked against the page's own size.
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackPlace& a = packed.places[i];
        const PackSize& page = packed.pages.at(a.page);
        EXPECT_GE(a.x, kPadding);
        EXPECT_GE(a.y, kPadding);
        EXPECT_LE(a.x + sizes[i].width + kPadding, page.width);
        EXPECT_LE(a.y + sizes[i].height + kPadding, page.height);
        EXPECT_LE(page.width, kPage);
        // Starting behind i visits each pair once. Places on different pages cannot overlap and
        // are skipped.
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const PackPlace& b = packed.places[j];
            // One clear axis is enough. A sprite 10 wide at x = 2 ends at 12, and with both
            // paddings its right-hand neighbour may start at 16 at the earliest.
            if (a.page != b.page) continue;
            // With their padding the two must not touch.
            const bool apart =
                a.x + sizes[i].width + 2 * kPadding <= b.x || b.x + sizes[j].width + 2 * kPadding <= a.x ||
                a.y + sizes[i].height + 2 * kPadding <= b.y || b.y + sizes[j].height + 2 * kPadding <= a.y;
            ASSERT_TRUE(apart) << "sprites " << i << " and " << j;
        }
    }
    // As wide as the page itself, it would need 1028 with its padding and so fits on no page.
    EXPECT_THROW(PackRectangles({{kPage, 10}}, kPage, kPadding), CheckedError);
}

TEST(AtlasBuilderTest, SpritesKeepTheirBordersAndPixels) {
    const Theme theme = Theme::Read(XmlSource("theme.xml", R"(<Theme><Token name="red" value="#ff0000"/></Theme>)"));
    // A sheet at twice its size: the frame's borders of 6 units become 12 pixels.
    const std::vector<SpriteArt> sprites = RenderSvg("sheet.svg", "sheet", R"(<svg xmlns="http://www.w3.org/2000/svg"
        width="64" height="32" data-scale="2">
      <rect x="0" y="0" width="32" height="32" fill="$red"/>
      <rect data-sprite="Frame" x="0" y="0" width="32" height="32" fill="none" data-border="6 6 6 8"/>
      <rect data-sprite="Dot" x="40" y="8" width="16" height="16" fill="#00ff00" data-pivot="0.5 0"/>
    </svg>)",
                                                     theme);
    // Only elements with data-sprite become sprites. The red rectangle has none; it supplies the
    // pixels for Frame, whose own fill is none.
    ASSERT_EQ(sprites.size(), 2u);
    const auto files = BuildAtlas("ui", sprites, {.pageSide = 256, .padding = 2});
    ASSERT_TRUE(files.contains("ui_0.png"));
    ASSERT_TRUE(files.contains("Frame.sprite") && files.contains("Dot.sprite"));

    // In the description, words 3 and 4 are the size, 5 and 6 the pivot, and 7 to 10 the borders.
    // All but the pivot are in pixels, so the scale of 2 turns 32 into 64 and the border of 8 into
    // 16.
    const std::vector<std::string> frame = SplitWords(files.at("Frame.sprite"));
    ASSERT_EQ(frame.size(), 12u);
    EXPECT_EQ(frame[0], "ui_0");
    EXPECT_EQ(frame[3], "64");
    EXPECT_EQ(frame[4], "64");
    EXPECT_THAT(std::vector(frame.begin() + 7, frame.begin() + 11), testing::ElementsAre("12", "12", "12", "16"));
    const std::vector<std::string> dot = SplitWords(files.at("Dot.sprite"));
    EXPECT_THAT(std::vector(dot.begin() + 3, dot.begin() + 7), testing::ElementsAre("32", "32", "0.5", "0"));
    // The first byte of a PNG signature is not a letter, so the comparison starts at the second.
    EXPECT_EQ(files.at("ui_0.png").substr(1, 3), "PNG");

    // The frame's pixels are the theme's red; the dot's are green and were cut from their own place of the sheet.
    EXPECT_THAT(std::vector<int>(sprites[0].pixels.At(5, 5), sprites[0].pixels.At(5, 5) + 4),
                testing::ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(std::vector<int>(sprites[1].pixels.At(16, 16), sprites[1].pixels.At(16, 16) + 4),
                testing::ElementsAre(0, 255, 0, 255));
}

TEST(AtlasBuilderTest, BordersWiderThanTheSpriteAreAFault) {
    const Theme theme;
    EXPECT_THAT(
        [&] {
            RenderSvg(
                "wide.svg", "wide",
                "<svg xmlns=\"http://www.w3.org/2000/svg\"\n width=\"10\" height=\"10\" data-border=\"6 0 6 0\"/>",
                theme);
        },
        testing::ThrowsMessage<SourceError>(testing::HasSubstr("wide.svg:1: the borders of wide are wider")));
}

}  // namespace
}  // namespace corvane::content
