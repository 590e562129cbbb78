#pragma once
// Heap allocations of a whole test binary, seen by the global operator new
// and delete that allocation_counter.cpp replaces. The replacements live in
// the same object file as these functions, so a binary that calls any of
// them links that object and so replaces the operators.
//
//   testsupport::CountAllocations counter;
//   runTheAudioThreadPath();
//   EXPECT_EQ(counter.count(), 0);

#include <cstddef>

namespace testsupport {

// Allocations made so far through operator new, on any thread.
long allocationCount();

// The largest single allocation made since the last reset.
std::size_t largestAllocation();
void resetLargestAllocation();

// Counts the allocations made while it lives.
class CountAllocations {
 public:
  CountAllocations() : start(allocationCount()) {}
  long count() const { return allocationCount() - start; }

 private:
  long start;
};

}  // namespace testsupport
