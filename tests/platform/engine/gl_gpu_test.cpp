#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <dlfcn.h>

#include <gmock/gmock.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/gpu.h"

namespace corvane {
namespace {

// The rasteriser keeps each drawing it has done, with every texture that it sampled, until it takes that drawing up
// for new work, and it keeps as many as it ever had in work at once: the screen that a change let go of stayed in
// memory beside the next screen's pictures, 40 to 70 MB, until a frame of many runs took them up. A texture let go
// of is given back at the next call that takes the device's memory, however many drawings sampled it: a few, as a
// frame with some render textures has in work, or many, as a loaded machine leaves behind a frame of many runs.
TEST(GlGpu, ATextureLetGoOfIsGivenBackFromEveryDrawingThatSampledIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of the large blocks";
#elif defined(__GLIBC__)
    // Only a rasteriser with threads of its own keeps more than one drawing. The device opens here where the test runs
    // alone in its process, as ctest runs each.
    setenv("LP_NUM_THREADS", "4", 1);
    Gpu& gpu = Gpu::Get();
    const Bitmap one(1, 1, Rgba{});
    const Bitmap pixels(2048, 2048, Rgba{255, 255, 255, 255});
    // The first releases make the room that the rasteriser keeps for its drawings, which would count against what the
    // one measured gives back.
    for (int release = 0; release < 3; ++release) {
        gpu.CreateTexture({&pixels, 1}).reset();
        gpu.CreateTexture({&one, 1}).reset();
    }

    const std::unique_ptr<GpuTexture> slow = gpu.CreateTarget(512, 512, Sampling::Filtered);
    std::vector<std::unique_ptr<GpuTexture>> targets;
    for (int target = 0; target < 2; ++target) targets.push_back(gpu.CreateTarget(8, 8, Sampling::Filtered));
    const std::array quad = WholeViewportQuad();
    constexpr uint32_t kSlowLayers = 24;
    std::vector<GpuVertex> layers;
    for (uint32_t layer = 0; layer < kSlowLayers; ++layer) layers.insert(layers.end(), quad.begin(), quad.end());
    for (const int small : {8, 40}) {
        SCOPED_TRACE(small);
        std::unique_ptr<GpuTexture> large = gpu.CreateTexture({&pixels, 1});
        const GpuBatch slowBatch{.texture = large.get(), .quadCount = kSlowLayers};
        const GpuBatch batch{.texture = large.get(), .quadCount = 1};
        gpu.Read(*targets.front());
        // While the slow drawing is in work, each small one after it, into one target and then the other, is a
        // drawing of its own.
        gpu.Draw({slow.get(), {{0, 0}, {512, 512}}, std::nullopt, layers, {&slowBatch, 1}});
        for (int drawing = 0; drawing < small; ++drawing)
            gpu.Draw({targets[drawing % 2].get(), {{0, 0}, {8, 8}}, std::nullopt, quad, {&batch, 1}});
        for (const std::unique_ptr<GpuTexture>& target : targets)
            EXPECT_EQ(gpu.Read(*target).At(4, 4), (Rgba{255, 255, 255, 255}));

        // Large blocks have pages of their own (core/memory.cpp), so the 16 MB go whole or not at all; room that the
        // rasteriser makes meanwhile for more drawings (some 35 KB each, where the first releases made less) comes
        // off.
        const size_t held = mallinfo2().hblkhd;
        large.reset();
        const std::unique_ptr<GpuTexture> next = gpu.CreateTexture({&one, 1});
        EXPECT_GE(held - std::min(held, mallinfo2().hblkhd), size_t{12} << 20);
    }
#endif
}

// The rasteriser's thread counts itself through a fence and unlocks it only after waking its waiters; a fence asked
// without waiting reads as passed in between and lets go of its hold. Under the fence watch (tests/fence_watch.cpp,
// which widens that moment), runs drawn into one target and then another, with a copy now and then, free no fence
// that the thread still holds: not in the device's own fence calls, nor where the rasteriser ends a drawing of its own
// accord, as it does when a texture that the drawing samples is written, a target is made or one drawn is read back.
// The window's heap broke so under load.
TEST(GlGpu, NoFenceGoesWhileTheRasteriserStillHoldsIt) {
    using Count = long (*)();
    const auto lateUnlocks = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "corvane_fence_watch_late_unlocks"));
    const auto lateElsewhere =
        reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "corvane_fence_watch_late_unlocks_elsewhere"));
    if (!lateUnlocks || !lateElsewhere) GTEST_SKIP() << "runs under the fence watch, as engine.fence_watch does";
    setenv("LP_NUM_THREADS", "1", 1);
    Gpu& gpu = Gpu::Get();
    const Bitmap white(4, 4, Rgba{255, 255, 255, 255});
    const std::unique_ptr<GpuTexture> picture = gpu.CreateTexture({&white, 1});
    std::array<std::unique_ptr<GpuTexture>, 2> targets;
    for (std::unique_ptr<GpuTexture>& target : targets) target = gpu.CreateTarget(64, 64, Sampling::Filtered);
    const GpuBatch batch{.texture = picture.get(), .quadCount = 1};
    const std::array quad = WholeViewportQuad();
    Bitmap read;
    for (int run = 0; run < 2000; ++run) {
        GpuTexture& target = *targets[run % 2];
        gpu.Draw({&target, {{0, 0}, {64, 64}}, std::nullopt, quad, {&batch, 1}});
        if (run % 50 == 0) gpu.Copy(*targets[0], targets[1].get(), Rect{{0, 0}, {64, 64}});
        if (run % 3 == 0) gpu.WriteLevel(*picture, 0, white, 0, 0, 4);
        if (run % 3 == 1) gpu.Draw({&target, {{0, 0}, {64, 64}}, std::nullopt, quad, {&batch, 1}});
        if (run % 7 == 0) gpu.CreateTarget(8, 8, Sampling::Nearest);
        if (run % 11 == 0) gpu.ReadInto(target, Rect{{0, 0}, {8, 8}}, read);
    }
    gpu.Finish();
    EXPECT_EQ(gpu.Read(*targets[1]).At(8, 8), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(lateUnlocks(), 0);
    EXPECT_EQ(lateElsewhere(), 0);
}

