// What drawing costs at 1280x720.
#include <benchmark/benchmark.h>

#include <chrono>

#include <fmt/format.h>

#include "bench/gl_floor.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr Rgba kTranslucent{80, 200, 255, 128};
constexpr Rgba kSolid{20, 30, 40, 255};

class Drifter : public Component {
public:
    void Update() override {
        Vec3 position = GetObject()->LocalPosition();
        position.x = position.x > 600 ? -600 : position.x + 60 * Time::Delta();
        GetObject()->SetLocalPosition(position);
    }
};

Ref<Camera> MakeCamera(float halfHeight) {
    const Ref<Camera> camera = Object::Create("Camera")->Add<Camera>();
    camera->OrthographicSize = halfHeight;
    return camera;
}

Shared<Sprite> MakeArt(int width, int height, Rgba color) {
    return Sprite::FromTexture(Texture::FromPng(Bitmap(width, height, color).EncodePng()), 1);
}

Ref<Object> AddSprite(const Shared<Sprite>& art) {
    const Ref<Object> object = Object::Create("Sprite");
    object->Add<SpriteRenderer>()->Art = art;
    return object;
}

constexpr int kDrifters = 2000;
constexpr int kDrifterSide = 32;

Vec3 DrifterStart(int i) {
    return {i * 37 % 1200 - 600, i * 53 % 680 - 340, 0};
}

void AddDriftingSprites(int count) {
    const Shared<Sprite> art = MakeArt(kDrifterSide, kDrifterSide, kTranslucent);
    for (int i = 0; i < count; ++i) {
        const Ref<Object> object = AddSprite(art);
        object->SetLocalPosition(DrifterStart(i));
        object->Add<Drifter>();
    }
}

// The same drifters without the engine: the positions as Drifter moves them, the quads as a camera 360 high places
// them.
class FloorDrifters {
public:
    explicit FloorDrifters(int count) {
        for (int i = 0; i < count; ++i) _positions.push_back(DrifterStart(i));
    }
    void Step(float seconds) {
        for (Vec3& position : _positions) position.x = position.x > 600 ? -600 : position.x + 60 * seconds;
    }
    std::span<const FloorQuad> Quads(Vec2 screen) {
        _quads.clear();
        const Vec2 half(kDrifterSide / 2.0f);
        for (const Vec3& position : _positions) {
            const Vec2 center(screen.x / 2 + position.x, screen.y / 2 - position.y);
            _quads.push_back({center - half, center + half});
        }
        return _quads;
    }

private:
    std::vector<Vec3> _positions;
    std::vector<FloorQuad> _quads;
};

// How far apart two pictures are: the pixels that differ by more than rounding, and the largest difference.
std::pair<int, int> Difference(const Bitmap& a, const Bitmap& b) {
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba p = a.At(x, y);
            const Rgba q = b.At(x, y);
            const int most =
                std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            largest = std::max(largest, most);
            differing += most > 1;
        }
    }
    return {differing, largest};
}

// Reading the picture back is what waits for the device to finish.
void RunWholeFrames(benchmark::State& state) {
    RenderTexture screen(Screen::Width(), Screen::Height());
    DrawFrame(&screen, PictureWait::All);
    for (auto _ : state) {
        Engine::Step(kFrame);
        DrawFrame(&screen, PictureWait::All);
        benchmark::DoNotOptimize(Gpu::Get().Read(screen.OnGpu()));
    }
    Engine::Reset();
}

// Update and batching, without rasterising.
void Sprites2000(benchmark::State& state) {
    const Ref<Camera> camera = MakeCamera(360);
    AddDriftingSprites(kDrifters);
    DrawList list;
    for (auto _ : state) {
        Engine::Step(kFrame);
        CollectView(*camera, list);
    }
    state.counters["draw calls"] = list.BatchCount();
    state.counters["quads"] = list.Vertices().size() / 4;
    Engine::Reset();
}

void Sprites2000Rasterised(benchmark::State& state) {
    MakeCamera(360);
    AddDriftingSprites(kDrifters);
    RunWholeFrames(state);
}

