/*
 * Follows a touch from the input queue to the object it hits, and on to clicks, holds, drags and
 * button looks. Input is queued at screen points and handled in the next Step, while UICamera
 * lookups are made directly. The fixture's click counter tells whether a tap reached a button made
 * with MakeButton. Several tests compare pixels with hits as well, since what is drawn on top
 * should be what takes the touch.
 */
#include <fstream>

#include "platform/base/files.h"
#include "platform/engine/core/touch_record.h"
#include "platform/engine/graphics/pan_and_zoom.h"
#include "platform/widgets/input/event_listener.h"
#include "platform/widgets/input/ui_camera.h"
#include "widget_test.h"

namespace corvane {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};

// Adds up the differences of red, green and blue and accepts a total under 0.05, so small rounding
// in a drawn pixel does not matter. Alpha is left out.
MATCHER_P(Shows, color, "") {
    const Color seen = arg.ToColor();
    return std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b) < 0.05f;
}

class TouchTest : public WidgetTest {};

TEST_F(TouchTest, ACoveredButtonTakesNoTap) {
    const Ref<Button> button = MakeButton(MakePanel("screen", 0), {0, 0});
    // The popup's depth of 5 puts this box above the button, which it covers completely.
    const Ref<Image> cover = MakeBox(MakePanel("popup", 5), {0, 0}, {400, 300});
    Step();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1) << "a box that neither blocks nor listens lets the tap through";

    cover->BlocksTouches = true;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UICamera::ObjectAt(ScreenPoint({0, 0})), cover->GetObject());
    EXPECT_EQ(UICamera::PanelAt(ScreenPoint({0, 0}))->Name(), "popup");

    // The same blocker moves from depth 5 to -1, beneath the button's panel at 0, and the button
    // is tapped again.
    cover->GetObject()->Parent()->Get<Panel>()->SetDepth(-1);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2) << "a blocker on a lower panel lies below the button";

    // The click count stays at 2: nothing covers the button now, but a disabled one does not
    // click.
    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

// A screen that fades out over the one that has come (the download's picture over the terms) lets the player's tap
// through to what shows beneath it, its nested panels and their buttons too.
TEST_F(TouchTest, APanelGoingAwayLetsTapsThroughToWhatShowsBeneath) {
    MakeButton(MakePanel("terms", 0), {0, 0});
    const Ref<Object> fader = MakePanel("fader", 5);
    MakeBox(fader, {0, 0}, {800, 600})->BlocksTouches = true;
    int nestedClicks = 0;
    const Ref<Button> nested = MakeBox(MakePanel("window", 6, fader), {0, 0}, {100, 40})->GetObject()->Add<Button>();
    nested->Click.Add(Unowned([&nestedClicks] { ++nestedClicks; }));
    Step();
    // The nested button reaches 50 to each side, so the first tap hits it. The second, at 80,
    // meets the fader's blocking box instead, and neither gets down to the terms.
    Tap({0, 0});
    Tap({80, 0});
    EXPECT_EQ(nestedClicks, 1);
    EXPECT_EQ(clicks, 0) << "the screen above, still taking touches, covers the button";

    // Set on the outer panel alone, this also takes the window panel inside it out of the way,
    // although that one has a depth of its own. Both taps now click the terms button.
    fader->Get<Panel>()->TakesTouches = false;
    Tap({0, 0});
    Tap({80, 0});
    EXPECT_EQ(nestedClicks, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(UICamera::PanelAt(ScreenPoint({80, 0}))->Name(), "terms");
}

// The record of touches says what each press hit, on which panel, and whether it clicked; it keeps the latest lines.
TEST_F(TouchTest, TheTouchRecordSaysWhatTookEachPressAndKeepsTheLatest) {
    // A folder of its own: another copy of the test may be writing its record at the same moment.
    const TemporaryFolder folder;
    const std::string path = (folder / "touches.txt").string();
    TouchRecord::Start(path);
    MakeButton(MakePanel("screen", 0), {0, 0});
    // This box covers x -200 to 0, so the tap at -60 lands on the popup and the one at 60 on the
    // button beside it.
    MakeBox(MakePanel("popup", 5), {-100, 0}, {200, 300})->BlocksTouches = true;
    Step();
    Tap({-60, 0});
    Tap({60, 0});
    // Writes the record out before reading the file, so the lines include everything noted so far.
    const auto lines = [&path] {
        TouchRecord::WriteOut();
        std::vector<std::string> read;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) read.push_back(line);
        return read;
    };
    const std::vector<std::string> taps = lines();
    ASSERT_EQ(taps.size(), 8u)
        << "each tap: the frame takes its press, the press, the frame takes its release, the release";
    // With four lines to a tap, 1 and 3 are the first tap's press and release, 5 and 7 the
    // second's.
    EXPECT_THAT(taps[1], testing::HasSubstr("hit=UIRoot/popup/box (panel UIRoot/popup depth 5"));
    EXPECT_THAT(taps[3], testing::HasSubstr("pressed=none under=UIRoot/popup/box"));
    // A press that found only a blocker has no pressed object, so its release cannot click.
    EXPECT_THAT(taps[3], testing::HasSubstr("clicks=false"));
    EXPECT_THAT(taps[5], testing::HasSubstr("hit=UIRoot/screen/box (panel UIRoot/screen depth 0"));
    EXPECT_THAT(taps[7], testing::HasSubstr("clicks=true"));

    for (int i = 0; i < 600; ++i) TouchRecord::Note("line {}", i);
    const std::vector<std::string> latest = lines();
    // Stopped before the next check, because a failing ASSERT leaves the test at once and would
    // leave the record running.
    TouchRecord::Stop();
    ASSERT_EQ(latest.size(), 512u);
    EXPECT_THAT(latest.front(), testing::EndsWith(" line 88"));
    EXPECT_THAT(latest.back(), testing::EndsWith(" line 599"));
}

