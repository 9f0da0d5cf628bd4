// What drawing costs at 1280x720.
#include <benchmark/benchmark.h>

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

void AddDriftingSprites(int count) {
    const Shared<Sprite> art = MakeArt(32, 32, kTranslucent);
    for (int i = 0; i < count; ++i) {
        const Ref<Object> object = AddSprite(art);
        object->SetLocalPosition({i * 37 % 1200 - 600, i * 53 % 680 - 340, 0});
        object->Add<Drifter>();
    }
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
    AddDriftingSprites(2000);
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
    AddDriftingSprites(2000);
    RunWholeFrames(state);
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

BENCHMARK(Sprites2000)->Unit(benchmark::kMillisecond);
BENCHMARK(Sprites2000Rasterised)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(FourFullLayersRasterised)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(FirstUploadOfAFullScreenLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvane
