/*
 * Runs the shared KernelConformance suite against the AVX2 level, described by its registry entry,
 * level constant and lane counts per precision.
 */
#include "vantor/arch/amd64/avx2/ops.h"

#include <gtest/gtest.h>

#include "vantor/arch/amd64/kernel_conformance_test.h"

namespace vantor::optest {
namespace {

struct AVX2Level {
  static registry::OpEntry Entry() { return avx2::Entry(); }
  static constexpr int kLevel = registry::kLevelAVX2;
  static constexpr int kDoubleLanes = 4;
  static constexpr int kFloatLanes = 8;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(AVX2, KernelConformance, AVX2Level);

}  // namespace vantor::optest
