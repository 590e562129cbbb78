// Counts heap allocations while warmed-up processors run blocks: every
// edition, with and without oversampling, with the factor, order and curve
// changing between blocks (which re-prepares the filters) and parameter
// values arriving on the audio thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "sundrift/plugins/distortion/sundrift/processor.h"
#include "sundrift/plugins/distortion/sundrift/processor_test_block.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* allocate(std::size_t size, std::size_t alignment) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  return alignment > alignof(std::max_align_t)
             ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
             : std::malloc(size);
}

// Out of line so the compiler doesn't pair a new-expression with free().
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = allocate(size, 0)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t a) {
  if (void* p = allocate(size, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) { return operator new(size, a); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }

namespace sundrift {
namespace {

class CountAllocations {
 public:
  CountAllocations() {
    gAllocations = 0;
    gCounting = true;
  }
  ~CountAllocations() { gCounting = false; }
  long count() const { return gAllocations.load(); }
};

TEST(ProcessorAllocation, TheCounterSeesAllocations) {
  long seen;
  {
    CountAllocations counter;
    std::vector<int>* volatile v = new std::vector<int>(100);
    delete v;
    seen = counter.count();
  }
  EXPECT_EQ(seen, 2);
}

TEST(ProcessorAllocation, WarmedUpBlocksAllocateNothing) {
  for (const std::uint8_t edition : {0, 1, 2}) {
    auto p = newProcessor(edition);
    ASSERT_TRUE(p->Initialize(48000, 512).ok());
    const std::size_t channels = edition == 2 ? 1 : 2;
    testing::Block block(channels, channels, 512);
    for (std::size_t ch = 0; ch < channels; ++ch) block.in[ch] = testing::noise(512, 1.0, 40 + ch);
    block.bind(512);
    testing::Block mismatched(3, 3, 64);
    const auto last = static_cast<uint32_t>(p->Controls().size() - 1);
    block.run(*p);  // warm-up

    long seen;
    {
      CountAllocations counter;
      for (int i = 0; i < 24; ++i) {
        // Factor, order and curve change from block to block.
        p->AutomationParameterChanged(0, (i % 4) / 3.0);
        p->ControllerParameterChanged(1, (i % 3) / 2.0);
        p->AutomationParameterChanged(last, (i % 5) / 4.0);
        block.run(*p);
      }
      mismatched.run(*p);
      seen = counter.count();
    }
    EXPECT_EQ(seen, 0) << "edition " << static_cast<int>(edition);
  }
}

}  // namespace
}  // namespace sundrift
