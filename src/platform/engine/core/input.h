// What the player did this frame. The mouse is touch 0. Positions are pixels from the window's bottom left corner.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/math.h"

namespace corvane {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Vec2 delta{0};
    // A finger on a touch screen rather than the mouse, which is held steadier: pickers allow it more wander.
    bool byFinger = false;
};

enum class Key { Escape, Enter, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, Space, Screenshot };

class Input {
public:
    // Present from the frame in which the button goes down to the one in which it comes up; never the same frame.
    static const std::optional<Touch>& GetTouch();
    static bool TouchBegan();
    static bool TouchEnded();
    static bool IsTouching();
    // Also known while the button is up.
    static Vec2 PointerPosition();
    // Notches; positive is away from the player.
    static float Wheel();
    // Also true when a held key repeats.
    static bool KeyPressed(Key key);
    static bool KeyReleased(Key key);
    static bool IsKeyHeld(Key key);
    static bool BackPressed() { return KeyReleased(Key::Escape); }
    // UTF-8.
    static const std::string& TypedText();

    // The window and the journey driver queue events here; frames take them in order.
    static void QueueMove(Vec2 position);
    static void QueuePress(Vec2 position, bool byFinger = false);
    static void QueueRelease(Vec2 position);
    static void QueueCancel();
    static void QueueWheel(float notches);
    static void QueueKey(Key key, bool down);
    static void QueueText(std::string_view text);

    // While the screen still shows the scene before the one that has come, presses, keys, typing and the wheel are let
    // go of, with the release or key-up of any let go, since the player cannot see what they would reach. Moves count.
    static void Mute(bool muted);
    static bool Muted();

private:
    friend class Engine;
    static void BeginFrame();
    static void Reset();
};

}  // namespace corvane