// Sprites2000Rasterised's frames and the same picture drawn by plain GL in one call, frame by frame in turn so that
// both meet the same load, each read back. Reports both, their ratio and how far the last pictures differ; pictures
// that differ beyond rounding fail the run.
void Sprites2000OverTheFloor(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    MakeCamera(360);
    AddDriftingSprites(kDrifters);
    FloorDrifters drifters(kDrifters);
    // Opens the context that the floor shares.
    Gpu::Get();
    GlFloor floor(Bitmap(kDrifterSide, kDrifterSide, kTranslucent), Screen::Width(), Screen::Height());
    RenderTexture screen(Screen::Width(), Screen::Height());
    DrawFrame(&screen, PictureWait::All);
    floor.Draw(drifters.Quads(Screen::Size()));
    floor.Read();

    Clock::duration engineTime{};
    Clock::duration floorTime{};
    Bitmap enginePicture;
    Bitmap floorPicture;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Engine::Step(kFrame);
        DrawFrame(&screen, PictureWait::All);
        enginePicture = Gpu::Get().Read(screen.OnGpu());
        const Clock::time_point middle = Clock::now();
        drifters.Step(kFrame);
        floor.Draw(drifters.Quads(Screen::Size()));
        floorPicture = floor.Read();
        floorTime += Clock::now() - middle;
        engineTime += middle - start;
    }
    const auto [differing, largest] = Difference(enginePicture, floorPicture);
    // A ratio between two different pictures says nothing: the run fails rather than report one.
    if (differing > 0) {
        state.SkipWithError(
            fmt::format("the engine's picture and the floor's differ in {} pixels, by {} at most", differing, largest)
                .c_str());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine ms"] = std::chrono::duration<double, std::milli>(engineTime).count() / frames;
    state.counters["floor ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / frames;
    state.counters["ratio"] = std::chrono::duration<double>(engineTime) / std::chrono::duration<double>(floorTime);
    state.counters["pixels apart"] = differing;
    state.counters["largest difference"] = largest;
    Engine::Reset();
}

// A solid background under three blended layers, all designed at 1920x1080.
void FourFullLayersRasterised(benchmark::State& state) {
    MakeCamera(540);
    for (const Rgba color : {kSolid, kTranslucent, kTranslucent, kTranslucent}) AddSprite(MakeArt(1920, 1080, color));
    RunWholeFrames(state);
}

// The first upload of a full-screen layer that was not read aside: decoded, premultiplied, measured for its clear and
// solid squares and given its mip levels, all on the drawing thread, as a screen's first frame does for each.
void FirstUploadOfAFullScreenLayer(benchmark::State& state) {
    Bitmap layer(1920, 1080);
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            const auto alpha = static_cast<uint8_t>(y < 540 ? 255 : x % 256);
            layer.At(x, y) = {static_cast<uint8_t>(x / 8), static_cast<uint8_t>(y / 5), 90, alpha};
        }
    }
    const std::string png = layer.EncodePng();
    RenderTexture frame(1, 1);
    for (auto _ : state) {
        const Shared<Texture> texture = Texture::FromPng(png);
        benchmark::DoNotOptimize(&texture->OnGpu());
        state.PauseTiming();
        // A frame between two, which lets go of the last.
        Gpu::Get().Draw({&frame.OnGpu(), {{0, 0}, {1, 1}}, std::nullopt});
        state.ResumeTiming();
    }
}

// The GPU's part of that upload alone: a layer of 1920 by 1080 with its three smaller levels, read and halved before.
void CreateTextureOfAFullScreenLayer(benchmark::State& state) {
    std::vector<Bitmap> levels{Bitmap(1920, 1080, {40, 90, 160, 255})};
    while (levels.size() < 4) levels.push_back(levels.back().Halved());
    RenderTexture frame(1, 1);
    for (auto _ : state) {
        std::unique_ptr<GpuTexture> texture = Gpu::Get().CreateTexture(levels);
        benchmark::DoNotOptimize(texture.get());
        state.PauseTiming();
        texture.reset();
        Gpu::Get().Draw({&frame.OnGpu(), {{0, 0}, {1, 1}}, std::nullopt});
        state.ResumeTiming();
    }
}

// The GPU's part of a full-screen layer drawn near its size, which keeps its first level alone: uploaded with its three
// smaller levels and then copied within the GPU to its first level alone (1), as a layer read while its draws still
// shrank it was, or uploaded alone (0).
void FirstLevelAloneOfAFullScreenLayer(benchmark::State& state) {
    std::vector<Bitmap> levels{Bitmap(1920, 1080, {40, 90, 160, 255})};
    while (levels.size() < 4) levels.push_back(levels.back().Halved());
    const bool copied = state.range(0) == 1;
    RenderTexture frame(1, 1);
    for (auto _ : state) {
        std::unique_ptr<GpuTexture> texture = Gpu::Get().CreateTexture(
            copied ? std::span<const Bitmap>(levels) : std::span<const Bitmap>(levels).first(1));
        if (copied) texture = Gpu::Get().CopyLevels(*texture, 0, 1);
        benchmark::DoNotOptimize(texture.get());
        state.PauseTiming();
        texture.reset();
        Gpu::Get().Draw({&frame.OnGpu(), {{0, 0}, {1, 1}}, std::nullopt});
        state.ResumeTiming();
    }
}

BENCHMARK(Sprites2000)->Unit(benchmark::kMillisecond);
BENCHMARK(Sprites2000Rasterised)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(Sprites2000OverTheFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(FourFullLayersRasterised)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(FirstUploadOfAFullScreenLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CreateTextureOfAFullScreenLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FirstLevelAloneOfAFullScreenLayer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvane
