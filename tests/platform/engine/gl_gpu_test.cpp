#include <array>
#include <memory>

#include <gmock/gmock.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/gpu.h"

namespace corvane {
namespace {

// The rasteriser keeps every texture that its last drawing sampled until it draws again: the screen that a change
// let go of stayed in memory beside the next screen's pictures, 30 to 60 MB for half a second, until the next
// screen's first frame. A texture let go of is given back at the next call that takes the device's memory.
TEST(GlGpu, ATextureLetGoOfAfterADrawingIsGivenBackBeforeTheNextDrawing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of the large blocks";
#elif defined(__GLIBC__)
    Gpu& gpu = Gpu::Get();
    const std::unique_ptr<GpuTexture> target = gpu.CreateTarget(8, 8, Sampling::Filtered);
    std::unique_ptr<GpuTexture> large;
    {
        const Bitmap pixels(2048, 2048, Rgba{255, 255, 255, 255});
        large = gpu.CreateTexture({&pixels, 1});
    }
    const auto corner = [](float x, float y) {
        return GpuVertex{.position = {x, y, 0, 1}, .uv = {(x + 1) / 2, (1 - y) / 2}, .color = {255, 255, 255, 255}};
    };
    const std::array quad{corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
    const GpuBatch batch{.texture = large.get(), .quadCount = 1};
    gpu.Draw({target.get(), {{0, 0}, {8, 8}}, std::nullopt, quad, {&batch, 1}});
    EXPECT_EQ(gpu.Read(*target).At(4, 4), (Rgba{255, 255, 255, 255}));

    // Large blocks have pages of their own (core/memory.cpp), so the 16 MB come and go whole.
    const size_t held = mallinfo2().hblkhd;
    large.reset();
    const Bitmap one(1, 1, Rgba{});
    const std::unique_ptr<GpuTexture> next = gpu.CreateTexture({&one, 1});
    EXPECT_GE(held - std::min(held, mallinfo2().hblkhd), size_t{16} << 20);
#endif
}

}  // namespace
}  // namespace corvane
