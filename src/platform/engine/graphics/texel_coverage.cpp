#include "platform/engine/graphics/texel_coverage.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr int kSmallestSide = 8 * TexelCoverage::kTile;

struct AlphaRange {
    uint8_t lowest = 255;
    uint8_t highest = 0;
};

}  // namespace

TexelCoverage TexelCoverage::Of(const Bitmap& pixels) {
    TexelCoverage coverage;
    if (std::min(pixels.Width(), pixels.Height()) < kSmallestSide) return coverage;
    const int columns = (pixels.Width() + kTile - 1) / kTile;
    const int rows = (pixels.Height() + kTile - 1) / kTile;

    std::vector<AlphaRange> ranges(static_cast<size_t>(columns) * rows);
    for (int y = 0; y < pixels.Height(); ++y) {
        const Rgba* row = pixels.Data() + static_cast<size_t>(y) * pixels.Width();
        AlphaRange* tiles = ranges.data() + static_cast<size_t>(y / kTile) * columns;
        for (int x = 0; x < pixels.Width(); ++x) {
            AlphaRange& range = tiles[x / kTile];
            range.lowest = std::min(range.lowest, row[x].a);
            range.highest = std::max(range.highest, row[x].a);
        }
    }

    coverage._columns = columns;
    coverage._rows = rows;
    coverage._kinds.reserve(ranges.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            bool clear = true;
            bool solid = true;
            for (int y = std::max(row - 1, 0); y <= std::min(row + 1, rows - 1); ++y) {
                for (int x = std::max(column - 1, 0); x <= std::min(column + 1, columns - 1); ++x) {
                    const AlphaRange& range = ranges[static_cast<size_t>(y) * columns + x];
                    clear = clear && range.highest == 0;
                    solid = solid && range.lowest == 255;
                }
            }
            coverage._kinds.push_back(clear ? Kind::Clear : solid ? Kind::Solid : Kind::Mixed);
        }
    }
    return coverage;
}

}  // namespace corvane
