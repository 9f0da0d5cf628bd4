/*
 * Gathers the frame's draws into an array of passes, compares them with the record of the last
 * frame sent, and then draws nothing, the parts that changed, or the whole frame. Update goes
 * through Collect, the decision to hold, DamageSinceSent and SeenDamage, and ends in Send or
 * SendChanges. Each step reads what the earlier ones left in `_passes`, `_onScreen` and `_hidden`,
 * so their order matters. A frame that is held or has no damage leaves the record alone, so the
 * next comparison is still with what the screen shows. DrawWhole shares the gathering and the
 * drawing but does not touch that record.
 */
#include "platform/engine/graphics/changed_frame.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/engine/core/input.h"
#include "platform/engine/core/world.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/graphics/screen_cover.h"

namespace corvane {

bool ChangedFrame::Update(GpuTexture* target, bool whole) {
    _pictureMade = false;
    const bool drew = UpdateNow(target, whole);
    // Taken after UpdateNow, which still needs the count of the frame before: whatever is given to
    // the device between two frames is thus charged to the later one.
    _pixelsGiven = Gpu::Get().PixelsGiven() + Gpu::Get().PixelsCleared();
    LetGoOfUnusedPictures();
    return drew;
}

size_t ChangedFrame::KeptPictureBytes() const {
    return (_under ? _under->Bytes() : 0) + (_above.picture ? _above.picture->Bytes() : 0);
}

// Runs on held and undamaged frames too, so the ages count calls of Update and not frames drawn.
// One frame with a split sets its count back to 0.
void ChangedFrame::LetGoOfUnusedPictures() {
    _framesUnkept = _kept ? 0 : _framesUnkept + 1;
    if (_framesUnkept >= kFramesBeforeLettingGo && _under) {
        _under.reset();
        _underLetGo = true;
    }
    _framesWithoutAbove = _above.split ? 0 : _framesWithoutAbove + 1;
    if (_framesWithoutAbove >= kFramesBeforeLettingGo && _above.picture) {
        _above.picture.reset();
        _above.letGo = true;
    }
}

bool ChangedFrame::MakePicture(std::unique_ptr<GpuTexture>& picture, Vec2& size) {
    // The size alone is not enough: a picture that was let go of leaves its old size behind.
    if (picture && size == Screen::Size()) return false;
    size = Screen::Size();
    // One of another size goes first: the device gives its memory back as it makes the new one, not in the middle of
    // the frame's drawing, and never holds both.
    picture.reset();
    picture = Gpu::Get().CreateTarget(static_cast<int>(size.x), static_cast<int>(size.y), Sampling::Nearest);
    _pictureMade = true;
    return true;
}

// With no allowance the frame waits for all its pictures; with one, a picture read again and taken
// in here uses up one of the uploads that Collect may still make.
void ChangedFrame::DrawWhole(GpuTexture* screen, PictureAllowance* allowance, bool sweepFirst) {
    if (allowance && Texture::TakeInReadAgain()) --allowance->uploadsLeft;
    Collect(screen, allowance, sweepFirst);
    // Art that comes out from under a cover was drawn from the copy it kept there; a frame that waits for its
    // pictures reads it whole and gathers the frame again.
    if (FindSeen() && !allowance) {
        Collect(screen, allowance);
        FindSeen();
    }
    SendSeen(std::nullopt);
    // The lists are begun anew only here, because the drawing above reads its vertices straight
    // from them.
    for (size_t i = 0; i < _used; ++i) _passes[i]->list.Begin(Mat4(1));
}

bool ChangedFrame::UpdateNow(GpuTexture* target, bool whole) {
    PictureAllowance allowance;
    _targetPixelsMade = 0;
    // The call stands first so that it runs on every frame, a whole one included. Behind `!whole`
    // it would be skipped there, and its count would report the same load again on a later frame.
    const bool sceneLoaded = SceneLoadedSinceLastFrame() && !whole && _sent.sent;
    if (sceneLoaded) allowance.firstUploads = false;
    // A picture read again aside is taken in as a first upload is, on a frame that leaves its drawing to the next.
    if (!whole && _sent.sent && !_heldForUpload && !sceneLoaded && Texture::TakeInReadAgain()) --allowance.uploadsLeft;
    Collect(target, &allowance);
    if (sceneLoaded) {
        // What the player would press is not on the screen yet; the next frame may still hold for an upload.
        Input::Mute(true);
        _heldForUpload = false;
    }
    // On the frame of the load the second test is not reached, so `_sceneShown` stays behind and
    // the next frame starts the clock of the hold. Returning here skips Record: the last frame
    // sent remains both what is shown and what is compared with.
    if (sceneLoaded || HoldsTheLastFrame(allowance, whole)) {
        _change = {};
        for (size_t i = 0; i < _used; ++i) _passes[i]->list.Begin(Mat4(1));
        Texture::SweepLevels(false);
        return false;
    }
    Damage damage = DamageSinceSent(target, whole);
    // Comes before SeenDamage, which sorts the changed quads by the kept split and would misplace
    // them if that split named other batches by now.
    ForgetReshaped(damage);
    // Either branch runs FindSeen, whose results the drawing below relies on; a frame without
    // damage needs none.
    if (damage.IsWhole()) {
        FindSeen();
    } else if (!damage.IsNone()) {
        damage = SeenDamage(damage);
    }
    _change = damage.Change();
    // Asked again because SeenDamage may have found every change hidden, and then nothing is
    // drawn. A whole frame drops all the splits, since they are places among the batches of
    // earlier frames.
    if (damage.IsWhole()) {
        _kept.reset();
        _candidate.reset();
        _earliest.reset();
        _above.split.reset();
        _above.candidate.reset();
        Send(std::nullopt);
    } else if (!damage.IsNone()) {
        SendChanges(damage);
    }
    for (size_t i = 0; i < _used; ++i) _passes[i]->list.Begin(Mat4(1));
    Texture::SweepLevels(false);
    return !damage.IsNone();
}

// A split is a place, pass first and then batch, so it holds only while nothing before it is
// renumbered.
void ChangedFrame::ForgetReshaped(const Damage& damage) {
    const std::optional<Split>& reshaped = damage.Reshaped();
    if (_kept && !_kept->covers.empty()) {
        const bool coverChanged = std::ranges::any_of(damage.Quads(), [&](const ChangedQuad& quad) {
            return std::ranges::binary_search(_kept->covers, quad.at);
        });
        // The covers are in ascending order, as the binary search needs, so the last one decides.
        // With covers at {2,7} and {2,9}, a reshape at {2,8} drops the picture, for batch 9 may be
        // another one now; a reshape at {2,10} leaves both covers their numbers.
        if (coverChanged || (reshaped && !(_kept->covers.back() < *reshaped))) _kept.reset();
    }
    if (!reshaped) return;
    // Strictly before the split: with a split at {2,5} the picture holds batches 0 to 4 of pass 2,
    // and a reshape at {2,5} itself leaves those as they were.
    if (_kept && *reshaped < _kept->split) _kept.reset();
    if (_above.split && *reshaped < *_above.split) _above.split.reset();
}

// Answers two questions in turn: whether a new scene still lacks pictures, and whether this frame
// has already paid for a large upload. It changes the state of the hold, so it must be asked once
// a frame, after Collect has filled in the allowance.
bool ChangedFrame::HoldsTheLastFrame(const PictureAllowance& allowance, bool whole) {
    const int changes = World::Get().SceneChanges();
    // There is no earlier picture to leave on the screen, or the caller wants a whole one, so the
    // scene counts as shown and both holds end.
    if (whole || !_sent.sent) {
        _sceneShown = changes;
        _heldSince.reset();
        _heldForUpload = false;
        Input::Mute(false);
        return false;
    }
    if (changes != _sceneShown) {
        const auto now = std::chrono::steady_clock::now();
        // Set once for each wait, so that further scene changes during it do not lengthen the
        // hold.
        if (!_heldSince) _heldSince = now;
        if (allowance.leftOut > 0 && now - *_heldSince < kLongestHold) {
            // What the player would press is not on the screen yet.
            Input::Mute(true);
            return true;
        }
        // The pictures are all there or the time is up. The frame may still be held once more
        // below, for an upload.
        _sceneShown = changes;
        _heldSince.reset();
    }
    Input::Mute(false);
    // A picture of 1024 by 1024 gives 1,048,576 pixels and reaches the limit; one of 1024 by 512
    // gives 524,288 and needs others beside it.
    const uint64_t given = Gpu::Get().PixelsGiven() + Gpu::Get().PixelsCleared() - _pixelsGiven + _targetPixelsMade;
    const bool uploaded = allowance.uploadsLeft < PictureAllowance{}.uploadsLeft || given >= kManyPixelsGiven;
    // If three frames in a row upload, the first is held, the second is drawn and the third is
    // held, so a steady stream of uploads cannot freeze the screen.
    _heldForUpload = uploaded && !_heldForUpload;
    return _heldForUpload;
}

bool ChangedFrame::SceneLoadedSinceLastFrame() {
    const int changes = World::Get().SceneChanges();
    // Stores the new count as it compares, so a second call in the same frame would answer false.
    return std::exchange(_scenesLoaded, changes) != changes;
}

// Passes are reused from frame to frame, so every field but the list is set again here; the lists
// were begun anew at the end of the frame before. The passes are held by pointer, so a reference
// to one stays good when the array grows.
Pass& ChangedFrame::NextPass(GpuTexture* target, const Rect& viewport, std::optional<Color> clear) {
    if (_used == _passes.size()) _passes.push_back(std::make_unique<Pass>());
    Pass& pass = *_passes[_used++];
    pass.target = target;
    pass.viewport = viewport;
    pass.clear = clear;
    pass.batches = {};
    pass.camera = nullptr;
    return pass;
}

// Works in stages over all the passes: gather the screen's views, then those into textures, note
// how everything is sampled, and only then resolve the batches. A view resolved early would ask
// for its pictures before the later views had been heard.
void ChangedFrame::Collect(GpuTexture* screen, PictureAllowance* allowance, bool sweepFirst) {
    _used = 0;
    _screen = screen;
    const Rect wholeScreen{{0, 0}, Screen::Size()};
    bool cleared = false;
    // Adds the clear once, before the first camera that draws on the screen, or after the loop
    // where there is none, so that a frame without cameras is cleared too.
    const auto clearScreen = [&] {
        if (!std::exchange(cleared, true)) NextPass(screen, wholeScreen, FrameClear(wholeScreen));
    };
    // The screen's views are gathered first, for they tell how finely each texture is shown.
    std::vector<size_t> intoTextures;
    for (const Ref<Camera>& camera : Camera::All()) {
        if (!camera->TargetTexture) clearScreen();
        Guarded(camera.Get(), [&] {
            if (camera->ScreenRect().IsEmpty()) return;
            const bool clears = camera->Clear == ClearMode::SolidColor;
            Pass& pass =
                NextPass(screen, camera->ScreenRect(), clears ? std::optional(camera->BackgroundColor) : std::nullopt);
            pass.camera = camera.Get();
            if (camera->TargetTexture) return intoTextures.push_back(_used - 1);
            CollectView(*camera, pass.list);
        });
    }
    clearScreen();
    for (const size_t i : intoTextures) {
        Pass& pass = *_passes[i];
        RenderTexture& texture = *pass.camera->TargetTexture;
        // ShowTexture goes first, for it settles how finely the texture is drawn before
        // TargetOnGpu makes it at that size.
        ShowTexture(texture);
        pass.target = &TargetOnGpu(texture, allowance);
        pass.viewport = pass.camera->PixelRect();
        Guarded(pass.camera, [&] { CollectView(*pass.camera, pass.list); });
    }
    // Every camera's draws say how they sample their pictures before any pass asks for the levels it lacks, as
    // within a list: a picture drawn near its size by one camera and shrunk by a later one would else be read as the
    // first camera alone wants it.
    for (size_t i = 0; i < _used; ++i) {
        if (_passes[i]->camera) _passes[i]->list.NoteSampling();
    }
    if (sweepFirst) Texture::SweepLevels(true);
    for (size_t i = 0; i < _used; ++i) {
        Pass& pass = *_passes[i];
        if (pass.camera) Guarded(pass.camera, [&] { pass.batches = pass.list.ResolveBatches({}, allowance); });
    }
    // Added even when no cover runs: one that starts then changes this pass, not the number of
    // passes, which would have the whole frame drawn again.
    Pass& covers = NextPass(screen, wholeScreen, std::nullopt);
    covers.list.Begin(Mat4(1), {0, 0, 1}, wholeScreen.Size());
    for (ScreenCover* cover : ScreenCover::Running()) cover->Draw(covers.list);
    covers.list.End();
    covers.batches = covers.list.ResolveBatches({}, allowance);
}

void ChangedFrame::ShowTexture(RenderTexture& texture) const {
    // The finest view wins: shown at 3.5 texels a pixel by one camera and at 2 by another, the
    // texture is drawn for 2. Infinity means that no view on the screen shows it.
    float fewest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < _used; ++i) {
        const Pass& pass = *_passes[i];
        if (pass.camera && !pass.camera->TargetTexture)
            fewest = std::min(fewest, pass.list.FewestTexelsPerPixel(texture));
    }
    if (fewest != std::numeric_limits<float>::infinity()) texture.ShowAt(fewest);
}

