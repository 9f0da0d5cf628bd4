// A picture of one channel that may be written to: how much of each texel is covered, drawn as white of that alpha.
// The text's glyph page is one: a byte a texel in main memory and on the GPU, where a picture of four channels would
// hold four in each.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/graphics/texture.h"

namespace corvane {

class CoverageTexture : public Texture {
public:
    // Clear but for what is written.
    CoverageTexture(int width, int height, std::string name = {});

    uint8_t At(int x, int y) const { return _coverage[static_cast<size_t>(y) * Width() + x]; }
    // Replaces `width` by `height` texels from (x, y) on with `coverage`, row by row; only the rows changed travel to
    // the GPU.
    void Write(std::span<const uint8_t> coverage, int x, int y, int width, int height);
    // Copies the whole of a texture as wide and no taller into its top rows.
    void WriteTop(const CoverageTexture& other);

    // White of each texel's coverage, made anew at each call: for tests and tools that look at the page.
    const Bitmap& Pixels() override;
    GpuTexture& OnGpu() override;

private:
    void MarkChanged(int x, int y, int width, int height);

    std::vector<uint8_t> _coverage;
    std::optional<Bitmap> _looked;
    // The texels written since the last upload, from the top left, and the rows they lie in.
    Rect _changed;
    int _firstChangedRow = 0;
    int _endChangedRow = 0;
};

}  // namespace corvane
