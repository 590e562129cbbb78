/*
 * Replaces the global operator new and delete so that a test can read how often the heap was used
 * and how large the biggest request was. The forms of new defined here reach allocate(), which
 * updates two process-wide atomics and then takes memory from malloc or aligned_alloc. The forms
 * of delete end in release(), since free() accepts memory from both.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
namespace {

std::atomic<long> gAllocations{0};
std::atomic<std::size_t> gLargest{0};

void* allocate(std::size_t size, std::size_t alignment) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t seen = gLargest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once size is stored or another thread has
  // recorded one at least as large.
  while (size > seen && !gLargest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
  // malloc(0) may return null, which operator new would take for exhaustion.
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // Rounds size up to a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// Out of line so the compiler doesn't pair a new-expression with free().
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }

}  // namespace

long allocationCount() { return gAllocations.load(); }

std::size_t largestAllocation() { return gLargest.load(); }

void resetLargestAllocation() { gLargest = 0; }

}  // namespace testsupport

void* operator new(std::size_t size) {
  if (void* p = testsupport::allocate(size, 0)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t a) {
  if (void* p = testsupport::allocate(size, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) { return operator new(size, a); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return testsupport::allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return testsupport::allocate(size, 0); }
void operator delete(void* p) noexcept { testsupport::release(p); }
void operator delete[](void* p) noexcept { testsupport::release(p); }
void operator delete(void* p, std::size_t) noexcept { testsupport::release(p); }
void operator delete[](void* p, std::size_t) noexcept { testsupport::release(p); }
void operator delete(void* p, std::align_val_t) noexcept { testsupport::release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { testsupport::release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { testsupport::release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { testsupport::release(p); }
