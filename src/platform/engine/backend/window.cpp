#include "platform/engine/backend/window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <dlfcn.h>

#include "platform/base/error.h"
#include "platform/engine/backend/gl_gpu.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/touch_record.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {
namespace {

constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;
// Headless pictures are drawn into textures, so the hidden window's size does not matter.
constexpr int kOffscreenSide = 16;

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},  {SDLK_AC_BACK, Key::Escape},      {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},        {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},           {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},        {SDLK_SPACE, Key::Space},         {SDLK_F12, Key::Screenshot},
};

// Never closed: textures that statics hold need their device until the process is gone.
Window* current = nullptr;

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

void StartVideo() {
    const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
    Require(status == 0, "Cannot start the video system: {}", SDL_GetError());
}

// Left alone, SDL would quietly fall back on a driver that shows nothing.
void StartVideoOnDisplay() {
    if (IsSet("SDL_VIDEODRIVER")) return StartVideo();
    Require(IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"),
            "Cannot open a window: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, !IsSet("WAYLAND_DISPLAY") ? "x11" : "x11,wayland");
    // A click that brings the window the focus reaches the game too: left to itself, SDL drops a press (and so its
    // release) that it reads within 10 ms of the focus coming, so that the first click of a player coming back to the
    // window from another, or one that comes as a busy frame reads both at once, does nothing.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
    Require(status == 0, "Cannot open a window: the display does not answer ({})", SDL_GetError());
}

Vec2 ToScreen(int x, int y) {
    return {x + 0.5f, Screen::Height() - y - 0.5f};
}

void QueueKey(const SDL_KeyboardEvent& event) {
    for (const auto& [code, key] : kKeys) {
        if (code == event.keysym.sym) Input::QueueKey(key, event.state == SDL_PRESSED);
    }
}

// The window's presses, releases, focus and crossings as SDL gave them, with SDL's time of each and the time at which
// the window reads them, for the touch record.
void NoteEvent(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        return TouchRecord::Note("window {} button {} at={},{} sdl time={} read at={}",
                                 event.type == SDL_MOUSEBUTTONDOWN ? "press" : "release", event.button.button,
                                 event.button.x, event.button.y, event.button.timestamp, SDL_GetTicks());
    }
    if (event.type != SDL_WINDOWEVENT) return;
    constexpr std::pair<uint8_t, const char*> kWindowEvents[] = {
        {SDL_WINDOWEVENT_SHOWN, "shown"},           {SDL_WINDOWEVENT_ENTER, "pointer in"},
        {SDL_WINDOWEVENT_LEAVE, "pointer out"},     {SDL_WINDOWEVENT_FOCUS_GAINED, "focus gained"},
        {SDL_WINDOWEVENT_FOCUS_LOST, "focus lost"},
    };
    for (const auto& [code, name] : kWindowEvents) {
        if (code == event.window.event) TouchRecord::Note("window {} sdl time={}", name, event.window.timestamp);
    }
}

void QueueButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = ToScreen(event.x, event.y);
    // SDL turns a touch screen's fingers into the left button too, marked with a device of their own.
    if (event.state == SDL_PRESSED) return Input::QueuePress(at, event.which == SDL_TOUCH_MOUSEID);
    Input::QueueRelease(at);
}

void Dispatch(const SDL_Event& event) {
    if (TouchRecord::On()) NoteEvent(event);
    switch (event.type) {
        case SDL_QUIT: return Engine::RequestQuit();
        case SDL_MOUSEMOTION: return Input::QueueMove(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return QueueButton(event.button);
        case SDL_MOUSEWHEEL: return Input::QueueWheel(event.wheel.preciseY);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return QueueKey(event.key);
        case SDL_TEXTINPUT: return Input::QueueText(event.text.text);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Input::IsTouching()) Input::QueueCancel();
            return;
    }
}

// The GLX calls that find the copy of a part of the window's buffer, looked up in the GL library that SDL loaded:
// the context is GLX's only where SDL chose it over EGL.
using GetCurrentContext = void* (*)();
using GetCurrentDisplay = void* (*)();
using GetCurrentDrawable = unsigned long (*)();
using QueryContext = int (*)(void* display, void* context, int attribute, int* value);
using QueryExtensionsString = const char* (*)(void* display, int screen);
using GetProcAddress = void* (*)(const unsigned char* name);
constexpr int kGlxScreen = 0x800C;
constexpr const char* kCopySubBuffer = "GLX_MESA_copy_sub_buffer";

bool HasWord(const char* words, const char* word) {
    const size_t length = std::strlen(word);
    for (const char* at = std::strstr(words, word); at; at = std::strstr(at + length, word)) {
        const bool starts = at == words || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

bool LosesPicture(uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return true;
    }
    return false;
}

}  // namespace

Gpu& Gpu::Get() {
    return Window::CurrentOrOffscreen().GetGpu();
}