GpuTexture& ChangedFrame::TargetOnGpu(RenderTexture& texture, PictureAllowance* allowance) {
    if (allowance && !texture.IsOnGpu()) {
        const int pixels = texture.WidthOnGpu() * texture.HeightOnGpu();
        // The limit is 921,600 pixels: a texture of 960 by 960 just reaches it and takes an
        // upload's turn, while one of 640 by 640 only adds its 409,600 to the count that
        // HoldsTheLastFrame weighs.
        if (pixels >= kLargeTarget) --allowance->uploadsLeft;
        _targetPixelsMade += static_cast<uint64_t>(pixels);
    }
    return texture.OnGpu();
}

// Pairs the passes by their index, which is sound because a different number of passes has already
// made the damage whole. The loop stops as soon as the damage is whole, as nothing can add to it.
Damage ChangedFrame::DamageSinceSent(GpuTexture* screen, bool whole) const {
    Damage damage;
    if (whole || !_sent.sent) {
        damage.AddWhole("a new picture");
    } else if (Gpu::Get().Changes() != _sent.changes && !OnlyUnseenTexelsChanged()) {
        damage.AddWhole("a texture made, written or deleted");
    } else if (_sent.passes.size() != _used) {
        damage.AddWhole(fmt::format("{} passes, {} before", _used, _sent.passes.size()));
    }
    for (size_t i = 0; i < _used && !damage.IsWhole(); ++i) {
        const Pass& pass = *_passes[i];
        const SentPass& sent = _sent.passes[i];
        if (pass.target == screen) {
            AddDifferences(pass, sent, i, damage);
            continue;
        }
        // Kept apart from the screen's damage because its rectangles are in the texture's pixels;
        // only the fact that something changed is carried over, and AddWhereShown finds the place
        // on the screen.
        Damage inTexture;
        AddDifferences(pass, sent, i, inTexture);
        const std::string camera = pass.camera ? pass.camera->GetObject()->Name() : "";
        if (!pass.clear && !pass.batches.empty())
            damage.AddWhole(fmt::format("pass {} adds to a texture ({})", i, camera));
        // A texture that the last frame left undrawn, for nothing showed it, is drawn once a batch shows it.
        if (!inTexture.IsNone() || (!HoldsAlready(pass) && SamplesNow(*pass.target))) damage.AddRedrawn(i);
    }
    if (!damage.IsWhole()) AddWhereShown(damage);
    return damage;
}

