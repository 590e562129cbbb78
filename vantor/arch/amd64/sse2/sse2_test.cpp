/*
 * Runs the shared typed conformance suite on the SSE2 level, with SSE2Level supplying the entry,
 * the level number and the lane counts of a 128-bit register.
 */
#include "vantor/arch/amd64/sse2/ops.h"

#include <gtest/gtest.h>

#include "vantor/arch/amd64/kernel_conformance_test.h"

namespace vantor::optest {
namespace {

struct SSE2Level {
  static registry::OpEntry Entry() { return sse2::Entry(); }
  static constexpr int kLevel = registry::kLevelSSE2;
  static constexpr int kDoubleLanes = 2;
  static constexpr int kFloatLanes = 4;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(SSE2, KernelConformance, SSE2Level);

}  // namespace vantor::optest
