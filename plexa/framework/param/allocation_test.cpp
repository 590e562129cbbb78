// Counts every allocation of this test binary, to show that the audio
// thread's operations allocate nothing.

#include <gtest/gtest.h>

#include "plexa/framework/param/builder.h"
#include "plexa/framework/param/registry.h"
#include "tests/support/allocation_counter.h"

namespace plexa::param {
namespace {

// Proves that the counter works in this binary; otherwise the zero expected by the next test would
// mean nothing.
TEST(Allocation, CountingSeesAnAllocation) {
  long before = testsupport::allocationCount();
  // Through a volatile pointer, so the pair can't be optimised away.
  int* volatile p = new int(3);
  long after = testsupport::allocationCount();
  delete p;
  EXPECT_EQ(after - before, 1);
}

TEST(Allocation, ValuesAndRegistryLookupsAllocateNothing) {
  Registry registry;
  std::vector<std::shared_ptr<Parameter>> params;
  // Ids are 0, 7, 14 up to 441, leaving gaps for failed lookups. Odd loop values get 30 steps,
  // even ones 0.
  for (uint32_t id = 0; id < 64; ++id)
    params.push_back(New(id * 7, "P").Range(-15, 15).Steps(id % 2 ? 30 : 0).Build());
  ASSERT_TRUE(registry.Add(params).ok());

  double sink = 0;
  // Read after registration, so that building and adding the parameters isn't counted.
  long before = testsupport::allocationCount();
  for (int round = 0; round < 100; ++round) {
    // Runs to 450, past the last id, so misses are measured as well as the 64 hits.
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
    // Starts at -1 and ends at the count, covering an index just outside each end.
    for (int32_t index = -1; index <= registry.Count(); ++index)
      if (Parameter* p = registry.GetByIndex(index)) sink += p->GetNormalized();
  }
  long after = testsupport::allocationCount();
  EXPECT_EQ(after - before, 0);
  // Uses the accumulated results, so the measured calls can't be dropped as dead code.
  EXPECT_NE(sink, 0);
}

}  // namespace
}  // namespace plexa::param
