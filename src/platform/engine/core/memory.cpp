#include "platform/engine/core/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace corvane {
namespace {

#if defined(__GLIBC__)
// Pictures, sounds and the rasteriser's textures come and go in blocks of megabytes. By default the allocator raises
// the size from which blocks get pages of their own each time such a block is freed, and the next ones then land
// in the shared heap, which cannot shrink past the block highest in it: a hundred megabytes stayed resident that
// nothing used. A fixed threshold gives every large block back to the system as soon as it is freed.
constexpr int kOwnPagesFrom = 256 << 10;

[[maybe_unused]] const bool kLargeBlocksOnOwnPages = [] { return mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom) == 1; }();

// The allocator gives threads arenas of their own, up to eight a core, and each arena keeps its top and the holes
// between its blocks resident after its threads have gone. A picture read aside or a track decoded takes a thread of
// its own, so the tutorial's battles left some 110 arenas holding 10 MB resident for a few kilobytes in use. The
// threads that allocate much at once are few (the drawing thread, two readings, a sound): four arenas serve them.
constexpr int kMostArenas = 4;

[[maybe_unused]] const bool kFewArenas = [] { return mallopt(M_ARENA_MAX, kMostArenas) == 1; }();
#endif

}  // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace corvane
