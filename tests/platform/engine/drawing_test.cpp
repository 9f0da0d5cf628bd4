#include "drawing_test.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include <malloc.h>
#include <png.h>

#include "allocation_watch.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/backend/application.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/frame_fill.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/highlighter.h"
#include "platform/engine/graphics/radial_glow.h"
#include "platform/engine/graphics/screen_cover.h"
#include "platform/engine/graphics/still_picture.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of the bytes its allocator has handed out and not taken back.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace corvane {
namespace {

class MeshRenderer : public Renderer {
public:
    void Draw(DrawList& list) override { list.Add(mesh, GetObject()->WorldMatrix(), style); }

    Mesh mesh;
    DrawStyle style;
};

TEST_F(DrawingTest, SpritesStandUprightAndFlipScrollAndSlice) {
    const Ref<SpriteRenderer> sprite = Square(kRed);
    sprite->Art = MakeArt({{kRed, kGreen}, {kBlue, Color::White()}});
    sprite->Mode = SpriteMode::Simple;
    EXPECT_THAT(PixelAt(-1, 0), Shows(kRed));
    EXPECT_THAT(PixelAt(-1, -1), Shows(kBlue));

    sprite->FlipX = true;
    EXPECT_THAT(PixelAt(-1, 0), Shows(kGreen));

    sprite->FlipX = false;
    sprite->TextureOffset = {0.5f, 0};
    EXPECT_THAT(PixelAt(-1, 0), Shows(kGreen));
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));

    sprite->Art = MakeArt({{kRed, kGreen, kGreen, kGreen, kBlue}});
    sprite->Art->Border = {.left = 1, .right = 1};
    sprite->Mode = SpriteMode::Sliced;
    sprite->Size = {20, 2};
    EXPECT_THAT(PixelAt(-10, 0), Shows(kRed));
    EXPECT_THAT(PixelAt(-5, 0), Shows(kGreen));
    EXPECT_THAT(PixelAt(9, 0), Shows(kBlue));
    EXPECT_EQ(sprite->GetBounds().Size(), Vec3(20, 2, 0));
}

TEST_F(DrawingTest, StylesColourWhatLiesBeneath) {
    Square(kBlue);
    const Ref<SpriteRenderer> top = Square(kRed);
    const std::pair<DrawStyle, Color> cases[] = {
        {{.tint = {1, 1, 1, 0.5f}}, {0.5f, 0, 0.5f}},
        {{.blend = BlendMode::Additive}, {1, 0, 1}},
        {{.grey = 1}, {0.3f, 0.3f, 0.3f}},
        {{.flash = 1}, Color::White()},
        {{.tint = kGreen, .flash = 0.5f}, {0, 0.5f, 0}},
    };
    for (const auto& [style, expected] : cases) {
        std::tie(top->Tint, top->Blend, top->Grey, top->Flash) =
            std::tie(style.tint, style.blend, style.grey, style.flash);
        EXPECT_THAT(PixelAt(0, 0), Shows(expected));
    }
}

TEST_F(DrawingTest, OrderComesBeforeDistanceAndGroupsStayTogether) {
    const Ref<Object> figure = Object::Create("Figure");
    const Ref<SpriteRenderer> near = Square(kRed, {0, 0, -1}, figure);
    const Ref<SpriteRenderer> far = Square(kGreen, {0, -1, 1});
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));

    camera->SortAxis = {0, 1, 0};
    EXPECT_THAT(PixelAt(0, 0), Shows(kGreen));

    near->SortingOrder = 5;
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));

    figure->Add<SortingGroup>()->SortingOrder = -1;
    EXPECT_THAT(PixelAt(0, 0), Shows(kGreen));

    far->GetObject()->SetLayer(Layers::UI);
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));

    figure->DestroyNow();
    EXPECT_THAT(PixelAt(0, 0), Shows(Color::Black()));
}

TEST_F(DrawingTest, BatchingRegroupsOnlyWhatDoesNotOverlapAndAStillScreenRebuildsNothing) {
    const Shared<Sprite> frame = MakeArt({{kRed}});
    const Shared<Sprite> caption = MakeArt({{kGreen}});
    for (int x = -15; x <= 15; x += 5) {
        Square(kRed, {x, 0, 0})->Art = frame;
        Square(kGreen, {x, 1, 0})->Art = caption;
    }
    EXPECT_THAT(PixelAt(15, 0), Shows(kGreen));
    EXPECT_EQ(DrawStats::Totals().DrawCalls, 2u);

    DrawStats::Totals() = {};
    Step();
    CaptureScreen();
    EXPECT_EQ(DrawStats::Totals().MeshRebuilds + DrawStats::Totals().TextureUploads, 0u);

    Square(kRed)->Art = frame;
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));
}

// A frame gathers each camera's view once, into lists that keep their room: drawing many moving sprites allocates no
// more often than drawing a few, and sends them in one draw call.
TEST_F(DrawingTest, AFrameOfMovingSpritesAllocatesNoMoreForMoreOfThem) {
    const Shared<Sprite> art = MakeArt({{kRed}});
    RenderTexture screen(Screen::Width(), Screen::Height());
    std::vector<Ref<Object>> sprites;
    const auto frameAllocations = [&](size_t count) {
        while (sprites.size() < count) {
            const Ref<SpriteRenderer> sprite = Object::Create("Sprite")->Add<SpriteRenderer>();
            sprite->Art = art;
            sprites.push_back(sprite->GetObject());
        }
        const auto move = [&](float by) {
            for (size_t i = 0; i < sprites.size(); ++i)
                sprites[i]->SetPosition({static_cast<float>(i % 30) - 15 + by, static_cast<float>(i % 17) - 8, 0});
            DrawFrame(&screen, PictureWait::All);
        };
        move(0);
        move(0.5f);
        DrawStats::Totals() = {};
        const size_t allocations = WatchAllocations([&] { move(0.25f); }).count;
        EXPECT_EQ(DrawStats::Totals().DrawCalls, 1u) << count << " sprites";
        return allocations;
    };
    const size_t few = frameAllocations(20);
    EXPECT_EQ(frameAllocations(2000), few);
}

// Each view's list holds its quads once: they are sorted by picture in room that the lists of the thread share, and
// a list grows only to what its views write. Four lists of 2,000 quads that take turns between two pictures, a group
// each, held each quad about twice beside the room they doubled ahead.
TEST_F(DrawingTest, ViewsOfManyGroupsHoldTheirQuadsOnceAndShareTheRoomToSortThem) {
    const Shared<Texture> red = Texture::FromBitmap(Bitmap(2, 2, Rgba::From(kRed)));
    const Shared<Texture> blue = Texture::FromBitmap(Bitmap(2, 2, Rgba::From(kBlue)));
    Mesh reds, blues;
    reds.Reset(red);
    blues.Reset(blue);
    for (int i = 0; i < 20; ++i) {
        reds.AddRect({{-0.5f, -0.5f}, {0.5f, 0.5f}});
        blues.AddRect({{-0.4f, -0.4f}, {0.6f, 0.6f}});
    }
    constexpr int kLists = 4;
    constexpr size_t kQuadsEach = 2 * 20 * 50;
    const auto heldBytes = []() -> size_t {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's allocator stands in for the system's, whose counts then stay at nothing.
        return __sanitizer_get_current_allocated_bytes();
#else
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
#endif
    };
    {
        // The device and the pictures' copies on it come first, with a list too small to count.
        DrawList first;
        first.Begin(Mat4(1), {0, 0, 1}, Vec2(1280, 720));
        first.Add(reds, Mat4(1));
        first.Add(blues, Mat4(1));
        first.End();
        first.ResolveBatches();
    }
    const size_t before = heldBytes();
    std::vector<std::unique_ptr<DrawList>> lists;
    for (int i = 0; i < kLists; ++i) {
        DrawList& list = *lists.emplace_back(std::make_unique<DrawList>());
        list.Begin(Mat4(1), {0, 0, 1}, Vec2(1280, 720));
        for (int turn = 0; turn < 50; ++turn) {
            list.Add(reds, Mat4(1));
            list.Add(blues, Mat4(1));
        }
        list.End();
        ASSERT_EQ(list.Vertices().size(), kQuadsEach * 4);
        ASSERT_GT(list.BatchCount(), 2u);
        // Sorted by picture all the same: every red quad of a group before the next group's blue ones.
        const std::span<const GpuBatch> batches = list.ResolveBatches();
        EXPECT_EQ(batches.back().firstQuad + batches.back().quadCount, kQuadsEach);
    }
    const size_t quadBytes = kLists * kQuadsEach * 4 * sizeof(GpuVertex);
    const size_t held = heldBytes() - before;
    EXPECT_GE(held, quadBytes);
    // Each list's room ahead, up to a third more here, and the room to sort in, one list's quads; the lists held
    // two and a half times their quads, their doubled room ahead twice over.
    EXPECT_LT(held, 2 * quadBytes) << held << " bytes for " << quadBytes;
}

TEST_F(DrawingTest, AClipFadesItsEdgesAndDropsWhatIsOutside) {
    const Ref<MeshRenderer> sheet = Object::Create("Sheet")->Add<MeshRenderer>();
    sheet->mesh.AddRect({{-15, -8}, {15, 8}});
    sheet->style.clip = SoftClip{{{0, 2}, {12, 6}}, {4, 0}};
    EXPECT_THAT(PixelAt(6, 2), Shows(Color::White()));
    EXPECT_THAT(PixelAt(6, 1), Shows(Color::Black()));
    EXPECT_THAT(PixelAt(-1, 4), Shows(Color::Black()));
    EXPECT_THAT(PixelAt(1, 4), Shows(Color{0.375f, 0.375f, 0.375f}));

    DrawStats::Totals() = {};
    sheet->GetObject()->SetPosition({-16, 0, 0});
    CaptureScreen();
    EXPECT_EQ(DrawStats::Totals().Quads, 0u);
}

TEST_F(DrawingTest, ARenderTextureKeepsItsAlphaAndItsWayUp) {
    const Ref<Camera> portrait = MakeCamera();
    portrait->Depth = 9;
    portrait->GetObject()->SetPosition({100, 0, -10});
    portrait->TargetTexture = MakeShared<RenderTexture>(20, 20);
    Square(kRed.WithAlpha(0.5f), {100, 5, 0});
    const Ref<SpriteRenderer> picture = Square(kRed);
    picture->Art = Sprite::FromTexture(portrait->TargetTexture, 1);
    picture->Mode = SpriteMode::Simple;

    EXPECT_THAT(PixelAt(0, 5, Backdrop::Transparent), Shows(kRed.WithAlpha(0.5f)));
    EXPECT_THAT(portrait->TargetTexture->Pixels().At(10, 4), Shows(kRed.WithAlpha(0.5f)));
    camera->BackgroundColor = kBlue;
    EXPECT_THAT(PixelAt(0, 5), Shows(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(PixelAt(0, -5), Shows(kBlue));
}

class StillPictureTest : public DrawingTest {
protected:
    // A template whose still is red on its left half and blue on its right.
    static Shared<Template> Halves() {
        Bitmap halves(2, 1);
        halves.At(0, 0) = Rgba::From(kRed);
        halves.At(1, 0) = Rgba::From(kBlue);
        Assets::Add(MakeShared<Bundle>(
            "art",
            Bundle::Files{{"halves.png", halves.EncodePng()},
                          {"halves.sprite", "halves 0 0 2 1 0.5 0.5 0 0 0 0 1"},
                          {"Halves.template", R"(<Object name="Halves"><SpriteRenderer sprite="halves"/></Object>)"}}));
        return Assets::Get<Template>("Halves");
    }

    static bool ShowsHalves(const Shared<RenderTexture>& still) {
        return still->Pixels().At(1, 5) == Rgba::From(kRed) && still->Pixels().At(18, 5) == Rgba::From(kBlue);
    }
};

// A still picture shows the template as it is made, its art decoded on a worker so that no frame waits for it, and
// once it is drawn neither the instance nor its art is kept.
TEST_F(StillPictureTest, AStillPictureOfATemplateKeepsNothingOfIt) {
    const Shared<Template> prefab = Halves();
    const std::weak_ptr<Texture> page = Assets::Get<Texture>("halves");
    const auto drawn = &StillPictureTest::ShowsHalves;
    const auto framesUntilDrawn = [&](const Shared<RenderTexture>& still) {
        return FramesUntil([&] { return drawn(still); });
    };

    const Shared<RenderTexture> still = DrawStillPicture(prefab, 1, 20, 10);
    const Shared<RenderTexture> next = DrawStillPicture(prefab, 1, 20, 10);
    DrawStillPicture(prefab, 1, 20, 10);  // let go before it is drawn
    EXPECT_THAT(still->Pixels().At(1, 5), Shows(Color::Clear())) << "drawn at the start of a later frame";
    framesUntilDrawn(still);
    EXPECT_TRUE(drawn(still));
    EXPECT_FALSE(Object::FindNamed("Halves(Clone)"));
    EXPECT_THAT(next->Pixels().At(1, 5), Shows(Color::Clear())) << "one at a time";
    EXPECT_GE(framesUntilDrawn(next), 2) << "the art of the one before goes first";
    EXPECT_TRUE(drawn(next));
    Step(2);
    EXPECT_TRUE(page.expired()) << "the art goes once the last instance is freed, not seconds later";
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0, 0, 0})) << "nothing of it is on the screen";
}

// A picture of the whole screen, as a journey's shot takes it, shows the stills that a list just opened ordered, not
// the clear textures that the window's next frames fill one by one.
TEST_F(StillPictureTest, APictureOfTheScreenDrawsTheStillsOrderedBeforeIt) {
    const Shared<Template> prefab = Halves();
    const Shared<RenderTexture> first = DrawStillPicture(prefab, 1, 20, 10);
    const Shared<RenderTexture> second = DrawStillPicture(prefab, 1, 20, 10);
    CaptureScreen();
    EXPECT_TRUE(ShowsHalves(first));
    EXPECT_TRUE(ShowsHalves(second));
    EXPECT_FALSE(Object::FindNamed("Halves(Clone)"));
}

// Art far larger than the picture shows it is drawn from a copy as small as the picture needs, made on a worker: the
// art itself never goes to the GPU for it. Art on the GPU already is drawn as it is.
TEST_F(StillPictureTest, AStillPictureDrawsLargeArtFromASmallCopy) {
    Bitmap halves(64, 32, Rgba::From(kRed));
    halves.Paste(Bitmap(32, 32, Rgba::From(kBlue)), 32, 0);
    Assets::Add(MakeShared<Bundle>(
        "art", Bundle::Files{{"big.png", halves.EncodePng()},
                             {"big.sprite", "big 0 0 64 32 0.5 0.5 0 0 0 0 1"},
                             {"Big.template", R"(<Object name="Big"><SpriteRenderer sprite="big"/></Object>)"}}));
    const Shared<Template> prefab = Assets::Get<Template>("Big");
    const Shared<Texture> art = Assets::Get<Texture>("big");
    const auto drawn = [](const Shared<RenderTexture>& still) {
        return still->Pixels().At(1, 2) == Rgba::From(kRed) && still->Pixels().At(6, 2) == Rgba::From(kBlue);
    };

    // Eight units to a pixel: the copy is an eighth of the art each way.
    const Shared<RenderTexture> small = DrawStillPicture(prefab, 32, 8, 4);
    FramesUntil([&] { return drawn(small); });
    EXPECT_TRUE(drawn(small));
    EXPECT_FALSE(art->IsOnGpu());
    EXPECT_EQ(DrawStats::Totals().TextureUploads, 1u) << "the copy";

    Square(kGreen)->Art = Sprite::FromTexture(art, 1);
    CaptureScreen();
    ASSERT_TRUE(art->IsOnGpu());
    const uint64_t uploads = DrawStats::Totals().TextureUploads;
    const Shared<RenderTexture> again = DrawStillPicture(prefab, 32, 8, 4);
    FramesUntil([&] { return drawn(again); });
    EXPECT_TRUE(drawn(again));
    EXPECT_EQ(DrawStats::Totals().TextureUploads, uploads);
}

// A picture file of any of the kinds the art comes in is read as the same colours; one cut short is refused.
TEST(BitmapTest, APictureFileOfEveryKindIsReadAsItsColours) {
    const std::vector<Rgba> pixels{{255, 0, 0, 255}, {0, 128, 0, 64}, {10, 20, 30, 0}, {255, 255, 255, 255}};
    const auto written = [&](png_uint_32 format, const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& map) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 2;
        image.format = format;
        image.colormap_entries = static_cast<png_uint_32>(map.size() / 4);
        png_alloc_size_t size = 0;
        png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, map.empty() ? nullptr : map.data());
        std::string file(size, '\0');
        EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, bytes.data(), 0,
                                              map.empty() ? nullptr : map.data()));
        file.resize(size);
        return file;
    };
    std::vector<uint8_t> rgba, rgb, grey, greyAlpha, map;
    for (const Rgba& pixel : pixels) {
        rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        rgb.insert(rgb.end(), {pixel.r, pixel.g, pixel.b});
        grey.push_back(pixel.g);
        greyAlpha.insert(greyAlpha.end(), {pixel.g, pixel.a});
        map.insert(map.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
    const auto opaque = [&](auto colour) {
        std::vector<Rgba> out;
        for (const Rgba& pixel : pixels) out.push_back(colour(pixel));
        return out;
    };
    const auto asGrey = [](const Rgba& pixel, uint8_t alpha) { return Rgba{pixel.g, pixel.g, pixel.g, alpha}; };
    struct Case {
        const char* kind;
        std::string file;
        std::vector<Rgba> colours;
    };
    const std::vector<Case> cases{
        {"RGBA", written(PNG_FORMAT_RGBA, rgba, {}), pixels},
        {"RGB", written(PNG_FORMAT_RGB, rgb, {}), opaque([](const Rgba& p) {
             return Rgba{p.r, p.g, p.b, 255};
         })},
        {"grey", written(PNG_FORMAT_GRAY, grey, {}), opaque([&](const Rgba& p) { return asGrey(p, 255); })},
        {"grey and alpha", written(PNG_FORMAT_GA, greyAlpha, {}),
         opaque([&](const Rgba& p) { return asGrey(p, p.a); })},
        {"a palette", written(PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, {0, 1, 2, 3}, map), pixels},
    };
    for (const Case& each : cases) {
        const Bitmap bitmap = Bitmap::Decode(each.file);
        ASSERT_EQ(bitmap.Width() * bitmap.Height(), 4) << each.kind;
        EXPECT_TRUE(std::equal(each.colours.begin(), each.colours.end(), bitmap.Data())) << each.kind;
        EXPECT_THROW(Bitmap::Decode(std::string_view(each.file).substr(0, each.file.size() / 2)), std::exception)
            << each.kind << " cut short";
    }
}

// Halving takes the mean of each two by two, premultiplied colours mixing with what is clear; an odd side is rounded
// down and a side of one pixel kept.
TEST(BitmapTest, HalvingTakesTheMeanOfEachTwoByTwo) {
    constexpr Rgba kClear{0, 0, 0, 0}, kOpaqueRed{255, 0, 0, 255}, kOpaqueBlue{0, 0, 255, 255};
    constexpr Rgba kBlack{0, 0, 0, 255}, kOrange{200, 100, 0, 255}, kWhite{255, 255, 255, 255};
    struct Case {
        int width;
        std::vector<Rgba> pixels;
        int halfWidth;
        std::vector<Rgba> half;
    };
    const std::vector<Case> cases{
        {2, {kOpaqueRed, kOpaqueBlue, kClear, kClear}, 1, {{64, 0, 64, 128}}},
        {5, {kBlack, kOrange, kBlack, kBlack, kWhite}, 2, {{100, 50, 0, 255}, kBlack}},
        {1, {kOpaqueRed}, 1, {kOpaqueRed}},
    };
    for (const Case& each : cases) {
        Bitmap bitmap(each.width, static_cast<int>(each.pixels.size()) / each.width);
        std::ranges::copy(each.pixels, bitmap.Data());
        const Bitmap half = bitmap.Halved();
        EXPECT_EQ(half.Width(), each.halfWidth);
        ASSERT_EQ(half.Width() * half.Height(), static_cast<int>(each.half.size()));
        EXPECT_TRUE(std::equal(each.half.begin(), each.half.end(), half.Data())) << each.width << " wide";
    }
}

TEST_F(DrawingTest, CamerasStackByDepthUnderTheScreenCover) {
    const Ref<Camera> inset = MakeCamera();
    inset->Viewport = {{0.5f, 0.5f}, {1, 1}};
    inset->BackgroundColor = kGreen;
    camera->BackgroundColor = kRed;
    EXPECT_THAT(PixelAt(5, 5), Shows(kGreen));
    EXPECT_THAT(PixelAt(5, -5), Shows(kRed));

    inset->Depth = -1;
    Object::Create("Fade")->Add<ScreenCover>()->Tint.a = 0.5f;
    EXPECT_THAT(PixelAt(5, 5), Shows(Color{0.5f, 0, 0}));
}

TEST_F(DrawingTest, ProjectionAgreesWithWhatIsDrawn) {
    camera->GetObject()->SetEulerAngles({5, 10, 30});
    const Vec3 world(5, 2, 4);
    Square(kRed, world);
    for (const bool orthographic : {true, false}) {
        camera->Orthographic = orthographic;
        const Vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_THAT(PixelAt(screen.x - 20, screen.y - 10), Shows(kRed));
        EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(screen), world), 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_LT(glm::distance(ray.PointAt(ray.HitPlane(world, {0, 0, 1}).value()), world), 1e-3f);
    }
}

