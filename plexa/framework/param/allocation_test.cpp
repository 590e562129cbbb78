// Counts every allocation of this test binary, to show that the audio
// thread's operations allocate nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "plexa/framework/param/builder.h"
#include "plexa/framework/param/registry.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Not inlined, so that the compiler does not pair a new it sees as malloc
// with a delete it takes for the library's.
__attribute__((noinline)) void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace plexa::param {
namespace {

TEST(Allocation, CountingSeesAnAllocation) {
  long before = gAllocations.load();
  auto* p = new int(3);
  long after = gAllocations.load();
  delete p;
  EXPECT_EQ(after - before, 1);
}

TEST(Allocation, ValuesAndRegistryLookupsAllocateNothing) {
  Registry registry;
  std::vector<std::shared_ptr<Parameter>> params;
  for (uint32_t id = 0; id < 64; ++id)
    params.push_back(New(id * 7, "P").Range(-15, 15).Steps(id % 2 ? 30 : 0).Build());
  ASSERT_TRUE(registry.Add(params).ok());

  double sink = 0;
  long before = gAllocations.load();
  for (int round = 0; round < 100; ++round) {
    for (uint32_t id = 0; id < 64 * 7 + 3; ++id) {
      Parameter* p = registry.Get(id);
      auto [q, found] = registry.GetOK(id);
      auto [value, known] = registry.GetNormalized(id);
      sink += value + known + found;
      if (!p || !q) continue;
      p->SetNormalized(round / 100.0);
      p->SetPlain(round - 50.0);
      sink += p->GetNormalized() + p->GetPlain() + p->Normalize(3) + p->Denormalize(0.3);
    }
    for (int32_t index = -1; index <= registry.Count(); ++index)
      if (Parameter* p = registry.GetByIndex(index)) sink += p->GetNormalized();
  }
  long after = gAllocations.load();
  EXPECT_EQ(after - before, 0);
  EXPECT_NE(sink, 0);
}

}  // namespace
}  // namespace plexa::param