bool ChangedFrame::OnlyUnseenTexelsChanged() const {
    for (size_t i = 0; i < _used; ++i) {
        const Pass& pass = *_passes[i];
        // A target written since the last frame was sent no longer holds for certain what its pass
        // drew. The screen itself is left out of this test.
        if (pass.target && pass.target->Stamp() > _sent.changes && pass.target != _screen) return false;
        for (const GpuBatch& batch : pass.batches) {
            if (batch.texture->Stamp() <= _sent.changes || !SentSamplesAny(*batch.texture)) continue;
            const std::optional<Rect> written = batch.texture->WrittenSince(_sent.changes);
            // Where the texture cannot say which part was written, the answer must be that the
            // change may show.
            if (!written || SentSamples(*batch.texture, *written)) return false;
        }
    }
    return true;
}

bool ChangedFrame::SamplesNow(const GpuTexture& texture) const {
    for (size_t i = 0; i < _used; ++i) {
        if (std::ranges::any_of(_passes[i]->batches, [&](const GpuBatch& batch) { return batch.texture == &texture; }))
            return true;
    }
    return false;
}

bool ChangedFrame::SentSamplesAny(const GpuTexture& texture) const {
    return std::ranges::any_of(_sent.passes, [&](const SentPass& sent) {
        return std::ranges::any_of(sent.batches, [&](const GpuBatch& batch) { return batch.texture == &texture; });
    });
}

