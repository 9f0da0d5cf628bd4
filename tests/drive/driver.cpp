#include "drive/driver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <thread>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

#include "drive/clients.h"
#include "platform/base/error.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/frame_fill.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/physics/collider.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/widget.h"

namespace corvane::drive {
namespace {

using Steady = std::chrono::steady_clock;

// Set as the program loads, before main runs.
const Steady::time_point kProgramStart = Steady::now();

constexpr int kDragSteps = 10;
constexpr float kHoldSeconds = 1;
// A screen that as many random taps, drags and back keys leave just as it was cannot be left.
constexpr int kActionsOnOneScreen = 1000;
// What the monkey types: a name, digits, letters that UTF-8 spells in two, three and four bytes, markup, and more than
// most inputs take.
constexpr std::array<std::string_view, 6> kMonkeyWords = {
    "Ace",
    "7",
    "Kestrel 12",
    "Ünï ☀ 👍",
    "[ff0000]red[-]",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
constexpr int kRestWarmUpFrames = 60;
constexpr std::chrono::seconds kLongestRestWarmUp{3};
// The frames drawn in part whose differing batches are printed.
constexpr int kRestFramesShown = 3;
// Before a press of a road for the window, the pressed place counts as at rest once it has kept its place and look
// for a while; what still moves after the longest wait (a figure walking, a battle) is pressed as it is.
constexpr float kStillFor = 0.3f;
constexpr float kLongestStillWait = 3;
// Two looks closer than this are the same: a caret's blink or a glow's slow pulse is rest.
constexpr double kSameLook = 0.01;
// A figure of the world is watched this long before it counts as one that stands (a walker may be between two
// walks), and waited for this long at most to stand still with nobody in front of it.
constexpr float kFigureWatch = 3;
constexpr float kLongestFigureWait = 30;
// How much a pixel changes, over its three channels, when a figure is not drawn, for it to count as the figure's own:
// the faint edge of its outline blended into the room is left to the room.
constexpr int kFigureEdge = 24;

// Active objects in tree order.
void VisitActive(const std::function<void(const Ref<Object>&, int depth)>& visit) {
    const std::function<void(const Ref<Object>&, int)> walk = [&](const Ref<Object>& object, int depth) {
        if (!object->IsActive()) return;
        visit(object, depth);
        for (const Ref<Object>& child : object->Children()) walk(child, depth + 1);
    };
    for (const Ref<Object>& root : Object::Roots()) walk(root, 0);
}

// "Panel_Title/btnGuest" names "UIRoot/Panel_Title/btnGuest", never "UIRoot/MyPanel_Title/btnGuest".
bool EndsWithPath(std::string_view path, std::string_view end) {
    return path.ends_with(end) && (path.size() == end.size() || path[path.size() - end.size() - 1] == '/');
}

// What a key acts on: the window waits for the whole screen to look as it did.
Rect WholeScreen() {
    return Rect{{0, 0}, Screen::Size()};
}

bool OnScreen(Vec2 point) {
    return WholeScreen().Contains(point);
}

// The rectangle's pixels, counted from the top left as a picture's are.
PixelRect Pixels(const Rect& rect) {
    return {static_cast<int>(std::lround(rect.min.x)), static_cast<int>(std::lround(Screen::Size().y - rect.max.y)),
            static_cast<int>(std::lround(rect.Size().x)), static_cast<int>(std::lround(rect.Size().y))};
}

// The middle half of a rectangle, across and up.
Rect MiddleHalf(const Rect& rect) {
    return {rect.min + rect.Size() * 0.25f, rect.max - rect.Size() * 0.25f};
}

// The part of a figure's rectangle that the window looks for it by: the middle half across and two thirds up, her
// head and body more than the room about them.
Rect LookedAt(const Rect& rect) {
    const Vec2 margin = rect.Size() * Vec2(0.25f, 1.0f / 6);
    return {rect.min + margin, rect.max - margin};
}

// How far two pictures are apart: the root mean square of their channels' differences, as a share of full scale; 1
// when their sizes differ.
double Distance(const Bitmap& one, const Bitmap& other) {
    if (one.Width() != other.Width() || one.Height() != other.Height()) return 1;
    const size_t pixels = static_cast<size_t>(one.Width()) * one.Height();
    if (pixels == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const Rgba& a = one.Data()[i];
        const Rgba& b = other.Data()[i];
        for (const int difference : {a.r - b.r, a.g - b.g, a.b - b.b}) sum += difference * difference;
    }
    return std::sqrt(sum / (3.0 * pixels)) / 255;
}

double Milliseconds(Steady::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// A line of /proc/self/status, such as VmRSS, in megabytes.
double StatusMegabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::stod(line.substr(key.size() + 1)) / 1024;
    }
    return 0;
}

// The pixels of two pictures of one size that differ, and the area of the cells of 16 pixels that hold any of them:
// what a frame at rest had to draw at the least, against what it filled.
struct Differing {
    double pixels = 0;
    double cells = 0;
};

Differing DifferingPixels(const Bitmap& now, const Bitmap& before) {
    constexpr int kCell = 16;
    Differing differing;
    if (now.Width() != before.Width() || now.Height() != before.Height()) return differing;
    const int width = now.Width();
    const int height = now.Height();
    const auto same = [](Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    for (int top = 0; top < height; top += kCell) {
        for (int left = 0; left < width; left += kCell) {
            const int right = std::min(width, left + kCell);
            const int bottom = std::min(height, top + kCell);
            int here = 0;
            for (int y = top; y < bottom; ++y) {
                const size_t row = static_cast<size_t>(y) * width;
                for (int x = left; x < right; ++x) here += !same(now.Data()[row + x], before.Data()[row + x]);
            }
            differing.pixels += here;
            if (here > 0) differing.cells += (right - left) * (bottom - top);
        }
    }
    return differing;
}

}  // namespace

Driver::Driver(Subject& subject, Surface& surface, DriveOptions options)
    : _subject(subject), _surface(surface), _options(std::move(options)), _lastClock(kProgramStart) {
    Random::Global().Seed(_options.seed);
    if (_options.countFill) DrawStats::CountsFill = true;
    if (!_options.pressLog.empty()) {
        // Every client of the journey writes on at the end: one plays at a time.
        _pressLog = std::make_unique<std::ofstream>(_options.pressLog, std::ios::app);
        Require(_pressLog->good(), "cannot write the press log {}", _options.pressLog.string());
    }
}

bool Driver::Run(const std::vector<Command>& commands) {
    _failure.clear();
    for (const Command& command : commands) {
        try {
            Execute(command);
            const std::vector<std::string> logged = _errors.Take();
            Require(logged.empty(), "an error was logged: {}", logged.empty() ? "" : logged.front());
        } catch (const CheckedError& error) {
            _failure = fmt::format("{}: {}: {}", command.Where(), command.Text(), error.what());
            _reason = error.what();
        }
        if (!_failure.empty()) {
            SaveFailure();
            return false;
        }
    }
    return true;
}

namespace {

// The calling thread's processor time, which the load of the machine moves far less than the real time.
double ThreadProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void Driver::Frame() {
    HoldTimeForReply();
    const Steady::time_point start = Steady::now();
    const double processorStart = ThreadProcessorMs();
    const uint64_t filledStart = DrawStats::Totals().FilledPixels;
    _clock.Advance(TimeSpan::FromSeconds(kFrame));
    _subject.Step(kFrame);
    // The other clients play their frames meanwhile, each in its own process and in turn with this one, and each
    // counts its own: a frame of a title beside a lobby drawn whole was counted as the two.
    const Steady::time_point othersStart = Steady::now();
    if (_clients) _clients->StepOthers();
    if (_frameHook) _frameHook();
    const Steady::duration others = Steady::now() - othersStart;
    if (_options.drawEveryFrame) DrawAsTheWindow();
    _longestFrame = std::max(_longestFrame, Steady::now() - start - others);
    const double processor = ThreadProcessorMs() - processorStart;
    _mostProcessorMs = std::max(_mostProcessorMs, processor);
    _processorMs += processor;
    const uint64_t filled = DrawStats::Totals().FilledPixels - filledStart;
    _mostFilled = std::max(_mostFilled, filled);
    _filled += filled;
    _gameSecondsSinceClock += kFrame;
    _gameSecondsSincePress += kFrame;
    ++_frames;
    FailOnLoggedError();
}

// A server the driver did not start (another's, or a test's own) decides where its pilots start.
void Subject::StartPastTutorial() {}

void Subject::UseTestStart(int) {
    Fail("there is no local server here to give a test start");
}

void Driver::HoldTimeForReply() {
    const Steady::time_point start = Steady::now();
    while (_subject.IsAwaitingReply()) {
        Require(Steady::now() - start < kLongestReply, "no reply came within {} s (awaited: {})", kLongestReply.count(),
                _subject.AwaitedReply());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        _subject.Step(0);
        FailOnLoggedError();
    }
}

void Driver::FailOnLoggedError() {
    if (const std::vector<std::string> logged = _errors.Take(); !logged.empty())
        Fail("an error was logged: {}", logged.front());
}

void Driver::Frames(float seconds) {
    for (int frame = static_cast<int>(seconds / kFrame + 0.5f); frame > 0; --frame) Frame();
}

void Driver::Await(const std::string& what, float seconds, const std::function<bool()>& done) {
    for (float waited = 0; !done(); waited += kFrame) {
        Require(waited < seconds, "{} within {} s", what, seconds);
        Frame();
    }
}

std::string Driver::StepAlone() {
    const std::function<void()> hook = std::exchange(_frameHook, nullptr);
    std::string failure;
    try {
        Frame();
    } catch (const CheckedError& error) {
        failure = error.what();
    }
    _frameHook = hook;
    return failure;
}

std::string Driver::Play(std::string_view line) {
    if (Run(ReadScript(line, _options.journeyName))) return {};
    std::string failure =
        fmt::format("{} (its screen in {}.failure.png)", _reason, (_options.outFolder / _options.journeyName).string());
    std::replace(failure.begin(), failure.end(), '\n', ' ');
    return failure;
}

void Driver::Execute(const Command& command) {
    const std::string& verb = command.verb;
    const auto word = [&](size_t index) -> const Word& { return command.words.at(index); };
    if (verb == "client") {
        Require(_clients, "this journey plays one client");
        LogPress("client " + word(0).text);
        return _clients->Switch(word(0).text, _clock.UtcNow().Ticks);
    }
    // The server's commands act on the one server, whichever client plays.
    const bool forServer = verb == "pasttutorial" || verb == "teststart";
    if (_clients && !_clients->IsOnFirst() && !forServer) return _clients->Play(command, [this] { Frame(); });
    if (verb == "wait") {
        return Await("it did not appear", command.Seconds(1, _options.patience),
                     [&] { return static_cast<bool>(Find(word(0))); });
    }
    if (verb == "gone") {
        return Await("it did not go", command.Seconds(1, _options.patience), [&] { return !Find(word(0)); });
    }
    if (verb == "see") {
        const bool already = static_cast<bool>(SeenIn(word(0).text));
        Await("no caption says it", command.Seconds(1, _options.patience),
              [&] { return static_cast<bool>(SeenIn(word(0).text)); });
        // A caption that came later (a battle's next round) is what the presses after it wait for: the window,
        // whose time runs otherwise, waits for it to show as it did here before going on.
        if (!already) LogSeen(word(0).text);
        return;
    }
    if (verb == "value") return CheckValue(word(0), command.Seconds(1, 0));
    // The press log counts from the top left, as a window's pointer does.
    const auto at = [](Vec2 point) { return fmt::format("{:.0f} {:.0f}", point.x, Screen::Size().y - point.y); };
    if (verb == "tap") {
        const Vec2 point = PressPoint(word(0));
        LogPress("tap " + at(point), _pressedRect);
        return Tap(point);
    }
    if (verb == "drag") {
        const Vec2 from = PressPoint(word(0));
        const Ref<Object> to = Find(word(1));
        const std::optional<Rect> rect = to ? _surface.ScreenRect(*to) : std::nullopt;
        Require(rect, "{} is not on the screen", word(1).text);
        LogPress(fmt::format("drag {} {}", at(from), at(rect->Center())), _pressedRect);
        return Drag(from, rect->Center());
    }
    if (verb == "hold") {
        const Vec2 point = PressPoint(word(0));
        const float seconds = command.Seconds(1, kHoldSeconds);
        LogPress(fmt::format("hold {} {}", at(point), seconds), _pressedRect);
        Press(point);
        Frames(seconds);
        // A picture of the press itself, taken before the finger lifts.
        if (command.words.size() > 2) SaveShot(_options.outFolder / word(2).text);
        return Release(point);
    }
    if (verb == "type") {
        AwaitRest(nullptr);
        LogPress("type " + word(0).text, WholeScreen());
        AwaitTheSceneShown();
        Input::QueueText(word(0).text);
        return Frame();
    }
    if (verb == "back") {
        AwaitRest(nullptr);
        LogPress("back", WholeScreen());
        return Back();
    }
    if (verb == "run") return Frames(command.Seconds(0, 0));
    if (verb == "restart") {
        LogPress("restart");
        _subject.Restart();
        Random::Global().Seed(_options.seed);
        return Frame();
    }
    if (verb == "scene") {
        Require(Scenes::Exists(word(0).text), "there is no scene {}", word(0).text);
        Scenes::Load(word(0).text);
        return Frame();
    }
    if (verb == "shot") {
        if (!_pressLog) return SaveShot(_options.outFolder / word(0).text);
        return LogShot(word(0).text);
    }
    if (verb == "tree") return void(fmt::print("{}", Tree()));
    if (verb == "monkey") return Monkey(command.Count(0));
    if (verb == "clock") return PrintClock(word(0).text);
    if (verb == "draw") return DrawFrames(command.Seconds(0, 0));
    if (verb == "rest") {
        const std::string label = command.words.size() > 1 ? word(1).text : "the screen";
        LogPress(fmt::format("rest {} {}", command.Seconds(0, 0), label));
        return Rest(command.Seconds(0, 0), label);
    }
    if (verb == "fill") return PrintFill(command.words.empty() ? 20 : command.Count(0));
    if (verb == "reads") return PrintReadings(command.words.empty() ? "the pictures" : word(0).text);
    if (verb == "pictures") return PrintPictures(command.words.empty() ? "the pictures" : word(0).text);
    if (verb == "pasttutorial") return _subject.StartPastTutorial();
    if (verb == "teststart") {
        const int level = command.Count(0);
        Require(level >= 1 && level <= 255, "teststart {}: a level is 1 to 255", level);
        return _subject.UseTestStart(level);
    }
    Fail("{} cannot be played", verb);
}

// A path if it has a '/', else a name, else a caption; a quoted word is a caption first. "@N" at the end picks the
// Nth match, counted from 1 in the order the objects are visited, for cells that only a picture tells apart.
Ref<Object> Driver::Find(const Word& target) const {
    std::string_view text = target.text;
    int wanted = 1;
    if (const size_t at = text.rfind('@'); at != std::string_view::npos && at + 1 < text.size()) {
        if (const std::optional<int> number = TryParse<int>(text.substr(at + 1)); number && *number >= 1) {
            wanted = *number;
            text = text.substr(0, at);
        }
    }
    const bool isPath = text.find('/') != std::string_view::npos;
    Ref<Object> byName;
    Ref<Object> byCaption;
    int names = 0, captions = 0;
    VisitActive([&](const Ref<Object>& object, int) {
        if (!byName && (isPath ? EndsWithPath(object->Path(), text) : object->Name() == text) && ++names == wanted)
            byName = object;
        if (!byCaption && _surface.Caption(*object) == text && ++captions == wanted) byCaption = object;
    });
    if (target.quoted) return byCaption ? byCaption : byName;
    return byName ? byName : byCaption;
}

void Driver::CheckValue(const Word& target, float expected) const {
    const Ref<Object> object = Find(target);
    Require(object, "{} is not on the screen", target.text);
    float value = 0;
    if (const Ref<ProgressBar> bar = object->Get<ProgressBar>()) {
        value = bar->Value();
    } else if (const Ref<Toggle> toggle = object->Get<Toggle>()) {
        value = toggle->IsOn() ? 1.0f : 0.0f;
    } else if (const Ref<Button> button = object->Get<Button>()) {
        value = button->IsInteractable() ? 1.0f : 0.0f;
    } else {
        Fail("{} is neither a bar, a toggle nor a button", target.text);
    }
    // Sliders move in steps of a hundredth.
    Require(std::abs(value - expected) < 0.005f, "{} holds {}, not {}", target.text, value, expected);
}

Ref<Object> Driver::SeenIn(std::string_view text) const {
    Ref<Object> seen;
    VisitActive([&](const Ref<Object>& object, int) {
        if (!seen && _surface.Caption(*object).find(text) != std::string::npos) seen = object;
    });
    return seen;
}

void Driver::LogSeen(std::string_view text) {
    // A '|' would end the line's words early, where the window reads the look.
    if (!_pressLog || text.find('|') != std::string_view::npos) return;
    const Ref<Object> caption = SeenIn(text);
    const std::optional<Rect> rect = caption ? _surface.ScreenRect(*caption) : std::nullopt;
    if (!rect || !OnScreen(rect->Center())) return;
    // Only the part on the screen is looked at.
    const Rect shown{glm::max(rect->min, Vec2(0)), glm::min(rect->max, Screen::Size())};
    LogPress(fmt::format("see {}", text), shown);
}

Vec2 Driver::PressPoint(const Word& target) {
    Ref<Object> found;
    std::optional<Rect> rect;
    Await(target.text + " did not appear on the screen", _options.patience, [&] {
        found = Find(target);
        if (found) found = _surface.PressTarget(found);
        rect = found ? _surface.ScreenRect(*found) : std::nullopt;
        return rect && OnScreen(rect->Center());
    });
    const bool figure = IsFigure(found);
    _pressedFigure = figure ? found : nullptr;
    // Whether the figure walks, and how long it has been watched standing.
    bool walks = false;
    float watched = 0;
    if (_pressLog) {
        walks = AwaitRest(found);
        watched = kFigureWatch;
        rect = _surface.ScreenRect(*found);
        Require(rect && OnScreen(rect->Center()), "{} left the screen", found->Path());
    }
    // A figure of the world may walk in front of the target for a while, and a player would wait for it to pass; the
    // interface covering it (a box, an overlay) fails at once, as does a figure that stays for as long as a wait lasts.
    // A figure that walks about is pressed only once nobody stands in front of any of it: one half hidden is where
    // a player's finger picks the wrong one as they both move, and where the window's look for it finds another.
    // Figures that stand (a squad on its grid) are pressed where they show, once watched for a while.
    const float patience = figure ? std::max(_options.patience, kLongestFigureWait) : _options.patience;
    const Vec2 first = rect->Center();
    for (float waited = 0;; waited += kFrame) {
        const Vec2 point = rect->Center();
        const Ref<Object> hit = _surface.HitAt(point);
        Require(hit, "nothing takes a press at {:.0f},{:.0f}, the middle of {}", point.x, point.y, found->Path());
        Ref<Object> inFront = hit->IsUnder(found) ? nullptr : hit;
        if (!inFront && figure && (walks || watched < kFigureWatch)) inFront = InFrontOf(found, *rect);
        if (!inFront) {
            _pressedRect = rect;
            return point;
        }
        Require(waited < patience && !inFront->Get<Widget>(), "{} is covered by {}", found->Path(), inFront->Path());
        Frame();
        watched += kFrame;
        const std::optional<Rect> now = _surface.ScreenRect(*found);
        Require(now && OnScreen(now->Center()), "{} left the screen", found->Path());
        walks = walks || glm::distance(now->Center(), first) >= 0.5f;
        rect = now;
    }
}

// A press needs its control where it will land, not every pixel still: a node that pulses in place is pressed once its
// place has held for the longest wait, and written down with how far the looks of its middle half went apart
// meanwhile, for the window to know what alike means there. A figure of the world stands anywhere in the window, where
// time runs otherwise, once it has moved: the window looks for it.
bool Driver::AwaitRest(const Ref<Object>& target) {
    _pressMoves = false;
    _pressPulses.reset();
    if (!_pressLog) return false;
    const bool figure = IsFigure(target);
    const auto area = [&]() -> std::optional<Rect> { return target ? _surface.ScreenRect(*target) : WholeScreen(); };
    const auto samePlace = [](const std::optional<Rect>& one, const std::optional<Rect>& other) {
        return one && other && glm::distance(one->Center(), other->Center()) < 0.5f;
    };
    bool moved = false;
    bool placeHeld = false;
    double spread = 0;
    // The screen at the start of this still while, when no frame has run since the last one's end: a picture of the
    // screen is a whole frame to draw, so each is taken once.
    std::optional<Bitmap> before;
    for (float waited = 0; waited < (figure ? kLongestFigureWait : kLongestStillWait);) {
        const std::optional<Rect> place = area();
        if (!place) return moved;
        if (!figure && !before) before = CaptureScreen();
        placeHeld = true;
        for (float still = 0; placeHeld && still < kStillFor - kFrame / 2; still += kFrame, waited += kFrame) {
            Frame();
            placeHeld = samePlace(area(), place);
        }
        if (!placeHeld) {
            moved = true;
            before.reset();
            continue;
        }
        // A figure's own idle motion is no move: its place, with nobody in front, is what a player waits for.
        if (figure) {
            if (moved ? static_cast<bool>(InFrontOf(target, *area()) || DrawnInLook(target, *area()))
                      : waited < kFigureWatch)
                continue;
            _restPicture = {CaptureScreen(), _frames};
            _pressMoves = true;
            return moved;
        }
        Bitmap screen = CaptureScreen();
        const double distance = Distance(screen.Crop(Pixels(*place)), before->Crop(Pixels(*place)));
        if (distance < kSameLook) {
            _restPicture = {std::move(screen), _frames};
            return false;
        }
        // The pulse is measured over the middle half, where a node's label stands and a glow or a ring about it
        // shows least, as the window looks there.
        const PixelRect middle = Pixels(MiddleHalf(*place));
        spread = std::max(spread, Distance(screen.Crop(middle), before->Crop(middle)));
        before = std::move(screen);
    }
    if (placeHeld && before) {
        _restPicture = {std::move(*before), _frames};
        _pressPulses = spread;
        return false;
    }
    _pressMoves = true;
    return true;
}

bool Driver::IsFigure(const Ref<Object>& target) const {
    return target && !target->Get<Widget>();
}

// The crew of a lodging or the creatures of a battle: figures that take presses as the target does, by a component of
// the same kind beside their colliders.
bool Driver::IsKin(const Object& target, const Object& other) const {
    for (const auto& own : target.OwnedComponents()) {
        if (dynamic_cast<const Collider*>(own.get())) continue;
        const auto same = [&](const auto& theirs) { return typeid(*theirs) == typeid(*own); };
        if (std::ranges::any_of(other.OwnedComponents(), same)) return true;
    }
    return false;
}

Ref<Object> Driver::DrawnInLook(const Ref<Object>& target, const Rect& rect) const {
    const Rect look = LookedAt(rect);
    // Where the screen's edge cuts the part looked at, the window's picture of her is cut too.
    if (!OnScreen(look.min) || !OnScreen(look.max)) return target;
    for (Collider* collider : Collider::Running()) {
        const Ref<Object> other = collider->GetObject();
        if (other == target || other->IsUnder(target) || target->IsUnder(other) || !IsKin(*target, *other)) continue;
        for (const Ref<Renderer>& part : other->GetAllInChildren<Renderer>()) {
            if (!part->IsRunning()) continue;
            const std::optional<Rect> drawn = _surface.ScreenRect(*part->GetObject());
            if (drawn && !drawn->Intersection(look).IsEmpty()) return other;
        }
    }
    return nullptr;
}

Ref<Object> Driver::InFrontOf(const Ref<Object>& target, const Rect& rect) const {
    for (const float across : {0.3f, 0.5f, 0.7f}) {
        for (const float up : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f}) {
            const Ref<Object> hit = _surface.HitAt(rect.min + rect.Size() * Vec2(across, up));
            if (hit && !hit->IsUnder(target) && !hit->Get<Widget>()) return hit;
        }
    }
    return nullptr;
}

// A frame drawn as the window draws may hold the scene before while a new one's pictures are read, and what is pressed
// then is let go of: the driver presses what is on the screen, so it waits for the new scene to show.
void Driver::AwaitTheSceneShown() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Input::Muted() && std::chrono::steady_clock::now() < until) Frame();
}

