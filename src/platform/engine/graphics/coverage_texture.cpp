/*
 * Keeps a byte of coverage for each texel in main memory and brings the GPU's copy up to date only
 * when OnGpu asks for it. The writing methods change the bytes and widen one pending rectangle and
 * range of rows through MarkChanged. OnGpu creates the GPU texture if there is none, uploads the
 * pending rows in one call and empties the range.
 */
#include "platform/engine/graphics/coverage_texture.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/gpu.h"

namespace corvane {

CoverageTexture::CoverageTexture(int width, int height, std::string name)
    : Texture(width, height, std::move(name)), _coverage(static_cast<size_t>(width) * height) {
    // The whole page counts as changed, so the first upload also sends the zeroed texels that
    // nobody wrote.
    MarkChanged(0, 0, width, height);
}

void CoverageTexture::Write(std::span<const uint8_t> coverage, int x, int y, int width, int height) {
    Require(x >= 0 && y >= 0 && x + width <= Width() && y + height <= Height() &&
                coverage.size() == static_cast<size_t>(width) * height,
            "A patch of {}x{} at {}, {} does not fit the texture '{}'", width, height, x, y, Name());
    for (int row = 0; row < height; ++row) {
        std::copy_n(coverage.begin() + static_cast<ptrdiff_t>(row) * width, width,
                    _coverage.begin() + static_cast<ptrdiff_t>(y + row) * Width() + x);
    }
    MarkChanged(x, y, width, height);
}

void CoverageTexture::WriteTop(const CoverageTexture& other) {
    Require(other.Width() == Width() && other.Height() <= Height(), "The texture '{}' does not fit '{}'", other.Name(),
            Name());
    // Equal widths make the rows line up, so one run of bytes will do; rows below the other's
    // height stay as they were.
    std::copy(other._coverage.begin(), other._coverage.end(), _coverage.begin());
    MarkChanged(0, 0, Width(), other.Height());
}

void CoverageTexture::MarkChanged(int x, int y, int width, int height) {
    const Rect changed{Vec2(static_cast<float>(x), static_cast<float>(y)),
                       Vec2(static_cast<float>(x + width), static_cast<float>(y + height))};
    // An empty range means that nothing is pending and _changed is left over from an earlier
    // upload, so it is replaced, not joined. Pending rows 2 to 5 joined with 10 to 12 become 2 to
    // 12, the untouched rows between included.
    const bool anyBefore = _endChangedRow > _firstChangedRow;
    _changed = anyBefore ? _changed.Union(changed) : changed;
    _firstChangedRow = anyBefore ? std::min(_firstChangedRow, y) : y;
    _endChangedRow = std::max(anyBefore ? _endChangedRow : 0, y + height);
}

const Bitmap& CoverageTexture::Pixels() {
    _looked.emplace(Width(), Height(), Rgba{255, 255, 255, 0});
    for (size_t texel = 0; texel < _coverage.size(); ++texel) _looked->Data()[texel].a = _coverage[texel];
    return *_looked;
}

GpuTexture& CoverageTexture::OnGpu() {
    if (!_gpu) _gpu = Gpu::Get().CreateCoverage(Width(), Height());
    if (_endChangedRow > _firstChangedRow) {
        ++DrawStats::Totals().TextureUploads;
        const auto first = static_cast<ptrdiff_t>(_firstChangedRow) * Width();
        const auto end = static_cast<ptrdiff_t>(_endChangedRow) * Width();
        _gpu->WriteCoverage(std::span(_coverage).subspan(first, end - first), _firstChangedRow, _changed);
        _firstChangedRow = _endChangedRow = 0;
    }
    return *_gpu;
}

}  // namespace corvane
