/*
 * Boils a bitmap's alpha down to tables at three grains: coarse tiles, fine tiles and small blocks
 * with a bit each. One pass over the pixels gathers the coarse ranges and the block bits together,
 * the coarse tiles are then judged along with their neighbours, and a second pass gathers the fine
 * tiles. The point and area queries read the block bits alone, never the pixels, and answer false
 * for an empty coverage. Counts of squares round up, so a partial one at the right or bottom edge
 * is judged by the texels it has.
 */
#include "platform/engine/graphics/texel_coverage.h"

#include <algorithm>
#include <bit>

namespace corvane {
namespace {

constexpr int kSmallestSide = 8 * TexelCoverage::kTile;
// A block counts as drawn, for touches, where every texel is at least this opaque: a touch that it takes always lands
// on some of the art, never on the clear beside a rim, at the cost of the block or so along the rim inside it.
constexpr uint8_t kDrawnAlpha = 64;

// Starts inverted, so that the first texel taken in sets both ends.
struct AlphaRange {
    uint8_t lowest = 255;
    uint8_t highest = 0;
};

// The alpha range of each square of `tile` texels with a texel around it, clipped to the picture.
std::vector<AlphaRange> RangesWithAMargin(const Bitmap& pixels, int tile, int columns, int rows) {
    const int width = pixels.Width();
    const int height = pixels.Height();
    std::vector<AlphaRange> ranges(static_cast<size_t>(columns) * rows);
    std::vector<AlphaRange> ofRow(columns);
    for (int y = 0; y < height; ++y) {
        const Rgba* row = pixels.Data() + static_cast<size_t>(y) * width;
        for (int column = 0; column < columns; ++column) {
            AlphaRange range;
            // For a tile of 16, column 1 owns texels 16 to 31 and reads 15 to 32, so `end` is 33.
            const int end = std::min(width, (column + 1) * tile + 1);
            for (int x = std::max(column * tile - 1, 0); x < end; ++x) {
                range.lowest = std::min(range.lowest, row[x].a);
                range.highest = std::max(range.highest, row[x].a);
            }
            ofRow[column] = range;
        }
        // The row is its own square's, and the margin of the square above or below where it borders one.
        const int own = y / tile;
        // -1 stands for no square. With a tile of 16, row 15 goes into squares 0 and 1, row 16
        // into 1 and 0, row 17 into 1 alone; past the last square the check below drops it.
        for (const int square : {own, y % tile == 0 ? own - 1 : -1, (y + 1) % tile == 0 ? own + 1 : -1}) {
            if (square < 0 || square >= rows) continue;
            AlphaRange* into = ranges.data() + static_cast<size_t>(square) * columns;
            for (int column = 0; column < columns; ++column) {
                into[column].lowest = std::min(into[column].lowest, ofRow[column].lowest);
                into[column].highest = std::max(into[column].highest, ofRow[column].highest);
            }
        }
    }
    return ranges;
}

TexelCoverage::Kind KindOf(const AlphaRange& range) {
    return range.highest == 0    ? TexelCoverage::Kind::Clear
           : range.lowest == 255 ? TexelCoverage::Kind::Solid
                                 : TexelCoverage::Kind::Mixed;
}

}  // namespace

TexelCoverage TexelCoverage::Of(const Bitmap& pixels) {
    TexelCoverage coverage;
    // The shorter side decides: the limit is 256 texels, so a picture of 1000 by 200 gets an empty
    // coverage.
    if (std::min(pixels.Width(), pixels.Height()) < kSmallestSide) return coverage;
    const int columns = (pixels.Width() + kTile - 1) / kTile;
    const int rows = (pixels.Height() + kTile - 1) / kTile;

    std::vector<AlphaRange> ranges(static_cast<size_t>(columns) * rows);
    const int blockColumns = (pixels.Width() + kBlock - 1) / kBlock;
    const int blockRows = (pixels.Height() + kBlock - 1) / kBlock;
    coverage._size = {pixels.Width(), pixels.Height()};
    // For a width of 1920 there are 480 blocks in a row, which take 8 words. The spare bits at a
    // row's end stay set, and the queries' bounds checks keep them from being read as blocks.
    coverage._blockWords = (blockColumns + 63) / 64;
    // Set first, and cleared by every texel that is not opaque.
    coverage._solidBlocks.assign(static_cast<size_t>(coverage._blockWords) * blockRows, ~uint64_t{0});
    coverage._whiteBlocks = coverage._solidBlocks;
    coverage._drawnBlocks = coverage._solidBlocks;
    for (int y = 0; y < pixels.Height(); ++y) {
        const Rgba* row = pixels.Data() + static_cast<size_t>(y) * pixels.Width();
        AlphaRange* tiles = ranges.data() + static_cast<size_t>(y / kTile) * columns;
        const size_t rowOfBlocks = static_cast<size_t>(y / kBlock) * coverage._blockWords;
        uint64_t* blocks = coverage._solidBlocks.data() + rowOfBlocks;
        uint64_t* whites = coverage._whiteBlocks.data() + rowOfBlocks;
        uint64_t* drawn = coverage._drawnBlocks.data() + rowOfBlocks;
        for (int x = 0; x < pixels.Width(); ++x) {
            AlphaRange& range = tiles[x / kTile];
            range.lowest = std::min(range.lowest, row[x].a);
            range.highest = std::max(range.highest, row[x].a);
            // All ones but for this block's bit: x = 300 is in block 75, which is bit 11 of word
            // 1.
            const uint64_t bit = ~(uint64_t{1} << (x / kBlock % 64));
            if (row[x].a != 255) blocks[x / kBlock / 64] &= bit;
            // Compares the four channels at once, so white that is not fully opaque fails too.
            if (std::bit_cast<uint32_t>(row[x]) != ~uint32_t{0}) whites[x / kBlock / 64] &= bit;
            if (row[x].a < kDrawnAlpha) drawn[x / kBlock / 64] &= bit;
        }
    }

    coverage._columns = columns;
    coverage._rows = rows;
    coverage._kinds.reserve(ranges.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            bool clear = true;
            bool solid = true;
            // One half-clear texel in tile (5, 5) thus makes all nine tiles from (4, 4) to (6, 6)
            // Mixed. Neighbours beyond the grid are left out, so a tile at the picture's edge can
            // still be clear or solid.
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
    coverage._fineColumns = (pixels.Width() + kFineTile - 1) / kFineTile;
    coverage._fineRows = (pixels.Height() + kFineTile - 1) / kFineTile;
    const std::vector<AlphaRange> fine =
        RangesWithAMargin(pixels, kFineTile, coverage._fineColumns, coverage._fineRows);
    coverage._fineKinds.reserve(fine.size());
    for (const AlphaRange& range : fine) coverage._fineKinds.push_back(KindOf(range));
    return coverage;
}

bool TexelCoverage::IsDrawnAt(glm::ivec2 texel) const {
    // The bounds are checked before the division, which rounds towards zero: texel -1 would
    // otherwise land in block 0.
    if (IsEmpty() || glm::any(glm::lessThan(texel, glm::ivec2(0))) || glm::any(glm::greaterThanEqual(texel, _size)))
        return false;
    const glm::ivec2 block = texel / kBlock;
    return (_drawnBlocks[static_cast<size_t>(block.y) * _blockWords + block.x / 64] >> (block.x % 64) & 1) != 0;
}

bool TexelCoverage::AllWithin(const std::vector<uint64_t>& bits, glm::ivec2 low, glm::ivec2 high) const {
    // An empty or inverted area is refused here rather than passing for want of a block to fail
    // it.
    if (IsEmpty() || glm::any(glm::lessThan(low, glm::ivec2(0))) || glm::any(glm::greaterThan(high, _size)) ||
        glm::any(glm::lessThanEqual(high, low))) {
        return false;
    }
    // Blocks touched in part must pass whole, so the answer errs towards false: texels 2 to 5 need
    // blocks 0 and 1, that is texels 0 to 7.
    const glm::ivec2 first = low / kBlock;
    // `high` is exclusive: 8 ends in block 1, and without the subtraction block 2 would be asked
    // for as well.
    const glm::ivec2 last = (high - 1) / kBlock;
    for (int row = first.y; row <= last.y; ++row) {
        const uint64_t* words = bits.data() + static_cast<size_t>(row) * _blockWords;
        for (int word = first.x / 64; word <= last.x / 64; ++word) {
            const int from = word == first.x / 64 ? first.x % 64 : 0;
            const int to = word == last.x / 64 ? last.x % 64 : 63;
            // Bits `from` to `to`, both included. Blocks 70 to 130 ask for bits 6 to 63 of word 1
            // and 0 to 2 of word 2. A `to` of 63 has its own case because shifting a 64-bit value
            // by 64 is undefined.
            const uint64_t wanted =
                (to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1) & ~((uint64_t{1} << from) - 1);
            if ((words[word] & wanted) != wanted) return false;
        }
    }
    return true;
}

}  // namespace corvane