void Driver::Press(Vec2 point) {
    AwaitTheSceneShown();
    Input::QueueMove(point);
    Input::QueuePress(point);
    Frame();
}

void Driver::Release(Vec2 point) {
    Input::QueueRelease(point);
    Frame();
}

void Driver::Tap(Vec2 point) {
    Press(point);
    Release(point);
}

void Driver::Drag(Vec2 from, Vec2 to) {
    Press(from);
    for (int step = 1; step <= kDragSteps; ++step) {
        Input::QueueMove(glm::mix(from, to, static_cast<float>(step) / kDragSteps));
        Frame();
    }
    Release(to);
}

void Driver::Back() {
    AwaitTheSceneShown();
    Input::QueueKey(Key::Escape, true);
    Frame();
    Input::QueueKey(Key::Escape, false);
    Frame();
}

// What the monkey can reach: the screen changes when it does.
std::string Driver::PressableNames() const {
    std::string names;
    for (const Ref<Object>& object : _surface.Pressable()) names.append(object->Path()).push_back('\n');
    return names;
}

// Taps mostly, drags sometimes, and now and then the back key, on what the hit test can reach.
void Driver::Monkey(int actions) {
    Random& random = Random::Global();
    const auto somewhereOn = [&](const Ref<Object>& object) {
        const Rect rect = *_surface.ScreenRect(*object);
        const Vec2 inner = rect.Size() * 0.4f;
        return rect.Center() + Vec2(random.Range(-inner.x, inner.x), random.Range(-inner.y, inner.y));
    };
    std::string screen;
    int actionsOnScreen = 0;
    // Past the count the monkey goes on until the screen its actions ended on has been left: however short the run,
    // a screen that cannot be left is found where the run stops too.
    for (int action = 0; actions > 0; ++action) {
        if (Engine::IsQuitRequested()) _subject.Restart();
        if (std::string now = PressableNames(); now != screen) {
            if (action > actions) break;
            screen = std::move(now);
            actionsOnScreen = 0;
        }
        Require(++actionsOnScreen <= kActionsOnOneScreen, "{} actions changed nothing: the screen cannot be left",
                kActionsOnOneScreen);
        const Refs<Object> pressable = _surface.Pressable();
        const float roll = random.Value();
        if (pressable.empty() || roll < 0.08f) {
            Back();
        } else if (roll < 0.2f) {
            Drag(somewhereOn(random.Pick(pressable)), somewhereOn(random.Pick(pressable)));
        } else if (roll < 0.24f) {
            // Into whichever input a tap has opened, if any: some screens are left only by what is typed there.
            Input::QueueText(std::string(random.Pick(kMonkeyWords)));
            Frame();
        } else {
            Tap(somewhereOn(random.Pick(pressable)));
        }
        for (int idle = random.Range(0, 10); idle > 0; --idle) Frame();
    }
}

