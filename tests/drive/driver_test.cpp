#include "drive/driver.h"

#include "drive/clients.h"

#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>

#include "engine_test.h"
#include "platform/base/error.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/input.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/engine/physics/collider.h"

namespace corvane::drive {
namespace {

using testing::HasSubstr;

// What each control of the little scene heard.
struct Heard {
    int presses = 0;
    int taps = 0;
    int backs = 0;
    float heldFor = 0;
    Vec2 pressedAt{0};
    Vec2 releasedAt{0};
    std::string typed;
};

// What a label would show.
class Caption : public Component {
public:
    std::string text;
};

class Control : public Component {
public:
    Heard heard;
    bool fails = false;

    void Update() override {
        heard.typed += Input::TypedText();
        if (Input::BackPressed()) ++heard.backs;
        const std::optional<Touch>& touch = Input::GetTouch();
        if (!touch || !Contains(_pressed ? heard.pressedAt : touch->position)) return;
        if (touch->phase == TouchPhase::Began) Begin(touch->position);
        if (_pressed) heard.heldFor += Time::Delta();
        if (touch->phase == TouchPhase::Ended && _pressed) End(touch->position);
    }

private:
    bool Contains(Vec2 screen) const {
        const Vec3 world = Camera::Main()->ScreenToWorldPoint({screen, 0});
        const Bounds bounds = GetObject()->Get<Collider>()->GetBounds();
        return world.x >= bounds.min.x && world.x <= bounds.max.x && world.y >= bounds.min.y && world.y <= bounds.max.y;
    }
    void Begin(Vec2 at) {
        ++heard.presses;
        heard.pressedAt = at;
        heard.heldFor = 0;
        _pressed = true;
    }
    void End(Vec2 at) {
        _pressed = false;
        heard.releasedAt = at;
        ++heard.taps;
        if (fails) LogError("{} broke", GetObject()->Name());
    }
    bool _pressed = false;
};

// Moves its object along x at a speed, for a while or for ever, as a panel slides in or a figure walks.
class Glide : public Component {
public:
    float speed = 0;
    float seconds = 0;

    void Update() override {
        if (seconds <= 0) return;
        GetObject()->SetLocalPosition(GetObject()->LocalPosition() + Vec3(speed * Time::Delta(), 0, 0));
        seconds -= Time::Delta();
    }
};

// Gives its object's caption another text after a while, as a battle's round counter turns.
class Retitle : public Component {
public:
    float after = 0;
    std::string text;

    void Update() override {
        if (after <= 0) return;
        after -= Time::Delta();
        if (after <= 0) GetObject()->Get<Caption>()->text = text;
    }
};

// Hides another object at a back key and shows it at the next, as a popup closes and opens: the screen changes.
class Toggle : public Component {
public:
    Ref<Object> other;

    void Update() override {
        if (Input::BackPressed() && other) other->SetActive(!other->IsActiveSelf());
    }
};

// A camera that shows a pixel for a unit, and boxes that take presses.
class Tiny final : public Subject {
public:
    Tiny() { Build(); }

    void Step(float seconds) override {
        Engine::Step(seconds);
        if (seconds == 0 && framesToReply > 0) --framesToReply;
    }
    void Restart() override {
        ++restarts;
        Engine::Reset();
        Build();
    }
    bool IsAwaitingReply() const override { return framesToReply > 0; }

    Ref<Control> Box(std::string name, Vec3 at, Vec2 size, std::string caption = {}) {
        const Ref<Object> object = Object::Create(std::move(name));
        object->SetLocalPosition(at);
        object->Add<BoxCollider2D>()->Size = size;
        const Ref<SpriteRenderer> art = object->Add<SpriteRenderer>();
        art->Mode = SpriteMode::Plain;
        art->Size = size;
        if (!caption.empty()) object->Add<Caption>()->text = std::move(caption);
        return object->Add<Control>();
    }