bool ChangedFrame::SentSamples(const GpuTexture& texture, const Rect& area) const {
    if (area.IsEmpty()) return false;
    for (const SentPass& sent : _sent.passes) {
        for (const GpuBatch& batch : sent.batches) {
            if (batch.texture != &texture) continue;
            // Coordinates that repeat run past the texture's edges, so their box cannot be
            // compared with the area written.
            if (batch.repeats) return true;
            const std::span<const GpuVertex> quads = QuadsOf(sent.vertices, batch);
            for (size_t first = 0; first < quads.size(); first += 4) {
                // The box grows over all four corners, so it also holds for mirrored or turned
                // pictures. For a turned one it is larger than the quad, which at worst draws a
                // frame that could have been spared.
                Rect uv{quads[first].uv, quads[first].uv};
                for (size_t corner = first + 1; corner < first + 4; ++corner) {
                    uv = uv.Union({quads[corner].uv, quads[corner].uv});
                }
                if (!uv.Intersection(area).IsEmpty()) return true;
            }
        }
    }
    return false;
}

void ChangedFrame::AddWhereShown(Damage& damage) const {
    for (const size_t redrawn : damage.Redrawn()) {
        const GpuTexture* const texture = _passes[redrawn]->target;
        bool shown = false;
        for (size_t i = 0; i < _used; ++i) {
            const Pass& pass = *_passes[i];
            for (size_t b = 0; b < pass.batches.size(); ++b) {
                if (pass.batches[b].texture != texture) continue;
                if (!OnScreen(pass)) return damage.AddWhole(fmt::format("pass {} shows a texture drawn again", i));
                shown = true;
                const std::span<const GpuVertex> quads = QuadsOf(pass.list.Vertices(), pass.batches[b]);
                for (size_t first = 0; first < quads.size(); first += 4) {
                    const std::optional<Rect> extent = QuadExtent(quads.subspan(first, 4), pass.viewport);
                    if (!extent) return damage.AddWhole("a quad behind the camera");
                    // The quad is numbered within the pass's vertices, not within its batch: in a
                    // batch that starts at quad 12, `first` = 8 gives 12 + 2 = 14, whose vertices
                    // start at 56. SeenDamage finds them again by that number.
                    damage.Add(*extent, {{i, b}, static_cast<uint32_t>(pass.batches[b].firstQuad + first / 4)});
                }
            }
        }
        // Kept up to date for whoever reads it.
        if (!shown) return damage.AddWhole(fmt::format("pass {} into a texture shown nowhere changed", redrawn));
    }
}

