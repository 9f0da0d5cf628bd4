#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/shade.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/core/region.h"
#include "platform/widgets/text/glyph_atlas.h"
#include "widget_test.h"

namespace corvane {
namespace {

class InterfaceDrawingTest : public WidgetTest {};

TEST_F(InterfaceDrawingTest, AStillScreenRebuildsNoGeometry) {
    const Ref<Object> screen = MakePanel("screen", 0);
    MakeButton(screen, {0, 0});
    const Ref<Object> caption = Object::Create("caption", screen);
    caption->Add<Label>()->SetText("Confirm [ffcc00]now");
    const Ref<Image> bar = MakeBox(screen, {0, -200}, {600, 40});
    bar->Type = ImageType::Filled;
    bar->FillAmount = 0.4f;
    Step();
    CaptureScreen();

    DrawStats::Totals() = {};
    Step();
    CaptureScreen();
    Step();
    CaptureScreen();
    EXPECT_EQ(DrawStats::Totals().MeshRebuilds, 0u);

    bar->FillAmount = 0.5f;
    bar->SetColor(Color::Grey());
    CaptureScreen();
    EXPECT_EQ(DrawStats::Totals().MeshRebuilds, 1u) << "a colour is no reason to rebuild";
}

TEST_F(InterfaceDrawingTest, TextIsDrawnInItsOwnColour) {
    const Ref<Label> label = Object::Create("caption", MakePanel("screen", 0))->Add<Label>();
    label->SetText("[ffcc00]HHHH");
    label->FontSize = 80;
    Step();
    const Bitmap shot = CaptureScreen();
    const Rect area = label->ScreenRect();
    int lit = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
            const Rgba pixel = shot.At(x, shot.Height() - 1 - y);
            if (pixel.r < 200) continue;
            ++lit;
            EXPECT_NEAR(pixel.g, pixel.r * 0.8f, 12) << "amber, not white or black";
        }
    }
    EXPECT_GT(lit, 100);
}

TEST_F(InterfaceDrawingTest, APictureShowsWhatACameraDrewIntoItsTexture) {
    const Shared<RenderTexture> target = std::make_shared<RenderTexture>(64, 64);
    const Ref<Camera> model = Object::Create("model camera")->Add<Camera>();
    model->TargetTexture = target;
    model->BackgroundColor = Color::FromBytes(255, 140, 0);
    const Ref<Picture> cutIn = Object::Create("cut-in", MakePanel("screen", 0))->Add<Picture>();
    cutIn->Art = target;
    cutIn->SetSize({300, 300});
    Step();
    const Rgba seen = PixelAt({0, 0});
    EXPECT_GT(seen.r, 240);
    EXPECT_NEAR(seen.g, 140, 8);
    EXPECT_LT(seen.b, 16);
}

// A dimmer behind a popup leaves out the squares that the popup's opaque window covers wholly, and the screen is the
// same, pixel for pixel, as under a dimmer drawn as one quad.
TEST_F(InterfaceDrawingTest, AShadeLeavesOutWhatAnOpaqueWindowCoversAndShowsTheSame) {
    MakeBox(MakePanel("lobby", 0), {-300, 200}, {900, 500}, Color::FromBytes(200, 120, 40));
    const Ref<Object> dimmer = MakePanel("dimmer", 1);
    const Color tint = Color::FromBytes(2, 6, 10, 208);
    const Ref<Shade> shade = Object::Create("shade", dimmer)->Add<Shade>();
    shade->SetSize({4000, 4000});
    shade->SetColor(tint);
    MakeBox(MakePanel("popup", 2), {0, -40}, {1780, 960}, Color::FromBytes(20, 30, 40));
    Step();
    DrawStats::Totals() = {};
    const std::string shaded = CaptureScreen().EncodePng();
    const uint64_t hiddenUnderShade = DrawStats::Totals().HiddenQuads;

    shade->GetObject()->SetActive(false);
    MakeBox(dimmer, {0, 0}, {4000, 4000}, tint);
    Step();
    DrawStats::Totals() = {};
    EXPECT_EQ(CaptureScreen().EncodePng(), shaded);
    // The window holds 14 by 7 squares of 120 wholly, of the 16 by 9 that fill the screen.
    EXPECT_GE(hiddenUnderShade, DrawStats::Totals().HiddenQuads + 14 * 7);
}

TEST_F(InterfaceDrawingTest, BrightWidgetsTurnTowardsWhiteUnlessGrey) {
    const Ref<Image> box = MakeBox(MakePanel("screen", 0), {0, 0}, {200, 200}, Color::FromBytes(0, 0, 200));
    box->Bright = true;
    Step();
    const Rgba bright = PixelAt({0, 0});
    EXPECT_GT(bright.r, 50);
    EXPECT_GT(bright.b, 200);
    box->SetGrey(true);
    const Rgba grey = PixelAt({0, 0});
    EXPECT_NEAR(grey.r, grey.b, 2) << "grey wins over bright";

    const Ref<Label> label = Object::Create("caption", box->GetObject())->Add<Label>();
    label->SetText("[ff0000]Hot");
    label->SetGrey(true);
    const Rgba glyph = label->GetMesh().Vertices().front().color;
    EXPECT_EQ(glyph.r, glyph.g) << "a label's markup colours turn grey with it";
}

