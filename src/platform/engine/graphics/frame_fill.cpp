/*
 * Adds up a frame's fill in three stages. The cameras' views and the running screen covers are
 * collected as passes; the passes are grouped by the texture they draw into and given to
 * HiddenQuads, which tells the quads that are seen; then each quad's area goes into a row as
 * filled or hidden. Owners, hidden flags and vertices are all looked up by a quad's number in its
 * pass's list, so they must come from the same collection. Overlapping layers each count in full,
 * so a target's rows can come to more pixels than it has.
 */
#include "platform/engine/graphics/frame_fill.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/engine/core/object.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/engine/graphics/hidden_quads.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/screen_cover.h"

namespace corvane {
namespace {

// The list is held by pointer because `batches` is a view of what it resolved: the vector of
// passes moves its elements as it grows, and the list must stay where it is.
struct Collected {
    std::unique_ptr<DrawList> list = std::make_unique<DrawList>();
    std::string target;
    const GpuTexture* targetTexture = nullptr;
    Rect viewport;
    bool clears = false;
    std::span<const GpuBatch> batches;
};

}  // namespace

std::vector<FillRow> FrameFill() {
    const Rect wholeScreen{{0, 0}, Screen::Size()};
    // Pictures not read yet are read first: which of their texels are opaque decides how their quads are cut.
    for (const Ref<Camera>& camera : Camera::All()) {
        Guarded(camera.Get(), [&] {
            if (camera->ScreenRect().IsEmpty()) return;
            DrawList list;
            CollectView(*camera, list);
            list.ResolveBatches();
        });
    }
    std::vector<Collected> passes;
    for (const Ref<Camera>& camera : Camera::All()) {
        Guarded(camera.Get(), [&] {
            if (camera->ScreenRect().IsEmpty()) return;
            Collected& pass = passes.emplace_back();
            pass.list->KeepOwners(true);
            CollectView(*camera, *pass.list);
            pass.target = camera->TargetTexture ? camera->GetObject()->Name() : "screen";
            pass.targetTexture = camera->TargetTexture ? &camera->TargetTexture->OnGpu() : nullptr;
            pass.viewport = camera->PixelRect();
            pass.clears = camera->Clear == ClearMode::SolidColor;
            pass.batches = pass.list->ResolveBatches();
        });
    }
    // Comes after the cameras' passes, so that an opaque cover can hide what they draw on the
    // screen.
    Collected& covers = passes.emplace_back();
    covers.list->KeepOwners(true);
    covers.list->Begin(Mat4(1), {0, 0, 1}, wholeScreen.Size());
    for (ScreenCover* cover : ScreenCover::Running()) cover->Draw(*covers.list);
    covers.list->End();
    covers.target = "screen";
    covers.viewport = wholeScreen;
    covers.batches = covers.list->ResolveBatches();

    // Each target's passes in the order they are drawn, for what hides what.
    std::map<const GpuTexture*, std::vector<size_t>> byTarget;
    for (size_t i = 0; i < passes.size(); ++i) byTarget[passes[i].targetTexture].push_back(i);
    std::vector<std::vector<bool>> hidden(passes.size());
    std::vector<bool> clearSeen(passes.size(), true);
    HiddenQuads finder;
    for (const auto& [target, indices] : byTarget) {
        std::vector<PassOnTarget> onTarget;
        for (const size_t i : indices) {
            const Collected& pass = passes[i];
            onTarget.push_back({target, pass.viewport, pass.clears, pass.list->Vertices(), pass.batches});
        }
        // Each call starts the finder over, so its answers are copied out before the next target.
        // It numbers passes within `onTarget`, hence `k` for its answers and `indices[k]` for
        // ours.
        finder.Find(onTarget);
        for (size_t k = 0; k < indices.size(); ++k) {
            clearSeen[indices[k]] = finder.ClearSeen(k);
            std::vector<bool>& isHidden = hidden[indices[k]];
            // All start as hidden and the seen runs are then taken out: of 6 quads with runs of 2
            // from quad 1 and 1 from quad 5, quads 0, 3 and 4 stay hidden.
            isHidden.assign(passes[indices[k]].list->Vertices().size() / 4, true);
            for (const GpuBatch& run : finder.Seen(k)) {
                std::fill_n(isHidden.begin() + run.firstQuad, run.quadCount, false);
            }
        }
    }

    // As the frame does, a pass into a texture that nothing samples is not drawn.
    std::unordered_set<const GpuTexture*> sampled;
    for (const Collected& pass : passes) {
        for (const GpuBatch& batch : pass.batches) sampled.insert(batch.texture);
    }

    using Key = std::tuple<std::string, std::string, std::string, bool, Shading>;
    std::map<Key, FillRow> rows;
    std::vector<Vec2> clipped;
    std::vector<Vec2> room;
    for (size_t i = 0; i < passes.size(); ++i) {
        const Collected& pass = passes[i];
        if (pass.targetTexture && !sampled.contains(pass.targetTexture)) continue;
        // Rounded as HiddenQuads::Find rounds it, so that areas and hiding are worked out for the
        // same pixels.
        const Rect viewport{glm::round(pass.viewport.min), glm::round(pass.viewport.max)};
        if (pass.clears) {
            // Cameras that clear the same target share this row, and its count of quads stays 0.
            FillRow& row = rows[{"(the camera's clear)", "", pass.target, true, Shading::Flat}];
            row.owner = "(the camera's clear)";
            row.target = pass.target;
            row.opaque = true;
            (clearSeen[i] ? row.pixels : row.hiddenPixels) += viewport.Size().x * viewport.Size().y;
        }
        const std::span<const Renderer* const> owners = pass.list->Owners();
        for (size_t b = 0; b < pass.batches.size(); ++b) {
            const GpuBatch& batch = pass.batches[b];
            const Texture& picture = pass.list->TextureOf(b);
            const std::string texture =
                &picture == Texture::White().get()
                    ? ""
                    : fmt::format("{} {:.0f}x{:.0f}", picture.Name(), picture.Size().x, picture.Size().y);
            for (uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
                const std::span<const GpuVertex> quad = pass.list->Vertices().subspan(size_t{q} * 4, 4);
                std::array<Vec2, 4> corners;
                const bool inFront = QuadOnViewport(quad, viewport, corners);
                ClipToViewport(viewport, corners, clipped, room);
                // A quad with a corner behind the camera has no usable corners, so it counts as
                // the whole viewport, the most it could fill: 2073600 pixels at 1920 by 1080.
                // Otherwise only the part inside counts: a quad 20 by 20 that lies half outside
                // adds 200.
                const double pixels = inFront ? AreaOf(clipped) : viewport.Size().x * viewport.Size().y;
                const Renderer* owner = q < owners.size() ? owners[q] : nullptr;
                const std::string path = owner && owner->GetObject() ? owner->GetObject()->Path() : "(a screen cover)";
                FillRow& row = rows[{path, texture, pass.target, batch.opaque, batch.shading}];
                row.owner = path;
                row.texture = texture;
                row.target = pass.target;
                row.opaque = batch.opaque;
                row.shading = batch.shading;
                ++row.quads;
                // Hiding goes by whole quads: one that is partly covered counts all its area as
                // filled. One wholly outside the viewport counts as hidden, with no pixels.
                if (hidden[i][q]) {
                    ++row.hiddenQuads;
                    row.hiddenPixels += pixels;
                } else {
                    row.pixels += pixels;
                }
            }
        }
    }
    std::vector<FillRow> sorted;
    for (auto& [key, row] : rows) sorted.push_back(std::move(row));
    // Hidden pixels have no say in the order, and rows that fill equally stay in the order of
    // their keys.
    std::ranges::stable_sort(sorted, std::greater{}, &FillRow::pixels);
    return sorted;
}

}  // namespace corvane
