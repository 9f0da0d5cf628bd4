#include "platform/engine/graphics/hidden_quads.h"

#include "drawing_test.h"
#include "platform/engine/graphics/draw_list.h"
#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/frame_fill.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/render_texture.h"

namespace corvane {
namespace {

constexpr Rect kViewport{{0, 0}, {40, 20}};

// A quad with the given corners in the viewport's pixels, in turn.
std::array<GpuVertex, 4> Corners(std::array<Vec2, 4> pixels) {
    std::array<GpuVertex, 4> quad;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 clip = pixels[i] / kViewport.Size() * 2.0f - 1.0f;
        quad[i] = {.position = {clip, 0, 1}, .color = {255, 255, 255, 255}};
    }
    return quad;
}

std::array<GpuVertex, 4> Box(Vec2 low, Vec2 high) {
    return Corners({low, {high.x, low.y}, high, {low.x, high.y}});
}

struct Drawn {
    std::vector<GpuVertex> vertices;
    std::vector<GpuBatch> batches;

    void Add(std::initializer_list<std::array<GpuVertex, 4>> quads, bool opaque) {
        batches.push_back({.opaque = opaque,
                           .firstQuad = static_cast<uint32_t>(vertices.size() / 4),
                           .quadCount = static_cast<uint32_t>(quads.size())});
        for (const auto& quad : quads) vertices.insert(vertices.end(), quad.begin(), quad.end());
    }
    // Onto a target that none of the batches samples.
    PassOnTarget Pass(bool clears = false) const { return {&Target(), kViewport, clears, vertices, batches}; }
    static const GpuTexture& Target() {
        static const struct : GpuTexture {
            void WriteRows(const Bitmap&, int, const Rect&) override {}
            void WriteCoverage(std::span<const uint8_t>, int, const Rect&) override {}
            uint64_t Stamp() const override { return 0; }
        } target;
        return target;
    }
};

// How many quads of the first pass's first batch are still drawn, and in how many runs.
std::pair<uint32_t, size_t> SeenOfFirst(const HiddenQuads& hidden) {
    uint32_t quads = 0;
    for (const GpuBatch& batch : hidden.Seen(0)) quads += batch.quadCount;
    return {quads, hidden.Seen(0).size()};
}

TEST(HiddenQuadsTest, OnlyWhatAnOpaqueCoverHoldsWhollyIsLeftOut) {
    struct Case {
        const char* what;
        std::array<GpuVertex, 4> under;
        std::vector<std::array<GpuVertex, 4>> cover;
        bool opaque;
        bool hidden;
    };
    const Case cases[] = {
        {"under a cover of the whole viewport", Box({5, 5}, {9, 9}), {Box({0, 0}, {40, 20})}, true, true},
        {"under a blended cover", Box({5, 5}, {9, 9}), {Box({0, 0}, {40, 20})}, false, false},
        {"reaching out of the viewport", Box({-8, -3}, {9, 9}), {Box({0, 0}, {40, 20})}, true, true},
        {"short of a cover's edge in mid pixel", Box({5, 5}, {10.1f, 9}), {Box({0, 0}, {10.4f, 20})}, true, true},
        {"past a cover's edge in mid pixel", Box({5, 5}, {10.2f, 9}), {Box({0, 0}, {10.4f, 20})}, true, false},
        {"across two pieces that share an edge",
         Box({5, 5}, {9, 15}),
         {Box({0, 0}, {40, 10.5f}), Box({0, 10.5f}, {40, 20})},
         true,
         true},
        {"across two slanting pieces of one picture",
         Box({14, 6}, {26, 14}),
         {Corners({{{4, -6}, {36, 2}, {33, 14}, {1, 6}}}), Corners({{{1, 6}, {33, 14}, {30, 26}, {-2, 18}}})},
         true,
         true},
        {"across two pieces that do not meet",
         Box({5, 5}, {9, 15}),
         {Box({0, 0}, {40, 10.5f}), Box({0, 10.6f}, {40, 20})},
         true,
         false},
        {"under a bent cover of two pieces",
         Box({14, 6}, {26, 14}),
         {Corners({{{0, 0}, {40, 0}, {40, 10}, {0, 10}}}), Corners({{{0, 10}, {40, 10}, {41, 20}, {0, 20}}})},
         true,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Drawn drawn;
        drawn.Add({test.under}, false);
        for (const auto& piece : test.cover) drawn.Add({piece}, test.opaque);
        HiddenQuads hidden;
        const PassOnTarget pass = drawn.Pass();
        hidden.Find({&pass, 1});
        EXPECT_EQ(hidden.Seen(0).front().firstQuad != 0, test.hidden);
        EXPECT_EQ(hidden.Hidden(), test.hidden ? 1u : 0u);
    }
}

TEST(HiddenQuadsTest, ABatchSplitsAroundItsHiddenQuadsAndAClearHidesThePassesBefore) {
    Drawn under;
    under.Add({Box({1, 1}, {5, 5}), Box({12, 4}, {16, 8}), Box({30, 1}, {34, 5})}, false);
    Drawn cover;
    cover.Add({Box({10, 0}, {20, 20})}, true);
    HiddenQuads hidden;
    const std::array passes{under.Pass(), cover.Pass()};
    hidden.Find(passes);
    EXPECT_EQ(SeenOfFirst(hidden), std::pair(2u, size_t{2}));
    EXPECT_EQ(hidden.Seen(0)[1].firstQuad, 2u);
    EXPECT_EQ(hidden.Seen(1).size(), 1u);

    // A pass that clears its viewport first hides all before it, but not its own quads.
    Drawn clearing;
    clearing.Add({Box({1, 1}, {5, 5})}, false);
    const std::array cleared{under.Pass(), clearing.Pass(true)};
    hidden.Find(cleared);
    EXPECT_TRUE(hidden.Seen(0).empty());
    EXPECT_EQ(hidden.Seen(1).size(), 1u);
    EXPECT_TRUE(hidden.ClearSeen(1));

    // A clear that the opaque quads drawn after it fill is not seen; one whose last column of pixel centres they miss
    // by less than the margin is.
    for (const auto& [right, seen] : {std::pair(40.0f, false), std::pair(39.6f, true)}) {
        Drawn filling;
        filling.Add({Box({0, 0}, {right, 20})}, true);
        const std::array overClear{clearing.Pass(true), filling.Pass()};
        hidden.Find(overClear);
        EXPECT_EQ(hidden.ClearSeen(0), seen) << right;
    }
    // Pieces of one layer that bend a little at their middle join into a cover of the whole viewport, but the seams
    // of such a cover may let a pixel's centre through: the clear stays.
    Drawn bent;
    const Vec2 seam{20, 10.01f};
    bent.Add({Corners({Vec2(0, 0), Vec2(20, 0), seam, Vec2(0, 10)}),
              Corners({Vec2(20, 0), Vec2(40, 0), Vec2(40, 10), seam})},
             true);
    bent.Add({Corners({Vec2(0, 10), seam, Vec2(20, 20), Vec2(0, 20)}),
              Corners({seam, Vec2(40, 10), Vec2(40, 20), Vec2(20, 20)})},
             true);
    const std::array overBent{clearing.Pass(true), bent.Pass()};
    hidden.Find(overBent);
    EXPECT_TRUE(hidden.ClearSeen(0));
}

// An opaque panel over squares: the one under it is not drawn, the picture is what blending all would give, also
// where a square reaches half a pixel past the panel's edge, over the middle of a pixel, and the window's kept picture
// is the same.
TEST_F(DrawingTest, QuadsUnderAnOpaquePanelAreLeftOutAndThePictureStays) {
    Square(kBlue, {0, 0, 3})->Size = {40, 20};
    Square(kRed, {-5, 0, 2});
    Square(kGreen, {8.5f, 0, 2})->Size = {4.8f, 4};
    const Ref<SpriteRenderer> panel = Square(Color{1, 1, 0}, {-4.8f, 0, 1});
    panel->Size = {30.4f, 20};

    DrawStats::Totals() = {};
    EXPECT_THAT(PixelAt(-5, 0), Shows(Color{1, 1, 0}));
    EXPECT_EQ(DrawStats::Totals().HiddenQuads, 1u);
    // The panel ends at 10.4, short of the middle of the pixel from 10 to 11, and the green square at 10.9.
    EXPECT_THAT(PixelAt(9, 0), Shows(Color{1, 1, 0}));
    EXPECT_THAT(PixelAt(10, 0), Shows(kGreen));
    EXPECT_THAT(PixelAt(11, 0), Shows(kBlue));
    EXPECT_THAT(PixelAt(15, 0), Shows(kBlue));

    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    DrawFrame(&whole, PictureWait::All);
    EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng());
}

// A clear under an opaque ground that fills the screen is left out; when the ground leaves a strip, the strip shows
// the clear and not what the kept picture held there.
TEST_F(DrawingTest, AClearThatOpaqueQuadsFillIsLeftOutAndOneTheyLeaveAStripOfShows) {
    camera->BackgroundColor = kGreen;
    const Ref<SpriteRenderer> ground = Square(kBlue);
    ground->Size = {40, 20};
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    EXPECT_THAT(Gpu::Get().Read(kept.OnGpu()).At(0, 10), Shows(kBlue));
    ground->Size = {36, 20};
    EXPECT_TRUE(UpdateFrame(kept, true));
    const Bitmap strip = Gpu::Get().Read(kept.OnGpu());
    EXPECT_THAT(strip.At(0, 10), Shows(kGreen));
    EXPECT_THAT(strip.At(39, 10), Shows(kGreen));
    EXPECT_THAT(strip.At(20, 10), Shows(kBlue));
}

// Two opaque grounds that fill the screen between them, neither alone nor joined into one, leave the clear out too,
// where they meet on a line between rows of pixels; where they meet within a pixel's quarter of its centre, or leave a
// row of pixels between them, the clear is drawn, and that row shows it.
TEST_F(DrawingTest, AClearThatSeveralOpaqueQuadsFillBetweenThemIsLeftOut) {
    camera->BackgroundColor = kGreen;
    const Ref<SpriteRenderer> low = Square(kBlue);
    const Ref<SpriteRenderer> high = Square(kRed);
    const auto clearShows = [] {
        double shows = 0;
        for (const FillRow& row : FrameFill()) shows += row.owner == "(the camera's clear)" ? row.pixels : 0;
        return shows > 0;
    };
    const struct {
        float lowTop, highBottom;
        bool clearShows;
    } cases[] = {{3, 1, false}, {2, 2, false}, {2.4f, 2.4f, true}, {2, 3, true}};
    RenderTexture kept(Screen::Width(), Screen::Height());
    for (const auto& [lowTop, highBottom, shows] : cases) {
        SCOPED_TRACE(testing::Message() << lowTop << " " << highBottom);
        // The upper ground is wider, so that no side of the two is the same and they are not joined.
        low->Size = {40, lowTop + 10};
        low->GetObject()->SetPosition({0, (lowTop - 10) / 2, 0});
        high->Size = {44, 10 - highBottom};
        high->GetObject()->SetPosition({0, (highBottom + 10) / 2, 0});
        EXPECT_EQ(clearShows(), shows);
        EXPECT_TRUE(UpdateFrame(kept, true));
        const Bitmap picture = Gpu::Get().Read(kept.OnGpu());
        EXPECT_THAT(picture.At(20, 19), Shows(kBlue));
        EXPECT_THAT(picture.At(20, 0), Shows(kRed));
        // The row from 2 to 3 up, the eighth from the top, whose centres the grounds leave in the last case.
        EXPECT_EQ(picture.At(20, 7) == Rgba::From(kGreen), highBottom > 2.5f);
    }
}

// The middle of a large picture, opaque in a picture that is not, drawn large from its first level is drawn without
// blending; what reaches a texel past the opaque part, or is drawn shrunk from the smaller levels, is blended.
TEST_F(DrawingTest, APartOfAPictureThatIsOpaqueIsDrawnWithoutBlending) {
    Bitmap pixels(256, 256, Rgba{0, 0, 0, 0});
    for (int y = 96; y < 160; ++y) {
        for (int x = 96; x < 160; ++x) pixels.At(x, y) = Rgba::From(kBlue);
    }
    const Shared<Texture> texture = Texture::FromPng(pixels.EncodePng());
    // Which texels are opaque is known once the picture is read.
    texture->OnGpu();
    const auto opaqueWhenDrawn = [&](Rect uvTexels, Vec2 size) {
        Mesh mesh;
        mesh.Reset(texture);
        mesh.AddRect({-size / 2.0f, size / 2.0f}, {uvTexels.min / 256.0f, uvTexels.max / 256.0f},
                     Rgba::From(Color::White()));
        DrawList list;
        list.Begin(glm::scale(Mat4(1), Vec3(2.0f / 40, 2.0f / 20, 1)), {0, 0, 1}, {40, 20});
        list.Add(mesh, Mat4(1));
        list.End();
        const std::span<const GpuBatch> batches = list.ResolveBatches();
        return batches.size() == 1 && batches.front().opaque;
    };
    EXPECT_TRUE(opaqueWhenDrawn({{97, 97}, {137, 117}}, {40, 20}));
    EXPECT_FALSE(opaqueWhenDrawn({{97, 97}, {160, 117}}, {40, 20}));
    EXPECT_FALSE(opaqueWhenDrawn({{96, 97}, {136, 117}}, {40, 20}));
    // Shrunk to a third, so that the smaller levels are sampled.
    EXPECT_FALSE(opaqueWhenDrawn({{97, 97}, {157, 157}}, {20, 20}));
    // Too small to be worth a draw call of its own.
    EXPECT_FALSE(opaqueWhenDrawn({{100, 100}, {108, 108}}, {8, 8}));
}

}  // namespace
}  // namespace corvane