    int restarts = 0;
    // A reply comes in after this many frames.
    int framesToReply = 0;
    Ref<Control> start;
    Ref<Control> slot;

private:
    void Build() {
        const Ref<Object> eye = Object::Create("Camera");
        eye->SetLocalPosition({0, 0, -10});
        const Ref<Camera> camera = eye->Add<Camera>();
        camera->IsMain = true;
        camera->OrthographicSize = 360;
        start = Box("btnStart", {0, 0, 0}, {200, 80}, "Start");
        slot = Box("slot_5", {400, 200, 0}, {100, 100});
        const Ref<Object> level = Object::Create("lblLevel", start->GetObject());
        level->Add<Caption>()->text = "Lv. 1";
    }
};

class DriverTest : public EngineTest {
protected:
    DriverTest() {
        surface.AddCaptionReader([](const Object& object) {
            const Ref<Caption> caption = object.Get<Caption>();
            return caption ? caption->text : std::string();
        });
    }

    // Plays the script; the failure, or empty.
    std::string Play(std::string_view script) {
        Driver driver(tiny, surface, {.seed = 7, .outFolder = out.Location(), .journeyName = "tiny", .patience = 2});
        driver.Run(ReadScript(script, "tiny.journey"));
        clockAfter = driver.GetClock().Monotonic();
        tree = driver.Tree();
        return driver.Failure();
    }

    TemporaryFolder out;
    Tiny tiny;
    Surface surface;
    TimeSpan clockAfter;
    std::string tree;
};

TEST_F(DriverTest, TapsDragsHoldsTypesAndGoesBackThroughTheHitTest) {
    EXPECT_EQ(Play(R"(
        tap "Start"        # by caption
        tap btnStart       # by name
        tap Camera/..      # no such path
    )"),
              "tiny.journey:4: tap Camera/..: Camera/.. did not appear on the screen within 2 s\n"
              "  the screen is in " +
                  (out / "tiny.failure.png").string() + " and the objects in " + (out / "tiny.failure.tree").string());
    EXPECT_EQ(tiny.start->heard.taps, 2);
    EXPECT_NEAR(tiny.start->heard.pressedAt.x, 640, 1);

    EXPECT_EQ(Play("drag btnStart slot_5\nhold slot_5 1.5\ntype \"Ace 7\"\nback\nrun 0.5"), "");
    EXPECT_NEAR(tiny.start->heard.releasedAt.x, 1040, 1) << "the drag ends on the slot";
    EXPECT_NEAR(tiny.start->heard.releasedAt.y, 560, 1);
    EXPECT_NEAR(tiny.slot->heard.heldFor, 1.5f, 0.05f);
    EXPECT_EQ(tiny.slot->heard.typed, "Ace 7");
    EXPECT_EQ(tiny.slot->heard.backs, 1);
}

TEST_F(DriverTest, ACoveredButtonFailsItsTapAndLeavesAPictureAndTheTree) {
    const Ref<Control> overlay = tiny.Box("Panel_Wait", {0, 0, -1}, {1280, 720});
    const std::string failure = Play("tap \"Start\"");
    EXPECT_THAT(failure, HasSubstr("tiny.journey:1: tap \"Start\": btnStart is covered by Panel_Wait"));
    EXPECT_EQ(tiny.start->heard.presses, 0);

    const std::optional<std::string> picture = ReadFile(out / "tiny.failure.png");
    ASSERT_TRUE(picture);
    const Bitmap bitmap = Bitmap::Decode(*picture);
    EXPECT_EQ(bitmap.Width(), 1280);
    EXPECT_EQ(bitmap.At(640, 360), Rgba(255, 255, 255, 255)) << "the white overlay is in the picture";
    EXPECT_EQ(ReadFile(out / "tiny.failure.tree"), tree);
    EXPECT_THAT(tree, HasSubstr("btnStart \"Start\" [540,320 200x80]\n  lblLevel \"Lv. 1\"\n"));
    EXPECT_THAT(tree, HasSubstr("Panel_Wait [0,0 1280x720]"));

    overlay->GetObject()->DestroyNow();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Play("tap \"Start\"\ntree"), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), tree);
}