void ChangedFrame::Send(const std::optional<Rect>& area) {
    SendSeen(area);
    Record();
}

void ChangedFrame::DrawIntoTexture(const Pass& pass) {
    if (HoldsAlready(pass)) return;
    _texturesDrawn = true;
    DrawStats::Totals().DrawCalls += pass.batches.size();
    DrawStats::Totals().Quads += pass.list.Vertices().size() / 4;
    DrawPass({pass.target, pass.viewport, pass.clear, pass.list.Vertices(), pass.batches});
    DrawnInto& drawn = _drawnInto[pass.target];
    drawn.pass.target = pass.target;
    drawn.pass.viewport = pass.viewport;
    drawn.pass.clear = pass.clear;
    drawn.pass.vertices.assign(pass.list.Vertices().begin(), pass.list.Vertices().end());
    drawn.pass.batches.assign(pass.batches.begin(), pass.batches.end());
    // Read after the drawing, so that a stamp moved by the drawing itself is not taken for a later
    // write. The vertices are copied above because the list they come from is begun anew at the
    // end of the frame.
    drawn.stamp = pass.target->Stamp();
    drawn.sampled.clear();
    for (const GpuBatch& batch : pass.batches) drawn.sampled.emplace_back(batch.texture, batch.texture->Stamp());
}

void ChangedFrame::FinishTextures() {
    // Asked before every pass on the screen, but it waits only where a texture was drawn since the
    // last wait.
    if (std::exchange(_texturesDrawn, false)) Gpu::Get().Finish();
}

