/*
 * Counts the heap and lock calls of one thread by defining the C library's functions itself. Each
 * wrapper notes the call in a thread-local tally, which changes only while armed, and then
 * forwards to the library. Allocation wrappers forward to the __libc_ entry points, lock wrappers
 * to a definition looked up with dlsym and cached. A probe's constructor clears and arms the tally
 * of its thread; stop() or the destructor disarms it. Work done on other threads is therefore not
 * in the result.
 */
#include "tests/support/audio_thread_probe.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Set to 0 here, the macro drops the wrappers below, while the probe class still compiles and
// links.
#define TESTSUPPORT_PROBE_AVAILABLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TESTSUPPORT_PROBE_AVAILABLE 0
#endif
#endif
#ifndef TESTSUPPORT_PROBE_AVAILABLE
#define TESTSUPPORT_PROBE_AVAILABLE 1
#endif

#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {

using testsupport::AudioThreadTally;
using testsupport::kMaxLocksSeen;

// constinit rejects an initialiser that would have to run code, so a wrapper can read the tally
// however early in a thread's life it is called.
constinit thread_local AudioThreadTally tally{};

[[maybe_unused]] void noteAllocation() {
  if (tally.armed) ++tally.allocations;
}
// free(nullptr) releases nothing and is not counted.
[[maybe_unused]] void noteRelease(const void* p) {
  if (tally.armed && p != nullptr) ++tally.releases;
}
[[maybe_unused]] void noteMutex() {
  if (tally.armed) ++tally.mutexLocks;
}
[[maybe_unused]] void noteSpin() {
  if (tally.armed) ++tally.spinLocks;
}
// Counts each call but stores each lock's address once: three calls on two locks give rwLocks 3
// and rwLocksSeen 2.
[[maybe_unused]] void noteRwLock(const void* lock) {
  if (!tally.armed) return;
  ++tally.rwLocks;
  for (int i = 0; i < tally.rwLocksSeen; ++i)
    if (tally.rwLockSeen[i] == lock) return;
  // The array is full at 64 distinct locks. A 65th sets the flag instead of writing past the end,
  // and rwLocks still counts it.
  if (tally.rwLocksSeen == kMaxLocksSeen) {
    tally.tooManyRwLocks = true;
    return;
  }
  tally.rwLockSeen[tally.rwLocksSeen++] = lock;
}

}  // namespace

namespace testsupport {

bool audioThreadProbeAvailable() { return TESTSUPPORT_PROBE_AVAILABLE != 0; }

AudioThreadProbe::AudioThreadProbe() {
  // Clears whatever an earlier probe on this thread left. A second probe started while one is live
  // would wipe the first one's counts.
  tally = AudioThreadTally{};
  tally.armed = true;
}

AudioThreadProbe::~AudioThreadProbe() { tally.armed = false; }

AudioThreadTally AudioThreadProbe::stop() {
  // Disarmed before the copy is made, so the caller's copy has armed false and nothing after this
  // point is counted.
  tally.armed = false;
  return tally;
}

}  // namespace testsupport

#if TESTSUPPORT_PROBE_AVAILABLE

extern "C" {
// Direct entry points of glibc's allocator. Finding them through dlsym would risk endless
// recursion, since dlsym may itself call malloc.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);
}

