/*
 * Collects input events in a queue and turns them into a state that holds still for a whole frame.
 * The Queue functions only append; BeginFrame clears what lasts a single frame, applies events
 * until one of them ends the frame's share, and then derives the movement of the touch. The
 * queries read the result, so their answers do not depend on when in the frame they are asked. A
 * single touch is tracked, and while input is muted new presses and keys are swallowed together
 * with their releases.
 */
#include "platform/engine/core/input.h"

#include <bitset>
#include <deque>
#include <utility>

#include "platform/engine/core/touch_record.h"

namespace corvane {
namespace {

struct Event {
    // The first four double as indices into kTouchEvents in NoteTouchEvent, so their order
    // matters.
    enum class Kind { Move, Press, Release, Cancel, Wheel, KeyDown, KeyUp, Text };
    Kind kind;
    Vec2 position{0};
    float notches = 0;
    Key key{};
    std::string text;
    bool byFinger = false;
};

using Keys = std::bitset<32>;

struct InputState {
    std::deque<Event> queue;
    std::optional<Touch> touch;
    Vec2 pointer{0};
    float wheel = 0;
    // `pressed` and `released` last one frame, `held` from key-down to key-up.
    Keys pressed, released, held;
    std::string typed;
    bool muted = false;
    // A press or keys let go of while muted, whose release or key-up is let go of too.
    bool pressDropped = false;
    Keys keysDropped;
} state;

// The key's value is its bit number and must stay below the 32 bits of Keys.
size_t Bit(Key key) {
    return static_cast<size_t>(key);
}

// Also remembers what it let go of, so it must run exactly once for each event. The release of a
// swallowed press is swallowed even if muting has ended by then; otherwise the game would see a
// release without a press.
bool Drops(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Press:
            // A touch that began before the muting keeps its events, so that it can still end.
            if (!state.muted || state.touch) return false;
            state.pointer = event.position;
            state.pressDropped = true;
            return true;
        case Event::Kind::Release:
        case Event::Kind::Cancel:
            if (!state.pressDropped) return false;
            state.pointer = event.kind == Event::Kind::Release ? event.position : state.pointer;
            state.pressDropped = false;
            return true;
        case Event::Kind::KeyDown:
            if (!state.muted) return false;
            state.keysDropped.set(Bit(event.key));
            return true;
        case Event::Kind::KeyUp:
            // The key-up of a key pressed before the muting passes, or the key would stay held.
            if (!state.keysDropped.test(Bit(event.key))) return false;
            state.keysDropped.reset(Bit(event.key));
            return true;
        case Event::Kind::Wheel:
        case Event::Kind::Text: return state.muted;
        case Event::Kind::Move: return false;
    }
    return false;
}

void NoteTouchEvent(const Event& event, bool dropped) {
    constexpr const char* kTouchEvents[] = {"", "press", "release", "cancel"};
    const auto kind = static_cast<size_t>(event.kind);
    // Moves, the wheel, keys and text are not recorded.
    if (kind == 0 || kind >= std::size(kTouchEvents)) return;
    TouchRecord::Note("frame takes {} at={},{}{}", kTouchEvents[kind], event.position.x, event.position.y,
                      dropped ? ", let go of: the screen still shows the scene before" : "");
}

// Tells whether the frame can take another event. A press, a release and a key each end the frame's share, so that the
// quickest tap still shows both of its phases and typed keys keep their order.
bool Apply(const Event& event) {
    const bool dropped = Drops(event);
    if (TouchRecord::On()) NoteTouchEvent(event, dropped);
    // A swallowed event does not end the frame's share, so a backlog from a muted time does not
    // delay later input.
    if (dropped) return true;
    switch (event.kind) {
        case Event::Kind::Move: state.pointer = event.position; return true;
        case Event::Kind::Wheel: state.wheel += event.notches; return true;
        case Event::Kind::Text: state.typed += event.text; return true;
        case Event::Kind::Press:
            state.pointer = event.position;
            // A further press during a touch moves the pointer but starts no second touch.
            if (!state.touch) state.touch = Touch{TouchPhase::Began, event.position, Vec2(0), event.byFinger};
            return false;
        case Event::Kind::Release:
            state.pointer = event.position;
            if (state.touch) state.touch->phase = TouchPhase::Ended;
            return false;
        case Event::Kind::Cancel:
            if (state.touch) state.touch->phase = TouchPhase::Canceled;
            return false;
        case Event::Kind::KeyDown:
            state.pressed.set(Bit(event.key));
            state.held.set(Bit(event.key));
            return false;
        case Event::Kind::KeyUp:
            state.released.set(Bit(event.key));
            state.held.reset(Bit(event.key));
            return false;
    }
    return true;
}

}  // namespace