bool ChangedFrame::HoldsAlready(const Pass& pass) const {
    const auto found = _drawnInto.find(pass.target);
    if (!pass.clear || found == _drawnInto.end()) return false;
    const DrawnInto& drawn = found->second;
    if (pass.target->Stamp() != drawn.stamp || !SameTarget(pass, drawn.pass) ||
        !std::ranges::equal(pass.batches, drawn.pass.batches, SameBatch)) {
        return false;
    }
    const std::span<const GpuVertex> vertices = pass.list.Vertices();
    // Compares bytes, so equal numbers with different bits count as a change, which costs a
    // drawing but does not leave an old picture. The test for empty keeps memcmp from being given
    // null pointers.
    if (vertices.size() != drawn.pass.vertices.size() ||
        (!vertices.empty() && std::memcmp(vertices.data(), drawn.pass.vertices.data(), vertices.size_bytes()) != 0)) {
        return false;
    }
    // Must stay last: it follows texture pointers kept from an earlier frame, which are known to
    // be alive only once the batches above have proved equal to this frame's.
    return std::ranges::all_of(drawn.sampled,
                               [](const auto& sampled) { return sampled.first->Stamp() == sampled.second; });
}

void ChangedFrame::ForgetOtherTextures() {
    std::erase_if(_drawnInto, [&](const auto& entry) {
        for (size_t i = 0; i < _used; ++i) {
            // Looks at the passes gathered, not at those drawn: a texture that nothing shows just
            // now keeps its entry and need not be drawn again if it comes back unchanged.
            if (_passes[i]->target == entry.first) return false;
        }
        return true;
    });
}

// Splits the changed quads into those beneath the kept split and the rest, since each group is
// tested against other covers. Without a kept picture they all go into the second group.
Damage ChangedFrame::SeenDamage(const Damage& damage) {
    const std::optional<Split> split = _kept ? std::optional(_kept->split) : std::nullopt;
    const auto beneath = [&](const ChangedQuad& quad) { return split && quad.at < *split; };
    _probes.clear();
    _probesBeneath.clear();
    _probeOf.assign(damage.Quads().size(), kNoProbe);
    bool anyBeneath = false;
    for (size_t i = 0; i < damage.Quads().size(); ++i) {
        const ChangedQuad& quad = damage.Quads()[i];
        anyBeneath |= beneath(quad);
        // A quad that is gone or has moved is no longer in this frame's list, so where it was is
        // read from the record of the last frame.
        const std::span<const GpuVertex> vertices =
            quad.before ? std::span<const GpuVertex>(_sent.passes[quad.at.pass].vertices)
                        : _passes[quad.at.pass]->list.Vertices();
        std::vector<HiddenQuads::Probe>& probes = beneath(quad) ? _probesBeneath : _probes;
        // An index into whichever of the two lists the quad went to; the lambda below picks the
        // same list by asking `beneath` again.
        _probeOf[i] = probes.size();
        probes.push_back({.pass = ScreenPassOf(quad.at.pass),
                          .batch = quad.at.batch,
                          .quad = vertices.subspan(size_t{quad.quad} * 4, 4),
                          .area = damage.Rects()[i]});
    }
    // Fills `_onScreen`, from which the passes beneath the split are copied next.
    FindSeen(_probes);
    if (anyBeneath) {
        // With a split at {3,4} and pass 0 drawing into a texture, pass 3 is the screen's pass 2,
        // so three passes are copied and the last is cut to its first 4 batches.
        const size_t passes = std::min(ScreenPassOf(split->pass) + 1, _onScreen.size());
        _beneath.assign(_onScreen.begin(), _onScreen.begin() + static_cast<std::ptrdiff_t>(passes));
        if (!_beneath.empty()) _beneath.back().batches = BatchesBefore(_beneath.back().batches, split->batch);
        _hiddenBeneath.Find(_beneath, _probesBeneath);
    }
    return damage.Seen([&](size_t i, const Rect&) -> std::optional<Rect> {
        const ChangedQuad& quad = damage.Quads()[i];
        const bool under = beneath(quad);
        const HiddenQuads::Probe& probe = (under ? _probesBeneath : _probes)[_probeOf[i]];
        // A quad from the last frame has no number in this one, so its probe answers for it; a
        // quad of this frame is looked up by its number.
        const bool hidden = quad.before
                                ? probe.hidden
                                : (under ? _hiddenBeneath : _hidden).IsHidden(ScreenPassOf(quad.at.pass), quad.quad);
        if (hidden) return std::nullopt;
        return probe.area;
    });
}

