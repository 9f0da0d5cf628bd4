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

// The quad as a corner and two edges: a point of it is corner + s * along + t * across, for s and t from 0 to 1.
struct Parallelogram {
    Vertex corner;
    Vec3 along;
    Vec3 across;
    glm::mat2 uvToEdges;

    Vertex At(Vec2 uv) const {
        const Vec2 st = uvToEdges * (uv - corner.uv);
        return {corner.position + st.x * along + st.y * across, uv, corner.color};
    }
};

}  // namespace

bool CoverageCut::Make(const Mesh& mesh, bool atFirstLevel) {
    solid.clear();
    mixed.clear();
    const std::span<const Vertex> quad = mesh.Vertices();
    const Texture* texture = mesh.GetTexture().get();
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
    const Parallelogram shape{a, quad[1].position - a.position, quad[3].position - a.position, glm::inverse(edgesToUv)};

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

    // Neighbours of one kind along a row go as one piece.
    for (int row = first.y; row <= last.y; ++row) {
        for (int column = first.x; column <= last.x;) {
            const TexelCoverage::Kind kind = kindAt(column, row);
            int end = column + 1;
            while (end <= last.x && kindAt(end, row) == kind) ++end;
            if (kind != TexelCoverage::Kind::Clear) {
                const Vec2 low = glm::max(Vec2(column, row) * tileUv, uvLow);
                const Vec2 high = glm::min(Vec2(end, row + 1) * tileUv, uvHigh);
                std::vector<Vertex>& pieces = kind == TexelCoverage::Kind::Solid ? solid : mixed;
                pieces.push_back(shape.At(low));
                pieces.push_back(shape.At({high.x, low.y}));
                pieces.push_back(shape.At(high));
                pieces.push_back(shape.At({low.x, high.y}));
            }
            column = end;
        }
    }
    return true;
}

}  // namespace corvane