TEST_F(DrawingTest, AWrittenTextureShowsItsNewPixels) {
    const Shared<Texture> texture = Texture::FromBitmap(Bitmap(2, 2, Rgba::From(kRed)));
    const Ref<SpriteRenderer> sprite = Square(kRed);
    sprite->Art = Sprite::FromTexture(texture, 1);
    sprite->Mode = SpriteMode::Simple;
    CaptureScreen();
    texture->Write(Bitmap(1, 1, Rgba::From(kGreen)), 1, 1);
    EXPECT_THAT(PixelAt(0, -1), Shows(kGreen));
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));
    EXPECT_THROW(texture->Write(Bitmap(2, 1), 1, 0), CheckedError);
}

// A picture of 256x256 texels, clear on its left half and blue on its right, drawn over the whole screen: after its
// first upload it is cut into pieces that leave out the clear squares and draw the solid ones apart, without
// blending, and the screen shows the same.
TEST_F(DrawingTest, ALargePictureLeavesOutItsClearSquaresAndDrawsItsSolidOnesApart) {
    Bitmap pixels(256, 256, Rgba{0, 0, 0, 0});
    for (int y = 0; y < 256; ++y) {
        for (int x = 128; x < 256; ++x) pixels.At(x, y) = Rgba::From(kBlue);
    }
    const Ref<SpriteRenderer> sheet = Square(kRed);
    sheet->Art = Sprite::FromTexture(Texture::FromPng(pixels.EncodePng()), 1);
    sheet->Size = {40, 20};
    Square(kGreen, {-18, 0, 0})->Size = Vec2(2);
    const auto expectTheSamePicture = [&] {
        EXPECT_THAT(PixelAt(-18, 0), Shows(kGreen));
        EXPECT_THAT(PixelAt(-10, 5), Shows(Color::Black()));
        EXPECT_THAT(PixelAt(-3, -5), Shows(Color::Black()));
        EXPECT_THAT(PixelAt(2, 5), Shows(kBlue));
        EXPECT_THAT(PixelAt(18, -9), Shows(kBlue));
    };
    expectTheSamePicture();

    DrawStats::Totals() = {};
    CaptureScreen();
    // The sheet's solid and mixed pieces, and the green square.
    EXPECT_EQ(DrawStats::Totals().DrawCalls, 3u);
    EXPECT_GE(DrawStats::Totals().Quads, 3u);
    expectTheSamePicture();
}

// Large art read aside knows, by blocks of four by four texels, where it is drawn, for touches that fall through its
// gaps: a block counts where none of its texels is less than a quarter opaque, a block cut short by the picture's edge
// by the texels it has. It is made on the worker that reads the picture (the frames here never wait for it, so the
// drawing thread never has its pixels), holds a bit a block, and goes with the picture.
TEST_F(DrawingTest, LargeArtReadAsideKnowsWhereItIsDrawnWithoutHoldingItsPixels) {
    Bitmap pixels(1002, 602, Rgba{0, 0, 0, 0});
    const auto fill = [&](int left, int top, int right, int bottom, uint8_t alpha) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) pixels.At(x, y) = {255, 255, 255, alpha};
        }
    };
    fill(100, 100, 300, 500, 255);
    fill(300, 100, 304, 500, 40);   // a faint rim, mostly what shows behind
    fill(400, 100, 404, 104, 64);   // a block a quarter opaque all over
    fill(408, 100, 412, 104, 255);  // a block with one clear texel
    fill(411, 103, 412, 104, 0);
    fill(1000, 600, 1002, 602, 128);  // the corner's block of two by two texels
    const Ref<SpriteRenderer> sheet = Square(kRed);
    sheet->Art = Sprite::FromTexture(Texture::FromPng(pixels.EncodePng(), "limb"), 1);
    sheet->Size = {40, 20};
    Texture& page = *sheet->Art->Page;
    ASSERT_TRUE(page.IsWorthReadingAside());
    EXPECT_FALSE(page.Coverage().IsDrawnAt({200, 200})) << "nothing is known before the picture is read";

    RenderTexture screen(Screen::Width(), Screen::Height());
    for (int tries = 0; tries < 5000 && (DrawFrame(&screen, PictureWait::None) > 0 || !page.IsOnGpu()); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(page.IsOnGpu());
    const struct {
        glm::ivec2 texel;
        bool drawn;
    } points[] = {{{200, 300}, true},  {{100, 100}, true},   {{299, 499}, true},   {{99, 300}, false},
                  {{302, 300}, false}, {{200, 500}, false},  {{401, 101}, true},   {{409, 101}, false},
                  {{1001, 601}, true}, {{1000, 599}, false}, {{1002, 601}, false}, {{-1, 0}, false}};
    for (const auto& [texel, drawn] : points)
        EXPECT_EQ(page.Coverage().IsDrawnAt(texel), drawn) << texel.x << ", " << texel.y;

    const auto held = [] {
        const std::vector<Texture::Held> all = Texture::Inventory();
        const auto found = std::ranges::find(all, "limb", &Texture::Held::name);
        return found == all.end() ? std::optional<Texture::Held>() : *found;
    };
    ASSERT_TRUE(held());
    EXPECT_EQ(held()->pixelBytes, 0u) << "the drawing thread never read the picture";
    // 251 blocks a row in four words, 151 rows of blocks.
    EXPECT_EQ(held()->maskBytes, size_t{4} * 8 * 151);
    sheet->Art = MakeArt({{kRed}});
    DrawFrame(&screen, PictureWait::None);
    EXPECT_FALSE(held()) << "the mask went with its picture";
}

// A plain fill from the white middle of a large picture, tinted and larger than the screen as a dimmer is, is drawn
// without sampling the picture, and the screen is the same, pixel for pixel, as the fill sampled from a small
// picture of the same white.
TEST_F(DrawingTest, AWhiteFillIsDrawnFlatAndLooksTheSame) {
    Bitmap pixels(256, 256, Rgba{0, 0, 0, 0});
    for (int y = 96; y < 160; ++y) {
        for (int x = 96; x < 160; ++x) pixels.At(x, y) = Rgba{};
    }
    const Shared<Texture> large = Texture::FromPng(pixels.EncodePng());
    const Shared<Texture> small = Texture::FromPng(Bitmap(16, 16, Rgba{}).EncodePng());
    Square(kRed, {-8, 0, 0})->Size = {8, 30};
    Square(kBlue, {8, 3, 0})->Size = {10, 6};
    const Ref<SpriteRenderer> fill = Square(kGreen);
    fill->Size = {100, 100};
    fill->Tint = {0.2f, 0.4f, 0.6f, 0.7f};
    // The middle texels of each, whose neighbours past each side are white too.
    const auto middleOf = [](const Shared<Texture>& picture, PixelRect area) {
        Shared<Sprite> sprite = Sprite::FromTexture(picture, 1);
        sprite->Area = area;
        return sprite;
    };
    fill->Art = middleOf(large, {100, 100, 56, 56});
    const Bitmap flat = CaptureScreen();
    fill->Art = middleOf(small, {4, 4, 8, 8});
    EXPECT_EQ(flat.EncodePng(), CaptureScreen().EncodePng());

    DrawList list;
    const auto shadingsOf = [&](Rect uv) {
        Mesh mesh;
        mesh.Reset(large);
        mesh.AddRect({{-3, -3}, {3, 3}}, uv);
        list.Begin(Mat4(1), {0, 0, 1}, Vec2(1280, 720));
        list.Add(mesh, Mat4(1), {{1, 1, 1, 0.5f}});
        list.End();
        std::set<Shading> shadings;
        for (const GpuBatch& batch : list.ResolveBatches()) shadings.insert(batch.shading);
        return shadings;
    };
    // Three times the viewport's size: what the viewport shows of the first is white, of the second it is not.
    EXPECT_THAT(shadingsOf({Vec2(64) / 256.0f, Vec2(192) / 256.0f}), testing::ElementsAre(Shading::Flat));
    EXPECT_THAT(shadingsOf({Vec2(100) / 256.0f, Vec2(200) / 256.0f}), testing::Contains(Shading::FullSize));
}

// The window's frames wait for no large picture: each is read aside and left out until it is ready, then uploaded
// one a frame, while small ones show on their first frame; a picture taken of the screen waits for them all.
TEST_F(DrawingTest, AFrameLeavesOutLargePicturesUntilTheyAreReadWhileAShotWaitsForThem) {
    const auto large = [](Color color) {
        return Sprite::FromTexture(Texture::FromPng(Bitmap(1280, 1024, Rgba::From(color)).EncodePng()), 1);
    };
    const Shared<Sprite> red = large(kRed);
    const Shared<Sprite> blue = large(kBlue);
    Square(kRed, {-8, 0, 0})->Art = red;
    Square(kBlue, {8, 0, 0})->Art = blue;
    Square(kGreen);
    RenderTexture screen(Screen::Width(), Screen::Height());
    const auto pixel = [&](int x, int y) { return Gpu::Get().Read(screen.OnGpu()).At(20 + x, 9 - y); };

    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 2);
    EXPECT_THAT(pixel(0, 0), Shows(kGreen));
    EXPECT_THAT(pixel(-8, 0), Shows(Color::Clear()));
    EXPECT_THAT(pixel(8, 0), Shows(Color::Clear()));
    for (int tries = 0; tries < 2000 && !(red->Page->Ready() && blue->Page->Ready()); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 1);
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 0);
    EXPECT_THAT(pixel(-8, 0), Shows(kRed));
    EXPECT_THAT(pixel(8, 0), Shows(kBlue));

    Square(kRed, {0, 5, 0})->Art = large(kGreen);
    EXPECT_THAT(PixelAt(0, 5), Shows(kGreen));
}

