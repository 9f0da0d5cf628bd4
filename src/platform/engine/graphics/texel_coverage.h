// Which squares of a large picture are wholly clear and which wholly solid. A quad over such a picture can leave out
// the first and draw the second without blending: full-screen backdrops are mostly one or the other, and blending
// every pixel of them is most of a frame's cost on a software rasteriser. It also tells, by blocks of a few texels,
// where the picture is drawn at all, for touches that should fall through its clear gaps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/graphics/bitmap.h"

namespace corvane {

class TexelCoverage {
public:
    static constexpr int kTile = 32;
    // The squares of a picture drawn from its first level alone at about its own size, whose filtering reaches only a
    // texel past what it samples.
    static constexpr int kFineTile = 16;
    enum class Kind : uint8_t { Clear, Mixed, Solid };

    TexelCoverage() = default;
    // Pictures smaller than a few squares on a side are not worth it: they get an empty coverage.
    static TexelCoverage Of(const Bitmap& pixels);

    bool IsEmpty() const { return _columns == 0; }
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    // Clear or solid only when the neighbouring squares are too, since filtering and the smaller mip levels mix
    // their texels in at the edges.
    Kind At(int column, int row) const { return _kinds[row * _columns + column]; }
    // The same by squares of kFineTile, each clear or solid when it is so with a texel around it: a quad drawn from the
    // first level alone without shrinking it (the lobby's layers) leaves out the clear texels along thin shapes that
    // a whole square of neighbours would keep, some of each layer's blended pixels.
    int FineColumns() const { return _fineColumns; }
    int FineRows() const { return _fineRows; }
    Kind FineAt(int column, int row) const { return _fineKinds[row * _fineColumns + column]; }
    // Whether every texel from `low` up to but not including `high` is opaque, told by blocks of a few texels, so
    // that a small part of the picture drawn large (the middle of a framed panel) can be drawn without blending.
    bool IsSolidWithin(glm::ivec2 low, glm::ivec2 high) const { return AllWithin(_solidBlocks, low, high); }
    // Whether every texel there is opaque white, so that a quad drawn from it at its full size shows its own colour
    // alone: the plain fills that tints are made of.
    bool IsWhiteWithin(glm::ivec2 low, glm::ivec2 high) const { return AllWithin(_whiteBlocks, low, high); }
    // Whether the block of a few texels around this one is drawn, none of its texels less than a quarter opaque: what
    // a touch on the picture's art hits, a figure's limb rather than the clear gap beside it. False outside the
    // picture, and for an empty coverage, which knows nothing.
    bool IsDrawnAt(glm::ivec2 texel) const;
    // What the blocks' bits take, the drawn ones' alone: a bit for each block of kBlock by kBlock texels.
    size_t DrawnMaskBytes() const { return _drawnBlocks.size() * sizeof(uint64_t); }

    static constexpr int kBlock = 4;

private:
    bool AllWithin(const std::vector<uint64_t>& blocks, glm::ivec2 low, glm::ivec2 high) const;

    int _columns = 0;
    int _rows = 0;
    std::vector<Kind> _kinds;
    int _fineColumns = 0;
    int _fineRows = 0;
    std::vector<Kind> _fineKinds;
    // A bit for each block, set where all its texels are opaque; a row of blocks takes whole words.
    glm::ivec2 _size{0};
    int _blockWords = 0;
    std::vector<uint64_t> _solidBlocks;
    std::vector<uint64_t> _whiteBlocks;
    std::vector<uint64_t> _drawnBlocks;
};

}  // namespace corvane