void Driver::PrintClock(const std::string& label) {
    const Steady::time_point now = Steady::now();
    const std::string filled = _options.countFill ? fmt::format(
                                                        ", pixels filled {} thousand in the frame that filled "
                                                        "the most and {} thousand in all",
                                                        _mostFilled / 1000, _filled / 1000)
                                                  : "";
    fmt::print(
        "{}: {:.0f} ms since the start, {:.0f} ms since the last clock over {:.2f} s of game time, longest frame "
        "{:.1f} ms, {} objects, {:.0f} MB resident, at most {:.0f} MB, processor {:.1f} ms in the frame that took the "
        "most and {:.1f} ms in all{}\n",
        label, Milliseconds(now - kProgramStart), Milliseconds(now - _lastClock), _gameSecondsSinceClock,
        Milliseconds(_longestFrame), Object::CountAlive(), StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"),
        _mostProcessorMs, _processorMs, filled);
    std::fflush(stdout);
    _lastClock = now;
    _gameSecondsSinceClock = 0;
    _longestFrame = {};
    _mostProcessorMs = _processorMs = 0;
    _mostFilled = _filled = 0;
}

void Driver::PrintReadings(const std::string& label) {
    const std::vector<Texture::Readings> readings = Texture::ReadingsSoFar();
    int first = 0;
    int again = 0;
    for (const Texture::Readings& one : readings) {
        first += one.first;
        again += one.again + one.smallerLevelsAgain;
    }
    fmt::print("{}: {} readings of {} pictures, {} of them again\n", label, first + again, readings.size(), again);
    for (const Texture::Readings& one : readings) {
        if (one.again + one.smallerLevelsAgain == 0) break;
        fmt::print("  {}: read {} times first, {} again whole, {} again for its smaller levels\n", one.name, one.first,
                   one.again, one.smallerLevelsAgain);
    }
    std::fflush(stdout);
    Texture::ClearReadings();
}