// A scene that has just come shows on the first frame that has its large pictures: until then the window keeps the
// last frame of the scene before. A large picture that comes later within a scene holds nothing up, and the frame
// that uploads a large picture leaves its drawing to the next.
TEST_F(DrawingTest, ASceneThatComesShowsOnTheFirstFrameThatHasItsLargePictures) {
    Assets::Add(MakeShared<Bundle>(
        "arrival", Bundle::Files{{"Arrival.template", R"(<Object><Object name="arrived"/></Object>)"}}));
    const auto large = [](Color color) {
        return Sprite::FromTexture(Texture::FromPng(Bitmap(1280, 1024, Rgba::From(color)).EncodePng()), 1);
    };
    Square(kGreen);
    RenderTexture kept(Screen::Width(), Screen::Height());
    const auto pixel = [&](int x, int y) { return Gpu::Get().Read(kept.OnGpu()).At(20 + x, 9 - y); };
    EXPECT_TRUE(UpdateFrame(kept, true));

    Scenes::Load("Arrival");
    Engine::Step(1.0f / 60);
    ASSERT_TRUE(Object::FindNamed("arrived"));
    MakeCamera();
    const Shared<Sprite> red = large(kRed);
    Square(kRed, {-8, 0, 0})->Art = red;
    Square(kBlue, {8, 0, 0});
    const uint64_t uploads = DrawStats::Totals().TextureUploads;
    EXPECT_FALSE(UpdateFrame(kept, false));
    EXPECT_EQ(DrawStats::Totals().TextureUploads, uploads) << "the frame that loads a scene uploads nothing";
    EXPECT_THAT(pixel(0, 0), Shows(kGreen));
    EXPECT_THAT(pixel(8, 0), Shows(Color::Clear()));
    EXPECT_TRUE(Input::Muted()) << "what a press would reach is not on the screen yet";
    const auto awaitReading = [](const Shared<Sprite>& picture) {
        for (int tries = 0; tries < 2000 && !picture->Page->Ready(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    awaitReading(red);
    EXPECT_FALSE(UpdateFrame(kept, false)) << "the frame that uploads a large picture leaves the drawing to the next";
    EXPECT_THAT(pixel(0, 0), Shows(kGreen));
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_FALSE(Input::Muted());
    EXPECT_THAT(pixel(-8, 0), Shows(kRed));
    EXPECT_THAT(pixel(8, 0), Shows(kBlue));
    EXPECT_THAT(pixel(0, 0), Shows(Color::Clear()));

    const Shared<Sprite> green = large(kGreen);
    Square(kGreen, {0, 5, 0})->Art = green;
    Square(kBlue, {0, -5, 0});
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_THAT(pixel(0, -5), Shows(kBlue));
    EXPECT_THAT(pixel(0, 5), Shows(Color::Clear()));
    awaitReading(green);
    EXPECT_FALSE(UpdateFrame(kept, false));
    EXPECT_FALSE(Input::Muted()) << "a picture that comes later within a scene holds no presses";
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_THAT(pixel(0, 5), Shows(kGreen));

    // A scene with no large picture is not drawn on the frame that loads it either, but on the next.
    Scenes::Load("Arrival");
    Engine::Step(1.0f / 60);
    MakeCamera();
    Square(kRed, {-8, 0, 0});
    EXPECT_FALSE(UpdateFrame(kept, false));
    EXPECT_THAT(pixel(0, 5), Shows(kGreen));
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_THAT(pixel(-8, 0), Shows(kRed));
    EXPECT_THAT(pixel(0, 5), Shows(Color::Clear()));
}

// The frame that loads a scene draws nothing, so the pictures of the scene it replaced leave the device on it, with
// the rasteriser's drawings that sampled them, and not on the next frame, which draws the new scene. The picture here
// has pages of its own in both its copies (core/memory.cpp), 8 MB each, so they go whole or not at all.
TEST_F(DrawingTest, TheFrameThatLoadsASceneGivesBackThePicturesOfTheOneBefore) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of the large blocks";
#else
    Assets::Add(MakeShared<Bundle>("next", Bundle::Files{{"Next.template", "<Object/>"}}));
    RenderTexture kept(Screen::Width(), Screen::Height());
    Square(kRed)->Art = Sprite::FromTexture(Texture::FromBitmap(Bitmap(2048, 1024, Rgba::From(kBlue))), 1);
    EXPECT_TRUE(UpdateFrame(kept, true));
    EXPECT_THAT(PixelAt(0, 0), Shows(kBlue));

    const size_t held = mallinfo2().hblkhd;
    Scenes::Load("Next");
    Engine::Step(1.0f / 60);
    EXPECT_FALSE(UpdateFrame(kept, false));
    EXPECT_GE(held - std::min(held, mallinfo2().hblkhd), size_t{16} << 20);
#endif
}

// A large picture's first upload goes to the GPU in bands, a share a frame, over frames that draw all else without it:
// uploaded whole, the battle's backdrop with its levels took a frame of 16 ms of the drawing thread. It shows once its
// last band is in.
TEST_F(DrawingTest, ALargePicturesFirstUploadGoesInBandsOverFramesThatDrawWithoutIt) {
    RenderTexture kept(Screen::Width(), Screen::Height());
    const auto pixel = [&](int x, int y) { return Gpu::Get().Read(kept.OnGpu()).At(20 + x, 9 - y); };
    // Drawn at its own size, from its first level alone: 1.3 million pixels.
    const Ref<SpriteRenderer> wall = Square(kRed);
    const Shared<Sprite> art =
        Sprite::FromTexture(Texture::FromPng(Bitmap(1280, 1024, Rgba::From(kBlue)).EncodePng()), 1);
    wall->Art = art;
    wall->Size = {1280, 1024};
    const Ref<SpriteRenderer> mover = Square(kGreen, {-8, 0, 0});
    EXPECT_TRUE(UpdateFrame(kept, true));
    EXPECT_THAT(pixel(8, 0), Shows(Color::Clear()));
    const uint64_t uploads = DrawStats::Totals().TextureUploads;
    int frame = 0;
    int framesGiving = 0;
    int framesDrawn = 0;
    for (; frame < 5000 && !art->Page->IsOnGpu(); ++frame) {
        mover->GetObject()->SetPosition({-8.0f + static_cast<float>(frame % 4), 0, 0});
        const uint64_t given = Gpu::Get().PixelsGiven();
        framesDrawn += UpdateFrame(kept, false);
        const uint64_t band = Gpu::Get().PixelsGiven() - given;
        // Whole rows: at most one more than the share.
        EXPECT_LE(band, (1u << 19) + 1280) << "a frame gave more than its share";
        if (band == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        ++framesGiving;
        if (art->Page->IsOnGpu()) break;
        EXPECT_THAT(pixel(8, 0), Shows(Color::Clear())) << "drawn before its last band";
        EXPECT_EQ(DrawStats::Totals().TextureUploads, uploads);
    }
    ASSERT_TRUE(art->Page->IsOnGpu());
    EXPECT_GE(framesGiving, 3);
    EXPECT_GE(framesDrawn, framesGiving - 1) << "only the frame that takes it in leaves its drawing to the next";
    EXPECT_EQ(DrawStats::Totals().TextureUploads, uploads + 1);
    mover->GetObject()->SetPosition({-9, 0, 0});
    UpdateFrame(kept, false);
    EXPECT_THAT(pixel(8, 0), Shows(kBlue));
    EXPECT_THAT(pixel(-9, 0), Shows(kGreen));

    // A frame that waits for its pictures gives the bands on their way at once.
    const Shared<Sprite> next =
        Sprite::FromTexture(Texture::FromPng(Bitmap(1280, 1024, Rgba::From(kRed)).EncodePng()), 1);
    wall->Art = next;
    for (int tries = 0; tries < 5000 && !next->Page->ComesInBands(); ++tries) {
        mover->GetObject()->SetPosition({-8.0f + static_cast<float>(++frame % 4), 0, 0});
        UpdateFrame(kept, false);
        if (!next->Page->ComesInBands()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(next->Page->ComesInBands());
    EXPECT_THAT(PixelAt(8, 0), Shows(kRed));
    EXPECT_FALSE(next->Page->ComesInBands());
}

// A picture too small for a frame of its own, but whose reading would take a good part of one, is read aside too: the
// frame that first draws it leaves it out, and once read it goes up with others of its size on a frame that draws.
TEST_F(DrawingTest, AMiddlingPictureIsReadAsideAndComesWithOthersOnAFrameThatDraws) {
    RenderTexture kept(Screen::Width(), Screen::Height());
    const auto pixel = [&](int x, int y) { return Gpu::Get().Read(kept.OnGpu()).At(20 + x, 9 - y); };
    const auto middling = [](Color color) {
        return Sprite::FromTexture(Texture::FromPng(Bitmap(400, 400, Rgba::From(color)).EncodePng()), 100);
    };
    EXPECT_TRUE(UpdateFrame(kept, true));
    // The readings wait for room behind one read and not uploaded, so that the first frame finds them unread however
    // quickly a worker would have read them.
    const size_t bound = Texture::SetBoundInFlight(1);
    const auto longestWait = Texture::SetLongestWaitForRoom(std::chrono::minutes(1));
    const Shared<Texture> ahead = middling(kGreen)->Page;
    ahead->PrepareAside();
    for (int tries = 0; tries < 5000 && !ahead->Ready(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Shared<Sprite> red = middling(kRed);
    const Shared<Sprite> blue = middling(kBlue);
    Square(kRed, {-8, 0, 0})->Art = red;
    Square(kBlue, {8, 0, 0})->Art = blue;
    Square(kGreen);
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_THAT(pixel(0, 0), Shows(kGreen));
    EXPECT_THAT(pixel(-8, 0), Shows(Color::Clear())) << "read on the drawing thread";
    EXPECT_FALSE(red->Page->IsOnGpu());
    Texture::SetBoundInFlight(bound);
    Texture::SetLongestWaitForRoom(longestWait);
    ahead->OnGpu();
    for (int tries = 0; tries < 2000 && !(red->Page->Ready() && blue->Page->Ready()); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(UpdateFrame(kept, false)) << "a frame that takes them in still draws";
    EXPECT_THAT(pixel(-8, 0), Shows(kRed));
    EXPECT_THAT(pixel(8, 0), Shows(kBlue));
}

// A frame that gives the device a million pixels or more, in pictures made in memory that no worker reads, leaves its
// drawing to the next as well, never two frames in a row.
TEST_F(DrawingTest, AFrameThatGivesTheDeviceManyPixelsLeavesItsDrawingToTheNext) {
    const auto large = [](Color color) {
        return Sprite::FromTexture(Texture::FromBitmap(Bitmap(1000, 1000, Rgba::From(color))), 250);
    };
    RenderTexture kept(Screen::Width(), Screen::Height());
    const auto pixel = [&](int x, int y) { return Gpu::Get().Read(kept.OnGpu()).At(20 + x, 9 - y); };
    EXPECT_TRUE(UpdateFrame(kept, true));
    Square(kRed, {-8, 0, 0})->Art = large(kRed);
    EXPECT_FALSE(UpdateFrame(kept, false));
    EXPECT_THAT(pixel(-8, 0), Shows(Color::Clear()));
    Square(kGreen, {8, 0, 0})->Art = large(kGreen);
    EXPECT_TRUE(UpdateFrame(kept, false)) << "the frame before drew nothing";
    EXPECT_THAT(pixel(-8, 0), Shows(kRed));
    EXPECT_THAT(pixel(8, 0), Shows(kGreen));
    Square(kBlue, {0, 5, 0})->Art = MakeArt({{kBlue}});
    EXPECT_TRUE(UpdateFrame(kept, false)) << "a small picture";
    EXPECT_THAT(pixel(0, 5), Shows(kBlue));
}

// Only a few pictures read aside wait for their upload at once, but those read for a screen that never draws them
// hold the others up for a moment only: every one comes, though none is uploaded, and then draws.
TEST_F(DrawingTest, PicturesReadAsideComeWhenOthersWaitUnuploaded) {
    const std::string png = Bitmap(720, 600, Rgba::From(kBlue)).EncodePng();
    std::vector<Shared<Texture>> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(Texture::FromPng(png));
        ASSERT_TRUE(pictures.back()->IsWorthReadingAside());
        pictures.back()->PrepareAside();
    }
    const auto allReady = [&] {
        return std::ranges::all_of(pictures, [](const Shared<Texture>& picture) { return picture->Ready(); });
    };
    for (int tries = 0; tries < 10000 && !allReady(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(allReady());
    Square(kRed)->Art = Sprite::FromTexture(pictures.back(), 1);
    EXPECT_THAT(PixelAt(0, 0), Shows(kBlue));
}

// Pictures read aside and not uploaded yet count what they hold against a bound (8 bytes a pixel while read, then
// their levels): of six that nothing uploads, only as many as fit are read, each one uploaded lets the next be read,
// and one that the drawing thread waits for is read at once, past the bound.
TEST_F(DrawingTest, PicturesReadAsideHoldNoMoreThanTheirBoundUntilUploaded) {
    const std::string png = Bitmap(800, 700, Rgba::From(kBlue)).EncodePng();
    constexpr size_t kWhileRead = size_t{8} * 800 * 700;
    constexpr size_t kLevels = size_t{4} * (800 * 700 + 400 * 350 + 200 * 175 + 100 * 87);
    const size_t bound = Texture::SetBoundInFlight(kWhileRead + kLevels);
    // The counts below must not race the wait for room running out, however slow the machine: it is made a minute.
    const auto longestWait = Texture::SetLongestWaitForRoom(std::chrono::minutes(1));
    std::vector<Shared<Texture>> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(Texture::FromPng(png));
        pictures.back()->PrepareAside();
    }
    const auto ready = [&] {
        return std::ranges::count_if(pictures, [](const auto& picture) { return picture->Ready(); });
    };
    const auto awaitReady = [&](int count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ready() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    awaitReady(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ready(), 2) << "two fit: one read, then another beside the first one's levels";
    EXPECT_LE(Texture::MostInFlight(), kWhileRead + kLevels);

    (*std::ranges::find_if(pictures, [](const auto& picture) { return picture->Ready(); }))->OnGpu();
    awaitReady(3);
    EXPECT_EQ(ready(), 3) << "the upload gave back the room of the one uploaded";
    EXPECT_LE(Texture::MostInFlight(), kWhileRead + kLevels);

    const Shared<Texture>& waiting =
        *std::ranges::find_if(pictures, [](const auto& picture) { return !picture->Ready(); });
    const auto start = std::chrono::steady_clock::now();
    waiting->OnGpu();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "read at once, not after the wait for room runs out";

    for (const Shared<Texture>& picture : pictures) picture->OnGpu();
    Texture::SetBoundInFlight(bound);
    Texture::SetLongestWaitForRoom(longestWait);
}

// A picture let go of while it is still read aside does not hold up the thread that lets it go (a scene left before
// its pictures came): the readings go on past the letting go and stop on their own. The pictures are large, so that a
// reading takes some hundreds of milliseconds of its worker, and large ones are read one at a time: with room for all
// of them, the last waits for the three before it to be read.
TEST_F(DrawingTest, PicturesLetGoOfWhileReadAsideDoNotWaitForTheReading) {
    Bitmap noise(2048, 2048);
    uint32_t seed = 1;
    for (int y = 0; y < noise.Height(); ++y) {
        for (int x = 0; x < noise.Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.At(x, y) = {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), 0, 255};
        }
    }
    const std::string png = noise.EncodePng();
    std::vector<Shared<Texture>> pictures;
    for (int i = 0; i < 4; ++i) pictures.push_back(Texture::FromPng(png));
    const size_t bound = Texture::SetBoundInFlight(size_t{1} << 30);
    for (const Shared<Texture>& picture : pictures) picture->PrepareAside();
    ASSERT_FALSE(pictures.back()->Ready()) << "the last reading is still under way when its picture is let go of";
    pictures.clear();
    EXPECT_GT(Texture::ReadingsUnderWay(), 0) << "letting go waited for the readings";
    EXPECT_TRUE(AwaitReadingsEnded()) << "a reading let go of stops on its own";
    Texture::SetBoundInFlight(bound);
}

// A picture read aside for a frame that left it out, and wanted by no frame for two seconds since (a crew member who
// walked out of view before it came), lets its reading go, which held it with its levels; drawn again, it is read
// again and comes as before.
TEST_F(DrawingTest, APictureReadAsideForAViewThatWentLetsItsReadingGo) {
    const Ref<SpriteRenderer> walker = Square(kRed, {-8, 0, 0});
    walker->Art = Sprite::FromTexture(Texture::FromPng(Bitmap(1280, 1024, Rgba::From(kBlue)).EncodePng(), "walker"), 1);
    RenderTexture screen(Screen::Width(), Screen::Height());
    const auto reading = [] {
        const std::vector<Texture::Held> held = Texture::Inventory();
        const auto found = std::ranges::find(held, "walker", &Texture::Held::name);
        return found != held.end() && found->reading;
    };
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            Engine::Step(1 / 60.0f);
            DrawFrame(&screen, PictureWait::None);
        }
    };
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 1);
    walker->GetObject()->SetActive(false);
    frames(119);
    EXPECT_TRUE(reading()) << "out of view for less than two seconds";
    frames(2);
    EXPECT_FALSE(reading());

    walker->GetObject()->SetActive(true);
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 1);
    EXPECT_TRUE(reading());
    for (int tries = 0; tries < 2000 && !walker->Art->Page->Ready(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 0);
    EXPECT_FALSE(reading());
    EXPECT_THAT(Gpu::Get().Read(screen.OnGpu()).At(20 - 8, 9), Shows(kBlue));
}

// The window's picture is kept between frames: a frame draws again only where quads changed, nothing when nothing did,
// and the picture is always what a whole frame would draw.
TEST_F(DrawingTest, AKeptPictureDrawsOnlyWhatChangedAndStaysTheWholeFrame) {
    const Ref<SpriteRenderer> moving = Square(kRed, {-8, 0, 0});
    const Ref<SpriteRenderer> fading = Square(kBlue, {8, 0, 0});
    Square(kGreen, {0, 5, 0});
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    const auto expectTheWholeFrame = [&] {
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng());
    };

    // Drawing into a texture that the frame does not sample leaves the kept picture as it is.
    EXPECT_TRUE(UpdateFrame(kept, true));
    EXPECT_FALSE(UpdateFrame(kept, false));
    EXPECT_TRUE(UpdateFrame(kept, true));
    expectTheWholeFrame();

    EXPECT_FALSE(UpdateFrame(kept, false));
    moving->GetObject()->SetPosition({-4, -3, 0});
    fading->Tint = {1, 1, 1, 0.5f};
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_FALSE(UpdateFrame(kept, false));
    expectTheWholeFrame();

    // A quad fewer, and another background.
    moving->GetObject()->SetActive(false);
    EXPECT_TRUE(UpdateFrame(kept, false));
    expectTheWholeFrame();
    camera->BackgroundColor = kGreen;
    EXPECT_TRUE(UpdateFrame(kept, false));
    expectTheWholeFrame();
}

// The kept picture is of the screen's size: one kept at another size goes before the new one is made, so that the
// device gives its memory back there and not between the runs of the frame that makes it.
TEST_F(DrawingTest, AKeptPictureOfAnotherSizeGoesBeforeTheNewOneIsMade) {
    Square(kBlue, {0, 0, 2})->Size = {36, 16};
    const Ref<SpriteRenderer> mote = Square(kRed, {-12, -3, -1});
    std::vector<uint64_t> runs;
    for (const glm::ivec2 size : {glm::ivec2(1024, 256), glm::ivec2(40, 20)}) {
        Screen::SetSize(size.x, size.y);
        RenderTexture kept(size.x, size.y);
        EXPECT_TRUE(UpdateFrame(kept, true));
        for (int index = 1; index <= 2; ++index) {
            // A reading ends the run before.
            Gpu::Get().Read(kept.OnGpu(), {{0, 0}, {1, 1}});
            mote->GetObject()->SetPosition({-12 + index, -3, -1});
            const uint64_t before = DrawStats::Totals().TargetRuns;
            EXPECT_TRUE(UpdateFrame(kept, false));
            runs.push_back(DrawStats::Totals().TargetRuns - before);
        }
        EXPECT_EQ(LastFrameChange().overKept, 1u) << size.x;
    }
    // The second frame at each size makes the kept picture and draws over it: two runs.
    EXPECT_THAT(runs, testing::ElementsAre(1, 2, 1, 2));
}

// Small things that change over a still picture are drawn over a kept copy of what lies under them, a rectangle for
// each, and the picture is still the whole frame, pixel for pixel; a change beneath them draws from the bottom up. A
// window that keeps what it showed is sent only the rectangles that changed, and shows the whole frame too, as does a
// picture read back into the same bitmap every frame.
TEST_F(DrawingTest, SmallChangesAreDrawnOverAKeptPictureOfWhatLiesUnderThem) {
    const Ref<SpriteRenderer> ground = Square(kBlue, {0, 0, 2});
    ground->Size = {36, 16};
    Square(kGreen, {2, 1, 1})->Tint = {1, 1, 1, 0.5f};
    const Ref<SpriteRenderer> left = Square(kRed, {-12, -3, -1});
    left->Tint = {1, 1, 1, 0.6f};
    const Ref<SpriteRenderer> right = Square(kRed, {12, 3, -1});
    // The motes move every frame; at the fifth the ground beneath them changes too.
    const auto frame = [&](int index) {
        left->GetObject()->SetPosition({-12 + index, -3, -1});
        right->GetObject()->SetPosition({12, 3 - index * 0.5f, -1});
        ground->Tint = {1, 1, 1, index >= 5 ? 0.8f : 1.0f};
    };
    constexpr int kFrames = 8;
    RenderTexture kept(Screen::Width(), Screen::Height());
    std::vector<std::string> pictures;
    std::vector<size_t> overKept;
    std::vector<uint64_t> runs;
    frame(0);
    EXPECT_TRUE(UpdateFrame(kept, true));
    Bitmap shown = Gpu::Get().Read(kept.OnGpu());
    Bitmap readBack(0, 0);
    for (int index = 1; index < kFrames; ++index) {
        frame(index);
        const uint64_t runsBefore = DrawStats::Totals().TargetRuns;
        EXPECT_TRUE(UpdateFrame(kept, false));
        runs.push_back(DrawStats::Totals().TargetRuns - runsBefore);
        const FrameChange& change = LastFrameChange();
        overKept.push_back(change.overKept);
        pictures.push_back(Gpu::Get().Read(kept.OnGpu()).EncodePng());
        if (change.kind == FrameChange::Kind::Whole) shown = Gpu::Get().Read(kept.OnGpu());
        EXPECT_EQ(change.kind == FrameChange::Kind::Part, !change.changed.empty()) << "frame " << index;
        for (const Rect& area : change.changed) {
            shown.Paste(Gpu::Get().Read(kept.OnGpu(), area), static_cast<int>(area.min.x),
                        Screen::Height() - static_cast<int>(area.max.y));
        }
        EXPECT_EQ(shown.EncodePng(), pictures.back()) << "frame " << index;
        Gpu::Get().ReadInto(kept.OnGpu(), readBack);
        EXPECT_EQ(readBack.EncodePng(), pictures.back()) << "frame " << index;
    }
    // The first change is drawn from the bottom up, the next over the kept picture, two rectangles far apart; the
    // ground's change, which makes its batch another (blended), draws from the bottom up once, and then the kept
    // picture is drawn anew under the motes as before. Its rectangles are
    // drawn on the screen in the same run as what comes over them: the frames that draw the kept picture are two
    // runs, the others one.
    EXPECT_THAT(overKept, testing::ElementsAre(0, 2, 2, 2, 0, 2, 2));
    EXPECT_THAT(runs, testing::ElementsAre(1, 2, 1, 1, 1, 2, 1));
    RenderTexture whole(Screen::Width(), Screen::Height());
    for (int index = 1; index < kFrames; ++index) {
        frame(index);
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(pictures[index - 1], Gpu::Get().Read(whole.OnGpu()).EncodePng()) << "frame " << index;
    }
}

// What changes wholly under an opaque panel, as the lobby's glow breathes under a popup's window, draws nothing,
// where it is and where it was; what moves out from under the panel draws only where it shows now; and once the
// panel moves, what it hid shows as it stands then. The picture is the whole frame's, pixel for pixel.
TEST_F(DrawingTest, AChangeUnderAnOpaquePanelDrawsNothing) {
    Square(kBlue, {0, 0, 3})->Size = {40, 20};
    const Ref<SpriteRenderer> breathing = Square(kRed, {-12, 0, 2});
    breathing->Tint = {1, 1, 1, 0.9f};
    const Ref<SpriteRenderer> leaving = Square(kGreen, {-4, 4, 2});
    // Over x from -18 to 6, the screen's pixels 2 to 26.
    const Ref<SpriteRenderer> panel = Square(Color{1, 1, 0}, {-6, 0, 1});
    panel->Size = {24, 20};
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    const std::string first = Gpu::Get().Read(kept.OnGpu()).EncodePng();

    for (int frame = 1; frame <= 3; ++frame) {
        breathing->Tint = {1, 1, 1, 0.9f - 0.2f * static_cast<float>(frame)};
        breathing->GetObject()->SetPosition({-12 + frame, 0, 2});
        EXPECT_FALSE(UpdateFrame(kept, false)) << "frame " << frame;
        EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::None) << LastFrameChange().why;
        EXPECT_EQ(LastFrameChange().hidden, 2u) << "frame " << frame;
    }
    EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), first);

    leaving->GetObject()->SetPosition({10, 4, 2});
    EXPECT_TRUE(UpdateFrame(kept, false));
    ASSERT_EQ(LastFrameChange().kind, FrameChange::Kind::Part) << LastFrameChange().why;
    EXPECT_GE(LastFrameChange().area->min.x, 26) << "drawn under the panel";

    panel->GetObject()->SetPosition({14, 0, 1});
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::Part) << LastFrameChange().why;
    const std::string last = Gpu::Get().Read(kept.OnGpu()).EncodePng();
    RenderTexture whole(Screen::Width(), Screen::Height());
    DrawFrame(&whole, PictureWait::All);
    EXPECT_EQ(last, Gpu::Get().Read(whole.OnGpu()).EncodePng());
    EXPECT_THAT(Gpu::Get().Read(kept.OnGpu()).At(10, 10), testing::Not(Shows(kBlue)));
}

// The kept picture holds what lies under its split as it was drawn: a change beneath the split that only a panel
// drawn after the split hides is still drawn, so that the picture stays the whole frame's once the panel moves away.
TEST_F(DrawingTest, AChangeThatOnlyAPanelOverTheKeptSplitHidesIsDrawn) {
    Square(kBlue, {0, 0, 3})->Size = {40, 20};
    const Ref<SpriteRenderer> breathing = Square(kRed, {-12, 0, 2});
    breathing->Tint = {1, 1, 1, 0.9f};
    const Ref<SpriteRenderer> mote = Square(kGreen, {10, 4, 1.5f});
    mote->Size = {2, 2};
    const Ref<SpriteRenderer> panel = Square(Color{1, 1, 0}, {-12, 0, 1});
    panel->Size = {8, 8};
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    for (int frame = 1; frame <= 6; ++frame) {
        mote->GetObject()->SetPosition({10, 4 - static_cast<float>(frame), 1.5f});
        if (frame >= 4) breathing->Tint = {1, 1, 1, 0.9f - 0.2f * static_cast<float>(frame - 3)};
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
    }
    panel->GetObject()->SetPosition({12, -6, 1});
    EXPECT_TRUE(UpdateFrame(kept, false));
    const std::string last = Gpu::Get().Read(kept.OnGpu()).EncodePng();
    RenderTexture whole(Screen::Width(), Screen::Height());
    DrawFrame(&whole, PictureWait::All);
    EXPECT_EQ(last, Gpu::Get().Read(whole.OnGpu()).EncodePng());
}

// Over a popup at rest a frame fills only what shows. The glow that breathes under the popup's opaque window is drawn
// again only in the strip above the window, and the mote that drifts over the window is drawn over the kept picture
// without the lobby's figures that the window hides there; the picture stays the whole frame's, pixel for pixel, also
// once the window is gone.
TEST_F(DrawingTest, AFrameAtRestOverAPopupFillsOnlyWhatShows) {
    Square(kBlue, {0, 0, 4})->Size = {40, 20};
    // Over the screen's pixels from 4 to 20 up, of which the window leaves those from 14 up in sight.
    const Ref<SpriteRenderer> glow = Square(kRed, {0, 2, 3});
    glow->Size = {16, 16};
    for (const float depth : {2.0f, 2.2f, 2.4f}) Square(kGreen, {-8, -3, depth})->Size = {10, 6};
    const Ref<SpriteRenderer> window = Square(Color{1, 1, 0}, {0, -2, 1});
    window->Size = {36, 12};
    const Ref<SpriteRenderer> mote = Mote({-12, -4, 0});
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    const auto expectTheWholeFrame = [&](int frame) {
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng())
            << "frame " << frame;
    };
    EXPECT_TRUE(UpdateFrame(kept, true));
    DrawStats::CountsFill = true;
    for (int frame = 1; frame <= 7; ++frame) {
        glow->Tint = {1, 1, 1, 0.9f - 0.1f * static_cast<float>(frame)};
        mote->GetObject()->SetPosition({-12 + static_cast<float>(frame), -4, 0});
        const uint64_t filled = DrawStats::Totals().FilledPixels;
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
        // Over the kept picture under the glow: a strip of 18 by 7 pixels copied and drawn again above the window
        // (256 pixels), and 5 by 4 where the mote was and is (some 60); the whole rectangle of the glow would be
        // 760, and the figures under the mote 60 more.
        if (frame >= 4) {
            EXPECT_GT(LastFrameChange().overKept, 0u) << "frame " << frame;
            EXPECT_LE(DrawStats::Totals().FilledPixels - filled, 340u) << "frame " << frame;
        }
        expectTheWholeFrame(frame);
    }
    DrawStats::CountsFill = false;
    window->GetObject()->SetActive(false);
    EXPECT_TRUE(UpdateFrame(kept, false));
    expectTheWholeFrame(8);
}

