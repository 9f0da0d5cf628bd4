// Which levels large art keeps on the GPU: what the frames' draws note of how they sample it, the sweep after each
// drawn frame, the budget, and the records of levels wanted back soon after they went.
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/world.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/gpu.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/graphics/texture_state.h"

namespace corvane {

using namespace pictures;

namespace {

// A copy on the GPU whose first level no draw has sampled for so many frames is read again at half the size.
constexpr uint64_t kFramesBeforeHalving = 120;

// Over the budget, art that no draw has needed for so many frames gives up what it is not drawn from at once.
constexpr uint64_t kFramesBeforeSqueezing = 10;
// What the pictures held at the last frame's sweep, as the budget counts them.
size_t gHeldAtTheSweep = 0;
// What levels that a draw wanted back soon after they went are spared for at most: 20 seconds at 60 frames.
constexpr uint64_t kMostFramesSpared = 1200;

// Counts the whole frames that settled which art is covered: what is noted and drawn counts for the next to settle.
uint64_t gSettles = 1;

// Whether levels last needed in that frame (counted from 1, none for never) are still needed so many frames on.
bool NeededWithin(uint64_t last, uint64_t frames, uint64_t now) {
    return last != 0 && last + frames > now;
}

}  // namespace

size_t Texture::SetPictureBudget(size_t bytes) {
    return std::exchange(gPictureBudget, bytes);
}

// As Replace does: a half copy from levels that the GPU holds, or a first level alone from a copy with its levels.
bool Texture::CopiesFor(KeptLevels kept) const {
    if (!_gpu || _replacement.valid() || _incoming || _alone) return false;
    return kept.halvings > _halvings || (kept.alone && kept.halvings == 0 && _halvings == 0);
}

Texture::KeptLevels Texture::LevelsToKeep(uint64_t now, bool sceneGoing) const {
    // A first level held stays for a while after a draw last needed it; one that the copy lacks is read again only
    // for draws that need it now. The lodging's first step out needs every level of its rooms and the next none of
    // their first: read again for the step that had passed, each room's first level came back from its file beside
    // its half copy, only to go again two seconds later.
    const bool lacksFirst = _gpu && _halvings > 0;
    const uint64_t wait = lacksFirst ? kFramesBeforeSqueezing : SparedFor(_firstSpared, kFramesBeforeHalving);
    const bool recent = NeededWithin(_lastFinestFrame, wait, now);
    const int halvings = recent && !(sceneGoing && _covered) ? 0 : 1;
    // The first level alone once no draw has shrunk the art for as long; the half copy keeps its levels, which are
    // all that is drawn of it.
    // Likewise the smaller levels: held, they stay; lacking, they are read again only for draws that need them now.
    const uint64_t shrunkWait = _gpu && _alone ? kFramesBeforeSqueezing : kFramesBeforeHalving;
    return {halvings, halvings == 0 && !NeededWithin(_lastShrunkFrame, SparedFor(_smallerSpared, shrunkWait), now)};
}

void Texture::TrimPrepared(Prepared& prepared, int& halvings, bool& alone) const {
    halvings = _preparedHalvings;
    alone = _preparedAlone;
    if (!KeepsSampledLevels() || alone) return;
    const KeptLevels kept = LevelsToKeep(Time::Frame(), false);
    if (halvings == 0 && kept.halvings == 1 && prepared.levels.size() > 1) {
        prepared.levels.erase(prepared.levels.begin());
        halvings = 1;
    } else if (halvings == 0 && kept.alone) {
        prepared.levels.resize(1);
        alone = true;
    }
}

// Levels that a draw wanted back after they went unneeded for longer than the budget waits and no longer than the
// sweep does, or that the budget let go of and a draw wanted back within ten seconds, are spared for twice as long as
// they went without: they go only once no draw has needed them for that long, whether by the sweep or over the budget.
// A battle's camera, which closes in on each action and draws back between them, had the monsters' page and the
// crew's read from their files again at their full size every two to six seconds, each held twice over meanwhile.
// Levels wanted back after longer than they were spared forget it.
void Texture::Spare(SparedLevels& levels, bool lacks) {
    const uint64_t now = Time::Frame() + 1;
    const uint64_t without = now - levels.lastNeeded;
    if (lacks && levels.lastNeeded != 0 && without > kFramesBeforeSqueezing) {
        if (without <= kFramesBeforeHalving || (levels.byBudget && without <= kMostFramesSpared / 2)) {
            levels.frames = std::max(levels.frames, 2 * without);
        } else if (without > levels.frames) {
            levels.frames = 0;
        }
    }
    if (lacks) levels.byBudget = false;
    levels.lastNeeded = now;
}

uint64_t Texture::SparedFor(const SparedLevels& levels, uint64_t least) const {
    return _covered ? least : std::max(least, levels.frames);
}

void Texture::NoteSampled(int finestLevel, bool shrinks) {
    if (!KeepsSampledLevels()) return;
    const uint64_t now = Time::Frame();
    const int wanted = std::clamp(finestLevel, 0, 1);
    _notedFinest = _notedSettle == gSettles ? std::min(_notedFinest, wanted) : wanted;
    _notedShrinks = _notedSettle == gSettles ? _notedShrinks || shrinks : shrinks;
    _notedSettle = gSettles;
    // Counted from 1, so that none stands for never.
    if (wanted == 0 && !_covered) {
        _lastFinestFrame = now + 1;
        Spare(_firstSpared, _gpu && (_halvings > 0 || (_replacement.valid() && _replacementHalvings > 0)));
    }
    if (shrinks && !_covered) {
        _lastShrunkFrame = now + 1;
        Spare(_smallerSpared, _gpu && (_alone || (_replacement.valid() && _replacementAlone)));
    }
    if (_lastFinestFrame == now + 1 && _lastShrunkFrame == now + 1) _shownBothWaysFrame = now + 1;
    if (!_gpu) {
        _wantedHalvings = _sampledFrame == now ? std::min(_wantedHalvings, wanted) : wanted;
        _wantedAlone = _sampledFrame == now ? _wantedAlone && !shrinks : !shrinks;
        _sampledFrame = now;
    }
}

void Texture::Sampled(int finestLevel, bool shrinks, bool waits) {
    if (!KeepsSampledLevels() || !_gpu || _covered) return;
    // A copy within the GPU on its way that would leave out what this draw samples is let go of.
    if (CopyingWithin(_incoming) && (finestLevel < _incoming->halvings || (shrinks && _incoming->alone)))
        LetCopyGo(_incoming);
    if (finestLevel < _halvings) {
        // The first level read again comes alone where no draw shrinks the art in this frame (and its smaller levels
        // were not wanted back soon after they went, see Spare): zoomed back in, the lodging's rooms took the half
        // copy's levels below it and held a quarter more for the whole stay, over the budget, where no copy within
        // the GPU may make them alone. A shrink drawn from the half copy before this frame no longer counts: the
        // sweep, which holds a first level alone to draws that shrank it in the last few frames, read the smaller
        // levels back as soon as a reading quicker than those frames came in. One drawn while a draw wanted the
        // first level too still counts: art shown both ways in every frame (the battle's screen art, a backdrop
        // beside its own small copy) read its first level alone only for the shrink to read its smaller levels back
        // as the half copy a frame later, round and round, a texture made for the bands and the file read each time.
        const uint64_t shrunk = _lastShrunkFrame;
        const bool shrunkBesideTheFirst =
            NeededWithin(shrunk, kFramesBeforeSqueezing, Time::Frame()) && _shownBothWaysFrame == shrunk;
        const bool alone = !shrunkBesideTheFirst && !NeededWithin(shrunk, SparedFor(_smallerSpared, 0), Time::Frame());
        if (alone) _lastShrunkFrame = 0;
        Replace(0, alone, waits);
    } else if (shrinks && _alone) {
        Replace(_halvings, false, waits);
    }
}

void Texture::NoteDrawn(std::span<const GpuBatch> batches) {
    if (batches.empty()) return;
    for (Texture* texture : gSampledArt) {
        const auto draws = [&](const GpuBatch& batch) {
            return batch.texture == texture->_gpu.get() ||
                   (texture->_retired && batch.texture == texture->_retired.get());
        };
        if (texture->_drawnSettle != gSettles && std::ranges::any_of(batches, draws)) texture->_drawnSettle = gSettles;
    }
}

bool Texture::SettleCovered() {
    const uint64_t now = Time::Frame();
    bool finer = false;
    for (Texture* texture : gSampledArt) {
        if (texture->_notedSettle != gSettles) continue;
        const bool covered = texture->_drawnSettle != gSettles;
        if (texture->_covered && !covered) {
            // What a cover let go of is not spared for coming back.
            if (texture->_notedFinest == 0) texture->_lastFinestFrame = texture->_firstSpared.lastNeeded = now + 1;
            if (texture->_notedShrinks) texture->_lastShrunkFrame = texture->_smallerSpared.lastNeeded = now + 1;
            finer |= texture->_notedFinest < texture->_halvings || (texture->_notedShrinks && texture->_alone);
        }
        texture->_covered = covered;
    }
    ++gSettles;
    return finer;
}

void Texture::MakeWhatTheSweepLeft() {
    Texture* const texture = std::exchange(gMakingLeft, nullptr);
    // Another picture's bands took the turn meanwhile: the next sweep chooses again.
    if (!texture || gReadingAgain || gCopying) return;
    const KeptLevels kept = texture->LevelsToKeep(Time::Frame(), World::Get().IsReplacing());
    texture->Replace(kept.halvings, kept.alone, false);
}

bool Texture::TakeInReadAgain() {
    MakeWhatTheSweepLeft();
    Texture* const texture = gReadingAgain;
    const bool goesOn = texture && texture->_incoming;
    if (!goesOn && (!texture || !texture->_replacement.valid() ||
                    texture->_replacement.wait_for(std::chrono::seconds(0)) != std::future_status::ready)) {
        return false;
    }
    // The last frame's passes are done: the copy replaced may go at once.
    struct TakingIn {
        TakingIn() { gSweeping = gTakingIn = true; }
        ~TakingIn() { gSweeping = gTakingIn = false; }
    } const takingIn;
    // A copy on its way goes on with a band of rows, on a frame that draws.
    if (goesOn) {
        texture->GiveIncoming(false);
        return false;
    }
    texture->_retired.reset();
    const uint64_t now = Time::Frame();
    KeptLevels kept = texture->LevelsToKeep(now, World::Get().IsReplacing());
    // Over the budget, art that no draw of the last few frames has sampled at its first level takes its smaller levels
    // read as its half copy, as the budget would have it a frame later, rather than the whole picture with them
    // copied within the GPU: the lodging's rooms, shrunk past half their size by the zoom's later steps while the
    // first step's readings are still under way.
    const uint64_t finest = texture->_lastFinestFrame;
    if (texture->_replacementWithoutFirst && kept.halvings == texture->_replacementHalvings && !kept.alone &&
        !NeededWithin(finest, texture->SparedFor(texture->_firstSpared, kFramesBeforeSqueezing), now) &&
        PictureBytes() > gPictureBudget) {
        ++kept.halvings;
        // Forgotten, as the budget forgets it, so that the sweep does not take back what it took.
        texture->_lastFinestFrame = 0;
        texture->_firstSpared.byBudget = true;
    }
    texture->Replace(kept.halvings, kept.alone, false);
    // One that goes in bands leaves this frame its drawing.
    return !texture->_incoming;
}

void Texture::SweepLevels(bool waits) {
    const uint64_t now = Time::Frame();
    struct Sweeping {
        explicit Sweeping(bool waits) {
            gSweeping = true;
            gLeavingMaking = !waits;
        }
        ~Sweeping() { gSweeping = gLeavingMaking = false; }
    } const sweeping(waits);
    for (Texture* texture : gSampledArt) texture->_retired.reset();
    // A frame that waits for its pictures has the copies on their way whole; a window's frame gives the next band of
    // the one copied within the GPU, after its draws as a whole copy was made.
    if (waits && gReadingAgain && gReadingAgain->_incoming) gReadingAgain->GiveIncoming(true);
    if (gCopying) gCopying->GiveIncoming(waits);
    gBandsGiven = 0;
    // A picture read aside for a frame that left it out, and asked for by none since (a crew member who walked out of
    // view before it came, a panel's art that its screen no longer shows), lets the reading go: waiting for an upload
    // that may never come, it would hold the picture with all its levels, and one of the turns for uploads.
    std::erase_if(gReadingAside, [now](Texture* texture) {
        if (texture->_askedFrame + kFramesBeforeHalving > now) return false;
        texture->LetReadingGo();
        return true;
    });
    // The one being read again first, so that the next may start in the same sweep.
    std::vector<Texture*> art(gSampledArt.begin(), gSampledArt.end());
    if (gReadingAgain) std::ranges::partition(art, [](const Texture* texture) { return texture == gReadingAgain; });
    // The scene that goes lets its covered art go at once, before the next scene's is read.
    const bool sceneGoing = World::Get().IsReplacing();
    // A window's frame copies one picture's levels within the GPU at most (6 to 9 ms for a full-screen layer): the
    // lobby's five layers, which all stop being shrunk on the same frame as its camera settles, keep their first
    // level alone one a frame, not all five in one.
    const bool oneCopy = !waits && !sceneGoing;
    const uint64_t copiesBefore = DrawStats::Totals().LevelCopies;
    for (Texture* texture : art) {
        const KeptLevels kept = texture->LevelsToKeep(now, sceneGoing);
        if (!texture->_replacement.valid() && kept.halvings == texture->_halvings && kept.alone == texture->_alone)
            continue;
        if (oneCopy && DrawStats::Totals().LevelCopies != copiesBefore && texture->CopiesFor(kept)) continue;
        texture->Replace(kept.halvings, kept.alone, waits);
    }
    KeepToBudget(waits);
}

// Art that lacks its first level takes it back only with an eighth of the budget to spare beside it: a battle's icon
// page read its first level again each time a close-up's pages gave theirs up, and was then spared for coming back.
bool Texture::WouldPassTheBudgetWhole() const {
    if (!_gpu || _halvings == 0) return gHeldAtTheSweep > gPictureBudget;
    return gHeldAtTheSweep + LevelBytes(_width, _height, 0, false) - _gpu->Bytes() >
           gPictureBudget - gPictureBudget / 8;
}

void Texture::KeepToBudget(bool waits) {
    size_t held = gHeldAtTheSweep = PictureBytes();
    if (held <= gPictureBudget) return;
    struct Settled {
        size_t& held;
        ~Settled() { gHeldAtTheSweep = held; }
    } const settled{held};
    const uint64_t now = Time::Frame();
    const auto neededLately = [now](const Texture& texture, uint64_t last, const SparedLevels& spared) {
        return NeededWithin(last, texture.SparedFor(spared, kFramesBeforeSqueezing), now);
    };
    // Each gives up its first level where no draw has needed it lately (covered art is not drawn from it either), the
    // one that has gone without for longest first. Its smaller levels it keeps: giving them up copies its first level
    // within the GPU beside the copy it replaces, which holds more until it is whole than it saves after (13.1 MiB
    // beside 17.4 for the harbour's backdrop, to save 4.3), and which the sweep makes only where the copy fits.
    struct Unneeded {
        Texture* texture;
        uint64_t since;
    };
    std::vector<Unneeded> unneeded;
    for (Texture* texture : gSampledArt) {
        if (!texture->_gpu || texture->_replacement.valid() || texture->_incoming || texture->_halvings > 0) continue;
        if (!neededLately(*texture, texture->_lastFinestFrame, texture->_firstSpared))
            unneeded.push_back({texture, texture->_lastFinestFrame});
    }
    std::ranges::sort(unneeded, {}, &Unneeded::since);
    // Halving a first level alone reads its file again: one such a frame, so that no frame pays for many.
    bool firstLevelRead = false;
    for (const Unneeded& one : unneeded) {
        if (held <= gPictureBudget) break;
        Texture& texture = *one.texture;
        if (texture._alone && firstLevelRead) continue;
        firstLevelRead |= texture._alone;
        const size_t before = texture.HeldBytes();
        // Forgotten, so that the sweep does not take back what the budget took until a draw needs it again.
        texture._lastFinestFrame = 0;
        texture._firstSpared.byBudget = true;
        texture.Replace(1, false, waits);
        const size_t after = texture.HeldBytes();
        held = held + after > before ? held + after - before : 0;
    }
}
}  // namespace corvane
