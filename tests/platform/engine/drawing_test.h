// A fixture that shows a 40x20 screen through a camera with one unit to the pixel and the origin in the middle.
#pragma once

#include <chrono>
#include <span>
#include <thread>
#include <vector>

#include "engine_test.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {

inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};

inline void PrintTo(const Rgba& pixel, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b, pixel.a);
}

MATCHER_P(Shows, color, "shows " + testing::PrintToString(Rgba::From(color))) {
    const Color seen = arg.ToColor();
    return glm::length(Vec4(seen.r - color.r, seen.g - color.g, seen.b - color.b, seen.a - color.a)) < 0.03f;
}

class DrawingTest : public EngineTest {
protected:
    // A reading that an earlier test let go of may still be under way, counting toward the bytes in flight: each test
    // starts without one.
    DrawingTest() {
        Screen::SetSize(40, 20);
        DrawStats::Totals() = {};
        AwaitReadingsEnded();
    }
    ~DrawingTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // Waits until no reading goes on on the workers, however loaded the machine, 30 seconds at most; whether none does.
    static bool AwaitReadingsEnded() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Texture::ReadingsUnderWay() > 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Texture::ReadingsUnderWay() == 0;
    }
    static Ref<Camera> MakeCamera() {
        const Ref<Camera> made = Object::Create("Camera")->Add<Camera>();
        made->OrthographicSize = 10;
        made->GetObject()->SetPosition({0, 0, -10});
        return made;
    }
    // A sprite with the given rows of pixels, top first.
    static Shared<Sprite> MakeArt(const std::vector<std::vector<Color>>& rows) {
        Bitmap pixels(rows[0].size(), rows.size());
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) pixels.At(x, y) = Rgba::From(rows[y][x]);
        }
        return Sprite::FromTexture(Texture::FromPng(pixels.EncodePng()), 1);
    }
    static Ref<SpriteRenderer> Square(Color color, Vec3 position = Vec3(0), const Ref<Object>& parent = nullptr) {
        const Ref<SpriteRenderer> square = Object::Create("Square", parent)->Add<SpriteRenderer>();
        square->Art = MakeArt({{color}});
        square->Mode = SpriteMode::Sliced;
        square->Size = Vec2(4);
        square->GetObject()->SetPosition(position);
        return square;
    }
    // A small half-clear white square, as the motes that drift over a screen.
    static Ref<SpriteRenderer> Mote(Vec3 position) {
        const Ref<SpriteRenderer> mote = Square(Color{1, 1, 1}, position);
        mote->Size = {2, 2};
        mote->Tint = {1, 1, 1, 0.5f};
        return mote;
    }
    // A popup of the screen of 160 by 80, its window and half-clear captions over a backdrop, a glow breathing in a
    // strip above the window (8 by 4 pixels of it show), and a mote that drifts over them all.
    struct MoteOverAPopup {
        Ref<SpriteRenderer> glow;
        std::vector<Ref<SpriteRenderer>> captions;
        Ref<SpriteRenderer> mote;
    };
    MoteOverAPopup MakeMoteOverAPopup(std::span<const float> captionDepths) {
        Screen::SetSize(160, 80);
        camera->OrthographicSize = 40;
        Square(kBlue, {0, 0, 5})->Size = {160, 80};
        MoteOverAPopup made{.glow = Square(kRed, {0, 17, 4})};
        made.glow->Size = {8, 8};
        Square(Color{1, 1, 0}, {0, -10, 3})->Size = {120, 50};
        for (const float depth : captionDepths) {
            made.captions.push_back(Square(kGreen, {-10, -10, depth}));
            made.captions.back()->Size = {80, 30};
            made.captions.back()->Tint = {1, 1, 1, 0.3f};
        }
        made.mote = Mote({-40, -20, 0});
        return made;
    }
    // Runs `frame` (given its number, from 0) a millisecond apart until `done` holds, which waits for the workers as
    // long as a picture of the screen gives a still's art (FinishStillPictures), however loaded the machine, 20
    // seconds at most; the frames it took. A step of the engine by default.
    template <class Done, class Frame>
    static int FramesUntil(Done done, Frame frame) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int frames = 0;
        for (; !done() && std::chrono::steady_clock::now() < giveUp; ++frames) {
            frame(frames);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
    template <class Done>
    static int FramesUntil(Done done) {
        return FramesUntil(done, [](int) { Step(); });
    }
    // The pixel whose bottom left corner is that point of the world.
    static Rgba PixelAt(int x, int y, Backdrop backdrop = Backdrop::Black) {
        return CaptureScreen(backdrop).At(20 + x, 9 - y);
    }

    Ref<Camera> camera = MakeCamera();
};

}  // namespace corvane
