// The process's one window with its GL context. A headless run gets a hidden one when it first draws.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/graphics/gpu.h"

struct SDL_Window;

namespace corvane {

class Window {
public:
    // A checked error, in one line for the player, when there is no display or no OpenGL ES 3.
    static Window& Open(const std::string& title, int width, int height);
    // The open window, or else one that needs no display.
    static Window& CurrentOrOffscreen();

    Gpu& GetGpu() { return *_gpu; }
    // Hands the waiting events to Input, and keeps Screen at the window's size.
    void PumpEvents();
    void Present();
    bool IsMinimized() const;
    // Whether the window has lost what it showed (uncovered, resized, shown again) since the last call, so that the
    // next frame must be drawn even if it is the same as the last.
    bool TakeLostPicture() { return std::exchange(_lostPicture, false); }

private:
    Window(const std::string& title, int width, int height, unsigned flags);

    SDL_Window* _window = nullptr;
    std::unique_ptr<Gpu> _gpu;
    bool _lostPicture = true;
};

}  // namespace corvane