void Input::BeginFrame() {
    // An ended touch stays visible for one frame and goes here. This must come before the phase is
    // set to Stationary, which would bring the touch back to life.
    if (TouchEnded()) state.touch.reset();
    if (state.touch) state.touch->phase = TouchPhase::Stationary;
    state.wheel = 0;
    state.pressed = state.released = {};
    state.typed.clear();

    // The event that ends the share has been applied and is removed too. A press and release
    // queued together thus show as Began in one frame and Ended in the next; in the third the
    // touch is gone.
    for (bool more = true; more && !state.queue.empty(); state.queue.pop_front()) more = Apply(state.queue.front());

    if (!state.touch) return;
    Touch& touch = *state.touch;
    // exchange stores the new position and returns the old one: from (10, 10) to (14, 10) the
    // delta is (4, 0). Several moves in one frame add up to one delta.
    touch.delta = state.pointer - std::exchange(touch.position, state.pointer);
    // Began, Ended and Canceled are kept, even if the pointer moved in that frame.
    if (touch.phase == TouchPhase::Stationary && touch.delta != Vec2(0)) touch.phase = TouchPhase::Moved;
}

// Events are judged when a frame takes them, not when they are queued, so this also affects those
// already waiting.
void Input::Mute(bool muted) {
    state.muted = muted;
}

bool Input::Muted() {
    return state.muted;
}

// Drops waiting events, held keys and the muting as well. A release that arrives afterwards finds
// no touch and only moves the pointer.
void Input::Reset() {
    state = {};
}

const std::optional<Touch>& Input::GetTouch() {
    return state.touch;
}

bool Input::TouchBegan() {
    return state.touch && state.touch->phase == TouchPhase::Began;
}

// True for a cancelled touch as well; tell the two apart by the phase.
bool Input::TouchEnded() {
    return state.touch && !IsTouching();
}

bool Input::IsTouching() {
    return state.touch && state.touch->phase != TouchPhase::Ended && state.touch->phase != TouchPhase::Canceled;
}

Vec2 Input::PointerPosition() {
    return state.pointer;
}

float Input::Wheel() {
    return state.wheel;
}

bool Input::KeyPressed(Key key) {
    return state.pressed[Bit(key)];
}

bool Input::KeyReleased(Key key) {
    return state.released[Bit(key)];
}

bool Input::IsKeyHeld(Key key) {
    return state.held[Bit(key)];
}

const std::string& Input::TypedText() {
    return state.typed;
}

void Input::QueueMove(Vec2 position) {
    state.queue.push_back({Event::Kind::Move, position});
}

void Input::QueuePress(Vec2 position, bool byFinger) {
    state.queue.push_back({.kind = Event::Kind::Press, .position = position, .byFinger = byFinger});
}

void Input::QueueRelease(Vec2 position) {
    state.queue.push_back({Event::Kind::Release, position});
}

// Carries no position, so the pointer stays where it was.
void Input::QueueCancel() {
    state.queue.push_back({Event::Kind::Cancel});
}

void Input::QueueWheel(float notches) {
    state.queue.push_back({.kind = Event::Kind::Wheel, .notches = notches});
}

void Input::QueueKey(Key key, bool down) {
    state.queue.push_back({.kind = down ? Event::Kind::KeyDown : Event::Kind::KeyUp, .key = key});
}

// The text is copied, since it waits in the queue and may outlive the caller's buffer.
void Input::QueueText(std::string_view text) {
    state.queue.push_back({.kind = Event::Kind::Text, .text = std::string(text)});
}

}  // namespace corvane
