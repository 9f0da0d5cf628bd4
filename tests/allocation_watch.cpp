/*
 * Replaces the global allocation operators and tallies requests from every thread between Begin
 * and End in shared atomic counters.
 */
#include "allocation_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gWatching = false;
std::atomic<size_t> gLargest = 0;
std::atomic<size_t> gTotal = 0;
std::atomic<size_t> gCount = 0;
}  // namespace

void* operator new(size_t size) {
    if (gWatching.load(std::memory_order_relaxed)) {
        gTotal += size;
        ++gCount;
        // A failed exchange reloads `largest`. With 64 stored and a request of 100, another thread
        // storing 128 first ends the loop and 128 stays.
        for (size_t largest = gLargest; size > largest && !gLargest.compare_exchange_weak(largest, size);) {
        }
    }
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

// Without this one the sanitizer's own would hand out memory that the delete below gives back to free.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        // Going through the throwing form counts these requests too.
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace corvane::allocation_watch {

void Begin() {
    gLargest = 0;
    gTotal = 0;
    gCount = 0;
    gWatching = true;
}

Allocations End() {
    gWatching = false;
    return {gLargest, gTotal, gCount};
}

}  // namespace corvane::allocation_watch