TEST_F(InterfaceDrawingTest, TheDesignFitsTheWindowAtAnySize) {
    EXPECT_EQ(root->VisibleSize(), UIRoot::kDesignSize);
    EXPECT_FLOAT_EQ(root->PixelsPerUnit(), 720.0f / 1080);
    Screen::SetSize(1000, 1000);
    Step();
    EXPECT_FLOAT_EQ(root->VisibleSize().x, 1920);
    EXPECT_FLOAT_EQ(root->VisibleSize().y, 1920) << "a square window shows more above and below";
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(InterfaceDrawingTest, ACoveringBackdropKeepsItsShapeAndLeavesNoEdgeBare) {
    const Ref<Picture> backdrop = Object::Create("backdrop", MakePanel("screen", 0))->Add<Picture>();
    backdrop->SetSize(UIRoot::kDesignSize);
    backdrop->CoversScreen = true;
    const Ref<Picture> plain = Object::Create("plain", MakePanel("other", 0))->Add<Picture>();
    plain->SetSize(UIRoot::kDesignSize);
    const struct {
        int width, height;
        Vec2 size;
    } windows[] = {
        {1280, 720, {1920, 1080}},  // the design's own shape: as given
        {1920, 810, {2560, 1440}},  // wider: as wide as the window, cut above and below
        {1024, 768, {2560, 1440}},  // squarer: as tall as the window, cut at the sides
    };
    for (const auto& window : windows) {
        Screen::SetSize(window.width, window.height);
        Step();
        EXPECT_NEAR(backdrop->Width(), window.size.x, 1) << window.width << "x" << window.height;
        EXPECT_NEAR(backdrop->Height(), window.size.y, 1) << window.width << "x" << window.height;
        EXPECT_EQ(plain->Size(), UIRoot::kDesignSize) << "a picture that does not cover keeps its size";
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(InterfaceDrawingTest, AnchorsFollowTheirTarget) {
    const Ref<Image> frame = MakeBox(MakePanel("screen", 0), {100, 0}, {400, 200});
    const Ref<Image> strip = MakeBox(frame->GetObject(), {0, 0}, {10, 30});
    strip->LeftAnchor = {true, 0, 20};
    strip->RightAnchor = {true, 1, -20};
    strip->TopAnchor = {true, 1, -10};
    strip->SetPivot(Pivot::Top);
    Step();
    EXPECT_EQ(strip->Size(), Vec2(360, 30));
    EXPECT_EQ(Vec2(strip->GetObject()->LocalPosition()), Vec2(0, 90));
    frame->SetSize({600, 200});
    Step();
    EXPECT_EQ(strip->Width(), 560);
}

// A screen laid out at the design's shape holds its groups to the window's edges: a menu on the right stays on the
// right of a wider window, and a band at the top stays at the top of a taller one, whatever lies between.
TEST_F(InterfaceDrawingTest, GroupsAnchoredToTheScreenFollowTheWindowsEdges) {
    const Ref<Object> screen = MakePanel("screen", 0);
    const Ref<Object> group = Object::Create("menu", screen);
    group->SetLocalPosition({0, -100, 0});  // a plain group between: its space is not the screen's
    const Ref<Region> menu = Object::Create("ways", group)->Add<Region>();
    menu->RightAnchor = {true, 1, -260};
    menu->TopAnchor = {true, 1, -40};
    const Ref<Image> button = MakeBox(menu->GetObject(), {0, -50}, {400, 100});
    const struct {
        int width, height;
        Vec2 at;  // the menu's place in the screen's space
    } windows[] = {
        {1280, 720, {700, 500}},   // the design's own shape: where the design put it
        {1920, 810, {1020, 500}},  // 21:9 shows 2560 units across
        {1024, 768, {700, 680}},   // 4:3 shows 1440 units from top to bottom
    };
    for (const auto& window : windows) {
        Screen::SetSize(window.width, window.height);
        Step();
        const Vec2 at(screen->ToLocal(menu->GetObject()->ToWorld(Vec3(0))));
        EXPECT_NEAR(at.x, window.at.x, 0.01) << window.width << "x" << window.height;
        EXPECT_NEAR(at.y, window.at.y, 0.01) << window.width << "x" << window.height;
        EXPECT_EQ(menu->Size(), Vec2(0)) << "a region is a point unless two edges are anchored";
        EXPECT_EQ(Vec2(button->GetObject()->LocalPosition()), Vec2(0, -50)) << "what it holds keeps its place";
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// Two scenes' interfaces on one layer, each with its camera (a story told over a battle): each camera draws its own
// root, so a half-clear veil is blended once and the root beneath does not come again over the one in front.
TEST_F(InterfaceDrawingTest, TwoInterfacesOnOneLayerAreEachDrawnOnceByTheirOwnCamera) {
    MakeBox(MakePanel("battle", 0), {-400, 0}, {300, 300}, Color::FromBytes(200, 0, 0));
    const Ref<UIRoot> story = UIRoot::Create("story");
    const Ref<Object> dialog = Object::Create("dialog", story->GetObject());
    dialog->GetOrAdd<Panel>()->SetDepth(0);
    MakeBox(dialog, {300, 0}, {300, 300}, Color::White().WithAlpha(0.5f));
    Step();
    DrawStats::Totals() = {};
    EXPECT_NEAR(PixelAt({300, 0}).r, 128, 3) << "the veil is blended once over the black";
    EXPECT_EQ(DrawStats::Totals().Quads, 2u);
    EXPECT_NEAR(PixelAt({-400, 0}).r, 200, 2);
}

// A line that types out has its glyphs written into the atlas with its first letter: the frames that write the rest
// of it draw only the line's place, never the whole screen for an atlas that changed, and end as a whole frame would.
TEST_F(InterfaceDrawingTest, ALineThatTypesOutWritesItsGlyphsIntoTheAtlasOnce) {
    GlyphAtlas::Get().Clear();
    MakeBox(MakePanel("back", 0), {0, 0}, {1920, 1080}, Color::FromBytes(10, 20, 30));
    const Ref<Label> line = Object::Create("line", MakePanel("box", 1))->Add<Label>();
    line->FontSize = 44;
    line->SetSize({1600, 100});
    line->SetText("Quick zephyrs blow, vexing daft Jim!");
    line->GetObject()->Add<Typewriter>()->CharactersPerSecond = 30;
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    Step();
    EXPECT_TRUE(UpdateFrame(kept, true));
    // The frame after the first draws whole for the glyphs that the first wrote.
    Step();
    UpdateFrame(kept, false);
    int inPart = 0;
    for (int frame = 0; frame < 120 && line->VisibleCharacters >= 0; ++frame) {
        Step();
        if (!UpdateFrame(kept, false)) continue;
        EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::Part) << LastFrameChange().why;
        ++inPart;
    }
    EXPECT_EQ(line->VisibleCharacters, -1) << "the line was written out";
    EXPECT_GT(inPart, 20);
    DrawFrame(&whole, PictureWait::All);
    EXPECT_EQ(Gpu::Get().Read(kept.OnGpu()).EncodePng(), Gpu::Get().Read(whole.OnGpu()).EncodePng());
}

// A label that shows letters new to the atlas writes them into texels that no quad sampled: the frame draws the
// label's place alone and ends as a whole frame would. A picture written where it shows draws the whole frame.
TEST_F(InterfaceDrawingTest, TexelsWrittenWhereNothingSampledDrawOnlyWhatShowsThem) {
    GlyphAtlas::Get().Clear();
    MakeBox(MakePanel("back", 0), {0, 0}, {1920, 1080}, Color::FromBytes(10, 20, 30));
    const Ref<Object> box = MakePanel("box", 1);
    const Ref<Label> shown = Object::Create("shown", box)->Add<Label>();
    shown->FontSize = 40;
    shown->SetSize({800, 80});
    shown->SetText("Round one");
    const Ref<Label> next = Object::Create("next", box)->Add<Label>();
    next->GetObject()->SetLocalPosition({0, -200, 0});
    next->FontSize = 40;
    next->SetSize({800, 80});
    const Shared<Texture> art = Texture::FromBitmap(Bitmap(16, 16, {255, 255, 255, 255}), "art");
    const Ref<Picture> picture = Object::Create("picture", box)->Add<Picture>();
    picture->Art = art;
    picture->GetObject()->SetLocalPosition({-600, 300, 0});
    picture->SetSize({100, 100});
    RenderTexture kept(Screen::Width(), Screen::Height());
    RenderTexture whole(Screen::Width(), Screen::Height());
    const auto settle = [&] {
        for (int frame = 0; frame < 4; ++frame) {
            Step();
            UpdateFrame(kept, frame == 0);
        }
    };
    const auto same = [&] {
        DrawFrame(&whole, PictureWait::All);
        return Gpu::Get().Read(kept.OnGpu()).EncodePng() == Gpu::Get().Read(whole.OnGpu()).EncodePng();
    };
    settle();
    next->SetText("Quick zephyrs vex!");
    Step();
    ASSERT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::Part) << LastFrameChange().why;
    EXPECT_TRUE(same());

    settle();
    art->Write(Bitmap(4, 4, {200, 40, 40, 255}), 6, 6);
    Step();
    ASSERT_TRUE(UpdateFrame(kept, false));
    EXPECT_EQ(LastFrameChange().kind, FrameChange::Kind::Whole);
    EXPECT_TRUE(same());
}

}  // namespace
}  // namespace corvane