TEST_F(DriverTest, WaitsSeesAndTimesOutOnTheSteppedClock) {
    const Ref<Object> later = Object::Create("Panel_Later");
    later->SetActive(false);
    tiny.start->CallAfter("show", 1, [later] { later->SetActive(true); });
    tiny.start->CallAfter("hide", 1.5f, [later] { later->SetActive(false); });
    EXPECT_EQ(Play("wait Panel_Later\ngone Panel_Later\nsee \"Lv.\""), "");
    EXPECT_NEAR(clockAfter.TotalSeconds(), 1.5, 0.05) << "the clock moves a frame at a time, with the game";

    EXPECT_THAT(Play("see \"Lv. 2\" 0.5"),
                HasSubstr("tiny.journey:1: see \"Lv. 2\" 0.5: no caption says it within 0.5 s"));
    EXPECT_THAT(Play("gone btnStart 0.2"), HasSubstr("it did not go within 0.2 s"));
}

TEST_F(DriverTest, GameTimeStandsStillWhileAReplyIsOnItsWay) {
    const uint64_t firstFrame = Time::Frame();
    tiny.framesToReply = 5;
    EXPECT_EQ(Play("run 1"), "");
    EXPECT_EQ(Time::Frame() - firstFrame, 65u);
    EXPECT_NEAR(Time::Now(), 1, 1e-4);
    EXPECT_NEAR(clockAfter.TotalSeconds(), 1, 1e-4);
}

TEST_F(DriverTest, FailsOnAnyLoggedError) {
    tiny.slot->fails = true;
    EXPECT_THAT(Play("tap slot_5\nrun 1"), HasSubstr("tiny.journey:1: tap slot_5: an error was logged: slot_5 broke"));
    errors.Take();
}

