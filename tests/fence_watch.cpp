// Preloaded into a test of the GL device (LD_PRELOAD), this watches the hand-over of fences between the drawing
// thread and the rasteriser's threads. A rasteriser thread that wakes the waiters of a fence then sleeps a while
// before it unlocks the fence, which widens the moment in which the fence reads as passed while the thread still
// holds it. A mutex destroyed inside the device's own fence calls and unlocked afterwards by the thread that held
// it is counted: that unlock would have written into freed memory. So is one destroyed anywhere else (in the
// rasteriser's own flushes, as a drawing or a swap ends one of its scenes), apart. The block freed right after a
// mutex in it was destroyed is never given back, so that a late unlock is only counted, not a broken heap. With
// CORVANE_FENCE_WATCH_STACKS set, each late unlock prints the stack that destroyed the mutex too early (the first 40
// of each kind), and the counts are printed when the program ends.
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <GLES3/gl3.h>

namespace {

constexpr unsigned kSlots = 1U << 16;
constexpr useconds_t kSleepAfterWaking = 2000;

// The mutexes destroyed, by a hash of their address; a lock or a making of the same address forgets it, as the memory
// then holds a mutex in use again.
std::atomic<uintptr_t> gDestroyed[kSlots];
std::atomic<long> gLateUnlocks{0};
std::atomic<long> gLateElsewhere{0};
// Whether each mutex was destroyed inside a fence call, and the stack that destroyed it.
std::atomic<bool> gInFenceCall[kSlots];
constexpr int kDepth = 24;
void* gStacks[kSlots][kDepth];
int gDepths[kSlots];
bool gPrintsStacks = false;
constexpr long kStacksPrinted = 40;
thread_local int tInFenceCall = 0;
// The drawing thread (the one that marks fences) hands each drawing to the rasteriser's threads with a signal;
// with stacks printed, the first signals given outside a mark print their stacks too: the rasteriser ended a drawing
// of its own accord there.
thread_local bool tMarksFences = false;
thread_local int tInMark = 0;
std::atomic<long> gUnmarkedEnds{0};
// The mutex this thread destroyed last, until the block that holds it is freed.
thread_local const void* tLastDestroyed = nullptr;
// The most a block freed with its mutex may measure: a fence takes 112 bytes.
constexpr uintptr_t kKeptBlock = 256;

using MutexCall = int (*)(pthread_mutex_t*);
using CondCall = int (*)(pthread_cond_t*);
MutexCall gLock = nullptr;
MutexCall gUnlock = nullptr;
MutexCall gDestroy = nullptr;
MutexCall gTryLock = nullptr;
int (*gInit)(pthread_mutex_t*, const pthread_mutexattr_t*) = nullptr;
CondCall gBroadcast = nullptr;
CondCall gSignal = nullptr;
GLsync (*gFenceSync)(GLenum, GLbitfield) = nullptr;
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
        gPrintsStacks = std::getenv("CORVANE_FENCE_WATCH_STACKS") != nullptr;
        // The first stack taken loads the unwinder, which is not to happen inside a destroy.
        void* stack[1];
        if (gPrintsStacks) backtrace(stack, 1);
    }
    ~FindAll() {
        if (gPrintsStacks && (gLateUnlocks + gLateElsewhere > 0 || gUnmarkedEnds > 0))
            std::fprintf(stderr,
                         "fence watch: %ld late unlocks in the fence calls, %ld elsewhere; %ld drawings ended "
                         "outside a mark\n",
                         gLateUnlocks.load(), gLateElsewhere.load(), gUnmarkedEnds.load());
    }
} gFindAll;

void Forget(const pthread_mutex_t* mutex) {
    uintptr_t destroyed = reinterpret_cast<uintptr_t>(mutex);
    gDestroyed[SlotOf(mutex)].compare_exchange_strong(destroyed, 0);
}

void ReportLateUnlock(unsigned slot) {
    const bool inFenceCall = gInFenceCall[slot].load();
    const long earlier = (inFenceCall ? gLateUnlocks : gLateElsewhere).fetch_add(1);
    if (earlier == 0 && inFenceCall) std::fprintf(stderr, "a fence was unlocked after it was destroyed\n");
    if (!gPrintsStacks || earlier >= kStacksPrinted) return;
    std::fprintf(stderr, "fence watch: late unlock of a mutex destroyed %s, at\n",
                 inFenceCall ? "in a fence call" : "elsewhere");
    backtrace_symbols_fd(gStacks[slot], gDepths[slot], 2);
}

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

long corvane_fence_watch_late_unlocks_elsewhere() {
    return gLateElsewhere.load();
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    Find(gLock, "pthread_mutex_lock");
    Forget(mutex);
    return gLock(mutex);
}

int pthread_mutex_trylock(pthread_mutex_t* mutex) {
    Find(gTryLock, "pthread_mutex_trylock");
    Forget(mutex);
    return gTryLock(mutex);
}

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t* attributes) {
    Find(gInit, "pthread_mutex_init");
    Forget(mutex);
    return gInit(mutex, attributes);
}

int pthread_mutex_destroy(pthread_mutex_t* mutex) {
    Find(gDestroy, "pthread_mutex_destroy");
    const unsigned slot = SlotOf(mutex);
    gInFenceCall[slot].store(tInFenceCall > 0);
    if (gPrintsStacks) gDepths[slot] = backtrace(gStacks[slot], kDepth);
    gDestroyed[slot].store(reinterpret_cast<uintptr_t>(mutex));
    tLastDestroyed = mutex;
    return gDestroy(mutex);
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
    Find(gUnlock, "pthread_mutex_unlock");
    if (gDestroyed[SlotOf(mutex)].load() == reinterpret_cast<uintptr_t>(mutex)) {
        gDestroyed[SlotOf(mutex)].store(0);
        ReportLateUnlock(SlotOf(mutex));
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

int pthread_cond_signal(pthread_cond_t* condition) {
    if (!gSignal) gSignal = reinterpret_cast<CondCall>(dlvsym(RTLD_NEXT, "pthread_cond_signal", "GLIBC_2.3.2"));
    if (gPrintsStacks && tMarksFences && tInMark == 0) {
        // Only the rasteriser's own signals count.
        void* stack[kDepth];
        const int depth = backtrace(stack, kDepth);
        Dl_info caller{};
        if (depth > 1 && dladdr(stack[1], &caller) && caller.dli_fname && std::strstr(caller.dli_fname, "_dri") &&
            gUnmarkedEnds.fetch_add(1) < kStacksPrinted) {
            std::fprintf(stderr, "fence watch: a drawing handed on outside a mark, at\n");
            backtrace_symbols_fd(stack, depth, 2);
        }
    }
    return gSignal(condition);
}

GLsync glFenceSync(GLenum condition, GLbitfield flags) {
    Find(gFenceSync, "glFenceSync");
    tMarksFences = true;
    ++tInMark;
    const GLsync sync = gFenceSync(condition, flags);
    --tInMark;
    return sync;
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