void Driver::PrintPictures(const std::string& label) {
    const std::vector<Texture::Held> held = Texture::Inventory();
    size_t gpu = 0;
    for (const Texture::Held& one : held) gpu += one.gpuBytes;
    fmt::print("{}: {} alive, {:.1f} MiB on the GPU, {:.1f} MiB as the budget counts them\n", label, held.size(),
               gpu / 1048576.0, Texture::PictureBytes() / 1048576.0);
    for (const Texture::Held& one : held) {
        if (one.gpuBytes < 1024 * 1024 && !one.reading) continue;
        fmt::print("  {} {}x{}: {:.1f} MiB, {}{}\n", one.name, one.width, one.height, one.gpuBytes / 1048576.0,
                   one.levelsLeftOut ? "its half copy"
                   : one.alone       ? "its first level alone"
                                     : "all its levels",
                   one.reading ? ", being read" : "");
    }
    std::fflush(stdout);
}

void Driver::DrawAsTheWindow() {
    const bool whole = !_kept || _kept->Size() != Screen::Size();
    if (whole) _kept = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height());
    // The window's copy of the picture to the screen waits for the drawing, as reading it back does; where only a
    // part changed, the window copies only its rectangles. It makes no new picture for it, nor does the reading.
    if (!UpdateFrame(*_kept, whole)) return;
    const FrameChange& change = LastFrameChange();
    if (change.kind != FrameChange::Kind::Part || change.changed.empty())
        return ReadBackInBands({{0, 0}, _kept->Size()});
    for (const Rect& area : change.changed) ReadBackInBands(area);
}