// HiddenQuads numbers the screen's passes alone: with passes into a texture, the screen, a texture
// and the screen, pass 3 becomes 1.
size_t ChangedFrame::ScreenPassOf(size_t pass) const {
    size_t onScreen = 0;
    for (size_t i = 0; i < pass; ++i) onScreen += OnScreen(*_passes[i]);
    return onScreen;
}

// The passes handed over are views into the lists and must be used before those are begun anew.
// Nothing is tested for being hidden within a texture, so all the batches of those passes count as
// drawn.
bool ChangedFrame::FindSeen(std::span<HiddenQuads::Probe> probes) {
    _onScreen.clear();
    for (size_t i = 0; i < _used; ++i) {
        const Pass& pass = *_passes[i];
        if (!OnScreen(pass)) continue;
        _onScreen.push_back({pass.target, pass.viewport, pass.clear.has_value(), pass.list.Vertices(), pass.batches});
    }
    _hidden.Find(_onScreen, probes);
    for (size_t i = 0; i < _onScreen.size(); ++i) Texture::NoteDrawn(_hidden.Seen(i));
    for (size_t i = 0; i < _used; ++i) {
        if (!OnScreen(*_passes[i])) Texture::NoteDrawn(_passes[i]->batches);
    }
    return Texture::SettleCovered();
}

// Relies on FindSeen having run on these same passes. With an area, the passes on the screen are
// confined to it, while those into textures are still drawn in full.
void ChangedFrame::SendSeen(const std::optional<Rect>& area) {
    DrawStats::Totals().HiddenQuads += _hidden.Hidden();
    FindSampled();
    for (size_t i = 0, screenPass = 0; i < _used; ++i) {
        const Pass& pass = *_passes[i];
        // A texture that nothing in the frame shows is not drawn: one that comes into view brings another
        // batch, which draws the whole frame again with it.
        if (!OnScreen(pass) && !_sampled.contains(pass.target)) continue;
        const bool onScreen = OnScreen(pass);
        const std::span<const GpuBatch> batches = onScreen ? _hidden.Seen(screenPass) : pass.batches;
        // A clear that opaque quads drawn later fill is left out too.
        const bool clearSeen = !onScreen || _hidden.ClearSeen(screenPass);
        // Must advance for every pass on the screen and no other, or the later passes would be
        // drawn with another pass's hidden quads; the skip above concerns only passes into
        // textures.
        screenPass += onScreen;
        if (!onScreen) {
            DrawIntoTexture(pass);
            continue;
        }
        FinishTextures();
        DrawStats::Totals().DrawCalls += batches.size();
        DrawStats::Totals().Quads += pass.list.Vertices().size() / 4;
        DrawPass(
            {pass.target, pass.viewport, clearSeen ? pass.clear : std::nullopt, pass.list.Vertices(), batches, area});
    }
    ForgetOtherTextures();
}

// Counts the batches of every pass, so a texture that is sampled only while drawing another
// texture is drawn as well.
void ChangedFrame::FindSampled() {
    _sampled.clear();
    for (size_t i = 0; i < _used; ++i) {
        for (const GpuBatch& batch : _passes[i]->batches) _sampled.insert(batch.texture);
    }
}

void ChangedFrame::Record() {
    _sent.passes.resize(_used);
    for (size_t i = 0; i < _used; ++i) {
        const Pass& pass = *_passes[i];
        SentPass& sent = _sent.passes[i];
        sent.target = pass.target;
        sent.viewport = pass.viewport;
        sent.clear = pass.clear;
        sent.vertices.assign(pass.list.Vertices().begin(), pass.list.Vertices().end());
        sent.batches.assign(pass.batches.begin(), pass.batches.end());
    }
    // Read after the frame was drawn, so that changes its own drawing made on the device belong to
    // it and do not count as new ones on the next frame.
    _sent.changes = Gpu::Get().Changes();
    _sent.sent = true;
}

}  // namespace corvane