// A mote that drifts over a popup while the glow breathes beneath it is drawn over a second kept picture, of all but
// the mote, and not over the popup's window and captions again; where a caption beneath it changes, that picture is
// drawn again there before the mote's next frame. The picture is the whole frame's, pixel for pixel, every frame.
TEST_F(DrawingTest, AMoteOverAPopupIsDrawnAloneOverASecondKeptPicture) {
    constexpr std::array kCaptionDepths{2.0f, 1.8f, 1.6f, 1.4f, 1.2f};
    const MoteOverAPopup popup = MakeMoteOverAPopup(kCaptionDepths);
    const Ref<SpriteRenderer>& glow = popup.glow;
    const Ref<SpriteRenderer>& mote = popup.mote;
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    DrawStats::CountsFill = true;
    for (int frame = 1; frame <= 10; ++frame) {
        glow->Tint = {1, 1, 1, 0.95f - 0.05f * static_cast<float>(frame)};
        mote->GetObject()->SetPosition({-40 + static_cast<float>(frame), -20, 0});
        if (frame == 6) popup.captions[2]->Tint = {1, 1, 1, 0.4f};
        const uint64_t filled = DrawStats::Totals().FilledPixels;
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
        // The glow's strip, some 10 by 6 copied and drawn again, the mote's 4 by 4 copied and its 4 drawn, and the
        // column that it drifts into drawn again in the second picture: some 210. Over the first kept picture the
        // window and the five captions would be drawn again under the mote, 300 in all. The frame after the
        // caption's change draws the second picture again where the mote is.
        if (frame >= 4 && frame != 6) {
            EXPECT_EQ(LastFrameChange().overSecond, 1u) << "frame " << frame;
            if (frame != 7) {
                EXPECT_LE(DrawStats::Totals().FilledPixels - filled, 240u) << "frame " << frame;
            }
        }
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng())
            << "frame " << frame;
    }
    DrawStats::CountsFill = false;
}

// The two kept pictures, each of the screen's size, are held while their splits are in use and let go of once the
// frames have been drawn from the bottom up for two seconds, as while a camera swings; the mote's next frames make
// them again, one a frame and none on a frame that draws over it, and the picture is the whole frame's, pixel for
// pixel, throughout.
TEST_F(DrawingTest, KeptPicturesAreLetGoOfWhileNoSplitUsesThem) {
    constexpr std::array kCaptionDepths{2.0f, 1.8f, 1.6f};
    const MoteOverAPopup popup = MakeMoteOverAPopup(kCaptionDepths);
    const Ref<SpriteRenderer>& glow = popup.glow;
    const Ref<SpriteRenderer>& mote = popup.mote;
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    const size_t screenBytes = size_t{4} * 160 * 80;
    int step = 0;
    const auto drift = [&](int frames, bool letGo) {
        for (int frame = 0; frame < frames; ++frame, ++step) {
            glow->Tint = {1, 1, 1, 0.9f - 0.05f * static_cast<float>(step % 8)};
            mote->GetObject()->SetPosition({-40 + static_cast<float>(step % 40), -20, 0});
            const size_t held = KeptPictureBytes();
            EXPECT_TRUE(UpdateFrame(kept, false)) << "step " << step;
            // A picture made again after it was let go of is made alone on its frame, and drawn over only from the
            // next (a first one, as at the start, where it is first used).
            if (letGo && KeptPictureBytes() > held) {
                EXPECT_EQ(KeptPictureBytes(), held + screenBytes) << "step " << step;
                EXPECT_EQ(LastFrameChange().overSecond, 0u) << "step " << step;
                if (held == 0) {
                    EXPECT_EQ(LastFrameChange().overKept, 0u) << "step " << step;
                }
            }
            DrawFrame(&whole, PictureWait::All);
            EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng())
                << "step " << step;
        }
    };
    EXPECT_TRUE(UpdateFrame(kept, true));
    drift(8, false);
    EXPECT_EQ(LastFrameChange().overSecond, 1u);
    EXPECT_EQ(KeptPictureBytes(), 2 * screenBytes);
    // A second of the camera's swing keeps them; two let them go.
    for (int frame = 1; frame <= 130; ++frame) {
        camera->GetObject()->SetPosition({0.5f * static_cast<float>(frame % 2), 0, -10});
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
        if (frame == 60) {
            EXPECT_EQ(KeptPictureBytes(), 2 * screenBytes);
        }
    }
    EXPECT_EQ(KeptPictureBytes(), 0u);
    camera->GetObject()->SetPosition({0, 0, -10});
    drift(8, true);
    EXPECT_EQ(LastFrameChange().overSecond, 1u);
    EXPECT_EQ(KeptPictureBytes(), 2 * screenBytes);
}

// A figure that breathes, an arm across its body and a leg down from its hand, is drawn again in rectangles that
// follow its limbs and not in the one around them both, which would draw again the room between them and what lies
// over it there; the picture is the whole frame's, pixel for pixel, every frame.
TEST_F(DrawingTest, ABreathingFigureIsDrawnAgainInRectanglesThatFollowItsLimbs) {
    Screen::SetSize(160, 80);
    camera->OrthographicSize = 40;
    Square(kBlue, {0, 0, 5})->Size = {160, 80};
    const Ref<SpriteRenderer> arm = Square(kRed, {-10, 20, 3});
    arm->Size = {80, 6};
    const Ref<SpriteRenderer> leg = Square(kRed, {28, -6, 3});
    leg->Size = {6, 56};
    for (const float depth : {2.0f, 1.0f}) {
        const Ref<SpriteRenderer> haze = Square(kGreen, {0, 0, depth});
        haze->Size = {160, 80};
        haze->Tint = {1, 1, 1, 0.2f};
    }
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    DrawStats::CountsFill = true;
    for (int frame = 1; frame <= 6; ++frame) {
        const float breath = 0.25f * static_cast<float>(frame % 2);
        arm->GetObject()->SetPosition({-10, 20 + breath, 3});
        leg->GetObject()->SetPosition({28, -6 + breath, 3});
        const uint64_t filled = DrawStats::Totals().FilledPixels;
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
        // The limbs' rectangles, some 82 by 8 and 8 by 60, copied and drawn again with the figure and the two hazes
        // over them: some 6,100 pixels. The rectangle around both, 82 by 60, fills more over the kept picture than
        // the frame from the bottom up there, which then fills some 15,600.
        if (frame >= 3) {
            EXPECT_GT(LastFrameChange().overKept, 0u) << "frame " << frame;
            EXPECT_LE(DrawStats::Totals().FilledPixels - filled, 7000u) << "frame " << frame;
        }
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng())
            << "frame " << frame;
    }
    DrawStats::CountsFill = false;
}

// A picture of the screen kept up to date frame by frame beside the whole frame drawn each time: whether a frame drew,
// what changed, the pixels each filled, and whether the two pictures are the same.
struct AgainstWhole {
    bool drew = false;
    FrameChange change;
    uint64_t filled = 0;
    uint64_t wholeFilled = 0;
    bool same = false;
};
struct KeptBesideWhole {
    RenderTexture kept{Screen::Width(), Screen::Height()};
    RenderTexture whole{Screen::Width(), Screen::Height()};

    // A whole frame to start from; the pixels are counted from here on.
    bool Start() {
        DrawStats::CountsFill = true;
        return UpdateFrame(kept, true);
    }
    AgainstWhole Next() {
        AgainstWhole frame;
        const uint64_t before = DrawStats::Totals().FilledPixels;
        frame.drew = UpdateFrame(kept, false);
        frame.filled = DrawStats::Totals().FilledPixels - before;
        frame.change = LastFrameChange();
        DrawFrame(&whole, PictureWait::All);
        frame.wholeFilled = DrawStats::Totals().FilledPixels - before - frame.filled;
        frame.same = Gpu::Get().Read(kept.OnGpu()).EncodePng() == Gpu::Get().Read(whole.OnGpu()).EncodePng();
        return frame;
    }
};

// A change that covers the screen is drawn over the kept picture only where what lies beneath it fills more than the
// copy: where the ground beneath everything moves, as under a camera's move, the frame is drawn from the bottom up,
// and where only the veil over everything changes, its rectangle is copied and the veil drawn over it.
TEST_F(DrawingTest, AChangeOverTheScreenIsDrawnOverTheKeptPictureOnlyWhereThatFillsLess) {
    const Ref<SpriteRenderer> ground = Square(kBlue, {0, 0, 3});
    ground->Size = {44, 24};
    for (const float depth : {2.0f, 1.0f}) {
        const Ref<SpriteRenderer> haze = Square(kGreen, {0, 0, depth});
        haze->Size = {40, 20};
        haze->Tint = {1, 1, 1, 0.3f};
    }
    const Ref<SpriteRenderer> veil = Square(kRed, {0, 0, 0});
    veil->Size = {40, 20};
    veil->Tint = {1, 1, 1, 0.5f};
    struct Case {
        const char* what;
        std::function<void(int)> change;
        bool overKept;
    };
    const Case cases[] = {
        {"the ground moves",
         [&](int frame) {
             ground->GetObject()->SetPosition({0.5f * (frame % 2), 0, 3});
         },
         false},
        {"the veil fades",
         [&](int frame) {
             veil->Tint = {1, 1, 1, 0.1f + 0.02f * static_cast<float>(frame)};
         },
         true},
    };
    KeptBesideWhole frames;
    for (const Case& one : cases) {
        one.change(0);
        EXPECT_TRUE(frames.Start());
        for (int frame = 1; frame <= 4; ++frame) {
            one.change(frame);
            const auto [drew, change, filled, wholeFilled, same] = frames.Next();
            EXPECT_TRUE(drew) << one.what << ", frame " << frame;
            EXPECT_TRUE(same) << one.what << ", frame " << frame;
            const size_t overKept = change.overKept;
            // From the second frame that changes the same way on, the kept picture may be drawn over; the first
            // frame that draws over it draws it too.
            if (frame < 2) continue;
            EXPECT_EQ(overKept > 0, one.overKept) << one.what << ", frame " << frame;
            if (frame < 3) continue;
            EXPECT_LE(filled, wholeFilled) << one.what << ", frame " << frame;
            // The veil's rectangle: the copy and the veil over it, half what the whole frame fills.
            if (one.overKept) {
                EXPECT_LE(filled, 2u * 800u) << one.what << ", frame " << frame;
            }
        }
    }
    DrawStats::CountsFill = false;
}

// A change over most of the screen from the first batch drawn on (a battle's camera moving under a story's box) is
// drawn from the bottom up at once, without weighing plans over a kept picture, which would hold the clear alone; one
// that leaves something beneath it still, or that is small, is weighed. The picture is the whole frame's, pixel for
// pixel, and the part drawn at once fills no more.
TEST_F(DrawingTest, AChangeOverMostOfTheScreenFromItsFirstBatchIsDrawnFromTheBottomUpWithoutWeighing) {
    const Ref<SpriteRenderer> backdrop = Square(kBlue, {0, 0, 4});
    backdrop->Size = {40, 20};
    const Ref<SpriteRenderer> ground = Square(kGreen, {0, 0, 3});
    ground->Size = {38, 18};
    const Ref<SpriteRenderer> haze = Square(kRed, {0, 0, 2});
    haze->Size = {30, 14};
    haze->Tint = {1, 1, 1, 0.3f};
    const Ref<SpriteRenderer> box = Square(Color{1, 1, 0}, {0, -5, 0});
    box->Size = {16, 6};
    box->Tint = {1, 1, 1, 0.6f};
    struct Case {
        const char* what;
        // Whether the backdrop lies beneath, still, with the ground blended over it.
        bool backdrop;
        std::function<void(int)> change;
        bool weighed;
    };
    const auto move = [&](int frame) {
        const float x = 0.5f * static_cast<float>(frame % 3);
        ground->GetObject()->SetPosition({x, 0, 3});
        haze->GetObject()->SetPosition({x, 0, 2});
    };
    const auto fade = [&](int frame) { box->Tint = {1, 1, 1, 0.2f + 0.1f * static_cast<float>(frame)}; };
    const Case cases[] = {
        {"the ground moves under the box", false, move, false},
        {"the ground moves over a still backdrop", true, move, true},
        {"the box fades over the still ground", false, fade, true},
    };
    KeptBesideWhole frames;
    for (const Case& one : cases) {
        backdrop->GetObject()->SetActive(one.backdrop);
        ground->Tint = {1, 1, 1, one.backdrop ? 0.7f : 1.0f};
        move(0);
        EXPECT_TRUE(frames.Start());
        for (int frame = 1; frame <= 4; ++frame) {
            one.change(frame);
            const auto [drew, change, filled, wholeFilled, same] = frames.Next();
            // Drawn, and the whole frame's picture.
            EXPECT_TRUE(drew && same) << one.what << ", frame " << frame;
            EXPECT_EQ(change.kind, FrameChange::Kind::Part) << one.what << ", frame " << frame << ": " << change.why;
            EXPECT_EQ(change.weighed, one.weighed) << one.what << ", frame " << frame;
            if (!one.weighed) {
                EXPECT_EQ(change.overKept, 0u) << one.what << ", frame " << frame;
                EXPECT_LE(filled, wholeFilled) << one.what << ", frame " << frame;
            }
        }
    }
    DrawStats::CountsFill = false;
}

// The frame that keeps a picture anew draws into it what lies beneath the split as a whole frame draws it, without
// what an opaque panel beneath the split hides (a battle under a story's backdrop): it fills no more than the whole
// frame and the rectangle it copies. The picture is the whole frame's, pixel for pixel.
TEST_F(DrawingTest, TheFrameThatKeepsAPictureLeavesOutWhatAPanelBeneathItsSplitHides) {
    Screen::SetSize(160, 80);
    camera->OrthographicSize = 40;
    Square(kBlue, {0, 0, 5})->Size = {160, 80};
    for (const float depth : {4.0f, 3.0f, 2.0f}) {
        const Ref<SpriteRenderer> haze = Square(kGreen, {0, 0, depth});
        haze->Size = {150, 70};
        haze->Tint = {1, 1, 1, 0.3f};
    }
    Square(Color{1, 1, 0}, {0, 0, 1})->Size = {156, 76};
    const Ref<SpriteRenderer> veil = Square(kRed, {0, 0, 0});
    veil->Size = {40, 20};
    KeptBesideWhole frames;
    EXPECT_TRUE(frames.Start());
    size_t keptFrames = 0;
    for (int frame = 1; frame <= 4; ++frame) {
        veil->Tint = {1, 1, 1, 0.2f + 0.1f * static_cast<float>(frame)};
        const auto [drew, change, filled, wholeFilled, same] = frames.Next();
        EXPECT_TRUE(drew) << "frame " << frame;
        EXPECT_TRUE(same) << "frame " << frame;
        keptFrames += change.overKept > 0;
        // The veil's rectangle in whole pixels, some 42 by 22, copied; the three hazes beneath the panel, 31,500
        // pixels, are not drawn into the kept picture.
        EXPECT_LE(filled, wholeFilled + 1000u) << "frame " << frame;
    }
    EXPECT_GE(keptFrames, 2u);
    DrawStats::CountsFill = false;
}

// The frame that keeps a picture anew leaves out of it what an opaque window drawn after the split hides as well (the
// lobby under a popup, its glow changing along the window's sides), as the whole frame does: it fills no more than the
// whole frame. The picture holds the frame only while the window stands: once it moves, or goes, the frames are the
// whole frame's again, pixel for pixel, as they are every frame.
TEST_F(DrawingTest, TheFrameThatKeepsAPictureLeavesOutWhatAWindowOverItsSplitHides) {
    Screen::SetSize(160, 80);
    camera->OrthographicSize = 40;
    // The sky in pieces of 20 by 20: those wholly under the window are hidden.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 4; ++y) Square(kBlue, {-70 + 20 * x, -30 + 20 * y, 5})->Size = {20, 20};
    }
    for (const float depth : {4.0f, 3.0f}) {
        const Ref<SpriteRenderer> haze = Square(kGreen, {0, 0, depth});
        haze->Size = {150, 70};
        haze->Tint = {1, 1, 1, 0.3f};
    }
    const Ref<SpriteRenderer> glow = Square(Color{1, 1, 0}, {0, 0, 2});
    glow->Size = {150, 20};
    const Ref<SpriteRenderer> window = Square(kRed, {0, 0, 1});
    window->Size = {120, 60};
    const Ref<SpriteRenderer> mote = Square(Color{1, 1, 1}, {0, 0, 0});
    mote->Size = {4, 4};
    mote->Tint = {1, 1, 1, 0.5f};
    KeptBesideWhole frames;
    EXPECT_TRUE(frames.Start());
    size_t keptFrames = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        glow->Tint = {1, 1, 1, 0.2f + 0.05f * static_cast<float>(frame)};
        mote->GetObject()->SetPosition({static_cast<float>(frame), 0, 0});
        if (frame == 6) window->GetObject()->SetPosition({4, 2, 1});
        if (frame == 9) window->GetObject()->SetActive(false);
        const auto [drew, change, filled, wholeFilled, same] = frames.Next();
        EXPECT_TRUE(drew) << "frame " << frame;
        EXPECT_TRUE(same) << "frame " << frame;
        keptFrames += change.overKept > 0;
        // The frame that keeps the picture: the pieces of sky that the window hides, 3,200 pixels, are left out of
        // it, which filled some 2,000 more than the whole frame with them.
        if (frame == 2) {
            EXPECT_GT(change.overKept, 0u);
            EXPECT_LE(filled, wholeFilled);
        }
    }
    EXPECT_GE(keptFrames, 2u);
    DrawStats::CountsFill = false;
}

// Batches that come or go (a popup over the screen, with its own new picture; a caption between what was drawn)
// draw the screen only where they land and where they were, over the kept picture under the mote that drifts
// meanwhile or over the screen as it stands, and what lies before and after them is compared quad by quad as ever. The
// picture is the whole frame's, pixel for pixel, every frame, also when a batch at the end goes right after a whole
// frame.
TEST_F(DrawingTest, BatchesThatComeOrGoDrawOnlyWhereTheyLandAndWhereTheyWere) {
    Square(kBlue, {0, 0, 3})->Size = {36, 16};
    const Ref<SpriteRenderer> mote = Square(kRed, {-12, -4, 1});
    mote->Size = {2, 2};
    Ref<SpriteRenderer> popup;
    Ref<SpriteRenderer> caption;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the popup comes",
         [&] {
             (popup = Square(kGreen, {8, 2, 0}))->Size = {8, 6};
         }},
        {"the popup stays", [] {}},
        {"the popup goes", [&] { popup->GetObject()->DestroyNow(); }},
        {"a caption comes between",
         [&] {
             (caption = Square(Color{1, 1, 0}, {-4, 4, 2}))->Size = {4, 4};
         }},
        {"the caption goes", [&] { caption->GetObject()->DestroyNow(); }},
    };
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    const auto expectTheWholeFrame = [&](const std::string& when) {
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng()) << when;
    };
    EXPECT_TRUE(UpdateFrame(kept, true));
    DrawStats::CountsFill = true;
    int frame = 0;
    const auto drift = [&] {
        ++frame;
        mote->GetObject()->SetPosition({-12 + 0.5f * static_cast<float>(frame), -4, 1});
    };
    // The mote's drift alone, until a picture is kept under it.
    for (int settle = 0; settle < 3; ++settle) {
        drift();
        EXPECT_TRUE(UpdateFrame(kept, false));
    }
    // A whole frame of the screen fills its 800 pixels, and the ground's 576 over them.
    for (const Case& one : cases) {
        drift();
        one.change();
        const uint64_t before = DrawStats::Totals().FilledPixels;
        EXPECT_TRUE(UpdateFrame(kept, false)) << one.what;
        EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::Part) << one.what << ": " << LastFrameChange().why;
        EXPECT_GT(LastFrameChange().overKept + LastFrameChange().overScreen, 0u) << one.what;
        EXPECT_LE(DrawStats::Totals().FilledPixels - before, 300u) << one.what;
        expectTheWholeFrame(one.what);
    }
    DrawStats::CountsFill = false;

    (popup = Square(kGreen, {8, 2, 0}))->Size = {8, 6};
    EXPECT_TRUE(UpdateFrame(kept, true));
    popup->GetObject()->DestroyNow();
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::Part) << LastFrameChange().why;
    EXPECT_LE(LastFrameChange().area->Size().x, 12) << "where the popup was";
    expectTheWholeFrame("the popup gone after a whole frame");
}

