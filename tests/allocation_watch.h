// Watches what a piece of code allocates, so that damaged input cannot make a reader set aside memory out of
// proportion to its size. The test programs allocate through the counting operator new of allocation_watch.cpp.
#pragma once

#include <cstddef>

namespace corvane {

struct Allocations {
    size_t largest = 0;
    size_t total = 0;
    size_t count = 0;
};

namespace allocation_watch {
void Begin();
Allocations End();
}  // namespace allocation_watch

// What `run` allocated, also when it throws.
template <class Run>
Allocations WatchAllocations(Run run) {
    allocation_watch::Begin();
    try {
        run();
    } catch (...) {
        allocation_watch::End();
        throw;
    }
    return allocation_watch::End();
}

}  // namespace corvane
