// Plays a journey on the running game: injected input, a stepped clock and checks, with a picture and the object tree
// saved when it fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/script.h"
#include "drive/surface.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/engine/graphics/bitmap.h"

namespace corvane {
class RenderTexture;
}

namespace corvane::drive {

// What a journey plays: the real client, or a scene that a test builds.
class Subject {
public:
    virtual ~Subject() = default;
    // One frame of that length; nothing is drawn.
    virtual void Step(float seconds) = 0;
    // As if the program were started again on the same data.
    virtual void Restart() = 0;
    // A reply is on its way, and game time must not pass until it is in.
    virtual bool IsAwaitingReply() const = 0;
    // What it waits for, in words, for the failure's message.
    virtual std::string AwaitedReply() const { return {}; }
    // New pilots get the local server's test start with the crew at that level; a checked error without one.
    virtual void UseTestStart(int level);
    // New pilots of the local server start past the tutorial; another server decides that itself.
    virtual void StartPastTutorial();
};

struct DriveOptions {
    uint64_t seed = 0;
    // Pictures, and what a failure leaves behind.
    Path outFolder = ".";
    // Names the failure's picture and tree.
    std::string journeyName = "journey";
    // How long wait, gone, see and tap look before they fail, in game seconds.
    float patience = 10;
    // Where the journey's clock starts: a client started later in the journey starts at the others' time.
    DateTime clockStart = ManualClock::kDefaultStart;
    // Where each press, key and shot of the journey is written down, with the picture the player saw just before
    // it, so that the same road can be played on the real program in a window; nowhere when empty.
    Path pressLog;
    // Every frame drawn as the window would draw it (into the picture kept from the frame before, only what changed,
    // waiting for no large picture), so that the clocks' longest frames count the drawing too.
    bool drawEveryFrame = false;
    // The pixels that each frame fills counted (DrawStats::CountsFill), for the clocks; it costs each quad a clipping.
    bool countFill = false;
};

class Clients;

class Driver {
public:
    static constexpr float kFrame = 1.0f / 60;
    // Real time that a reply may take before the journey fails.
    static constexpr std::chrono::seconds kLongestReply{30};

    Driver(Subject& subject, Surface& surface, DriveOptions options);

    // Stops at the first failure, then saves "NAME.failure.png" and "NAME.failure.tree" in the out folder. Tells
    // whether every command passed and no error was logged.
    bool Run(const std::vector<Command>& commands);
    // Why the journey failed, with the command's place; empty after a success.
    const std::string& Failure() const { return _failure; }

    // The clients besides this one, which `client NAME` starts and switches to.
    void SetClients(Clients* clients) { _clients = clients; }
    // Runs after each frame's step: a follower waits there for the other clients to step too.
    void SetFrameHook(std::function<void()> hook) { _frameHook = std::move(hook); }
    // A follower's answers: one frame while another client plays; one command as a script line. Each gives the
    // failure, in one line, or nothing.
    std::string StepAlone();
    std::string Play(std::string_view line);

    // The active objects with their captions and screen rectangles, one a line, indented by depth.
    std::string Tree() const;
    const ManualClock& GetClock() const { return _clock; }

private:
    void Execute(const Command& command);
    void Frame();
    // Runs frames of no length until the reply is in: the game sees it arrive at once.
    void HoldTimeForReply();
    void FailOnLoggedError();
    void Frames(float seconds);
    // Steps until the condition holds; a failure that names `what` after the patience runs out.
    void Await(const std::string& what, float seconds, const std::function<bool()>& done);

