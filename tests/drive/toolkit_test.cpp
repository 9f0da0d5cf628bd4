/*
 * Plays short scripts through a real Driver against a small screen built from the widget toolkit,
 * and checks clicks, failure texts, the printed tree and the press log. The fixture connects the
 * toolkit to a Surface, and Play runs one script, keeps the tree and returns the failure text,
 * which is empty on success. The screen lives as long as the test, so clicks and changes to
 * widgets carry over from one Play to the next.
 */
#include "drive/toolkit.h"

#include <cmath>
#include <sstream>

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "engine_test.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane::drive {
namespace {

// Grows and shrinks its object about its middle for ever, as a stage node that calls for a press does.
class Pulse : public Component {
public:
    // The scale swings between 0.85 and 1.15, once in about 1.26 seconds (2π / 5).
    void Update() override {
        _time += Time::Delta();
        GetObject()->SetLocalScale(Vec3(1 + 0.15f * std::sin(_time * 5), 1 + 0.15f * std::sin(_time * 5), 1));
    }

private:
    float _time = 0;
};

// A title screen of one button, and a wait overlay above it that can be made to block.
class Title final : public Subject {
public:
    Title() { Build(); }

    void Step(float seconds) override { Engine::Step(seconds); }
    // The reset discards the old objects, so the screen is built anew and overlay points at the
    // new image. The click count is kept.
    void Restart() override {
        Engine::Reset();
        Build();
    }
    bool IsAwaitingReply() const override { return false; }

    int clicks = 0;
    Ref<Image> overlay;

private:
    static Ref<Object> Panel(const Ref<UIRoot>& root, std::string name, int depth) {
        const Ref<Object> panel = Object::Create(std::move(name), root->GetObject());
        panel->Add<corvane::Panel>()->SetDepth(depth);
        return panel;
    }

    // The overlay's panel lies at depth 1000 over the title's 0 and its image covers the whole
    // screen, yet presses pass through it until a test sets BlocksTouches.
    void Build() {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        const Ref<UIRoot> root = UIRoot::Create();
        const Ref<Object> button = Object::Create("btnGuest", Panel(root, "Panel_Title", 0));
        button->Add<Image>()->SetSize({300, 90});
        button->Add<Button>()->Click.Add(Unowned([this] { ++clicks; }));
        // The colour tags are markup, so scripts and the tree know this caption as plain Guest.
        Object::Create("lblGuest", button)->Add<Label>()->SetText("[ffcc00]Guest[-]");

        const Ref<Object> wait = Object::Create("blocker", Panel(root, "Panel_Wait", 1000));
        overlay = wait->Add<Image>();
        overlay->SetSize({1920, 1080});
        overlay->SetAlpha(0.5f);
    }
};

class ToolkitTest : public EngineTest {
protected:
    ToolkitTest() { AddToolkit(surface); }

    // Each call makes a new driver, which starts with no failure of its own, on the same title and
    // surface.
    std::string Play(std::string_view script) {
        Driver driver(title, surface, {.outFolder = out.Location(), .journeyName = "title", .patience = 1});
        driver.Run(ReadScript(script, "title.journey"));
        tree = driver.Tree();
        return driver.Failure();
    }

    TemporaryFolder out;
    Title title;
    Surface surface;
    std::string tree;
};

TEST_F(ToolkitTest, TapsAButtonByItsCaptionThroughTheToolkitsHitTest) {
    // Caption, name and path each find the same button, which makes three clicks.
    EXPECT_EQ(Play("see Guest\ntap \"Guest\"\ntap btnGuest\ntap Panel_Title/btnGuest"), "");
    EXPECT_EQ(title.clicks, 3);
    // A path has to match whole names: the tail of Panel_Title is not enough.
    EXPECT_THAT(Play("tap anel_Title/btnGuest"), testing::HasSubstr("did not appear"));
    // The button's 300x90 units become 200x60 pixels, a scale of 2/3. Centred on 640,360, its
    // lower left corner is at 540,330.
    EXPECT_THAT(tree, testing::HasSubstr("btnGuest [540,330 200x60]\n      lblGuest \"Guest\" ["));

    title.overlay->BlocksTouches = true;
    EXPECT_THAT(Play("tap \"Guest\""),
                testing::HasSubstr("title.journey:1: tap \"Guest\": UIRoot/Panel_Title/btnGuest is covered by "
                                   "UIRoot/Panel_Wait/blocker"));
    // The covered tap reached nothing, so the count stays at three.
    EXPECT_EQ(title.clicks, 3);
    EXPECT_TRUE(std::filesystem::exists(out / "title.failure.png"));
}

TEST_F(ToolkitTest, SeesOnlyWhatATypewriterHasWrittenSoFar) {
    const Ref<Object> line = Object::Create("lblLine", UIRoot::First()->GetObject());
    line->Add<Label>()->SetText("Hold the [ffcc00]line[-].");
    // The line has 14 characters without its markup and takes about 1.4 seconds: too long for the
    // first wait of 0.5 seconds, well within the second of 2.
    line->Add<Typewriter>()->CharactersPerSecond = 10;
    EXPECT_THAT(Play("see \"Hold the line.\" 0.5"), testing::HasSubstr("no caption says it"));
    EXPECT_EQ(Play("see Hold\nsee \"Hold the line.\" 2"), "");
}

// A control that pulses where it stands is pressed there once the longest wait is over, and its line says how far its
// looks went apart, for the window to know how alike it must look.
TEST_F(ToolkitTest, ARoadForTheWindowPressesAPulsingControlWhereItStands) {
    UIRoot::First()->GetObject()->Find("Panel_Title/btnGuest")->Add<Pulse>();
    Driver driver(title, surface,
                  {.outFolder = out.Location(), .journeyName = "title", .pressLog = out / "presses.txt"});
    ASSERT_TRUE(driver.Run(ReadScript("tap btnGuest", "title.journey"))) << driver.Failure();
    EXPECT_EQ(title.clicks, 1);
    std::istringstream lines(ReadFile(out / "presses.txt").value_or(""));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NEAR(std::stof(line), 3, 0.4f) << line;
    // The pulse scales the button about its middle, so the point pressed stays the same at any
    // size.
    EXPECT_THAT(line, testing::HasSubstr("tap 640 360 | "));
    const size_t pulsing = line.find(" pulsing ");
    // Has to stop the test here: npos + 9 would wrap round to 8 and read a number from some other
    // part of the line.
    ASSERT_NE(pulsing, std::string::npos) << line;
    // The word with its two spaces is 9 characters long, so the number starts right after it.
    EXPECT_GT(std::stof(line.substr(pulsing + 9)), 0.01f) << line;
}

}  // namespace
}  // namespace corvane::drive
