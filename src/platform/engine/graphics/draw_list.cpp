#include "platform/engine/graphics/draw_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>
#include <ranges>

#include "platform/engine/graphics/coverage_cut.h"

namespace corvane {
namespace {

constexpr Rect kViewport{{-1, -1}, {1, 1}};
// How many draw calls back a mesh may move to join one that it fits.
constexpr size_t kGroupsSearched = 12;
// Drawing without blending costs a draw call, which only a mesh that covers much of the viewport (2 x 2) pays back.
constexpr float kAreaWorthOpaque = 1;
// Cutting a quad along its picture's squares (CoverageCut) pays back only over a good part of the viewport.
constexpr float kAreaWorthCutting = 1;
// A copy of a tiled backdrop is cut on its own from this much of the viewport up, where its mesh as a whole is worth
// cutting: the battle's sky, quay and docks are six to nine copies each.
constexpr float kAreaWorthCuttingACopy = 0.25f;

// Four floats that the compiler keeps in one vector register.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = int __attribute__((vector_size(16)));

struct LaneMatrix {
    Lanes x, y, z, w;

    Lanes Point(const Vec3& p) const { return x * p.x + y * p.y + z * p.z + w; }
    Lanes Times(const Vec4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    LaneMatrix Times(const Mat4& m) const { return {Times(m[0]), Times(m[1]), Times(m[2]), Times(m[3])}; }
};

Lanes Min(Lanes a, Lanes b) {
    return a < b ? a : b;
}

Lanes Max(Lanes a, Lanes b) {
    return a > b ? a : b;
}

Rgba Premultiplied(Rgba color, Lanes tint, BlendMode blend) {
    const Lanes straight = __builtin_convertvector(IntLanes{color.r, color.g, color.b, color.a}, Lanes) * tint;
    const Lanes clamped = Min(Max(straight, Lanes{}), Lanes{} + 255);
    const float alpha = clamped[3] * (1.0f / 255);
    const Lanes factor{alpha, alpha, alpha, blend == BlendMode::Additive ? 0.0f : 1.0f};
    const IntLanes bytes = __builtin_convertvector(clamped * factor + 0.5f, IntLanes);
    return std::bit_cast<Rgba>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

uint8_t ToByte(float fraction) {
    return static_cast<uint8_t>(Clamp01(fraction) * 255 + 0.5f);
}

// Most meshes of a frame share their colour and tint with the one before, as neighbours within a mesh nearly always do.
class ColourMemo {
public:
    Rgba Premultiply(Rgba source, Lanes tint, BlendMode blend) {
        const bool same =
            std::bit_cast<uint32_t>(source) == std::bit_cast<uint32_t>(_source) &&
            std::bit_cast<std::array<uint32_t, 4>>(tint) == std::bit_cast<std::array<uint32_t, 4>>(_tint) &&
            blend == _blend;
        if (!same) {
            _source = source;
            _tint = tint;
            _blend = blend;
            _result = Premultiplied(source, tint, blend);
        }
        return _result;
    }

private:
    Rgba _source{};
    Lanes _tint{};
    BlendMode _blend = BlendMode::Alpha;
    Rgba _result = Premultiplied({}, Lanes{}, BlendMode::Alpha);
};

// Writes the vertices as the GPU takes them, and returns what they cover of the viewport.
Rect Project(std::span<const Vertex> vertices, const LaneMatrix& toClip, const DrawStyle& style, GpuVertex* out) {
    thread_local ColourMemo memo;
    const Lanes tint = std::bit_cast<Lanes>(style.tint);
    const uint8_t grey = ToByte(style.grey);
    const uint8_t flash = ToByte(style.flash);
    Rgba source = vertices.front().color;
    Rgba color = memo.Premultiply(source, tint, style.blend);
    Lanes lowest = Lanes{} + std::numeric_limits<float>::max();
    Lanes highest = -lowest;
    bool reachesBehindCamera = false;

    for (const Vertex& vertex : vertices) {
        if (std::bit_cast<uint32_t>(vertex.color) != std::bit_cast<uint32_t>(source)) {
            source = vertex.color;
            color = memo.Premultiply(source, tint, style.blend);
        }
        const Lanes position = toClip.Point(vertex.position);
        const Lanes onViewport = position / position[3];
        reachesBehindCamera |= position[3] <= 0;
        lowest = Min(lowest, onViewport);
        highest = Max(highest, onViewport);
        *out++ = {std::bit_cast<Vec4>(position), vertex.uv, color, grey, flash};
    }
    if (reachesBehindCamera) return kViewport;
    return Rect{{lowest[0], lowest[1]}, {highest[0], highest[1]}}.Intersection(kViewport);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool LeavesAlone(const SoftClip& clip, const Rect& extent) {
    const Rect inner{clip.area.min + clip.softness, clip.area.max - clip.softness};
    return inner.Contains(extent.min) && inner.Contains(extent.max);
}

// With the shader's bias the second mip level is chosen from about 2.07 texels to a pixel on.
constexpr float kMostTexelsAtFullSize = 1.9f;

// The texels that one pixel's step across the screen moves through, a column for each axis of the screen, on a quad
// in the plane of the screen. None for a quad that covers no pixels.
std::optional<glm::mat2> TexelStepsPerPixel(std::span<const GpuVertex> quad, Vec2 textureSize, Vec2 pixelsPerUnit) {
    const auto onScreen = [&](const GpuVertex& vertex) {
        return Vec2(vertex.position) / vertex.position.w * pixelsPerUnit;
    };
    const glm::mat2 pixelSteps(onScreen(quad[1]) - onScreen(quad[0]), onScreen(quad[3]) - onScreen(quad[0]));
    const glm::mat2 texelSteps((quad[1].uv - quad[0].uv) * textureSize, (quad[3].uv - quad[0].uv) * textureSize);
    if (std::abs(glm::determinant(pixelSteps)) < 1e-6f) return std::nullopt;
    return texelSteps * glm::inverse(pixelSteps);
}

// How many texels one pixel's step moves through, at most, which is what picks the mip level; 0 for no pixels.
float TexelsPerPixel(std::span<const GpuVertex> quad, Vec2 textureSize, Vec2 pixelsPerUnit) {
    const std::optional<glm::mat2> steps = TexelStepsPerPixel(quad, textureSize, pixelsPerUnit);
    return steps ? std::max(glm::length((*steps)[0]), glm::length((*steps)[1])) : 0;
}

// Below this many texels to a pixel, on both axes, a draw may sample the first mip level: the shader's bias picks the
// second from about 2.07 on, and a little more keeps rounding and the rasteriser's own measure of the step on the
// safe side.
constexpr float kFewestTexelsForSecondLevel = 2.2f;
// From this many texels to a pixel on, where a draw may still sample the first level, the half copy is drawn at a
// texel to a pixel or more, shrunk and never enlarged: what a view a tenth further back draws. A quad turned on the
// screen counts by its steps' own lengths too: turned by 45 degrees, art shrunk to 2.8 texels to a pixel has steps
// of 2.0 texels along each of the texture's axes, and the shader samples its first level, which its half copy, at 1.4
// texels to a pixel, stands in for.
constexpr float kFewestTexelsForTheHalfCopyOverTheBudget = 2.0f;
// From this many on, by the largest measure of a step that the rasteriser may take (the sum of its lengths along the
// texture's two axes), a draw may sample a level below the first.
constexpr float kMostTexelsForTheFirstLevelAlone = 1.9f;
// Where a quad's steps follow the texture's axes, every measure is the step itself, and only the shader's own
// boundary, 2 to the power 1.05 texels, less a little for rounding, picks a smaller level.
constexpr float kMostTexelsAlongTheAxesForTheFirstLevelAlone = 2.065f;

struct LevelsSampled {
    // 0 or 1.
    int finest = 1;
    // Whether any quad may sample a level below the first.
    bool shrinks = false;
    // Whether any quad that may sample the first is drawn at fewer texels to a pixel than the half copy stands in for,
    // by the longest part of its steps along the texture's axes and by the shorter step's length.
    bool close = false;
};

// Which mip levels the quads sample. The rasteriser picks a quad's level by the longer of its pixel's two steps through
// the texture, one for each axis of the screen, so a quad samples the first level only where both are short: art
// stretched along one axis (a beam drawn four times its width across the deck) and shrunk along the other is drawn
// from its smaller levels alone. For the finest, each step is counted by the larger of its parts along the texture's
// two axes, which is no more than any measure of its length the rasteriser may take; for the levels below the first,
// by their sum, which is no less. In perspective, whose far side shrinks more than its corners tell, any level may be
// sampled.
LevelsSampled LevelsSampledBy(std::span<const GpuVertex> quads, Vec2 textureSize, Vec2 viewportPixels,
                              Shading shading) {
    if (shading == Shading::FullSize) return {0, false, true};
    if (viewportPixels.x <= 0 || viewportPixels.y <= 0) return {0, true, true};
    const Vec2 pixelsPerUnit = viewportPixels * 0.5f;
    LevelsSampled sampled;
    for (size_t first = 0; first + 4 <= quads.size() && (!sampled.close || !sampled.shrinks); first += 4) {
        const std::span<const GpuVertex> quad = quads.subspan(first, 4);
        if (std::ranges::any_of(quad, [&](const GpuVertex& v) { return v.position.w != quad[0].position.w; }))
            return {0, true, true};
        const std::optional<glm::mat2> steps = TexelStepsPerPixel(quad, textureSize, pixelsPerUnit);
        if (!steps) continue;
        float longest = 0;
        const Vec2 across = glm::abs((*steps)[0]);
        const Vec2 down = glm::abs((*steps)[1]);
        // Steps along the texture's own axes have one length by every measure the rasteriser may take.
        const bool alongTheAxes = across.y <= across.x * 1e-4f && down.x <= down.y * 1e-4f;
        const float most =
            alongTheAxes ? kMostTexelsAlongTheAxesForTheFirstLevelAlone : kMostTexelsForTheFirstLevelAlone;
        for (const Vec2 step : {across, down}) {
            longest = std::max({longest, step.x, step.y});
            if (step.x + step.y >= most) sampled.shrinks = true;
        }
        if (longest < kFewestTexelsForSecondLevel) sampled.finest = 0;
        if (longest < kFewestTexelsForTheHalfCopyOverTheBudget &&
            std::min(glm::length(across), glm::length(down)) < kFewestTexelsForTheHalfCopyOverTheBudget) {
            sampled.close = true;
        }
    }
    return sampled;
}

// Whether no quad shrinks its art: then only the first mip level would be sampled anyway. In perspective the far
// side of a quad shrinks more than its corners tell, so that counts as shrunk.
bool IsAtFullSize(std::span<const GpuVertex> quads, Vec2 textureSize, Vec2 viewportPixels) {
    if (viewportPixels.x <= 0 || viewportPixels.y <= 0) return false;
    for (size_t first = 0; first + 4 <= quads.size(); first += 4) {
        const std::span<const GpuVertex> quad = quads.subspan(first, 4);
        const auto [nearest, farthest] = std::ranges::minmax(
            quad | std::views::transform([](const GpuVertex& vertex) { return vertex.position.w; }));
        if (nearest <= 0 || farthest > nearest * 1.001f) return false;
        if (TexelsPerPixel(quad, textureSize, viewportPixels * 0.5f) > kMostTexelsAtFullSize) return false;
    }
    return true;
}

// What a quad samples of its picture's first level.
enum class Texels { Mixed, Solid, White };

// The part of the picture that the quad's pixels on the viewport sample, up to filtering: a quad that lies flat in
// the view maps the viewport's corners onto the picture as it maps its own, so that a fill larger than the screen
// samples only the middle of what its corners name.
Rect SampledUvs(std::span<const Vertex> quad, const LaneMatrix& toClip) {
    Rect uvs{quad[0].uv, quad[0].uv};
    for (const Vertex& vertex : quad) uvs = uvs.Union({vertex.uv, vertex.uv});
    std::array<Lanes, 4> clip;
    for (size_t c = 0; c < 4; ++c) clip[c] = toClip.Point(quad[c].position);
    if (std::ranges::any_of(clip, [&](Lanes p) { return p[3] <= 0 || p[3] != clip[0][3]; })) return uvs;
    const auto onViewport = [&](size_t c) { return Vec2(clip[c][0], clip[c][1]) / clip[c][3]; };
    // The uv at a point of the viewport, from the corners 0, 1 and 3, if the quad is the parallelogram they span.
    const glm::mat2 along(onViewport(1) - onViewport(0), onViewport(3) - onViewport(0));
    if (std::abs(glm::determinant(along)) < 1e-9f) return uvs;
    const glm::mat2 uvAlong(quad[1].uv - quad[0].uv, quad[3].uv - quad[0].uv);
    const glm::mat2 toUv = uvAlong * glm::inverse(along);
    const auto uvAt = [&](Vec2 point) { return quad[0].uv + toUv * (point - onViewport(0)); };
    if (glm::any(glm::greaterThan(glm::abs(uvAt(onViewport(2)) - quad[2].uv), Vec2(1e-4f)))) return uvs;
    Rect extent{onViewport(0), onViewport(0)};
    for (size_t c = 1; c < 4; ++c) extent = extent.Union({onViewport(c), onViewport(c)});
    const Rect seen = extent.Intersection(kViewport);
    if (seen.IsEmpty()) return uvs;
    Rect sampled{uvAt(seen.min), uvAt(seen.min)};
    for (const Vec2 corner : {Vec2(seen.max.x, seen.min.y), seen.max, Vec2(seen.min.x, seen.max.y)})
        sampled = sampled.Union({uvAt(corner), uvAt(corner)});
    return sampled.Intersection(uvs);
}

// Whether the quad, drawn from its picture's first level, samples only opaque texels, or only opaque white ones:
// filtering reaches a texel past each side of what it samples, and at the picture's edges takes the edge's own.
Texels SampledTexels(std::span<const Vertex> quad, const LaneMatrix& toClip, const Texture& texture) {
    const Rect uvs = SampledUvs(quad, toClip);
    const Vec2 low = uvs.min;
    const Vec2 high = uvs.max;
    const glm::ivec2 size = glm::ivec2(texture.Size());
    const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(low * Vec2(size))) - 1, glm::ivec2(0), size);
    const glm::ivec2 last = glm::clamp(glm::ivec2(glm::ceil(high * Vec2(size))) + 1, glm::ivec2(0), size);
    const TexelCoverage& coverage = texture.Coverage();
    return coverage.IsWhiteWithin(first, last)   ? Texels::White
           : coverage.IsSolidWithin(first, last) ? Texels::Solid
                                                 : Texels::Mixed;
}

bool IsSolid(std::span<const GpuVertex> vertices) {
    return std::ranges::all_of(vertices, [](const GpuVertex& vertex) { return vertex.color.a == 255; });
}

bool IsLargeAndSolid(std::span<const GpuVertex> vertices, const Rect& extent) {
    return extent.Size().x * extent.Size().y >= kAreaWorthOpaque && IsSolid(vertices);
}

// Whether the picture may be drawn in a frame that waits for none: one read aside that is not on the GPU yet starts its
// reading on the first call. A large one is taken in on the first frame that finds it ready while the frame may still
// upload one, a smaller one while the frame's share of pixels lasts; one that goes up in bands is left out until its
// last band is in.
bool IsDrawableNow(Texture& texture, PictureAllowance& allowance) {
    if (texture.IsOnGpu()) return true;
    if (!texture.IsReadAside()) return allowance.firstUploads;
    texture.PrepareAside();
    if (!allowance.firstUploads || texture.ComesInBands() || !texture.Ready()) return false;
    if (!texture.IsWorthReadingAside()) {
        if (allowance.smallPixelsLeft <= 0) return false;
        allowance.smallPixelsLeft -= int64_t{texture.Width()} * texture.Height();
        return texture.TakeInReadAside();
    }
    if (allowance.uploadsLeft <= 0) return false;
    --allowance.uploadsLeft;
    return texture.TakeInReadAside();
}

// Where the lists of the thread sort their quads by group, one for all of them: each list kept a second copy of its
// quads for it, half the memory of every view's draws (a battle's 4.5 MB).
std::vector<GpuVertex>& SortingRoom() {
    thread_local std::vector<GpuVertex> room;
    return room;
}

}  // namespace

void DrawList::Begin(const Mat4& worldToClip, Vec3 viewForward, Vec2 viewportPixels) {
    _viewForward = viewForward;
    _viewportPixels = viewportPixels;
    _worldToClip = worldToClip;
    _vertexCount = 0;
    // The groups' runs keep their room for the next view, which has about as many.
    for (Group& group : _groups) {
        group.runs.clear();
        _spareRuns.push_back(std::move(group.runs));
    }
    _groups.clear();
    _owner = nullptr;
    SetSurroundings();
}

std::vector<Shared<Texture>> DrawList::Textures() const {
    std::vector<Shared<Texture>> textures;
    for (const Group& group : _groups) {
        if (std::ranges::find(textures, group.texture) == textures.end()) textures.push_back(group.texture);
    }
    return textures;
}

void DrawList::Add(const Mesh& mesh, const Mat4& localToWorld, const DrawStyle& style) {
    if (_surroundingAlpha == 1 && !_surroundingClip) return Append(mesh, localToWorld, style);
    DrawStyle surrounded = style;
    surrounded.tint.a *= _surroundingAlpha;
    if (_surroundingClip) {
        surrounded.clip = _surroundingClip;
        if (style.clip) surrounded.clip->area = style.clip->area.Intersection(_surroundingClip->area);
    }
    Append(mesh, localToWorld, surrounded);
}

void DrawList::Append(const Mesh& mesh, const Mat4& localToWorld, const DrawStyle& style) {
    if (mesh.IsEmpty() || style.tint.a <= 0) return;
    const Shared<Texture>& texture = mesh.GetTexture() ? mesh.GetTexture() : Texture::White();
    thread_local CoverageCut cut;
    const std::optional<bool> atFirstLevel = CutsAtFirstLevel(mesh, localToWorld, style);
    // Where all the quad shows is solid (a sky far wider than the view), its pieces would only join back into it:
    // drawn whole it is one straight cover, with no seams for the pixels' centres to fall through.
    if (atFirstLevel.value_or(false) &&
        SampledTexels(mesh.Vertices(), std::bit_cast<LaneMatrix>(_worldToClip).Times(localToWorld), *texture) !=
            Texels::Mixed) {
        return AppendBySolidity(mesh.Vertices(), texture, localToWorld, style, true);
    }
    if (atFirstLevel && cut.Make(mesh, *atFirstLevel)) {
        // A fine square is told by all its texels, a piece by those of it that the viewport shows: the middle of a
        // fill larger than the screen may be white, the edge of a quad's part of a square opaque.
        if (*atFirstLevel) {
            AppendBySolidity(cut.solid, texture, localToWorld, style, true);
            AppendBySolidity(cut.mixed, texture, localToWorld, style, true);
            return;
        }
        AppendQuads(cut.solid, texture, localToWorld, style, true);
        AppendBySolidity(cut.mixed, texture, localToWorld, style);
        return;
    }
    if (!texture->Repeats && !texture->Coverage().IsEmpty()) {
        if (mesh.Vertices().size() > 4 && AppendCopiesCut(mesh, localToWorld, style)) return;
        return AppendBySolidity(mesh.Vertices(), texture, localToWorld, style);
    }
    AppendQuads(mesh.Vertices(), texture, localToWorld, style, false);
}

bool DrawList::AppendCopiesCut(const Mesh& mesh, const Mat4& localToWorld, const DrawStyle& style) {
    const std::span<const Vertex> vertices = mesh.Vertices();
    const Shared<Texture>& texture = mesh.GetTexture();
    if (style.clip || style.grey > 0 || style.flash > 0) return false;
    std::array<GpuVertex, 4> corners;
    const LaneMatrix toClip = std::bit_cast<LaneMatrix>(_worldToClip).Times(localToWorld);
    thread_local std::vector<float> areas;
    areas.clear();
    float whole = 0;
    for (size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        const Rect extent = Project(vertices.subspan(first, 4), toClip, {}, corners.data());
        areas.push_back(extent.IsEmpty() ? 0 : extent.Size().x * extent.Size().y);
        whole += areas.back();
    }
    if (whole < kAreaWorthCutting) return false;
    // The copies one after another, so that what one blends over its neighbour's edge keeps its order.
    thread_local CoverageCut cut;
    const bool atFirstLevel = texture->LevelsLeftOut() == 0;
    size_t uncut = 0;
    for (size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        const std::span<const Vertex> quad = vertices.subspan(first, 4);
        if (areas[first / 4] < kAreaWorthCuttingACopy) continue;
        // A large quad of opaque texels alone, the middle of a framed window, is drawn whole without blending.
        if (areas[first / 4] >= kAreaWorthCutting && SampledTexels(quad, toClip, *texture) != Texels::Mixed) continue;
        Project(quad, toClip, {}, corners.data());
        const bool fine = atFirstLevel && IsAtFullSize(corners, texture->Size(), _viewportPixels);
        if (!cut.Make(quad, texture.get(), fine)) continue;
        AppendBySolidity(vertices.subspan(uncut, first - uncut), texture, localToWorld, style);
        // The pieces' kinds are the cut's: each solid piece samples only opaque texels at the levels it may take.
        AppendQuads(cut.solid, texture, localToWorld, style, true, fine);
        AppendQuads(cut.mixed, texture, localToWorld, style, false);
        uncut = first + 4;
    }
    if (uncut == 0) return false;
    AppendBySolidity(vertices.subspan(uncut), texture, localToWorld, style);
    return true;
}

float DrawList::AreaOf(std::span<const Vertex> quad, const Mat4& localToWorld) const {
    std::array<GpuVertex, 4> corners;
    const LaneMatrix toClip = std::bit_cast<LaneMatrix>(_worldToClip).Times(localToWorld);
    const Rect extent = Project(quad, toClip, {}, corners.data());
    return extent.Size().x * extent.Size().y;
}

void DrawList::AppendBySolidity(std::span<const Vertex> vertices, const Shared<Texture>& texture,
                                const Mat4& localToWorld, const DrawStyle& style, bool everyQuad) {
    const LaneMatrix toClip = std::bit_cast<LaneMatrix>(_worldToClip).Times(localToWorld);
    const auto texelsOf = [&](size_t first) {
        const std::span<const Vertex> quad = vertices.subspan(first, 4);
        return everyQuad || AreaOf(quad, localToWorld) >= kAreaWorthCutting ? SampledTexels(quad, toClip, *texture)
                                                                            : Texels::Mixed;
    };
    size_t begin = 0;
    Texels texels = vertices.size() >= 4 ? texelsOf(0) : Texels::Mixed;
    for (size_t first = 4; first <= vertices.size(); first += 4) {
        const Texels next = first < vertices.size() ? texelsOf(first) : Texels::Mixed;
        if (first < vertices.size() && next == texels) continue;
        const bool solid = texels != Texels::Mixed;
        AppendQuads(vertices.subspan(begin, first - begin), texture, localToWorld, style, solid, solid,
                    texels == Texels::White);
        begin = first;
        texels = next;
    }
}

// A quad drawn at about its picture's own size from a copy that holds the first level (FullSize shading, which samples
// that level alone) takes texels a texel past what it covers at most, so that it is cut along the fine squares; one
// that shrinks its picture, or whose effects sample its smaller levels, along the coarse ones.
std::optional<bool> DrawList::CutsAtFirstLevel(const Mesh& mesh, const Mat4& localToWorld,
                                               const DrawStyle& style) const {
    const Texture* texture = mesh.GetTexture().get();
    if (mesh.Vertices().size() != 4 || !texture || texture->Coverage().IsEmpty()) return std::nullopt;
    std::array<GpuVertex, 4> corners;
    const LaneMatrix toClip = std::bit_cast<LaneMatrix>(_worldToClip).Times(localToWorld);
    const Rect extent = Project(mesh.Vertices(), toClip, {}, corners.data());
    if (extent.Size().x * extent.Size().y < kAreaWorthCutting) return std::nullopt;
    const bool hasEffects = style.clip || style.grey > 0 || style.flash > 0;
    return !hasEffects && texture->LevelsLeftOut() == 0 && IsAtFullSize(corners, texture->Size(), _viewportPixels);
}

void DrawList::AppendQuads(std::span<const Vertex> quads, const Shared<Texture>& picture, const Mat4& localToWorld,
                           const DrawStyle& style, bool solidTexels, bool solidAtFullSize, bool whiteTexels) {
    if (quads.empty()) return;
    const auto count = static_cast<uint32_t>(quads.size());
    // Grown to what the view writes: the vector's own room ahead is never written, so its pages stay unused, where
    // doubling the size wrote them all.
    if (_vertices.size() < _vertexCount + count) _vertices.resize(_vertexCount + count);
    GpuVertex* projected = _vertices.data() + _vertexCount;
    const LaneMatrix toClip = std::bit_cast<LaneMatrix>(_worldToClip).Times(localToWorld);
    Rect extent = Project(quads, toClip, style, projected);

    GpuBatch batch;
    if (style.clip) {
        const SoftClip clip = ToViewport(*style.clip, localToWorld[3].z);
        if (!LeavesAlone(clip, extent)) batch.clip = clip;
        extent = extent.Intersection(clip.area);
    }
    if (extent.IsEmpty()) return;

    const bool hasEffects = batch.clip || style.grey > 0 || style.flash > 0;
    const std::span<const GpuVertex> written{projected, count};
    const bool atFullSize = picture != Texture::White() && IsAtFullSize(written, picture->Size(), _viewportPixels);
    // White texels drawn at their full size multiply the colour by one, which is the colour alone, pixel for pixel:
    // the plain fills of dimmers and tints are drawn without sampling their picture.
    const Shared<Texture>& texture = whiteTexels && atFullSize && !hasEffects ? Texture::White() : picture;
    batch.shading = hasEffects                    ? Shading::Effects
                    : texture == Texture::White() ? Shading::Flat
                    : atFullSize                  ? Shading::FullSize
                                                  : Shading::Textured;
    if (solidAtFullSize && !atFullSize) solidTexels = false;
    batch.opaque = !hasEffects && (solidTexels ? IsSolid(written) : IsLargeAndSolid(written, extent));
    solidTexels = solidTexels && batch.opaque;

    Group& group = GroupFor(texture, batch, solidTexels, extent);
    if (!texture->IsWorthReadingAside()) {
        group.finestLevel = 0;
        group.close = true;
    } else if (!group.close || !group.shrinks) {
        const LevelsSampled sampled = LevelsSampledBy(written, texture->Size(), _viewportPixels, batch.shading);
        group.finestLevel = std::min(group.finestLevel, sampled.finest);
        group.shrinks = group.shrinks || sampled.shrinks;
        group.close = group.close || sampled.close;
    }
    group.extent = group.extent.Union(extent);
    group.runs.push_back({_vertexCount, count, extent, _owner});
    _vertexCount += count;
}

SoftClip DrawList::ToViewport(const SoftClip& clip, float z) const {
    const auto project = [&](Vec2 world) {
        const Vec4 position = _worldToClip * Vec4(world, z, 1);
        return Vec2(position) / position.w;
    };
    if (clip.area.IsEmpty()) return {};
    const Vec2 low = project(clip.area.min);
    const Vec2 high = project(clip.area.max);
    return {{glm::min(low, high), glm::max(low, high)}, glm::abs(project(clip.area.min + clip.softness) - low)};
}

// A mesh may be drawn earlier than its turn as long as it passes nothing that it overlaps. So the frames of a whole
// list share one draw call and their captions another, though they come in turns.
DrawList::Group& DrawList::GroupFor(const Shared<Texture>& texture, const GpuBatch& batch, bool solidTexels,
                                    const Rect& extent) {
    const size_t oldest = _groups.size() - std::min(_groups.size(), kGroupsSearched);
    for (size_t index = _groups.size(); index-- > oldest;) {
        Group& group = _groups[index];
        if (group.texture.get() == texture.get() && group.batch.shading == batch.shading &&
            group.batch.opaque == batch.opaque && group.batch.clip == batch.clip && group.solidTexels == solidTexels) {
            return group;
        }
        const auto isInTheWay = [&](const Run& run) { return Overlap(run.extent, extent); };
        if (Overlap(group.extent, extent) && std::any_of(group.runs.rbegin(), group.runs.rend(), isInTheWay)) break;
    }
    std::vector<Run> runs;
    if (!_spareRuns.empty()) {
        runs = std::move(_spareRuns.back());
        _spareRuns.pop_back();
    }
    return _groups.emplace_back(Group{texture, batch, solidTexels, extent, std::move(runs)});
}

void DrawList::End() {
    _quadOwners.clear();
    if (_keepOwners) {
        for (const Group& group : _groups) {
            for (const Run& run : group.runs) _quadOwners.insert(_quadOwners.end(), run.vertexCount / 4, run.owner);
        }
    }
    if (_groups.size() == 1) {
        _groups.front().batch.quadCount = _vertexCount / 4;
        return;
    }
    std::vector<GpuVertex>& sorted = SortingRoom();
    if (sorted.size() < _vertexCount) sorted.resize(_vertexCount);
    uint32_t written = 0;
    for (Group& group : _groups) {
        group.batch.firstQuad = written / 4;
        for (const Run& run : group.runs) {
            std::copy_n(_vertices.data() + run.firstVertex, run.vertexCount, sorted.data() + written);
            written += run.vertexCount;
        }
        group.batch.quadCount = written / 4 - group.batch.firstQuad;
    }
    // Copied back rather than swapped, so that each list keeps the room its own views need and the room to sort in
    // stays with the largest.
    std::copy_n(sorted.data(), written, _vertices.data());
}

float DrawList::FewestTexelsPerPixel(const Texture& texture) const {
    float fewest = std::numeric_limits<float>::infinity();
    const Vec2 pixelsPerUnit = _viewportPixels * 0.5f;
    for (const Group& group : _groups) {
        if (group.texture.get() != &texture) continue;
        const std::span<const GpuVertex> quads = Vertices().subspan(
            _groups.size() == 1 ? 0 : size_t{group.batch.firstQuad} * 4, size_t{group.batch.quadCount} * 4);
        for (size_t first = 0; first + 4 <= quads.size(); first += 4) {
            const std::span<const GpuVertex> quad = quads.subspan(first, 4);
            if (std::ranges::any_of(quad, [&](const GpuVertex& v) { return v.position.w != quad[0].position.w; }))
                return 0;
            const std::optional<glm::mat2> steps = TexelStepsPerPixel(quad, texture.Size(), pixelsPerUnit);
            if (steps) fewest = std::min({fewest, glm::length((*steps)[0]), glm::length((*steps)[1])});
        }
    }
    return fewest;
}

// Art that no quad draws closer than two texels to a pixel takes its half copy where its first level would take the
// pictures over the budget: the tutorial's battles held their crew icons' page (2.08 texels to a pixel in the bar)
// with all its levels throughout, and the crew's and monsters' pages whole in the camera's shallower close-ups.
int DrawList::FinestLevelToKeep(const Group& group) {
    return group.finestLevel == 0 && !group.close && group.texture->WouldPassTheBudgetWhole() ? 1 : group.finestLevel;
}

void DrawList::NoteSampling() const {
    for (const Group& group : _groups) group.texture->NoteSampled(FinestLevelToKeep(group), group.shrinks);
}

std::span<const GpuBatch> DrawList::ResolveBatches(const TextureStandIns& standIns, PictureAllowance* allowance) {
    _batches.clear();
    std::vector<const Texture*> leftOut;
    // Every draw of a picture in this list says how it samples it before any of them takes its copy on the GPU, and
    // before any asks for the levels it lacks: asked for by the first draw alone, a picture that the lobby draws at
    // its size and then shrunk read its first level alone, the sweep then read its smaller levels back, and so on,
    // several times a second.
    for (const Group& group : _groups) {
        if (!standIns.contains(group.texture.get()))
            group.texture->NoteSampled(FinestLevelToKeep(group), group.shrinks);
    }
    for (const Group& group : _groups) {
        if (!standIns.contains(group.texture.get()))
            group.texture->Sampled(FinestLevelToKeep(group), group.shrinks, allowance == nullptr);
    }
    for (const Group& group : _groups) {
        const auto standIn = standIns.find(group.texture.get());
        Texture& drawn = standIn == standIns.end() ? *group.texture : *standIn->second;
        if (allowance && !IsDrawableNow(drawn, *allowance)) {
            if (std::ranges::find(leftOut, &drawn) == leftOut.end()) leftOut.push_back(&drawn);
            continue;
        }
        GpuBatch& batch = _batches.emplace_back(group.batch);
        batch.texture = &drawn.OnGpu();
        batch.repeats = group.texture->Repeats;
        batch.opaque = batch.opaque && (group.solidTexels || drawn.IsKnownOpaque());
    }
    if (allowance) allowance->leftOut += static_cast<int>(leftOut.size());
    return _batches;
}

}  // namespace corvane