    Ref<Object> Find(const Word& target) const;
    // The first active object whose caption holds the text, or none.
    Ref<Object> SeenIn(std::string_view text) const;
    // In a road for the window, writes down where the caption holding the text shows, with the screen, for the
    // window to wait until it shows so too.
    void LogSeen(std::string_view text);
    // Fails unless the target's bar or slider holds that value, or its toggle is on (1) or off (0).
    void CheckValue(const Word& target, float expected) const;
    // In a road for the window, runs frames until the target (the whole screen when null) has kept its place and look
    // for a moment, as a player waits for a control to stand still before pressing it; for a few seconds at most,
    // after which the press is written down as one of a moving target, as is any figure's. Tells whether a figure
    // moved meanwhile.
    bool AwaitRest(const Ref<Object>& target);
    // A figure of the world, pressed through its collider, and not a control of the interface.
    bool IsFigure(const Ref<Object>& target) const;
    // A figure that the hit test reaches in front of the target somewhere across the inner part of its rectangle, or
    // none (the interface, such as a name above a head, is not counted).
    Ref<Object> InFrontOf(const Ref<Object>& target, const Rect& rect) const;
    // Whether the other takes presses as the target does (a component of the same kind beside its collider).
    bool IsKin(const Object& target, const Object& other) const;
    // Another figure of the target's kind with a part drawn inside the part of the target's rectangle that the
    // window looks for it by, in front or behind, or none: the picture of the target is then not hers alone. The
    // target itself where the screen's edge cuts that part.
    Ref<Object> DrawnInLook(const Ref<Object>& target, const Rect& rect) const;
    // The point that presses `target`, which must be what the hit test finds there.
    Vec2 PressPoint(const Word& target);
    void Press(Vec2 point);
    void Release(Vec2 point);
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to);
    void Back();
    void Monkey(int actions);
    // Prints the real time spent since the program started and since the last clock, the longest frame in between
    // and the memory resident.
    void PrintClock(const std::string& label);
    // Brings the kept picture up to date as the window does, and waits for the drawing.
    void DrawAsTheWindow();
    // Reads a rectangle of the kept picture back a band of rows at a time: the first band waits for the drawing as
    // the window's copy to the screen does, and no copy of the screen's size is held beside the kept picture.
    void ReadBackInBands(const Rect& area);
    static constexpr float kRowsReadBackAtOnce = 64;
    // Runs frames as the window would, each one drawn, and prints what they took.
    void DrawFrames(float seconds);
    // Runs frames as the window does, each kept picture brought up to date with what changed, and prints how many
    // were drawn whole, in part or not at all, where, and why whole.
    void Rest(float seconds, const std::string& label);
    // Prints how often pictures were read from their files since the last such count, those read again first, and
    // starts the count afresh.
    void PrintReadings(const std::string& label);
    // What each large picture holds on the GPU now, with the total as the budget counts it.
    void PrintPictures(const std::string& label);
    // Prints where the pixels of a whole frame drawn now would go, the largest rows first.
    void PrintFill(int rows);
    void AwaitTheSceneShown();
    std::string PressableNames() const;
    void SaveShot(const Path& file) const;
    // The figure as the picture of the screen shows her, without the room: the pixels that are hers, the rest clear.
    Bitmap FigureAlone(const Ref<Object>& figure, const Bitmap& screen) const;
    void SaveFailure();
    // A line of the press log: the game time since the last one, then what was done; a press also keeps its picture.
    // With MOVES, the screen was seen to move by itself (a battle on auto): the window takes its picture as it comes.
    void LogPress(std::string_view what, const std::optional<Rect>& target = std::nullopt, bool moves = false);
    // In a road for the window, a `shot`: its picture, and the line with the screen written down as moving when it
    // did not stand still for a moment after it.
    void LogShot(const std::string& file);

    Subject& _subject;
    Surface& _surface;
    DriveOptions _options;
    ManualClock _clock{_options.clockStart};
    Clients* _clients = nullptr;
    std::function<void()> _frameHook;
    ScopedClock _useClock{_clock};
    LogCapture _errors{LogLevel::Error};
    std::string _failure;
    // The failure without its place, for the driver that a follower answers.
    std::string _reason;
    std::chrono::steady_clock::time_point _lastClock;
    float _gameSecondsSinceClock = 0;
    std::chrono::steady_clock::duration _longestFrame{};
    // Since the last clock, in milliseconds of the driving thread's processor time (the rasteriser's too where it
    // draws on that thread), the frame that took the most and all of them; and the pixels filled alike.
    double _mostProcessorMs = 0;
    double _processorMs = 0;
    uint64_t _mostFilled = 0;
    uint64_t _filled = 0;
    std::unique_ptr<std::ofstream> _pressLog;
    int _presses = 0;
    // The press point's target, as PressPoint last found it.
    std::optional<Rect> _pressedRect;
    // The figure of the world that PressPoint last found, or none for a control.
    Ref<Object> _pressedFigure;
    // The target of the press being written down never came to rest.
    bool _pressMoves = false;
    // Its place held but its look never did (a pulse, a glow): how far the looks of its middle half went apart.
    std::optional<double> _pressPulses;
    // Frames run so far, and the last picture of the screen at rest with the frame it shows.
    int64_t _frames = 0;
    std::optional<std::pair<Bitmap, int64_t>> _restPicture;
    double _gameSecondsSincePress = 0;
    // The picture that `rest` and frames drawn as the window keep, as the window keeps its own.
    std::shared_ptr<RenderTexture> _kept;
    // Where the frames drawn as the window draws them are read back, a band at a time.
    Bitmap _readBack{0, 0};
};

}  // namespace corvane::drive