namespace {

// The C library's own definition of a wrapped function; looked up once, with
// counting paused (the look-up may allocate).
template <typename F>
F nextDefinition(std::atomic<void*>& cache, const char* name) {
  // Threads that race here may each do the look-up, but they store the same address. A mutex to
  // prevent that would call back into the wrappers.
  void* f = cache.load(std::memory_order_acquire);
  if (f == nullptr) {
    // Saved rather than assumed, because wrappers also run on threads where no probe is armed, and
    // those must stay disarmed.
    const bool wasArmed = tally.armed;
    tally.armed = false;
    f = dlsym(RTLD_NEXT, name);
    tally.armed = wasArmed;
    if (f == nullptr) std::abort();
    cache.store(f, std::memory_order_release);
  }
  return reinterpret_cast<F>(f);
}

// Builds the cache variable's name, the function type and the look-up string from one token, so
// every wrapped lock function needs a variable called exactly its name plus Next.
#define NEXT_DEFINITION(name) nextDefinition<decltype(&::name)>(name##Next, #name)
// These are constant-initialised, so a lock taken before main finds a valid null cache.
std::atomic<void*> pthread_mutex_lockNext{nullptr};
std::atomic<void*> pthread_mutex_trylockNext{nullptr};
std::atomic<void*> pthread_rwlock_rdlockNext{nullptr};
std::atomic<void*> pthread_rwlock_wrlockNext{nullptr};
std::atomic<void*> pthread_rwlock_tryrdlockNext{nullptr};
std::atomic<void*> pthread_rwlock_trywrlockNext{nullptr};
std::atomic<void*> pthread_mutex_timedlockNext{nullptr};
std::atomic<void*> pthread_mutex_clocklockNext{nullptr};
std::atomic<void*> pthread_rwlock_timedrdlockNext{nullptr};
std::atomic<void*> pthread_rwlock_timedwrlockNext{nullptr};
std::atomic<void*> pthread_rwlock_clockrdlockNext{nullptr};
std::atomic<void*> pthread_rwlock_clockwrlockNext{nullptr};
std::atomic<void*> pthread_spin_lockNext{nullptr};
std::atomic<void*> pthread_spin_trylockNext{nullptr};

// Clearing the lowest set bit leaves zero only for a power of two: 16 & 15 is 0, but 24 & 23 is
// 16.
bool powerOfTwo(size_t v) { return v != 0 && (v & (v - 1)) == 0; }

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
  noteAllocation();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
  noteAllocation();
  return __libc_calloc(count, size);
}
// One allocation whatever p and size are; the block it may free is not counted as a release.
void* realloc(void* p, size_t size) noexcept {
  noteAllocation();
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) noexcept {
  noteAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
  noteAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
  noteAllocation();
  // The standard wants an error code as the return value here, with *out left alone. With 8-byte
  // pointers an alignment of 4 or 24 is refused and 16 passes. The call has been counted by then.
  if (!powerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t size) noexcept {
  noteAllocation();
  return __libc_valloc(size);
}
void* pvalloc(size_t size) noexcept {
  noteAllocation();
  return __libc_pvalloc(size);
}
void free(void* p) noexcept {
  noteRelease(p);
  __libc_free(p);
}

int pthread_mutex_lock(pthread_mutex_t* m) noexcept {
  noteMutex();
  return NEXT_DEFINITION(pthread_mutex_lock)(m);
}
// Counted before the attempt, so a try that finds the mutex busy counts like one that gets it.
int pthread_mutex_trylock(pthread_mutex_t* m) noexcept {
  noteMutex();
  return NEXT_DEFINITION(pthread_mutex_trylock)(m);
}
int pthread_mutex_timedlock(pthread_mutex_t* m, const struct timespec* t) noexcept {
  noteMutex();
  return NEXT_DEFINITION(pthread_mutex_timedlock)(m, t);
}
int pthread_mutex_clocklock(pthread_mutex_t* m, clockid_t c, const struct timespec* t) noexcept {
  noteMutex();
  return NEXT_DEFINITION(pthread_mutex_clocklock)(m, c, t);
}
// Passes the lock's address on, since the tally also tells distinct reader-writer locks apart;
// mutexes and spin locks are only counted.
int pthread_rwlock_rdlock(pthread_rwlock_t* l) noexcept {
  noteRwLock(l);
  return NEXT_DEFINITION(pthread_rwlock_rdlock)(l);
}
int pthread_rwlock_wrlock(pthread_rwlock_t* l) noexcept {
  noteRwLock(l);
  return NEXT_DEFINITION(pthread_rwlock_wrlock)(l);
}
int pthread_rwlock_tryrdlock(pthread_rwlock_t* l) noexcept {
  noteRwLock(l);
  return NEXT_DEFINITION(pthread_rwlock_tryrdlock)(l);
}
int pthread_rwlock_trywrlock(pthread_rwlock_t* l) noexcept {
  noteRwLock(l);
  return NEXT_DEFINITION(pthread_rwlock_trywrlock)(l);
}
int pthread_rwlock_timedrdlock(pthread_rwlock_t* l, const struct timespec* t) noexcept {
  noteRwLock(l);
  return NEXT_DEFINITION(pthread_rwlock_timedrdlock)(l, t);
}
int pthread_rwlock_timedwrlock(pthread_rwlock_t* l, const struct timespec* t) noexcept {
  noteRwLock(l);
  return NEXT_DEFINITION(pthread_rwlock_timedwrlock)(l, t);
}
int pthread_rwlock_clockrdlock(pthread_rwlock_t* l, clockid_t c, const struct timespec* t) noexcept {
  noteRwLock(l);
  return NEXT_DEFINITION(pthread_rwlock_clockrdlock)(l, c, t);
}
int pthread_rwlock_clockwrlock(pthread_rwlock_t* l, clockid_t c, const struct timespec* t) noexcept {
  noteRwLock(l);
  return NEXT_DEFINITION(pthread_rwlock_clockwrlock)(l, c, t);
}
int pthread_spin_lock(pthread_spinlock_t* l) noexcept {
  noteSpin();
  return NEXT_DEFINITION(pthread_spin_lock)(l);
}
int pthread_spin_trylock(pthread_spinlock_t* l) noexcept {
  noteSpin();
  return NEXT_DEFINITION(pthread_spin_trylock)(l);
}

}  // extern "C"

#endif  // TESTSUPPORT_PROBE_AVAILABLE