TEST_F(DriverTest, RestartsShootsAndIncludes) {
    WriteFile(out / "parts/setup.journey", "tap btnStart\nshot setup.png\n");
    WriteFile(out / "main.journey", "include parts/setup.journey\nrestart\nwait btnStart\n");
    Driver driver(tiny, surface, {.outFolder = out.Location()});
    EXPECT_TRUE(driver.Run(ReadScriptFile(out / "main.journey"))) << driver.Failure();
    EXPECT_EQ(tiny.restarts, 1);
    EXPECT_EQ(tiny.start->heard.taps, 0) << "the scene is new";
    const std::optional<std::string> shot = ReadFile(out / "setup.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(Bitmap::Decode(*shot).Height(), 720);
}

TEST_F(DriverTest, StartsANamedSceneInPlaceOfWhatIsShown) {
    Assets::Add(
        MakeShared<Bundle>("scenes", Bundle::Files{{"Bench.template", R"(<Object><Object name="bench"/></Object>)"}}));
    EXPECT_EQ(Play("scene Bench\nwait bench\ngone btnStart 0"), "");
    EXPECT_THAT(Play("scene Nowhere"), HasSubstr("tiny.journey:1: scene Nowhere: there is no scene Nowhere"));
}

TEST_F(DriverTest, TheMonkeyRepeatsWithItsSeed) {
    tiny.start->GetObject()->Add<Toggle>()->other = tiny.slot->GetObject();
    EXPECT_EQ(Play("monkey 200"), "");
    const Heard first[] = {tiny.start->heard, tiny.slot->heard};
    EXPECT_GT(first[0].taps + first[1].taps, 100);
    EXPECT_GT(first[0].backs, 0);

    tiny.Restart();
    tiny.start->GetObject()->Add<Toggle>()->other = tiny.slot->GetObject();
    EXPECT_EQ(Play("monkey 200"), "");
    EXPECT_EQ(tiny.start->heard.taps, first[0].taps);
    EXPECT_EQ(tiny.slot->heard.taps, first[1].taps);
}

// In a road for the window a press waits for its figure to come to rest: one that stood is watched for a while first,
// one that moved waits until it stands, one that never stops is pressed after the longest wait. Each is written down
// as moving, for the window to look for (a walker between two walks may stand anywhere there, where time runs
// otherwise); the picture shows the figure where it was pressed.
TEST_F(DriverTest, ARoadForTheWindowPressesWhatHasComeToRest) {
    const Ref<Glide> sliding = tiny.start->GetObject()->Add<Glide>();
    sliding->speed = 400;
    sliding->seconds = 0.5f;
    const Ref<Control> walker = tiny.Box("walker", {-400, -250, 0}, {100, 100});
    const Ref<Glide> walking = walker->GetObject()->Add<Glide>();
    walking->speed = 20;
    walking->seconds = 1000;
    Driver driver(tiny, surface,
                  {.seed = 7, .outFolder = out.Location(), .journeyName = "tiny", .pressLog = out / "presses.txt"});
    ASSERT_TRUE(driver.Run(ReadScript("tap btnStart\ntap slot_5\ntap walker", "tiny.journey"))) << driver.Failure();
    EXPECT_NEAR(tiny.start->heard.pressedAt.x, 840, 2) << "pressed where it stopped, 200 pixels on";
    EXPECT_EQ(walker->heard.taps, 1);

    std::istringstream lines(ReadFile(out / "presses.txt").value_or(""));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_GE(std::stof(line), 0.5f + 0.3f) << line;
    EXPECT_THAT(line, HasSubstr("tap 840 360 | 740 320 200 80 tiny.press_0001.png moving"));
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NEAR(std::stof(line), 3, 0.4f) << "watched for a while: " << line;
    EXPECT_TRUE(line.ends_with("tiny.press_0002.png moving")) << line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NEAR(std::stof(line), 30, 0.4f) << line;
    EXPECT_TRUE(line.ends_with("tiny.press_0003.png moving")) << line;

    const Bitmap picture = Bitmap::Decode(ReadFile(out / "tiny.press_0001.png").value_or(""));
    EXPECT_EQ(picture.At(830, 360), picture.At(760, 340)) << "the box stands whole where it was pressed";
    EXPECT_NE(picture.At(830, 360), picture.At(700, 360));
}

// A figure's picture for the window comes with her own pixels beside it, the room behind her left clear, for the
// window to find her before another backdrop; she is drawn again afterwards.
TEST_F(DriverTest, ARoadForTheWindowWritesAFiguresOwnPixels) {
    const Ref<Object> wall = Object::Create("wall");
    wall->SetLocalPosition({400, 200, 0});
    const Ref<SpriteRenderer> paint = wall->Add<SpriteRenderer>();
    paint->Mode = SpriteMode::Plain;
    paint->Size = {300, 300};
    paint->Tint = {1, 0, 0, 1};
    paint->SortingOrder = -1;
    Driver driver(tiny, surface,
                  {.seed = 7, .outFolder = out.Location(), .journeyName = "tiny", .pressLog = out / "presses.txt"});
    ASSERT_TRUE(driver.Run(ReadScript("tap slot_5\nshot after.png", "tiny.journey"))) << driver.Failure();

    const Bitmap picture = Bitmap::Decode(ReadFile(out / "tiny.press_0001.png").value_or(""));
    const Bitmap alone = Bitmap::Decode(ReadFile(out / "tiny.press_0001.figure.png").value_or(""));
    ASSERT_EQ(alone.Width(), picture.Width());
    ASSERT_EQ(alone.Height(), picture.Height());
    EXPECT_EQ(alone.At(1040, 160), picture.At(1040, 160)) << "the slot's own pixel";
    EXPECT_EQ(alone.At(1040, 160).a, 255);
    EXPECT_EQ(picture.At(1120, 160).g, 0) << "the wall shows beside the slot";
    EXPECT_EQ(alone.At(1120, 160).a, 0) << "and is left out";
    EXPECT_EQ(alone.At(100, 100).a, 0);
    const Bitmap after = Bitmap::Decode(ReadFile(out / "after.png").value_or(""));
    EXPECT_EQ(after.At(1040, 160), picture.At(1040, 160)) << "the slot is drawn again";
    EXPECT_FALSE(std::filesystem::exists(out / "tiny.press_0002.figure.png")) << "a picture of the screen has none";
}

// A caption that the journey waits for is written down with where it shows, for the window to wait for too before
// the press that it times; one that showed at once times nothing and is left out.
TEST_F(DriverTest, ARoadForTheWindowWaitsForTheCaptionsThatTheJourneyWaitedFor) {
    const Ref<Retitle> turning = tiny.start->GetObject()->Add<Retitle>();
    turning->after = 1;
    turning->text = "Round 03";
    Driver driver(tiny, surface,
                  {.seed = 7, .outFolder = out.Location(), .journeyName = "tiny", .pressLog = out / "presses.txt"});
    ASSERT_TRUE(driver.Run(ReadScript("see \"Lv. 1\"\nsee \"Round 03\"\ntap btnStart", "tiny.journey")))
        << driver.Failure();

    std::istringstream lines(ReadFile(out / "presses.txt").value_or(""));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NEAR(std::stof(line), 1, 0.05f) << line;
    EXPECT_THAT(line, HasSubstr("see Round 03 | 540 320 200 80 tiny.press_0001.png"));
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NEAR(std::stof(line), 3.3f, 0.1f) << "timed from the caption, the box watched as a figure is: " << line;
    EXPECT_THAT(line, HasSubstr("tap 640 360 | 540 320 200 80 tiny.press_0002.png"));
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

// A picture presses nothing: the window takes its own of a screen that moves by itself (a battle on auto) as it
// comes, where waiting for a rest that never comes let the battle run on, so the road says which pictures moved. The
// picture is of the shot's moment, and the moment the driver looks on counts towards the next step.
TEST_F(DriverTest, ARoadForTheWindowSaysWhichPicturesMoved) {
    const auto road = [&](std::string_view name, std::string_view script) {
        Driver driver(tiny, surface,
                      {.seed = 7, .outFolder = out.Location(), .journeyName = "tiny", .pressLog = out / name});
        EXPECT_TRUE(driver.Run(ReadScript(script, "tiny.journey"))) << driver.Failure();
        std::vector<std::string> lines;
        std::istringstream text(ReadFile(out / name).value_or(""));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    };
    std::vector<std::string> lines = road("still.txt", "run 1\nshot still.png");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("1.00 shot still.png | 0 0 1280 720 tiny.press_0001.png"));
    EXPECT_FALSE(lines[0].ends_with("moving")) << lines[0];

    const Ref<Glide> walking = tiny.slot->GetObject()->Add<Glide>();
    walking->speed = 100;
    walking->seconds = 1000;
    lines = road("moving.txt", "run 1\nshot moving.png\ntap btnStart");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("1.00 shot moving.png | 0 0 1280 720 tiny.press_0001.png moving"));
    EXPECT_GT(std::stof(lines[1]), 0.55f) << "the look and the tap's own wait: " << lines[1];
    EXPECT_EQ(ReadFile(out / "moving.png"), ReadFile(out / "tiny.press_0001.png"));
}