// A popup's first frame over a screen of many layers draws the popup over the screen as the last frame left it,
// without the layers beneath: only where something beneath it changed (a figure's breath) or the last frame drew
// something from the popup's place on (a mote over all) is the screen drawn from the bottom up first. The picture is
// the whole frame's, pixel for pixel, on that frame and those after it.
TEST_F(DrawingTest, APopupsFirstFrameIsDrawnOverTheScreenAsTheLastFrameLeftIt) {
    Square(kBlue, {0, 0, 5})->Size = {40, 20};
    for (const float depth : {4.0f, 3.8f, 3.6f}) {
        const Ref<SpriteRenderer> haze = Square(kGreen, {0, 0, depth});
        haze->Size = {40, 20};
        haze->Tint = {1, 1, 1, 0.2f};
    }
    const Ref<SpriteRenderer> breathing = Square(kRed, {-12, 0, 3});
    const Ref<SpriteRenderer> mote = Mote({12, -6, -1});
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    DrawStats::CountsFill = true;
    for (int frame = 1; frame <= 6; ++frame) {
        breathing->Tint = {1, 1, 1, 1 - 0.05f * static_cast<float>(frame)};
        mote->GetObject()->SetPosition({12 - static_cast<float>(frame), -6, -1});
        if (frame == 3) {
            const Ref<SpriteRenderer> dimmer = Square(Color{0, 0, 0}, {0, 0, 1});
            dimmer->Size = {40, 20};
            dimmer->Tint = {1, 1, 1, 0.5f};
            Square(Color{1, 1, 0}, {4, 0, 0.5f})->Size = {16, 10};
        }
        const uint64_t before = DrawStats::Totals().FilledPixels;
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
        const uint64_t filled = DrawStats::Totals().FilledPixels - before;
        // The whole frame fills its clear, the ground and three hazes, 3,200 pixels, and the popup 960 over them;
        // over the screen the popup fills its 960 and the breath and the mote some 300 from the bottom up.
        if (frame == 3) {
            EXPECT_GT(LastFrameChange().overScreen, 0u) << LastFrameChange().why;
            EXPECT_LE(filled, 1400u);
        }
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng())
            << "frame " << frame;
    }
    DrawStats::CountsFill = false;
}

// A rectangle drawn over the kept picture draws the pieces of a batch on either side of the quads that an opaque
// panel hides as two, where one draw would fill the hidden quad between them too: a strip that fades across the
// screen over two hazes, under a sky of three quads whose middle one the panel hides.
TEST_F(DrawingTest, ARectangleOverTheKeptPictureFillsNoHiddenQuadBetweenTwoPieces) {
    Square(kBlue, {0, 0, 5})->Size = {40, 20};
    for (const float depth : {4.6f, 4.4f}) {
        const Ref<SpriteRenderer> haze = Square(kGreen, {0, 0, depth});
        haze->Size = {40, 20};
        haze->Tint = {1, 1, 1, 0.2f};
    }
    const Ref<SpriteRenderer> strip = Square(kRed, {0, 0, 4});
    strip->Size = {40, 6};
    const Shared<Sprite> sky = MakeArt({{kGreen}});
    for (const float x : {-14.0f, 0.0f, 14.0f}) {
        const Ref<SpriteRenderer> piece = Square(kGreen, {x, 0, 3});
        piece->Art = sky;
        piece->Size = {12, 20};
        piece->Tint = {1, 1, 1, 0.5f};
    }
    Square(Color{1, 1, 0}, {0, 0, 2})->Size = {16, 20};
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    DrawStats::CountsFill = true;
    for (int frame = 1; frame <= 5; ++frame) {
        strip->Tint = {1, 1, 1, 1 - 0.1f * static_cast<float>(frame)};
        const uint64_t before = DrawStats::Totals().FilledPixels;
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
        // In the strip's rectangle, 40 by 8: its copy, the strip, the two pieces of the sky beside the panel and the
        // panel, some 880 pixels; the hidden piece would add 96.
        if (frame >= 3) {
            EXPECT_GT(LastFrameChange().overKept, 0u) << "frame " << frame;
            EXPECT_LE(DrawStats::Totals().FilledPixels - before, 920u) << "frame " << frame;
        }
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng())
            << "frame " << frame;
    }
    DrawStats::CountsFill = false;
}

// A batch of many quads beneath the rectangles is sent to the device only where it draws in each: eight tiles of a
// grid of 32 in one batch change apart, as the lobby's glow changes its rings beneath the figure. Each rectangle
// sending the whole grid would set up 32 quads eight times over, which joining the rectangles into larger ones spared
// at the cost of the pixels between them.
TEST_F(DrawingTest, RectanglesOverABatchOfManyQuadsSendOnlyTheQuadsTheyDrawIn) {
    Screen::SetSize(320, 160);
    camera->OrthographicSize = 80;
    Square(kBlue, {0, 0, 5})->Size = {320, 160};
    const Shared<Sprite> art = MakeArt({{kRed}});
    std::vector<Ref<SpriteRenderer>> changing;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 8; ++column) {
            const Ref<SpriteRenderer> tile =
                Square(kRed, {-140 + 40 * static_cast<float>(column), -60 + 40 * static_cast<float>(row), 3});
            tile->Art = art;
            tile->Size = {8, 8};
            if (row % 2 == 0 && column % 2 == row / 2 % 2) changing.push_back(tile);
        }
    }
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    DrawStats::CountsFill = true;
    for (int frame = 1; frame <= 5; ++frame) {
        for (const Ref<SpriteRenderer>& tile : changing)
            tile->Tint = {1, 1, 1, 0.9f - 0.1f * static_cast<float>(frame)};
        const DrawStats before = DrawStats::Totals();
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
        // Eight rectangles of some 10 by 10, each copied and its tile drawn over it: some 1,300 pixels, a copy and a
        // tile's quad each. Sending the whole grid, they were joined in two that filled some 6,100 pixels and drew 66
        // quads.
        if (frame >= 3) {
            EXPECT_EQ(LastFrameChange().overKept, 8u) << "frame " << frame;
            EXPECT_LE(DrawStats::Totals().FilledPixels - before.FilledPixels, 1500u) << "frame " << frame;
            EXPECT_LE(DrawStats::Totals().QuadsDrawn - before.QuadsDrawn, 16u) << "frame " << frame;
        }
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng())
            << "frame " << frame;
    }
    DrawStats::CountsFill = false;
}

// Past sixteen rectangles the two that waste the least are joined; where the two reach over a third, that one is
// joined too, so that no pixel is copied and drawn twice: two dots thirty pixels apart with a tall bar between them,
// and fourteen dots far from all.
TEST_F(DrawingTest, RectanglesJoinedPastTheirMostNeverOverlap) {
    Screen::SetSize(400, 200);
    std::vector<Ref<SpriteRenderer>> changing;
    const auto dot = [&](Vec2 at, Vec2 size) {
        changing.push_back(Square(kRed, {at.x, at.y, 0}));
        changing.back()->Size = size;
    };
    dot({-15, 5}, {0.1f, 0.1f});
    dot({-12, 5}, {0.1f, 0.1f});
    dot({-13.5f, 5}, {0.1f, 10});
    for (const float y : {-3.0f, -7.0f}) {
        for (int x = -18; x <= 18; x += 6) dot({static_cast<float>(x), y}, {0.1f, 0.1f});
    }
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    for (int frame = 1; frame <= 3; ++frame) {
        for (const Ref<SpriteRenderer>& one : changing) one->Tint = {1, 1, 1, 0.9f - 0.1f * static_cast<float>(frame)};
        EXPECT_TRUE(UpdateFrame(kept, false)) << "frame " << frame;
        const std::vector<Rect>& rects = LastFrameChange().changed;
        if (frame >= 2) {
            EXPECT_EQ(rects.size(), 15u) << "frame " << frame;
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_TRUE(rects[i].Intersection(rects[j]).IsEmpty())
                    << "frame " << frame << ", " << i << " and " << j;
        }
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng())
            << "frame " << frame;
    }
}

// A red figure that a camera of its own draws into a texture of 8 by 8, and a portrait of 8 by 8 at (8, 0) that
// shows that texture on the screen.
class PortraitTest : public DrawingTest {
protected:
    static constexpr int kModelLayer = 7;

    PortraitTest() {
        camera->CullingMask &= ~(1 << kModelLayer);
        model->TargetTexture = std::make_shared<RenderTexture>(8, 8);
        model->CullingMask = 1 << kModelLayer;
        figure->GetObject()->SetLayer(kModelLayer);
        portrait->Art = Sprite::FromTexture(model->TargetTexture, 1);
        portrait->Size = {8, 8};
    }

    // The kept picture is the whole frame drawn afresh, pixel for pixel.
    static void ExpectTheWholeFrame(RenderTexture& kept, std::string_view when) {
        const std::string keptPicture = Gpu::Get().Read(kept.OnGpu()).EncodePng();
        RenderTexture whole(Screen::Width(), Screen::Height());
        DrawFrame(&whole, PictureWait::All);
        EXPECT_EQ(keptPicture, Gpu::Get().Read(whole.OnGpu()).EncodePng()) << when;
    }

    Ref<Camera> model = MakeCamera();
    Ref<SpriteRenderer> figure = Square(kRed);
    Ref<SpriteRenderer> portrait = Square(kBlue, {8, 0, 0});
};

// A camera's texture drawn again changes the screen only where a quad shows that texture.
TEST_F(PortraitTest, ATextureDrawnAgainChangesTheScreenWhereItShows) {
    Square(kGreen, {-10, 0, 0});
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    figure->GetObject()->SetPosition({2, 1, 0});
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::Part) << LastFrameChange().why;
    ExpectTheWholeFrame(kept, "");
}

// A camera's texture that no quad of the frame shows is not drawn; the frame in which a quad comes to show it draws
// it, and the screen shows what it holds, drawn again only where the quad lands.
TEST_F(PortraitTest, ATextureThatNothingShowsIsDrawnOnceAQuadShowsIt) {
    figure->Size = {30, 30};
    portrait->GetObject()->SetActive(false);
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    EXPECT_THAT(Gpu::Get().Read(model->TargetTexture->OnGpu()).At(4, 4), testing::Not(Shows(kRed)));

    portrait->GetObject()->SetActive(true);
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::Part) << LastFrameChange().why;
    EXPECT_THAT(Gpu::Get().Read(model->TargetTexture->OnGpu()).At(4, 4), Shows(kRed));
    EXPECT_THAT(Gpu::Get().Read(kept.OnGpu()).At(28, 10), Shows(kRed));
    ExpectTheWholeFrame(kept, "");
}

// A whole frame draws its passes into textures first and then the screen, the screen's clear with it, so that each
// target is one run of the device's work; a texture whose pass would draw what it holds already is left as it is, and
// drawn again once its figure's art changes. The picture is the whole frame's throughout, pixel for pixel.
TEST_F(PortraitTest, AWholeFrameDrawsEachTargetInOneRunAndATextureThatHoldsItsPassOnlyOnce) {
    // A camera that leaves a strip of the screen uncovered: the frame clears the screen first.
    camera->Viewport = {{0, 0.2f}, {1, 1}};
    Bitmap red(1, 1);
    red.At(0, 0) = Rgba::From(kRed);
    const Shared<Texture> art = Texture::FromBitmap(red);
    figure->Art = Sprite::FromTexture(art, 1);
    RenderTexture kept(Screen::Width(), Screen::Height());
    const auto expectTheWholeFrame = [&](std::string_view when) { ExpectTheWholeFrame(kept, when); };
    // Each frame is read back, as the window sends it, which ends its last run.
    const auto frame = [&](FrameChange::Kind kind = FrameChange::Kind::Whole) {
        DrawStats::Totals() = {};
        EXPECT_TRUE(UpdateFrame(kept, false));
        EXPECT_EQ(LastFrameChange().kind, kind) << LastFrameChange().why;
        const uint64_t runs = DrawStats::Totals().TargetRuns;
        Gpu::Get().Read(kept.OnGpu());
        return runs;
    };
    const GpuTexture& texture = model->TargetTexture->OnGpu();

    EXPECT_TRUE(UpdateFrame(kept, true));
    expectTheWholeFrame("the first");
    EXPECT_EQ(frame(), 2u) << "the texture, then the screen with its clear";
    expectTheWholeFrame("drawn again");

    // Another batch on the screen draws the screen where it lands, and leaves the texture as it was (once it has
    // drawn it again after the whole frame of the comparison drew into it).
    EXPECT_EQ(frame(), 2u);
    const uint64_t before = texture.Stamp();
    Square(kGreen, {-10, 0, 0});
    EXPECT_EQ(frame(FrameChange::Kind::Part), 1u) << "the screen alone";
    EXPECT_EQ(texture.Stamp(), before);
    expectTheWholeFrame("another batch");

    EXPECT_EQ(frame(), 2u);
    Bitmap green(1, 1);
    green.At(0, 0) = Rgba::From(kGreen);
    art->Write(green, 0, 0);
    EXPECT_EQ(frame(), 2u) << "the figure's art changed";
    EXPECT_THAT(Gpu::Get().Read(model->TargetTexture->OnGpu()).At(4, 4), Shows(kGreen));
    expectTheWholeFrame("the art written");
}

// A large texture that a camera draws into is made on a frame that draws nothing, as a large picture is uploaded on
// one, and the next frame draws it; the frame that makes a small one draws it at once, unless those it makes come to
// a million pixels. Shown at its own size, the texture is large on the GPU; shown small, it is made small.
TEST_F(PortraitTest, ALargeTextureIsMadeOnAFrameOfItsOwn) {
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    const auto show = [](SpriteRenderer& shown, const Ref<Camera>& stage, int width, int height, Vec2 size) {
        stage->TargetTexture = std::make_shared<RenderTexture>(width, height);
        shown.Art = Sprite::FromTexture(stage->TargetTexture, 1);
        shown.Size = size;
    };
    const auto madeOnAFrameOfItsOwn = [&](const Ref<Camera>& stage, std::string_view what) {
        EXPECT_FALSE(UpdateFrame(kept, false)) << what;
        EXPECT_TRUE(stage->TargetTexture->IsOnGpu()) << what;
        EXPECT_TRUE(UpdateFrame(kept, false)) << what;
        ExpectTheWholeFrame(kept, what);
    };
    show(*portrait, model, 1280, 720, {1280, 720});
    madeOnAFrameOfItsOwn(model, "a large one");

    model->TargetTexture = std::make_shared<RenderTexture>(64, 64);
    portrait->Art = Sprite::FromTexture(model->TargetTexture, 8);
    EXPECT_TRUE(UpdateFrame(kept, false));

    show(*portrait, model, 1280, 720, {80, 45});
    EXPECT_TRUE(UpdateFrame(kept, false)) << "shown at a sixteenth of its size";
    EXPECT_EQ(model->TargetTexture->WidthOnGpu(), 80);

    // Two smaller ones of a million pixels in all, as a story's stages come.
    const Ref<Camera> second = MakeCamera();
    second->CullingMask = 1 << kModelLayer;
    show(*portrait, model, 800, 700, {800, 700});
    show(*Square(kGreen, {-10, 0, 0}), second, 800, 700, {800, 700});
    madeOnAFrameOfItsOwn(second, "two smaller ones");
}

// A texture that the screen shows smaller than its size is drawn no finer than the screen shows it, into a copy as
// much smaller, where the figure stands where it stood in the texture: in the picture on the screen, in the texture's
// pixels as its users read them, and in every frame after the figure moves. Shown larger, it is drawn finer at once;
// shown a little smaller again, it keeps its copy.
TEST_F(PortraitTest, ATextureShownSmallIsDrawnNoFinerThanItShows) {
    const Shared<RenderTexture> texture = std::make_shared<RenderTexture>(64, 64);
    model->TargetTexture = texture;
    portrait->Art = Sprite::FromTexture(texture, 1);
    portrait->Size = {16, 16};
    portrait->GetObject()->SetPosition({8, 0, 0});
    // The model's camera sees 20 units across 64 texels: the figure fills the left half of its view.
    figure->Size = {10, 20};
    figure->GetObject()->SetPosition({-5, 0, 0});
    RenderTexture kept(Screen::Width(), Screen::Height());
    const auto expectTheWholeFrame = [&](std::string_view when) { ExpectTheWholeFrame(kept, when); };
    // The portrait's row through its middle, red where it shows the figure: 16 pixels from the screen's x = 20.
    const auto portraitRow = [&] {
        const Bitmap screen = Gpu::Get().Read(kept.OnGpu());
        std::string row;
        for (int x = 20; x < 36; ++x) row += screen.At(x, 10).r > 200 ? 'r' : '.';
        return row;
    };

    EXPECT_TRUE(UpdateFrame(kept, true));
    EXPECT_EQ(texture->Coarseness(), 4);
    EXPECT_EQ(Gpu::Get().Read(texture->OnGpu()).Width(), 16);
    EXPECT_EQ(portraitRow(), "rrrrrrrr........");
    const Bitmap& pixels = texture->Pixels();
    ASSERT_EQ(pixels.Width(), 64);
    EXPECT_THAT(pixels.At(31, 40), Shows(kRed));
    EXPECT_THAT(pixels.At(32, 40), Shows(Color::Clear()));
    expectTheWholeFrame("drawn coarse");

    figure->GetObject()->SetPosition({0, 0, 0});
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(portraitRow(), "....rrrrrrrr....") << "the figure moved";
    expectTheWholeFrame("the figure moved");

    portrait->Size = {64, 64};
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(texture->Coarseness(), 1);
    EXPECT_EQ(Gpu::Get().Read(texture->OnGpu()).Width(), 64);
    expectTheWholeFrame("shown at its size");

    portrait->Size = {24, 24};
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(texture->Coarseness(), 1) << "a little smaller keeps the copy";
    portrait->Size = {20, 20};
    EXPECT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(texture->Coarseness(), 3);
    expectTheWholeFrame("shown smaller again");
}

