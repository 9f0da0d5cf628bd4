#include "platform/engine/graphics/coverage_cut.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

bool SameColour(std::span<const Vertex> quad) {
    return std::ranges::all_of(quad, [&](const Vertex& vertex) { return vertex.color == quad[0].color; });
}

bool Near(Vec2 a, Vec2 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec2(1e-4f) * glm::max(Vec2(1), glm::abs(a))));
}

bool RunsAlongAnAxis(Vec2 step) {
    return step.x == 0 || step.y == 0;
}

Vec3 Mix(Vec3 from, Vec3 to, float share) {
    return from * (1 - share) + to * share;
}

// A point of the quad by its texture coordinates. The corners and the points along a side come out exactly as the
// quad's own and as a quad sharing that side gives them: the copies of a tiled picture meet without a seam, and their
// pieces join into one cover.
struct Parallelogram {
    std::span<const Vertex> quad;
    // The axis of the texture along which each edge from the first corner runs.
    int alongAxis;
    int acrossAxis;

    Vertex At(Vec2 uv) const {
        const Vertex& a = quad[0];
        const float s = (uv[alongAxis] - a.uv[alongAxis]) / (quad[1].uv[alongAxis] - a.uv[alongAxis]);
        const float t = (uv[acrossAxis] - a.uv[acrossAxis]) / (quad[3].uv[acrossAxis] - a.uv[acrossAxis]);
        return {Mix(Mix(a.position, quad[1].position, s), Mix(quad[3].position, quad[2].position, s), t), uv, a.color};
    }
};

}  // namespace

bool CoverageCut::Make(const Mesh& mesh, bool atFirstLevel) {
    return Make(mesh.Vertices(), mesh.GetTexture().get(), atFirstLevel);
}

bool CoverageCut::Make(std::span<const Vertex> quad, const Texture* texture, bool atFirstLevel) {
    solid.clear();
    mixed.clear();
    if (quad.size() != 4 || !texture || texture->Repeats || texture->Coverage().IsEmpty() || !SameColour(quad)) {
        return false;
    }
    const Vertex& a = quad[0];
    const Vec2 uvAlong = quad[1].uv - a.uv;
    const Vec2 uvAcross = quad[3].uv - a.uv;
    const glm::mat2 edgesToUv(uvAlong, uvAcross);
    const bool isParallelogram =
        Near(quad[2].uv, quad[1].uv + uvAcross) &&
        glm::all(glm::lessThanEqual(glm::abs(quad[2].position - (quad[1].position + quad[3].position - a.position)),
                                    Vec3(1e-3f) * glm::max(Vec3(1), glm::abs(quad[2].position))));
    if (!isParallelogram || !RunsAlongAnAxis(uvAlong) || !RunsAlongAnAxis(uvAcross) ||
        std::abs(glm::determinant(edgesToUv)) < 1e-12f) {
        return false;
    }
    const Vec2 uvLow = glm::min(a.uv, quad[2].uv);
    const Vec2 uvHigh = glm::max(a.uv, quad[2].uv);
    // Beyond the picture the edge texels stretch, which the squares do not describe.
    if (glm::any(glm::lessThan(uvLow, Vec2(0))) || glm::any(glm::greaterThan(uvHigh, Vec2(1)))) return false;
    const Parallelogram shape{quad, uvAlong.x != 0 ? 0 : 1, uvAcross.x != 0 ? 0 : 1};

    const TexelCoverage& coverage = texture->Coverage();
    const Vec2 size = texture->Size();
    const int tile = atFirstLevel ? TexelCoverage::kFineTile : TexelCoverage::kTile;
    const glm::ivec2 squares = atFirstLevel ? glm::ivec2(coverage.FineColumns(), coverage.FineRows())
                                            : glm::ivec2(coverage.Columns(), coverage.Rows());
    const auto kindAt = [&](int column, int row) {
        return atFirstLevel ? coverage.FineAt(column, row) : coverage.At(column, row);
    };
    const auto tileOf = [&](Vec2 uv) { return glm::ivec2(glm::floor(uv * size / float(tile))); };
    const glm::ivec2 first = glm::max(tileOf(uvLow), glm::ivec2(0));
    const glm::ivec2 last = glm::min(tileOf(uvHigh), squares - 1);
    const Vec2 tileUv = float(tile) / size;

    // Neighbours of one kind along a row go as one piece, and a piece goes on down the rows below while they hold
    // the same run: a backdrop's solid middle is one piece, not a row of them for every square.
    struct Piece {
        int column, end, row;
        TexelCoverage::Kind kind;
    };
    thread_local std::vector<Piece> open;
    thread_local std::vector<Piece> next;
    open.clear();
    const auto close = [&](const Piece& piece, int endRow) {
        if (piece.kind == TexelCoverage::Kind::Clear) return;
        const Vec2 low = glm::max(Vec2(piece.column, piece.row) * tileUv, uvLow);
        const Vec2 high = glm::min(Vec2(piece.end, endRow) * tileUv, uvHigh);
        std::vector<Vertex>& pieces = piece.kind == TexelCoverage::Kind::Solid ? solid : mixed;
        pieces.push_back(shape.At(low));
        pieces.push_back(shape.At({high.x, low.y}));
        pieces.push_back(shape.At(high));
        pieces.push_back(shape.At({low.x, high.y}));
    };
    for (int row = first.y; row <= last.y; ++row) {
        next.clear();
        size_t above = 0;
        for (int column = first.x; column <= last.x;) {
            const TexelCoverage::Kind kind = kindAt(column, row);
            int end = column + 1;
            while (end <= last.x && kindAt(end, row) == kind) ++end;
            // The pieces open from the rows above lie in order along the row: those that end before this run or do
            // not match it end here.
            while (above < open.size() && open[above].end <= column) close(open[above++], row);
            if (above < open.size() && open[above].column == column && open[above].end == end &&
                open[above].kind == kind) {
                next.push_back(open[above++]);
            } else {
                next.push_back({column, end, row, kind});
            }
            column = end;
        }
        while (above < open.size()) close(open[above++], row);
        open.swap(next);
    }
    for (const Piece& piece : open) close(piece, last.y + 1);
    return true;
}

}  // namespace corvane