// A figure half hidden by another, its middle showing, is pressed once the other has walked off, whether or not a road
// is written down: a finger on the half that shows may pick the wrong one as they move. Figures that stand so (a squad
// on its grid) are pressed where they show once watched for a while.
TEST_F(DriverTest, AFigureIsPressedOnceNobodyStandsInFrontOfIt) {
    // It hides the left third of the slot, not its middle, and walks off in 0.75 s.
    const Ref<Control> front = tiny.Box("front", {345, 200, -1}, {100, 100});
    const Ref<Glide> leaving = front->GetObject()->Add<Glide>();
    leaving->speed = -20;
    leaving->seconds = 2;
    EXPECT_EQ(Play("tap slot_5"), "");
    EXPECT_EQ(tiny.slot->heard.taps, 1);
    EXPECT_NEAR(clockAfter.TotalSeconds(), 0.75, 0.1);

    leaving->seconds = 0;
    front->GetObject()->SetLocalPosition({345, 200, -1});
    EXPECT_EQ(Play("tap slot_5"), "");
    EXPECT_EQ(tiny.slot->heard.taps, 2);
    EXPECT_NEAR(clockAfter.TotalSeconds(), 3, 0.1);
    EXPECT_EQ(front->heard.presses, 0);

    const Ref<Glide> walking = tiny.slot->GetObject()->Add<Glide>();
    walking->speed = -1;
    walking->seconds = 1000;
    EXPECT_THAT(Play("tap slot_5"), HasSubstr("slot_5 is covered by front"));
}

