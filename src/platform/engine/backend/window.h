// The process's one window with its GL context. A headless run gets a hidden one when it first draws.
#pragma once

#include <memory>
#include <string>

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

private:
    Window(const std::string& title, int width, int height, unsigned flags);

    SDL_Window* _window = nullptr;
    std::unique_ptr<Gpu> _gpu;
};

}  // namespace corvane