glm::ivec2 Window::FitInside(glm::ivec2 wanted, glm::ivec2 room) {
    if (room.x <= 0 || room.y <= 0 || (wanted.x <= room.x && wanted.y <= room.y)) return wanted;
    const double scale = std::min(static_cast<double>(room.x) / wanted.x, static_cast<double>(room.y) / wanted.y);
    const glm::ivec2 fitted(static_cast<int>(wanted.x * scale), static_cast<int>(wanted.y * scale));
    return glm::max(fitted, glm::ivec2(kSmallestWidth, kSmallestHeight));
}

Window& Window::Open(const std::string& title, int width, int height) {
    Require(!current, "A window is open already");
    StartVideoOnDisplay();
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const glm::ivec2 size = FitInside({width, height}, {usable.w, usable.h});
        width = size.x;
        height = size.y;
    }
    current = new Window(title, width, height, SDL_WINDOW_RESIZABLE);
    SDL_SetWindowMinimumSize(current->_window, kSmallestWidth, kSmallestHeight);
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    current->FindSubBufferCopy();
    TouchRecord::StartFromEnvironment();
    return *current;
}

Window& Window::CurrentOrOffscreen() {
    if (current) return *current;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Nobody pumps events here, so an interrupt must not be turned into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StartVideo();
    current = new Window({}, kOffscreenSide, kOffscreenSide, SDL_WINDOW_HIDDEN);
    return *current;
}

Window::Window(const std::string& title, int width, int height, unsigned flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
    const bool hasContext = _window && SDL_GL_CreateContext(_window);
    Require(hasContext, "Cannot draw: OpenGL ES 3 is not available ({})", SDL_GetError());
    SDL_GL_GetDrawableSize(_window, &_size.x, &_size.y);
    _gpu = CreateGlGpu();
}

void Window::PumpEvents() {
    TouchRecord::WriteIfAsked();
    SDL_PumpEvents();
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    Screen::SetSize(width, height);
    if (const glm::ivec2 size(width, height); size != _size) {
        _size = size;
        // A buffer that is kept between frames keeps its size too: the software GL reads the window's new size only
        // after a swap, and copying a rectangle of the new size out of the old buffer is an error that ends the
        // process. The swap, before the frame, shows the last frame once more; the frame after it is drawn whole.
        if (_copySubBuffer) {
            _gpu->EndFrame();
            SDL_GL_SwapWindow(_window);
        }
        _lostPicture = true;
    }
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_WINDOWEVENT && LosesPicture(event.window.event)) _lostPicture = true;
        Dispatch(event);
    }
}

void Window::FindSubBufferCopy() {
    void* library = nullptr;
    for (const char* name : {"libGLX.so.0", "libGL.so.1"}) {
        if ((library = dlopen(name, RTLD_NOW | RTLD_NOLOAD))) break;
    }
    if (!library) return;
    const auto find = [&]<typename Function>(Function, const char* name) {
        return reinterpret_cast<Function>(dlsym(library, name));
    };
    const auto currentContext = find(GetCurrentContext{}, "glXGetCurrentContext");
    const auto currentDisplay = find(GetCurrentDisplay{}, "glXGetCurrentDisplay");
    const auto currentDrawable = find(GetCurrentDrawable{}, "glXGetCurrentDrawable");
    const auto queryContext = find(QueryContext{}, "glXQueryContext");
    const auto queryExtensions = find(QueryExtensionsString{}, "glXQueryExtensionsString");
    const auto procAddress = find(GetProcAddress{}, "glXGetProcAddressARB");
    if (!currentContext || !currentDisplay || !currentDrawable || !queryContext || !queryExtensions || !procAddress)
        return;
    void* const context = currentContext();
    if (!context) return;
    int screen = 0;
    queryContext(currentDisplay(), context, kGlxScreen, &screen);
    const char* const extensions = queryExtensions(currentDisplay(), screen);
    if (!extensions || !HasWord(extensions, kCopySubBuffer)) return;
    _display = currentDisplay();
    _drawable = currentDrawable();
    _copySubBuffer = reinterpret_cast<decltype(_copySubBuffer)>(
        procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
}

void Window::Present(std::span<const Rect> areas) {
    // The swap ends what is pending with a fence of the rasteriser's own, which may be freed while its thread still
    // holds it; the device ends it first with one of its own.
    _gpu->EndFrame();
    if (!_copySubBuffer) return SDL_GL_SwapWindow(_window);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    const Rect whole{{0, 0}, {width, height}};
    for (const Rect& area : areas.empty() ? std::span(&whole, 1) : areas) {
        const Rect inside = Rect{glm::floor(area.min), glm::ceil(area.max)}.Intersection(whole);
        if (inside.IsEmpty()) continue;
        const glm::ivec2 low = inside.min;
        const glm::ivec2 size = inside.Size();
        _copySubBuffer(_display, _drawable, low.x, low.y, size.x, size.y);
    }
}

bool Window::IsMinimized() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace corvane