// A drift moves its layer by whole pixels of the screen, as the camera that draws it shows it, so that the frames
// between two pixels are the same; a layer that no camera draws moves as its keys say.
TEST_F(DrawingTest, ADriftMovesItsObjectByWholePixelsOfTheScreen) {
    camera->OrthographicSize = 2.5f;  // four pixels a unit
    const Ref<SpriteRenderer> layer = Square(kRed, {1, 0, 0});
    const Ref<Animator> animator = layer->GetObject()->Add<Animator>();
    animator->SetClips(AnimationSet::Parse(R"(<Animations default="drift"><Clip name="drift" length="1" loop="true">
        <Track property="drift" keys="0: 0 0 | 1: 10 -5"/></Clip></Animations>)"));
    Engine::Step(0);
    Engine::Step(0.33f);
    EXPECT_EQ(layer->GetObject()->LocalPosition(), Vec3(1 + 3.25f, -1.75f, 0));
    camera->CullingMask = 0;
    Engine::Step(0.01f);
    EXPECT_NEAR(layer->GetObject()->LocalPosition().x, 1 + 3.4f, 1e-4);
}

// A pass with a scissor clears and draws inside it only.
TEST_F(DrawingTest, AScissoredPassLeavesTheRestOfItsTargetAlone) {
    RenderTexture target(40, 20);
    const Rect all{{0, 0}, {40, 20}};
    Gpu::Get().Draw({&target.OnGpu(), all, kRed});
    Gpu::Get().Draw({&target.OnGpu(), all, kBlue, {}, {}, Rect{{10, 5}, {20, 10}}});
    const Bitmap picture = Gpu::Get().Read(target.OnGpu());
    // Rows are read top first; the scissor counts from the bottom.
    EXPECT_THAT(picture.At(15, 12), Shows(kBlue));
    EXPECT_THAT(picture.At(5, 12), Shows(kRed));
    EXPECT_THAT(picture.At(15, 17), Shows(kRed));
    EXPECT_THAT(picture.At(15, 7), Shows(kRed));
}

// One-texel stripes of red and green: shrunk, the art must still be drawn from its smaller mip levels, which mix the
// two, or it would shimmer; at full size each stripe shows.
TEST_F(DrawingTest, ShrunkArtIsDrawnFromItsSmallerLevelsAndFullSizeArtFromItsOwn) {
    Bitmap stripes(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) stripes.At(x, y) = Rgba::From(x % 2 ? kGreen : kRed);
    }
    const Ref<SpriteRenderer> sheet = Square(kRed);
    sheet->Art = Sprite::FromTexture(Texture::FromPng(stripes.EncodePng()), 1);
    sheet->Size = {32, 16};
    // Half a texel along, so that the pixels' centres meet the texels' and the first level alone would show stripes.
    sheet->GetObject()->SetPosition({1 / 16.0f, 0, 0});
    EXPECT_THAT(PixelAt(3, 3), Shows(Color{0.5f, 0.5f, 0}));
    EXPECT_THAT(PixelAt(4, 3), Shows(Color{0.5f, 0.5f, 0}));

    sheet->Mode = SpriteMode::Simple;
    sheet->GetObject()->SetPosition(Vec3(0));
    EXPECT_THAT(PixelAt(-20, 0), Shows(kRed));
    EXPECT_THAT(PixelAt(-19, 0), Shows(kGreen));
}

// Art of 1024 by 512 pixels of noise, large enough to keep only the mip levels that its draws sample; the screen is
// 1024 by 256 pixels, a world unit to a pixel.
class SampledLevelsTest : public DrawingTest {
protected:
    SampledLevelsTest() {
        Screen::SetSize(1024, 256);
        camera->OrthographicSize = 128;
    }

    static Bitmap NoisePixels(uint32_t seed) {
        Bitmap noise(1024, 512);
        for (int y = 0; y < noise.Height(); ++y) {
            for (int x = 0; x < noise.Width(); ++x) {
                seed = seed * 1664525 + 1013904223;
                noise.At(x, y) = Rgba{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                                      static_cast<uint8_t>(seed >> 8), 255};
            }
        }
        return noise;
    }
    static Shared<Sprite> Noise(uint32_t seed) {
        return Sprite::FromTexture(Texture::FromPng(NoisePixels(seed).EncodePng()), 1);
    }
    Ref<SpriteRenderer> Sheet(const Shared<Sprite>& art, float x) {
        const Ref<SpriteRenderer> sheet = Square(kRed, {x, 0, 0});
        sheet->Art = art;
        Shrink(sheet);
        return sheet;
    }
    // How many pixels of the screen now differ from the picture's.
    static int PixelsOtherThan(const Bitmap& picture) { return Differing(CaptureScreen(), picture); }
    // Shows the pixels on the sheet as a picture that knows its squares, named `name`, and expects the screen that
    // a picture of them that does not know its squares, and is never cut, shows.
    static void ShowCutAsUncut(const Ref<SpriteRenderer>& sheet, const Bitmap& pixels, const std::string& name) {
        sheet->Art = Sprite::FromTexture(Texture::FromBitmap(pixels), 1);
        const Bitmap uncut = CaptureScreen();
        sheet->Art = Sprite::FromTexture(Texture::FromPng(pixels.EncodePng(), name), 1);
        CaptureScreen();
        EXPECT_EQ(PixelsOtherThan(uncut), 0);
    }
    static int Differing(const Bitmap& now, const Bitmap& picture) {
        int differing = 0;
        for (int y = 0; y < now.Height(); ++y) {
            for (int x = 0; x < now.Width(); ++x)
                differing += std::bit_cast<uint32_t>(now.At(x, y)) != std::bit_cast<uint32_t>(picture.At(x, y));
        }
        return differing;
    }
    // What the noise's first level takes on the GPU, and its half copy with the levels below it.
    static constexpr size_t kFirstLevel = size_t{4} * 1024 * 512;
    static constexpr size_t kHalfCopy = kFirstLevel / 4 + kFirstLevel / 16 + kFirstLevel / 64;
    // What the picture of that name holds now, the copies on their way to the GPU included; nothing once it is gone.
    static Texture::Held HeldBy(std::string_view name) {
        for (const Texture::Held& held : Texture::Inventory()) {
            if (held.name == name) return held;
        }
        return {};
    }
    // About 3.4 texels to a pixel, drawn from the second level on; about 2.1, where a draw may sample the first.
    static void Shrink(const Ref<SpriteRenderer>& sheet) { sheet->Size = {300, 150}; }
    static void Enlarge(const Ref<SpriteRenderer>& sheet) { sheet->Size = {490, 245}; }
    // Noise tiled twice each way, as art: its first level alone over two million pixels.
    static Shared<Sprite> LargeNoise(uint32_t seed) {
        const Bitmap noise = NoisePixels(seed);
        Bitmap pixels(2048, 1024);
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) pixels.At(x, y) = noise.At(x % 1024, y % 512);
        }
        return Sprite::FromTexture(Texture::FromPng(pixels.EncodePng()), 1);
    }
    // Window frames into `kept`, something moving in each, until `done`: each frame that makes a texture of a million
    // pixels or more, which the device clears, is to draw nothing.
    struct FramesCounted {
        int making = 0;
        int drawn = 0;
    };
    FramesCounted WindowFramesUntil(RenderTexture& kept, const std::function<bool()>& done, bool stepped) {
        const Ref<SpriteRenderer> mover = Square(kGreen, {-400, 0, 0});
        FramesCounted counted;
        FramesUntil(done, [&](int frame) {
            mover->GetObject()->SetPosition({-450.0f + static_cast<float>(frame % 40), 0, 0});
            if (stepped) Engine::Step(1 / 60.0f);
            const uint64_t cleared = Gpu::Get().PixelsCleared();
            const bool drawn = UpdateFrame(kept, false);
            counted.drawn += drawn;
            if (Gpu::Get().PixelsCleared() - cleared >= 1'000'000) {
                ++counted.making;
                EXPECT_FALSE(drawn) << "the frame that made a large texture drew";
            }
        });
        mover->GetObject()->Destroy();
        return counted;
    }
    // About 1.6: a close-up, drawn from the first level whatever the budget.
    static void CloseUp(const Ref<SpriteRenderer>& sheet) { sheet->Size = {640, 320}; }
    // Past the frames that the budget waits before it lets a first level go, the screen drawn each.
    static void StepPastTheSqueeze(int frames = 12) {
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Step(1 / 60.0f);
            CaptureScreen();
        }
    }
};

TEST_F(SampledLevelsTest, ShrunkArtLeavesOutItsFirstLevelAndDrawsTheSamePixelsAsWithIt) {
    const Shared<Sprite> art = Noise(1);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    // And from its last level, which the copy must not go beyond.
    Sheet(art, -450)->Size = {40, 20};
    const Bitmap fromTheRest = CaptureScreen();
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);

    // A picture of the screen waits for the first level where a draw needs it.
    Enlarge(sheet);
    CaptureScreen();
    EXPECT_EQ(art->Page->LevelsLeftOut(), 0);
    Shrink(sheet);
    EXPECT_EQ(PixelsOtherThan(fromTheRest), 0);
    EXPECT_EQ(art->Page->LevelsLeftOut(), 0);

    // Two seconds without a draw from the first level: it is let go of.
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    EXPECT_EQ(PixelsOtherThan(fromTheRest), 0);
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
    EXPECT_EQ(PixelsOtherThan(fromTheRest), 0);
}

// The rasteriser picks a quad's level by the longer of its two steps through the texture: art stretched across and
// shrunk down (a beam four times its width along a deck) is drawn from its second level on, lets its first go two
// seconds after a draw last needed it, and draws the same pixels without it.
TEST_F(SampledLevelsTest, ArtStretchedOneWayAndShrunkTheOtherLetsItsFirstLevelGo) {
    const Shared<Sprite> art = Noise(11);
    const Ref<SpriteRenderer> beam = Sheet(art, 0);
    // Half a texel to a pixel across, five down.
    beam->Size = {2048, 100};
    beam->GetObject()->SetPosition({0, 64, 0});
    // Meanwhile a sheet of the same art near its size, just showing at the bottom, holds the first level.
    const Ref<SpriteRenderer> near = Sheet(art, 0);
    Enlarge(near);
    near->GetObject()->SetPosition({0, -250, 0});
    const PixelRect beamRows{0, 10, 1024, 110};
    CaptureScreen();
    const Bitmap withFirst = CaptureScreen().Crop(beamRows);
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0);

    near->GetObject()->SetActive(false);
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    EXPECT_EQ(Differing(CaptureScreen().Crop(beamRows), withFirst), 0);
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
    EXPECT_EQ(Differing(CaptureScreen().Crop(beamRows), withFirst), 0);
}

// Drawn square to the screen at 2.06 texels to a pixel (a zoom's step just short of half size), art samples its
// first level alone: it lets its smaller levels go two seconds after another draw last shrank it, and draws the same
// pixels without them.
TEST_F(SampledLevelsTest, ArtJustShortOfHalfItsSizeAlongItsAxesKeepsItsFirstLevelAlone) {
    const Shared<Sprite> art = Noise(21);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    sheet->Size = {1024 / 2.0625f, 512 / 2.0625f};
    // Meanwhile a small sheet of the same art, at the left, holds its smaller levels.
    const Ref<SpriteRenderer> small = Sheet(art, -450);
    small->Size = {100, 50};
    const PixelRect sheetOnly{300, 10, 424, 230};
    CaptureScreen();
    const Bitmap withLevels = CaptureScreen().Crop(sheetOnly);
    ASSERT_TRUE(art->Page->HasSmallerLevels());

    small->GetObject()->SetActive(false);
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    EXPECT_EQ(Differing(CaptureScreen().Crop(sheetOnly), withLevels), 0);
    EXPECT_FALSE(art->Page->HasSmallerLevels());
    EXPECT_EQ(Differing(CaptureScreen().Crop(sheetOnly), withLevels), 0);
}

// The window's frames draw the copy there is while a finer one is read again aside, one picture at a time, so that a
// screen that brings many into view at once holds one more copy at most.
TEST_F(SampledLevelsTest, AWindowFrameDrawsTheCopyItHasWhileOnePictureAtATimeIsReadAgain) {
    const Shared<Sprite> left = Noise(1);
    const Shared<Sprite> right = Noise(2);
    const Ref<SpriteRenderer> leftSheet = Sheet(left, -256);
    const Ref<SpriteRenderer> rightSheet = Sheet(right, 256);
    CaptureScreen();
    ASSERT_EQ(left->Page->LevelsLeftOut() + right->Page->LevelsLeftOut(), 2);

    Enlarge(leftSheet);
    Enlarge(rightSheet);
    RenderTexture screen(Screen::Width(), Screen::Height());
    const auto finer = [&] { return 2 - left->Page->LevelsLeftOut() - right->Page->LevelsLeftOut(); };
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 0);
    EXPECT_NE(Gpu::Get().Read(screen.OnGpu()).At(256, 128).a, 0);
    EXPECT_EQ(finer(), 0);
    for (int tries = 0; tries < 5000 && finer() == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        DrawFrame(&screen, PictureWait::None);
    }
    EXPECT_EQ(finer(), 1);
    for (int tries = 0; tries < 5000 && finer() == 1; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        DrawFrame(&screen, PictureWait::None);
    }
    EXPECT_EQ(finer(), 2);
}

// Art that a solid panel hides counts as not sampled: two seconds under it, it keeps only its half copy, and once the
// panel goes it is drawn as before, pixel for pixel: at once in a picture of the screen, after the reading aside in
// the window's frames, which draw the half copy meanwhile.
TEST_F(SampledLevelsTest, ArtHiddenUnderAPanelKeepsItsHalfCopyAndComesBackTheSame) {
    const Shared<Sprite> art = Noise(3);
    Enlarge(Sheet(art, 0));
    // The first frame that draws the art differs from the later ones by a little rounding: they are compared.
    CaptureScreen();
    const Bitmap shown = CaptureScreen();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0);
    const Ref<SpriteRenderer> panel = Square(kBlue);
    panel->Size = {1024, 256};
    const Bitmap covered = CaptureScreen();
    ASSERT_TRUE(art->Page->IsCovered());
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    EXPECT_EQ(PixelsOtherThan(covered), 0);
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
    // Still hidden, it is not read again.
    EXPECT_EQ(PixelsOtherThan(covered), 0);
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);

    struct Case {
        const char* frames;
        PictureWait wait;
    } const cases[] = {{"a picture of the screen", PictureWait::All}, {"the window's", PictureWait::None}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.frames);
        panel->GetObject()->SetActive(true);
        CaptureScreen();
        for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
        CaptureScreen();
        ASSERT_EQ(art->Page->LevelsLeftOut(), 1);
        panel->GetObject()->SetActive(false);
        RenderTexture screen(Screen::Width(), Screen::Height());
        EXPECT_EQ(DrawFrame(&screen, test.wait), 0);
        Bitmap first = Gpu::Get().Read(screen.OnGpu());
        EXPECT_NE(first.At(512, 128).a, 0);
        for (Rgba& pixel : std::span(first.Data(), first.Width() * first.Height())) pixel.a = 255;
        for (int tries = 0; tries < 5000 && art->Page->LevelsLeftOut() == 1; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            DrawFrame(&screen, test.wait);
        }
        EXPECT_EQ(art->Page->LevelsLeftOut(), 0);
        if (test.wait == PictureWait::All) {
            EXPECT_EQ(Differing(first, shown), 0);
        }
        EXPECT_EQ(PixelsOtherThan(shown), 0);
    }
}

// Art that no draw shrinks (below about two texels to a pixel) keeps its first level alone after two seconds, a
// quarter less memory, and draws the very same pixels; a draw that shrinks it takes the smaller levels back, at once
// in a picture of the screen, after the reading aside in the window's frames.
TEST_F(SampledLevelsTest, ArtDrawnNearItsSizeKeepsItsFirstLevelAloneUntilADrawShrinksIt) {
    const Shared<Sprite> art = Sprite::FromTexture(Texture::FromPng(NoisePixels(5).EncodePng(), "near"), 1);
    const auto onGpu = [] { return HeldBy("near").gpuBytes; };
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    Enlarge(sheet);
    CaptureScreen();
    const Bitmap shrunk = CaptureScreen();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0);
    ASSERT_TRUE(art->Page->HasSmallerLevels());
    sheet->Size = {800, 400};
    const Bitmap near = CaptureScreen();
    EXPECT_TRUE(art->Page->HasSmallerLevels()) << "for two seconds";

    for (const PictureWait wait : {PictureWait::All, PictureWait::None}) {
        SCOPED_TRACE(wait == PictureWait::All ? "a picture of the screen" : "the window's");
        sheet->Size = {800, 400};
        CaptureScreen();
        for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
        EXPECT_EQ(PixelsOtherThan(near), 0);
        ASSERT_FALSE(art->Page->HasSmallerLevels());
        EXPECT_EQ(PixelsOtherThan(near), 0);

        Enlarge(sheet);
        RenderTexture screen(Screen::Width(), Screen::Height());
        Texture::SetBoundInFlight(Texture::SetBoundInFlight(0));
        DrawFrame(&screen, wait);
        size_t most = onGpu();
        for (int tries = 0; tries < 5000 && !(art->Page->HasSmallerLevels() && art->Page->LevelsLeftOut() == 0);
             ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            DrawFrame(&screen, wait);
            most = std::max(most, onGpu());
        }
        EXPECT_TRUE(art->Page->HasSmallerLevels());
        EXPECT_EQ(art->Page->LevelsLeftOut(), 0);
        if (wait == PictureWait::None) {
            // The window's reading keeps only the smaller levels (0.66 MiB), not the first again (2 MiB more), and
            // they go up as the half copy, which replaces the first level alone before the first is read again in
            // bands: the GPU never holds the first level twice (4.66 MiB, the whole copy beside the first alone).
            // Each reading counts no more than it holds: the half copy's levels, then the bands read ahead (at most
            // 2 MiB), not the 8 bytes a pixel (4 MiB) of a picture read whole.
            EXPECT_LE(most, kFirstLevel + 2 * kHalfCopy);
            EXPECT_GT(Texture::MostInFlight(), 0u);
            EXPECT_LE(Texture::MostInFlight(), size_t{2} << 20);
        }
        EXPECT_EQ(PixelsOtherThan(shrunk), 0);
    }
}

// Art held as its first level alone that a draw shrinks just enough to need every level, and the next frames past
// half its size (a zoom out's first press and its next), goes up as its half copy and stays so: its first level is
// not read again for the draw that needed it a moment before.
TEST_F(SampledLevelsTest, ArtShrunkPastHalfWhileItsSmallerLevelsAreReadKeepsItsHalfCopy) {
    const Shared<Sprite> art = Sprite::FromTexture(Texture::FromPng(NoisePixels(13).EncodePng(), "zoomed"), 1);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    sheet->Size = {800, 400};
    CaptureScreen();
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    CaptureScreen();
    ASSERT_FALSE(art->Page->HasSmallerLevels());
    const auto reading = [] { return HeldBy("zoomed").reading; };
    // The reading waits for room behind a picture read and not uploaded until a frame has drawn the art past half its
    // size, as every frame of the game draws what it shows: a reading that ended within the steps between, which no
    // draw noted, would end as quickly as a worker reads it.
    const size_t bound = Texture::SetBoundInFlight(1);
    const auto longestWait = Texture::SetLongestWaitForRoom(std::chrono::minutes(1));
    Shared<Texture> ahead = Texture::FromPng(Bitmap(400, 400, Rgba::From(kGreen)).EncodePng(), "ahead");
    ahead->PrepareAside();
    for (int tries = 0; tries < 5000 && !ahead->Ready(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ahead->Ready());
    Texture::ClearReadings();
    RenderTexture screen(Screen::Width(), Screen::Height());
    // 2.09 texels to a pixel, drawn with its smaller levels below the first.
    sheet->Size = {490, 245};
    Engine::Step(1 / 60.0f);
    DrawFrame(&screen, PictureWait::None);
    ASSERT_TRUE(reading());
    Shrink(sheet);
    for (int frame = 0; frame < 12; ++frame) Engine::Step(1 / 60.0f);
    DrawFrame(&screen, PictureWait::None);
    EXPECT_TRUE(reading());
    Texture::SetBoundInFlight(bound);
    Texture::SetLongestWaitForRoom(longestWait);
    ahead.reset();
    // The clock stands while the reading ends, so that it ends the same on a slow machine.
    for (int tries = 0; tries < 5000 && reading(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        DrawFrame(&screen, PictureWait::None);
    }
    for (int frame = 0; frame < 30; ++frame) {
        Engine::Step(1 / 60.0f);
        DrawFrame(&screen, PictureWait::None);
    }
    EXPECT_FALSE(reading());
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
    const std::vector<Texture::Readings> readings = Texture::ReadingsSoFar();
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings.front().smallerLevelsAgain, 1);
    EXPECT_EQ(readings.front().again, 0) << "its first level read again";
}

// Art held as its half copy that a draw wants near its size again (a zoom back in) reads its first level alone, not
// with the half copy's levels below it, holds no more than the half copy beside it meanwhile, and keeps it alone: its
// smaller levels are read again only for a draw that shrinks it, not for the one that shrank it before.
TEST_F(SampledLevelsTest, ArtWantedNearItsSizeAgainReadsItsFirstLevelAlone) {
    const Shared<Sprite> art = Sprite::FromTexture(Texture::FromPng(NoisePixels(15).EncodePng(), "closer"), 1);
    const auto held = [] { return HeldBy("closer"); };
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    sheet->Size = {800, 400};
    CaptureScreen();
    const Bitmap near = CaptureScreen();
    Shrink(sheet);
    CaptureScreen();
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    CaptureScreen();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 1);

    Texture::ClearReadings();
    sheet->Size = {800, 400};
    RenderTexture screen(Screen::Width(), Screen::Height());
    size_t most = 0;
    for (int frame = 0; frame < 150 || held().reading; ++frame) {
        if (frame > 5000) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Engine::Step(1 / 60.0f);
        DrawFrame(&screen, PictureWait::None);
        most = std::max(most, held().gpuBytes);
    }
    EXPECT_EQ(art->Page->LevelsLeftOut(), 0);
    EXPECT_FALSE(art->Page->HasSmallerLevels());
    EXPECT_LE(most, kFirstLevel + kHalfCopy);
    EXPECT_EQ(PixelsOtherThan(near), 0);
    const std::vector<Texture::Readings> readings = Texture::ReadingsSoFar();
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings.front().again, 1);
    EXPECT_EQ(readings.front().smallerLevelsAgain, 0);
}

