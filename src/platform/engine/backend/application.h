// Runs the engine: in a window in real time, or headless, where the caller steps it and takes pictures (capture.h).
#pragma once

#include <string>

#include "platform/base/shared.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {

class RenderTexture;
class Window;

struct ApplicationOptions {
    bool headless = false;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    std::string title;
};

class Application {
public:
    // Opens the window unless headless. Without a display or GL it is a checked error whose text is one line for the
    // player.
    explicit Application(const ApplicationOptions& options);
    // Destroys every object.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs frames at the engine's target rate until the window is closed or the game asks to quit.
    void Run();
    // One frame of the given length, at once. Only a window is drawn.
    void Step(float seconds);

private:
    Window* _window = nullptr;
    // What the window shows, drawn off screen and copied to it, where the window does not keep its own buffer.
    Shared<RenderTexture> _picture;
    // The size of the window when its last frame was drawn.
    Vec2 _shownSize{0, 0};
};

}  // namespace corvane
