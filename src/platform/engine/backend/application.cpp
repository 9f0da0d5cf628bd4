#include "platform/engine/backend/application.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/engine/backend/window.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/render_texture.h"

namespace corvane {
namespace {

// After a stall the game slows down for a frame instead of leaping ahead.
constexpr float kLongestFrameSeconds = 0.25f;
constexpr int kDefaultFrameRate = 60;

}  // namespace

Application::Application(const ApplicationOptions& options) {
    Screen::SetSize(options.width, options.height);
    if (!options.headless) _window = &Window::Open(options.title, options.width, options.height);
}

Application::~Application() {
    Engine::Reset();
}

void Application::Run() {
    using Steady = std::chrono::steady_clock;
    Steady::time_point previous = Steady::now();
    Steady::time_point due = previous;
    while (!Engine::IsQuitRequested()) {
        const Steady::time_point now = Steady::now();
        Step(std::min(std::chrono::duration<float>(now - previous).count(), kLongestFrameSeconds));
        previous = now;

        const int rate = Engine::TargetFrameRate() > 0 ? Engine::TargetFrameRate() : kDefaultFrameRate;
        due = std::max(due + Steady::duration(std::chrono::seconds(1)) / rate, Steady::now());
        std::this_thread::sleep_until(due);
    }
}

void Application::Step(float seconds) {
    if (_window) _window->PumpEvents();
    Engine::Step(seconds);
    if (!_window || _window->IsMinimized()) return;
    bool whole = _window->TakeLostPicture() || std::exchange(_shownSize, Screen::Size()) != Screen::Size();
    // Where the window keeps its buffer, the frame is drawn into it, only what changed, and only the rectangles that
    // changed are sent to the display.
    if (_window->PresentsInPart()) {
        if (!UpdateWindowFrame(whole)) return;
        const FrameChange& change = LastFrameChange();
        _window->Present(change.kind == FrameChange::Kind::Part ? std::span(change.changed) : std::span<const Rect>());
        return;
    }
    // Else a picture keeps the last frame, so that only what changed is drawn again, and nothing is shown again where
    // nothing did.
    if (!_picture || _picture->Size() != Screen::Size()) {
        _picture = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height());
        whole = true;
    }
    if (!UpdateFrame(*_picture, whole)) return;
    Gpu::Get().Show(_picture->OnGpu());
    _window->Present();
}

}  // namespace corvane