// Art held as its first level alone that one draw of every frame shows near its size and another shrinks (the
// battle's screen art, a backdrop under its own small copy) goes up with all its levels and stays so: the draw near
// its size, which comes first in the frame, does not read the first level alone again because no shrink of this
// frame had been noted yet, which went round from the first level alone to the half copy and back every few frames,
// each time making a texture for the bands and reading the file again. And the screen is the same, pixel for pixel,
// as the same art uploaded whole.
TEST_F(SampledLevelsTest, ArtDrawnNearItsSizeAndShrunkInEveryFrameSettlesWithAllItsLevels) {
    const Shared<Sprite> art = Sprite::FromTexture(Texture::FromPng(NoisePixels(17).EncodePng(), "both"), 1);
    const Ref<SpriteRenderer> near = Sheet(art, -200);
    near->Size = {800, 400};
    CaptureScreen();
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    CaptureScreen();
    ASSERT_FALSE(art->Page->HasSmallerLevels());
    Texture::ClearReadings();
    const Ref<SpriteRenderer> small = Sheet(art, 350);
    RenderTexture screen(Screen::Width(), Screen::Height());
    const auto settled = [&] { return art->Page->LevelsLeftOut() == 0 && art->Page->HasSmallerLevels(); };
    const auto reading = [] { return HeldBy("both").reading; };
    for (int frame = 0; frame < 3000 && (frame < 300 || reading() || !settled()); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Engine::Step(1 / 60.0f);
        DrawFrame(&screen, PictureWait::None);
    }
    EXPECT_TRUE(settled());
    const std::vector<Texture::Readings> readings = Texture::ReadingsSoFar();
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings.front().smallerLevelsAgain, 1);
    EXPECT_EQ(readings.front().again, 1) << "its first level read again more than once";

    const Shared<Sprite> whole = Sprite::FromTexture(Texture::FromPng(NoisePixels(17).EncodePng(), "whole"), 1);
    near->Art = small->Art = whole;
    RenderTexture reference(Screen::Width(), Screen::Height());
    DrawFrame(&reference, PictureWait::All);
    DrawFrame(&reference, PictureWait::All);
    ASSERT_TRUE(whole->Page->HasSmallerLevels());
    near->Art = small->Art = art;
    DrawFrame(&screen, PictureWait::None);
    EXPECT_EQ(Differing(Gpu::Get().Read(screen.OnGpu()), Gpu::Get().Read(reference.OnGpu())), 0);
}

// Art held as its half copy that each frame then draws near its size and, in a later batch or by a later camera,
// shrunk (the lobby's theme: a window's frame at its size, then captions, then an icon shrunk) reads its first level
// once, with the half copy's levels below it. Asked for by the first draw alone, the first level came alone, the
// sweep read its smaller levels back as the half copy, and the first level came alone again, some six times a
// second for as long as the lobby showed.
TEST_F(SampledLevelsTest, ArtDrawnNearItsSizeAndShrunkInOneFrameReadsItsFirstLevelOnce) {
    constexpr int kLaterLayer = 7;
    for (const bool byLaterCamera : {false, true}) {
        SCOPED_TRACE(byLaterCamera ? "shrunk by a later camera" : "shrunk in a later batch");
        const std::string name = fmt::format("both {}", byLaterCamera);
        const Shared<Sprite> art = Sprite::FromTexture(Texture::FromPng(NoisePixels(17).EncodePng(), name), 1);
        const Ref<SpriteRenderer> shrunk = Sheet(art, 300);
        shrunk->SortingOrder = 2;
        CaptureScreen();
        for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
        CaptureScreen();
        ASSERT_EQ(art->Page->LevelsLeftOut(), 1);

        const Ref<SpriteRenderer> near = Sheet(art, 0);
        near->Size = {800, 400};
        // A plain square over both keeps the shrunk draw out of the batch of the one near its size.
        const Ref<SpriteRenderer> between = Square(kBlue, {300, 0, 0});
        between->Size = {40, 40};
        between->SortingOrder = 1;
        Ref<Camera> later;
        if (byLaterCamera) {
            later = MakeCamera();
            later->OrthographicSize = camera->OrthographicSize;
            later->Depth = camera->Depth + 1;
            later->CullingMask = 1 << kLaterLayer;
            camera->CullingMask &= ~(1 << kLaterLayer);
            shrunk->GetObject()->SetLayer(kLaterLayer);
        }
        Texture::ClearReadings();
        RenderTexture screen(Screen::Width(), Screen::Height());
        const auto reading = [&] { return HeldBy(name).reading; };
        for (int frame = 0; frame < 150; ++frame) {
            Engine::Step(1 / 60.0f);
            DrawFrame(&screen, PictureWait::None);
            // The clock stands while a reading ends, so that each ends within its frame on any machine.
            for (int tries = 0; tries < 5000 && reading(); ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                DrawFrame(&screen, PictureWait::None);
            }
        }
        EXPECT_EQ(art->Page->LevelsLeftOut(), 0);
        EXPECT_TRUE(art->Page->HasSmallerLevels());
        const std::vector<Texture::Readings> readings = Texture::ReadingsSoFar();
        const auto both = std::ranges::find(readings, name, &Texture::Readings::name);
        ASSERT_NE(both, readings.end());
        EXPECT_EQ(both->again, 1) << "its first level read again";
        EXPECT_EQ(both->smallerLevelsAgain, 0);
        for (const Ref<SpriteRenderer>& sheet : {shrunk, near, between}) sheet->GetObject()->Destroy();
        if (later) later->GetObject()->Destroy();
        Engine::Step(1 / 60.0f);
    }
}

// A reading begun while a draw shrank the art, and taken up once none has for two seconds (the lobby's layers, read
// while its camera swept in and uploaded after the box that covered them went), is uploaded with the levels that the
// sweep keeps: its first level alone, with no copy within the GPU after it, and the same pixels. And art that stops
// being shrunk all at once keeps its first level alone one picture a frame, each copied within the GPU in a frame of
// its own.
TEST_F(SampledLevelsTest, ArtKeepsItsFirstLevelAloneWithoutACopyOnTheFrameThatItComesAndOneCopyAFrame) {
    const Ref<SpriteRenderer> reference = Sheet(Noise(7), 0);
    reference->Size = {800, 400};
    CaptureScreen();
    const Bitmap near = CaptureScreen();
    reference->GetObject()->SetActive(false);

    const Shared<Sprite> art = Noise(7);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    Enlarge(sheet);
    RenderTexture screen(Screen::Width(), Screen::Height());
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 1);
    for (int tries = 0; tries < 5000 && !art->Page->Ready(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    sheet->Size = {800, 400};
    DrawStats::Totals() = {};
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 0);
    EXPECT_EQ(DrawFrame(&screen, PictureWait::None), 0);
    EXPECT_EQ(DrawStats::Totals().TextureUploads, 1u);
    EXPECT_EQ(DrawStats::Totals().LevelCopies, 0u);
    EXPECT_FALSE(art->Page->HasSmallerLevels());
    EXPECT_EQ(art->Page->LevelsLeftOut(), 0);
    Bitmap drawn = Gpu::Get().Read(screen.OnGpu());
    for (Rgba& pixel : std::span(drawn.Data(), drawn.Width() * drawn.Height())) pixel.a = 255;
    EXPECT_EQ(Differing(drawn, near), 0);

    sheet->GetObject()->SetActive(false);
    const Shared<Sprite> others[] = {Noise(8), Noise(9)};
    const Ref<SpriteRenderer> otherSheets[] = {Sheet(others[0], -256), Sheet(others[1], 256)};
    for (const Ref<SpriteRenderer>& other : otherSheets) Enlarge(other);
    CaptureScreen();
    ASSERT_TRUE(others[0]->Page->HasSmallerLevels() && others[1]->Page->HasSmallerLevels());
    for (const Ref<SpriteRenderer>& other : otherSheets) other->Size = {600, 300};
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    DrawStats::Totals() = {};
    const auto alone = [&] { return !others[0]->Page->HasSmallerLevels() + !others[1]->Page->HasSmallerLevels(); };
    DrawFrame(&screen, PictureWait::None);
    EXPECT_EQ(alone(), 1);
    EXPECT_EQ(DrawStats::Totals().LevelCopies, 1u);
    DrawFrame(&screen, PictureWait::None);
    EXPECT_EQ(alone(), 2);
    EXPECT_EQ(DrawStats::Totals().LevelCopies, 2u);
}

// A still picture of art that the screen draws near its size, and so holds as its first level alone, is drawn from a
// small copy read on a worker, as art not on the GPU is: the drawing thread does not read the art again to give it
// the smaller levels that the still would shrink it to, and the still is the same, pixel for pixel.
TEST_F(SampledLevelsTest, AStillOfArtHeldAsItsFirstLevelAloneIsDrawnFromASmallCopy) {
    Assets::Add(MakeShared<Bundle>(
        "art", Bundle::Files{{"noise.png", NoisePixels(6).EncodePng()},
                             {"noise.sprite", "noise 0 0 1024 512 0.5 0.5 0 0 0 0 1"},
                             {"Noise.template", R"(<Object name="Noise"><SpriteRenderer sprite="noise"/></Object>)"}}));
    const Shared<Template> prefab = Assets::Get<Template>("Noise");
    const Shared<Texture> art = Assets::Get<Texture>("noise");
    const auto drawnStill = [&] {
        const Shared<RenderTexture> still = DrawStillPicture(prefab, 512, 32, 16);
        FramesUntil([&] { return still->Pixels().At(16, 8).a != 0; });
        return still->Pixels();
    };
    const Bitmap fromACopy = drawnStill();
    ASSERT_NE(fromACopy.At(16, 8).a, 0);
    ASSERT_FALSE(art->IsOnGpu());

    const Ref<SpriteRenderer> sheet = Square(kRed);
    sheet->Art = Sprite::FromTexture(art, 1);
    sheet->Size = {800, 400};
    CaptureScreen();
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    const Bitmap near = CaptureScreen();
    ASSERT_TRUE(art->IsOnGpu());
    ASSERT_FALSE(art->HasSmallerLevels());

    EXPECT_EQ(Differing(drawnStill(), fromACopy), 0);
    EXPECT_FALSE(art->HasSmallerLevels()) << "read again on the drawing thread for the still";
    EXPECT_EQ(PixelsOtherThan(near), 0);
}

// Over the pictures' budget, art that no draw has needed for a few frames gives up at once what it would give up two
// seconds later: its first level, or else its smaller levels; what the frame draws keeps what it is drawn from.
// Drawn again, it comes back pixel for pixel, and a half copy made from a first level alone draws as one read whole.
TEST_F(SampledLevelsTest, OverTheBudgetArtThatNoDrawNeedsGivesUpItsLevelsAtOnce) {
    struct Budget {
        explicit Budget(size_t bytes) : before(Texture::SetPictureBudget(bytes)) {}
        ~Budget() { Texture::SetPictureBudget(before); }
        size_t before;
    };
    const auto stepPastTheSqueeze = [] {
        for (int frame = 0; frame < 12; ++frame) Engine::Step(1 / 60.0f);
    };
    struct Case {
        const char* budget;
        size_t bytes;
        int leftOutWhileHidden;
    } const cases[] = {{"roomy", SIZE_MAX, 0}, {"overrun", 1, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.budget);
        const Shared<Sprite> hidden = Noise(6);
        const Shared<Sprite> drawn = Noise(7);
        const Ref<SpriteRenderer> hiddenSheet = Sheet(hidden, -256);
        const Ref<SpriteRenderer> drawnSheet = Sheet(drawn, 256);
        CloseUp(hiddenSheet);
        CloseUp(drawnSheet);
        // A small sheet of the drawn art shrinks it.
        const Ref<SpriteRenderer> drawnSmall = Sheet(drawn, 480);
        drawnSmall->Size = {40, 20};
        CaptureScreen();
        const Bitmap shown = CaptureScreen();
        const size_t held = Texture::PictureBytes();
        const Budget budget(test.bytes);
        hiddenSheet->GetObject()->SetActive(false);
        stepPastTheSqueeze();
        CaptureScreen();
        EXPECT_EQ(hidden->Page->LevelsLeftOut(), test.leftOutWhileHidden);
        EXPECT_EQ(drawn->Page->LevelsLeftOut(), 0);
        EXPECT_TRUE(drawn->Page->HasSmallerLevels()) << "its draws shrink it";
        EXPECT_EQ(Texture::PictureBytes() < held, test.leftOutWhileHidden == 1);
        hiddenSheet->GetObject()->SetActive(true);
        EXPECT_EQ(PixelsOtherThan(shown), 0);
        EXPECT_EQ(hidden->Page->LevelsLeftOut(), 0);
        hiddenSheet->GetObject()->Destroy();
        drawnSheet->GetObject()->Destroy();
        drawnSmall->GetObject()->Destroy();
        Engine::Step(1 / 60.0f);
    }

    // Drawn near its size, it keeps its smaller levels, now and once the sweep's two seconds have passed: giving
    // them up would copy its first level within the GPU beside them, which holds more until it is whole than it
    // saves. Hidden, it halves; shrunk, it draws as the half copy read from its file did.
    const Shared<Sprite> art = Noise(8);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    const Bitmap fromTheFile = CaptureScreen();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 1);
    sheet->Size = {800, 400};
    CaptureScreen();
    const Bitmap near = CaptureScreen();
    const Budget budget(1);
    DrawStats::Totals() = {};
    stepPastTheSqueeze();
    EXPECT_EQ(PixelsOtherThan(near), 0);
    for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
    EXPECT_EQ(PixelsOtherThan(near), 0);
    EXPECT_TRUE(art->Page->HasSmallerLevels());
    EXPECT_EQ(art->Page->LevelsLeftOut(), 0);
    EXPECT_EQ(DrawStats::Totals().LevelCopies, 0u);
    sheet->GetObject()->SetActive(false);
    stepPastTheSqueeze();
    CaptureScreen();
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
    sheet->GetObject()->SetActive(true);
    Shrink(sheet);
    EXPECT_EQ(PixelsOtherThan(fromTheFile), 0);
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
}

// Drawn at two texels to a pixel or more, where a draw may still sample its first level, art takes its half copy
// where its first level would take the pictures over the budget, drawn at a texel to a pixel or more; a close-up
// takes the first level back, and so does the same draw once the budget holds it whole with room to spare.
TEST_F(SampledLevelsTest, OverTheBudgetArtDrawnNearHalfItsSizeTakesItsHalfCopy) {
    const Shared<Sprite> art = Noise(12);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    CloseUp(sheet);
    CaptureScreen();
    const Bitmap closeUp = CaptureScreen();
    Enlarge(sheet);
    StepPastTheSqueeze();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0) << "within the budget, as ever";
    const size_t whole = Texture::PictureBytes();

    const size_t budget = Texture::SetPictureBudget(1);
    StepPastTheSqueeze();
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
    EXPECT_EQ(Texture::PictureBytes(), whole - kFirstLevel);
    CloseUp(sheet);
    EXPECT_EQ(PixelsOtherThan(closeUp), 0);
    EXPECT_EQ(art->Page->LevelsLeftOut(), 0);
    // Wanted back soon after it went, it is spared for twice as long as it went without (see the swinging camera).
    Enlarge(sheet);
    StepPastTheSqueeze(60);
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1) << "again";

    // With an eighth of the budget to spare, and room for the screen's picture.
    Texture::SetPictureBudget(2 * whole);
    StepPastTheSqueeze();
    EXPECT_EQ(art->Page->LevelsLeftOut(), 0) << "held whole within the budget";
    Texture::SetPictureBudget(budget);
}

// Turned on the screen, art counts by the length of its steps as well: turned by 45 degrees and shrunk to 2.8 texels
// to a pixel, each step moves 2.0 texels along each of the texture's axes, so that the shader samples its first level;
// over the budget the half copy, at 1.4 texels to a pixel, stands in for it (the tutorial's monsters and crew, whose
// turned limbs held their pages whole in the battles' close-ups). Turned and near, it keeps its first level.
TEST_F(SampledLevelsTest, OverTheBudgetArtTurnedAndShrunkTakesItsHalfCopyAndKeepsItsFirstLevelNear) {
    const Shared<Sprite> art = Noise(13);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    sheet->GetObject()->SetLocalEulerAngles({0, 0, 45});
    sheet->Size = {366, 183};
    StepPastTheSqueeze();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0) << "within the budget, as ever";

    const size_t budget = Texture::SetPictureBudget(1);
    StepPastTheSqueeze();
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
    CloseUp(sheet);
    CaptureScreen();
    EXPECT_EQ(art->Page->LevelsLeftOut(), 0) << "near";
    Texture::SetPictureBudget(budget);
}

// Art held as its first level alone that the budget halves has no smaller level to copy within the GPU, and is halved
// from its file again: a band at a time, in the window and in a picture of the screen alike, so that neither holds
// the whole picture (2 MiB) beside the copy it replaces, nor counts it while it reads; shrunk, it draws as the half
// copy read whole did.
TEST_F(SampledLevelsTest, AFirstLevelAloneIsHalvedFromItsFileABandAtATime) {
    constexpr size_t kWholeFirstLevel = size_t{4} * 1024 * 512;
    const auto stepPastTheSqueeze = [] {
        for (int frame = 0; frame < 12; ++frame) Engine::Step(1 / 60.0f);
    };
    for (const PictureWait wait : {PictureWait::All, PictureWait::None}) {
        SCOPED_TRACE(wait == PictureWait::All ? "a picture of the screen" : "the window's");
        const Shared<Sprite> art = Noise(wait == PictureWait::All ? 9 : 10);
        const Ref<SpriteRenderer> sheet = Sheet(art, 0);
        const Bitmap fromTheFile = CaptureScreen();
        ASSERT_EQ(art->Page->LevelsLeftOut(), 1);
        sheet->Size = {800, 400};
        CaptureScreen();
        for (int frame = 0; frame < 121; ++frame) Engine::Step(1 / 60.0f);
        CaptureScreen();
        ASSERT_EQ(art->Page->LevelsLeftOut(), 0);
        ASSERT_FALSE(art->Page->HasSmallerLevels());

        const size_t budget = Texture::SetPictureBudget(1);
        sheet->GetObject()->SetActive(false);
        stepPastTheSqueeze();
        RenderTexture screen(Screen::Width(), Screen::Height());
        // The most in flight counts only this reading: a worker that gave its last band a moment ago, or one let go
        // of, may not have given back its room yet.
        ASSERT_TRUE(AwaitReadingsEnded());
        Texture::SetBoundInFlight(Texture::SetBoundInFlight(0));
        const Allocations halving = WatchAllocations([&] {
            DrawFrame(&screen, wait);
            for (int tries = 0; tries < 5000 && art->Page->LevelsLeftOut() == 0; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                DrawFrame(&screen, wait);
            }
        });
        ASSERT_EQ(art->Page->LevelsLeftOut(), 1);
        EXPECT_LT(halving.largest, kWholeFirstLevel);
        if (wait == PictureWait::None) {
            EXPECT_GT(Texture::MostInFlight(), 0u);
            EXPECT_LT(Texture::MostInFlight(), kWholeFirstLevel);
        }
        sheet->GetObject()->SetActive(true);
        Shrink(sheet);
        EXPECT_EQ(PixelsOtherThan(fromTheFile), 0);
        EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
        Texture::SetPictureBudget(budget);
        sheet->GetObject()->Destroy();
        Engine::Step(1 / 60.0f);
    }
}