// A tap can change the scene between its press and its release: the touch goes on without the root it began on.
TEST_F(TouchTest, APressWhoseRootIsGoneMovesAndReleasesQuietly) {
    MakeButton(MakePanel("screen", 0), {0, 0});
    Step();
    // Worked out while the root still stands and used again for the move and the release.
    const Vec2 at = ScreenPoint({0, 0});
    Input::QueuePress(at);
    Step();
    // The button goes with the root it hangs under. The Step after this lets the removal happen
    // while the finger is still down.
    root->GetObject()->Destroy();
    Step();
    Input::QueueMove(at + Vec2(30, 0));
    Step();
    Input::QueueRelease(at + Vec2(30, 0));
    Step();
    EXPECT_EQ(clicks, 0);
}

// While the screen still shows the scene before, what the player presses is let go of, with its release; a press
// begun before goes on to its click.
TEST_F(TouchTest, PressesAndKeysMadeWhileTheScreenHoldsTheSceneBeforeAreLetGo) {
    MakeButton(MakePanel("screen", 0), {0, 0});
    Step();
    const Vec2 at = ScreenPoint({0, 0});
    // Muting comes before the press, so the press is dropped and no touch begins.
    Input::Mute(true);
    Input::QueuePress(at);
    Step();
    EXPECT_FALSE(Input::GetTouch());
    Input::Mute(false);
    // By now input is no longer muted, yet this release has to be dropped too, or it would arrive
    // without a press.
    Input::QueueRelease(at);
    Step();
    EXPECT_FALSE(Input::GetTouch()) << "the release of a press let go of is let go of too";
    EXPECT_EQ(clicks, 0);

    Input::QueuePress(at);
    Step();
    // Here the press came first, so muting must not swallow its release; otherwise the button
    // would stay held.
    Input::Mute(true);
    Input::QueueRelease(at);
    Step();
    EXPECT_EQ(clicks, 1) << "a press made before the hold ends in its click";

    // The same for a key: it goes down while muted and up afterwards, and Back must not fire.
    Input::QueueKey(Key::Escape, true);
    Step();
    Input::Mute(false);
    Input::QueueKey(Key::Escape, false);
    Step();
    EXPECT_FALSE(Input::BackPressed());
    // An ordinary tap at the end shows that the dropped events have left nothing stuck.
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(TouchTest, DepthOrdersDrawingAndHitsAlike) {
    const Ref<Object> low = MakePanel("low", 1);
    const Ref<Object> high = MakePanel("high", 2);
    MakeBox(low, {0, 0}, {300, 300}, kRed)->BlocksTouches = true;
    MakeBox(high, {0, 0}, {300, 300}, kBlue)->BlocksTouches = true;
    Step();
    EXPECT_THAT(PixelAt({0, 0}), Shows(kBlue));
    EXPECT_TRUE(UICamera::ObjectAt(ScreenPoint({0, 0}))->IsUnder(high));

    // Raising the lower panel from 1 to 3 takes it past the other at 2, and both the pixel and the
    // hit must change over.
    low->Get<Panel>()->SetDepth(3);
    Step();
    EXPECT_THAT(PixelAt({0, 0}), Shows(kRed));
    EXPECT_TRUE(UICamera::ObjectAt(ScreenPoint({0, 0}))->IsUnder(low));

    // Within one panel the widgets' own depths decide, whatever the order in the tree.
    const Ref<Object> one = MakePanel("one", 10);
    const Ref<Image> first = MakeBox(one, {0, 0}, {100, 100}, kRed);
    const Ref<Image> second = MakeBox(one, {0, 0}, {100, 100}, kBlue);
    first->BlocksTouches = second->BlocksTouches = true;
    // The first box was made before the second, so without this depth creation order alone would
    // not put it on top by any rule the test relies on.
    first->SetDepth(4);
    Step();
    EXPECT_THAT(PixelAt({0, 0}), Shows(kRed));
    EXPECT_EQ(UICamera::ObjectAt(ScreenPoint({0, 0})), first->GetObject());
}

TEST_F(TouchTest, ClippedCellsAreNeitherDrawnNorHit) {
    const Ref<Object> list = MakePanel("list", 1);
    Panel& panel = *list->Get<Panel>();
    panel.Clip = Clipping::Hard;
    // The window spans y 100 to -100. The second button covers 80 to 160 and is cut at 100; the
    // third starts at 260 and lies wholly outside.
    panel.ClipSize = {400, 200};
    const Ref<Button> inside = MakeButton(list, {0, 0}, {300, 80});
    const Ref<Button> across = MakeButton(list, {0, 120}, {300, 80});
    const Ref<Button> outside = MakeButton(list, {0, 300}, {300, 80});
    inside->GetObject()->Get<Image>()->SetColor(kBlue);
    across->GetObject()->Get<Image>()->SetColor(kBlue);
    outside->GetObject()->Get<Image>()->SetColor(kBlue);
    Step();

    // Zeroed right before the capture, so the count covers only what is drawn from here on.
    DrawStats::Totals() = {};
    CaptureScreen();
    EXPECT_EQ(DrawStats::Totals().Quads, 2u) << "the cell outside is not even sent";
    EXPECT_THAT(PixelAt({0, 0}), Shows(kBlue));
    // The points 95 and 140 are both on the second button, one on each side of the cut at 100. The
    // taps below use the same two points.
    EXPECT_THAT(PixelAt({0, 95}), Shows(kBlue));
    EXPECT_THAT(PixelAt({0, 140}), Shows(Color::Black()));
    EXPECT_THAT(PixelAt({0, 300}), Shows(Color::Black()));

    Tap({0, 300});
    Tap({0, 140});
    EXPECT_EQ(clicks, 0);
    Tap({0, 95});
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(TouchTest, NestedPanelsClipAndFadeWithinEachOther) {
    const Ref<Object> outer = MakePanel("outer", 1);
    outer->Get<Panel>()->Clip = Clipping::Hard;
    outer->Get<Panel>()->ClipSize = {400, 400};
    const Ref<Object> inner = MakePanel("inner", 2, outer);
    Panel& innerPanel = *inner->Get<Panel>();
    innerPanel.Clip = Clipping::Soft;
    innerPanel.ClipSize = {400, 400};
    // The offset moves the inner window to x 0 to 400. The outer one spans -200 to 200, so only 0
    // to 200 shows, and of the three buttons only the one at 100 lies there.
    innerPanel.ClipOffset = {200, 0};
    innerPanel.Softness = {20, 0};
    for (const float x : {-100.0f, 100.0f, 300.0f})
        MakeButton(inner, {x, 0}, {180, 180})->GetObject()->Get<Image>()->SetColor(kBlue);
    Step();
    EXPECT_THAT(PixelAt({-100, 0}), Shows(Color::Black())) << "outside the inner clip";
    EXPECT_THAT(PixelAt({100, 0}), Shows(kBlue));
    EXPECT_THAT(PixelAt({300, 0}), Shows(Color::Black())) << "inside the inner clip but outside the outer";
    EXPECT_LT(PixelAt({7, 0}).b, 128) << "the soft edge fades";
    // Taps must obey both clips just as drawing does: each of these two points is cut off by a
    // different panel.
    Tap({-100, 0});
    Tap({300, 0});
    EXPECT_EQ(clicks, 0);
    Tap({100, 0});
    EXPECT_EQ(clicks, 1);

    outer->Get<Panel>()->Alpha = 0.5f;
    // Full blue at half alpha over black gives about 128.
    EXPECT_NEAR(PixelAt({100, 0}).b, 128, 4) << "an outer panel's alpha fades the inner one's widgets";
}

TEST_F(TouchTest, ATouchOnTheClearPartOfAShapedButtonGoesThrough) {
    const Ref<Button> below = MakeButton(MakePanel("below", 0), {0, 0}, {400, 400});
    // A sprite whose left half is clear, sliced with borders of one pixel.
    Bitmap pixels(4, 4, {255, 255, 255, 255});
    // The two left columns of four become clear; the rest stay opaque.
    for (int y = 0; y < 4; ++y) pixels.At(0, y).a = pixels.At(1, y).a = 0;
    Shared<Sprite> art = Sprite::FromTexture(Texture::FromBitmap(pixels), 1);
    // Slicing uses column 0 for the left border, columns 1 and 2 for the middle and column 3 for
    // the right border.
    art->Border = {1, 1, 1, 1};
    const Ref<Button> shaped = MakeButton(MakePanel("above", 1), {0, 0}, {200, 200});
    const Ref<Image> look = shaped->GetObject()->Get<Image>();
    look->Art = art;
    look->Type = ImageType::Sliced;
    // Texels with alpha under this let the touch pass to what lies below.
    look->HitAlpha = 0.5f;
    Step();
    // The button spans -100 to 100 and its middle stretches two columns over about 198 units. So
    // 50 falls on opaque column 2 and -50 on clear column 1, while -99.5 is in the one-unit left
    // border.
    EXPECT_EQ(UICamera::ObjectAt(ScreenPoint({50, 0})), shaped->GetObject());
    EXPECT_EQ(UICamera::ObjectAt(ScreenPoint({-99.5f, 0})), below->GetObject()) << "the clear left border";
    EXPECT_EQ(UICamera::ObjectAt(ScreenPoint({-50, 0})), below->GetObject()) << "the clear left of the middle";
}

TEST_F(TouchTest, ListenersHearTapsDoubleTapsHoldsAndDrags) {
    const Ref<Image> box = MakeBox(MakePanel("screen", 0), {0, 0}, {300, 300});
    const Ref<EventListener> listener = EventListener::On(box->GetObject());
    std::vector<std::string> heard;
    // Makes a callback that writes one word. The word is captured by value since the parameter
    // ends with the call, while the list is shared by reference.
    const auto note = [&](std::string what) { return Unowned([&heard, what] { heard.push_back(what); }); };
    listener->Click.Add(note("click"));
    listener->DoubleClick.Add(note("double"));
    listener->Hold.Add(note("hold"));
    listener->DragStart.Add(note("drag"));
    listener->DragEnd.Add(note("drop"));
    listener->TakesDragsItself = true;
    Vec2 dragged{0};
    listener->Drag = Unowned([&dragged](Vec2 delta) { dragged += delta; });
    listener->Press = Unowned([&heard](bool down) { heard.push_back(down ? "down" : "up"); });
    Step();

    Tap({0, 0});
    Tap({0, 0});
    // The second tap gives its own click first and the double click after it.
    EXPECT_THAT(heard, testing::ElementsAre("down", "up", "click", "down", "up", "click", "double"));

    heard.clear();
    RunFor(1);  // no third tap counts as a double
    Input::QueuePress(ScreenPoint({0, 0}));
    // Held a tenth of a second past the limit, so the hold must have fired before the release.
    RunFor(UICamera::kHoldSeconds + 0.1f);
    Input::QueueRelease(ScreenPoint({0, 0}));
    Step();
    EXPECT_THAT(heard, testing::ElementsAre("down", "hold", "up")) << "a hold is no click";

    heard.clear();
    Drag({0, 0}, {100, 0}, 5);
    EXPECT_THAT(heard, testing::ElementsAre("down", "drag", "drop", "up")) << "what drags itself lets go at the end";
    // The listener gets the movement in steps, and their sum must come to the full 100.
    EXPECT_NEAR(dragged.x, 100, 1);
}

TEST_F(TouchTest, AHeldButtonLooksPressedAndClicksComeBeforeScriptsSeeTheRelease) {
    const Ref<Button> button = MakeButton(MakePanel("screen", 0), {0, 0});
    const Ref<Widget> look = button->GetObject()->Get<Widget>();
    Step();
    Input::QueuePress(ScreenPoint({0, 0}));
    Step();
    EXPECT_EQ(button->State(), ButtonState::Pressed);
    EXPECT_LT(look->Shade.r, 1);
    EXPECT_TRUE(look->Bright) << "without a pressed sprite it lights up too";

    // Stands in for game code: in the frame the touch ends it copies the click count, which must
    // already include that click. Starting at -1 tells a copy that was never taken from a count of
    // 0.
    struct Script : Component {
        void Update() override {
            if (Input::TouchEnded()) clicksSeen = *clicks;
        }
        const int* clicks = nullptr;
        int clicksSeen = -1;
    };
    const Ref<Script> script = Object::Create("script")->Add<Script>();
    // Points at the fixture's counter, so the script reads the live number and not an earlier
    // copy.
    script->clicks = &clicks;
    Input::QueueRelease(ScreenPoint({0, 0}));
    Step();
    EXPECT_EQ(script->clicksSeen, 1);
    EXPECT_EQ(button->State(), ButtonState::Hover) << "the mouse is still over it";
    EXPECT_FALSE(look->Bright);

    // A finger that slides off lets the button look normal, and one that comes back presses it again.
    Input::QueuePress(ScreenPoint({0, 0}));
    Step();
    Input::QueueMove(ScreenPoint({0, 300}));
    Step();
    EXPECT_EQ(button->State(), ButtonState::Normal);
    Input::QueueMove(ScreenPoint({0, 10}));
    Step();
    EXPECT_EQ(button->State(), ButtonState::Pressed);
    Input::QueueMove(ScreenPoint({0, 300}));
    Step();
    Input::QueueRelease(ScreenPoint({0, 300}));
    Step();
    // Sliding off, back on and off again ends in a release away from the button, so the count
    // stays at the one click from before.
    EXPECT_EQ(clicks, 1) << "let go elsewhere";
}

TEST_F(TouchTest, ADisabledButtonGreysEverythingOnItAndGivesBackOnlyWhatItGreyed) {
    const Ref<Button> button = MakeButton(MakePanel("screen", 0), {0, 0});
    const Ref<Image> caption = MakeBox(button->GetObject(), {0, 0}, {80, 20});
    const Ref<Image> markedByTheScreen = MakeBox(button->GetObject(), {60, 0}, {20, 20});
    // Greyed before the button is disabled. Enabling must leave it alone, so the button has to
    // remember which widgets it greyed itself.
    markedByTheScreen->Grey = 1;
    // A button inside the button keeps its own state, so disabling the outer one must pass it by.
    const Ref<Button> inner = MakeButton(button->GetObject(), {-60, 0}, {40, 40});
    Step();
    button->SetInteractable(false);
    EXPECT_EQ(button->GetObject()->Get<Widget>()->Grey, 1);
    EXPECT_EQ(caption->Grey, 1);
    EXPECT_EQ(inner->GetObject()->Get<Widget>()->Grey, 0) << "a control on it keeps its own look";
    button->SetInteractable(true);
    EXPECT_EQ(caption->Grey, 0);
    EXPECT_EQ(markedByTheScreen->Grey, 1) << "it was grey before";
    EXPECT_EQ(button->GetObject()->Get<Widget>()->Grey, 0);
}

TEST_F(TouchTest, CodeThatWatchesAHeldTouchCanTakeItsClick) {
    MakeButton(MakePanel("screen", 0), {0, 0});
    Step();
    int heldFrames = 0;
    // Called once for each frame the touch is held. The tap uses counts 1 and 2; the next press
    // reaches 3 in its first frame and loses its click there, and two more frames bring the total
    // to 5.
    UICamera::WhileHeld() = Unowned([&heldFrames] {
        if (++heldFrames == 3) UICamera::CancelClick();
    });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1) << "a tap holds for its two frames";
    Input::QueuePress(ScreenPoint({0, 0}));
    Step(2);
    Input::QueueRelease(ScreenPoint({0, 0}));
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heldFrames, 5);
    // The hook is shared by the whole camera class and refers to a local of this test, so it has
    // to be cleared before that local goes.
    UICamera::WhileHeld() = nullptr;
}