void Driver::ReadBackInBands(const Rect& area) {
    for (float top = area.min.y; top < area.max.y; top += kRowsReadBackAtOnce) {
        const Rect band{{area.min.x, top}, {area.max.x, std::min(top + kRowsReadBackAtOnce, area.max.y)}};
        Gpu::Get().ReadInto(_kept->OnGpu(), band, _readBack);
    }
}

void Driver::DrawFrames(float seconds) {
    const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    Steady::duration longest{};
    const Steady::time_point start = Steady::now();
    for (int frame = 0; frame < frames; ++frame) {
        const Steady::time_point begun = Steady::now();
        Frame();
        CaptureScreen(Backdrop::Black, PictureWait::None);
        longest = std::max(longest, Steady::now() - begun);
    }
    const double mean = Milliseconds(Steady::now() - start) / frames;
    fmt::print("drew {} frames of {:.0f}x{:.0f}: {:.2f} ms each, {:.0f} frames a second, longest {:.1f} ms\n", frames,
               Screen::Size().x, Screen::Size().y, mean, 1000 / mean, Milliseconds(longest));
    std::fflush(stdout);
}

void Driver::Rest(float seconds, const std::string& label) {
    const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    std::map<std::string, int> whys;
    std::map<std::string, int> areas;
    int drawnWhole = 0;
    int drawnInPart = 0;
    int overKept = 0;
    int overSecond = 0;
    int onlyHidden = 0;
    Steady::duration updating{};
    Steady::duration drawing{};
    // The journey draws nothing between its pictures, so the screen's pictures first go to the GPU here, a large one a
    // frame, as they did in the window when the screen opened. A scene that has just come is held, and takes no
    // presses, until a frame has all its large pictures, which are read aside: on a loaded machine that takes longer
    // than the frames of the warm-up, which would measure the held picture and leave the presses after it muted.
    const Steady::time_point warming = Steady::now();
    for (int frame = 0; frame < kRestWarmUpFrames || (Input::Muted() && Steady::now() - warming < kLongestRestWarmUp);
         ++frame) {
        Frame();
        DrawAsTheWindow();
        if (frame >= kRestWarmUpFrames) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Every other frame counts the pixels it fills, and the others the drawing's time, which counting lengthens. Each
    // frame waits for its drawing and reads back what changed, as the window sends it: a frame that nothing reads is
    // left in the rasteriser's hands, which then skips what a later frame's opaque copy of the kept picture covers in
    // the same tiles, work that every frame of the window does.
    const DrawStats before = DrawStats::Totals();
    int timed = 0;
    // Each frame's picture against the one before, read after the frame's time is taken.
    Bitmap previous{0, 0};
    Bitmap picture{0, 0};
    Differing differing;
    for (int frame = 0; frame < frames; ++frame) {
        const Steady::time_point begun = Steady::now();
        Frame();
        const Steady::time_point stepped = Steady::now();
        DrawStats::CountsFill = frame % 2 == 1;
        DrawAsTheWindow();
        DrawStats::CountsFill = false;
        if (frame % 2 == 0) drawing += Steady::now() - stepped, ++timed;
        updating += stepped - begun;
        Gpu::Get().ReadInto(_kept->OnGpu(), picture);
        if (frame > 0) {
            const Differing one = DifferingPixels(picture, previous);
            differing.pixels += one.pixels;
            differing.cells += one.cells;
        }
        std::swap(previous, picture);
        const FrameChange& change = LastFrameChange();
        if (change.kind == FrameChange::Kind::Whole) ++drawnWhole, ++whys[change.why];
        onlyHidden += change.kind == FrameChange::Kind::None && change.hidden > 0;
        if (change.kind != FrameChange::Kind::Part) continue;
        ++drawnInPart;
        overKept += change.overKept > 0;
        overSecond += change.overSecond > 0;
        if (drawnInPart <= kRestFramesShown) {
            fmt::print("  frame {}{}{}:\n", frame,
                       change.overKept ? fmt::format(", {} rectangles over the kept picture", change.overKept) : "",
                       change.overSecond ? fmt::format(" ({} over the second)", change.overSecond) : "");
            for (const FrameChange::Batch& batch : change.batches) {
                fmt::print("    pass {} batch {} of {}: {} of {} quads over [{:.0f},{:.0f} {:.0f}x{:.0f}]\n",
                           batch.pass, batch.batch, batch.batches, batch.differing, batch.quads, batch.area.min.x,
                           batch.area.min.y, batch.area.Size().x, batch.area.Size().y);
            }
        }
        const Rect& area = *change.area;
        ++areas[fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", area.min.x, area.min.y, area.Size().x, area.Size().y)];
    }
    const int counted = std::max(1, frames - timed);
    fmt::print(
        "{} at rest for {} frames: {} drawn whole, {} in part ({} of them over the kept picture, {} partly over the "
        "second), {} not at "
        "all ({} of them changed only under what hides it); {:.2f} ms a frame updating, {:.2f} ms drawing, "
        "{:.0f} thousand pixels filled a frame ({:.0f} blended), {:.0f} quads drawn a frame; {:.0f} thousand pixels "
        "differ from the frame before, in cells of 16 pixels that hold {:.0f} thousand\n",
        label, frames, drawnWhole, drawnInPart, overKept, overSecond, frames - drawnWhole - drawnInPart, onlyHidden,
        Milliseconds(updating) / frames, Milliseconds(drawing) / std::max(1, timed),
        (DrawStats::Totals().FilledPixels - before.FilledPixels) / 1000.0 / counted,
        (DrawStats::Totals().BlendedPixels - before.BlendedPixels) / 1000.0 / counted,
        static_cast<double>(DrawStats::Totals().QuadsDrawn - before.QuadsDrawn) / frames,
        differing.pixels / 1000.0 / std::max(1, frames - 1), differing.cells / 1000.0 / std::max(1, frames - 1));
    const auto printMost = [](std::string_view what, const std::map<std::string, int>& counts) {
        std::vector<std::pair<int, std::string>> most;
        for (const auto& [text, count] : counts) most.emplace_back(count, text);
        std::ranges::sort(most, std::greater{});
        for (size_t i = 0; i < std::min<size_t>(most.size(), 5); ++i)
            fmt::print("  {} {}: {} frames\n", what, most[i].second, most[i].first);
    };
    printMost("whole:", whys);
    printMost("in part", areas);
    std::fflush(stdout);
}

void Driver::PrintFill(int rows) {
    const std::vector<FillRow> fill = FrameFill();
    const double screen = Screen::Size().x * Screen::Size().y;
    double drawn = 0;
    double blended = 0;
    double hidden = 0;
    double intoTextures = 0;
    for (const FillRow& row : fill) {
        if (row.target != "screen") {
            intoTextures += row.pixels;
            continue;
        }
        drawn += row.pixels;
        blended += row.opaque ? 0 : row.pixels;
        hidden += row.hiddenPixels;
    }
    fmt::print(
        "fill: {:.2f} screens of pixels drawn on the screen, {:.2f} blended, {:.2f} left out as hidden; {:.2f} "
        "into textures\n",
        drawn / screen, blended / screen, hidden / screen, intoTextures / screen);
    constexpr std::string_view kShading[] = {"flat", "full size", "textured", "effects"};
    for (size_t i = 0; i < fill.size() && i < static_cast<size_t>(rows); ++i) {
        const FillRow& row = fill[i];
        fmt::print(
            "  {:5.3f} {:<8} {:<9} {:4} quads{} {} {}{}\n", row.pixels / screen, row.opaque ? "opaque" : "blended",
            kShading[static_cast<int>(row.shading)], row.quads,
            row.hiddenQuads ? fmt::format(" ({} hidden, {:.3f})", row.hiddenQuads, row.hiddenPixels / screen) : "",
            row.owner, row.texture, row.target == "screen" ? "" : " into " + row.target);
    }
    std::fflush(stdout);
}

std::string Driver::Tree() const {
    std::string tree;
    VisitActive([&](const Ref<Object>& object, int depth) {
        tree.append(2 * depth, ' ').append(object->Name());
        if (const std::string caption = _surface.Caption(*object); !caption.empty())
            tree += fmt::format(" \"{}\"", caption);
        if (const std::optional<Rect> rect = _surface.ScreenRect(*object)) {
            tree +=
                fmt::format(" [{:.0f},{:.0f} {:.0f}x{:.0f}]", rect->min.x, rect->min.y, rect->Size().x, rect->Size().y);
        }
        tree += '\n';
    });
    return tree;
}

void Driver::SaveShot(const Path& file) const {
    WriteFile(file, CaptureScreen().EncodePng());
}

void Driver::LogPress(std::string_view what, const std::optional<Rect>& target, bool moves) {
    if (moves) _pressMoves = true;
    if (!_pressLog) return;
    *_pressLog << fmt::format("{:.2f} {}", _gameSecondsSincePress, what);
    // The target's rectangle from the top left, and the screen as it was, for the window to wait for.
    if (target) {
        const std::string picture = fmt::format("{}.press_{:04d}.png", _options.journeyName, ++_presses);
        // The picture that showed the screen at rest is the screen still, if no frame has run since.
        const Bitmap screen =
            _restPicture && _restPicture->second == _frames ? std::move(_restPicture->first) : CaptureScreen();
        WriteFile(_options.outFolder / picture, screen.EncodePng());
        // A figure that walks is found in the window by her own pixels, whatever room she walks before there.
        if (_pressMoves && _pressedFigure) {
            const std::string alone = picture.substr(0, picture.size() - 4) + ".figure.png";
            WriteFile(_options.outFolder / alone, FigureAlone(_pressedFigure, screen).EncodePng());
        }
        *_pressLog << fmt::format(" | {:.0f} {:.0f} {:.0f} {:.0f} {}{}", target->min.x,
                                  Screen::Size().y - target->max.y, target->Size().x, target->Size().y, picture,
                                  _pressMoves    ? std::string(" moving")
                                  : _pressPulses ? fmt::format(" pulsing {:.3f}", *_pressPulses)
                                                 : std::string());
    }
    *_pressLog << '\n' << std::flush;
    _gameSecondsSincePress = 0;
    _pressMoves = false;
    _pressPulses.reset();
    _pressedFigure = nullptr;
    _restPicture.reset();
}

// The figure's own pixels in the picture of the screen: those that change when she is not drawn. The room about and
// behind her is left transparent.
Bitmap Driver::FigureAlone(const Ref<Object>& figure, const Bitmap& screen) const {
    std::vector<std::pair<Ref<Renderer>, Color>> shades;
    for (const Ref<Renderer>& part : figure->GetAllInChildren<Renderer>()) {
        shades.emplace_back(part, part->Shade);
        part->Shade = Color::Clear();
    }
    const Bitmap without = CaptureScreen();
    for (auto& [part, shade] : shades) part->Shade = shade;
    Bitmap alone(screen.Width(), screen.Height());
    if (without.Width() != screen.Width() || without.Height() != screen.Height()) return alone;
    const size_t pixels = static_cast<size_t>(screen.Width()) * screen.Height();
    for (size_t i = 0; i < pixels; ++i) {
        const Rgba& with = screen.Data()[i];
        const Rgba& room = without.Data()[i];
        if (std::abs(with.r - room.r) + std::abs(with.g - room.g) + std::abs(with.b - room.b) <= kFigureEdge) continue;
        alone.Data()[i] = {with.r, with.g, with.b, 255};
    }
    return alone;
}

// The picture is of this moment; whether the screen stands still is seen a moment later, and the frames run for it
// count towards the next step's time, as they come after the picture.
void Driver::LogShot(const std::string& file) {
    Bitmap screen = CaptureScreen();
    WriteFile(_options.outFolder / file, screen.EncodePng());
    const double before = _gameSecondsSincePress;
    Frames(kStillFor);
    const bool moves = Distance(CaptureScreen(), screen) >= kSameLook;
    // The road's picture of the step is the one of the moment, though frames ran since.
    _restPicture = {std::move(screen), _frames};
    const double after = _gameSecondsSincePress - before;
    _gameSecondsSincePress = before;
    LogPress("shot " + file, WholeScreen(), moves);
    _gameSecondsSincePress = after;
}

void Driver::SaveFailure() {
    const Path picture = _options.outFolder / (_options.journeyName + ".failure.png");
    const Path tree = _options.outFolder / (_options.journeyName + ".failure.tree");
    Guarded(nullptr, [&] { SaveShot(picture); });
    Guarded(nullptr, [&] { WriteFile(tree, Tree()); });
    _errors.Take();
    _failure += fmt::format("\n  the screen is in {} and the objects in {}", picture.string(), tree.string());
}

}  // namespace corvane::drive