// A battle's camera closes in on each action and draws back between them: art that the budget lets go of while the
// camera is drawn back and that is wanted again at its full size as it closes in is read from its file once, and then
// spared for twice as long as it went without; drawn back for longer than that, it is let go of as before.
TEST_F(SampledLevelsTest, ArtThatASwingingCameraWantsBackSoonAfterItWentIsReadAgainOnce) {
    struct Case {
        const char* swings;
        int framesDrawnBack;
    } const cases[] = {{"short", 30}, {"as long as the sweep waits", 110}, {"longer", 300}};
    const size_t budgetBefore = Texture::SetPictureBudget(1);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.swings);
        const Shared<Sprite> art =
            Sprite::FromTexture(Texture::FromPng(NoisePixels(9).EncodePng(), fmt::format("swung {}", test.swings)), 1);
        const Ref<SpriteRenderer> sheet = Sheet(art, 0);
        const auto frames = [](int count) {
            for (int frame = 0; frame < count; ++frame) {
                Engine::Step(1 / 60.0f);
                if (frame % 4 == 0) CaptureScreen();
            }
        };
        CloseUp(sheet);
        // The first frame that draws the art differs from the later ones by a little rounding.
        CaptureScreen();
        const Bitmap closeUp = CaptureScreen();
        Texture::ClearReadings();
        for (int swing = 0; swing < 6; ++swing) {
            Shrink(sheet);
            frames(test.framesDrawnBack);
            if (swing == 0) {
                EXPECT_EQ(art->Page->LevelsLeftOut(), 1) << "let go of as ever the first time";
            }
            CloseUp(sheet);
            EXPECT_EQ(PixelsOtherThan(closeUp), 0) << "swing " << swing;
            frames(12);
        }
        const std::vector<Texture::Readings> readings = Texture::ReadingsSoFar();
        ASSERT_FALSE(readings.empty());
        EXPECT_EQ(readings.front().name, fmt::format("swung {}", test.swings));
        EXPECT_EQ(readings.front().again, 1);

        Shrink(sheet);
        frames(2 * test.framesDrawnBack + 20);
        EXPECT_EQ(art->Page->LevelsLeftOut(), 1) << "drawn back for longer";
        sheet->GetObject()->Destroy();
        Engine::Step(1 / 60.0f);
    }
    Texture::SetPictureBudget(budgetBefore);
}

// While a scene waits to replace this one, what is covered (the fade's veil) keeps its half copy at once.
TEST_F(SampledLevelsTest, ArtCoveredWhileTheSceneGivesWayKeepsItsHalfCopyAtOnce) {
    Assets::Add(MakeShared<Bundle>("scenes", Bundle::Files{{"Next.template", "<Object/>"}}));
    const Shared<Sprite> art = Noise(4);
    Enlarge(Sheet(art, 0));
    CaptureScreen();
    Square(kBlue)->Size = {1024, 256};
    CaptureScreen();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0);
    const Shared<SceneLoad> next = Scenes::LoadAsync("Next");
    next->AllowActivation = false;
    Engine::Step(1 / 60.0f);
    CaptureScreen();
    EXPECT_EQ(art->Page->LevelsLeftOut(), 1);
}

// A layer drawn at its own size from its first level alone, mostly clear with thin lines across it, as the lobby's
// frame and rails are: cut along the fine squares, it blends a band about each line a fine square wide, where the
// coarse squares and their neighbours kept three squares of clear texels about it; and the screen is the same, pixel
// for pixel, as the same pixels drawn uncut from a picture made in memory. Shrunk (from its smaller levels), it is cut
// along the coarse squares again.
TEST_F(SampledLevelsTest, ArtAtItsOwnSizeLeavesOutTheClearTexelsAlongThinLines) {
    Bitmap pixels(1024, 256, Rgba{0, 0, 0, 0});
    for (int y = 0; y < 256; ++y) {
        pixels.At(301, y) = pixels.At(302, y) = Rgba{250, 200, 40, 255};
        pixels.At(640 + y / 8, y) = Rgba{255, 255, 255, 90};
    }
    for (int x = 0; x < 1024; ++x) pixels.At(x, 77) = Rgba{30, 120, 255, 128};
    for (int y = 150; y < 230; ++y) {
        for (int x = 40; x < 200; ++x) pixels.At(x, y) = Rgba{200, 40, 90, 255};
    }
    const auto blendedFill = [] {
        double blended = 0;
        for (const FillRow& row : FrameFill()) {
            if (row.texture.starts_with("lines") && !row.opaque) blended += row.pixels;
        }
        return blended;
    };
    const Ref<SpriteRenderer> under = Square(kGreen);
    under->Size = {1024, 256};
    under->Art = Noise(9);
    const Ref<SpriteRenderer> sheet = Square(kRed);
    sheet->Size = {1024, 256};
    ShowCutAsUncut(sheet, pixels, "lines");
    // The lines' fine squares (some 33,000 texels) where the coarse ones blended over 100,000.
    EXPECT_LT(blendedFill(), 40'000);

    // Its smaller levels mix texels from further off: the horizontal line's three coarse rows of squares.
    sheet->Size = {300, 75};
    CaptureScreen();
    EXPECT_GT(blendedFill(), 300.0 * 75 * 96 / 256);
}

// A backdrop far wider than the view whose part in sight is solid (the lobby's sky) is drawn as one opaque quad at
// its own size, not as a piece for each row of its fine squares: one straight cover, under which the camera's clear
// is left out, with the same picture. Where its clear edge comes into sight it is cut again.
TEST_F(SampledLevelsTest, ASolidBackdropWiderThanTheViewIsOneCoverThatLeavesOutTheClear) {
    Bitmap pixels(1200, 400, Rgba{0, 0, 0, 0});
    const Bitmap noise = NoisePixels(3);
    for (int y = 40; y < 360; ++y) {
        for (int x = 40; x < 1160; ++x) pixels.At(x, y) = noise.At(x % noise.Width(), y);
    }
    const auto sky = [](const std::vector<FillRow>& rows) {
        FillRow found;
        for (const FillRow& row : rows) {
            if (row.texture.starts_with("sky")) found.quads += row.quads, found.opaque = row.opaque;
            if (row.owner == "(the camera's clear)") found.pixels += row.pixels;
        }
        return found;
    };
    const Ref<SpriteRenderer> sheet = Square(kRed);
    sheet->Size = {1200, 400};
    ShowCutAsUncut(sheet, pixels, "sky");
    const FillRow whole = sky(FrameFill());
    EXPECT_EQ(whole.quads, 1u);
    EXPECT_TRUE(whole.opaque);
    EXPECT_EQ(whole.pixels, 0) << "the clear beneath is left out";

    sheet->GetObject()->SetLocalPosition({200, 0, 0});
    CaptureScreen();
    const FillRow edge = sky(FrameFill());
    EXPECT_GT(edge.quads, 1u) << "cut along its squares where its clear edge shows";
    EXPECT_GT(edge.pixels, 0);
}

// A backdrop tiled across the screen, as the battle's quay is: a solid wall with posts and a half-clear rope above
// it, clear around them. Each copy is cut on its own: its wall drawn without blending hides the noise beneath, its
// clear squares are left out, and only the squares about the posts and the rope are blended; the screen is the same,
// pixel for pixel, as the same pixels drawn uncut from a picture made in memory, at the picture's own size (cut along
// the fine squares) and shrunk (along the coarse ones, its copies cut short at the screen's edges).
TEST_F(SampledLevelsTest, EachCopyOfATiledPictureWithClearTexelsIsCutOnItsOwn) {
    Bitmap pixels(512, 256, Rgba{0, 0, 0, 0});
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            const bool post = y >= 8 && ((x >= 80 && x < 144) || (x >= 340 && x < 404));
            if (y >= 64 || post) pixels.At(x, y) = Rgba{static_cast<uint8_t>(x / 2), static_cast<uint8_t>(y), 90, 255};
        }
    }
    for (int x = 0; x < 512; ++x) pixels.At(x, 28) = Rgba{240, 230, 200, 100};
    struct Fill {
        double opaque = 0, blended = 0, hiddenBeneath = 0;
    };
    const auto fill = [] {
        Fill sum;
        for (const FillRow& row : FrameFill()) {
            if (!row.texture.starts_with("quay")) {
                sum.hiddenBeneath += row.hiddenPixels;
            } else {
                (row.opaque ? sum.opaque : sum.blended) += row.pixels;
            }
        }
        return sum;
    };
    const Ref<SpriteRenderer> under = Square(kGreen);
    under->Size = {1024, 256};
    under->Art = Noise(4);
    const Ref<SpriteRenderer> quay = Square(kRed);
    quay->Mode = SpriteMode::Tiled;
    quay->Size = {1024, 256};
    const double screen = 1024.0 * 256;
    const struct {
        float pixelsPerUnit;
        double leastOpaque, mostBlended;
    } cases[] = {{1, 0.6, 0.35}, {1.6f, 0.45, 0.55}};
    for (const auto& [pixelsPerUnit, leastOpaque, mostBlended] : cases) {
        SCOPED_TRACE(pixelsPerUnit);
        quay->Art = Sprite::FromTexture(Texture::FromBitmap(pixels), pixelsPerUnit);
        const Bitmap uncut = CaptureScreen();
        quay->Art = Sprite::FromTexture(Texture::FromPng(pixels.EncodePng(), "quay"), pixelsPerUnit);
        CaptureScreen();
        EXPECT_EQ(PixelsOtherThan(uncut), 0);
        const Fill cut = fill();
        EXPECT_GT(cut.opaque, screen * leastOpaque);
        EXPECT_LT(cut.blended, screen * mostBlended);
        EXPECT_GT(cut.hiddenBeneath, screen * leastOpaque) << "the walls hide the noise beneath";
    }
}

// Art held as its half copy that the draws want whole again has its first level read in bands into a texture made
// empty for them, which the device clears as it makes it: for the battle's pages, 13 to 16 ms of the drawing thread
// on a loaded machine, which passed 16 ms in the frame that drew the battle besides. The frame that makes a texture of
// over a million pixels leaves its drawing to the next, as one that uploads a large picture does; the bands then go
// over frames that draw.
TEST_F(SampledLevelsTest, TheFrameThatMakesALargeTextureForBandsDrawsNothing) {
    const Shared<Sprite> art = LargeNoise(7);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    sheet->Size = {600, 300};
    CaptureScreen();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 1);
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    sheet->Size = {1000, 500};
    const FramesCounted frames = WindowFramesUntil(
        kept, [&] { return art->Page->LevelsLeftOut() == 0; }, false);
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0);
    EXPECT_EQ(frames.making, 1);
    EXPECT_GE(frames.drawn, 2) << "the bands go over frames that draw";
}

// What a window frame's sweep chooses after its draws, once no draw has shrunk the art for two seconds (its first level
// kept alone, copied within the GPU), makes its empty texture at the start of the next frame, which draws nothing,
// and not in the frame that drew already; the copy then goes in bands over frames that draw.
TEST_F(SampledLevelsTest, TheSweepLeavesTheMakingOfALargeTextureToAFrameThatDrawsNothing) {
    const Shared<Sprite> art = LargeNoise(19);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    // 2.09 texels to a pixel: every level.
    sheet->Size = {980, 490};
    CaptureScreen();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0);
    ASSERT_TRUE(art->Page->HasSmallerLevels());
    // Near its size: after two seconds only its first level is sampled.
    sheet->Size = {1800, 900};
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    const FramesCounted frames = WindowFramesUntil(
        kept, [&] { return !art->Page->HasSmallerLevels(); }, true);
    ASSERT_FALSE(art->Page->HasSmallerLevels());
    EXPECT_EQ(frames.making, 1);
    EXPECT_GE(frames.drawn, 120);
}

// A large picture read again aside at another size goes to the GPU in bands of rows over frames that draw, the copy it
// replaces drawn meanwhile, so that no window frame pays for the whole upload; once in, every level of it draws as
// the same picture uploaded whole does. Read again from its half copy, only its first level is read, and no more of
// it than the bound ahead of the uploads; let go of meanwhile, its reading ends.
TEST_F(SampledLevelsTest, APictureReadAgainGoesInBandsOverFramesThatDraw) {
    // Two bands of the picture's 64 rows.
    constexpr size_t kReadAhead = size_t{2} * 64 * 1024 * 4;
    const size_t readAhead = Texture::SetBoundReadAhead(kReadAhead);
    const Shared<Sprite> art = Noise(10);
    const Ref<SpriteRenderer> sheet = Sheet(art, 0);
    // Far smaller, drawn from the last level.
    const Ref<SpriteRenderer> tiny = Sheet(art, 400);
    tiny->Size = {64, 32};
    const Ref<SpriteRenderer> mover = Square(kGreen, {-400, 0, 0});
    CaptureScreen();
    ASSERT_EQ(art->Page->LevelsLeftOut(), 1);
    RenderTexture kept(Screen::Width(), Screen::Height());
    EXPECT_TRUE(UpdateFrame(kept, true));
    Enlarge(sheet);
    int frame = 0;
    // Something moves every frame, so that every frame would draw.
    const auto move = [&] { mover->GetObject()->SetPosition({-450.0f + ++frame % 40, 0, 0}); };
    int framesGiving = 0;
    for (; frame < 5000 && art->Page->LevelsLeftOut() == 1;) {
        move();
        const uint64_t given = Gpu::Get().PixelsGiven();
        EXPECT_TRUE(UpdateFrame(kept, false)) << "a frame that gave a band of the picture did not draw";
        const uint64_t band = Gpu::Get().PixelsGiven() - given;
        EXPECT_LE(band, 1u << 19) << "a frame gave more than its share";
        if (band > 0) {
            ++framesGiving;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_EQ(art->Page->LevelsLeftOut(), 0);
    EXPECT_GE(framesGiving, 2);
    EXPECT_GT(Texture::MostReadAhead(), 0u);
    EXPECT_LE(Texture::MostReadAhead(), kReadAhead);
    move();
    EXPECT_TRUE(UpdateFrame(kept, false));
    // The same pixels read and uploaded whole, by a picture of their own.
    const Shared<Sprite> again = Noise(10);
    sheet->Art = again;
    tiny->Art = again;
    RenderTexture whole(Screen::Width(), Screen::Height());
    // The first frame that waits for it settles how its draws sample it; the second draws it as it stays.
    DrawFrame(&whole, PictureWait::All);
    DrawFrame(&whole, PictureWait::All);
    ASSERT_EQ(again->Page->LevelsLeftOut(), 0);
    ASSERT_TRUE(again->Page->HasSmallerLevels());
    EXPECT_EQ(Differing(Gpu::Get().Read(kept.OnGpu()), Gpu::Get().Read(whole.OnGpu())), 0);

    Shared<Sprite> dropped = Noise(11);
    sheet->Art = dropped;
    tiny->Art = dropped;
    Shrink(sheet);
    CaptureScreen();
    ASSERT_EQ(dropped->Page->LevelsLeftOut(), 1);
    Enlarge(sheet);
    Texture::SetBoundReadAhead(kReadAhead);
    // Frames until the reading has begun; then none, so that it fills its bound and waits.
    for (int tries = 0; tries < 5000 && Texture::MostReadAhead() == 0; ++tries) {
        move();
        UpdateFrame(kept, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int tries = 0; tries < 5000 && Texture::MostReadAhead() < kReadAhead; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(Texture::MostReadAhead(), kReadAhead);
    ASSERT_EQ(dropped->Page->LevelsLeftOut(), 1);
    sheet->Art = tiny->Art = nullptr;
    dropped = nullptr;
    UpdateFrame(kept, false);
    // The reading's turn among those aside goes with it.
    const auto inFlight = [] {
        const size_t bound = Texture::SetBoundInFlight(0);
        Texture::SetBoundInFlight(bound);
        return Texture::MostInFlight();
    };
    for (int tries = 0; tries < 5000 && inFlight() > 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(inFlight(), 0u);
    Texture::SetBoundReadAhead(readAhead);
}

TEST_F(DrawingTest, AHighlighterOutlinesTheFigure) {
    const Ref<Highlighter> outline = Square(kRed)->GetObject()->Add<Highlighter>();
    outline->Width = 1;
    outline->FlashingOn(kBlue, kGreen, 1);
    EXPECT_THAT(PixelAt(2, 0), Shows(kBlue));
    RunFor(0.5f);
    EXPECT_THAT(PixelAt(2, 0), Shows(kGreen));
    EXPECT_THAT(PixelAt(1, 0), Shows(kRed));
}

TEST_F(DrawingTest, SpritesLoadFromABundleAndDamagedOnesAreErrors) {
    const std::string png = Bitmap(8, 4).EncodePng();
    Bundle bundle("art", {{"page.png", png},
                          {"cut.png", png.substr(0, 40)},
                          {"gun.sprite", "page 4 0 4 2 0 1 1 0 2 0 2"},
                          {"short.sprite", "page 4 0 4"},
                          {"lost.sprite", "gone 4 0 4 2 0 1 1 0 2 0 2"}});
    const Shared<Sprite> gun = bundle.Load<Sprite>("gun");
    EXPECT_EQ(gun->Uv(), (Rect{{0.5f, 0}, {1, 0.5f}}));
    EXPECT_EQ(gun->UnitSize(), Vec2(2, 1));
    EXPECT_EQ(gun->Border, (Borders{1, 0, 2, 0}));
    EXPECT_THROW(bundle.Load<Sprite>("short"), CheckedError);
    EXPECT_THROW(bundle.Load<Sprite>("lost"), CheckedError);
    EXPECT_THROW(bundle.Load<Texture>("cut")->Pixels(), CheckedError);
    const Bitmap fromJpeg = Bitmap::Decode(Bitmap(8, 4, Rgba::From(kRed)).EncodeJpeg());
    EXPECT_EQ(fromJpeg.Width(), 8);
    EXPECT_THAT(fromJpeg.At(5, 2), Shows(kRed)) << "three bytes a pixel become four";
}

// A glow's pixels follow its gradient as a picture of it would, within two levels: the colour straight between the
// stops before the alpha, out to the rim of its ellipse and nothing beyond, and without a picture to sample.
TEST_F(DrawingTest, AGlowFollowsItsGradientToTheRimOfItsEllipse) {
    const Ref<RadialGlow> glow = Object::Create("glow")->Add<RadialGlow>();
    glow->Size = {36, 18};
    glow->Stops = {0, 0.5f, 1};
    glow->Colors = {Color{1, 0.8f, 0, 0.9f}, Color{0, 0.4f, 1, 0.3f}, Color{0, 0.4f, 1, 0}};
    const Bitmap shot = CaptureScreen();
    const auto expected = [&](Vec2 centre) {
        const float r = glm::length(centre / Vec2(18, 9));
        if (r >= 1) return Vec3(0);
        const size_t stop = r < 0.5f ? 0 : 1;
        const Color c = LerpUnclamped(glow->Colors[stop], glow->Colors[stop + 1], (r - glow->Stops[stop]) / 0.5f);
        return Vec3(c.r, c.g, c.b) * c.a;
    };
    for (int y = -10; y < 10; ++y) {
        for (int x = -20; x < 20; ++x) {
            const Rgba seen = shot.At(20 + x, 9 - y);
            const Vec3 drawn = Vec3(seen.r, seen.g, seen.b) / 255.0f;
            const Vec3 wanted = expected(Vec2(x, y) + 0.5f);
            const Vec3 off = glm::abs(drawn - wanted) * 255.0f;
            EXPECT_LE(std::max({off.r, off.g, off.b}), 2.0f) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(shot.At(20, 9).r, 150) << "the middle is lit";
    EXPECT_FALSE(glow->GetMesh().GetTexture());
}

TEST(ApplicationDeathTest, WithoutADisplayItSaysSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto openWindow = [] {
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
        try {
            Application application({});
        } catch (const CheckedError& error) {
            fputs(error.what(), stderr);
            _exit(1);
        }
    };
    EXPECT_EXIT(openWindow(), testing::ExitedWithCode(1), "^Cannot open a window: there is no display[^\n]*$");
}

}  // namespace
}  // namespace corvane
