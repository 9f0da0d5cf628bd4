// The process's one window with its GL context. A headless run gets a hidden one when it first draws.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/engine/core/math.h"
#include "platform/engine/graphics/gpu.h"

struct SDL_Window;

namespace corvane {

class Window {
public:
    // A checked error, in one line for the player, when there is no display or no OpenGL ES 3.
    static Window& Open(const std::string& title, int width, int height);
    // The open window, or else one that needs no display.
    static Window& CurrentOrOffscreen();
    // The size a window that asks for WANTED opens at on a display whose free area is ROOM: as asked where it fits,
    // else the largest of the same shape that does, so that no edge of the game lies off the display.
    static glm::ivec2 FitInside(glm::ivec2 wanted, glm::ivec2 room);

    Gpu& GetGpu() { return *_gpu; }
    // Hands the waiting events to Input, and keeps Screen at the window's size.
    void PumpEvents();
    // Sends the window's buffer to the display: the rectangles given, in whole pixels from the bottom left, where the
    // window keeps its buffer between frames (PresentsInPart), else all of it.
    void Present(std::span<const Rect> areas = {});
    // Whether the buffer keeps what was drawn into it after it is presented, so that a frame can be drawn into it,
    // only what changed, and only that presented.
    bool PresentsInPart() const { return _copySubBuffer != nullptr; }
    bool IsMinimized() const;
    // Whether the window has lost what it showed (uncovered, resized, shown again) since the last call, so that the
    // next frame must be drawn even if it is the same as the last.
    bool TakeLostPicture() { return std::exchange(_lostPicture, false); }

private:
    Window(const std::string& title, int width, int height, unsigned flags);

    void FindSubBufferCopy();

    SDL_Window* _window = nullptr;
    // The display's copy of a rectangle of the buffer to the window, which swaps nothing, so the buffer keeps what
    // it holds; none where the GL has no such copy.
    void (*_copySubBuffer)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
    void* _display = nullptr;
    unsigned long _drawable = 0;
    std::unique_ptr<Gpu> _gpu;
    bool _lostPicture = true;
    // The size of the buffer when the last events were handed over.
    glm::ivec2 _size{0, 0};
};

}  // namespace corvane