// The driver reads back the rectangles of each frame that changed, as the window sends them: a bitmap made for each
// rectangle took fresh pages from the system for every one over a quarter of a megabyte and cleared them, several
// milliseconds a frame of the drawing thread that the window never spends. Read into one kept bitmap, the rectangles
// come out as a reading of each would give them, in the memory that the largest took.
TEST(GlGpu, RectanglesReadIntoAKeptBitmapComeOutAsReadAndTakeNoNewMemory) {
    Gpu& gpu = Gpu::Get();
    const std::unique_ptr<GpuTexture> target = gpu.CreateTarget(64, 48, Sampling::Filtered);
    Bitmap art(2, 2);
    art.At(0, 0) = {255, 0, 0, 255};
    art.At(1, 0) = {0, 255, 0, 255};
    art.At(0, 1) = {0, 0, 255, 255};
    art.At(1, 1) = {255, 255, 255, 128};
    const std::unique_ptr<GpuTexture> picture = gpu.CreateTexture({&art, 1});
    const GpuBatch batch{.texture = picture.get(), .quadCount = 1};
    const std::array quad = WholeViewportQuad();
    gpu.Draw({target.get(), {{0, 0}, {64, 48}}, Color::Clear(), quad, {&batch, 1}});

    Bitmap kept;
    gpu.ReadInto(*target, kept);
    const Rgba* memory = kept.Data();
    for (const Rect& area :
         {Rect{{3, 5}, {40, 30}}, Rect{{0, 0}, {64, 48}}, Rect{{50.5f, 2}, {64, 47.5f}}, Rect{{60, 40}, {90, 90}}}) {
        SCOPED_TRACE(testing::Message() << area.min.x << "," << area.min.y << " " << area.max.x << "," << area.max.y);
        const Bitmap read = gpu.Read(*target, area);
        gpu.ReadInto(*target, area, kept);
        ASSERT_EQ(kept.Width(), read.Width());
        ASSERT_EQ(kept.Height(), read.Height());
        EXPECT_EQ(kept.EncodePng(), read.EncodePng());
        EXPECT_EQ(kept.Data(), memory);
    }
}

// The glyph page holds a byte a texel. Whatever shading draws it, each texel shows as white covering as much as the
// byte says, as a page of white pixels of that alpha drew, and a band of rows written later changes only those rows.
TEST(GlGpu, ACoverageTextureHoldsAByteATexelAndDrawsAsWhiteOfThatAlpha) {
    Gpu& gpu = Gpu::Get();
    // Rows of an odd width do not start at a multiple of four bytes.
    constexpr int kWidth = 5;
    constexpr int kHeight = 3;
    std::vector<uint8_t> coverage(kWidth * kHeight);
    for (size_t texel = 0; texel < coverage.size(); ++texel) coverage[texel] = static_cast<uint8_t>(texel * 18);
    const std::unique_ptr<GpuTexture> page = gpu.CreateCoverage(kWidth, kHeight);
    EXPECT_EQ(page->Bytes(), coverage.size());
    page->WriteCoverage(coverage, 0, {{0, 0}, {kWidth, kHeight}});
    const std::array<uint8_t, kWidth> lastRow{255, 0, 200, 1, 128};
    const uint64_t before = gpu.Changes();
    page->WriteCoverage(lastRow, kHeight - 1, {{0, kHeight - 1}, {kWidth, kHeight}});
    std::copy(lastRow.begin(), lastRow.end(), coverage.end() - kWidth);
    // With the texel above that a filtered sample reads, but not the first row.
    ASSERT_TRUE(page->WrittenSince(before));
    EXPECT_FLOAT_EQ(page->WrittenSince(before)->min.y, 1.0f / kHeight);

    const std::unique_ptr<GpuTexture> target = gpu.CreateTarget(kWidth, kHeight, Sampling::Filtered);
    const std::array quad = WholeViewportQuad();
    for (const Shading shading : {Shading::FullSize, Shading::Textured, Shading::Effects}) {
        SCOPED_TRACE(static_cast<int>(shading));
        const GpuBatch batch{.texture = page.get(), .shading = shading, .quadCount = 1};
        gpu.Draw({target.get(), {{0, 0}, {kWidth, kHeight}}, Color::Clear(), quad, {&batch, 1}});
        const Bitmap drawn = gpu.Read(*target);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t covered = coverage[y * kWidth + x];
                EXPECT_EQ(drawn.At(x, y), (Rgba{covered, covered, covered, covered})) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace corvane
