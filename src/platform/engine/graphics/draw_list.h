// Collects what one camera sees, back to front, and packs it into few draw calls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/graphics/gpu_types.h"
#include "platform/engine/graphics/mesh.h"

namespace corvane {

class Renderer;

// What a frame that waits for no picture may still send to the GPU of large pictures read aside, and how many it left
// out because they were not ready or over the allowance: uploading one with its mip levels takes some 10 ms.
struct PictureAllowance {
    int uploadsLeft = 1;
    // The pixels that pictures read aside, but not worth a frame of their own, may still give the device: a crew
    // member's portrait with its levels is 437,000.
    int64_t smallPixelsLeft = 3 << 18;
    int leftOut = 0;
    // Whether a picture not on the GPU yet, of any size, may be uploaded: not on a frame that loads a scene, whose
    // load has taken its share already. Large ones are still set to be read aside.
    bool firstUploads = true;
};

class DrawList {
public:
    // Draws the mesh over all that was added before. What is invisible, off screen or wholly clipped is dropped here.
    void Add(const Mesh& mesh, const Mat4& localToWorld, const DrawStyle& style = {});

    // Fades and clips all that is added from now on, on top of its own style; for a panel that holds other renderers.
    void SetSurroundings(float alpha = 1, const std::optional<SoftClip>& clip = std::nullopt) {
        _surroundingAlpha = alpha;
        _surroundingClip = clip;
    }

    // Who adds what comes next, kept for each quad while `KeepOwners` is on, so that a frame's pixels can be told by
    // the objects that draw them.
    void SetOwner(const Renderer* owner) { _owner = owner; }
    void KeepOwners(bool keep) { _keepOwners = keep; }
    // After End, with KeepOwners: for each quad in the order of Vertices, who added it.
    std::span<const Renderer* const> Owners() const { return _quadOwners; }

    // The direction in which the camera looks, for geometry that faces it.
    Vec3 ViewForward() const { return _viewForward; }

    // The pictures of what was added since Begin, each once: what drawing it will send to the GPU.
    std::vector<Shared<Texture>> Textures() const;

    // The rest is for the frame's renderer.
    // Without the viewport's size in pixels, all art counts as shrunk.
    void Begin(const Mat4& worldToClip, Vec3 viewForward = {0, 0, 1}, Vec2 viewportPixels = Vec2(0));
    // Lays the vertices out batch by batch.
    void End();
    // Sends the batches' textures, or those that stand in for them, to the GPU where they are not there yet. With an
    // allowance, a large picture not there yet is read aside instead, and its batches are left out until a frame
    // finds it ready and within the allowance; without one, every picture is drawn, waiting for it if need be.
    std::span<const GpuBatch> ResolveBatches(const TextureStandIns& standIns = {},
                                             PictureAllowance* allowance = nullptr);
    // Tells each picture how the draws so far sample it, without taking its copy on the GPU.
    void NoteSampling() const;
    std::span<const GpuVertex> Vertices() const { return {_vertices.data(), _vertexCount}; }
    size_t BatchCount() const { return _groups.size(); }
    // The picture of a batch as ResolveBatches gives them without an allowance, one for each.
    const Texture& TextureOf(size_t batch) const { return *_groups[batch].texture; }
    // After End: the fewest of the picture's texels that one pixel's step of the viewport moves through on any quad
    // that shows it (by the shorter of the two steps, along the screen's axes); infinity where none shows it, 0 where
    // one lies in perspective, whose far side the corners do not tell.
    float FewestTexelsPerPixel(const Texture& texture) const;

private:
    // The quads of one Add, and what they cover of the viewport.
    struct Run {
        uint32_t firstVertex;
        uint32_t vertexCount;
        Rect extent;
        const Renderer* owner;
    };
    // Runs that will share a draw call.
    struct Group {
        Shared<Texture> texture;
        GpuBatch batch;
        // Cut from the solid squares of its picture, so opaque although the picture as a whole is not.
        bool solidTexels = false;
        Rect extent;
        std::vector<Run> runs;
        // The finest mip level that its quads sample of a large picture, 0 or 1 (0 for any other), and whether any
        // may sample a level below its first.
        int finestLevel = 1;
        bool shrinks = false;
        // Whether a quad that samples the first level is drawn well short of half its size.
        bool close = false;
    };
    // The finest level that the group's picture keeps for it.
    static int FinestLevelToKeep(const Group& group);

    void Append(const Mesh& mesh, const Mat4& localToWorld, const DrawStyle& style);
    // None where the quad is not worth cutting along its picture's squares (CoverageCut), else whether along the fine
    // ones.
    std::optional<bool> CutsAtFirstLevel(const Mesh& mesh, const Mat4& localToWorld, const DrawStyle& style) const;
    // Cuts each large quad of a mesh of several over a large picture (the copies of a tiled backdrop) along the
    // picture's squares, as Append does a single quad; false, adding nothing, where none is cut.
    bool AppendCopiesCut(const Mesh& mesh, const Mat4& localToWorld, const DrawStyle& style);
    // The clip-space area that the quad covers.
    float AreaOf(std::span<const Vertex> quad, const Mat4& localToWorld) const;
    // Adds the quads in runs, those large ones that sample only opaque texels apart.
    void AppendBySolidity(std::span<const Vertex> vertices, const Shared<Texture>& texture, const Mat4& localToWorld,
                          const DrawStyle& style, bool everyQuad = false);
    // Adds the quads as one run. `solidAtFullSize` quads are opaque only when drawn from the picture's first level:
    // the smaller ones mix in the texels around. `whiteTexels` quads sample only opaque white texels of it.
    void AppendQuads(std::span<const Vertex> quads, const Shared<Texture>& picture, const Mat4& localToWorld,
                     const DrawStyle& style, bool solidTexels, bool solidAtFullSize = false, bool whiteTexels = false);
    SoftClip ToViewport(const SoftClip& clip, float z) const;
    Group& GroupFor(const Shared<Texture>& texture, const GpuBatch& batch, bool solidTexels, const Rect& extent);

    Vec3 _viewForward{0, 0, 1};
    Vec2 _viewportPixels{0};
    Mat4 _worldToClip{1};
    float _surroundingAlpha = 1;
    std::optional<SoftClip> _surroundingClip;
    // Only grows; the first `_vertexCount` are in use.
    std::vector<GpuVertex> _vertices;
    uint32_t _vertexCount = 0;
    std::vector<Group> _groups;
    // The runs of the groups of views before, emptied, for the groups to come.
    std::vector<std::vector<Run>> _spareRuns;
    std::vector<GpuBatch> _batches;
    const Renderer* _owner = nullptr;
    bool _keepOwners = false;
    std::vector<const Renderer*> _quadOwners;
};

}  // namespace corvane
