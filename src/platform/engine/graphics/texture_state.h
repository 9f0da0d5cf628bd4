// What the pictures share on the drawing thread between their reading and uploads (texture.cpp) and the rules for the
// levels that large art keeps on the GPU (texture_levels.cpp); for those two files alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

namespace corvane {

class Texture;

namespace pictures {

// Smaller levels would mix the neighbours on an atlas page.
inline constexpr int kSmallerMipLevels = 3;

// What the pictures may hold together. At 1280x720 the rest of the window's process (the rasteriser's code, the
// threads, the window's buffers, the heap beside the pictures) takes some 160 to 170 MB at rest.
inline size_t gPictureBudget = size_t{80} << 20;

// What the bands of this frame have given, the picture read again's and the copy's together, until the sweep at its
// end.
inline int64_t gBandsGiven = 0;

// A picture on its way to the GPU in bands that is copied there from the levels it holds, read from none.
template <typename Incoming>
bool CopyingWithin(const std::unique_ptr<Incoming>& incoming) {
    return incoming && incoming->prepared.levels.empty();
}

// Large art on the GPU, for the sweep that halves what is no longer sampled at its full size; and the one picture
// being read again aside, if any. Both only on the drawing thread.
inline std::unordered_set<Texture*> gSampledArt;
inline Texture* gReadingAgain = nullptr;
// The one picture copied within the GPU in bands, if any, only on the drawing thread.
inline Texture* gCopying = nullptr;

template <typename Incoming>
void LetCopyGo(std::unique_ptr<Incoming>& incoming) {
    incoming.reset();
    gCopying = nullptr;
}
// Pictures read aside for their first upload and not uploaded yet, only on the drawing thread.
inline std::unordered_set<Texture*> gReadingAside;
inline bool gSweeping = false;
// Set while a frame that draws nothing takes in the picture read again (TakeInReadAgain).
inline bool gTakingIn = false;
// Set while a window's frame sweeps after its draws: a texture made empty there for a copy within the GPU or a first
// level read in bands (the monsters' half copy, 1.2 million pixels cleared; a backdrop's first level, 3.4 million)
// was paid by a frame that had drawn already. One of a million pixels or more, which the device's clearing makes a
// frame of its own, is left to the start of the next frame instead (TakeInReadAgain), which then leaves its drawing
// to the one after; a smaller one costs the frame little, and is made as before. The art left so.
inline bool gLeavingMaking = false;
inline Texture* gMakingLeft = nullptr;

// What art of this size takes with its levels from the halving on, or with the first of them alone.
inline size_t LevelBytes(int width, int height, int halvings, bool alone) {
    size_t bytes = 0;
    for (int level = halvings; level <= (alone ? halvings : std::max(halvings, kSmallerMipLevels)); ++level)
        bytes += size_t{4} * std::max(width >> level, 1) * std::max(height >> level, 1);
    return bytes;
}

}  // namespace pictures
}  // namespace corvane