TEST_F(DriverTest, ClocksAndDrawnFramesArePrintedAndPlayOn) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Play("clock here\ndraw 0.1\nclock there"), "");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_THAT(printed, HasSubstr("here: "));
    EXPECT_THAT(printed, HasSubstr("drew 6 frames of"));
    EXPECT_THAT(printed, HasSubstr("there: "));
    EXPECT_THAT(printed, HasSubstr("over 0.10 s of game time"));
}

// The little scene answers nothing by changing: the monkey finds that it cannot be left, and a short run too, as it
// goes on until the screen its count ended on has been left. Where a back key changes the screen, the run ends.
TEST_F(DriverTest, TheMonkeyFailsOnAScreenThatNothingChanges) {
    for (const std::string_view monkey : {"monkey 1200", "monkey 20"}) {
        EXPECT_THAT(Play(monkey), HasSubstr(fmt::format("tiny.journey:1: {}: 1000 actions changed nothing", monkey)));
    }
    tiny.start->GetObject()->Add<Toggle>()->other = tiny.slot->GetObject();
    EXPECT_EQ(Play("monkey 20"), "");
}

TEST(Script, SaysWhereItIsWrong) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"tap", "a.journey:1: tap takes 1 to 1 words"},
        {"\n\nfly away", "a.journey:3: there is no command fly"},
        {"see \"Lv. 1", "a.journey:1: a quote is not closed"},
        {"include missing.journey", "a.journey:1: cannot read missing.journey"},
        {"run soon", "a.journey:1: soon is not a number of seconds"},
    };
    for (const auto& [script, message] : cases) {
        try {
            for (const Command& command : ReadScript(script, "a.journey")) command.Seconds(0, 0);
            ADD_FAILURE() << script;
        } catch (const CheckedError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    const std::vector<Command> commands = ReadScript("tap \"say \\\"hi\\\"\" # and a comment\n", "a.journey");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].words[0].text, "say \"hi\"");
    EXPECT_TRUE(commands[0].words[0].quoted);
}

// Another client gets each command as a line, which must read back as the same command: quotes, backslashes and
// a '#' inside a caption, and a caption that is also a name, stay as written.
TEST(Script, ACommandSentToAnotherClientReadsBackTheSame) {
    for (const std::string_view script : {R"(tap "say \"hi\" #1 \\ ok")", "drag slot_1 \"slot 5\"",
                                          "wait Panel_Title(Clone) 20", "see \"Lv\" 3", "back"}) {
        const Command written = ReadScript(script, "a.journey").at(0);
        const Command read = ReadScript(CommandLine(written), "b.journey").at(0);
        EXPECT_EQ(read.verb, written.verb) << script;
        ASSERT_EQ(read.words.size(), written.words.size()) << script;
        for (size_t word = 0; word < read.words.size(); ++word) {
            EXPECT_EQ(read.words[word].text, written.words[word].text) << script;
            EXPECT_EQ(read.words[word].quoted, written.words[word].quoted) << script;
        }
    }
}

}  // namespace
}  // namespace corvane::drive