TEST_F(TouchTest, InterfaceElementsStandOverPointsOfTheWorld) {
    const Ref<Camera> world = Object::Create("world camera")->Add<Camera>();
    // Half the height of the view: 10 world units fill the interface's 1080, which makes 108 for
    // each unit. A point at x 2.5 therefore lies at 270, and y -5 is the lower edge at -540.
    world->OrthographicSize = 5;
    world->GetObject()->SetPosition({0, 0, -10});
    const Ref<Image> marker = MakeBox(MakePanel("hud", 0), {0, 0}, {40, 40});
    marker->BlocksTouches = true;
    root->PlaceOver(*marker->GetObject(), {2.5f, -5, 0}, *world);
    EXPECT_NEAR(marker->GetObject()->LocalPosition().x, 1080 * 2.5f / 10, 0.01f);
    EXPECT_NEAR(marker->GetObject()->LocalPosition().y, -540, 0.01f);
    // The marker now covers this point and blocks touches, so it counts as interface; the middle
    // of the screen has nothing over it.
    EXPECT_TRUE(PanAndZoom::IsOverInterface(ScreenPoint({270, -540})));
    EXPECT_FALSE(PanAndZoom::IsOverInterface(ScreenPoint({0, 0})));
}

TEST_F(TouchTest, NewPanelsOpenAboveOrdinaryOnesButBelowOverlays) {
    const Ref<Object> screens = Object::Create("screens", root->GetObject());
    for (const int depth : {3, 7, 1200}) MakePanel("panel", depth, screens);
    // The second argument is a limit: the panel at 1200 is ignored and the highest below it, 7,
    // gives 8. With a limit of 3 no panel counts, the one at 3 included, and the answer is 0.
    EXPECT_EQ(Panel::NextDepth(screens, 1000), 8);
    EXPECT_EQ(Panel::NextDepth(screens, 3), 0);

    const Ref<Object> opened = MakePanel("opened", 0, screens);
    MakePanel("inner", 2, opened);
    // The amount, 8 + 1 = 9, is added to the panel and to those inside it: 0 becomes 9 and 2
    // becomes 11, so their order among themselves is kept.
    Panel::RaiseDepths(opened, Panel::NextDepth(screens, 1000) + 1);
    EXPECT_EQ(opened->Get<Panel>()->Depth(), 9);
    EXPECT_EQ(opened->Find("inner")->Get<Panel>()->Depth(), 11);
}

}  // namespace
}  // namespace corvane
