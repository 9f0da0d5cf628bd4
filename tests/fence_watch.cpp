// Preloaded into a test of the GL device (LD_PRELOAD), this watches the hand-over of fences between the drawing
// thread and the rasteriser's threads. A rasteriser thread that wakes the waiters of a fence then sleeps a while
// before it unlocks the fence, which widens the moment in which the fence reads as passed while the thread still
// holds it. A mutex destroyed inside the device's own fence calls and unlocked afterwards by the thread that held
// it is counted: that unlock would have written into freed memory. The block freed right after a mutex in it was
// destroyed is never given back, so that a late unlock (the rasteriser's own hand-overs can make one too) is only
// counted, not a broken heap.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <GLES3/gl3.h>

namespace {

constexpr unsigned kSlots = 1U << 16;
constexpr useconds_t kSleepAfterWaking = 2000;

// The mutexes destroyed inside a fence call, by a hash of their address; a lock of the same address forgets it, as
// the memory then holds a mutex in use again.
std::atomic<uintptr_t> gDestroyed[kSlots];
std::atomic<long> gLateUnlocks{0};
thread_local int tInFenceCall = 0;
// The mutex this thread destroyed last, until the block that holds it is freed.
thread_local const void* tLastDestroyed = nullptr;
// The most a block freed with its mutex may measure: a fence takes 112 bytes.
constexpr uintptr_t kKeptBlock = 256;

using MutexCall = int (*)(pthread_mutex_t*);
using CondCall = int (*)(pthread_cond_t*);
MutexCall gLock = nullptr;
MutexCall gUnlock = nullptr;
MutexCall gDestroy = nullptr;
CondCall gBroadcast = nullptr;
GLenum (*gClientWaitSync)(GLsync, GLbitfield, GLuint64) = nullptr;
void (*gDeleteSync)(GLsync) = nullptr;

unsigned SlotOf(const void* address) {
    return static_cast<unsigned>((reinterpret_cast<uintptr_t>(address) >> 3) * 2654435761U % kSlots);
}

template <class Call>
void Find(Call& call, const char* name) {
    if (!call) call = reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

bool OnRasteriserThread() {
    char name[16] = "";
    pthread_getname_np(pthread_self(), name, sizeof name);
    return std::strncmp(name, "llvmpipe", 8) == 0;
}

struct FindAll {
    FindAll() {
        Find(gLock, "pthread_mutex_lock");
        Find(gUnlock, "pthread_mutex_unlock");
        Find(gDestroy, "pthread_mutex_destroy");
        gBroadcast = reinterpret_cast<CondCall>(dlvsym(RTLD_NEXT, "pthread_cond_broadcast", "GLIBC_2.3.2"));
    }
} gFindAll;

}  // namespace

extern "C" {

void __libc_free(void* block);  // NOLINT: the allocator's own free, which needs no lookup

void free(void* block) {
    const auto at = reinterpret_cast<uintptr_t>(block);
    const auto mutex = reinterpret_cast<uintptr_t>(tLastDestroyed);
    if (block && mutex >= at && mutex < at + kKeptBlock) {
        tLastDestroyed = nullptr;
        return;
    }
    __libc_free(block);
}

long corvane_fence_watch_late_unlocks() {
    return gLateUnlocks.load();
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    Find(gLock, "pthread_mutex_lock");
    uintptr_t destroyed = reinterpret_cast<uintptr_t>(mutex);
    gDestroyed[SlotOf(mutex)].compare_exchange_strong(destroyed, 0);
    return gLock(mutex);
}

int pthread_mutex_destroy(pthread_mutex_t* mutex) {
    Find(gDestroy, "pthread_mutex_destroy");
    if (tInFenceCall > 0) gDestroyed[SlotOf(mutex)].store(reinterpret_cast<uintptr_t>(mutex));
    tLastDestroyed = mutex;
    return gDestroy(mutex);
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
    Find(gUnlock, "pthread_mutex_unlock");
    if (gDestroyed[SlotOf(mutex)].load() == reinterpret_cast<uintptr_t>(mutex)) {
        gDestroyed[SlotOf(mutex)].store(0);
        if (gLateUnlocks.fetch_add(1) == 0) std::fprintf(stderr, "a fence was unlocked after it was destroyed\n");
    }
    return gUnlock(mutex);
}

int pthread_cond_broadcast(pthread_cond_t* condition) {
    if (!gBroadcast)
        gBroadcast = reinterpret_cast<CondCall>(dlvsym(RTLD_NEXT, "pthread_cond_broadcast", "GLIBC_2.3.2"));
    const int result = gBroadcast(condition);
    if (OnRasteriserThread()) usleep(kSleepAfterWaking);
    return result;
}

GLenum glClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout) {
    Find(gClientWaitSync, "glClientWaitSync");
    ++tInFenceCall;
    const GLenum result = gClientWaitSync(sync, flags, timeout);
    --tInFenceCall;
    return result;
}

void glDeleteSync(GLsync sync) {
    Find(gDeleteSync, "glDeleteSync");
    ++tInFenceCall;
    gDeleteSync(sync);
    --tInFenceCall;
}
}
